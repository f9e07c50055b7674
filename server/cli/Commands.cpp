#include "server/cli/Commands.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

#include "server/storage/SqlStorage.h"
#include "server/store/StoreRoutes.h"
#include "server/text/TextChecks.h"

namespace server {

namespace {

// A value given on the command line as the JSON text it is stored as.
std::string storedValue(const std::string& value, bool isJson) {
    if (!isJson) return nlohmann::json(value).dump();
    const auto parsed = nlohmann::json::parse(value, nullptr, false);
    if (parsed.is_discarded()) throw CLI::ValidationError("value", "not valid JSON: " + value);
    return parsed.dump();
}

void requireText(const std::string& what, const std::string& value) {
    if (!isCleanText(value)) throw CLI::ValidationError(what, "not UTF-8 text");
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"qvserver: the game-data server and the synced device store's server"};
    app.name("qvserver");
    ServeSettings serving;
    serving.database = "sqlite:qvserver.db";
    serving.listen = "127.0.0.1:8080";
    ServerOptions& o = serving.options;
    app.add_option("--db", serving.database, "database: sqlite:PATH or postgresql://...")
        ->capture_default_str();
    app.add_option("--listen", serving.listen, "address to serve on, HOST:PORT (port 0: any)")
        ->capture_default_str();
    app.add_option("--cert", o.certFile, "certificate (PEM) for HTTPS")->check(CLI::ExistingFile);
    app.add_option("--key", o.keyFile, "private key (PEM) for HTTPS")->check(CLI::ExistingFile);
    app.add_option("--threads", o.threads, "requests served at once")
        ->check(CLI::Range(1, 512))
        ->capture_default_str();
    app.add_option("--rate", o.ratePerSecond, "requests per second per client address, 0: no limit")
        ->check(CLI::Range(0.0, 1e6))
        ->capture_default_str();
    app.add_option("--burst", o.rateBurst, "requests an address may send at once")
        ->check(CLI::Range(1.0, 1e6))
        ->capture_default_str();
    app.add_option("--read-timeout", o.readTimeoutSeconds, "seconds to wait for a request's bytes")
        ->check(CLI::Range(1, 300))
        ->capture_default_str();
    app.fallthrough();  // --db may come after the subcommand too
    app.require_subcommand(0, 1);

    auto* stats = app.add_subcommand("stats", "totals of what the server holds");

    std::string scope, name, value, device, table;
    bool isJson = false;
    std::size_t limit = 20;
    std::vector<std::string> names;

    auto* setSetting =
        app.add_subcommand("set-setting", "a server setting, sent with every store reply");
    setSetting->add_option("--package", scope, "only for this package (default: every one)");
    setSetting->add_flag("--json", isJson, "the value is JSON (default: a text)");
    setSetting->add_option("name", name, "setting name (devices see it as s.NAME)")->required();
    setSetting->add_option("value", value, "its value")->required();

    auto* unsetSetting = app.add_subcommand("unset-setting", "removes a server setting");
    unsetSetting->add_option("--package", scope, "the package it was set for");
    unsetSetting->add_option("name", name, "setting name")->required();

    auto* packageNames = app.add_subcommand(
        "set-package-names", "the package names sent with every store reply (none: empty)");
    packageNames->add_option("names", names, "package names, in order");

    auto* storeKey = app.add_subcommand(
        "set-store-key", "a key for one device, sent once with its next store reply");
    storeKey->add_option("--device", device, "the device id (dso-juto)")->required();
    storeKey->add_flag("--json", isJson, "the value is JSON (default: a text)");
    storeKey->add_option("key", name, "key name")->required();
    storeKey->add_option("value", value, "its value")->required();

    std::string platform, advertId, imageUrl, link;
    auto* addAdvert =
        app.add_subcommand("add-advert", "a house advert at the end of a platform's feed");
    addAdvert->add_option("--platform", platform, "platform name (the feed's d)")->required();
    addAdvert->add_option("--id", advertId, "the advert's id, sent back with stat 5")->required();
    addAdvert->add_option("--image-url", imageUrl, "its picture: an http or https address")
        ->required();
    addAdvert->add_option("--link", link, "the link a tap opens")->required();

    auto* showDevice = app.add_subcommand("show-device", "the keys a device posted last");
    showDevice->add_option("device", device, "the device id")->required();

    auto* list = app.add_subcommand("list", "the newest rows of a table, one JSON object a line");
    list->add_option("table", table, "stats, subscriptions, installs or events")
        ->required()
        ->check(CLI::IsMember({"stats", "subscriptions", "installs", "events"}));
    list->add_option("--limit", limit, "rows at most")->check(CLI::Range(1, 1000000));

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        if (app.get_subcommands().empty()) return serve(serving, out, err);

        const auto storage = openStorage(serving.database, 1);
        if (stats->parsed()) {
            printTotals(*storage, out);
        } else if (setSetting->parsed()) {
            requireText("name", name);
            requireText("value", value);
            if (name.empty()) throw CLI::ValidationError("name", "empty");
            storage->setServerSetting(scope, name, storedValue(value, isJson));
        } else if (unsetSetting->parsed()) {
            if (!storage->removeServerSetting(scope, name)) {
                err << "qvserver: no setting " << name << " to remove\n";
                return 1;
            }
        } else if (packageNames->parsed()) {
            for (const auto& n : names) requireText("names", n);
            storage->setPackageNames(names);
        } else if (storeKey->parsed()) {
            requireText("device", device);
            requireText("key", name);
            requireText("value", value);
            if (device.empty() || device == kSharedDeviceId)
                throw CLI::ValidationError("--device", "a device of its own is needed");
            if (name.empty() || isServerOwnedKey(name))
                throw CLI::ValidationError("key", "empty, or a server setting's name (s. or s:)");
            storage->setPendingKey(device, name, storedValue(value, isJson));
        } else if (addAdvert->parsed()) {
            for (const auto& [what, v] :
                 {std::pair{"--platform", &platform}, std::pair{"--id", &advertId},
                  std::pair{"--image-url", &imageUrl}, std::pair{"--link", &link}})
                requireText(what, *v);
            if (platform.empty()) throw CLI::ValidationError("--platform", "empty");
            if (!imageUrl.starts_with("https://") && !imageUrl.starts_with("http://"))
                throw CLI::ValidationError("--image-url", "not an http or https address");
            storage->addAdvert({platform, advertId, imageUrl, link, std::time(nullptr)});
        } else if (showDevice->parsed()) {
            const auto data = storage->deviceData(device);
            if (!data) {
                err << "qvserver: no such device\n";
                return 1;
            }
            out << nlohmann::json{{"device", data->device.device},
                                  {"package", data->device.packageName},
                                  {"context", data->device.context},
                                  {"seen_at", data->seenAt},
                                  {"data", nlohmann::json::parse(data->data, nullptr, false)}}
                       .dump()
                << "\n";
        } else if (list->parsed()) {
            printLatest(*storage, table, limit, out);
        }
        return 0;
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    } catch (const std::exception& e) {
        err << "qvserver: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace server
