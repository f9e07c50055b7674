#pragma once
// Bounds for a recursive walk that writes a Value out (JSON, store files). Lists, maps and
// objects are shared by reference, so a Value may hold itself, or hold one list in so many
// places that writing it out would never end; a walk refuses both instead of recursing for
// ever. A list held in several places, not inside itself, is walked in each place.
#include <cstddef>
#include <set>
#include <stdexcept>
#include <string>

#include "runtime/core/Value.h"

namespace runtime {

// Why a walk was refused.
class ValueRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The list, map or object a value holds (what copies of it share), or null for the others.
const void* identityOf(const Value& value);

class ValueWalk {
  public:
    ValueWalk(int maxDepth, std::size_t maxValues) : maxDepth_(maxDepth), maxValues_(maxValues) {}

    // Marks a value as being walked for as long as the scope lives. Throws ValueRefused when
    // the value is a list, map or object already being walked (it holds itself), when depth
    // passes maxDepth, or when more than maxValues values have been entered.
    class Scope {
      public:
        Scope(ValueWalk& walk, const Value& value, int depth);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ValueWalk& walk_;
        const void* container_ = nullptr;
    };

  private:
    int maxDepth_;
    std::size_t maxValues_;
    std::size_t entered_ = 0;
    std::set<const void*> path_;
};

}  // namespace runtime
