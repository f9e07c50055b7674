/*
 * Yields one id per object from three sources, tried in order: the copy in memory, the file, then
 * 32 fresh random digits. Once id_ is set, later calls neither read nor write the file.
 */
#include "services/desktop/DesktopDeviceId.h"

#include <cstdio>
#include <random>

#include "runtime/core/Log.h"
#include "runtime/storage/AtomicFile.h"

namespace services::desktop {

// Upper-case digits are refused, as the ids made below use lower case.
bool DesktopDeviceId::isValid(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

const std::string& DesktopDeviceId::id() {
    if (!id_.empty()) return id_;
    std::string stored;
    std::string error;
    const auto status = runtime::readWholeFile(file_, stored, &error);
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
    // The file ends in a newline; had it not been stripped above, 33 characters would fail the
    // length check.
    if (status == runtime::ReadStatus::Read && isValid(stored)) return id_ = stored;
    if (status == runtime::ReadStatus::Failed) {
        // Kept as it is: it may be read again at the next run.
        runtime::logWarning("device", "the device id could not be read: " + error);
    } else {
        if (status == runtime::ReadStatus::Read)
            runtime::logWarning("device", "the device id file holds no id; a new id is made");
    }
    std::random_device source;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string made;
    for (int i = 0; i < 32; ++i) made += "0123456789abcdef"[digit(source)];
    // After a failed read nothing is written, so the file's content survives and the new id lives
    // in memory.
    if (status != runtime::ReadStatus::Failed &&
        !runtime::writeFileAtomically(file_, made + "\n", &error))
        runtime::logWarning("device", "the device id holds for this run only: " + error);
    return id_ = made;
}

}  // namespace services::desktop
