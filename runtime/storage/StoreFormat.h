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
//   - a map with a key that begins with "$": {"$map":{...}}, so it is never taken for a tag;
//   - a text that is not UTF-8 (also the store's name and path): {"$bytes":"<hex>"}, its exact
//     bytes;
//   - a map with a key that is not UTF-8: {"$entries":[[key, value], ...]}, each key a text
//     as above.
// Functions and objects without an alias have no stored form: they are written as null (and
// logged). A list, map or record that holds itself, a value nested more than 256 deep, or a bag
// of more than 2^18 values (lists held many times over are written out each time) cannot be
// written: encodeStore throws, and nothing is stored. A newer version, another magic word, a
// wrong CRC or malformed JSON is refused.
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

// Throws std::runtime_error (with the reason) for contents that have no stored form.
std::string encodeStore(const StoreContents& contents);

// Decodes a store file; nullopt with `error` set when the file is not a store this version
// reads. Running out of memory throws std::bad_alloc: that says nothing about the file. Typed
// records are rebuilt through the registered codecs; records whose alias is unknown come back as
// StoredRecord.
std::optional<StoreContents> decodeStore(std::string_view file, std::string& error);

// Rebuilds StoredRecords whose alias has been registered since; returns how many remain.
std::size_t resolveRecords(Value& value);

}  // namespace runtime
