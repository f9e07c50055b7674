/*
 * Turns the command line into one action and an exit code. runCommandLine() declares the options,
 * which write into local variables, and parses the arguments. Without a subcommand it serves; sign
 * works on files alone; the other subcommands open the storage and then read or write it, with new
 * values checked first. The helpers before it check and convert single values and throw on bad
 * ones, and the handlers at its end turn those exceptions into a message and a code.
 */
#include "server/cli/Commands.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "server/coins/CoinsRoutes.h"

#include "server/daily/DailyLevelRoutes.h"
#include "server/storage/SqlStorage.h"
#include "server/store/StoreRoutes.h"
#include "server/text/Hex.h"
#include "server/text/TextChecks.h"

namespace server {

namespace {

// A value given on the command line as the JSON text it is stored as.
std::string storedValue(const std::string& value, bool isJson) {
    // Without --json the value 5 is stored as the JSON text "5" with its quotes; with --json it
    // stays the number 5.
    if (!isJson) return nlohmann::json(value).dump();
    const auto parsed = nlohmann::json::parse(value, nullptr, false);
    if (parsed.is_discarded()) throw CLI::ValidationError("value", "not valid JSON: " + value);
    // Written out again, so spaces and line breaks between tokens are not stored.
    return parsed.dump();
}

void requireText(const std::string& what, const std::string& value) {
    if (!isCleanText(value)) throw CLI::ValidationError(what, "not UTF-8 text");
}

// "NAME:WEIGHT", the weight a number; the name may hold ":" but not end the entry.
NetworkWeight weightEntry(const std::string& entry) {
    // The last colon splits the entry, so "a:b:3" is the name "a:b" with weight 3. "x", ":3" and
    // "x:" are refused.
    const auto colon = entry.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == entry.size())
        throw CLI::ValidationError("weights", "not NAME:WEIGHT: " + entry);
    NetworkWeight w{entry.substr(0, colon), 0};
    requireText("weights", w.network);
    const std::string number = entry.substr(colon + 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), w.weight);
    // The whole rest must be used up, so "1.5x" fails: end stops at the x. from_chars() also reads
    // "inf" and "nan", which isfinite() refuses.
    if (ec != std::errc{} || end != number.data() + number.size() || !std::isfinite(w.weight))
        throw CLI::ValidationError("weights", "the weight is no number: " + entry);
    return w;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit of bytes, not of in, so it gives an empty string, while a
    // file that did not open is an error.
    if (!in) throw CLI::ValidationError("file", "cannot read " + path);
    return bytes.str();
}

// Signs bytes with the Ed25519 private key in a PEM file; the signature as hex.
std::string signWithKeyFile(const std::string& keyFile, const std::string& bytes) {
    FILE* in = std::fopen(keyFile.c_str(), "rb");
    if (!in) throw CLI::ValidationError("--private-key", "cannot read " + keyFile);
    // With no callback OpenSSL's default one asks on the terminal for the passphrase of an
    // encrypted key.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_PrivateKey(in, nullptr, nullptr, nullptr), EVP_PKEY_free);
    // Closed before the key is checked, so the throws below do not leave the file open; key and
    // ctx free themselves.
    std::fclose(in);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw CLI::ValidationError("--private-key", "not an Ed25519 private key (PEM): " + keyFile);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    std::string signature(64, '\0');
    // An Ed25519 signature is 64 bytes. size goes in as the room in the buffer and comes back as
    // the bytes written.
    std::size_t size = signature.size();
    // Ed25519 hashes inside the algorithm, so no digest is named and the bytes are signed in one
    // call, not fed in pieces.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
        throw std::runtime_error("cannot sign " + keyFile);
    signature.resize(size);
    return toHex(signature);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"qvserver: the game-data, synced device store, coins and daily-level server"};
    app.name("qvserver");
    ServeSettings serving;
    serving.database = "sqlite:qvserver.db";
    serving.listen = "127.0.0.1:8080";
    // A reference, so the options below write straight into the settings that serve() gets.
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

    // Several subcommands bind the same variables; that works because only one of them can be
    // parsed in a run. name, for one, is a setting, a store key or a manifest name.
    std::string scope, name, value, device, table;
    bool isJson = false;
    std::size_t limit = 20;
    // Package names for set-package-names, NAME:WEIGHT entries for set-weights.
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

    std::string mode;
    auto* setWeights = app.add_subcommand(
        "set-weights",
        "the interstitial network weights of a package, or of every app (replaces them)");
    setWeights->add_option("--package", scope, "the package (default: every app's weights)");
    setWeights->add_option("--mode", mode, "the network mode: a network name or \"all\"");
    setWeights->add_option("weights", names, "NAME:WEIGHT entries in order (\"default\" too)");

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

    CurrencySchema currency;
    auto* setCurrency =
        app.add_subcommand("set-currency", "a coins currency: its schema and its install grant");
    setCurrency->add_option("currency", currency.currency, "currency name (its id)")->required();
    setCurrency->add_option("--prefix", currency.prefix, "text before an amount");
    setCurrency->add_option("--suffix", currency.suffix, "text after an amount");
    // A negative grant or one above kMaxTransfer is refused while parsing, before the storage is
    // opened.
    setCurrency
        ->add_option("--install-grant", currency.installGrant,
                     "paid once per device and app at its first install grant")
        ->check(CLI::Range(std::int64_t(0), CoinsLimits::kMaxTransfer));

    std::string game = "fhw", file;
    auto* addDailyFile = app.add_subcommand(
        "add-daily-file", "publishes a file in a game's daily-level manifest (md5 and size taken)");
    addDailyFile->add_option("--game", game, "the game name of the manifest")
        ->capture_default_str();
    addDailyFile->add_option("name", name, "its name in the manifest (a relative path)")
        ->required();
    addDailyFile->add_option("file", file, "the file to publish")
        ->required()
        ->check(CLI::ExistingFile);

    std::string keyFile;
    auto* sign = app.add_subcommand(
        "sign", "signs a module file offline: writes FILE.sig for the host's maker key");
    sign->add_option("--private-key", keyFile,
                     "the Ed25519 private key (PEM); keep it out of the repository")
        ->required()
        ->check(CLI::ExistingFile);
    sign->add_option("file", file, "the file to sign")->required()->check(CLI::ExistingFile);

    try {
        // CLI11 takes a vector of arguments last one first, without the program name, so args must
        // not hold it.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        if (app.get_subcommands().empty()) return serve(serving, out, err);
        // Handled before the storage is opened, so signing needs no database.
        if (sign->parsed()) {
            const std::string signature = signWithKeyFile(keyFile, readFile(file));
            std::ofstream sigOut(file + ".sig", std::ios::binary | std::ios::trunc);
            sigOut << signature << "\n";
            // Flushing here brings out a write error before the name is printed as a success.
            if (!sigOut.flush()) throw std::runtime_error("cannot write " + file + ".sig");
            out << file << ".sig\n";
            return 0;
        }

        const auto storage = openStorage(serving.database, 1);
        if (stats->parsed()) {
            printTotals(*storage, out);
        } else if (setSetting->parsed()) {
            requireText("name", name);
            requireText("value", value);
            if (name.empty()) throw CLI::ValidationError("name", "empty");
            // An empty scope, the default, sets it for every package. storedValue() may still
            // throw on bad JSON, before anything is stored.
            storage->setServerSetting(scope, name, storedValue(value, isJson));
        } else if (unsetSetting->parsed()) {
            // Removing a setting that is not there is an error with code 1, so a mistyped name or
            // package is noticed.
            if (!storage->removeServerSetting(scope, name)) {
                err << "qvserver: no setting " << name << " to remove\n";
                return 1;
            }
        } else if (packageNames->parsed()) {
            // All names are checked before the one call that stores them, so a bad name changes
            // nothing. No names at all stores an empty list.
            for (const auto& n : names) requireText("names", n);
            storage->setPackageNames(names);
        } else if (storeKey->parsed()) {
            requireText("device", device);
            requireText("key", name);
            requireText("value", value);
            // The shared id stands for no single device, so a pending key for it is refused.
            if (device.empty() || device == kSharedDeviceId)
                throw CLI::ValidationError("--device", "a device of its own is needed");
            // Names in the server's own s. or s: form are kept for settings, which set-setting
            // writes.
            if (name.empty() || isServerOwnedKey(name))
                throw CLI::ValidationError("key", "empty, or a server setting's name (s. or s:)");
            storage->setPendingKey(device, name, storedValue(value, isJson));
        } else if (setWeights->parsed()) {
            requireText("--package", scope);
            requireText("--mode", mode);
            NetworkWeights weights;
            // An omitted or empty mode stays unset; the /api/network reply then takes the shared
            // mode or, without one, the default.
            if (!mode.empty()) weights.mode = mode;
            // The entries are parsed before the record is stored, so one bad entry leaves the old
            // weights in place. Without entries an empty list replaces them.
            for (const auto& entry : names) weights.weights.push_back(weightEntry(entry));
            storage->setNetworkWeights(scope, weights);
        } else if (addAdvert->parsed()) {
            // Pairs of option name and pointer: the texts are not copied, and the message names
            // the option at fault.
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
            // The result can be ignored: IsMember() above lets through just the four names that
            // printLatest() knows.
            printLatest(*storage, table, limit, out);
        } else if (setCurrency->parsed()) {
            requireText("currency", currency.currency);
            requireText("--prefix", currency.prefix);
            requireText("--suffix", currency.suffix);
            // size() counts bytes, so a name with non-ASCII letters reaches the limit with fewer
            // characters.
            if (currency.currency.empty() || currency.currency.size() > CoinsLimits::kIdBytes)
                throw CLI::ValidationError("currency", "empty or too long");
            storage->setCurrency(currency);
        } else if (addDailyFile->parsed()) {
            if (!isDailyGameName(game))
                throw CLI::ValidationError("--game", "letters, digits, _ and - only");
            if (!isDailyFileName(name))
                throw CLI::ValidationError("name",
                                           "a relative name inside its folder, not ending .md5");
            // Read once; the size, the MD5 and the stored content come from the same bytes, so the
            // manifest entry fits them even if the file changes meanwhile.
            const std::string bytes = readFile(file);
            if (bytes.size() > DailyLevelLimits::kFileBytes)
                throw CLI::ValidationError("file", "larger than 32 MiB");
            const DailyFileEntry entry{name, md5Hex(bytes),
                                       static_cast<std::int64_t>(bytes.size())};
            storage->putDailyFile(game, entry, bytes);
            out << entry.name << " md5 " << entry.md5 << " size " << entry.size << "\n";
        }
        return 0;
    } catch (const CLI::ParseError& e) {
        // This handler must stay before the one for std::exception, from which ParseError derives.
        // ValidationError and --help arrive here too; exit() prints to out or err and returns the
        // code, 0 for help.
        return app.exit(e, out, err);
    } catch (const std::exception& e) {
        err << "qvserver: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace server
