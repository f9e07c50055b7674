// A module's art manifest: parsed into a symbol library, then every symbol is built, its
// pixels made where it has any, and drawn into a small picture. The art folder holds one PNG.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/Snapshot.h"
#include "runtime/render/Surface.h"

namespace {

std::filesystem::path artFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    artFolder = fuzz::scratchFolder() / "art";
    std::filesystem::create_directories(artFolder);
    // One small picture that manifests may name, by "file" or as the override of "Photo".
    runtime::Surface picture(3, 2);
    picture.clear(0xFF336699);
    fuzz::check(picture.writePng(artFolder / "Photo.png"), "the art folder cannot be written");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto library = runtime::SymbolLibrary::fromJson(fuzz::text(data, size), artFolder);
    for (const std::string& name : library->symbolNames()) {
        const runtime::SymbolInfo* info = library->info(name);
        fuzz::check(info != nullptr && info->name == name, "a listed symbol has no description");
        const auto object = library->createSymbol(name);
        fuzz::check(object != nullptr, "a symbol builds nothing");
        (void)runtime::snapshot(*object, 16, 16);
        if (info->kind == runtime::SymbolKind::Bitmap || info->kind == runtime::SymbolKind::Item)
            (void)library->createBitmapData(name);
        if (info->kind == runtime::SymbolKind::Sound) (void)library->sound(name);
    }
    return 0;
}
