#include <gtest/gtest.h>

#include "sdk/services/remote_config/ConfigValue.h"

using velkora::ConfigValue;

namespace {

TEST(ConfigValue, NumberReadingsKeepTheirQuirks) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"1,5", 15, 1.5f},        // the comma is a thousands separator for integers, a point for decimals
        {"2.5", 0, 2.5f},         // not a whole number
        {"2.0", 2, 2.0f},         // a zero fraction is allowed
        {" (12) ", -12, -12.0f},  // parentheses make it negative
        {"7-", -7, -7.0f},        // a trailing sign
        {"1e3", 1000, 1000.0f},  {"1,000.5", 0, 0.0f},  // two points once commas became points
        {"abc", 0, 0.0f},        {"", 0, 0.0f},        {"4294967297", 0, 4294967297.0f},  // out of 32-bit range
    };
    for (const Case& c : cases) {
        ConfigValue v{std::string(c.text)};
        EXPECT_EQ(v.IntValue(), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(v.FloatValue(), c.asFloat) << c.text;
    }
    EXPECT_EQ(ConfigValue{std::string("4294967297")}.LongValue(), 4294967297LL);
}

TEST(ConfigValue, BoolsBytesAndEnums) {
    EXPECT_TRUE(ConfigValue{std::string("True")}.BoolValue());
    EXPECT_TRUE(ConfigValue{std::string(" false ")}.BoolValue() == false);
    EXPECT_FALSE(ConfigValue{std::string("yes")}.BoolValue());
    EXPECT_EQ(ConfigValue{std::string("aGk=")}.BytesValue(), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_TRUE(ConfigValue{std::string("")}.BytesValue().empty());
    velkora::EnumMembers members{{"Low", 0}, {"High", 1}};
    EXPECT_EQ(ConfigValue{std::string("High")}.GetEnum(members), 1);
    EXPECT_EQ(ConfigValue{std::string("1")}.GetEnum(members), 1);
    EXPECT_FALSE(ConfigValue{std::string("high")}.GetEnum(members)) << "letter case as written";
}

}  // namespace
