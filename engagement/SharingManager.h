#pragma once
// Sharing through the device's share sheet: a text, or a picture with a text and the app's
// store link. A picture is written first as a JPEG, "image_for_share.jpg" in the documents
// folder (where the share target can read it); when that fails nothing is shared and the
// caller gets a SharingError.
//
// The sharing extension ("com.quillvane.share"): "shareText" (title, message) and
// "shareImage" (the picture file's path, title, text). Neither answers anything.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {
class BitmapData;
}

namespace engagement {

class SharingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SharingManager {
  public:
    static constexpr const char* kExtensionId = "com.quillvane.share";
    static constexpr const char* kContextType = "Sharing";
    static constexpr const char* kPictureFile = "image_for_share.jpg";
    static constexpr int kJpegQuality = 70;

    static std::shared_ptr<SharingManager> INSTANCE;
    static std::shared_ptr<SharingManager> create();

    // Throws SharingError when the picture cannot be encoded or written.
    static void shareImage(const runtime::BitmapData& picture, const std::string& title,
                           const std::string& message);
    static void shareText(const std::string& title, const std::string& message);

    // The message with the app's store link, as a picture is shared.
    static std::string shareTextOf(std::string_view message);
    // The whole picture as JPEG at kJpegQuality; throws SharingError.
    static std::string encodeJpeg(const runtime::BitmapData& picture);
};

}  // namespace engagement
