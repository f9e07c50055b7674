/*
 * Reads a packaged text file on a later loop turn and reports the outcome by event.
 */
#include "runtime/files/FileLoader.h"

#include "runtime/files/PackagedLoad.h"
#include "runtime/storage/AppStorage.h"

namespace runtime {

FileLoader::~FileLoader() {
    files::cancel(pending_);
}

void FileLoader::load(std::string_view fileName) {
    url_ = std::string(fileName);
    files::schedule(*this, pending_, [this] { finish(); });
}

void FileLoader::close() {
    files::cancel(pending_);
}

void FileLoader::finish() {
    // Cleared before dispatching, so listeners see loading() as false and may start another load.
    // A failure leaves the previous data_ in place.
    pending_ = 0;
    auto text = PackageFiles::read(url_);
    if (!text) return files::reportFailure(*this, "FileLoader", "cannot read the file " + url_);
    data_ = std::move(*text);
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

}  // namespace runtime
