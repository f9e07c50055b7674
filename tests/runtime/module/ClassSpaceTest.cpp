/*
 * Checks how class spaces find, refuse and drop classes, and how a ClassInfo exposes statics by
 * name. Spaces form a tree under the system space, and a lookup goes to the parent before the
 * space's own classes, so a parent's class hides a child's class of the same name. A ClassInfo
 * keeps the owner that was current when it was created, and that owner decides both whom host
 * calls run as and which purge removes the class. Revoking empties a ClassInfo in place, so
 * handles still held elsewhere stay valid pointers but find no statics.
 */
#include "runtime/module/ClassSpace.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"

using runtime::ClassInfo;
using runtime::ClassSpace;
using runtime::Value;
using runtime::ValueList;

namespace {

TEST(ClassSpace, LookupAsksTheParentFirst) {
    const auto base = ClassSpace::createChild(ClassSpace::system(), "base");
    const auto child = ClassSpace::createChild(base, "child");
    const auto sibling = ClassSpace::createChild(base, "sibling");
    const auto fresh = ClassSpace::createChild(nullptr, "fresh");
    const auto baseShared = base->defineClass("t.Shared");
    const auto childShared = ClassInfo::create("t.Shared");
    // Registering succeeds although the parent already has this name: the check for duplicates
    // looks at the space itself, not up the tree.
    ASSERT_TRUE(child->registerClass(childShared));  // its own, shadowed by the parent's
    const auto childOnly = child->defineClass("t.ChildOnly");
    const auto siblingOnly = sibling->defineClass("t.SiblingOnly");

    struct Case {
        std::shared_ptr<ClassSpace> space;
        const char* name;
        std::shared_ptr<ClassInfo> expected;
    };
    // Lookup goes up and never down or sideways. For example, child finds baseShared rather than
    // its own t.Shared, base does not see t.ChildOnly, and fresh, which hangs off the system
    // space, sees nothing of base.
    const Case cases[] = {
        {child, "t.Shared", baseShared},         {child, "t.ChildOnly", childOnly},
        {child, "t.SiblingOnly", nullptr},       {sibling, "t.Shared", baseShared},
        {base, "t.ChildOnly", nullptr},          {fresh, "t.Shared", nullptr},
        {sibling, "t.SiblingOnly", siblingOnly}, {child, "t.Missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space->label() + " " + c.name);
        EXPECT_EQ(c.space->findClass(c.name), c.expected);
    }
    // findOwnClass() skips the parent, which makes it the way to reach the class that findClass()
    // hides.
    EXPECT_EQ(child->findOwnClass("t.Shared"), childShared);
    // A null parent does not make a root of its own; the space is placed under the system space.
    EXPECT_EQ(fresh->parent(), ClassSpace::system());
    EXPECT_TRUE(base->isAncestorOf(*child));
    EXPECT_FALSE(child->isAncestorOf(*base));
    EXPECT_EQ(ClassSpace::application()->parent(), ClassSpace::system());
    EXPECT_EQ(ClassSpace::current(), ClassSpace::application());  // host code
}

TEST(ClassSpace, RefusesASecondClassOfTheSameName) {
    runtime::LogCapture log;
    const auto space = ClassSpace::createChild(nullptr);
    const auto first = space->defineClass("t.Once");
    ASSERT_TRUE(first);
    // A refused definition returns null and leaves the first class in place, so callers have to
    // check the result before using it.
    EXPECT_EQ(space->defineClass("t.Once"), nullptr);
    EXPECT_FALSE(space->registerClass(nullptr));
    EXPECT_EQ(space->findClass("t.Once"), first);
    EXPECT_TRUE(log.contains("already defined"));
    EXPECT_TRUE(space->unregisterClass("t.Once"));
    EXPECT_FALSE(space->hasClass("t.Once"));
}

TEST(ClassInfo, ReflectiveAccessToStatics) {
    const auto cls = ClassInfo::create("com.quillvane.qvgameapi.QVGameAPI");
    // The accessors work on this local by reference. Writing 9 through setStatic() must show up
    // here, which proves the setter ran and no copy was kept in the class.
    int hidden = 5;
    cls->defineStatic(
        "hidden", [&] { return Value(hidden); }, [&](const Value& v) { hidden = v.toInt(); });
    // With a getter and no setter the static is read-only: setStatic() returns false rather than
    // throwing.
    cls->defineStatic("version", [] { return Value("1.2"); });
    // Stored in the class itself. Without an initial value it exists but reads as undefined until
    // it is first written.
    cls->defineStaticValue("playerName");
    cls->defineStaticMethod(
        "add", [](const ValueList& a) { return Value(a.at(0).toNumber() + a.at(1).toNumber()); });

    EXPECT_EQ(cls->shortName(), "QVGameAPI");
    EXPECT_EQ(cls->packageName(), "com.quillvane.qvgameapi");
    EXPECT_TRUE(cls->hasStatic("hidden"));
    EXPECT_TRUE(cls->hasStatic("add"));
    EXPECT_FALSE(cls->hasStatic("missing"));
    EXPECT_TRUE(cls->getStatic("playerName").isUndefined());
    EXPECT_TRUE(cls->setStatic("playerName", "Guest"));
    EXPECT_EQ(cls->getStatic("playerName").toString(), "Guest");
    EXPECT_TRUE(cls->setStatic("hidden", 9));
    EXPECT_EQ(hidden, 9);
    EXPECT_FALSE(cls->setStatic("version", "2"));  // read-only
    EXPECT_FALSE(cls->setStatic("missing", 1));
    EXPECT_FALSE(cls->setStatic("add", 1));
    EXPECT_EQ(cls->callStatic("add", {2, 3}).toNumber(), 5);
    // Reading a method as a static gives a callable value, so it can be fetched first and called
    // later.
    EXPECT_EQ(cls->getStatic("add").call({1, 1}).toNumber(), 2);
    // A call to an unknown name throws, unlike a write to one, which just returns false.
    EXPECT_THROW(cls->callStatic("missing"), runtime::ReflectionError);
    // Names come back sorted, with values, accessors and methods in one list; the order here
    // differs from the order of definition.
    EXPECT_EQ(cls->staticNames(),
              (std::vector<std::string>{"add", "hidden", "playerName", "version"}));

    // The class shares ownership of the state. A use count of 1 after revoke() shows that it has
    // let go and only this pointer remains.
    auto state = std::make_shared<int>(42);
    cls->setState(state);
    EXPECT_EQ(*cls->stateAs<int>(), 42);
    cls->revoke();
    EXPECT_TRUE(cls->revoked());
    EXPECT_FALSE(cls->hasStatic("hidden"));
    EXPECT_EQ(cls->state(), nullptr);
    EXPECT_EQ(state.use_count(), 1);
    EXPECT_THROW(cls->callStatic("add", {1, 2}), runtime::ReflectionError);
}

TEST(ClassInfo, HostCallsRunAsTheClassOwnerModuleCallsKeepTheirs) {
    const runtime::OwnerId moduleA = runtime::newOwnerId();
    const runtime::OwnerId moduleB = runtime::newOwnerId();
    std::shared_ptr<ClassInfo> cls;
    {
        // The owner is taken from the scope in force at create(). The method is added later by
        // host code, which does not change whose class it is.
        runtime::OwnerScope scope(moduleA);
        cls = ClassInfo::create("t.Owned");
    }
    cls->defineStaticMethod("who", [](const ValueList&) { return Value(runtime::currentOwner()); });
    EXPECT_EQ(cls->owner(), moduleA);
    // Called from host code, the method runs as moduleA, the owner of the class. Once a scope for
    // moduleB is open, the caller's owner is kept instead, so the same call answers moduleB.
    EXPECT_EQ(cls->callStatic("who").toUInt(), moduleA);
    runtime::OwnerScope scope(moduleB);
    EXPECT_EQ(cls->callStatic("who").toUInt(), moduleB);
}

TEST(ClassSpace, PurgingAnOwnerRemovesAndRevokesItsClasses) {
    const auto space = ClassSpace::createChild(nullptr);
    const runtime::OwnerId owner = runtime::newOwnerId();
    std::shared_ptr<ClassInfo> mine;
    {
        // Only what is defined inside this scope belongs to the owner. t.Hosts goes into the same
        // space from host code and has to survive the purge.
        runtime::OwnerScope scope(owner);
        mine = space->defineClass("t.Mine");
        mine->defineStaticValue("x", 1);
    }
    const auto hosts = space->defineClass("t.Hosts");
    runtime::purgeOwner(owner);
    EXPECT_FALSE(space->hasClass("t.Mine"));
    EXPECT_TRUE(mine->revoked());
    EXPECT_FALSE(mine->hasStatic("x"));
    EXPECT_EQ(space->findClass("t.Hosts"), hosts);
}

}  // namespace
