// The game's own content folder against the game's block scripts, through the program as the
// build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "MiniContent.h"
#include "tools/contentcheck/ContentChecker.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program with the arguments; its findings are its standard output.
ProgramRun runContentCheck(const std::string& arguments) {
    ProgramRun run;
    const std::string command = std::string("'") + CONTENTCHECK_EXECUTABLE + "' " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    broken.files["message_1.plist"] = MiniContent::messages({{1, {"一个箱子!"}}});
    const ScratchContent good(MiniContent::valid());
    const ScratchContent bad(broken);

    const ProgramRun clean = runContentCheck("--scripts " + quoted(good.scriptDir()) + " " + quoted(good.contentDir()));
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");

    const ProgramRun finding = runContentCheck("--scripts " + quoted(bad.scriptDir()) + " " + quoted(bad.contentDir()));
    EXPECT_EQ(finding.status, 1);
    EXPECT_EQ(finding.output, "message_1.plist: 1: line 1: character 5 is not full-width\n");

    EXPECT_EQ(runContentCheck("").status, 2);
    EXPECT_EQ(runContentCheck("--scripts").status, 2);
}
