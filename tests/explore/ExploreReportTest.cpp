// The report's endings not found: a game over that submits an ending achievement is that
// ending, not the plain game over, which is one that submits none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/explore/ExploreReport.h"

namespace {

explore::ExploredState gameOver(int id, std::vector<std::string> achievements) {
    explore::ExploredState state;
    state.id = id;
    state.parent = 0;
    state.kind = explore::Outcome::Kind::ending;
    state.scene = "GameOver";
    state.achievements = std::move(achievements);
    return state;
}

std::vector<std::string> notFound(const std::vector<explore::ExploredState>& endings) {
    explore::ExploreResult result;
    result.states.push_back({});
    result.states.insert(result.states.end(), endings.begin(), endings.end());
    for (const explore::ExploredState& ending : endings)
        for (const std::string& name : ending.achievements) result.achievements[name] = {0, "answer yes", {}, 1};
    const explore::ExploreOptions options;
    const engine::Value report = explore::ExploreReport(result, options).toValue();
    std::vector<std::string> names;
    for (const engine::Value& name : report["notFound"].asValueVector())
        names.push_back(name.asString());
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ExploreReport, ThePlainGameOverIsOneWithNoEndingAchievement) {
    const std::vector<std::string> onlyBadEnd = notFound({gameOver(1, {"bad_end_3"})});
    EXPECT_TRUE(has(onlyBadEnd, "GameOver"));
    EXPECT_FALSE(has(onlyBadEnd, "bad_end_3"));

    // Another achievement on the way (not an ending) leaves it plain.
    const std::vector<std::string> plain = notFound({gameOver(1, {"bad_end_3"}), gameOver(2, {"floor3_monster"})});
    EXPECT_FALSE(has(plain, "GameOver"));
    EXPECT_TRUE(has(plain, "bad_end_1"));
}

}  // namespace
