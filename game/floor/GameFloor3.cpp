/*
 * Lays out five areas around block 7 and picks the starting area from the floor the hero came
 * from. The view offsets chosen at the start and the scrolls in the transfer table must agree,
 * since both move the same layer.
 */
#include "game/floor/GameFloor3.h"

#include "engine/core/CreateWithInit.h"

namespace Qv {

namespace {

// The floor above, from which the hero may come down into the centre area.
constexpr unsigned int floorAbove = 4;

}  // namespace

// The scrolls come in opposite pairs, so leaving the centre and returning restores the view: 7 to
// 8 moves it by 288, and 8 to 7 by -288.
const std::vector<TransferRule> GameFloor3::transferTable = {
    {6, {}, {0, -320}, 7},
    {7, {{13, 20}, {14, 20}}, {0, 320}, 6},
    {7, {{9, 15}, {9, 16}}, {288, 0}, 8},
    {7, {{18, 15}, {18, 16}}, {-288, 0}, 9},
    {7, {{13, 10}, {14, 10}}, {0, -320}, 10},
    {8, {}, {-288, 0}, 7},
    {9, {}, {288, 0}, 7},
    {10, {}, {0, 320}, 7},
};

GameFloor3* GameFloor3::create() { return engine::createWithInit<GameFloor3>(); }

bool GameFloor3::init() {
    floorNumber = 3;
    gridSize = {28, 31};
    blockIds = {6, 7, 8, 9, 10};
    transferPoints = {{13, 20}, {14, 20}, {9, 15}, {9, 16}, {18, 15}, {18, 16}, {13, 10}, {14, 10}};
    return GameFloorAbstract::init();
}

void GameFloor3::setDefaultBlock() {
    if (previousFloorNumber == floorAbove) {
        currentBlockId = 7;
        setPosition(getPosition() + engine::Vec2(-288, 320));
        // Object 0 is placed by hand because its starting cell belongs to the arrival from below.
        changeObjectAddressWithObjectId(0, {13, 17});
    } else {
        currentBlockId = 6;
        // Scrolling from block 6 to 7 adds (0, -320), which turns this offset into the (-288, 320)
        // used above for the centre.
        setPosition(getPosition() + engine::Vec2(-288, 640));
    }
}

void GameFloor3::runFillWithStatue() { fillWithStatues({10, 22}, {17, 28}); }

void GameFloor3::transfer(engine::Vec2 address) {
    if (const TransferRule* rule = TransferRule::find(transferTable, currentBlockId, address, transferPoints))
        scrollToBlock(rule->scroll, rule->nextBlock);
}

}  // namespace Qv
