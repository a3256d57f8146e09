#include <string>
#include <vector>

#include "FloorTest.h"

namespace Qv::testing {
namespace {

// Floor 92's files are malformed: too few terrain cells, a tile of the wrong kind, an object
// without "type", one whose "addressX" is a word, one outside the grid and an array element
// that is not a dictionary.
class FloorInputTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        warnings.clear();
        enterFloor(FixtureFloor::floorNumber92);
    }

    bool logged(const std::vector<std::string>& parts) const {
        for (const std::string& line : warnings) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

TEST_F(FloorInputTest, MalformedFilesAreLoggedByFileAndKey) {
    EXPECT_TRUE(logged({"floor_92.plist", "terrain"}));
    EXPECT_TRUE(logged({"floor_92.plist", "image[0][2]"}));
    EXPECT_TRUE(logged({"object_92.plist", "[1]", "type"}));
    EXPECT_TRUE(logged({"object_92.plist", "[2]", "addressX"}));
    EXPECT_TRUE(logged({"object_92.plist", "objectId 3", "addressX", "(10, 1)", "outside"}));
    EXPECT_TRUE(logged({"object_92.plist", "[4]", "dictionary"}));
}

TEST_F(FloorInputTest, TheFloorStaysPlayableWithWhatCouldBeRead) {
    // The missing terrain cells are blocked; the grid has its full size.
    EXPECT_EQ(floor().getTerrain().size(), 24u);
    EXPECT_EQ(floor().getTerrainValueAt({5, 3}), 0);
    std::vector<int> ids;
    for (const GameObjectDef& placed : floor().getGameObjectDefs()) ids.push_back(placed.objectId);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(sprite(1), nullptr);  // no type: listed, never drawn
    EXPECT_EQ(record(2).address, engine::Vec2(0, 1));
    ASSERT_NE(sprite(4), nullptr);

    harness->tap(cellCentre({4, 0}));
    ASSERT_EQ(RecordingBlock::record().moveRequests.size(), 1u);
    EXPECT_EQ(RecordingBlock::record().moveRequests[0].eventId, 9);
    floor().moveTo(hero, {4, 0});
    harness->advance(0.5);
    EXPECT_EQ(record(hero).address, engine::Vec2(3, 0));  // beside the chest, around the typeless object
    EXPECT_EQ(floor().getObjectCurrentFrame(hero), 3);
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
}

TEST_F(FloorInputTest, AFloorNumberWithoutAClassLeavesNoFloor) {
    GameFloorAbstract::enter(77, 0);
    EXPECT_EQ(GameFloorAbstract::getInstance(), nullptr);
    EXPECT_TRUE(logged({"floor 77"}));
}

}  // namespace
}  // namespace Qv::testing
