/*
 * Turns a picture or a text into one call on the native sharing extension. For a picture, the
 * pixels are compressed to JPEG in memory, written to the documents folder, and only then is the
 * path handed over with the title and the store-link text. The steps before the hand-over throw
 * SharingError. A failure in the extension call itself is only logged, so the caller is not told
 * of it.
 */
#include "engagement/SharingManager.h"

#include <turbojpeg.h>

#include <exception>
#include <vector>

#include "hostbase/NativeExtension.h"
#include "hostbase/context/AppContext.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/StorageRoots.h"
#include "services/TrackingManager.h"

namespace engagement {
namespace {

using runtime::Value;

const char* const kTag = "SharingManager";

// The extension object is built on the first share and then kept for the rest of the run, so both
// kinds of share go through the same one.
hostbase::NativeExtension& sharing() {
    static hostbase::NativeExtension ext{SharingManager::kExtensionId,
                                         SharingManager::kContextType};
    return ext;
}

// Hands a share to the sharing extension; false (logged) when there is none or it fails.
bool share(std::string_view function, const runtime::ValueList& args) {
    // A call that answers false and one that throws a standard exception both end as false, which
    // keeps extension errors away from the callers.
    try {
        if (sharing().call(function, args)) return true;
        runtime::logInfo(kTag, "no share sheet on this device: nothing shared");
    } catch (const std::exception& e) {
        runtime::logError(kTag, std::string("the share sheet failed: ") + e.what());
    }
    return false;
}

// Ties the encoder handle to a scope, so the throws in encodeJpeg release it as well as the normal
// return.
struct Compressor {
    tjhandle handle = tjInitCompress();
    ~Compressor() {
        if (handle) tjDestroy(handle);
    }
};

}  // namespace

std::shared_ptr<SharingManager> SharingManager::INSTANCE;

std::shared_ptr<SharingManager> SharingManager::create() {
    INSTANCE = std::make_shared<SharingManager>();
    return INSTANCE;
}

// The referrer value is already percent-encoded: %3D stands for "=", so "utm_source=shareImage"
// stays a single value of the link's referrer parameter.
std::string SharingManager::shareTextOf(std::string_view message) {
    return std::string(message) + " Play for free - " +
           hostbase::AppContext::kGooglePlayPagePrefix + "air." +
           hostbase::ALSettings::applicationId + "&referrer=utm_source%3DshareImage";
}

std::string SharingManager::encodeJpeg(const runtime::BitmapData& picture) {
    const int width = picture.width();
    const int height = picture.height();
    if (width <= 0 || height <= 0) throw SharingError("the picture is empty");
    // JPEG has no alpha: the colour of every pixel, as it is.
    std::vector<unsigned char> rgb;
    // The sizes are widened before multiplying, so a large picture does not overflow int.
    rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (const std::uint32_t argb : picture.pixels()) {
        // The casts keep the low byte of each shift: 0xFF336699 gives 33, 66, 99 in hex, and the
        // alpha byte is dropped.
        rgb.push_back(static_cast<unsigned char>(argb >> 16));
        rgb.push_back(static_cast<unsigned char>(argb >> 8));
        rgb.push_back(static_cast<unsigned char>(argb));
    }
    Compressor compressor;
    if (!compressor.handle) throw SharingError("no JPEG encoder");
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means tightly packed rows, as built above. With a null buffer and no flags, the
    // library allocates the output itself.
    const int failed = tjCompress2(compressor.handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg,
                                   &size, TJSAMP_420, kJpegQuality, 0);
    std::string bytes;
    if (!failed) bytes.assign(reinterpret_cast<const char*>(jpeg), size);
    // The error text is copied while the handle still exists, and the throw waits until the
    // library's buffer has been freed.
    const std::string error = failed ? tjGetErrorStr2(compressor.handle) : "";
    tjFree(jpeg);
    if (failed) throw SharingError("the picture could not be encoded: " + error);
    return bytes;
}

void SharingManager::shareImage(const runtime::BitmapData& picture, const std::string& title,
                                const std::string& message) {
    hostbase::textDebug("SharingManager: shareImage title: " + title);
    services::TrackingManager::trackCustomEvent("shareImage");
    const std::string jpeg = encodeJpeg(picture);
    const auto file = runtime::documentsFolder() / kPictureFile;
    std::string error;
    if (!runtime::writeFileAtomically(file, jpeg, &error)) {
        runtime::logError(kTag, "the picture to share was not written: " + error);
        throw SharingError("the picture to share could not be written: " + error);
    }
    const std::string text = shareTextOf(message);
    hostbase::textDebug("SharingManager: file save complete.  Getting ready to share.");
    if (share("shareImage", {Value(file.string()), Value(title), Value(text)}))
        hostbase::textDebug("Share Complete.");
}

void SharingManager::shareText(const std::string& title, const std::string& message) {
    share("shareText", {Value(title), Value(message)});
}

}  // namespace engagement
