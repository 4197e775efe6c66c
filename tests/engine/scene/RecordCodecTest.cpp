// Plain records in scene data: every kind of field inside a record, records
// in lists and in records, references resolved in place, and faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace kagi::test {
namespace {

// Checks that plain structs inside component fields are read from JSON and written back. Outer and
// Inner list their fields in DescribeRecord, which ties each key to a member. The fixture's Build
// wraps a JSON fragment into a holder object with two Marker children, so that references have
// something to resolve to, and the tests then inspect the structs on the component it returns.
enum class Colour { Red, Green };

}  // namespace
}  // namespace kagi::test

// Used at global scope with the full type name, which is why the namespaces are closed above and
// reopened below. The listed names are the strings scene data uses, such as "Green".
KAGI_ENUM_NAMES(kagi::test::Colour, Red, Green)

namespace kagi::test {
namespace {

struct Inner {
    bool flag = false;
    // Scene data gives an object's name, such as "B", and the handle ends up on a component of
    // that object.
    Handle<Component> target;
    static void DescribeRecord(RecordFields<Inner>& f) {
        f.Field("flag", &Inner::flag).Field("target", &Inner::target);
    }
};

struct Outer {
    // This default and the 3 below differ from empty and zero, so a reader that reset left-out
    // keys would be noticed.
    std::string id = "default";
    int count = 3;
    Colour colour = Colour::Red;
    std::vector<std::string> lines;
    Inner inner;
    static void DescribeRecord(RecordFields<Outer>& f) {
        f.Field("id", &Outer::id)
            .Field("count", &Outer::count)
            .Field("colour", &Outer::colour)
            .Field("lines", &Outer::lines)
            .Field("inner", &Outer::inner);
    }
};

class RecordHolder : public Component {
public:
    Outer one;
    std::vector<Inner> many;
    static void Describe(TypeBuilder<RecordHolder>& t) {
        t.Field("one", &RecordHolder::one).Field("many", &RecordHolder::many);
    }
};

class Marker : public Component {};

class RecordCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::Get().Add<RecordHolder>("RecordHolder");
        Registry::Get().Add<Marker>("Marker");
    }
    // Builds a holder whose fields are `fields`, with children A and B carrying a Marker.
    RecordHolder* Build(nlohmann::json fields) {
        // fields was taken by value, so adding the type leaves the caller's JSON unchanged.
        fields["type"] = "RecordHolder";
        const nlohmann::json data = {{"name", "Holder"},
                                     {"components", {fields}},
                                     {"children",
                                      {{{"name", "A"}, {"components", {{{"type", "Marker"}}}}},
                                       {{"name", "B"}, {"components", {{{"type", "Marker"}}}}}}}};
        GameObject* object = SceneBuilder::Instantiate(world, data, "holder.json");
        // Null if nothing was built, so callers assert on the result before using it.
        return object ? object->GetComponent<RecordHolder>() : nullptr;
    }
    World world;
};

TEST_F(RecordCodecTest, FieldsOfEveryKindReadInPlaceAndLeftOutKeysKeepTheirDefaults) {
    RecordHolder* holder = Build(
        {{"one", {{"colour", "Green"}, {"lines", {"一行目", "二行目"}}, {"inner", {{"flag", true}, {"target", "B"}}}}},
         {"many", {{{"target", "A"}}, {{"flag", true}, {"target", "B"}}}}});
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->one.id, "default");
    EXPECT_EQ(holder->one.count, 3);
    EXPECT_EQ(holder->one.colour, Colour::Green);
    EXPECT_EQ(holder->one.lines, (std::vector<std::string>{"一行目", "二行目"}));
    EXPECT_TRUE(holder->one.inner.flag);
    GameObject& self = holder->gameObject();
    // The name is looked up from the holder, and the child's Marker satisfies the handle's base
    // type Component.
    EXPECT_EQ(holder->one.inner.target.Get(), self.Find("B")->GetComponent<Marker>());
    ASSERT_EQ(holder->many.size(), 2u);
    EXPECT_EQ(holder->many[0].target.Get(), self.Find("A")->GetComponent<Marker>());
    EXPECT_FALSE(holder->many[0].flag);
    EXPECT_EQ(holder->many[1].target.Get(), self.Find("B")->GetComponent<Marker>());

    // Goes through the registered getter, which turns the whole record back into JSON.
    const FieldValue written = Registry::Get().Find("RecordHolder")->FindField("one")->get(*holder);
    EXPECT_EQ(written.json["colour"], "Green");
    EXPECT_EQ(written.json["inner"]["flag"], true);
    // Five keys are id, count, colour, lines and inner, although the input gave only three of
    // them.
    EXPECT_EQ(written.json.size(), 5u) << "every field is written, set or not";
}

TEST_F(RecordCodecTest, FaultsNameTheKeyAndTheRecordFieldAndTheRestIsStillRead) {
    struct Case {
        const char* name;
        nlohmann::json one;
        std::string logged;
    };
    // Braces holding key and value pairs become a JSON object, but {1, 2} becomes an array, which
    // gives the third case its wrong shape.
    const Case cases[] = {
        {"unknown key", {{"idd", "x"}, {"count", 9}}, "unknown key \"idd\""},
        {"wrong kind inside", {{"inner", {{"flag", "yes"}}}, {"count", 9}}, "one.inner.flag"},
        {"not an object", {1, 2}, "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only messages logged after this mark count, so an earlier case cannot satisfy the check.
        const std::size_t mark = Log::Count();
        RecordHolder* holder = Build({{"one", c.one}});
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(Log::ContainsSince(mark, c.logged));
        // The array case has no count to read. In the others 9 differs from the default 3, which
        // proves that the field beside the fault was still read.
        if (c.one.is_object()) {
            EXPECT_EQ(holder->one.count, 9);
        }
    }
}

}  // namespace
}  // namespace kagi::test
