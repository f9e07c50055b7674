/*
 * Turns a store's name, path and data bag into checksummed text and back. Encoding walks the value
 * tree depth first into one JSON document, dumps it, and puts a header line with the CRC of that
 * exact body in front. Decoding checks the header, the version and the checksum before it parses
 * the JSON and rebuilds the values. Typed objects pass through their class codecs in both
 * directions. A record that no codec rebuilds stays a StoredRecord, which encodes again under the
 * same alias and which resolveRecords can retry later.
 */
#include "runtime/storage/StoreFormat.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"
#include "runtime/core/ValueWalk.h"
#include "runtime/storage/ClassAlias.h"

namespace runtime {

using nlohmann::json;

namespace {

constexpr std::string_view kMagic = "QVSTORE";
constexpr int kMaxDepth = 256;
// Values written by one flush; a bag that holds the same lists many times over stops here.
constexpr std::size_t kMaxValues = std::size_t(1) << 18;
constexpr std::string_view kTag = "store";

// Well-formed UTF-8 as JSON text needs it: no overlong forms, surrogates or code points past
// U+10FFFF.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
        // The leads C0 and C1 could only spell code points below 0x80 in two bytes, so they fall
        // through to the refusal, together with stray continuation bytes and leads above F4.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // The narrowed second byte rules out bad forms that the lead alone allows: E0 9F BF
            // would be U+07FF, which fits two bytes, and ED A0 80 would be the surrogate U+D800.
            // Below, F0 8F BF BF would be U+FFFF in four bytes, and F4 90 80 80 would be U+110000.
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Tested before the continuation bytes are read, so a sequence cut off by the end of the
        // text is refused instead of read past.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// A text as JSON: itself when it is UTF-8, else its exact bytes as {"$bytes":"<hex>"}.
json encodeText(const std::string& text) {
    if (isUtf8(text)) return text;
    return json{{"$bytes", toHex(bytesOf(text))}};
}

// Encoder wraps a map that has a "$" key in "$map", so a user's own map with the single key
// "$bytes" does not reach this test as a tag.
bool isBytesTag(const json& j) {
    return j.is_object() && j.size() == 1 && j.contains("$bytes") && j["$bytes"].is_string();
}

std::string decodeBytes(const std::string& hex) {
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) throw std::runtime_error("odd \"$bytes\"");
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) throw std::runtime_error("bad digit in \"$bytes\"");
        // Two digits make one byte, high half first: "c3" gives 12 * 16 + 3 = 195.
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

// A text as written by encodeText.
std::optional<std::string> decodeText(const json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (isBytesTag(j)) return decodeBytes(j["$bytes"].get<std::string>());
    return std::nullopt;
}

// Writes one bag; see ValueWalk for what it refuses.
class Encoder {
  public:
    json value(const Value& v, int depth) {
        // Made before the value is looked at and held until return, so it spans the encoding of
        // all the children.
        const ValueWalk::Scope scope(walk_, v, depth);
        switch (v.kind()) {
            case Value::Kind::Undefined:
                return json{{"$undefined", true}};
            case Value::Kind::Bool:
                return v.toBool();
            case Value::Kind::Number: {
                const double n = v.toNumber();
                // JSON has no NaN or infinity and the library would dump them as null, so they are
                // tagged before the plain return.
                if (std::isnan(n)) return json{{"$number", "NaN"}};
                if (std::isinf(n)) return json{{"$number", n > 0 ? "Infinity" : "-Infinity"}};
                return n;
            }
            case Value::Kind::String:
                return encodeText(*v.asStringPtr());
            case Value::Kind::List: {
                json array = json::array();
                for (const auto& item : *v.asList()) array.push_back(value(item, depth + 1));
                return array;
            }
            case Value::Kind::Map:
                return map(*v.asMap(), depth);
            case Value::Kind::Object:
                // The fields count one level deeper than their object, the same step that
                // decodeObject takes for "$fields", so both directions measure depth alike.
                return object(v.asObject(), depth + 1);
            case Value::Kind::Function:
                logWarning(kTag, "a function has no stored form; stored as null");
                return nullptr;
            case Value::Kind::Null:
                break;
        }
        return nullptr;
    }

  private:
    json map(const ValueMap& map, int depth) {
        // The form is chosen for the whole map, so all keys are examined before anything is
        // written. For example, a map with the one key "$bytes" and the text "00" becomes
        // {"$map":{"$bytes":"00"}}.
        bool tagLike = false, plainKeys = true;
        for (const auto& [key, item] : map) {
            tagLike = tagLike || (!key.empty() && key.front() == '$');
            plainKeys = plainKeys && isUtf8(key);
        }
        // This case goes first because "$entries" also covers keys that begin with "$": inside the
        // pairs a key is an array element and cannot be taken for a tag.
        if (!plainKeys) {
            json entries = json::array();
            for (const auto& [key, item] : map)
                entries.push_back(json::array({encodeText(key), value(item, depth + 1)}));
            return json{{"$entries", std::move(entries)}};
        }
        json object = json::object();
        for (const auto& [key, item] : map) object[key] = value(item, depth + 1);
        if (!tagLike) return object;
        return json{{"$map", std::move(object)}};
    }

    json object(const std::shared_ptr<Object>& object, int depth) {
        std::string alias;
        Value fields;
        // Records read earlier without a codec are written back with the alias and fields they
        // came with, so saving a bag does not need their class to be registered.
        if (auto record = std::dynamic_pointer_cast<StoredRecord>(object)) {
            alias = record->alias();
            fields = record->fields();
        } else if (auto codec = codecForObject(*object)) {
            alias = codec->alias;
            fields = codec->write(*object);
        } else {
            logWarning(kTag, "object of class " + object->className() +
                                 " has no class alias; stored as null");
            return nullptr;
        }
        // The alias is written as a plain JSON string, the only form decodeObject accepts for
        // "$alias", so it cannot fall back to "$bytes" as other texts do.
        if (!isUtf8(alias)) throw ValueRefused("a class alias that is not UTF-8 text");
        return json{{"$alias", alias}, {"$fields", value(fields, depth)}};
    }

    // One walk serves the whole encoder, and encodeStore makes a new encoder for each bag, so the
    // limits apply per bag.
    ValueWalk walk_{kMaxDepth, kMaxValues};
};

Value decodeValue(const json& j, int depth);

// A missing codec, a codec that returns null and one that throws a std::exception all end in a
// StoredRecord, so a class that rejects its record does not make the whole file unreadable.
Value decodeRecord(const std::string& alias, Value fields) {
    if (auto codec = codecForAlias(alias)) {
        try {
            if (auto object = codec->read(fields)) return Value(object);
            logWarning(kTag, "record " + alias + " refused by its class; kept as read");
        } catch (const std::exception& e) {
            logWarning(kTag, "record " + alias + " could not be rebuilt: " + e.what());
        }
    }
    return Value(std::make_shared<StoredRecord>(alias, fields));
}

// A tag counts only with its exact number of keys and, where tested, the right payload type. An
// object that matches none is read as a plain map: {"$number":5} becomes a map with the key
// "$number".
Value decodeObject(const json& j, int depth) {
    if (isBytesTag(j)) return Value(decodeBytes(j["$bytes"].get<std::string>()));
    if (j.size() == 1 && j.contains("$entries") && j["$entries"].is_array()) {
        ValueMap map;
        for (const auto& entry : j["$entries"]) {
            std::optional<std::string> key;
            if (entry.is_array() && entry.size() == 2) key = decodeText(entry[0]);
            if (!key) throw std::runtime_error("bad \"$entries\"");
            // When a key is repeated in the pairs, the last one wins.
            map.insert_or_assign(std::move(*key), decodeValue(entry[1], depth + 1));
        }
        return Value(std::move(map));
    }
    if (j.size() == 1 && j.contains("$map") && j["$map"].is_object()) {
        ValueMap map;
        // The inner object's keys are taken literally and not tested as tags, which undoes the
        // wrapping in Encoder; its values are decoded as usual.
        for (const auto& [key, item] : j["$map"].items())
            map.emplace(key, decodeValue(item, depth + 1));
        return Value(std::move(map));
    }
    if (j.size() == 1 && j.contains("$undefined")) return Value();
    if (j.size() == 1 && j.contains("$number") && j["$number"].is_string())
        return Value(Value::parseNumber(j["$number"].get<std::string>()));
    // The fields are decoded first, so records nested inside have already been through their own
    // codecs when the outer codec reads them.
    if (j.size() == 2 && j.contains("$alias") && j["$alias"].is_string() && j.contains("$fields"))
        return decodeRecord(j["$alias"].get<std::string>(), decodeValue(j["$fields"], depth + 1));
    ValueMap map;
    for (const auto& [key, item] : j.items()) map.emplace(key, decodeValue(item, depth + 1));
    return Value(std::move(map));
}

Value decodeValue(const json& j, int depth) {
    // Depth 256 is still accepted and 257 throws, which bounds the mutual recursion with
    // decodeObject.
    if (depth > kMaxDepth) throw std::runtime_error("value nested too deeply");
    switch (j.type()) {
        case json::value_t::boolean:
            return Value(j.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            // Integers become doubles too, so one beyond 2^53 may round: 9007199254740993 reads as
            // 9007199254740992.
            return Value(j.get<double>());
        case json::value_t::string:
            return Value(j.get_ref<const std::string&>());
        case json::value_t::array: {
            ValueList list;
            list.reserve(j.size());
            for (const auto& item : j) list.push_back(decodeValue(item, depth + 1));
            return Value(std::move(list));
        }
        case json::value_t::object:
            return decodeObject(j, depth);
        default:
            return Value::null();
    }
}

std::string crcText(std::string_view body) {
    // Eight digits and the terminator. The zero padding matters because decodeStore compares
    // checksums as text: 0x1a2b must give "00001a2b".
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc32(body)));
    return text;
}

}  // namespace

std::string encodeStore(const StoreContents& contents) {
    json doc = json::object();
    doc["name"] = encodeText(contents.name);
    doc["path"] = contents.path ? encodeText(*contents.path) : json(nullptr);
    // decodeStore accepts only a map, so data of another kind is written as an empty bag. A map
    // may come out wrapped as "$map" or "$entries", which are JSON objects too.
    doc["data"] = contents.data.isMap() ? Encoder().value(contents.data, 0) : json::object();
    // Every text is UTF-8 by now; strict, so nothing is ever replaced on the way out.
    const std::string body = doc.dump(-1, ' ', false, json::error_handler_t::strict);
    return std::string(kMagic) + " " + std::to_string(kStoreFormatVersion) + " " + crcText(body) +
           "\n" + body;
}

std::optional<StoreContents> decodeStore(std::string_view file, std::string& error) {
    const auto newline = file.find('\n');
    const std::string_view head = file.substr(0, newline);
    // The compared prefix includes the space, so a longer word that merely begins with the magic
    // is refused.
    if (newline == std::string_view::npos || head.substr(0, kMagic.size() + 1) != "QVSTORE ") {
        error = "not a store file";
        return std::nullopt;
    }
    int version = 0;
    char crc[9] = {};
    // A string_view need not end in a zero, so the line is copied for sscanf. At most eight
    // characters go into crc, which leaves its ninth byte for the terminator.
    if (std::sscanf(std::string(head).c_str(), "QVSTORE %d %8s", &version, crc) != 2) {
        error = "damaged header";
        return std::nullopt;
    }
    // Tested before the checksum, so a file of another version is reported as that and not as
    // damaged.
    if (version != kStoreFormatVersion) {
        error = "format version " + std::to_string(version) + " is not " +
                std::to_string(kStoreFormatVersion);
        return std::nullopt;
    }
    const std::string_view body = file.substr(newline + 1);
    if (crcText(body) != crc) {
        error = "checksum mismatch (damaged file)";
        return std::nullopt;
    }
    try {
        const json doc = json::parse(body.begin(), body.end());
        if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_object())
            throw std::runtime_error("no data bag");
        StoreContents contents;
        // A missing name, or one that is not a text, leaves the name empty and does not fail the
        // file.
        if (doc.contains("name"))
            if (auto name = decodeText(doc["name"])) contents.name = std::move(*name);
        if (doc.contains("path")) contents.path = decodeText(doc["path"]);
        contents.data = decodeValue(doc["data"], 0);
        // The earlier test saw only a JSON object, and a tag is one as well: {"$undefined":true}
        // passes there but decodes to undefined and is refused here.
        if (!contents.data.isMap()) throw std::runtime_error("data bag is not a map");
        return contents;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to come first.
        throw;  // not the file's fault
    } catch (const std::exception& e) {
        error = std::string("malformed contents: ") + e.what();
        return std::nullopt;
    }
}

namespace {

// Each list and map is visited once, so bags that hold themselves or share lists end.
std::size_t resolveIn(Value& value, int depth, std::set<const void*>& seen) {
    const void* container = identityOf(value);
    if (depth > kMaxDepth || !container || !seen.insert(container).second) return 0;
    std::size_t left = 0;
    auto resolveItem = [&left, &seen, depth](Value& item) {
        if (auto record = item.as<StoredRecord>()) {
            Value rebuilt = decodeRecord(record->alias(), record->fields());
            // decodeRecord answers a failure with a new StoredRecord. That one is dropped and the
            // item keeps its old record, so other holders of the record still share it.
            if (rebuilt.as<StoredRecord>())
                ++left;
            else
                item = rebuilt;
        } else {
            left += resolveIn(item, depth + 1, seen);
        }
    };
    if (auto* list = value.asList())
        for (auto& item : *list) resolveItem(item);
    else if (auto* map = value.asMap())
        for (auto& [key, item] : *map) resolveItem(item);
    return left;
}

}  // namespace

std::size_t resolveRecords(Value& value) {
    std::set<const void*> seen;
    return resolveIn(value, 0, seen);
}

}  // namespace runtime
