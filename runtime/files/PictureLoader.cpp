/*
 * Decodes a packaged picture on a later loop turn and publishes it as a Bitmap, or reports
 * failure.
 */
#include "runtime/files/PictureLoader.h"

#include "runtime/art/JpegData.h"
#include "runtime/art/PngData.h"
#include "runtime/files/PackagedLoad.h"
#include "runtime/storage/AppStorage.h"

namespace runtime {

PictureLoader::~PictureLoader() {
    files::cancel(pending_);
}

void PictureLoader::load(std::string_view fileName) {
    url_ = std::string(fileName);
    files::schedule(*this, pending_, [this] { finish(); });
}

void PictureLoader::unload() {
    files::cancel(pending_);
    content_.reset();
}

void PictureLoader::finish() {
    pending_ = 0;
    const auto path = PackageFiles::pathOf(url_, "PictureLoader");
    // A rejected name, with no path, and a failed decode both end as null data, so one failure
    // branch serves both. Anything not recognised as JPEG is tried as PNG.
    const auto data = !path                  ? nullptr
                      : looksLikeJpeg(*path) ? loadJpegData(*path)
                                             : loadPngData(*path);
    if (!data)
        return files::reportFailure(*this, "PictureLoader", "cannot load the picture " + url_);
    content_ = std::make_shared<Bitmap>(data);
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

}  // namespace runtime
