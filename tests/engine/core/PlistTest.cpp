/*
 * Tests reading and writing property lists, both XML and binary, along with the warnings given for
 * bad input. The fixture gives each test a temporary folder as the resource root and captures the
 * log, so tests write a small file, read it back by name and then check the values and the
 * warnings. The last test needs no files and hands its text directly to the XML reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/PlistXmlReader.h"
#include "tests/support/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A resource folder of its own and the warnings logged while the test runs.
class PlistFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name make the folder unique, so tests running in parallel
        // processes do not overwrite each other's files.
        dir_ = fs::temp_directory_path() /
               ("plist-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // The resource root belongs to a shared singleton, so every test sets it again before
        // reading by bare file name.
        FileUtils::getInstance().setResourceRoot(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the bytes exactly as given, which the garbage case needs.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    int countWarningsContaining(const std::string& text) const {
        return static_cast<int>(log_.matching({text}).size());
    }

    fs::path dir_;
    // A member of the fixture, so it is created anew for each test and counts start from zero.
    testsupport::LogCapture log_;
};

// Opens the plist element without closing it; each user has to append the root value and
// "</plist>".
const char* const header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";

}  // namespace

TEST_F(PlistFiles, ReadsEveryKindFromXml) {
    write("all.plist", std::string(header) +
                           "<dict><key>i</key><integer>-3</integer><key>f</key><real>1.5</real>"
                           "<key>t</key><true/><key>s</key><string>门</string>"
                           "<key>a</key><array><integer>1</integer><string>2</string></array>"
                           "<key>d</key><dict><key>x</key><integer>7</integer></dict></dict></plist>");
    ValueMap map = Plist::readDictionary("all.plist");
    EXPECT_EQ(map["i"].asInt(), -3);
    EXPECT_DOUBLE_EQ(map["f"].asDouble(), 1.5);
    EXPECT_TRUE(map["t"].asBool());
    EXPECT_EQ(map["s"].asString(), "门");
    // ASSERT stops the test here on a wrong size, so the index below cannot run past the end.
    ASSERT_EQ(map["a"].asValueVector().size(), 2u);
    // The element was written as a string, so this also checks the conversion from "2" to 2.
    EXPECT_EQ(map["a"].asValueVector()[1].asInt(), 2);
    EXPECT_EQ(map["d"]["x"].asInt(), 7);
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(PlistFiles, WrittenXmlReadsBackTheSameValue) {
    // Mixes a nested dictionary, non-ASCII text, a real, a boolean and a negative integer, so a
    // kind lost in writing or reading would break the equality below.
    Value original(ValueVector{Value(ValueMap{{"eventId", Value(12)}, {"label", Value("是")}}),
                               Value(2.25), Value(false), Value(-1)});
    write("round.plist", Plist::toXml(original));
    EXPECT_EQ(Value(Plist::readArray("round.plist")), original);
}

TEST_F(PlistFiles, MissingFileIsLoggedOnceAndGivesNothing) {
    EXPECT_TRUE(Plist::readFile("nowhere_7.plist").isNull());
    EXPECT_TRUE(Plist::readArray("nowhere_7.plist").empty());
    // Two reads through different functions must produce one warning between them. No other test
    // here uses this file name.
    EXPECT_EQ(countWarningsContaining("missing file: nowhere_7.plist"), 1);
}

TEST_F(PlistFiles, GarbageTruncatedOrWrongRootIsLoggedWithTheFileName) {
    const std::string xml = std::string(header) + "<array><integer>1</integer></array></plist>";
    // The explicit length of 10 is needed because the text starts with a zero byte; without it the
    // string would be empty and repeat the empty.plist case.
    write("garbage.plist", std::string("\x00\xff\x13garbage", 10));
    // Half of the text ends inside the document type declaration, before any value is reached.
    write("truncated.plist", xml.substr(0, xml.size() / 2));
    write("empty.plist", "");
    write("array_root.plist", xml);
    for (const char* name : {"garbage.plist", "truncated.plist", "empty.plist"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Plist::readDictionary(name).empty());
        EXPECT_GE(countWarningsContaining(name), 1);
    }
    // This file is valid XML, so only the root's kind is wrong; the warning must name both the
    // kind found and the kind expected.
    EXPECT_TRUE(Plist::readDictionary("array_root.plist").empty());
    EXPECT_EQ(countWarningsContaining("array_root.plist: root is array, expected dictionary"), 1);
}

TEST_F(PlistFiles, ReadsBinaryPropertyLists) {
    // Read from the fixture folder set at build time and not from the temporary one.
    ValueMap map = Plist::readDictionary(KELVARO_FIXTURE_DIR "/core/binary.plist");
    EXPECT_EQ(map["width"].asInt(), 3);
    EXPECT_EQ(map["name"].asString(), "门 door");
    ASSERT_EQ(map["list"].asValueVector().size(), 4u);
    EXPECT_EQ(map["list"].asValueVector()[1].asInt(), -2);
    EXPECT_DOUBLE_EQ(map["list"].asValueVector()[2].asDouble(), 2.5);
    EXPECT_TRUE(map["list"].asValueVector()[3].asBool());
    EXPECT_EQ(map["nested"]["k"].asString(), "v");
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(PlistFiles, EntitiesCommentsAndEmptyElementsAreRead) {
    write("forms.plist", std::string(header) +
                             "<!-- a comment --><dict><key>a&amp;b</key><string>&lt;&#x95E8;&gt;</string>"
                             "<key>e</key><string/><key>list</key><array/></dict></plist>");
    ValueMap map = Plist::readDictionary("forms.plist");
    // The character reference &#x95E8; is the code point of 门, so named and numeric entities are
    // checked in one string.
    EXPECT_EQ(map["a&b"].asString(), "<门>");
    EXPECT_EQ(map["e"].asString(), "");
    // Checks the type and not just emptiness, so an empty array cannot pass as a null value.
    EXPECT_EQ(map["list"].getType(), Value::Type::Array);
}

TEST(PlistXml, IntegersAreDecimal) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;  // nothing: the list is refused
    };
    const Case cases[] = {
        {"010", 10}, {"-007", -7}, {" 42 ", 42}, {"0", 0},
        {"0x1F", std::nullopt}, {"1e3", std::nullopt}, {"12abc", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Value> read =
            readXmlPlist(std::string("<array><integer>") + c.text + "</integer></array>");
        if (!c.value) {
            // One bad integer refuses the whole list; it is neither skipped nor read as 0.
            EXPECT_FALSE(read.has_value());
            continue;
        }
        // Must hold before the value is dereferenced below.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->asValueVector().at(0).asInt(), *c.value);
    }
}
