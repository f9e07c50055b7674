/*
 * Keeps up to 512 recently used layouts in one function-local static. Every input of a layout is
 * written into a byte string that serves as the key; a hit moves its entry to the front of the
 * list, and a miss builds a layout and may drop the entry at the back. A format member left out of
 * the key would let differing texts share a layout.
 */
#include "runtime/text/TextLayoutCache.h"

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace runtime {
namespace {

constexpr std::size_t kCapacity = 512;

template <class T>
void put(std::string& key, const T& v) {
    // Copies the value's raw bytes, which suits plain numbers and flags but not types that hold
    // pointers.
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void put(std::string& key, const std::string& s) {
    // The size in front keeps neighbouring strings apart: "ab" then "c" differs from "a" then
    // "bc".
    put(key, s.size());
    key += s;
}

template <class T>
void put(std::string& key, const std::optional<T>& v) {
    // The flag keeps an unset member distinct from one set to 0 or false.
    key += v ? '1' : '0';
    if (v) put(key, *v);
}

void put(std::string& key, const TextFormat& f) {
    put(key, f.font);
    put(key, f.size);
    put(key, f.color);
    put(key, f.bold);
    put(key, f.italic);
    put(key, f.underline);
    put(key, f.align);
    put(key, f.letterSpacing);
    put(key, f.leading);
}

struct Cache {
    using Entry = std::pair<std::string, std::shared_ptr<const TextLayout>>;
    std::list<Entry> order;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const TextLayout> sharedTextLayout(std::string_view text,
                                                   const std::vector<TextRun>& runs,
                                                   const TextFormat& paragraph,
                                                   std::optional<double> wrapWidth) {
    std::string key;
    put(key, std::string(text));
    put(key, runs.size());
    for (const auto& r : runs) {
        put(key, r.length);
        put(key, r.format);
    }
    put(key, paragraph);
    put(key, wrapWidth);

    Cache& c = cache();
    if (const auto it = c.index.find(key); it != c.index.end()) {
        // splice relinks the node without copying it, so the iterator stored in index stays valid.
        c.order.splice(c.order.begin(), c.order, it->second);
        return it->second->second;
    }
    auto layout = std::make_shared<const TextLayout>(text, runs, paragraph, wrapWidth);
    // The key is copied here because the next line moves it away.
    c.order.emplace_front(key, layout);
    c.index.emplace(std::move(key), c.order.begin());
    if (c.order.size() > kCapacity) {
        // The index entry goes first, since its key is read from the list node. Fields still
        // holding the dropped layout keep it alive.
        c.index.erase(c.order.back().first);
        c.order.pop_back();
    }
    return layout;
}

}  // namespace runtime
