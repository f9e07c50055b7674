/*
 * Forwards each request to a named host operation and, for the two queries, turns the untyped
 * result into a boolean or an optional text.
 */
#include "bridge/InsightsAPI.h"

#include "bridge/DirectCall.h"

namespace bridge {

void InsightsAPI::init(std::string_view applicationKey, std::string_view privateKey) {
    apiCall("insightsInit", {applicationKey, privateKey});
}

void InsightsAPI::loadAB(std::string_view projectName) {
    apiCall("insightsLoadAB", {projectName});
}

void InsightsAPI::recordEvent(const runtime::Value& event) {
    apiCall("insightsEvent", {event});
}

bool InsightsAPI::isABLoaded(std::string_view projectName) const {
    return readBoolean(apiCall("insightsIsABLoaded", {projectName}));
}

std::optional<std::string> InsightsAPI::getABVariable(std::string_view projectName,
                                                      std::string_view variable,
                                                      std::string_view defaultValue) const {
    // The default only travels to the host as an argument; a null result gives an empty optional,
    // not defaultValue.
    return readConvertedText(
        apiCall("insightsGetABVariable", {projectName, variable, defaultValue}));
}

}  // namespace bridge
