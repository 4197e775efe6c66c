// The type registry's inheritance: a base registered first lends its fields;
// a base registered too late is reported instead of silently missing.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Registry.h"

namespace kagi::test {
namespace {

class LateBase : public Component {
public:
    int shared = 0;
    static void Describe(TypeBuilder<LateBase>& t) { t.Field("shared", &LateBase::shared); }
};

class EarlyDerived : public LateBase {
public:
    static void Describe(TypeBuilder<EarlyDerived>& t) { t.Inherits<LateBase>(); }
};

TEST(RegistryTest, InheritingABaseNotRegisteredYetLogsAnErrorNamingBoth) {
    const auto before = Log::Count();
    const TypeInfo& derived = Registry::Get().Add<EarlyDerived>("EarlyDerived");
    const TypeInfo& base = Registry::Get().Add<LateBase>("LateBase");

    EXPECT_EQ(derived.base, nullptr);
    EXPECT_EQ(derived.FindField("shared"), nullptr);
    EXPECT_NE(base.FindField("shared"), nullptr);
    const auto lines = Log::LinesSince(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("EarlyDerived inherits "), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("LateBase, which is not registered yet"), std::string::npos) << lines[0].text;
}

}  // namespace
}  // namespace kagi::test
