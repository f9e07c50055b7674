/*
 * Prints what the storage holds for an operator: totals as plain text, or the newest rows of one
 * table as JSON. printLatest() picks the query by table name and writes one object per row, using
 * the two helpers for values that may be absent or may themselves be JSON.
 */
#include <nlohmann/json.hpp>
#include <ostream>

#include "server/cli/Commands.h"

namespace server {

namespace {

using nlohmann::json;

// A missing value prints as null, so the field is there in each row and differs from an empty
// text.
json optionalText(const std::optional<std::string>& value) {
    return value ? json(*value) : json(nullptr);
}

json parsedOrText(const std::string& text) {
    // Parsing with exceptions off gives a discarded value on bad input. So {"a":1} prints as an
    // object, a=1 as the text "a=1", and a stored 12 as a number.
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? json(text) : value;
}

}  // namespace

void printTotals(Storage& storage, std::ostream& out) {
    const StorageTotals t = storage.totals();
    out << "stat rows: " << t.statRows << "\n";
    for (const auto& [code, rows] : t.statsByCode) out << "  stat " << code << ": " << rows << "\n";
    out << "subscriptions: " << t.subscriptions << "\n"
        << "installs: " << t.installs << "\n"
        << "store devices: " << t.devices << "\n"
        << "store events: " << t.storeEvents << "\n";
}

// Gives false, with nothing written, for a table name it does not know; a known table without rows
// gives true.
bool printLatest(Storage& storage, const std::string& table, std::size_t limit, std::ostream& out) {
    if (table == "stats") {
        // dump() without an indent escapes line breaks inside values, which keeps a row on one
        // line.
        for (const auto& s : storage.latestStats(limit))
            out << json{{"at", s.at},         {"game_id", s.gameId},
                        {"device", s.device}, {"context", s.context},
                        {"stat", s.stat},     {"data", optionalText(s.data)}}
                       .dump()
                << "\n";
    } else if (table == "subscriptions") {
        for (const auto& s : storage.latestSubscriptions(limit))
            out << json{{"at", s.at},         {"game_id", s.gameId},
                        {"device", s.device}, {"context", s.context},
                        {"email", s.email},   {"name", optionalText(s.name)}}
                       .dump()
                << "\n";
    } else if (table == "installs") {
        for (const auto& i : storage.latestInstalls(limit))
            out << json{{"at", i.at},
                        {"package_name", i.packageName},
                        {"device_id", i.deviceId},
                        {"referral_tag", i.referralTag},
                        {"referral_data", i.referralData},
                        {"context", i.context},
                        {"referrer", parsedOrText(i.referrer)}}
                       .dump()
                << "\n";
    } else if (table == "events") {
        for (const auto& e : storage.latestStoreEvents(limit))
            out << json{{"at", e.at},
                        {"device", e.device.device},
                        {"package", e.device.packageName},
                        {"context", e.device.context},
                        {"event", e.event},
                        {"data", parsedOrText(e.data)}}
                       .dump()
                << "\n";
    } else {
        return false;
    }
    return true;
}

}  // namespace server
