#include "runtime/storage/StoreFormat.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"
#include "runtime/storage/ClassAlias.h"

namespace runtime {

using nlohmann::json;

namespace {

constexpr std::string_view kMagic = "QVSTORE";
constexpr int kMaxDepth = 256;
constexpr std::string_view kTag = "store";

json encodeValue(const Value& v, int depth);

json encodeMap(const ValueMap& map, int depth) {
    json object = json::object();
    bool tagLike = false;
    for (const auto& [key, item] : map) {
        tagLike = tagLike || (!key.empty() && key.front() == '$');
        object[key] = encodeValue(item, depth + 1);
    }
    if (!tagLike) return object;
    return json{{"$map", std::move(object)}};
}

json encodeObject(const std::shared_ptr<Object>& object, int depth) {
    if (auto record = std::dynamic_pointer_cast<StoredRecord>(object))
        return json{{"$alias", record->alias()}, {"$fields", encodeValue(record->fields(), depth)}};
    auto codec = codecForObject(*object);
    if (!codec) {
        logWarning(
            kTag, "object of class " + object->className() + " has no class alias; stored as null");
        return nullptr;
    }
    return json{{"$alias", codec->alias}, {"$fields", encodeValue(codec->write(*object), depth)}};
}

json encodeValue(const Value& v, int depth) {
    if (depth > kMaxDepth) {
        logWarning(kTag, "value nested too deeply; stored as null");
        return nullptr;
    }
    switch (v.kind()) {
        case Value::Kind::Undefined:
            return json{{"$undefined", true}};
        case Value::Kind::Bool:
            return v.toBool();
        case Value::Kind::Number: {
            const double n = v.toNumber();
            if (std::isnan(n)) return json{{"$number", "NaN"}};
            if (std::isinf(n)) return json{{"$number", n > 0 ? "Infinity" : "-Infinity"}};
            return n;
        }
        case Value::Kind::String:
            return *v.asStringPtr();
        case Value::Kind::List: {
            json array = json::array();
            for (const auto& item : *v.asList()) array.push_back(encodeValue(item, depth + 1));
            return array;
        }
        case Value::Kind::Map:
            return encodeMap(*v.asMap(), depth);
        case Value::Kind::Object:
            return encodeObject(v.asObject(), depth + 1);
        case Value::Kind::Function:
            logWarning(kTag, "a function has no stored form; stored as null");
            return nullptr;
        case Value::Kind::Null:
            break;
    }
    return nullptr;
}

Value decodeValue(const json& j, int depth);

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

Value decodeObject(const json& j, int depth) {
    if (j.size() == 1 && j.contains("$map") && j["$map"].is_object()) {
        ValueMap map;
        for (const auto& [key, item] : j["$map"].items())
            map.emplace(key, decodeValue(item, depth + 1));
        return Value(std::move(map));
    }
    if (j.size() == 1 && j.contains("$undefined")) return Value();
    if (j.size() == 1 && j.contains("$number") && j["$number"].is_string())
        return Value(Value::parseNumber(j["$number"].get<std::string>()));
    if (j.size() == 2 && j.contains("$alias") && j["$alias"].is_string() && j.contains("$fields"))
        return decodeRecord(j["$alias"].get<std::string>(), decodeValue(j["$fields"], depth + 1));
    ValueMap map;
    for (const auto& [key, item] : j.items()) map.emplace(key, decodeValue(item, depth + 1));
    return Value(std::move(map));
}

Value decodeValue(const json& j, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("value nested too deeply");
    switch (j.type()) {
        case json::value_t::boolean:
            return Value(j.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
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
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc32(body)));
    return text;
}

}  // namespace

std::string encodeStore(const StoreContents& contents) {
    json doc = json::object();
    doc["name"] = contents.name;
    doc["path"] = contents.path ? json(*contents.path) : json(nullptr);
    doc["data"] = contents.data.isMap() ? encodeValue(contents.data, 0) : json::object();
    const std::string body = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    return std::string(kMagic) + " " + std::to_string(kStoreFormatVersion) + " " + crcText(body) +
           "\n" + body;
}

std::optional<StoreContents> decodeStore(std::string_view file, std::string& error) {
    const auto newline = file.find('\n');
    const std::string_view head = file.substr(0, newline);
    if (newline == std::string_view::npos || head.substr(0, kMagic.size() + 1) != "QVSTORE ") {
        error = "not a store file";
        return std::nullopt;
    }
    int version = 0;
    char crc[9] = {};
    if (std::sscanf(std::string(head).c_str(), "QVSTORE %d %8s", &version, crc) != 2) {
        error = "damaged header";
        return std::nullopt;
    }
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
        if (doc.contains("name") && doc["name"].is_string()) contents.name = doc["name"];
        if (doc.contains("path") && doc["path"].is_string())
            contents.path = doc["path"].get<std::string>();
        contents.data = decodeValue(doc["data"], 0);
        if (!contents.data.isMap()) throw std::runtime_error("data bag is not a map");
        return contents;
    } catch (const std::exception& e) {
        error = std::string("malformed contents: ") + e.what();
        return std::nullopt;
    }
}

namespace {

std::size_t resolveIn(Value& value, int depth) {
    if (depth > kMaxDepth) return 0;
    std::size_t left = 0;
    auto resolveItem = [&left, depth](Value& item) {
        if (auto record = item.as<StoredRecord>()) {
            Value rebuilt = decodeRecord(record->alias(), record->fields());
            if (rebuilt.as<StoredRecord>())
                ++left;
            else
                item = rebuilt;
        } else {
            left += resolveIn(item, depth + 1);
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
    return resolveIn(value, 0);
}

}  // namespace runtime
