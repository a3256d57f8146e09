// What the lint reads from a block's source.
#include <gtest/gtest.h>

#include <set>

#include "tools/contentcheck/BlockScriptScanner.h"

namespace {

const char* const source = R"(
void GameBlock4::ringBell() {
    switch (tapCount) {
    case 40: pushMessage(3); break;  // not an event: outside launch
    }
}

void GameBlock4::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 1:
        pushShowModule(2, 9);  /* pushMessage(77) */
        pushShowModule(6, 2);
        break;
    case 2: {
        pushShowModule(10, 5, 1);
        pushMoveTo(12, {4, 7});
        pushChangeObjectPassibility(8, true);
        pushChangeObjectPassibility(9, false);
        pushRemoveObject(13);
        pushAchievement("a//b", 100);
        pushAnimateObject(14, {1, 2}, 0.2f, 0);
        break;
    }
    }
}
)";

}  // namespace

TEST(BlockScriptScanner, ReadsEventsFromLaunchAndEveryReferenceWithItsLine) {
    const Qv::BlockScript script = Qv::BlockScriptScanner::scanText(source, 4, "GameBlock4.cpp");
    EXPECT_EQ(script.handledEvents, (std::set<int>{1, 2}));

    ASSERT_EQ(script.definitions.size(), 4u);  // the message in the comment is not one
    const auto definition = [&](size_t i) {
        const Qv::BlockScript::Definition& d = script.definitions[i];
        return std::vector<int>{d.line, d.group, d.moduleType, d.id};
    };
    EXPECT_EQ(definition(0), (std::vector<int>{4, 4, 2, 3}));
    EXPECT_EQ(definition(1), (std::vector<int>{12, 4, 2, 9}));
    EXPECT_EQ(definition(2), (std::vector<int>{13, 4, 6, 2}));
    EXPECT_EQ(definition(3), (std::vector<int>{16, 10, 5, 1}));

    ASSERT_EQ(script.walks.size(), 1u);
    EXPECT_EQ(script.walks[0].line, 17);
    EXPECT_EQ(script.walks[0].objectId, 12);
    EXPECT_EQ(script.walks[0].column, 4);
    EXPECT_EQ(script.walks[0].row, 7);

    std::set<int> named;
    for (const Qv::BlockScript::ObjectUse& use : script.objects) named.insert(use.objectId);
    EXPECT_EQ(named, (std::set<int>{8, 9, 12, 13, 14}));
    // Made passable or taken away; an object made blocking does not open its cell.
    EXPECT_EQ(script.openedObjects, (std::set<int>{8, 13}));
}

// Ids chosen at run time count as every value the source gives them; ids it cannot follow are
// kept with their line.
TEST(BlockScriptScanner, IdsFromArraysListsAndReturnedListsAreEveryValueTheyMayTake) {
    const char* const chosen = R"(
std::vector<int> GameBlock4::hints() {
    std::vector<int> picked;
    if (flag(1)) picked.push_back(305);
    picked.push_back(306);
    return picked;
}
void GameBlock4::launch(int eventId) {
    static constexpr int prefaces[] = {312, 313};
    const std::vector<int> candidates = hints();
    pushMessage(prefaces[lrand48() % 2]);
    pushMessage(candidates[0]);
    pushShowModule(ResponderId::confirm, 3);
    pushSimpleImage(7);
    pushMessage(eventId + 400);
    pushJump(helper, 10);
}
)";
    const Qv::BlockScript script = Qv::BlockScriptScanner::scanText(chosen, 4, "GameBlock4.cpp");
    std::vector<std::vector<int>> definitions;
    for (const Qv::BlockScript::Definition& d : script.definitions)
        definitions.push_back({d.line, d.group, d.moduleType, d.id});
    EXPECT_EQ(definitions, (std::vector<std::vector<int>>{{11, 4, 2, 312},
                                                          {11, 4, 2, 313},
                                                          {12, 4, 2, 305},
                                                          {12, 4, 2, 306},
                                                          {13, 4, 6, 3},
                                                          {14, 4, 3, 7}}));
    ASSERT_EQ(script.unresolved.size(), 2u);
    EXPECT_EQ(script.unresolved[0].line, 15);
    EXPECT_EQ(script.unresolved[0].operation, "pushMessage");
    EXPECT_EQ(script.unresolved[0].expression, "eventId + 400");
    EXPECT_EQ(script.unresolved[1].line, 16);
    EXPECT_EQ(script.unresolved[1].expression, "helper");
    EXPECT_TRUE(script.objects.empty());
}

TEST(BlockScriptScanner, ObjectsNamedByAConstantOfTheFileAreReadAsTheirNumbers) {
    const char* const named = R"(
namespace {
constexpr int guard = 1;
constexpr int guardian = 21;
}
void GameBlock2::launch(int eventId) {
    pushMoveTo(guard, {5, 8});
    pushRemoveObject(guardian);
    pushJump(guards, 40);
}
)";
    const Qv::BlockScript script = Qv::BlockScriptScanner::scanText(named, 2, "GameBlock2.cpp");
    ASSERT_EQ(script.walks.size(), 1u);
    EXPECT_EQ(script.walks[0].objectId, 1);
    EXPECT_EQ(script.walks[0].line, 7);
    EXPECT_EQ(script.walks[0].column, 5);
    EXPECT_EQ(script.openedObjects, (std::set<int>{21})) << "a longer name is not the constant";
    EXPECT_EQ(script.objects.size(), 2u) << "an unknown name stays unread";
}

TEST(BlockScriptScanner, ABlockWithoutSourceHasNoScript) {
    EXPECT_FALSE(Qv::BlockScriptScanner::scan(KELVARO_SOURCE_DIR "/game/script", 99).has_value());
    EXPECT_TRUE(Qv::BlockScriptScanner::scan(KELVARO_SOURCE_DIR "/game/script", 1).has_value());
}

TEST(BlockScriptScanner, ReadsAFramePuzzleWithTheListsItsTablesAreGiven) {
    const char* const puzzleSource = R"(
bool GameBlock7::init() {
    statueObjectIds = {17, 19, 20, 18};
    statueCollectFrames = {2, 3, 6, 6};
    return true;
}

void GameBlock7::statueEvent(int objectId) {
    if (!turnFramePiece({statueObjectIds, statueCollectFrames, 2, 6, 4, false}, objectId)) return;
}
)";
    const Qv::BlockScript script = Qv::BlockScriptScanner::scanText(puzzleSource, 7, "GameBlock7.cpp");
    ASSERT_EQ(script.framePuzzles.size(), 1u);
    const Qv::BlockScript::FramePuzzle& puzzle = script.framePuzzles[0];
    EXPECT_EQ(puzzle.line, 9);
    EXPECT_EQ(puzzle.objectIds, (std::vector<int>{17, 19, 20, 18}));
    EXPECT_EQ(puzzle.solvingFrames, (std::vector<int>{2, 3, 6, 6}));
    EXPECT_EQ(puzzle.firstFrame, 2);
    EXPECT_EQ(puzzle.lastFrame, 6);
}
