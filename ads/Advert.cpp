/*
 * Shows one advert's picture and reacts to a click on it. Construction starts the load at once: a
 * web address goes through a WebLoader and decodePicture, a name from a packaged feed through a
 * PictureLoader, and any other address is refused with a warning. Both loads end in pictureLoaded,
 * which adds the picture as a child; until then, or after a failure, the advert is an empty
 * sprite.
 */
#include "ads/Advert.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "hostbase/context/SimpleURL.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/art/JpegData.h"
#include "runtime/art/PngData.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/files/PictureLoader.h"
#include "runtime/net/WebLoader.h"
#include "services/QVGameDataAPI.h"

namespace ads {

namespace {

// 4 << 20 is 4,194,304 bytes (4 MiB), passed to the web request as its reply limit.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t(4) << 20;

bool webAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// A name inside the package: no scheme, not absolute, no "..".
bool packagedName(const std::string& name) {
    // Any colon refuses the name, which covers drive letters as well as schemes.
    if (name.empty() || name.find("://") != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    const std::filesystem::path p(name);
    if (p.is_absolute() || name.front() == '/' || name.front() == '\\') return false;
    // Whole path parts are compared, so "../a.png" is refused while "a..b.png" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return name.find('\\') == std::string::npos;
}

// The picture of a reply's bytes, decoded through a private temporary file.
std::shared_ptr<runtime::BitmapData> decodePicture(const std::string& bytes) {
    static std::atomic<int> serial{0};
    // The process id separates running programs and the atomic serial separates decodes within
    // one, so no two of them share a file.
    const auto file =
        std::filesystem::temp_directory_path() /
        ("qvadvert-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".img");
    {
        // The inner scope closes the stream, so the bytes are flushed before the decoders open the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) return nullptr;
    }
    // Bytes that do not look like JPEG are tried as PNG, whatever type the reply claimed.
    auto data =
        runtime::looksLikeJpeg(file) ? runtime::loadJpegData(file) : runtime::loadPngData(file);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing and losing a decoded picture.
    std::filesystem::remove(file, ignored);
    return data;
}

}  // namespace

Advert::Advert(AdvertEntry entry, std::shared_ptr<hostbase::IURLHandler> handler,
               std::string gameId)
    : entry_(std::move(entry)), handler_(std::move(handler)), gameId_(std::move(gameId)) {
    setButtonMode(true);
    // Clicks on the picture then arrive as clicks on the advert itself.
    setMouseChildren(false);
    addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { clicked(); });
    loadImage();
}

// Defined here because the header only forward-declares WebLoader, and destroying its unique_ptr
// needs the complete type.
Advert::~Advert() = default;

void Advert::loadImage() {
    double scale = hostbase::ALSettings::getNumber("ads", 1);
    // Zero, negative, infinite and NaN settings fall back to 1. The scale sits on the advert, so
    // it multiplies with the banner's: 0.5 here under a banner at 2 shows the picture at its own
    // size.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    setScaleX(scale);
    setScaleY(scale);
    hostbase::textDebug("loading ad");
    const std::string& url = entry_.imageUrl;
    if (webAddress(url)) {
        webLoad_ = std::make_unique<runtime::WebLoader>();
        webLoad_->onComplete = [this](const runtime::WebResponse& reply) {
            auto data = decodePicture(reply.body);
            if (!data) {
                runtime::logWarning("InGameAd",
                                    "an advert's picture is no picture: " + entry_.imageUrl);
                return;
            }
            pictureLoaded(std::make_shared<runtime::Bitmap>(data));
        };
        webLoad_->onIoError = [this](const std::string& message, const runtime::WebResponse&) {
            runtime::logWarning("InGameAd", "cannot load an advert's picture: " + message);
        };
        runtime::WebRequest request(url);
        request.dataFormat = runtime::DataFormat::Binary;
        request.maxReplyBytes = kMaxPictureBytes;
        webLoad_->load(std::move(request));
    } else if (entry_.packaged && packagedName(url)) {
        packagedLoad_ = std::make_shared<runtime::PictureLoader>();
        packagedLoad_->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) {
            pictureLoaded(packagedLoad_->content());
        });
        packagedLoad_->load(url);
    } else {
        // A server's feed names web pictures only; nothing else is read for it.
        runtime::logWarning("InGameAd", "refused an advert's picture address: " + url);
    }
}

void Advert::pictureLoaded(std::shared_ptr<runtime::DisplayObject> picture) {
    if (auto* bitmap = dynamic_cast<runtime::Bitmap*>(picture.get()))
        bitmap->setSmoothing(true);
    else
        hostbase::textDebug("can't smooth ad");
    picture_ = std::move(picture);
    addChild(picture_);
}

void Advert::clicked() {
    // The statistic and the link are independent: without the data API the link still opens, and
    // without a handler the click is still logged.
    if (services::QVGameDataAPI::initialized())
        services::QVGameDataAPI::logStat(services::QVGameDataAPI::STAT_ADVERT_FOLLOW, entry_.id);
    if (handler_) handler_->handleURL(hostbase::SimpleURL::parseString(entry_.link));
}

}  // namespace ads
