/*
 * Plays the item bar on a 320 × 480 design with a save that holds chosen items: a tap selects, a
 * second tap on the same item opens its detail, and a drag scrolls the row. The items reach the
 * bar through the save, so start() gives them to the player before refresh() builds the row.
 * Pictures are found by a tag made from a base plus the item id, and the selection is read back
 * from their opacity.
 */
#include "game/hud/StageItemList.h"

#include <vector>

#include "game/app/StageItemListDelegate.h"
#include "tests/game/hud/HudStage.h"

namespace {

using Qv::StageItemList;

struct RecordingItemListDelegate : Qv::StageItemListDelegate {
    void showItemDetail(int item) override { details.push_back(item); }
    std::vector<int> details;
};

class StageItemListTest : public HudStage {
protected:
    StageItemList* start(std::initializer_list<int> items) {
        startDesign(640, 960);
        giveItems(items);
        StageItemList* bar = addResponding(StageItemList::create(), 2);
        bar->delegate = &delegate_;
        bar->refresh();
        return bar;
    }
    // The row lies inside the clipping node and is what scrolling moves, so item positions are
    // relative to the row and do not change in a drag.
    static engine::Node* row(StageItemList* bar) {
        return bar->getChildByTag(StageItemList::tagCliper)->getChildByTag(StageItemList::tagScroll);
    }
    // Gives null for an item that is not in the row. tapItem() needs a picture that exists, since
    // centreOf() reads through the pointer.
    static engine::Node* item(StageItemList* bar, int id) {
        return row(bar)->getChildByTag(StageItemList::tagItemSpriteStartFrom + id);
    }
    void tapItem(StageItemList* bar, int id) { harness().tap(centreOf(item(bar, id))); }
    // The items drawn at full opacity.
    static std::vector<int> selected(StageItemList* bar) {
        std::vector<int> ids;
        for (const engine::Node* picture : row(bar)->getChildren()) {
            // Takes off the base that item() adds, so 1000 has to stay equal to
            // tagItemSpriteStartFrom. A picture that is not at 255 must have exactly the dimmed
            // value 96.
            if (picture->getOpacity() == 255) ids.push_back(picture->getTag() - 1000);
            else EXPECT_EQ(picture->getOpacity(), 96);
        }
        return ids;
    }

    RecordingItemListDelegate delegate_;
};

TEST_F(StageItemListTest, RowPlacesHeldItemsInIdOrder42PointsApart) {
    StageItemList* bar = start({7, 3, 0, 50});  // 0 and 50 are held but never shown
    EXPECT_FLOAT_EQ(bar->getContentHeight(), 40);
    ASSERT_EQ(row(bar)->getChildrenCount(), 2u);
    // Item 3 comes first although 7 was given first, and the two shown items make a row of 2 × 42
    // = 84 points.
    EXPECT_EQ(item(bar, 3)->getPosition(), engine::Vec2(0, 4));
    EXPECT_EQ(item(bar, 7)->getPosition(), engine::Vec2(42, 4));
    EXPECT_FLOAT_EQ(row(bar)->getContentSize().width, 84);
    EXPECT_EQ(centreOf(item(bar, 3)), engine::Vec2(16, 70));  // the bar stands on the banner strip

    harness().drag({200, 70}, {20, 70}, 0.2);
    EXPECT_FLOAT_EQ(row(bar)->getPositionX(), 0);  // narrower than the screen: no scrolling
}

TEST_F(StageItemListTest, DraggingScrollsWithTheFingerWithinTheRow) {
    // Nine items make 9 × 42 = 378 points, 58 more than the screen shows, so the row can move
    // between -58 and 0.
    StageItemList* bar = start({1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_FLOAT_EQ(row(bar)->getContentSize().width, 378);
    // The drags run on the same bar and build on each other: 0 - 30 = -30, then -30 - 200 is held
    // at -58, then -58 + 280 is held at 0. Changing their order changes the expected values.
    const struct {
        float fromX, toX, y;
        float rowX;
    } drags[] = {
        {300, 270, 52, -30},   // follows the finger (on the bar, below the pictures)
        {300, 100, 52, -58},   // never further left than 320 − 378
        {20, 300, 52, 0},      // never right of 0
        {300, 200, 200, 0},    // a drag that begins above the bar does not scroll it
    };
    for (const auto& d : drags) {
        harness().drag({d.fromX, d.y}, {d.toX, d.y}, 0.2);
        EXPECT_FLOAT_EQ(row(bar)->getPositionX(), d.rowX) << d.fromX << " → " << d.toX;
    }
    EXPECT_TRUE(selected(bar).empty());

    // The finger stays on the item it moves with: the drag also counts as a tap on it.
    const engine::Vec2 onItem2 = centreOf(item(bar, 2));
    // The centre of item 2 is at x 58. The finger ends at 38 and the picture has moved the same 20
    // points left, so the touch begins and ends on one item.
    harness().drag(onItem2, onItem2 + engine::Vec2(-20, 0), 0.2);
    EXPECT_FLOAT_EQ(row(bar)->getPositionX(), -20);
    EXPECT_EQ(selected(bar), std::vector<int>{2});
}

TEST_F(StageItemListTest, TapsSelectMoveTheSelectionAndOpenTheSelectedItem) {
    StageItemList* bar = start({3, 7});
    EXPECT_EQ(bar->getSelectedItemId(), -1);

    tapItem(bar, 3);
    EXPECT_EQ(selected(bar), std::vector<int>{3});
    EXPECT_EQ(bar->getSelectedItemId(), 3);

    tapItem(bar, 7);
    EXPECT_EQ(selected(bar), std::vector<int>{7});

    // Only this second tap on the selected item asks for the detail. The earlier move from 3 to 7
    // left no entry, and opening also clears the selection.
    tapItem(bar, 7);
    EXPECT_EQ(delegate_.details, std::vector<int>{7});
    EXPECT_TRUE(selected(bar).empty());
    EXPECT_EQ(bar->getSelectedItemId(), -1);

    harness().tap({37, 70});  // the gap between the two pictures
    EXPECT_TRUE(selected(bar).empty());
}

// An item is picked only if the touch begins and ends on it. The remembered item must go back to
// -1 afterwards, or it could leak into the next touch.
TEST_F(StageItemListTest, ATouchFromOneItemToAnotherSelectsNothing) {
    StageItemList* bar = start({3, 7});
    harness().touch(engine::InputEvent::Type::TouchBegan, centreOf(item(bar, 3)));
    harness().touch(engine::InputEvent::Type::TouchEnded, centreOf(item(bar, 7)));
    EXPECT_TRUE(selected(bar).empty());
    EXPECT_EQ(bar->beganItemId, -1);
}

TEST_F(StageItemListTest, GainingOrLosingAnItemSavesItAndClearsTheSelection) {
    StageItemList* bar = start({3, 7});
    tapItem(bar, 3);
    // In id order 12 is the third item, so it lands at 2 × 42 = 84. The selection of item 3 is
    // lost although 3 is still held.
    bar->addItem(12);
    EXPECT_TRUE(Qv::ModelPlayer::hasItem(Qv::ModelPlayer::find(), 12));
    EXPECT_EQ(item(bar, 12)->getPositionX(), 84);
    EXPECT_EQ(bar->getSelectedItemId(), -1);

    tapItem(bar, 12);
    // The selected item is 12, not the removed one, and the selection is cleared all the same. The
    // others close the gap: 7 moves to 0 and 12 to 42.
    bar->removeItem(3);
    EXPECT_FALSE(Qv::ModelPlayer::hasItem(Qv::ModelPlayer::find(), 3));
    EXPECT_EQ(item(bar, 3), nullptr);
    EXPECT_EQ(item(bar, 7)->getPositionX(), 0);
    EXPECT_EQ(item(bar, 12)->getPositionX(), 42);
    EXPECT_EQ(bar->getSelectedItemId(), -1);
}

}  // namespace
