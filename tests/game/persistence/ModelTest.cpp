/*
 * Checks the player and flag records by changing them through the model classes and reading them
 * back, with find or with plain SQL on the save. The Records fixture gives each test a new save
 * with one default player and 16 flag rows. Item cases run as parameters on top of that fixture,
 * and the URL encoding test needs no save at all.
 */
#include <regex>
#include <string>

#include "SaveFolder.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

using Qv::ModelPlayer;
using Qv::ModelPlayerFlag;
using Qv::PlayerDef;

namespace {

// A save created as on the first start of the title.
class Records : public SaveFolder {
protected:
    // The order matters: the base sets up first, the tables must exist before the player, and the
    // flag rows need the id that find reads back.
    void SetUp() override {
        SaveFolder::SetUp();
        ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
        ModelPlayer::createDefaultPlayer();
        playerId_ = static_cast<unsigned int>(ModelPlayer::find().id);
        ModelPlayerFlag::createDefaultFlags(playerId_, 16);
    }
    unsigned int playerId_ = 0;
};

}  // namespace

TEST_F(Records, AFreshPlayerHoldsNothingAndKnowsWhenItWasCreated) {
    const PlayerDef player = ModelPlayer::find();
    EXPECT_GT(player.id, 0);
    EXPECT_EQ(player.name, "");
    EXPECT_EQ(player.systemFlag, 0u);
    EXPECT_EQ(player.gold, 0);
    // The OR is zero only if all three words are.
    EXPECT_EQ(player.items1 | player.items2 | player.items3, 0u);
    EXPECT_TRUE(std::regex_match(player.createdAt,
                                 std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})")))
        << player.createdAt;
}

TEST_F(Records, SaveWritesEveryColumn) {
    PlayerDef player = ModelPlayer::find();
    // The apostrophe would end a quoted SQL text early if the name were put into the statement as
    // it is.
    player.name = "O'Neil";
    player.systemFlag = 2;
    player.gold = -150;
    player.items3 = 5;
    player.createdAt = "2020/01/02 03:04:05";
    ModelPlayer::save(player);

    const PlayerDef stored = ModelPlayer::find();
    EXPECT_EQ(stored.id, player.id);
    EXPECT_EQ(stored.name, "O'Neil");
    EXPECT_EQ(stored.systemFlag, 2u);
    EXPECT_EQ(stored.gold, -150);
    EXPECT_EQ(stored.items3, 5u);
    EXPECT_EQ(stored.createdAt, "2020/01/02 03:04:05");
}

struct ItemCase {
    long item;
    uint32_t items1, items2, items3;  // the words after adding it to an empty record
    long absentNeighbour;             // an item that must still be missing
};

// Adds the parameter through WithParamInterface because Records already is a test fixture;
// TestWithParam would bring in a second Test base.
class ItemTest : public Records, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemTest, RoundTripsThroughTheSaveFile) {
    const ItemCase& c = GetParam();
    PlayerDef player = ModelPlayer::find();
    ModelPlayer::addItem(player, c.item);

    const PlayerDef stored = ModelPlayer::find();
    EXPECT_EQ(stored.items1, c.items1);
    EXPECT_EQ(stored.items2, c.items2);
    EXPECT_EQ(stored.items3, c.items3);
    // Items 96 and -1 fit none of the three 32-bit words: adding them changes nothing, and hasItem
    // must say no.
    const bool held = c.items1 || c.items2 || c.items3;
    EXPECT_EQ(ModelPlayer::hasItem(stored, c.item), held);
    EXPECT_FALSE(ModelPlayer::hasItem(stored, c.absentNeighbour));

    PlayerDef again = stored;
    ModelPlayer::removeItem(again, c.item);
    const PlayerDef cleared = ModelPlayer::find();
    EXPECT_EQ(cleared.items1 | cleared.items2 | cleared.items3, 0u);
}

// Item n sits in word n / 32 at bit n % 32: 40 is bit 8 of items2, 95 is bit 31 of items3. Most
// neighbours are chosen to catch a mixed-up word or a wrapped bit, such as 8 for 40, 63 for 95 and
// 0 for 96.
INSTANTIATE_TEST_SUITE_P(Items, ItemTest,
                         ::testing::Values(ItemCase{40, 0, 1u << 8, 0, 8},
                                           ItemCase{31, 0x80000000u, 0, 0, 30},
                                           ItemCase{0, 1, 0, 0, 32},
                                           ItemCase{95, 0, 0, 0x80000000u, 63},
                                           ItemCase{96, 0, 0, 0, 0},
                                           ItemCase{-1, 0, 0, 0, 31}));

TEST_F(Records, ItemThirtyOneIsStoredAsANegativeNumber) {
    PlayerDef player = ModelPlayer::find();
    ModelPlayer::addItem(player, 31);
    // Bit 31 is the sign bit of a 32-bit integer, so 0x80000000 reads as INT32_MIN in the column.
    EXPECT_EQ(queryInt("SELECT items1 FROM players"), INT32_MIN);
}

TEST_F(Records, FlagsAreSetPerBlockAndTellTheCurrentBlock) {
    // With no flag set anywhere the current block is 1.
    EXPECT_EQ(ModelPlayerFlag::getCurrentBlock(playerId_), 1u);

    ModelPlayerFlag::enFlag(playerId_, 3, 5);
    EXPECT_EQ(ModelPlayerFlag::find(playerId_, 3).flag, 32u);
    EXPECT_TRUE(ModelPlayerFlag::isFlaged(playerId_, 3, 5));
    EXPECT_FALSE(ModelPlayerFlag::isFlaged(playerId_, 2, 5));
    EXPECT_EQ(ModelPlayerFlag::getCurrentBlock(playerId_), 3u);

    ModelPlayerFlag::enFlag(playerId_, 12, 31);
    EXPECT_EQ(ModelPlayerFlag::find(playerId_, 12).flag, 0x80000000u);
    EXPECT_EQ(ModelPlayerFlag::getCurrentBlock(playerId_), 12u);

    // Flag 32 is one past the last bit. It must not wrap round to bit 0, which would leave 1 in
    // block 4.
    ModelPlayerFlag::enFlag(playerId_, 4, 32);
    EXPECT_EQ(ModelPlayerFlag::find(playerId_, 4).flag, 0u);
    EXPECT_FALSE(ModelPlayerFlag::isFlaged(playerId_, 12, 32));

    ModelPlayerFlag::deFlag(playerId_, 12, 31);
    EXPECT_EQ(ModelPlayerFlag::find(playerId_, 12).flag, 0u);
    // Clearing the only flag of block 12 takes the current block back to 3, where flag 5 is still
    // set.
    EXPECT_EQ(ModelPlayerFlag::getCurrentBlock(playerId_), 3u);
}

TEST_F(Records, AMissingFlagRowReadsAsZeroAndIsNeverWritten) {
    // The fixture makes 16 rows, so block 17 has none, and the record that comes back has id 0.
    // Setting a flag on it must neither add a row with that flag nor change an existing one.
    Qv::PlayerFlagDef missing = ModelPlayerFlag::find(playerId_, 17);
    EXPECT_EQ(missing.id, 0u);
    EXPECT_EQ(missing.flag, 0u);
    ModelPlayerFlag::enFlag(missing, 2);
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags WHERE flag != 0"), 0);
}

TEST_F(Records, ResettingFlagsKeepsSystemFlagAndGold) {
    PlayerDef player = ModelPlayer::find();
    player.systemFlag = 2;
    player.gold = 70;
    ModelPlayer::save(player);
    ModelPlayerFlag::enFlag(playerId_, 1, 0);
    ModelPlayerFlag::enFlag(playerId_, 9, 7);

    // Flags in two different blocks show that the reset covers more than the current one, while
    // the player's own row keeps its values.
    ModelPlayerFlag::resetAllFlags(playerId_);
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags WHERE flag != 0"), 0);
    EXPECT_EQ(ModelPlayerFlag::getCurrentBlock(playerId_), 1u);
    EXPECT_EQ(ModelPlayer::find().systemFlag, 2u);
    EXPECT_EQ(ModelPlayer::find().gold, 70);
}

TEST(CreatedAtUrlEncoding, ReplacesTheSlashesAndTheSpace) {
    // The separators appear even where parts are missing: "2024/03" has no day or time but still
    // gets its second %2F and the plus, and an empty text gives the separators alone. Colons stay
    // as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"2024/03/05 07:08:09", "2024%2F03%2F05+07:08:09"},
        {"2024/03", "2024%2F03%2F+"},
        {"", "%2F%2F+"},
    };
    for (const auto& [createdAt, encoded] : cases) {
        PlayerDef player;
        player.createdAt = createdAt;
        EXPECT_EQ(ModelPlayer::createdAtUrlEncodedCString(player), encoded) << createdAt;
    }
}
