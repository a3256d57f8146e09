// What the lint reads from a block's source.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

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
    // Only the cases inside launch count as events, so the 40 handled in ringBell is absent. The
    // message which ringBell opens is still collected below.
    EXPECT_EQ(script.handledEvents, (std::set<int>{1, 2}));

    ASSERT_EQ(script.definitions.size(), 4u);  // the message in the comment is not one
    // Flattens a definition to line, group, module type and id, so that one comparison covers all
    // four.
    const auto definition = [&](size_t i) {
        const Qv::BlockScript::Definition& d = script.definitions[i];
        return std::vector<int>{d.line, d.group, d.moduleType, d.id};
    };
    // pushMessage(3) names neither block nor type: it is read as type 2 in the group of the block
    // number given to scanText, here 4.
    EXPECT_EQ(definition(0), (std::vector<int>{4, 4, 2, 3}));
    // With two arguments pushShowModule gives type and id, and the group is again the block's own
    // 4.
    EXPECT_EQ(definition(1), (std::vector<int>{12, 4, 2, 9}));
    EXPECT_EQ(definition(2), (std::vector<int>{13, 4, 6, 2}));
    // With three arguments the first one is the group: (10, 5, 1) means type 5, id 1 in group 10.
    EXPECT_EQ(definition(3), (std::vector<int>{16, 10, 5, 1}));

    ASSERT_EQ(script.walks.size(), 1u);
    EXPECT_EQ(script.walks[0].line, 17);
    EXPECT_EQ(script.walks[0].objectId, 12);
    EXPECT_EQ(script.walks[0].column, 4);
    EXPECT_EQ(script.walks[0].row, 7);

    // A set, because the test asks which objects are named and not how often. Walking, changing
    // passability, removing and animating all count as naming an object.
    std::set<int> named;
    for (const Qv::BlockScript::ObjectUse& use : script.objects) named.insert(use.objectId);
    EXPECT_EQ(named, (std::set<int>{8, 9, 12, 13, 14}));
    // Made passable or taken away; an object made blocking does not open its cell.
    EXPECT_EQ(script.openedObjects, (std::set<int>{8, 13}));
}

// Ids chosen at run time count as every value the source gives them; ids it cannot follow are
// kept with their line.
TEST(BlockScriptScanner, IdsFromArraysListsAndReturnedListsAreEveryValueTheyMayTake) {
    // hints() adds 305 only under a condition, but the scanner does not judge conditions: both 305
    // and 306 are possible values. The last two calls use names that lead to no list or constant.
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
    // The size is asserted before the entries are indexed. Each entry keeps the expression as
    // written, so a report can quote it to the author of the script.
    ASSERT_EQ(script.unresolved.size(), 2u);
    EXPECT_EQ(script.unresolved[0].line, 15);
    EXPECT_EQ(script.unresolved[0].operation, "pushMessage");
    EXPECT_EQ(script.unresolved[0].expression, "eventId + 400");
    EXPECT_EQ(script.unresolved[1].line, 16);
    EXPECT_EQ(script.unresolved[1].expression, "helper");
    // pushJump(helper, 10) was the only call naming an object, and an object that cannot be
    // resolved must not appear as a number.
    EXPECT_TRUE(script.objects.empty());
}

// Each source shows one message whose id the lint follows through a form of C++; nothing as
// the values means the id must stay unresolved.
TEST(BlockScriptScanner, FollowsIdsThroughConditionalsLoopsParametersSumsAndReturnedValues) {
    struct Case {
        const char* form;
        const char* source;
        std::optional<std::set<int>> values;
    };
    // An id is followed only if all its sources can be. In "flag(1) ? 5 : eventId" the 5 is not
    // kept either, because reporting half of the values would hide the open half. A parameter
    // takes the values from all calls, so one call with eventId spoils it, as does passing the
    // function on as a template argument. Sums are computed: 209 - 196 + 1 = 14 and 210 - 196 + 1
    // = 15.
    const Case cases[] = {
        {"conditional", "void GameBlock7::launch(int eventId) { pushMessage(selected == 21 ? 38 : 4); }",
         std::set<int>{4, 38}},
        {"nested conditional",
         "void GameBlock7::launch(int eventId) { pushMessage(S::seen() ? 1 : eventId == 3 ? (2) : 3); }",
         std::set<int>{1, 2, 3}},
        {"conditional with an arm of the event",
         "void GameBlock7::launch(int eventId) { pushMessage(flag(1) ? 5 : eventId); }", std::nullopt},
        {"range-for over an array",
         "constexpr int notes[] = {16, 56};\n"
         "void GameBlock7::load() { for (const int id : notes) pushMessage(id); }",
         std::set<int>{16, 56}},
        {"range-for over a list", "void GameBlock7::load() { for (int id : {23, 24}) { pushMessage(id); } }",
         std::set<int>{23, 24}},
        {"loop variable used after its loop",
         "constexpr int notes[] = {16, 56};\n"
         "void GameBlock7::load() { for (int id : notes) pushWait(1); pushMessage(id); }",
         std::nullopt},
        {"counting loop", "void GameBlock7::load() { for (int id = 27; id <= 29; ++id) pushMessage(id); }",
         std::set<int>{27, 28, 29}},
        {"parameter",
         "void GameBlock7::setStatue(int objectId, unsigned int flagOwn) { pushMessage(objectId); }\n"
         "void GameBlock7::launch(int eventId) { setStatue(19, 3); if (x) setStatue(eventId == 2 ? 20 : 21, 4); }",
         std::set<int>{19, 20, 21}},
        {"parameter given the event",
         "void GameBlock7::setStatue(int objectId) { pushMessage(objectId); }\n"
         "void GameBlock7::launch(int eventId) { setStatue(19); setStatue(eventId); }",
         std::nullopt},
        {"parameter of a function passed on",
         "void ring(int id) { pushMessage(id); }\n"
         "void GameBlock7::launch(int eventId) { ring(3); onFloor<&ring>(); }",
         std::nullopt},
        {"list filled by a lambda's parameter",
         "std::vector<int> GameBlock7::hints() {\n"
         "    std::vector<int> picked;\n"
         "    auto add = [&picked](std::initializer_list<int> messages) { picked.insert(picked.end(), messages); };\n"
         "    add({303, 304});\n"
         "    if (x) add({S::holds(1) ? 306 : 305});\n"
         "    return picked;\n"
         "}\n"
         "void GameBlock7::launchHint() {\n"
         "    const std::vector<int> candidates = hints();\n"
         "    pushMessage(candidates[static_cast<size_t>(lrand48()) % candidates.size()]);\n"
         "}",
         std::set<int>{303, 304, 305, 306}},
        {"function returning constants",
         "namespace { constexpr int companion = 12; }\n"
         "int GameBlock7::hero() { return floorDelegate != nullptr && current() == companion ? companion : 0; }\n"
         "void GameBlock7::launch(int eventId) { pushMessage(hero()); }",
         std::set<int>{0, 12}},
        {"function returning what the floor says",
         "int GameBlock7::hero() { return floorDelegate->getCurrentHeroObjectId(); }\n"
         "void GameBlock7::launch(int eventId) { pushMessage(hero()); }",
         std::nullopt},
        {"sum of a parameter and a constant",
         "namespace { constexpr int offset = 196; }\n"
         "void GameBlock7::pushSwitch(int object) { pushMessage(object - offset + 1); }\n"
         "void GameBlock7::launch(int eventId) { pushSwitch(eventId == 14 ? 209 : 210); }",
         std::set<int>{14, 15}},
        {"sum with the event", "void GameBlock7::launch(int eventId) { pushMessage(7 + eventId - 30); }",
         std::nullopt},
        {"name changed in place", "void GameBlock7::launch(int eventId) { int note = 3; note += eventId; pushMessage(note); }",
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the form to any failure message, since the loop runs all cases through the same
        // checks.
        SCOPED_TRACE(c.form);
        const Qv::BlockScript script = Qv::BlockScriptScanner::scanText(c.source, 7, "GameBlock7.cpp");
        // A set again: order and repeats do not matter here, only which ids were found.
        std::set<int> ids;
        for (const Qv::BlockScript::Definition& d : script.definitions) ids.insert(d.id);
        if (c.values) {
            EXPECT_EQ(ids, *c.values);
            // A resolved id must not be listed as unresolved as well.
            EXPECT_TRUE(script.unresolved.empty());
        } else {
            // Nothing may be guessed: an id that cannot be followed leaves no definition at all,
            // only the single unresolved entry checked next.
            EXPECT_TRUE(ids.empty()) << ::testing::PrintToString(ids);
            ASSERT_EQ(script.unresolved.size(), 1u);
            EXPECT_EQ(script.unresolved[0].operation, "pushMessage");
        }
    }
}

TEST(BlockScriptScanner, ObjectsNamedByAConstantOfTheFileAreReadAsTheirNumbers) {
    // The names guard, guardian and guards share a beginning, so a scanner that compared only the
    // start of a name would mix them up. guards is declared nowhere.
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
    // pushRemoveObject(guardian) must give 21. Reading guardian as guard would give 1 instead.
    EXPECT_EQ(script.openedObjects, (std::set<int>{21})) << "a longer name is not the constant";
    // The two objects are 1 from the walk and 21 from the removal; pushJump(guards, 40) adds none.
    EXPECT_EQ(script.objects.size(), 2u) << "an unknown name stays unread";
}

TEST(BlockScriptScanner, ABlockWithoutSourceHasNoScript) {
    // No value means that the block has no source file, which differs from a script in which
    // nothing was found. The check of block 1 in the same folder makes sure that a wrong path is
    // not what makes block 99 come back empty.
    EXPECT_FALSE(Qv::BlockScriptScanner::scan(KELVARO_SOURCE_DIR "/game/script", 99).has_value());
    EXPECT_TRUE(Qv::BlockScriptScanner::scan(KELVARO_SOURCE_DIR "/game/script", 1).has_value());
}

TEST(BlockScriptScanner, ReadsAFramePuzzleWithTheListsItsTablesAreGiven) {
    // The lists are filled in init() but used by name in statueEvent(), so the scanner has to
    // carry them from one method to the other. Neither is declared in this text.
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
    // Compared as vectors because the order matters: objects and solving frames belong together by
    // position, so object 17 goes with frame 2 and object 19 with frame 3.
    EXPECT_EQ(puzzle.objectIds, (std::vector<int>{17, 19, 20, 18}));
    EXPECT_EQ(puzzle.solvingFrames, (std::vector<int>{2, 3, 6, 6}));
    // The numbers after the two lists are the first and last frame, here 2 and 6.
    EXPECT_EQ(puzzle.firstFrame, 2);
    EXPECT_EQ(puzzle.lastFrame, 6);
}
