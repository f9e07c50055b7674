/*
 * Keeps the class codecs in two indexes, one by alias and one by C++ type, holding the same
 * entries. Registering stamps a codec with the current owner and displaces whatever held its alias
 * or its type. When an owner is purged, open stores first turn its objects back into plain
 * records, then its codecs leave both indexes.
 */
#include "runtime/storage/ClassAlias.h"

#include <map>
#include <vector>

#include "runtime/storage/SharedStore.h"

namespace runtime {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<const ClassCodec>, std::less<>> byAlias;
    std::map<std::type_index, std::shared_ptr<const ClassCodec>> byType;
};

Registry& registry() {
    static Registry r;
    return r;
}

void drop(std::shared_ptr<const ClassCodec> codec) {  // by value: callers pass map entries
    auto& r = registry();
    r.byAlias.erase(codec->alias);
    if (auto it = r.byType.find(codec->type); it != r.byType.end() && it->second == codec)
        r.byType.erase(it);
}

void purgeAliases(OwnerId owner) {
    // Collected first because drop() erases from the map this loop walks.
    std::vector<std::shared_ptr<const ClassCodec>> gone;
    for (const auto& [alias, codec] : registry().byAlias)
        if (codec->owner == owner) gone.push_back(codec);
    if (gone.empty()) return;
    SharedStore::detachRecords(gone);
    for (const auto& codec : gone) drop(codec);
}

void ensurePurger() {
    static const int id = addOwnerPurger(purgeAliases);
    (void)id;
}

}  // namespace

void registerClassAlias(ClassCodec codec) {
    ensurePurger();
    codec.owner = currentOwner();
    auto shared = std::make_shared<const ClassCodec>(std::move(codec));
    auto& r = registry();
    // With A for class X and B for class Y, registering A for Y drops both old codecs. Registering
    // A for X again drops one, and the type lookup then finds nothing.
    if (auto it = r.byAlias.find(shared->alias); it != r.byAlias.end()) drop(it->second);
    if (auto it = r.byType.find(shared->type); it != r.byType.end()) drop(it->second);
    r.byAlias.emplace(shared->alias, shared);
    r.byType.emplace(shared->type, shared);
}

std::shared_ptr<const ClassCodec> codecForAlias(std::string_view alias) {
    auto& r = registry();
    auto it = r.byAlias.find(alias);
    return it == r.byAlias.end() ? nullptr : it->second;
}

std::shared_ptr<const ClassCodec> codecForObject(const Object& object) {
    auto& r = registry();
    auto it = r.byType.find(typeid(object));
    return it == r.byType.end() ? nullptr : it->second;
}

void unregisterClassAlias(std::string_view alias) {
    if (auto codec = codecForAlias(alias)) drop(codec);
}

}  // namespace runtime
