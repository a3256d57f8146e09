// Floor one as the game builds it from its content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "FloorScene.h"
#include "engine/core/Plist.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "game/floor/GameFloor1.h"
#include "game/hud/SpriteNumberLabel.h"

namespace {

// Shows floor one before each test and finds the damage labels among the floor's direct children.
// The base SetUp has to run before showFloor().
class Floor1Test : public FloorScene {
protected:
    void SetUp() override {
        FloorScene::SetUp();
        showFloor(1);
    }
    // Picks the labels by their type, since they are looked up without a tag. The pointers are not
    // owning and go stale once the label vanishes, so the list is fetched again after time has
    // advanced.
    std::vector<Qv::SpriteNumberLabel*> damageNumbers() const {
        std::vector<Qv::SpriteNumberLabel*> labels;
        for (engine::Node* child : floor().getChildren())
            if (auto* label = dynamic_cast<Qv::SpriteNumberLabel*>(child)) labels.push_back(label);
        return labels;
    }
};

}  // namespace

TEST_F(Floor1Test, IsOneAreaOfBlockOneWithTheCompanionFollowing) {
    EXPECT_NE(dynamic_cast<Qv::GameFloor1*>(&floor()), nullptr);
    EXPECT_EQ(floor().getFloorNumber(), 1);
    EXPECT_EQ(floor().getCurrentBlockId(), 1);
    EXPECT_EQ(floor().getParty(), std::vector<int>{16});
    EXPECT_EQ(floor().getTerrain().size(), 120u);
    // No transfer point: the hero's cells never scroll the floor.
    floor().transfer({4, 9});
    floor().transferIfNeeded({4, 9});
    EXPECT_FALSE(floor().isTransferring());
    EXPECT_TRUE(transfers.empty());
}

TEST_F(Floor1Test, TheDamageNumberHopsAboveTheDoorAndVanishesAfterEightTenths) {
    const engine::Point door = floor().addressToRealPoint(record(Qv::GameFloor1::thundergonObjectId).address);
    std::set<int> shown;
    for (long seed = 1; seed <= 60; ++seed) {
        // Each seed gives one repeatable number. A pass ends with the label gone, which is what
        // lets the next pass expect exactly one.
        srand48(seed);
        floor().runSpecificEffect(26, 0);
        const std::vector<Qv::SpriteNumberLabel*> labels = damageNumbers();
        ASSERT_EQ(labels.size(), 1u);
        const int number = labels.front()->getNumber();
        EXPECT_GE(number, 8800);
        EXPECT_LE(number, 9799);
        shown.insert(number);
        EXPECT_EQ(labels.front()->getPosition(), engine::Vec2(door.x + 16, door.y - 48));
        EXPECT_EQ(labels.front()->getLocalZOrder(), 600);
        // 0.75 s and then 0.85 s enclose the 0.8 s lifetime, leaving 0.05 s on either side for the
        // length of a frame.
        harness->advance(0.75);
        EXPECT_EQ(damageNumbers().size(), 1u) << "gone before its 0.8 s";
        harness->advance(0.1);
        EXPECT_TRUE(damageNumbers().empty()) << "still there after 0.85 s";
    }
    // Sixty draws from the 1000 values 8800 to 9799 give about two equal pairs on average, so
    // asking for more than 40 different numbers leaves ample room for repeats but fails for a
    // constant.
    EXPECT_GT(shown.size(), 40u) << "the number is not drawn at random";
}

TEST_F(Floor1Test, EveryOtherEffectIsTheFloorBases) {
    floor().runSpecificEffect(5, 0);  // the red fade of the base
    EXPECT_NE(floor().getChildByTag(Qv::GameFloorAbstract::tagWhiteOutLayer), nullptr);
    EXPECT_TRUE(damageNumbers().empty());
}

// The stage puts the grid under its header and the floor's band between the header and the item
// bar above the 50-point banner; every object the player taps must lie in that band.
TEST_F(Floor1Test, EveryObjectToTapLiesInsideTheFloorBand) {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float header = engine::Sprite::create("stageheader_bg.png")->getContentSize().height;
    const float itemBar = engine::Sprite::create("stage_itemlist_bg.png")->getContentSize().height;
    // The band starts above the item bar and banner, and its top edge is visible.height - header.
    const engine::Rect band{0, itemBar + 50, visible.width, visible.height - itemBar - 50 - header};
    int tappable = 0;
    for (const engine::Value& object : engine::Plist::readArray("object_1.plist")) {
        // Objects without a positive event number do not answer a tap and may lie outside the
        // band.
        if (object["eventId"].asInt() <= 0) continue;
        ++tappable;
        const float column = object["addressX"].asFloat();
        const float row = object["addressY"].asFloat();
        // Rows count downwards while y grows upwards. Column 3, row 4 gives x = 32 * 3 + 16 = 112
        // and y = 128 + 16 = 144 points below the header.
        const engine::Point centre{32 * column + 16, visible.height - header - 32 * row - 16};
        EXPECT_TRUE(band.containsPoint(centre))
            << "object " << object["objectId"].asInt() << " at (" << column << ", " << row << ") lies outside the band";
    }
    // Keeps the test from passing on an empty or shortened object file, where the loop would check
    // little or nothing.
    EXPECT_GE(tappable, 11);  // the object events 1 to 11
}
