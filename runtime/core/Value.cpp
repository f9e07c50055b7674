/*
 * Implements the dynamic Value: its readings as boolean, number and text, container access, calls,
 * copying and comparison. The readings branch on which alternative one variant holds. toInt builds
 * on toUInt, which builds on toNumber, which sends text through parseNumber; numbers turn into
 * text through numberToString. Lists and maps sit behind shared pointers, so adding an item
 * through one Value shows in its copies, while replacing the container itself changes just that
 * one Value.
 */
#include "runtime/core/Value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace runtime {

// Relies on the Kind enumerators standing in the same order as the alternatives of Variant: double
// is alternative 3 and Kind::Number is 3. Adding or moving one means changing both.
Value::Kind Value::kind() const {
    return static_cast<Kind>(v_.index());
}

// Text is true unless empty, so "0" and "false" are true. Lists and maps are true even when empty.
bool Value::toBool() const {
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null:
            return false;
        case Kind::Bool:
            return std::get<bool>(v_);
        case Kind::Number: {
            double n = std::get<double>(v_);
            return n != 0 && !std::isnan(n);
        }
        case Kind::String:
            return !std::get<std::string>(v_).empty();
        default:
            return true;
    }
}

// The cast to unsigned char matters because std::isspace is undefined for negative values, which
// bytes above 127 can be where char is signed.
double Value::parseNumber(std::string_view s) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    if (s.empty()) return 0;
    std::string text(s);
    bool negative = false;
    // body loses the sign and is what gets validated, while text keeps the sign for strtod at the
    // end.
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // Accumulates in a double, so long literals cannot overflow an integer. "0x1F" gives 1 * 16 +
    // 15 = 31. A bare "0x" fails the size test and ends as NaN, because the decimal scan stops at
    // the x.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        double n = 0;
        for (char c : body.substr(2)) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::numeric_limits<double>::quiet_NaN();
            n = n * 16 + d;
        }
        return negative ? -n : n;
    }
    // Only decimal literals: digits, one point, an exponent. strtod alone would also take
    // "nan", "inf" and hex floats.
    bool digits = false;
    // digits records a digit on either side of the point, so "5." and ".5" pass while "." alone is
    // NaN.
    std::size_t i = 0;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, digits = true;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
            ++i, digits = true;
    }
    if (!digits) return std::numeric_limits<double>::quiet_NaN();
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t expStart = j;
        while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) ++j;
        // An exponent needs at least one digit: "1e3" passes, "1e" and "1e+" are NaN.
        if (j == expStart) return std::numeric_limits<double>::quiet_NaN();
        i = j;
    }
    // Leftover characters make the whole text NaN, so "12px" does not read as 12.
    if (i != body.size()) return std::numeric_limits<double>::quiet_NaN();
    return std::strtod(text.c_str(), nullptr);
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Number:
            return std::get<double>(v_);
        case Kind::String:
            return parseNumber(std::get<std::string>(v_));
        default:
            return std::numeric_limits<double>::quiet_NaN();
    }
}

// Drops the fraction, then reduces modulo 2^32 so that the final cast is in range. For -1.5 the
// steps are -1, then -1 + 4294967296 = 4294967295.
std::uint32_t Value::toUInt() const {
    double n = toNumber();
    if (!std::isfinite(n)) return 0;
    double t = std::trunc(n);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

// Reinterprets the wrapped value as signed, so 4294967295 becomes -1 and 2147483648 becomes
// -2147483648.
std::int32_t Value::toInt() const {
    return static_cast<std::int32_t>(toUInt());
}

std::string Value::numberToString(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which would otherwise print with its sign.
    if (n == 0) return "0";
    // Below 1e21 a whole number has at most 21 digits, so with sign and terminator it fits the
    // buffer.
    if (std::trunc(n) == n && std::fabs(n) < 1e21) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", n);
        return buf;
    }
    // Shortest digits that read back to the same double, then laid out the way the
    // scripting runtimes do: plain from 1e-6 up to 1e21, else "1.5e-7", "1e+21".
    char buf[40];
    // Precision counts digits after the first, so this tries 1 to 17 significant digits, and 17
    // are enough to restore any double. 0.1 already stops at "1e-01".
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, n);
        if (std::strtod(buf, nullptr) == n) break;
    }
    const std::string text(buf);
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // 1234.5 was printed as "1.2345e+03", so digits is "12345" and point is 3 + 1 = 4, which
    // splits it into "1234" and "5".
    const int point = std::atoi(text.c_str() + e + 1) + 1;  // digits before the point
    const int count = static_cast<int>(digits.size());
    std::string out;
    if (negative) out.push_back('-');
    if (point >= count && point <= 21) {
        out.append(digits).append(std::size_t(point - count), '0');
    } else if (point > 0 && point <= 21) {
        out.append(digits, 0, std::size_t(point)).push_back('.');
        out.append(digits, std::size_t(point));
    } else if (point > -6 && point <= 0) {
        // A zero or negative point is the number of zeros to insert: 0.00012 has digits "12" and
        // point -3, giving "0." + "000" + "12".
        out.append("0.").append(std::size_t(-point), '0').append(digits);
    } else {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        // The exponent counts from the first digit, hence point - 1: 1.5e-7 has point -6 and
        // prints e-7, 1e21 has point 22 and prints e+21.
        out.append(point - 1 < 0 ? "e-" : "e+").append(std::to_string(std::abs(point - 1)));
    }
    return out;
}

namespace {
constexpr std::size_t kMaxListDepth = 512;
}

// Lists join their items with commas, as the scripting runtimes print them; a list met again
// inside itself, or nested past kMaxListDepth, prints as nothing, so printing always ends.
void Value::appendList(const ValueList& list, std::string& out,
                       std::vector<const ValueList*>& path) {
    // path holds just the lists now being printed, from the outermost inwards. The same list
    // placed twice side by side therefore prints twice, while a list of 1 and itself prints "1,".
    if (path.size() >= kMaxListDepth || std::find(path.begin(), path.end(), &list) != path.end())
        return;
    path.push_back(&list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        const Value& item = list[i];
        // Inner lists recurse with the same path; toString would start an empty one and lose track
        // of the enclosing lists. Undefined and null items print as nothing but keep their comma,
        // so [1, null, 3] gives "1,,3".
        if (const auto* inner = item.asList())
            appendList(*inner, out, path);
        else if (!item.isNullish())
            out += item.toString();
    }
    path.pop_back();
}

std::string Value::toString() const {
    switch (kind()) {
        case Kind::Undefined:
            return "undefined";
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Kind::Number:
            return numberToString(std::get<double>(v_));
        case Kind::String:
            return std::get<std::string>(v_);
        case Kind::List: {
            std::string out;
            std::vector<const ValueList*> path;
            appendList(*std::get<std::shared_ptr<ValueList>>(v_), out, path);
            return out;
        }
        case Kind::Map:
            return "[object Object]";
        case Kind::Function:
            return "function Function() {}";
        case Kind::Object: {
            auto o = std::get<std::shared_ptr<Object>>(v_);
            return "[object " + (o ? o->className() : std::string("Object")) + "]";
        }
    }
    return {};
}

Value Value::get(std::string_view key) const {
    if (const auto* m = asMap()) {
        auto it = m->find(key);
        if (it != m->end()) return it->second;
    }
    return {};
}

Value Value::at(std::size_t index) const {
    if (const auto* l = asList()) {
        if (index < l->size()) return (*l)[index];
    }
    return {};
}

// A key stored with an undefined value counts as present, which get() alone cannot tell from a
// missing key.
bool Value::has(std::string_view key) const {
    const auto* m = asMap();
    return m && m->find(key) != m->end();
}

// A value of any other kind, not just undefined or null, is replaced by a new empty map and its
// old content is dropped from this Value. The returned reference survives later insertions, since
// std::map does not move its nodes, but not erasing that key.
Value& Value::operator[](std::string_view key) {
    if (!isMap()) v_ = std::make_shared<ValueMap>();
    auto* m = asMap();
    auto it = m->find(key);
    if (it == m->end()) it = m->emplace(std::string(key), Value()).first;
    return it->second;
}

void Value::set(std::string_view key, Value v) {
    (*this)[key] = std::move(v);
}

bool Value::erase(std::string_view key) {
    auto* m = asMap();
    if (!m) return false;
    auto it = m->find(key);
    if (it == m->end()) return false;
    m->erase(it);
    return true;
}

// Replaces anything that is not a list, a map included, with a new list. An existing list is
// extended in place, so copies sharing it see the new item.
void Value::push(Value v) {
    if (!isList()) v_ = std::make_shared<ValueList>();
    asList()->push_back(std::move(v));
}

// Text length is in bytes, so a character that takes two bytes in UTF-8 counts as 2.
std::size_t Value::size() const {
    if (const auto* l = asList()) return l->size();
    if (const auto* m = asMap()) return m->size();
    if (const auto* s = asStringPtr()) return s->size();
    return 0;
}

// Gives null for other kinds. The pointer is borrowed and stays valid only while some Value still
// shares the list.
ValueList* Value::asList() {
    auto* p = std::get_if<std::shared_ptr<ValueList>>(&v_);
    return p ? p->get() : nullptr;
}
const ValueList* Value::asList() const {
    auto* p = std::get_if<std::shared_ptr<ValueList>>(&v_);
    return p ? p->get() : nullptr;
}
ValueMap* Value::asMap() {
    auto* p = std::get_if<std::shared_ptr<ValueMap>>(&v_);
    return p ? p->get() : nullptr;
}
const ValueMap* Value::asMap() const {
    auto* p = std::get_if<std::shared_ptr<ValueMap>>(&v_);
    return p ? p->get() : nullptr;
}
const ValueFunction* Value::asFunction() const {
    auto* p = std::get_if<std::shared_ptr<ValueFunction>>(&v_);
    return p ? p->get() : nullptr;
}
// Returns a shared pointer, unlike the raw ones above, so the caller keeps the object alive by
// itself.
std::shared_ptr<Object> Value::asObject() const {
    auto* p = std::get_if<std::shared_ptr<Object>>(&v_);
    return p ? *p : nullptr;
}
const std::string* Value::asStringPtr() const {
    return std::get_if<std::string>(&v_);
}

Value Value::call(const ValueList& args) const {
    const auto* f = asFunction();
    // The second test catches an empty std::function, which would throw std::bad_function_call
    // when called.
    if (!f || !*f) return {};
    return (*f)(args);
}

// Copies lists and maps level by level; functions and object handles inside them stay shared with
// the source. A list held in two places comes out as two separate lists.
Value Value::clone() const {
    if (const auto* l = asList()) {
        ValueList copy;
        copy.reserve(l->size());
        for (const auto& v : *l) copy.push_back(v.clone());
        return Value(std::move(copy));
    }
    if (const auto* m = asMap()) {
        ValueMap copy;
        for (const auto& [k, v] : *m) copy.emplace(k, v.clone());
        return Value(std::move(copy));
    }
    return *this;
}

// Variant comparison needs the same alternative first, so 1 and "1" differ, as do undefined and
// null. Shared pointers compare by address, so two lists built separately differ even with equal
// items, and NaN is unequal to itself.
bool Value::operator==(const Value& other) const {
    return v_ == other.v_;
}

bool Value::deepEquals(const Value& other) const {
    // With the kinds equal, the accessors on other below cannot return null for a list or map.
    if (kind() != other.kind()) return false;
    if (const auto* l = asList()) {
        const auto* r = other.asList();
        if (l->size() != r->size()) return false;
        for (std::size_t i = 0; i < l->size(); ++i)
            if (!(*l)[i].deepEquals((*r)[i])) return false;
        return true;
    }
    if (const auto* m = asMap()) {
        const auto* r = other.asMap();
        // With equal sizes, finding each key of one map in the other proves that the key sets
        // match, so no second pass is needed.
        if (m->size() != r->size()) return false;
        for (const auto& [k, v] : *m) {
            auto it = r->find(k);
            if (it == r->end() || !v.deepEquals(it->second)) return false;
        }
        return true;
    }
    return *this == other;
}

}  // namespace runtime
