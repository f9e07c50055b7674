#pragma once
// Local stores of the fuzz targets, kept under the run's scratch folder, never the user's.
#include <filesystem>
#include <string_view>

namespace fuzz {

// Points the storage root into scratchFolder().
void useScratchStorage();

// Puts `bytes` where a store's file lies, as a new run would find it on the device.
void placeStoreFile(const std::filesystem::path& file, std::string_view bytes);

// Forgets every open store and empties the storage folder.
void forgetStores();

}  // namespace fuzz
