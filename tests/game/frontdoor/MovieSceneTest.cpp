/*
 * Tests the movie base class through WatchedMovie, a movie of two sequences that records what its
 * chain asks of it. The tests cover letters cut and revealed on a timetable, a missing message
 * that must not stop the chain, sequences that run once and end with a skip, and the walk and turn
 * animations. The message tests replace the resource root before the movie starts; the others run
 * on the build's own resources. Time is read from the director and moved by the harness.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/CreateWithInit.h"
#include "engine/core/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/cutscenes/MovieSceneAbstract.h"
#include "tests/game/frontdoor/FrontdoorTest.h"

namespace fs = std::filesystem;

namespace frontdoor {
namespace {

// A movie scene of two sequences that records what its chain does.
class WatchedMovie : public MovieSceneAbstract {
public:
    static WatchedMovie* create() { return engine::createWithInit<WatchedMovie>(); }

    // The time is noted before the window is removed, and the tests wait for `endedAt` to fill as
    // the sign that a message is over.
    void onMessageEnded(engine::Ref*) override {
        endedAt.push_back(engine::Director::getInstance().getTotalTime());
        removeMessageWindow();
    }
    // beginSkip() decides whether this call is the one that counts, so a repeated skip leaves the
    // counter alone.
    void skip(engine::Ref*) override {
        if (beginSkip()) ++skips;
    }

    std::vector<unsigned int> sequencesRun;
    std::vector<double> endedAt;
    int skips = 0;

protected:
    unsigned int sequenceCount() const override { return 2; }
    // Only notes the number and starts nothing, so the chain moves on just when a test calls
    // runNextSequence.
    void runEventSequence(unsigned int number) override { sequencesRun.push_back(number); }
};

// The build's resources with the cut-scene message file replaced by the fixture's, while it
// exists.
class FixtureMessages {
public:
    // The process id keeps test programs running side by side out of each other's folder. Only one
    // object may live at a time in a process: a second would use the same folder, and
    // create_symlink throws when a name is taken.
    FixtureMessages() : root_(fs::temp_directory_path() / ("frontdoor-messages-" + std::to_string(getpid()))) {
        fs::create_directories(root_);
        // The resources are linked, not copied. The message file is left out because the fixture's
        // link below needs its name free.
        for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
            if (entry.path().filename() != MovieSceneAbstract::messageFile)
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
        fs::create_symlink(fs::path(KELVARO_FIXTURE_DIR) / "frontdoor" / MovieSceneAbstract::messageFile,
                           root_ / MovieSceneAbstract::messageFile);
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
    }
    ~FixtureMessages() {
        // The root is put back before the folder goes, so no lookup lands in a deleted folder.
        // remove_all deletes the links themselves and leaves their targets alone.
        engine::FileUtils::getInstance().setResourceRoot(KELVARO_RESOURCE_DIR);
        fs::remove_all(root_);
    }

private:
    fs::path root_;
};

class MovieSceneTest : public FrontdoorTest {
protected:
    // The reference belongs to the running scene and holds only until the next startMovie, which
    // replaces the harness and its scene.
    WatchedMovie& startMovie() {
        runFirstScene([] { return Qv::SceneAbstract::sceneWithLayer(WatchedMovie::create()); });
        return *layerAs<WatchedMovie>();
    }
};

TEST_F(MovieSceneTest, EveryThreeBytesOfALineAreOneLetterRevealedInTurn) {
    FixtureMessages messages;
    WatchedMovie& movie = startMovie();
    const double start = engine::Director::getInstance().getTotalTime();
    movie.playMessage(1);

    const engine::Node* window = movie.getChildByTag(MovieSceneAbstract::tagMessageLayer);
    ASSERT_NE(window, nullptr);
    const engine::Sprite* picture = nullptr;
    // The cast gives null for a child that is not a sprite, so the loop stops at the first sprite
    // and leaves it in `picture`.
    for (const engine::Node* child : window->getChildren())
        if ((picture = dynamic_cast<const engine::Sprite*>(child))) break;
    ASSERT_NE(picture, nullptr);
    const engine::Rect box = picture->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinY(), MovieSceneAbstract::windowY);

    struct Letter {
        std::string text;
        float x, y;  // from the window picture's top-left corner
    };
    // A line is cut every three bytes, the size of one of these Chinese characters in UTF-8. The 8
    // bytes "abcdefgh" give "abc", "def" and the rest "gh", while "一二三" has 9 bytes and gives
    // three whole characters. Letters and lines both stand 20 points apart.
    const std::vector<Letter> expected{{"abc", 10, -10}, {"def", 30, -10}, {"gh", 50, -10},
                                       {"一", 10, -30},  {"二", 30, -30},  {"三", 50, -30}};
    const auto& letters = movie.getLetterLabels();
    ASSERT_EQ(letters.size(), expected.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(letters[i]->getString(), expected[i].text);
        EXPECT_FLOAT_EQ(letters[i]->getPositionX() - box.getMinX(), expected[i].x);
        EXPECT_FLOAT_EQ(letters[i]->getPositionY() - box.getMaxY(), expected[i].y);
        EXPECT_EQ(letters[i]->getOpacity(), 0);
    }
    EXPECT_EQ(problemsContaining("message_prologue.plist"), 1u) << "the 8-byte line is reported";

    // Letter k of line i appears after k × 0.1 + i × 0.15 s, each with a click.
    audio->clearCalls();
    // Letters are counted on through the lines: letter 2 is due at 0.2 s, and letter 3, the first
    // of the second line, at 3 × 0.1 + 0.15 = 0.45 s.
    harness->advance(0.21);
    EXPECT_EQ(letters[2]->getOpacity(), 255);
    EXPECT_EQ(letters[3]->getOpacity(), 0);
    // This brings the time to 0.46 s, past letter 3 but before letter 4 at 0.55 s, so exactly four
    // clicks have sounded.
    harness->advance(0.3 + 0.15 - 0.21 + 0.01);
    EXPECT_EQ(letters[3]->getOpacity(), 255);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>(4, "se_message.mp3"));

    // The last letter at 0.5 + 0.15 s, then 1.5 s to the end of the message.
    ASSERT_TRUE(advanceUntil([&movie] { return !movie.endedAt.empty(); }, 3));
    EXPECT_NEAR(movie.endedAt[0] - start, 0.65 + 1.5, 2 * engine::testing::Harness::frameTime);
    EXPECT_EQ(movie.getChildByTag(MovieSceneAbstract::tagMessageLayer), nullptr);
    EXPECT_TRUE(movie.getLetterLabels().empty());
}

TEST_F(MovieSceneTest, AMissingMessageIsReportedAndTheChainStillGoesOn) {
    FixtureMessages messages;
    WatchedMovie& movie = startMovie();
    movie.playMessage(2);
    EXPECT_EQ(problemsContaining("message 2"), 1u);
    // onMessageEnded must still be called with nothing to show, or a movie that waits for it would
    // stand still.
    ASSERT_TRUE(advanceUntil([&movie] { return !movie.endedAt.empty(); }, 2));
}

TEST_F(MovieSceneTest, TheChainRunsEachSequenceOnceAndNothingPastTheLastOrAfterSkip) {
    WatchedMovie& movie = startMovie();
    // Four calls meet two sequences, so the third and fourth must do nothing.
    for (int call = 0; call < 4; ++call) movie.runNextSequence(nullptr);
    EXPECT_EQ(movie.sequencesRun, (std::vector<unsigned int>{1, 2}));

    WatchedMovie& leaving = startMovie();
    // One sequence runs before the skip, so sequence 2 is still to come and its absence shows that
    // the skip stopped the chain.
    leaving.runNextSequence(nullptr);
    leaving.skip(nullptr);
    leaving.skip(nullptr);
    leaving.runNextSequence(nullptr);
    EXPECT_EQ(leaving.skips, 1);
    EXPECT_EQ(leaving.sequencesRun, (std::vector<unsigned int>{1}));
}

TEST_F(MovieSceneTest, CharactersWalkOnTheirFourFrameCycleAndTurnToOneFrame) {
    WatchedMovie& movie = startMovie();
    auto* kodora = engine::Sprite::createWithSpriteFrameName("object_15_1_1.png");
    ASSERT_NE(kodora, nullptr);
    // animateWalk is given only the image id, so the sprite has to carry the tag built from that
    // id.
    movie.addChild(kodora, 0, MovieSceneAbstract::tagObjectStartFrom + MovieSceneAbstract::imageIdKodora);
    // The frame shown, as "direction_pose".
    auto shown = [kodora] {
        for (int direction = 1; direction <= 4; ++direction)
            for (int pose = 1; pose <= 3; ++pose) {
                const std::string name = std::to_string(direction) + "_" + std::to_string(pose);
                // Frames are compared by pointer, which needs the cache to hand out the same
                // object for the same name.
                if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName("object_15_" + name + ".png") ==
                    kodora->getSpriteFrame())
                    return name;
            }
        return std::string("?");
    };

    engine::Action* twice = movie.createWalkAnimate(MovieSceneAbstract::imageIdKodora, 4, 2);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->getTag(), MovieSceneAbstract::tagActionWalk);
    kodora->runAction(twice);
    std::vector<std::string> frames;
    // Half a frame ahead, each sample falls in the middle of a walk frame and not on its edge.
    harness->advance(MovieSceneAbstract::secondsPerWalkFrame / 2);
    // Two rounds of the poses 1, 2, 1, 3 make eight frames. The ninth sample comes after the end
    // and shows that the last pose stays.
    for (int i = 0; i < 9; ++i, harness->advance(MovieSceneAbstract::secondsPerWalkFrame)) frames.push_back(shown());
    EXPECT_EQ(frames, (std::vector<std::string>{"4_1", "4_2", "4_1", "4_3", "4_1", "4_2", "4_1", "4_3", "4_3"}));
    EXPECT_EQ(kodora->getNumberOfRunningActions(), 0u);

    kodora->runAction(movie.createTurnAnimate(MovieSceneAbstract::imageIdKodora, 1));
    harness->step();
    EXPECT_EQ(shown(), "1_1");

    movie.animateWalk(MovieSceneAbstract::imageIdKodora, 3);
    movie.animateWalk(MovieSceneAbstract::imageIdKodora, 3);  // restarts: still one walk
    EXPECT_EQ(kodora->getNumberOfRunningActions(), 1u);
    harness->advance(20);
    EXPECT_EQ(kodora->getNumberOfRunningActions(), 1u) << "the walk goes on until stopped";
    movie.stopWalkCallback(kodora);
    EXPECT_EQ(kodora->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace frontdoor
