#include "server/store/StoreRoutes.h"

#include <nlohmann/json.hpp>

#include "server/http/QueryFields.h"
#include "server/http/Replies.h"

namespace server {

namespace {

using nlohmann::json;
using L = StoreLimits;

enum class StoreRequest { Fetch, Post, Event };

// Brackets nested deeper than the limit, counted outside strings before anything is parsed.
bool nestsTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > L::kNesting) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

json parsed(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? json() : value;
}

// What every reply carries besides the device's keys: the settings and the package names.
json replyFor(json subObjects, const StoreSettings& settings) {
    json serverSettings = json::object();
    for (const auto& [name, value] : settings.serverSettings) {
        json v = json::parse(value, nullptr, false);
        if (!v.is_discarded()) serverSettings[name] = std::move(v);
    }
    return json{{"subObjects", std::move(subObjects)},
                {"serverSettings", std::move(serverSettings)},
                {"packageNames", settings.packageNames}};
}

// A body that parses to a JSON object within the nesting limit, or the fault.
std::optional<json> postedObject(const std::string& body, std::string& fault) {
    if (nestsTooDeep(body)) {
        fault = "nested too deeply";
        return std::nullopt;
    }
    json posted = json::parse(body, nullptr, false);
    if (posted.is_discarded() || !posted.is_object()) {
        fault = "the body is not a JSON object";
        return std::nullopt;
    }
    return posted;
}

// The device's own keys as a JSON object's text, the server's keys left out.
std::optional<std::string> postedKeys(const std::string& body, std::string& fault) {
    auto posted = postedObject(body, fault);
    if (!posted) return std::nullopt;
    if (posted->size() > L::kPostKeys) {
        fault = "too many keys";
        return std::nullopt;
    }
    json kept = json::object();
    for (auto& [name, value] : posted->items())
        if (!isServerOwnedKey(name)) kept[name] = std::move(value);
    return kept.dump();
}

std::optional<StoreEventRecord> postedEvent(const std::string& body, std::string& fault) {
    const auto posted = postedObject(body, fault);
    if (!posted) return std::nullopt;
    const auto name = posted->find("event");
    if (name == posted->end() || !name->is_string() ||
        checkValue("event", name->get_ref<const std::string&>(), L::kEventNameBytes)) {
        fault = "the event needs a name of at most 256 bytes of text";
        return std::nullopt;
    }
    StoreEventRecord event;
    event.event = name->get<std::string>();
    const auto data = posted->find("data");
    event.data = data == posted->end() ? json("").dump() : data->dump();
    return event;
}

class StoreHandler {
  public:
    StoreHandler(Storage& storage, WallClock clock, StoreRequest kind)
        : storage_(storage), clock_(std::move(clock)), kind_(kind) {}

    Reply operator()(const ServerRequest& request) const {
        StoreDevice device;
        if (auto fault = readDevice(request, device)) return refused(device, *fault, 400);

        std::string fault;
        std::optional<std::string> data;
        std::optional<StoreEventRecord> event;
        if (kind_ == StoreRequest::Post && !(data = postedKeys(request.body, fault)))
            return refused(device, fault, 400);
        if (kind_ == StoreRequest::Event && !(event = postedEvent(request.body, fault)))
            return refused(device, fault, 400);

        // A shared or missing id would mix devices: nothing is kept or handed out for it.
        const bool shared = device.device.empty() || device.device == kSharedDeviceId;
        json subObjects = json::object();
        if (!shared) {
            const std::int64_t now = clock_();
            if (data)
                storage_.saveDeviceData(device, *data, now);
            else
                storage_.touchDevice(device, now);
            if (event) {
                event->device = device;
                event->at = now;
                storage_.addStoreEvent(*event);
            }
            for (const auto& [name, value] : storage_.takePendingKeys(device.device))
                subObjects[name] = parsed(value);
        }
        return jsonReply(
            replyFor(std::move(subObjects), storage_.storeSettings(device.packageName)));
    }

    Reply oversize(const ServerRequest& request) const {
        StoreDevice device;
        (void)readDevice(request, device);
        return refused(device, "the body is larger than 64 KiB", 413);
    }

  private:
    // The three headers; a package header that fails its check is not used for the settings.
    static std::optional<std::string> readDevice(const ServerRequest& request,
                                                 StoreDevice& device) {
        const auto read = [&](const char* name, std::string& into) {
            into = request.header(name).value_or("");
            auto fault = checkValue(name, into, L::kHeaderBytes);
            if (fault) into.clear();
            return fault;
        };
        auto a = read("dso-juto", device.device);
        auto b = read("dso-package", device.packageName);
        auto c = read("dso-ctx", device.context);
        return a ? a : b ? b : c;
    }

    // Nothing of a refused request is kept and no pending key goes out; the settings still do,
    // since a reply without package names would empty the device's list.
    Reply refused(const StoreDevice& device, const std::string& fault, int status) const {
        json reply = replyFor(json::object(), storage_.storeSettings(device.packageName));
        reply["error"] = fault;
        return jsonReply(reply, status);
    }

    Storage& storage_;
    WallClock clock_;
    StoreRequest kind_;
};

}  // namespace

bool isServerOwnedKey(std::string_view name) {
    return name.rfind("s.", 0) == 0 || name.rfind("s:", 0) == 0;
}

void addStoreRoutes(RoutesTable& table, Storage& storage, WallClock clock) {
    const auto route = [&](Method method, const std::string& path, StoreRequest kind) {
        StoreHandler handler(storage, clock, kind);
        const std::size_t limit = kind == StoreRequest::Fetch ? 0 : L::kPostBytes;
        table.add({method, path, limit, handler,
                   [handler](const ServerRequest& r) { return handler.oversize(r); }});
    };
    // The store's own host serves it at its root; below one base address shared with the
    // game data (the host's --services) it sits under "dso/".
    for (const std::string base : {"/", "/dso/"}) {
        route(Method::Get, base, StoreRequest::Fetch);
        route(Method::Post, base, StoreRequest::Post);
        route(Method::Post, base + "event", StoreRequest::Event);
    }
}

}  // namespace server
