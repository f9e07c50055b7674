/*
 * Turns the device store's synced and offline events into work on stored values and notices to the
 * game host. Both listeners feed storeAnswered(), which queues the answer while handling_ is false
 * and otherwise runs dsoReady() or dsoOffline() at once. listen() needs the store instance to
 * exist already; startHandling() drains the queue and switches to direct handling.
 */
#include "host/StoreAnswers.h"

#include "engagement/OverlayManager.h"
#include "host/AppController.h"
#include "host/GameHostServices.h"
#include "host/QVGameWrapper.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/SettingText.h"
#include "services/DeviceSharedObject.h"

namespace host {

using hostbase::ALSettings;
using hostbase::splitText;

StoreAnswers::StoreAnswers(QVGameWrapper& main) : main_(main) {}

void StoreAnswers::listen() {
    const auto& store = services::DeviceSharedObject::instance;
    syncedListener_ =
        store->addEventListener(services::DeviceSharedObject::EVENT_SYNCED,
                                [this](runtime::Event&) { storeAnswered("dso_synced"); });
    offlineListener_ =
        store->addEventListener(services::DeviceSharedObject::EVENT_OFFLINE,
                                [this](runtime::Event&) { storeAnswered("dso_offline"); });
    // On the desktop the store went offline inside prefetch, before anyone listened: that
    // answer is held like any other.
    if (store->offline()) storeAnswered("dso_offline");
}

void StoreAnswers::stopListening() {
    if (auto& store = services::DeviceSharedObject::instance) {
        (void)store->removeEventListener(syncedListener_);
        (void)store->removeEventListener(offlineListener_);
    }
}

// The flag is set before the queue is drained, so an answer raised by one of these handlers is
// handled on the spot. The queue is moved to a local first, which keeps the loop's vector out of
// reach of storeAnswered().
void StoreAnswers::startHandling() {
    handling_ = true;
    // Store answers that came early are handled now, in the order they came.
    auto held = std::move(heldAnswers_);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    heldAnswers_.clear();
    for (const auto& type : held) type == "dso_synced" ? dsoReady() : dsoOffline();
}

void StoreAnswers::storeAnswered(const std::string& type) {
    if (type == "dso_synced") {
        // Only the first answer of the run counts.
        if (syncedHeard_) return;
        // Set even when the answer is only going to be held, so a second synced answer before
        // startHandling() is not queued. Offline answers have no such limit: each one is held or
        // handled.
        syncedHeard_ = true;
        if (auto& store = services::DeviceSharedObject::instance) {
            (void)store->removeEventListener(syncedListener_);
            syncedListener_ = 0;
        }
    }
    if (!handling_) {
        heldAnswers_.push_back(type);
        return;
    }
    type == "dso_synced" ? dsoReady() : dsoOffline();
}

void StoreAnswers::dsoReady() {
    main_.textDebug("DSO is ready.  Check for any default variables.");
    const auto& store = services::DeviceSharedObject::instance;
    // Without the `dso` setting the launch message and the flush are skipped too; the game host is
    // still notified below.
    if (const auto defaults = ALSettings::getSetting("dso"); defaults && store) {
        main_.textDebug("Found dso default values");
        auto data = store->data();
        // Items are parted by ";" and name from value by ",": "coins,50;hint" gives coins the
        // string "50" and hint a null value. Fields after the second are ignored.
        for (const auto& item : splitText(*defaults, ';')) {
            const auto fields = splitText(item, ',');
            const auto& name = fields[0];
            const runtime::Value value =
                fields.size() > 1 ? runtime::Value(fields[1]) : runtime::Value::null();
            const auto stored = data.get(name);
            // A value already stored wins over the default, so defaults do not overwrite what
            // earlier runs saved.
            if (stored.isNullish()) {
                main_.textDebug(
                    "Variable:" + name +
                    " does not exist yet.  Setting default value of :" + value.toString());
                data.set(name, value);
            } else {
                main_.textDebug("Variable:" + name +
                                " already exists. With a value of:" + stored.toString());
            }
        }
        store->dump();
        // For an applicationId of "demo" the key is "air.demo_message".
        const std::string key = "air." + ALSettings::applicationId + "_message";
        main_.textDebug("Checking for:" + key);
        const auto message = data.get(key);
        // After the first run the key holds "complete", which the overlays get like any other
        // location.
        if (!message.isNullish()) {
            main_.textDebug("Message of:" + message.toString());
            engagement::OverlayManager::checkOverlaysWithGameLocation(message.toString());
            data.set(key, "complete");
        } else {
            main_.textDebug("No Message Found");
        }
        // Comes after the message has been handled, so it replaces the "complete" just written and
        // the next dsoReady() that reads the key finds a message again.
        if (ALSettings::is("clr", "true")) data.set(key, "appgratis.xml");
        // Flushed last, so that the defaults and the message key go out together.
        store->flush();
    }
    if (const auto& controller = QVGameWrapper::appController)
        controller->gameWrapper()->services().onDSOReady();
}

// Changes no stored value and applies no defaults.
void StoreAnswers::dsoOffline() {
    main_.textDebug("DSO is offline.  Dumping values.");
    if (const auto& store = services::DeviceSharedObject::instance) store->dump();
    if (const auto& controller = QVGameWrapper::appController)
        controller->gameWrapper()->services().onDSOFailed();
}

}  // namespace host
