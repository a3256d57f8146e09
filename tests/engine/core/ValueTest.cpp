/*
 * Pins down what a value of one kind gives when read as another, how numbers outside the target
 * range are narrowed, and how nested values turn into JSON text. The expectations share one rule:
 * a conversion or lookup that makes no sense yields zero, false, empty or null and does not throw.
 * The tests are independent and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Json.h"
#include "engine/core/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ConversionsFollowTheKindOfTheValue) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Doubles lose their fraction toward zero, so -3.75 becomes -3. Among these strings just
    // "true" converts to true: "12" reads as the number 12 and still as false.
    const Case cases[] = {
        {Value(42), 42, 42.0, true, "42"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(3.75), 3, 3.75, true, "3.750000"},
        {Value(-3.75), -3, -3.75, true, "-3.750000"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("12"), 12, 12.0, false, "12"},
        {Value("-5"), -5, -5.0, false, "-5"},
        {Value("2.5"), 2, 2.5, false, "2.5"},
        {Value("abc"), 0, 0.0, false, "abc"},
        {Value(""), 0, 0.0, false, ""},
        {Value("true"), 0, 0.0, true, "true"},
        {Value(), 0, 0.0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        // Four rows expect an empty string, so the type name is needed to tell them apart in a
        // failure.
        SCOPED_TRACE(c.asString + " as " + engine::typeName(c.value.getType()));
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, OutOfRangeNumbersClampInsteadOfOverflowing) {
    EXPECT_EQ(Value(int64_t{1} << 40).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<int64_t>::min());
    // NaN compares false with both limits, so comparing against the range is not enough to catch
    // it.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    // The text exceeds the int64_t range as well, so parsing must saturate before the result is
    // narrowed to int.
    EXPECT_EQ(Value("99999999999999999999").asInt(), std::numeric_limits<int>::max());
}

TEST(Value, ContainersOfAnotherKindAreEmptyAndMembersAbsentAreNull) {
    Value dict(ValueMap{{"n", Value(5)}, {"list", Value(ValueVector{Value(1), Value(2)})}});
    EXPECT_TRUE(dict.hasKey("n"));
    EXPECT_FALSE(dict.hasKey("missing"));
    EXPECT_TRUE(dict["missing"].isNull());
    EXPECT_EQ(dict["list"].asValueVector().size(), 2u);
    EXPECT_TRUE(dict["n"].asValueVector().empty());
    EXPECT_TRUE(dict["n"].asValueMap().empty());
    EXPECT_TRUE(Value(3)["key"].isNull());
}

TEST(Value, JsonKeepsKindsAndEscapesStrings) {
    Value v(ValueMap{{"b", Value(true)},
                     {"list", Value(ValueVector{Value(1), Value(2.5), Value()})},
                     {"s", Value("a\"b\\c\n门\x01")}});
    EXPECT_EQ(engine::toJson(v), "{\"b\":true,\"list\":[1,2.5,null],\"s\":\"a\\\"b\\\\c\\n门\\u0001\"}");
}
