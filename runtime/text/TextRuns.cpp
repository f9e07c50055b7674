/*
 * Stores formatting as consecutive runs that hold a length and a format but no position, so each
 * lookup adds up lengths from the start. The edits share one pattern: split the runs at the
 * borders of the range, change whole runs, then normalize. That keeps runs non-empty and
 * neighbours different, provided the lengths still add up to the text's length.
 */
#include "runtime/text/TextRuns.h"

#include <algorithm>

namespace runtime {

void TextRuns::reset(std::size_t length, const TextFormat& format) {
    runs_.clear();
    if (length > 0) runs_.push_back({length, format});
}

std::size_t TextRuns::length() const {
    std::size_t n = 0;
    for (const auto& r : runs_) n += r.length;
    return n;
}

// Cuts the run that contains pos: a run of 10 cut at 4 becomes 4 and 6 with the same format. At a
// run border, or past the end, nothing changes.
void TextRuns::splitAt(std::size_t pos) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::size_t end = start + runs_[i].length;
        if (pos > start && pos < end) {
            TextRun tail{end - pos, runs_[i].format};
            runs_[i].length = pos - start;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return;
        }
        start = end;
    }
}

// Drops empty runs and joins equal neighbours, including two that meet once a run between them is
// gone.
void TextRuns::normalize() {
    std::vector<TextRun> out;
    for (auto& r : runs_) {
        if (r.length == 0) continue;
        if (!out.empty() && out.back().format == r.format) {
            out.back().length += r.length;
        } else {
            out.push_back(std::move(r));
        }
    }
    runs_ = std::move(out);
}

void TextRuns::apply(const TextFormat& format, std::size_t begin, std::size_t end) {
    end = std::min(end, length());
    if (begin >= end) return;
    splitAt(begin);
    splitAt(end);
    std::size_t start = 0;
    for (auto& r : runs_) {
        // After the two splits a run lies wholly inside or wholly outside the range, so this test
        // misses no part of it.
        if (start >= begin && start + r.length <= end) r.format.merge(format);
        start += r.length;
    }
    normalize();
}

void TextRuns::insert(std::size_t pos, std::size_t length, const TextFormat& format) {
    if (length == 0) return;
    pos = std::min(pos, this->length());
    splitAt(pos);
    std::size_t start = 0;
    auto it = runs_.begin();
    // pos is a run border after the split, so the loop stops exactly there and the new run goes in
    // front of what followed.
    while (it != runs_.end() && start < pos) {
        start += it->length;
        ++it;
    }
    runs_.insert(it, TextRun{length, format});
    normalize();
}

void TextRuns::erase(std::size_t begin, std::size_t end) {
    end = std::min(end, length());
    if (begin >= end) return;
    splitAt(begin);
    splitAt(end);
    std::size_t start = 0;
    for (auto& r : runs_) {
        const std::size_t len = r.length;
        // A length of 0 marks the run for normalize to drop. len keeps the old length, because
        // start still counts in positions from before the erase.
        if (start >= begin && start + len <= end) r.length = 0;
        start += len;
    }
    normalize();
}

TextFormat TextRuns::formatAt(std::size_t index) const {
    std::size_t start = 0;
    for (const auto& r : runs_) {
        if (index < start + r.length) return r.format;
        start += r.length;
    }
    // An index at or past the end takes the last run's format; without runs, every member is
    // unset.
    return runs_.empty() ? TextFormat{} : runs_.back().format;
}

TextFormat TextRuns::common(std::size_t begin, std::size_t end) const {
    end = std::min(end, length());
    // An empty range, such as a bare caret position, takes the format at begin.
    if (begin >= end) return formatAt(begin);
    std::optional<TextFormat> out;
    std::size_t start = 0;
    for (const auto& r : runs_) {
        const std::size_t rEnd = start + r.length;
        // A partly covered run counts as well, so nothing has to be split and the method can stay
        // const.
        if (rEnd > begin && start < end) {
            if (!out) {
                out = r.format;
            } else {
                out->intersect(r.format);
            }
        }
        start = rEnd;
    }
    return out.value_or(TextFormat{});
}

}  // namespace runtime
