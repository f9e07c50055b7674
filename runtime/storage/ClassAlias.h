#pragma once
// Typed records in local stores. A class registered under an alias is written with its alias
// and rebuilt as that class on reading (the games keep a `GameInfo` this way). The codec turns
// an object into a map of its stored properties and back; properties are matched by name.
//
// Registration is owned by the module that makes it: when the module is purged, its aliases
// are dropped and open stores turn its objects back into StoredRecords, so no store holds an
// object whose code is gone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "runtime/core/Owner.h"
#include "runtime/core/Value.h"

namespace runtime {

// A record whose alias is not registered (or whose codec refused it): kept as read, and
// written back unchanged.
class StoredRecord : public Object {
  public:
    StoredRecord(std::string alias, Value fields) : alias_(std::move(alias)), fields_(fields) {}
    std::string className() const override { return alias_; }
    const std::string& alias() const { return alias_; }
    const Value& fields() const { return fields_; }

  private:
    std::string alias_;
    Value fields_;
};

struct ClassCodec {
    std::string alias;
    std::type_index type = typeid(void);
    std::function<Value(const Object&)> write;                  // object -> map of properties
    std::function<std::shared_ptr<Object>(const Value&)> read;  // map -> object, null refuses
    OwnerId owner = kHostOwner;
};

// Registers (or registers again, replacing) a codec; an alias names one class and a class
// has one alias.
void registerClassAlias(ClassCodec codec);

template <class T>
void registerClassAlias(std::string alias, std::function<Value(const T&)> write,
                        std::function<std::shared_ptr<T>(const Value&)> read) {
    ClassCodec codec;
    codec.alias = std::move(alias);
    codec.type = typeid(T);
    codec.write = [w = std::move(write)](const Object& o) { return w(static_cast<const T&>(o)); };
    codec.read = [r = std::move(read)](const Value& v) -> std::shared_ptr<Object> { return r(v); };
    registerClassAlias(std::move(codec));
}

// Codecs by alias and by the dynamic type of an object; null when not registered.
std::shared_ptr<const ClassCodec> codecForAlias(std::string_view alias);
std::shared_ptr<const ClassCodec> codecForObject(const Object& object);
void unregisterClassAlias(std::string_view alias);

}  // namespace runtime
