// The novelty pruning: a state is searched on when it brings a new fact (width 1) or a new pair
// of facts (width 2) among the states with as many flag bits set; a clear flag bit or an item
// not held is a fact once it was seen set; a placed object counts alone and a counter's value
// pairs only with the other counters'; a walk elsewhere is always searched on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/explore/NoveltyFilter.h"

namespace {

// A key of the explorer's shape with the fields that matter here.
std::string key(int block, const std::string& items, const std::string& flags, int responder = 1) {
    return "Stage|responder" + std::to_string(responder) + ":-1|floor1|block" + std::to_string(block) +
           "|objects;3@4,2#1|gold0|items" + items + "|sys0|flags" + flags;
}

struct Case {
    const char* what;
    std::string key;
    bool widthOne;
    bool widthTwo;
};

TEST(NoveltyFilter, AdmitsWhatBringsANewFactOrPair) {
    const std::vector<Case> cases = {
        {"the first state", key(1, "", ",0"), true, true},
        {"the same state", key(1, "", ",0"), false, false},
        {"a new block", key(2, "", ",0"), true, true},
        {"an item taken in block 1", key(1, ",5", ",0"), true, true},
        {"the item brought to block 2: only the pair is new", key(2, ",5", ",0"), false, true},
        {"again", key(2, ",5", ",0"), false, false},
        {"a flag set", key(2, ",5", ",4"), true, true},
        {"the item given up in block 2, flag still set: 'not held' with the flag is new", key(2, "", ",4"), true,
         true},
        {"block 1, no item, flag clear: the clear flag is a fact since it was seen set", key(1, "", ",0"), true,
         true},
        {"that again", key(1, "", ",0"), false, false},
        {"block 1 with the flag set: new among the states of as much progress", key(1, "", ",4"), true, true},
        {"a module open in block 1", key(1, "", ",4", 5), true, true},
        {"the same module in block 2: a new pair", key(2, "", ",4", 5), false, true},
        {"a counter's first value counts", key(1, "", ",4") + "|hint=1", true, true},
        {"alone", key(2, ",5", ",4") + "|hint=1", false, false},
        {"a second counter", key(1, "", ",4") + "|hint=1|phase=1", true, true},
        {"their other values", key(1, "", ",4") + "|hint=0|phase=0", true, true},
        {"counters pair with counters", key(1, "", ",4") + "|hint=1|phase=0", false, true},
        {"but not with the rest", key(2, ",5", ",4") + "|hint=0|phase=0", false, false},
        {"an object somewhere new counts alone", "Stage|responder1:-1|floor1|block1|objects;3@5,2#2|gold0|items|sys0|flags,4",
         true, true},
        {"but never in a pair", "Stage|responder1:-1|floor1|block2|objects;3@5,2#2|gold0|items,5|sys0|flags,4", false, false},
    };
    explore::NoveltyFilter widthOne(1), widthTwo(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(widthOne.admit(c.key, ""), c.widthOne);
        EXPECT_EQ(widthTwo.admit(c.key, ""), c.widthTwo);
    }
}

TEST(NoveltyFilter, AWalkElsewhereIsAlwaysSearchedOn) {
    explore::NoveltyFilter filter(2);
    ASSERT_TRUE(filter.admit(key(1, ",5", ",4"), ""));
    ASSERT_TRUE(filter.admit(key(2, ",5", ",4"), key(1, ",5", ",4")));
    // Block 1 again, from block 2: nothing new, but the hero only walked.
    EXPECT_TRUE(filter.admit(key(1, ",5", ",4"), key(2, ",5", ",4")));
    // The same state reached by a move that changed the story and brought nothing new.
    EXPECT_FALSE(filter.admit(key(1, ",5", ",4"), key(1, ",5,6", ",4")));
    // A module opened is no walk.
    ASSERT_TRUE(filter.admit(key(1, ",5", ",4", 5), ""));
    EXPECT_FALSE(filter.admit(key(1, ",5", ",4", 5), key(1, ",5", ",4")));
}

TEST(NoveltyFilter, WidthZeroAdmitsEveryState) {
    explore::NoveltyFilter none(0);
    EXPECT_TRUE(none.admit(key(1, "", ",0"), ""));
    EXPECT_TRUE(none.admit(key(1, "", ",0"), ""));
}

}  // namespace
