/*
 * Takes statistics and newsletter subscriptions from query strings and stores each as a record.
 * Both calls read all their fields first, then check for a fault once, then validate, stamp the
 * time and store, so a refused request leaves nothing behind. Storage failures are not handled
 * here: the exception passes to the HTTP server, which answers it.
 */
#include <charconv>

#include "server/gamedata/GameDataRoutes.h"
#include "server/http/QueryFields.h"
#include "server/http/Replies.h"
#include "server/text/TextChecks.h"

namespace server {

namespace {

using L = GameDataLimits;

// Built once at first use and then only read, so handlers on several threads can share it.
const nlohmann::json& success() {
    static const nlohmann::json reply{{"success", true}};
    return reply;
}

// Unlike a coins amount, zero and negative codes are valid: "-3" gives -3. "3.5", "+3" and "" give
// none, as does a number beyond 64 bits.
std::optional<std::int64_t> parseCode(const std::string& text) {
    std::int64_t code = 0;
    const auto* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, code);
    if (text.empty() || ec != std::errc{} || at != end) return std::nullopt;
    return code;
}

// The three keys both calls begin with.
template <class Record>
void readCaller(QueryFields& fields, Record& record) {
    // Works for any record with these three members. Faults stay in the reader, so the caller must
    // test fault() after its last field.
    record.gameId = fields.required("game_id", L::kIdBytes);
    record.device = fields.required("device", L::kIdBytes);
    record.context = fields.required("context", L::kIdBytes);
}

Reply logStat(const ServerRequest& request, Storage& storage, const WallClock& clock) {
    QueryFields fields(request);
    StatRecord stat;
    readCaller(fields, stat);
    // The longest 64-bit value, "-9223372036854775808", has exactly 20 characters.
    const std::string code = fields.required("stat", 20);
    stat.data = fields.optional("data", L::kDataBytes);
    if (fields.fault()) return errorReply(*fields.fault());
    const auto number = parseCode(code);
    if (!number) return errorReply("stat is not a whole number");
    stat.stat = *number;
    stat.at = clock();
    storage.addStat(stat);
    return jsonReply(success());
}

// The address itself never appears in a reply or a log line.
Reply subscribe(const ServerRequest& request, Storage& storage, const WallClock& clock) {
    QueryFields fields(request);
    SubscriptionRecord s;
    readCaller(fields, s);
    s.email = fields.required("email", L::kEmailBytes);
    s.name = fields.optional("name", L::kNameBytes);
    if (fields.fault()) return errorReply(*fields.fault());
    if (!isValidEmailAddress(s.email)) return errorReply("invalid email address");
    s.at = clock();
    // The reply depends on no result of this call: unless it throws, the client is told of
    // success.
    storage.addSubscription(s);
    return jsonReply(success());
}

}  // namespace

void addStatRoutes(RoutesTable& table, Storage& storage, WallClock clock) {
    table.add({Method::Get,
               "/api/logStat",
               0,
               [&storage, clock](const ServerRequest& r) { return logStat(r, storage, clock); },
               {}});
    table.add({Method::Get,
               "/api/subscribe",
               0,
               [&storage, clock](const ServerRequest& r) { return subscribe(r, storage, clock); },
               {}});
}

}  // namespace server
