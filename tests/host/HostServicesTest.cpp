/*
 * Exercises three small services of the desktop host: the check on links to open, the device id
 * kept in a file, and the run log written as JSON lines. The last two are tested through what they
 * leave on disk in a temporary folder, and objects are made and dropped in turn to imitate
 * separate runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"
#include "host/desktop/DeviceIdentity.h"
#include "host/desktop/RunLog.h"
#include "host/desktop/UrlOpener.h"

namespace fs = std::filesystem;

TEST(UrlOpener, AcceptsOnlyPlainWebLinks) {
    struct Case {
        const char* url;
        bool ok;
    };
    // A link must begin with http or https and hold no space or line break. The check covers the
    // whole text: a valid start does not excuse a newline later on, and a single character before
    // the scheme is enough to refuse it.
    const Case cases[] = {
        {"https://example.org/app?id=1", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(host::UrlOpener::isAcceptable(c.url), c.ok);
        EXPECT_EQ(host::UrlOpener(false).open(c.url), c.ok);
    }
}

TEST(DeviceIdentity, KeepsOneUuidAndReplacesAGarbledOne) {
    const testsupport::TemporaryFolder folder("identity");
    const fs::path& dir = folder.path();
    std::string first = host::DeviceIdentity(dir.string()).uuid();
    EXPECT_EQ(first.size(), 36u);
    // The first object is already gone, so the same id can only have come from the folder.
    EXPECT_EQ(host::DeviceIdentity(dir.string()).uuid(), first);
    std::ofstream(dir / "device-uuid") << "not a uuid\n";
    std::string replaced = host::DeviceIdentity(dir.string()).uuid();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_FALSE(host::DeviceIdentity::osVersion().empty());
    // The id's 36 characters and one closing byte. The garbled text had 11 bytes, so the size also
    // shows that it was replaced and not appended to.
    EXPECT_EQ(fs::file_size(dir / "device-uuid"), 37u);
    EXPECT_FALSE(fs::exists(dir / "device-uuid.tmp"));
}

// A folder that cannot hold the id (here a file): the id is made, kept for the run, and the
// problem named; nothing half written is left.
TEST(DeviceIdentity, AnIdThatCannotBeWrittenIsKeptInMemoryAndNamed) {
    const testsupport::TemporaryFolder folder("identity-file");
    // A regular file stands where the folder should be, so no path below it can be created.
    const fs::path notAFolder = folder.path() / "data";
    std::ofstream(notAFolder) << "x";
    testsupport::LogCapture log;
    const host::DeviceIdentity identity(notAFolder.string());
    EXPECT_EQ(identity.uuid().size(), 36u);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.warned({notAFolder.string() + "/device-uuid"}));
    // Still the single "x" written above: the failed attempt left the file alone.
    EXPECT_EQ(fs::file_size(notAFolder), 1u);
}

TEST(RunLog, WritesOneJsonObjectALineWithTheFields) {
    const testsupport::TemporaryFolder folder("runlog");
    const fs::path& dir = folder.path();
    {
        // The clock is passed in, and a fixed 1.5 makes whole lines comparable as text.
        host::RunLog log((dir / "run.jsonl").string(), [] { return 1.5; });
        ASSERT_TRUE(log.isOpen());
        engine::Log::event("scene", "Title", {{"scene", engine::Value("Title")}});
        engine::logWarning("missing-file", "missing file: x.png");
    }
    engine::Log::event("scene", "after close");  // no longer written
    std::ifstream in(dir / "run.jsonl");
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    // Two entries were logged while the log was open, so a third line would mean the later event
    // was still written.
    EXPECT_FALSE(std::getline(in, third));
    // An event's own fields sit beside the standard ones in the same object, with the keys in
    // alphabetical order.
    EXPECT_EQ(first, R"({"kind":"scene","level":"debug","message":"Title","scene":"Title","time":1.5})");
    EXPECT_EQ(second, R"({"kind":"missing-file","level":"warning","message":"missing file: x.png","time":1.5})");
}
