/*
 * Parses a layout table into a pugi document and turns its asset nodes into plain entries. A
 * caller loads the document, lists the nodes, then reads each one; the nodes are handles into the
 * document, so it must outlive them.
 */
#include "engine/core/SceneTable.h"

#include <cmath>
#include <limits>

#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace engine {

bool loadSceneTable(pugi::xml_document& doc, std::string_view xml) {
    doc.reset();
    // An empty table is a success with an empty document, for which assetNodes gives an empty
    // list.
    if (xml.empty()) return true;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        runtime::logError("SceneTable", std::string("malformed scene layout table: ") +
                                            result.description() + " at offset " +
                                            std::to_string(result.offset));
        // pugixml keeps what it parsed before the error; the reset drops it, so no half table is
        // built.
        doc.reset();
        return false;
    }
    return true;
}

std::vector<pugi::xml_node> assetNodes(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> nodes;
    const pugi::xml_node root = doc.document_element();
    for (const pugi::xml_node child : root.children("asset")) nodes.push_back(child);
    return nodes;
}

double readNumberAttribute(const pugi::xml_node& node, const char* name) {
    const double n = runtime::Value::parseNumber(node.attribute(name).as_string());
    return std::isfinite(n) ? n : 0.0;
}

int readWholeAttribute(const pugi::xml_node& node, const char* name) {
    const double n = readNumberAttribute(node, name);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The range test must come before the cast, since converting an out-of-range double to int is
    // undefined. "2.9" gives 2, "3000000000" gives 0.
    return n < lo || n > hi ? 0 : static_cast<int>(std::trunc(n));
}

AssetEntry readAssetEntry(const pugi::xml_node& asset) {
    AssetEntry e;
    e.type = asset.attribute("type").as_string();
    e.name = asset.attribute("name").as_string();
    e.btnName = asset.attribute("btnName").as_string();
    e.pX = readNumberAttribute(asset, "pX");
    e.pY = readNumberAttribute(asset, "pY");
    e.sX = readNumberAttribute(asset, "sX");
    e.sY = readNumberAttribute(asset, "sY");
    e.alpha = readNumberAttribute(asset, "alpha");
    e.rot = readNumberAttribute(asset, "rot");
    e.active = readWholeAttribute(asset, "active");
    return e;
}

}  // namespace engine
