/*
 * Checks how single values of a property list are read into typed fields, and what is logged when
 * they do not fit. Most tests build a small dictionary in memory, wrap it in an entry with a file
 * name and a place such as "[2]", read a key and compare both the field and the captured warnings.
 * A scalar that cannot be read leaves its field as it was, so the starting values matter. The
 * parse test works on a real file instead, and changes the shared resource root while it runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DefinitionFixture.h"
#include "engine/core/FileUtils.h"
#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionFile.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Qv::DefinitionEntry;

namespace {

// A value under the key "k", read as an integer into a field that starts at 42.
struct IntegerCase {
    Value value;
    int expected;  // the field after the read
    bool warns;
};

class DefinitionEntryReads : public DefinitionFixture {};

}  // namespace

TEST_F(DefinitionEntryReads, IntegersFromEveryKindThatHoldsOne) {
    // No readable case expects 42, so finding it after the read shows that the field was left
    // alone.
    const int start = 42;
    // Text must be a number as a whole, apart from spaces around it: "12abc" does not give 12. A
    // real loses its fraction, 2.9 giving 2. The value 1 << 40 is refused, where a plain cut to 32
    // bits would give 0.
    const IntegerCase cases[] = {
        {Value(7), 7, false},
        {Value("12"), 12, false},
        {Value(" -3 "), -3, false},
        {Value(2.9), 2, false},
        {Value(true), 1, false},
        {Value("12abc"), start, true},
        {Value("abc"), start, true},
        {Value(""), start, true},
        {Value(int64_t{1} << 40), start, true},
        {Value(ValueVector{Value(1)}), start, true},
        {Value(ValueMap{}), start, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const IntegerCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        // Warnings of the case before would otherwise count for this one.
        log_.clear();
        const Value dictionary(ValueMap{{"k", c.value}});
        int field = start;
        DefinitionEntry(dictionary, "t_1.plist", "[2]").read("k", field);
        EXPECT_EQ(field, c.expected);
        EXPECT_EQ(!log_.problems().empty(), c.warns);
        if (c.warns) {
            EXPECT_TRUE(log_.warned({"t_1.plist", "[2].k", "expected integer"}));
        }
    }
}

TEST_F(DefinitionEntryReads, FlagsFloatsAndStrings) {
    const Value dictionary(ValueMap{{"zero", 0}, {"two", 2}, {"yes", true}, {"text", "1.5"}, {"real", 0.25},
                                    {"word", "abc"}, {"number", 100}, {"list", ValueVector{}}});
    const DefinitionEntry entry(dictionary, "t_1.plist", "[0]");
    // Each flag starts as the opposite of what is expected, so a read that did nothing would fail.
    bool zero = true, two = false, yes = false;
    entry.read("zero", zero);
    entry.read("two", two);
    entry.read("yes", yes);
    EXPECT_FALSE(zero);
    EXPECT_TRUE(two);
    EXPECT_TRUE(yes);

    // The starting -1 tells a kept field from one that was set to 0.
    float text = 0, real = 0, word = -1;
    entry.read("text", text);
    entry.read("real", real);
    entry.read("word", word);
    EXPECT_FLOAT_EQ(text, 1.5f);
    EXPECT_FLOAT_EQ(real, 0.25f);
    EXPECT_FLOAT_EQ(word, -1.0f);
    EXPECT_TRUE(log_.warned({"[0].word", "expected number", "\"abc\""}));

    std::string number, list = "kept";
    entry.read("number", number);
    entry.read("list", list);
    EXPECT_EQ(number, "100");
    EXPECT_EQ(list, "kept");
    EXPECT_TRUE(log_.warned({"[0].list", "expected string", "array"}));
}

TEST_F(DefinitionEntryReads, MissingKeyKeepsTheFieldAndNamesFileEntryAndKey) {
    const Value dictionary(ValueMap{{"other", 1}});
    int field = -1;
    DefinitionEntry(dictionary, "confirm_4.plist", "[3]").read("confirmId", field);
    EXPECT_EQ(field, -1);
    EXPECT_TRUE(log_.warned({"confirm_4.plist", "[3].confirmId", "missing key"}));
}

TEST_F(DefinitionEntryReads, ListElementsKeepTheirPlaceWhenUnreadable) {
    const Value dictionary(ValueMap{{"code", ValueVector{Value(1), Value("x"), Value("3")}}});
    std::vector<int> code;
    // An unreadable element becomes 0 instead of being dropped, so "3" stays at index 2. The
    // warning adds the element's index to the key, code[1].
    DefinitionEntry(dictionary, "t_1.plist", "[0].codes[1]").read("code", code);
    EXPECT_EQ(code, (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(log_.warned({"t_1.plist", "[0].codes[1].code[1]", "expected integer"}));
    EXPECT_EQ(log_.problems().size(), 1u);
}

TEST_F(DefinitionEntryReads, AnEntryThatIsNotADictionaryIsReportedOnce) {
    const Value notADictionary("oops");
    // Neither read adds a missing-key warning: the entry as a whole is the one problem, named by
    // its place without a key.
    const DefinitionEntry entry(notADictionary, "t_1.plist", "[5]");
    int first = 3, second = 4;
    entry.read("a", first);
    entry.read("b", second);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    ASSERT_EQ(log_.problems().size(), 1u);
    EXPECT_TRUE(log_.warned({"t_1.plist", "[5]", "expected dictionary", "string"}));
}

// A definition file is parsed once while it stays unchanged, and again when it changes.
TEST(DefinitionFileParse, ParsesAFileOnceUntilItChanges) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("parse-once-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old root is kept here and put back at the
    // end.
    const std::string root = files.getResourceRoot();
    files.setResourceRoot(dir.string());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next parse.
    const auto write = [&dir](const char* text) {
        std::ofstream(dir / "confirm_7.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>" << text << "</string></array></plist>";
    };
    write("one");
    const auto first = Qv::DefinitionFile::parse("confirm_7.plist");
    EXPECT_EQ(Qv::DefinitionFile::parse("confirm_7.plist"), first) << "the same parse is handed out";
    EXPECT_EQ(Qv::DefinitionFile::read("confirm", 7).content().at(0).asString(), "one");

    write("two");
    // "one" and "two" give files of the same size, and both writes may fall within one tick of the
    // file clock. Moving the time on by a second makes the change visible.
    fs::last_write_time(dir / "confirm_7.plist", fs::last_write_time(dir / "confirm_7.plist") + std::chrono::seconds(1));
    EXPECT_EQ(Qv::DefinitionFile::read("confirm", 7).content().at(0).asString(), "two");
    files.setResourceRoot(root);
    fs::remove_all(dir);
}

// Placements on screen: well-formed texts within range are kept; anything else is named with
// file and key and places nothing.
TEST_F(DefinitionEntryReads, PlacementsOutsideTheScreenRangeOrMalformedAreReportedAndCleared) {
    struct PlacementCase {
        bool rect;
        const char* text;
        bool kept;
    };
    // A negative position is fine but a negative size is not, and spaces between the numbers are
    // allowed. A point's text is refused as a rectangle and a rectangle's as a point.
    const PlacementCase cases[] = {
        {true, "{{30,40},{20,20}}", true},     {true, "{{-10, 0.5}, {320, 480}}", true},
        {true, "{{-99999999999,-99999999999},{99999999999,99999999999}}", false},
        {true, "{{0,0},{-5,10}}", false},     {true, "{{0,0}", false},
        {true, "{30,40}", false},             {false, "{12,-8}", true},
        {false, "{5000,0}", false},           {false, "{a,b}", false},
        {false, "{{1,2},{3,4}}", false},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.text);
        log_.clear();
        const Value dictionary(ValueMap{{"spot", Value(c.text)}});
        std::string field;
        const DefinitionEntry entry(dictionary, "accessible_image_1.plist", "[0].reactRects[1]");
        c.rect ? entry.readRect("spot", field) : entry.readPoint("spot", field);
        EXPECT_EQ(field, c.kept ? c.text : "");
        // The warning quotes the refused text after file and key; a kept text must not produce
        // one.
        EXPECT_EQ(static_cast<bool>(log_.warned({"accessible_image_1.plist", "[0].reactRects[1].spot", c.text})), !c.kept);
    }
}
