#include "ads/RewardDialogs.h"

#include "hostbase/DialogueModule.h"
#include "hostbase/FileStorage.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/ui/InlineCommand.h"
#include "hostbase/ui/StageButtonAdapter.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

namespace ads {

namespace {

using hostbase::textDebug;
using nlohmann::json;

RewardDialogs::GpuLayerInput& gpuLayerInput() {
    static RewardDialogs::GpuLayerInput input;
    return input;
}

bool landscape() {
    return hostbase::QVGameWrapperStatics::ORIENTATION == "landscape";
}

void removeFromParent(runtime::DisplayObject& object) {
    if (auto* parent = object.parent()) parent->removeChild(&object);
}

std::shared_ptr<runtime::DisplayObject> findPart(const runtime::DisplayObjectContainer& in,
                                                 const std::string& name) {
    for (int i = 0; i < in.numChildren(); ++i) {
        const auto child = in.getChildAt(i);
        if (child->name() == name) return child;
        if (const auto inner = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child))
            if (auto found = findPart(*inner, name)) return found;
    }
    return nullptr;
}

// The bundle's root as a clip of the frames its "frames" list describes (see the header).
std::shared_ptr<runtime::Sprite> framedRoot(const std::shared_ptr<runtime::Sprite>& root,
                                            const json& frames) {
    auto clip = std::make_shared<runtime::MovieClip>();
    clip->setName(root->name());
    while (root->numChildren() > 0) clip->addChild(root->removeChildAt(0));
    clip->setTotalFrames(static_cast<int>(frames.size()));
    std::weak_ptr<runtime::MovieClip> weak = clip;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const json& frame = frames[f];
        std::vector<std::pair<std::weak_ptr<runtime::DisplayObject>, bool>> flags;
        for (const auto& [key, visible] : {std::pair{"shows", true}, std::pair{"hides", false}}) {
            const json names = frame.value(key, json::array());
            for (const auto& name : names)
                if (name.is_string())
                    if (auto part = findPart(*clip, name.get<std::string>()))
                        flags.emplace_back(part, visible);
        }
        auto script = [flags] {
            for (const auto& [part, visible] : flags)
                if (auto p = part.lock()) p->setVisible(visible);
        };
        if (f == 0) script();  // the frame the clip stands on
        clip->addFrameScript(static_cast<int>(f) + 1, std::move(script));
        const json buttons = frame.value("buttons", json::object());
        for (const auto& [name, target] : buttons.items()) {
            const auto part = findPart(*clip, name);
            if (!part || !target.is_number_integer()) continue;
            if (auto* sprite = dynamic_cast<runtime::Sprite*>(part.get()))
                sprite->setButtonMode(true);
            const int to = target.get<int>();
            part->addEventListener(runtime::MouseEvent::CLICK, [weak, to](runtime::Event& e) {
                if (auto c = weak.lock()) c->gotoAndStop(to);
                e.stopPropagation();
            });
        }
    }
    return clip;
}

const char* const kLoadedLines[3] = {"reward failure Overlay load complete",
                                     "reward successOverlay load complete",
                                     "optIn Overlay load complete"};

}  // namespace

void RewardDialogs::setGpuLayerInput(GpuLayerInput input) {
    gpuLayerInput() = std::move(input);
}

RewardDialogs::RewardDialogs(std::shared_ptr<runtime::Stage> stage, Callbacks callbacks)
    : stage_(stage ? stage : runtime::Stage::current()), callbacks_(std::move(callbacks)) {
    loadOverlays();
}

RewardDialogs::~RewardDialogs() {
    for (const auto& root : roots_)
        if (root) removeFromParent(*root);
}

void RewardDialogs::loadOverlays() {
    const auto& files = landscape() ? kLandscapeFiles : kPortraitFiles;
    if (!landscape())
        textDebug(std::string("Loading:") +
                  hostbase::FileStorage::getFilePath(std::string(files[Failure]) +
                                                     hostbase::DialogueModule::kExtension));
    for (const Module m : {Failure, Success, OptIn}) {
        auto token = std::make_shared<int>(0);
        loads_.push_back(token);
        std::weak_ptr<int> alive = token;
        const std::string file = files[m] + std::string(hostbase::DialogueModule::kExtension);
        runtime::Loop::current().post([this, alive, m, file] {
            if (alive.expired()) return;
            const auto text = hostbase::DialogueModule::readFile(file);
            std::string error = "no module " + file;
            std::optional<hostbase::DialogueModule> module;
            if (text) module = hostbase::DialogueModule::fromText(*text, error);
            if (!module) {
                runtime::logWarning("RewardAdManager", text ? file + ": " + error : error);
                textDebug("Error loading overlay");
                return;
            }
            // fromText has read it as JSON already; only its frames are wanted here.
            const auto doc = runtime::parseJsonDocument(*text, nullptr);
            const json frames = doc && doc->contains("frames") ? (*doc)["frames"] : json();
            loadComplete(m, std::move(*module), frames.is_array() ? frames : json());
        });
    }
}

void RewardDialogs::loadComplete(Module m, hostbase::DialogueModule module,
                                 const nlohmann::json& frames) {
    textDebug(kLoadedLines[m]);
    modules_.push_back(std::make_shared<hostbase::DialogueModule>(std::move(module)));
    roots_[m] =
        frames.is_array() ? framedRoot(modules_.back()->root(), frames) : modules_.back()->root();
    sizeOverlay(*roots_[m]);
    parseChildren(*roots_[m]);
}

void RewardDialogs::parseChildren(runtime::DisplayObjectContainer& container) {
    const int count = container.numChildren();
    textDebug("children in optInOverlay: " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const auto child = container.getChildAt(i);
        const std::string& name = child->name();
        textDebug("child name: " + name);
        if (i == 0) {
            textDebug("We look deeper into initial levels, in case something is buried." + name);
            if (const auto inner =
                    std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child))
                parseChildren(*inner);
        }
        if (name == "achievementText") bindText(child, title_);
        if (name == "rewardText") bindText(child, offer_);
        if (name == "finalRewardText") bindText(child, confirmation_);
        if (name == "btn_claimReward") bindButton(child, "userOptIn", callbacks_.userOptIn);
        if (name == "btn_cancel") bindButton(child, "userCancel", callbacks_.userCancel);
        if (name == "btn_closeConfirmation")
            bindButton(child, "closeConfirmation", [this] { closeConfirmation(); });
        if (name == "btn_closeFailure")
            bindButton(child, "closeFailure", [this] { closeFailure(); });
    }
}

void RewardDialogs::bindText(const std::shared_ptr<runtime::DisplayObject>& part, Text& text) {
    // A text part is a field, or a bundle's node holding one.
    auto field = std::dynamic_pointer_cast<runtime::TextField>(part);
    if (const auto node = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(part)) {
        for (int i = 0; !field && i < node->numChildren(); ++i)
            field = std::dynamic_pointer_cast<runtime::TextField>(node->getChildAt(i));
    }
    if (!field) {
        runtime::logWarning("RewardAdManager", part->name() + " holds no text field");
        return;
    }
    text.field = field;
    field->setText(text.value);
}

void RewardDialogs::bindButton(const std::shared_ptr<runtime::DisplayObject>& part,
                               const char* label, std::function<void()> run) {
    const auto button = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(part);
    if (!button) return;
    std::weak_ptr<bool> alive = alive_;
    auto command = std::make_shared<hostbase::InlineCommand>(label, [alive, run] {
        if (!alive.expired() && run) run();
    });
    if (auto* sprite = dynamic_cast<runtime::Sprite*>(button.get())) sprite->setButtonMode(true);
    adapters_.push_back(std::make_shared<hostbase::StageButtonAdapter>(button, std::move(command)));
}

void RewardDialogs::setTitle(const std::string& text) {
    title_.value = text;
    if (title_.field) title_.field->setText(text);
}
void RewardDialogs::setOffer(const std::string& text) {
    offer_.value = text;
    if (offer_.field) offer_.field->setText(text);
}
void RewardDialogs::setConfirmation(const std::string& text) {
    confirmation_.value = text;
    if (confirmation_.field) confirmation_.field->setText(text);
}

void RewardDialogs::sizeOverlay(runtime::Sprite& overlay) {
    const auto stage = stage_.lock();
    if (!stage || !hostbase::ALSettings::is("stg", "noScaleForced")) return;
    const double sx = stage->stageWidth() / (landscape() ? 1024.0 : 600.0);
    const double sy = stage->stageHeight() / (landscape() ? 600.0 : 1024.0);
    textDebug("RewardAdManager: Scaling overlay.  Scale:" + runtime::Value::numberToString(sx));
    overlay.setScaleX(sx);
    overlay.setScaleY(sy);
}

int RewardDialogs::optInFrame() const {
    const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(roots_[OptIn]);
    return clip ? clip->currentFrame() : 0;
}

bool RewardDialogs::showOptIn() {
    const auto& dialog = roots_[OptIn];
    const auto stage = stage_.lock();
    if (!dialog || !stage) return false;
    if (dialog->parent()) return true;
    sizeOverlay(*dialog);
    if (const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(dialog)) {
        clip->gotoAndStop(1);
        textDebug("RewardAdManager: optIn overlay at frame 1");
    } else {
        textDebug("RewardAdManager: optIn overlay is no animation clip");
    }
    stage->addChild(dialog);
    stopInput();
    return true;
}

void RewardDialogs::closeOptIn() {
    if (!showing(OptIn)) return;
    removeFromParent(*roots_[OptIn]);
    resumeInput();
}

void RewardDialogs::removeOptIn() {
    if (!showing(OptIn)) return;
    removeFromParent(*roots_[OptIn]);
    syncInput();  // stays off when a result overlay shows
}

bool RewardDialogs::showSuccess() {
    return showResult(Success);
}
bool RewardDialogs::showFailure() {
    return showResult(Failure);
}

bool RewardDialogs::showResult(Module m) {
    const auto& overlay = roots_[m];
    const auto stage = stage_.lock();
    if (!overlay || !stage) return false;
    if (m == Success) textDebug("RewardAdManager: SizingOverlay");
    sizeOverlay(*overlay);
    if (m == Success) textDebug("RewardAdManager: OverlaySized");
    if (overlay->parent()) return true;
    if (m == Success) textDebug("RewardAdManager: adding stage overlay");
    stage->addChild(overlay);
    if (m == Success) textDebug("RewardAdManager: stage overlay added");
    stopInput();
    startCloseTimer();
    return true;
}

void RewardDialogs::closeResult(Module m) {
    if (!showing(m)) return;
    removeFromParent(*roots_[m]);
    resumeInput();
}

void RewardDialogs::closeConfirmation() {
    closeResult(Success);
}
void RewardDialogs::closeFailure() {
    closeResult(Failure);
}

void RewardDialogs::startCloseTimer() {
    textDebug("RewardAdManager: Starting Close Timer");
    // Never stopped: a close by button leaves it running, and every showing starts its own.
    std::weak_ptr<bool> alive = alive_;
    runtime::Loop::current().callLater(kCloseDelayMs, [this, alive] {
        if (!alive.expired()) closeOverlay();
    });
}

void RewardDialogs::closeOverlay() {
    textDebug("RewardAdManager: Closing Overlays from Timer");
    closeConfirmation();
    closeFailure();
    resumeInput();
}

void RewardDialogs::stopInput() {
    textDebug("RewardAdManager: stopInput");
    syncInput();
}
void RewardDialogs::resumeInput() {
    textDebug("RewardAdManager: resumeInput");
    syncInput();
}

bool RewardDialogs::anyShowing() const {
    return showing(OptIn) || showing(Success) || showing(Failure);
}

void RewardDialogs::syncInput() {
    // Set from what shows, not counted: off exactly while a dialog is on the stage.
    if (const auto& input = gpuLayerInput()) (void)input(!anyShowing());
}

}  // namespace ads
