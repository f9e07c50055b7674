#pragma once
// The one dynamic value: data bags, argument lists, calls by name and parsed replies.
// Lists and maps have reference semantics (copies of a Value share the same list or map);
// use clone() for a deep copy.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueFunction = std::function<Value(const ValueList&)>;

// Base of anything handed around as an object handle inside a Value.
class Object {
  public:
    virtual ~Object() = default;
    virtual std::string className() const { return "Object"; }
};

class Value {
  public:
    enum class Kind { Undefined, Null, Bool, Number, String, List, Map, Function, Object };

    Value() = default;  // undefined
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long long n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(float n) : v_(static_cast<double>(n)) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(ValueList l) : v_(std::make_shared<ValueList>(std::move(l))) {}
    Value(ValueMap m) : v_(std::make_shared<ValueMap>(std::move(m))) {}
    Value(ValueFunction f) : v_(std::make_shared<ValueFunction>(std::move(f))) {}
    Value(std::shared_ptr<Object> o) : v_(std::move(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o) : v_(std::static_pointer_cast<Object>(std::move(o))) {}

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    static Value list() { return Value(ValueList{}); }
    static Value map() { return Value(ValueMap{}); }

    Kind kind() const;
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isFunction() const { return kind() == Kind::Function; }
    bool isObject() const { return kind() == Kind::Object; }

    // Readings. Numbers: a missing, null or empty value reads 0, text is parsed after
    // trimming (".5", "1e3", "0x1F"), anything unparsable is NaN; toInt and toUInt wrap
    // like 32-bit conversions and read NaN and infinities as 0.
    bool toBool() const;
    double toNumber() const;
    std::int32_t toInt() const;
    std::uint32_t toUInt() const;
    // Lists print their items joined by commas; a list inside itself prints as nothing.
    std::string toString() const;

    // Containers. Reading a missing key or index gives undefined; at() on a non-map or
    // non-list gives undefined too. set() turns an undefined or null value into a map.
    Value get(std::string_view key) const;
    Value at(std::size_t index) const;
    bool has(std::string_view key) const;
    Value& operator[](std::string_view key);  // map access, creating the key
    void set(std::string_view key, Value v);
    bool erase(std::string_view key);
    void push(Value v);        // turns undefined or null into a list
    std::size_t size() const;  // list or map size, text length, else 0

    ValueList* asList();
    const ValueList* asList() const;
    ValueMap* asMap();
    const ValueMap* asMap() const;
    const ValueFunction* asFunction() const;
    std::shared_ptr<Object> asObject() const;
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(asObject());
    }
    const std::string* asStringPtr() const;

    // Calls a function value; a non-function gives undefined.
    Value call(const ValueList& args = {}) const;

    Value clone() const;  // deep copy of lists and maps

    // Primitives compare by value, lists, maps, functions and objects by identity.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }
    // Strict deep comparison (lists and maps by content).
    bool deepEquals(const Value& other) const;

    // Number to text as the scripting runtimes print it: 3, 0.5, 1e+21, NaN, Infinity.
    static std::string numberToString(double n);
    // Text to number as described above; empty or blank text reads 0.
    static double parseNumber(std::string_view s);

  private:
    static void appendList(const ValueList& list, std::string& out,
                           std::vector<const ValueList*>& path);

    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Variant = std::variant<std::monostate, Null, bool, double, std::string,
                                 std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>,
                                 std::shared_ptr<ValueFunction>, std::shared_ptr<Object>>;
    Variant v_;
};

}  // namespace runtime
