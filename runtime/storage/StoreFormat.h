#pragma once
// The file format of a local store, version 1. A store file is UTF-8 text:
//
//   QVSTORE 1 <crc>\n
//   {"name":"Velmora","path":null,"data":{...}}
//
// The first line holds the magic word, the format version and the CRC-32 of everything after
// the line, as 8 lower-case hex digits. The rest is one JSON object: the store's name, its path
// (null when none was given) and its data bag. Inside the bag, values are JSON except:
//   - numbers that JSON cannot hold: {"$number":"NaN"}, "Infinity", "-Infinity";
//   - undefined: {"$undefined":true};
//   - a typed record: {"$alias":"GameInfo","$fields":{...the properties...}};
//   - a map with a key that begins with "$": {"$map":{...}}, so it is never taken for a tag.
// Functions and objects without an alias have no stored form: they are written as null (and
// logged). A newer version, another magic word, a wrong CRC or malformed JSON is refused.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

inline constexpr int kStoreFormatVersion = 1;

struct StoreContents {
    std::string name;
    std::optional<std::string> path;
    Value data;  // a map
};

std::string encodeStore(const StoreContents& contents);

// Decodes a store file; nullopt with `error` set when the file is not a store this version
// reads. Typed records are rebuilt through the registered codecs; records whose alias is
// unknown come back as StoredRecord.
std::optional<StoreContents> decodeStore(std::string_view file, std::string& error);

// Rebuilds StoredRecords whose alias has been registered since; returns how many remain.
std::size_t resolveRecords(Value& value);

}  // namespace runtime
