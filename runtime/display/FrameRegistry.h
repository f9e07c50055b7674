#pragma once
// Display objects that take part in each stage frame (enterFrame listeners, playing clips),
// kept in creation order. Entries are plain pointers removed by their objects' destructors.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace runtime {

class DisplayObject;

template <class T>
class FrameRegistry {
  public:
    void add(T* object, std::uint64_t serial) {
        if (!gone_) entries_[serial] = object;
    }
    void remove(std::uint64_t serial) {
        if (!gone_) entries_.erase(serial);
    }
    // Strong references to every live entry, taken before any of them runs.
    std::vector<std::shared_ptr<T>> snapshot() const {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(entries_.size());
        for (const auto& [serial, object] : entries_) {
            if (auto p = object->weak_from_this().lock())
                out.push_back(std::static_pointer_cast<T>(p));
        }
        return out;
    }
    bool contains(std::uint64_t serial) const { return entries_.count(serial) != 0; }
    ~FrameRegistry() { gone_ = true; }

  private:
    std::map<std::uint64_t, T*> entries_;
    static inline bool gone_ = false;  // objects destroyed after the registry at exit skip it
};

}  // namespace runtime

namespace runtime {
// Display objects with "enterFrame" listeners.
FrameRegistry<DisplayObject>& enterFrameListeners();
}  // namespace runtime
