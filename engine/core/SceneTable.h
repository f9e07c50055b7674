#pragma once
// The scene layout table: an XML list of asset entries from which a screen builds its children.
//   <data><asset type="g" name="Backdrop" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>...</data>
// Number attributes read as decimals (".5" is 0.5); a missing attribute reads as 0.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

struct AssetEntry {
    std::string type;
    std::string name;
    std::string btnName;
    double pX = 0;
    double pY = 0;
    double sX = 0;
    double sY = 0;
    double alpha = 0;
    double rot = 0;
    int active = 0;  // hidden items: non-zero once listed
};

// Parses a table held in code. Malformed XML logs an error and leaves an empty document.
bool loadSceneTable(pugi::xml_document& doc, std::string_view xml);

// The root's direct "asset" children, in document order, whatever the root is called.
std::vector<pugi::xml_node> assetNodes(const pugi::xml_document& doc);

AssetEntry readAssetEntry(const pugi::xml_node& asset);

// A decimal attribute: missing, empty or unreadable reads 0.
double readNumberAttribute(const pugi::xml_node& node, const char* name);
// A whole-number attribute: missing or not a number reads 0; a fraction is cut off.
int readWholeAttribute(const pugi::xml_node& node, const char* name);

}  // namespace engine
