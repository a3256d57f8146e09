/*
 * Sets up the first floor's grid, block and party, and answers one effect number of its own by
 * letting a random number hop above object 10; other effects go on to the base class.
 */
#include "game/floor/GameFloor1.h"

#include <cstdlib>

#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "game/hud/SpriteNumberLabel.h"

namespace Qv {

GameFloor1* GameFloor1::create() { return engine::createWithInit<GameFloor1>(); }

bool GameFloor1::init() {
    floorNumber = 1;
    gridSize = {10, 12};
    blockIds = {1};
    party = {16};
    return GameFloorAbstract::init();
}

void GameFloor1::setDefaultBlock() { currentBlockId = 1; }

void GameFloor1::runSpecificEffect(int effect, int argument) {
    if (effect == effectThundergon)
        runThundergon();
    else
        GameFloorAbstract::runSpecificEffect(effect, argument);
}

void GameFloor1::runThundergon() {
    const GameObjectDef& door = getExistsGameObjectDefByObjectId(thundergonObjectId);
    // A record with a negative id stands for an object that is not on the floor.
    if (door.objectId < 0) return;
    const engine::Point corner = addressToRealPoint(door.address);

    SpriteNumberLabel* label = SpriteNumberLabel::create();
    if (label == nullptr) return;
    label->setAlign(SpriteNumberLabel::ALIGN_CENTER);
    // lrand48 is never negative, so the remainder cannot pull the number below the base.
    label->setNumber(thundergonBase + static_cast<int>(lrand48() % thundergonSpread));
    label->setPosition({corner.x + cellSize / 2, corner.y - 48});
    addChild(label, 600);
    // Both jumps have no displacement, so the label lands where it began, after rising 40 and then
    // 20; RemoveSelf then takes it off the floor.
    label->runAction(engine::Sequence::create(engine::JumpBy::create(0.2f, {0, 0}, 40, 1),
                                              engine::JumpBy::create(0.1f, {0, 0}, 20, 1),
                                              engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
}

}  // namespace Qv
