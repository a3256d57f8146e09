// The novelty pruning: a state is searched on when it brings a new fact (width 1) or a new pair
// of facts (width 2); a clear flag bit or an item not held is a fact once
// it was seen set; a placed object or a counter's value counts alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/explore/NoveltyFilter.h"

namespace {

// A key of the explorer's shape with the fields that matter here.
std::string key(int block, const std::string& items, const std::string& flags, int responder = 1) {
    return "Stage|responder" + std::to_string(responder) + ":-1|floor1|block" + std::to_string(block) +
           "|objects;3@4,2#1|items" + items + "|sys0|flags" + flags;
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
        {"no item in block 1 with the flag: a new pair", key(1, "", ",4"), false, true},
        {"a module open in block 1", key(1, "", ",4", 5), true, true},
        {"the same module in block 2: a new pair", key(2, "", ",4", 5), false, true},
        {"a counter's first value counts", key(1, "", ",4") + "|hint=1", true, true},
        {"alone", key(2, ",5", ",4") + "|hint=1", false, false},
        {"an object somewhere new counts alone", "Stage|responder1:-1|floor1|block1|objects;3@5,2#2|items|sys0|flags,4",
         true, true},
        {"but never in a pair", "Stage|responder1:-1|floor1|block2|objects;3@5,2#2|items,5|sys0|flags,4", false, false},
    };
    explore::NoveltyFilter widthOne(1), widthTwo(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(widthOne.admit(c.key), c.widthOne);
        EXPECT_EQ(widthTwo.admit(c.key), c.widthTwo);
    }
}

TEST(NoveltyFilter, WidthZeroAdmitsEveryState) {
    explore::NoveltyFilter none(0);
    EXPECT_TRUE(none.admit(key(1, "", ",0")));
    EXPECT_TRUE(none.admit(key(1, "", ",0")));
}

}  // namespace
