#pragma once
// Replies in JSON, the form of every reply but the install report's.
#include <nlohmann/json.hpp>
#include <string>

#include "server/http/Routes.h"

namespace server {

inline Reply jsonReply(const nlohmann::json& body, int status = 200) {
    return {status, "application/json", body.dump()};
}

// {"error": message}: the form clients read as a failure.
inline Reply errorReply(const std::string& message, int status = 400) {
    return jsonReply(nlohmann::json{{"error", message}}, status);
}

}  // namespace server
