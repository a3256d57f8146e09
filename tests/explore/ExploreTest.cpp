// The explorer searches the real game through the desktop host: on floor one it finds the two
// achievements of the quick way out and no fault, also when pruned by novelty; with the lever
// panel taken out of floor one (it holds the chalk and opens the gate's lock) it names the dead
// end; and the forked restore
// meets the same states, by the same moves, as replaying every state afresh; on floor two it lets
// time pass until the guard has left the hall; in floor four's flash each item has its ending;
// an ending is watched through its credits and epilogue; the key tells floor two's shops apart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/desktop/ReplayScript.h"
#include "tools/explore/ExploreReport.h"
#include "tools/explore/Explorer.h"
#include "tools/explore/GameProbe.h"
#include "tools/explore/GameSession.h"
#include "tools/explore/MovePlayer.h"
#include "tools/explore/Texts.h"
#include "tools/explore/StateKey.h"

namespace fs = std::filesystem;

namespace {

// States searched on floor two: the cup is taken by about the fiftieth.
constexpr size_t guardStates = 60;

explore::ExploreOptions floorOneOptions(const std::string& name) {
    explore::ExploreOptions options;
    options.resourceDir = KELVARO_RESOURCE_DIR;
    options.workDir = (fs::temp_directory_path() / ("explore-test-" + name + "-" + std::to_string(::getpid()))).string();
    options.floors = {1};
    options.workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    options.maxSeconds = 600;
    return options;
}

// The replay lines of a walkthrough under tests/walkthrough, without its comments and blank lines.
std::vector<std::string> walkthroughLines(const std::string& name) {
    std::ifstream file(std::string(KELVARO_SOURCE_DIR) + "/tests/walkthrough/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// A game run on a data folder of its own, starting on `stage`.
explore::GameSession sessionOnStage(const std::string& name, int stage, long seed) {
    return {KELVARO_RESOURCE_DIR,
            (fs::temp_directory_path() / ("explore-test-" + name + "-" + std::to_string(::getpid()))).string(), stage,
            seed};
}

std::string faultTexts(const explore::ExploreResult& result) {
    std::string texts;
    for (const auto& fault : result.faults) texts += fault.text + " (after " + fault.move + ")\n";
    return texts;
}

TEST(Explore, FloorOneFindsTheQuickEscapeAndNoFault) {
    explore::ExploreOptions options = floorOneOptions("quick");
    options.until = {"clear_1", "floor1_quick_escape"};
    const explore::ExploreResult result = explore::Explorer(options).run();
    fs::remove_all(options.workDir);

    EXPECT_EQ(result.faults.size(), 0u) << faultTexts(result);
    ASSERT_TRUE(result.achievements.count("clear_1"));
    ASSERT_TRUE(result.achievements.count("floor1_quick_escape"));
    // The shortest way: the chalk, the lever and its question, the gate and its lock.
    const explore::FoundAchievement& escape = result.achievements.at("floor1_quick_escape");
    EXPECT_EQ(escape.moves, 5);
    EXPECT_EQ(escape.move.rfind("solve code lock", 0), 0u) << escape.move;
    EXPECT_TRUE(std::find(escape.replay.begin(), escape.replay.end(), "tapobj 7") != escape.replay.end());
}

TEST(Explore, PrunedByNoveltyFloorOneStillGivesTheQuickEscape) {
    // The whole game's setting: states that bring nothing new are not searched on, and item
    // uses that changed nothing in the same place are not played again.
    explore::ExploreOptions options = floorOneOptions("novelty");
    options.width = 2;
    options.until = {"clear_1", "floor1_quick_escape"};
    const explore::ExploreResult result = explore::Explorer(options).run();
    fs::remove_all(options.workDir);

    EXPECT_EQ(faultTexts(result), "");
    EXPECT_TRUE(result.achievements.count("clear_1"));
    EXPECT_TRUE(result.achievements.count("floor1_quick_escape"));
    EXPECT_GT(result.pruned, 0u);
    EXPECT_GT(result.skipped, 0u);
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(std::any_of(result.states.begin(), result.states.end(),
                            [](const explore::ExploredState& state) { return state.pruned && !state.expanded; }));
}

TEST(Explore, ANeededObjectRemovedIsADeadEnd) {
    // Floor one with the gate but without the lever panel and the rest of the room.
    const fs::path resources = fs::temp_directory_path() / ("explore-test-resources-" + std::to_string(::getpid()));
    fs::remove_all(resources);
    fs::create_directories(resources);
    for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
        if (entry.path().filename() != "object_1.plist")
            fs::create_symlink(entry.path(), resources / entry.path().filename());
    fs::create_symlink(fs::path(KELVARO_FIXTURE_DIR) / "explore" / "object_1.plist", resources / "object_1.plist");

    explore::ExploreOptions options = floorOneOptions("dead");
    options.resourceDir = resources.string();
    const explore::ExploreResult result = explore::Explorer(options).run();
    fs::remove_all(options.workDir);
    fs::remove_all(resources);

    ASSERT_TRUE(result.complete);
    EXPECT_FALSE(result.achievements.count("clear_1"));
    const std::vector<int> dead = result.deadEnds();
    ASSERT_EQ(dead.size(), 1u);
    // Nothing the player does on this floor leads out: the first moment is already dead.
    EXPECT_EQ(dead.front(), 0);
    EXPECT_EQ(result.states[0].kind, explore::Outcome::Kind::state);
    const explore::ExploreReport report(result, options);
    EXPECT_NE(report.summary().find("dead ends: 1"), std::string::npos) << report.summary();
}

TEST(Explore, FloorTwoWaitsForTheGuardToLeaveTheHall) {
    // On arriving at floor two the guard watches the hall: every tap is caught until he has
    // marched on, so the search must let time pass to take the cupboard's cup (item 7).
    explore::ExploreOptions options = floorOneOptions("guard");
    options.floors = {2};
    options.startFloor = 2;
    options.maxStates = guardStates;
    const explore::ExploreResult result = explore::Explorer(options).run();
    fs::remove_all(options.workDir);

    EXPECT_EQ(faultTexts(result), "");
    const auto holdsCup = [](const explore::ExploredState& state) {
        return (explore::keyField(state.key, "items") + ",").find(",7,") != std::string::npos;
    };
    EXPECT_TRUE(std::any_of(result.states.begin(), result.states.end(), holdsCup));
}

TEST(Explore, EachItemUsedInTheFlashHasItsOwnEnding) {
    // In floor four's flash, an item looked at asks whether to use it; the answer's outcome
    // depends on the item the question waits on, so the key must hold it for the mask's game
    // over (item 26) and item 6's credits to be told apart.
    explore::ExploreOptions options = floorOneOptions("flash");
    options.floors = {4};
    options.startFloor = 4;
    options.width = 1;
    options.until = {"bad_end_2", "end_3"};
    const explore::ExploreResult result = explore::Explorer(options).run();
    fs::remove_all(options.workDir);

    EXPECT_EQ(faultTexts(result), "");
    const auto endsWith = [&](const std::string& scene, const std::string& achievement) {
        return std::any_of(result.states.begin(), result.states.end(), [&](const explore::ExploredState& state) {
            return state.kind == explore::Outcome::Kind::ending && state.scene == scene &&
                   std::find(state.achievements.begin(), state.achievements.end(), achievement) !=
                       state.achievements.end();
        });
    };
    EXPECT_TRUE(endsWith("GameOver", "bad_end_2"));
    EXPECT_TRUE(endsWith("Credit 3 > Title", "end_3"));
}

TEST(Explore, AnEndingIsWatchedThroughItsEpilogueToTheReview) {
    // The first ending's walkthrough up to the parachute's question in the fall; its answer is
    // played as a move. The credits and the epilogue run on, the boot is picked up when the
    // epilogue waits for it, and "end_1" is submitted on the way to the review.
    std::vector<std::string> lines = walkthroughLines("endings/credit_1.txt");
    const auto answer = std::find(lines.rbegin(), lines.rend(), "tapnode 14/2");
    ASSERT_NE(answer, lines.rend());
    lines.erase(std::prev(answer.base()), lines.end());
    const explore::GameSession session = sessionOnStage("watch", 4, 1);
    explore::Outcome outcome;
    const std::string failure = session.run(lines, [&](host::ReplayRunner& runner, engine::testing::Harness& harness) {
        outcome = explore::MovePlayer(runner, harness, {}, 30).play({"answer yes", {"tapnode 14/2"}}, false);
    });
    fs::remove_all(session.dataDir);

    EXPECT_EQ(failure, "");
    EXPECT_EQ(outcome.kind, explore::Outcome::Kind::ending) << explore::joinTexts(outcome.faults, "\n");
    EXPECT_EQ(outcome.scene, "Credit 1 > AfterCredit > Review");
    EXPECT_EQ(explore::joinTexts(outcome.achievements, ","), "end_1");
    EXPECT_TRUE(std::find(outcome.lines.begin(), outcome.lines.end(), "tapnode 11") != outcome.lines.end());
}

TEST(Explore, TheKeyTellsFloorTwosTwoShopsApart) {
    // Block 4 keeps two shops in one module: the first (object 29) sells the pass, the second
    // (object 45) the mask. With both open from the same place under one key, the second was
    // taken for the first and never searched.
    std::vector<std::string> lines = walkthroughLines("floortwo/shop_499.txt");
    const auto firstShop = std::find(lines.begin(), lines.end(), "tapobj 29");
    ASSERT_NE(firstShop, lines.end());
    lines.erase(firstShop + 1, lines.end());
    lines.push_back("read");
    const explore::GameSession session = sessionOnStage("shops", 2, 2);
    std::string first, second;
    const std::string failure = session.run(lines, [&](host::ReplayRunner& runner, engine::testing::Harness&) {
        first = explore::GameProbe::stateKey(false);
        runner.run(host::parseReplayScript("tapnode 20/2\nsettle\ntapobj 45\nread"));
        second = explore::GameProbe::stateKey(false);
    });
    fs::remove_all(session.dataDir);

    EXPECT_EQ(failure, "");
    EXPECT_EQ(explore::keyField(first, "responder"), "responder12:1");
    EXPECT_EQ(explore::keyField(second, "responder"), "responder12:2");
}

TEST(Explore, TheForkedRestoreMeetsWhatReplayingMeets) {
    // The forked copies, with a fresh process replayed to every second generation's states.
    explore::ExploreOptions forked = floorOneOptions("forked");
    forked.maxStates = 12;
    forked.freshEvery = 2;
    explore::ExploreOptions replayed = floorOneOptions("replayed");
    replayed.maxStates = 12;
    replayed.replayRestore = true;
    const explore::ExploreResult a = explore::Explorer(forked).run();
    const explore::ExploreResult b = explore::Explorer(replayed).run();
    fs::remove_all(forked.workDir);
    fs::remove_all(replayed.workDir);

    EXPECT_EQ(faultTexts(a), "");
    EXPECT_EQ(faultTexts(b), "");
    ASSERT_GT(a.states.size(), 12u);
    EXPECT_GT(a.freshHolders, 0u);
    ASSERT_EQ(a.states.size(), b.states.size());
    EXPECT_EQ(a.moves, b.moves);
    for (size_t i = 0; i < a.states.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i) + " after " + a.states[i].move.label);
        EXPECT_EQ(a.states[i].key, b.states[i].key);
        EXPECT_EQ(a.states[i].parent, b.states[i].parent);
        EXPECT_EQ(a.states[i].move.label, b.states[i].move.label);
        EXPECT_EQ(a.states[i].move.lines, b.states[i].move.lines);
        EXPECT_EQ(a.states[i].next, b.states[i].next);
    }
}

}  // namespace
