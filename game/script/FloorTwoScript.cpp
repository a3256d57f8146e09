/*
 * Reads the saved player state and appends script steps for item combinations and item messages.
 * Each read fetches the player record anew, so an answer holds for the moment of the call. The
 * combinations share one helper for their common steps, then add their own closing messages and
 * hand the touches to the floor.
 */
#include "game/script/FloorTwoScript.h"

#include "game/app/ResponderId.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameBlockAbstract.h"

namespace Qv {

namespace {

using Block = GameBlockAbstract;

constexpr unsigned int goodEndingMark = 2;

// The steps every combination shares: the view closes, the new item is shown and given, the
// two parts are taken.
void pushCombination(int opening, int picture, int made, int partA, int partB) {
    // Ends without giving the touches to anyone, so each caller must close with pushResponder. In
    // combination A, message 450 and picture 24 come first, item 20 is given, and items 11 and 15
    // are taken.
    Block::pushHideModule(ResponderId::accessibleImage);
    Block::pushMessage(opening);
    Block::pushSimpleImage(picture);
    Block::pushAddItem(made);
    Block::pushRemoveItem(partA);
    Block::pushRemoveItem(partB);
}

}  // namespace

bool FloorTwoScript::flag(unsigned int block, unsigned int n) {
    return ModelPlayerFlag::isFlaged(static_cast<unsigned int>(ModelPlayer::find().id), block, n);
}

bool FloorTwoScript::holds(int itemId) { return ModelPlayer::hasItem(ModelPlayer::find(), itemId); }

int FloorTwoScript::gold() { return ModelPlayer::find().gold; }

bool FloorTwoScript::hasSeenGoodEnding() { return (ModelPlayer::find().systemFlag & goodEndingMark) != 0; }

void FloorTwoScript::pushCombinationA() {
    pushCombination(450, 24, 20, 11, 15);
    Block::pushMessage(451);
    Block::pushMessage(452);
    Block::pushResponder(ResponderId::floor);
}

void FloorTwoScript::pushCombinationB() {
    pushCombination(456, 40, 19, 18, 13);
    Block::pushMessage(457);
    Block::pushMessage(458);
    Block::pushResponder(ResponderId::floor);
}

void FloorTwoScript::pushCombinationC(int first, int second, int third) {
    pushCombination(first, 41, 24, 10, 16);
    Block::pushMessage(second);
    Block::pushMessage(third);
    Block::pushResponder(ResponderId::floor);
}

void FloorTwoScript::pushCombinationD() {
    // Part 19 is the item that combination B makes.
    pushCombination(459, 27, 23, 19, 22);
    Block::pushMessage(460);
    Block::pushResponder(ResponderId::floor);
}

void FloorTwoScript::pushDetailMessage(int message) {
    Block::pushMessage(message);
    Block::pushResponder(ResponderId::accessibleImage);
}

bool FloorTwoScript::pushDetailRow(std::initializer_list<DetailRow> table, int n, bool alternative) {
    // The first row for n wins. With alternative set, a row of 11, 400, 0 still gives 400, and one
    // of 11, 400, 401 gives 401.
    for (const DetailRow& row : table) {
        if (row.item != n) continue;
        pushDetailMessage(alternative && row.alternative != 0 ? row.alternative : row.message);
        return true;
    }
    return false;
}

}  // namespace Qv
