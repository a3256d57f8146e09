/*
 * Runs the asset generator as a separate process and judges it by its exit status, its error
 * output and the files it leaves. Each test works in its own TempDir, which holds the output
 * folder, the captured errors and, where needed, a small catalogue. The statuses told apart are 0
 * for success, 1 for a run with errors and 2 for a wrong command line. GeneratedSet and MediaProbe
 * then inspect the written files.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GeneratedSet.h"
#include "MediaProbe.h"
#include "TempDir.h"

namespace {

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened gives an
// empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator with the given arguments, its error output going to `errors`; gives its
// exit status.
int runGenerator(const std::string& arguments, const std::string& errors) {
    // The arguments reach the shell as they are, so callers put their own quotes around paths.
    std::string command = std::string("'") + ASSETGEN_EXECUTABLE + "' " + arguments + " 2>'" + errors + "'";
    int status = std::system(command.c_str());
    // A process ended by a signal has no exit status; -1 keeps that apart from the statuses the
    // tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A second run, in another process with another number of threads, writes the very bytes the
// build wrote.
TEST(AssetGenerator, WritesTheSameBytesEveryRun) {
    TempDir dir;
    std::string out = dir.path() + "/out";
    std::string arguments = std::string("--jobs 5 --catalog '") + ASSETGEN_CATALOG + "' --content '" +
                            KELVARO_SOURCE_DIR + "/content' --out '" + out + "'";
    ASSERT_EQ(runGenerator(arguments, dir.path() + "/errors.txt"), 0);
    GeneratedSet again(out);
    // Without this floor, an empty output folder would pass the loop below without comparing
    // anything.
    EXPECT_GT(again.getFiles().size(), 400u);
    for (const auto& name : again.getFiles()) {
        std::string built = readAll(std::string(KELVARO_RESOURCE_DIR) + "/" + name);
        EXPECT_FALSE(built.empty()) << name << " is not in the build's resources";
        // Compared inside EXPECT_TRUE so that a failure prints the name and not the contents of
        // two binary files.
        EXPECT_TRUE(built == readAll(out + "/" + name)) << name << " differs between runs";
    }
}

TEST(AssetGenerator, ABadLineFailsTheRunButTheRestIsWritten) {
    TempDir dir;
    std::string catalog = dir.write("list.txt",
                                    "good_%d.png 1-2 10x8 panel\n"
                                    "bad.png panel\n"
                                    "odd.png 4x4 sparkle\n"
                                    "atlas a.plist\nf_%d.png 1-3 5x5 item\nend\n");
    std::string out = dir.path() + "/out";
    EXPECT_EQ(runGenerator("--catalog '" + catalog + "' --out '" + out + "'", dir.path() + "/errors.txt"), 1);
    std::string errors = readAll(dir.path() + "/errors.txt");
    EXPECT_NE(errors.find("list.txt:2: bad.png: a picture needs a size WxH"), std::string::npos) << errors;
    EXPECT_NE(errors.find("odd.png: unknown look 'sparkle'"), std::string::npos) << errors;
    auto size = MediaProbe::pngSize(out + "/good_2.png");
    ASSERT_TRUE(size);
    // 10x8 points at two pixels per point.
    EXPECT_EQ(size->width, 20);
    EXPECT_EQ(size->height, 16);
    GeneratedSet written(out);
    // f_3.png is an atlas frame, so finding it shows that the property list was written in spite
    // of the errors.
    EXPECT_TRUE(written.contains("f_3.png"));
    EXPECT_FALSE(written.contains("odd.png"));
}

TEST(AssetGenerator, AMissingFontStopsTheRunAndSaysWhich) {
    TempDir dir;
    std::string catalog = dir.write("list.txt", "good.png 10x8 panel\n");
    // The catalogue itself is valid, so the status 1 comes from the font alone.
    EXPECT_EQ(runGenerator("--catalog '" + catalog + "' --font /nonexistent/font.ttf --out '" + dir.path() + "/out'",
                           dir.path() + "/errors.txt"),
              1);
    EXPECT_NE(readAll(dir.path() + "/errors.txt").find("/nonexistent/font.ttf: font cannot be opened"),
              std::string::npos);
}

TEST(AssetGenerator, UnknownOptionsAreRefused) {
    TempDir dir;
    // Status 2 separates a wrong command line from a run that started and met errors, which gives
    // 1.
    EXPECT_EQ(runGenerator("--colour blue --out '" + dir.path() + "'", dir.path() + "/errors.txt"), 2);
    EXPECT_NE(readAll(dir.path() + "/errors.txt").find("usage: assetgen"), std::string::npos);
}
