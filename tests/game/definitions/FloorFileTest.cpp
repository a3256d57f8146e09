/*
 * Reads floor and object files from the definition fixtures and compares the records, and the
 * warnings logged on the way, with what the files should give. The grid's size comes from the
 * caller, so terrain and image are fitted to it: terrain always fills the grid, with 0 for
 * blocked, while image is only cut down. Object records are found by id or collected by their
 * initialize flag. Several tests count the warnings exactly, so a change to a fixture or to the
 * logging shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionFixture.h"
#include "game/floor/DefFloor.h"
#include "game/floor/DefGameObject.h"

using Qv::DefFloor;
using Qv::DefGameObject;
using Qv::FloorDef;
using Qv::GameObjectDef;

namespace {

class FloorFiles : public DefinitionFixture {};

// Reduces the records to their ids, so that one comparison checks both which were chosen and their
// order.
std::vector<int> ids(const std::vector<GameObjectDef>& defs) {
    std::vector<int> result;
    for (const GameObjectDef& def : defs) result.push_back(def.objectId);
    return result;
}

}  // namespace

TEST_F(FloorFiles, TerrainIsFlattenedInIndexOrderAndTilesStayByPosition) {
    // Floor 1 on a grid 3 wide and 2 high. The cell at x, y lands at index y * 3 + x, so the last
    // 0 is x 2, y 1.
    const FloorDef floor = DefFloor::read(1, 3, 2);
    EXPECT_EQ(floor.terrain, (std::vector<int>{1, 0, 1, 1, 1, 0}));
    // A row shorter than the grid is not padded, unlike terrain.
    EXPECT_EQ(floor.image, (std::vector<std::vector<int>>{{1, 0}, {2, 3, 0}}));
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(FloorFiles, TerrainOfTheWrongLengthIsFittedToTheGridAndLogged) {
    struct Case {
        int floor;
        std::vector<int> terrain;
        std::vector<std::vector<int>> image;
        std::vector<std::vector<std::string>> warnings;
    };
    // Floor 2 has 4 of 6 cells, so indexes 4 and 5 are filled with 0. In floor 4 the unreadable
    // cells [0][1] and [1][1] become 0 at indexes 1 and 4, and the cells after them keep their
    // places.
    const Case cases[] = {
        {2, {1, 1, 1, 1, 0, 0}, {},
         {{"floor_2.plist", "terrain: holds 4 cells", "3 x 2 = 6", "missing cells are blocked"},
          {"floor_2.plist", "terrain[1]: holds 1 cells, the grid is 3 wide"}}},
        {3, {1, 1, 1, 1, 0, 0}, {{1, 1, 1}, {2}},
         {{"floor_3.plist", "terrain: holds 7 cells", "extra cells are ignored"},
          {"floor_3.plist", "terrain[0]: holds 4 cells"},
          {"floor_3.plist", "image: holds 3 rows, the grid has 2"},
          {"floor_3.plist", "image[0]: holds 4 cells", "extra cells are ignored"}}},
        {4, {1, 0, 1, 1, 0, 1}, {},
         {{"floor_4.plist", "terrain[0][1]", "expected integer", "\"x\""},
          {"floor_4.plist", "terrain[1][1]", "expected integer", "dictionary"},
          {"floor_4.plist", "image: missing key"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor));
        log_.clear();
        const FloorDef floor = DefFloor::read(c.floor, 3, 2);
        EXPECT_EQ(floor.terrain, c.terrain);
        EXPECT_EQ(floor.image, c.image);
        for (const auto& pieces : c.warnings) EXPECT_TRUE(log_.warned(pieces));
        // The exact count also catches a warning that no case expects.
        EXPECT_EQ(log_.problems().size(), c.warnings.size());
    }
}

TEST_F(FloorFiles, AFloorWithoutFileIsAllBlocked) {
    const FloorDef floor = DefFloor::read(98, 2, 2);
    EXPECT_EQ(floor.terrain, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(floor.image.empty());
    EXPECT_TRUE(log_.warned({"floor_98.plist"}));
}

TEST_F(FloorFiles, ObjectRecordsTakeTheNineKeys) {
    const GameObjectDef chest = DefGameObject::find(1, 5);
    EXPECT_EQ(chest.objectId, 5);
    EXPECT_EQ(chest.imageId, 20);  // the first of the two dictionaries with id 5
    EXPECT_FALSE(chest.initialize);
    EXPECT_EQ(chest.eventId, 12);
    EXPECT_EQ(chest.type, GameObjectDef::typeObject);
    EXPECT_EQ(chest.defaultFrame, 3);
    EXPECT_FALSE(chest.passibility);
    EXPECT_EQ(chest.address, engine::Vec2(4, 0));  // "4" in the file

    const GameObjectDef other = DefGameObject::find(1, 7);
    EXPECT_EQ(other.type, 3);
    EXPECT_TRUE(other.passibility);
    EXPECT_EQ(other.address, engine::Vec2(0, 1));
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(FloorFiles, InitialObjectsAreThoseWithInitializeInFileOrder) {
    const std::vector<GameObjectDef> placed = DefGameObject::initialObjectByFloor(1);
    EXPECT_EQ(ids(placed), (std::vector<int>{0, 5, 7}));
    // The file's other dictionary with id 5, not the one find returns: that one has image 20 and
    // is not initialized. The two lookups can therefore give different records for the same id.
    EXPECT_EQ(placed[1].imageId, 99);
    EXPECT_EQ(placed[0].address, engine::Vec2(1, 2));
}

TEST_F(FloorFiles, AnObjectIdTheFileLacksGivesTheFreshRecordAndIsLogged) {
    const GameObjectDef missing = DefGameObject::find(1, 42);
    // An objectId of -1 is how a caller tells that nothing was found.
    EXPECT_EQ(missing.objectId, -1);
    EXPECT_EQ(missing.defaultFrame, 1);
    EXPECT_TRUE(log_.warned({"object_1.plist", "group 1", "objectId 42"}));
}

TEST_F(FloorFiles, BadObjectDictionariesKeepFreshValuesAndAreLogged) {
    const std::vector<GameObjectDef> placed = DefGameObject::initialObjectByFloor(2);
    // The element that is no dictionary gives no record, so ids 1 and 3 are neighbours here. The
    // assertion also guards placed[0] below.
    ASSERT_EQ(ids(placed), (std::vector<int>{1, 3}));
    const GameObjectDef& bad = placed[0];
    EXPECT_TRUE(bad.initialize);  // a bool in the file
    EXPECT_EQ(bad.imageId, 0);
    EXPECT_EQ(bad.eventId, 0);
    EXPECT_EQ(bad.defaultFrame, 2);
    // Each coordinate is read by itself: addressX gives 2 although addressY is missing and stays
    // 0.
    EXPECT_EQ(bad.address, engine::Vec2(2, 0));
    EXPECT_TRUE(log_.warned({"object_2.plist", "[0].imageId", "expected integer", "\"abc\""}));
    EXPECT_TRUE(log_.warned({"object_2.plist", "[0].eventId", "missing key"}));
    EXPECT_TRUE(log_.warned({"object_2.plist", "[0].addressY", "missing key"}));
    // The index is the place in the file, not in the list returned, where [1] is object 3.
    EXPECT_TRUE(log_.warned({"object_2.plist", "[1]", "expected dictionary"}));
    EXPECT_EQ(log_.problems().size(), 4u);
}
