#pragma once
// The formats of a text as runs of characters, each run with a complete format.
// Positions count characters (Unicode code points), not bytes.
#include <cstddef>
#include <vector>

#include "runtime/text/TextFormat.h"

namespace runtime {

struct TextRun {
    std::size_t length = 0;
    TextFormat format;
};

class TextRuns {
  public:
    // One run of `length` characters in `format`.
    void reset(std::size_t length, const TextFormat& format);
    // Merges `format` into the characters [begin, end).
    void apply(const TextFormat& format, std::size_t begin, std::size_t end);
    // Inserts `length` characters in `format` at `pos`.
    void insert(std::size_t pos, std::size_t length, const TextFormat& format);
    // Removes the characters [begin, end).
    void erase(std::size_t begin, std::size_t end);

    // The format of one character (of the last one past the end; empty when no text).
    TextFormat formatAt(std::size_t index) const;
    // The members that all characters of [begin, end) share.
    TextFormat common(std::size_t begin, std::size_t end) const;

    std::size_t length() const;
    const std::vector<TextRun>& runs() const { return runs_; }

  private:
    void splitAt(std::size_t pos);  // ensures a run boundary at pos
    void normalize();               // joins equal neighbours, drops empty runs

    std::vector<TextRun> runs_;
};

}  // namespace runtime
