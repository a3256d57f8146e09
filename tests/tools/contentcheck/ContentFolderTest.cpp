// The game's own content folder against the game's block scripts, through the program as the
// build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MiniContent.h"
#include "engine/core/Plist.h"
#include "tools/contentcheck/ContentChecker.h"

namespace {

// A status of -1 means no exit code was obtained, so a run that never started cannot match the 0,
// 1 or 2 the tests expect.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program with the arguments; its findings are its standard output.
ProgramRun runContentCheck(const std::string& arguments) {
    ProgramRun run;
    // The arguments go to the shell as they stand, so callers quote their own paths. Standard
    // error is dropped, which keeps shell and diagnostic text out of the result.
    const std::string command = std::string("'") + CONTENTCHECK_EXECUTABLE + "' " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    // pclose waits for the command and returns a wait status, not the exit code, so the code has
    // to be unpacked from it. The pipe is read to its end first; closing earlier could cut the
    // program off while it still writes.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Inside single quotes the shell takes spaces and dollar signs literally; the path itself must
// hold no single quote.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

TEST(ContentFolder, TheGamesContentHasNoFinding) {
    const ProgramRun run = runContentCheck("--scripts " + quoted(std::string(KELVARO_SOURCE_DIR) + "/game/script") +
                                           " " + quoted(std::string(KELVARO_SOURCE_DIR) + "/content"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

TEST(ContentFolder, TheProgramPrintsFindingsAndExitsByWhatItFound) {
    MiniContent broken = MiniContent::valid();
    // The four Chinese characters are followed by an ASCII exclamation mark, the fifth character.
    // The expected position 5 therefore counts characters; in UTF-8 bytes the mark would be the
    // 13th.
    broken.files["message_1.plist"] = MiniContent::messages({{1, {"一个箱子!"}}});
    const ScratchContent good(MiniContent::valid());
    const ScratchContent bad(broken);

    const ProgramRun clean = runContentCheck("--scripts " + quoted(good.scriptDir()) + " " + quoted(good.contentDir()));
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");

    const ProgramRun finding = runContentCheck("--scripts " + quoted(bad.scriptDir()) + " " + quoted(bad.contentDir()));
    EXPECT_EQ(finding.status, 1);
    EXPECT_EQ(finding.output, "message_1.plist: 1: line 1: character 5 is not full-width\n");

    // Bad usage, here no folder at all or an option without its value, has its own status 2, apart
    // from the 1 for findings.
    EXPECT_EQ(runContentCheck("").status, 2);
    EXPECT_EQ(runContentCheck("--scripts").status, 2);
}

// The hint picks its preface from an array and its hint from a list the block fills: the lint
// must see both, so a deleted hint message is a finding.
TEST(ContentFolder, DeletedHintMessagesOfTheGameAreFindings) {
    const std::string source = KELVARO_SOURCE_DIR;
    MiniContent game;
    for (const auto& entry : std::filesystem::directory_iterator(source + "/content")) {
        if (entry.path().extension() != ".plist") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        game.files[entry.path().filename().string()] =
            engine::Plist::parse(bytes.data(), bytes.size(), entry.path().filename().string());
    }
    std::ifstream script(source + "/game/script/GameBlock1.cpp");
    game.script.assign(std::istreambuf_iterator<char>(script), {});
    engine::ValueMap messages = game.files.at("message_1.plist").asValueMap();
    // erase returns how many entries it removed, so the sum is 2 only if both messages existed.
    // The map is a copy and must be stored back.
    ASSERT_EQ(messages.erase("304") + messages.erase("312"), 2u);
    game.files["message_1.plist"] = engine::Value(messages);

    const ScratchContent scratch(game);
    // The scratch folder has only GameBlock1.cpp so far. Skipping existing files keeps that one,
    // where a plain copy_file would throw.
    for (const auto& entry : std::filesystem::directory_iterator(source + "/game/script"))
        std::filesystem::copy_file(entry.path(), scratch.scriptDir() + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::skip_existing);
    const Qv::Findings findings = Qv::ContentChecker(scratch.contentDir(), scratch.scriptDir()).run();
    std::vector<std::string> found;
    for (const Qv::Finding& finding : findings.all()) found.push_back(finding.text());
    ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
    // The order is pinned too: 312 comes before 304. The script's line number stays out of the
    // match, so edits that shift lines do no harm.
    EXPECT_NE(found[0].find("message_1.plist: 312: missing; GameBlock1.cpp line"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("message_1.plist: 304: missing; GameBlock1.cpp line"), std::string::npos) << found[1];
}
