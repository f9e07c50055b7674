#include "services/JUTO.h"

#include <exception>

#include "services/NativeExtension.h"

namespace services {
namespace {

NativeExtension& extension() {
    static NativeExtension ext{"com.vyk.juto", "JUTOExtension"};
    return ext;
}

std::string ask(std::string_view function) {
    try {
        const auto result = extension().call(function);
        if (!result) return "unknown";
        const auto* text = result->asStringPtr();
        return text ? *text : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

}  // namespace

std::string JUTO::getJUTO() {
    return ask("getJUTO");
}

std::string JUTO::getPackageName() {
    return ask("getPackageName");
}

}  // namespace services
