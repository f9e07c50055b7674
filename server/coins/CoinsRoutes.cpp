/*
 * Answers the coins calls, turning query fields into storage operations and their results into
 * JSON. Login hands out a random credential and gives the storage only its digest; the calls on a
 * device's balance and apps first pass through one check that recomputes that digest. Grants and
 * spends share one path and differ in the sign of the amount. The handlers keep no state between
 * requests: it is all in the storage.
 */
#include "server/coins/CoinsRoutes.h"

#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>

#include "server/http/QueryFields.h"
#include "server/http/Replies.h"
#include "server/text/Hex.h"

namespace server {

namespace {

using L = CoinsLimits;
using nlohmann::json;

// Gives two hexadecimal digits a byte, for at most 32 bytes: randomHex(32) is 64 characters long.
// A failing generator throws rather than letting the zeroed buffer pass as a credential.
std::string randomHex(std::size_t bytes) {
    std::array<unsigned char, 32> buffer{};
    if (bytes > buffer.size() || RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes for a credential");
    return toHex({reinterpret_cast<const char*>(buffer.data()), bytes});
}

// The one answer to every failed check in caller(), so a client cannot tell a missing field from
// an unknown device or a wrong credential.
Reply refusedAuth() {
    return errorReply("not logged in", 401);
}

// The device and its credential, checked; the device id, or a refusal in `reply`.
std::optional<std::string> caller(const ServerRequest& request, Storage& storage, Reply& reply) {
    QueryFields fields(request);
    std::string device = fields.required("device", L::kIdBytes);
    const std::string auth = fields.required("auth", 2 * 32);
    // The storage is asked last, only when both fields are present and within their limits. 2 * 32
    // characters is the length of the credential that login() issues.
    if (fields.fault() || device.empty() || auth.empty() ||
        !storage.coinsAuthMatches(device, credentialDigest(auth))) {
        reply = refusedAuth();
        return std::nullopt;
    }
    return device;
}

// Starts as an array, so a device without balances gets "[]" and not "null".
json balanceList(Storage& storage, const std::string& device) {
    json out = json::array();
    for (const auto& [currency, amount] : storage.coinsBalance(device))
        out.push_back({{"currency_id", currency}, {"amount", amount}});
    return out;
}

json appsList(Storage& storage, const std::string& device) {
    json out = json::array();
    for (const auto& app : storage.coinsInstalledApps(device)) out.push_back({{"app_id", app}});
    return out;
}

// Takes the whole text or nothing: "250" gives 250, while "", "12x", "+5", "0" and "-5" give none.
// A number too large for 64 bits comes back as an error from from_chars, and 1000001 fails the
// upper bound.
std::optional<std::int64_t> parseAmount(const std::string& text) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || at != end || value <= 0 || value > L::kMaxTransfer)
        return std::nullopt;
    return value;
}

Reply login(const ServerRequest& request, Storage& storage, const WallClock& clock) {
    QueryFields fields(request);
    const std::string device = fields.required("device", L::kIdBytes);
    if (fields.fault()) return errorReply(*fields.fault());
    if (device.empty()) return errorReply("empty device");
    // The plain credential exists only here and in the reply; it cannot be read back from the
    // storage, which gets its digest.
    const std::string auth = randomHex(32);
    // The random name is a proposal: the reply uses the username of the account that the storage
    // returns.
    const CoinsAccount account =
        storage.coinsLogin(device, credentialDigest(auth), "Player-" + randomHex(4), clock());
    return jsonReply({{"auth_hash", auth}, {"username", account.username}, {"device_id", device}});
}

Reply balance(const ServerRequest& request, Storage& storage) {
    Reply refused;
    const auto device = caller(request, storage, refused);
    if (!device) return refused;
    return jsonReply(balanceList(storage, *device));
}

// Serves both grantCurrency and spendCurrency. The device comes from the checked credential, and
// nothing reaches the storage until every field and the amount have passed.
Reply transfer(const ServerRequest& request, Storage& storage, const WallClock& clock, bool spend) {
    Reply refused;
    const auto device = caller(request, storage, refused);
    if (!device) return refused;
    // A second reader over the same request: caller() turns its own faults into a 401, while
    // faults found here are named to the client.
    QueryFields fields(request);
    CoinsTransfer t;
    t.device = *device;
    t.currency = fields.required("currency", L::kIdBytes);
    // 20 characters hold any signed 64-bit number; the range itself is checked by parseAmount().
    const std::string amount = fields.required("amount", 20);
    t.reason = fields.required("reason", L::kTextBytes);
    t.trigger = fields.required("trigger", L::kTextBytes);
    t.gameId = fields.required("game_id", L::kIdBytes);
    if (fields.fault()) return errorReply(*fields.fault());
    const auto value = parseAmount(amount);
    if (!value) return errorReply("amount is not a whole number from 1 to 1000000");
    // The sign carries the direction: an amount of 250 is stored as 250 for a grant and as -250
    // for a spend. parseAmount() has refused negative input, so a client cannot turn one call into
    // the other.
    t.amount = spend ? -*value : *value;
    t.at = clock();
    // The storage decides on the balance and its cap and reports the outcome; nothing is read
    // beforehand here, so there is no stale balance to act on.
    switch (storage.coinsTransfer(t, L::kMaxBalance)) {
        case TransferOutcome::Done:
            // The client counts an "error" of null as a success.
            return jsonReply({{"error", nullptr}, {"success", true}});
        // A refused transfer is an answer, not a bad request: the client shows its error.
        case TransferOutcome::UnknownCurrency:
            return errorReply("unknown currency", 200);
        case TransferOutcome::Insufficient:
            return errorReply("insufficient balance", 200);
        case TransferOutcome::OverCap:
            return errorReply("balance limit reached", 200);
    }
    // Reached only by an outcome without a case above; a new one needs its own case to get a
    // message of its own.
    return errorReply("transfer refused", 200);
}

Reply installedApps(const ServerRequest& request, Storage& storage) {
    Reply refused;
    const auto device = caller(request, storage, refused);
    if (!device) return refused;
    return jsonReply(appsList(storage, *device));
}

Reply grantAppInstall(const ServerRequest& request, Storage& storage, const WallClock& clock) {
    Reply refused;
    const auto device = caller(request, storage, refused);
    if (!device) return refused;
    QueryFields fields(request);
    const std::string appId = fields.required("app_id", L::kIdBytes);
    const std::string gameId = fields.required("game_id", L::kIdBytes);
    if (fields.fault()) return errorReply(*fields.fault());
    if (appId.empty()) return errorReply("empty app_id");
    // A second grant of the same app pays nothing and answers the same way.
    storage.coinsGrantInstall(*device, appId, gameId, L::kMaxBalance, clock());
    // Both lists are read after the grant, so the reply shows the state it left, also when the
    // grant was a repeat.
    return jsonReply(
        {{"apps", appsList(storage, *device)}, {"balance", balanceList(storage, *device)}});
}

// The same for every device, so this call asks for no credential.
Reply currencySchemas(Storage& storage) {
    json out = json::array();
    for (const auto& c : storage.currencySchemas())
        out.push_back({{"currency", c.currency}, {"prefix", c.prefix}, {"suffix", c.suffix}});
    return jsonReply(out);
}

}  // namespace

// Login and the later check must both go through this function: a change to it makes every
// credential already issued fail to match.
std::string credentialDigest(const std::string& auth) {
    return sha256Hex(auth);
}

// Each handler keeps its own copy of the clock but only a reference to the storage. The helper
// below is used during this call alone, so it may capture the table by reference.
void addCoinsRoutes(RoutesTable& table, Storage& storage, WallClock clock) {
    const auto get = [&table](const char* call, Handler handler) {
        table.add({Method::Get, std::string("/coins/api/") + call, 0, std::move(handler), {}});
    };
    get("loginFromDevice",
        [&storage, clock](const ServerRequest& r) { return login(r, storage, clock); });
    get("balance", [&storage](const ServerRequest& r) { return balance(r, storage); });
    get("grantCurrency",
        [&storage, clock](const ServerRequest& r) { return transfer(r, storage, clock, false); });
    get("spendCurrency",
        [&storage, clock](const ServerRequest& r) { return transfer(r, storage, clock, true); });
    get("getInstalledApps",
        [&storage](const ServerRequest& r) { return installedApps(r, storage); });
    get("grantAppInstall",
        [&storage, clock](const ServerRequest& r) { return grantAppInstall(r, storage, clock); });
    get("getCurrencySchemas",
        [&storage](const ServerRequest&) { return currencySchemas(storage); });
}

}  // namespace server
