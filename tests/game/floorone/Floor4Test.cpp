// Floor four's mechanics of the last fight on the game's own floor and object files: the boss
// gauge's timer, the emblem check and the events it answers with, the hero gauge, and the boss
// room's tap mode. Block 12 is replaced by a block that records the events launched on it.
#include <gtest/gtest.h>

#include <vector>

#include "FloorScene.h"
#include "engine/core/CreateWithInit.h"
#include "game/floor/GameFloor4.h"
#include "game/persistence/ModelPlayer.h"
#include "game/script/GameBlock12.h"
#include "game/script/GameBlockHandler.h"
#include "game/script/GameBlockRegistry.h"

namespace {

// Records the events launched on it; every block 12 made during a test shares one record.
class Block12Recorder : public Qv::GameBlockAbstract {
public:
    static inline std::vector<int> launched;

    static Block12Recorder* create() { return engine::createWithInit<Block12Recorder>(); }
    bool init() {
        blockId = 12;
        return true;
    }
    void launch(int eventId) override { launched.push_back(eventId); }
    void launchOnTransfered() override {}
    void load() override {}
};

class Floor4Test : public FloorScene {
protected:
    void SetUp() override {
        FloorScene::SetUp();
        Block12Recorder::launched.clear();
        Qv::GameBlockRegistry::add(12, [] { return Block12Recorder::create(); });
    }
    void TearDown() override {
        Qv::GameBlockRegistry::add(12, [] { return Qv::GameBlock12::create(); });
        FloorScene::TearDown();
    }

    Qv::GameFloor4& floor4() const { return static_cast<Qv::GameFloor4&>(floor()); }
    // The floor in the boss room, with the gauges shown.
    void showBossRoom() {
        showFloor(4, 3);
        floor().transfer({4, 10});
        harness->advance(0.6);
        floor4().putGauges();
    }
    // Taps the buttons of emblems one after the other, letting each answer arrive.
    void enter(const std::vector<int>& emblems) {
        for (int emblem : emblems) {
            floor4().enterEmblem(emblem, emblem + 26);
            harness->advance(0.8);
        }
    }
    static const std::vector<int>& launched() { return Block12Recorder::launched; }
};

}  // namespace

TEST_F(Floor4Test, TheAntechamberIsShownFirstAndTheDoorwayLeadsToTheBossRoom) {
    showFloor(4, 3);
    EXPECT_NE(dynamic_cast<Qv::GameFloor4*>(&floor()), nullptr);
    EXPECT_EQ(floor().getCurrentBlockId(), 11);
    EXPECT_EQ(floor().getPosition(), engine::Vec2(0, 320));
    floor().transfer({5, 10});
    harness->advance(0.6);
    EXPECT_EQ(floor().getCurrentBlockId(), 12);
    EXPECT_EQ(floor().getPosition(), engine::Vec2(0, 0));
    floor().transfer({4, 10});
    harness->advance(0.6);
    EXPECT_EQ(floor().getCurrentBlockId(), 11);
    EXPECT_EQ(transfers, (std::vector<int>{12, 11}));
}

TEST_F(Floor4Test, FromEmptyTheBossWinsAtTheFiftySecondSecondOrTheSixtyEighthWithItem48) {
    const struct {
        bool holdsItem48;
        double lastQuietSecond;  // the boss gauge is still below 1 here
    } cases[] = {{false, 51.5}, {true, 67.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holdsItem48 ? "with item 48" : "without item 48");
        Block12Recorder::launched.clear();
        if (c.holdsItem48) {
            Qv::PlayerDef player = Qv::ModelPlayer::find();
            Qv::ModelPlayer::addItem(player, 48);
        }
        showBossRoom();
        floor4().runStartBossGauge();
        harness->advance(c.lastQuietSecond - 1);
        EXPECT_LT(floor4().getBossGauge(), 1.0f);
        harness->advance(1);
        EXPECT_TRUE(launched().empty());
        harness->advance(1);
        EXPECT_EQ(launched(), std::vector<int>{13});
        harness->advance(5);  // the timer stopped with the boss's strike
        EXPECT_EQ(launched(), std::vector<int>{13});
    }
}

TEST_F(Floor4Test, EachRightEmblemIsAnsweredAndTheLastOfASequenceEndsIt) {
    showBossRoom();
    floor4().showSequence();
    enter({2, 3, 4, 5});
    EXPECT_EQ(launched(), (std::vector<int>{9, 9, 9, 11}));
    enter({2});  // every emblem of the round is entered: nothing more
    EXPECT_EQ(launched().size(), 4u);
    EXPECT_EQ(floor().getObjectCurrentFrame(28), 1);  // the button of emblem 2 lit up
}

TEST_F(Floor4Test, AWrongEmblemStrikesUnlessTheStrikeWouldFillTheBossGauge) {
    showBossRoom();
    floor4().showSequence();
    enter({1});
    floor4().refreshGaugeTo(Qv::GameFloor4::gaugeBoss, 0.75f);
    enter({3});
    EXPECT_EQ(launched(), (std::vector<int>{10, 13}));
}

TEST_F(Floor4Test, TheHeroGaugeGrowsByAThirdAndIsFullAtTheThirdSuccess) {
    showBossRoom();
    std::vector<float> values;
    for (int success = 0; success < 3; ++success) {
        floor().runSpecificEffect(12, 0);
        values.push_back(floor4().getHeroGauge());
    }
    EXPECT_NEAR(values[0], 0.33f, 1e-5);
    EXPECT_NEAR(values[1], 0.66f, 1e-5);
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(floor4().getEmblemRound(), 3);
    floor4().showSequence();  // past the last round: nothing to show
    enter({4});
    EXPECT_TRUE(launched().empty());
}

TEST_F(Floor4Test, TheLastEmblemOfTheThirdSequenceBeatsTheBoss) {
    showBossRoom();
    floor().runSpecificEffect(12, 0);
    floor().runSpecificEffect(12, 0);
    floor4().showSequence();
    enter({4, 2, 6, 3, 5, 1});
    EXPECT_EQ(launched(), (std::vector<int>{9, 9, 9, 9, 9, 12}));
}

TEST_F(Floor4Test, ATapInTheBossRoomLaunchesTheEventOfTheCellWithoutAWalk) {
    showBossRoom();
    const engine::Vec2 heroBefore = record(0).address;
    harness->tap(cellCentre({5, 5}));  // nothing stands there
    harness->tap(cellCentre({1, 9}));  // the button of emblem 1
    harness->advance(0.5);
    EXPECT_EQ(launched(), (std::vector<int>{0, 3}));
    EXPECT_EQ(record(0).address, heroBefore);
}

TEST_F(Floor4Test, EffectFiveIsStillTheBasesDarkening) {
    showBossRoom();
    floor().runSpecificEffect(5, 0);
    EXPECT_NE(floor().getChildByTag(Qv::GameFloorAbstract::tagWhiteOutLayer), nullptr);
}
