/*
 * Runs a floor whose guard paces between two columns as a chain of actions: each march step ends
 * in a callback that starts the next. The guard's record holds the cell being entered and its
 * sprite the cell being left, and comparing the two gives the direction of travel. The same step
 * scrolls a small window that copies the floor around the guard. Taps consult the march too: while
 * its tagged action runs inside the hall, an order to move goes to block 2 and not to the base
 * class.
 */
#include "game/floor/GameFloor2.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/floor/DefFloor.h"
#include "game/floor/DefGameObject.h"
#include "game/floor/SpriteObject.h"
#include "game/floor/SpritePerson.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameBlockHandler.h"

namespace Qv {

namespace {

// The guard turns back at these columns.
constexpr int leftTurn = 2;
constexpr int rightTurn = 17;
// The hall of block 2 spans columns 0 to 8; the guard watches it from columns 1 to 8.
constexpr int hallLastColumn = 8;
// The turning column 2 lies inside the watched range, so the guard keeps watching while it turns
// back there.
constexpr int watchFirstColumn = 1;
// The window: its size and place in the floor layer, and the rows and columns of the floor
// file its field copies.
constexpr float wipeSize = 64;
constexpr engine::Point wipePosition{12, 130};
constexpr int wipeFirstRow = 6;
constexpr int wipeLastRow = 11;
// Both limits are inclusive; createWipeField lowers them when the floor file has fewer rows or
// columns.
constexpr int wipeLastColumn = 20;
// A march step: one cell, then the poses 2, 1, 3, 1 on the spot.
constexpr float marchPoseDuration = 0.2f;

}  // namespace

// Each way has its return with the opposite scroll: 2 to 3 moves the layer by -288, and 3 to 2 by
// 288. The cells named here must also be in transferPoints, which init fills and transfer passes
// to the lookup.
const std::vector<TransferRule> GameFloor2::transferTable = {
    {2, {}, {-288, 0}, 3},        {3, {{9, 8}}, {288, 0}, 2}, {3, {{13, 10}, {14, 10}}, {0, 320}, 4},
    {3, {{18, 6}}, {-288, 0}, 5}, {4, {}, {0, -320}, 3},      {5, {}, {288, 0}, 3},
};

GameFloor2* GameFloor2::create() { return engine::createWithInit<GameFloor2>(); }

bool GameFloor2::init() {
    floorNumber = 2;
    gridSize = {28, 22};
    blockIds = {2, 3, 4, 5};
    transferPoints = {{9, 8}, {13, 10}, {14, 10}, {18, 6}};
    return GameFloorAbstract::init();
}

void GameFloor2::setDefaultBlock() {
    const auto playerId = static_cast<unsigned int>(ModelPlayer::find().id);
    if (ModelPlayerFlag::isFlaged(playerId, 3, 8)) {
        currentBlockId = 4;
        // The sum of the scrolls from block 2 to 3 (-288, 0) and from 3 to 4 (0, 320), so the view
        // is where walking there would have put it.
        setPosition(getPosition() + engine::Vec2(-288, 320));
    } else {
        currentBlockId = 2;
    }
}

void GameFloor2::transfer(engine::Vec2 address) {
    if (const TransferRule* rule = TransferRule::find(transferTable, currentBlockId, address, transferPoints))
        scrollToBlock(rule->scroll, rule->nextBlock);
}

// --- the guard's watch ---

bool GameFloor2::isVanguardWatching() {
    // Before the march the guard's id is still 0, the hero's own: a walking hero is no guard.
    if (currentBlockId != vanguardBlockId || vanguardObjectId == currentHeroObjectId) return false;
    const GameObjectDef& guard = getExistsGameObjectDefByObjectId(vanguardObjectId);
    const SpriteAbstract* sprite = guard.objectId < 0 ? nullptr : getObjectSprite(guard.objectId);
    if (sprite == nullptr) return false;
    // The action carries this tag for the whole step, the poses on the spot included, so the guard
    // also watches while it marches in place.
    const engine::Action* march = sprite->getActionByTag(tagVanguardAction);
    return march != nullptr && !march->isDone() && guard.address.x >= watchFirstColumn &&
           guard.address.x <= hallLastColumn;
}

void GameFloor2::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (!touches.empty() && touches.front() != nullptr &&
        respondableArea.containsPoint(touches.front()->getLocation()) && isVanguardWatching()) {
        const engine::Vec2 address = touchedAddress(touches.front()->getLocation());
        // A tap outside the grid gets an empty route and so falls through to the base handling.
        const std::vector<int> route = isInsideGrid(address) ? heroRouteTo(address) : std::vector<int>{};
        const int heroCell = addressToIndex(getExistsGameObjectDefByObjectId(currentHeroObjectId).address);
        // A route that begins on the hero's own cell moves nobody, so it does not count as an
        // order to move.
        if (!route.empty() && route.front() != heroCell) {
            // Holds a reference so that the floor outlives the call into the block, whatever that
            // call releases.
            const engine::RefPtr<GameFloorAbstract> keep(this);
            auto* receiver =
                dynamic_cast<VanguardFailureDelegate*>(GameBlockHandler::getEventInstance(vanguardBlockId));
            if (receiver != nullptr)
                receiver->launchVanguardFailure();
            else
                engine::logWarning("no-block-class", "floor 2: block 2 does not answer launchVanguardFailure; the tap is ignored");
            // Reached with or without a receiver, so a refused tap does not move the hero even
            // when block 2 cannot answer.
            return;
        }
    }
    GameFloorAbstract::respondOnTouchesBegan(touches, event);
}

// --- the march ---

void GameFloor2::startVanguard(int objectId) {
    const GameObjectDef& guard = getExistsGameObjectDefByObjectId(objectId);
    auto* sprite = dynamic_cast<SpritePerson*>(guard.objectId < 0 ? nullptr : getObjectSprite(objectId));
    if (sprite == nullptr) return;
    vanguardObjectId = objectId;
    // Puts the sprite's cell one to the left of the record, which vanguardEachStep reads as travel
    // to the right; a guard at column 17 or beyond still starts to the left.
    sprite->setAddress({guard.address.x - 1, guard.address.y});
    removeChildByTag(tagWipe);  // a march started again gets a fresh window
    if (engine::ClippingNode* wipe = createWipe(guard)) addChild(wipe, 800, tagWipe);
    vanguardEachStep(sprite);
}

void GameFloor2::stopVanguard() {
    if (getExistsGameObjectDefByObjectId(vanguardObjectId).objectId < 0) return;
    // This also drops the callback at the end of the step, so the chain of steps ends and
    // isVanguardWatching finds no march.
    if (SpriteAbstract* sprite = getObjectSprite(vanguardObjectId)) sprite->stopAllActions();
}

void GameFloor2::hideWipe() {
    // A march that is still running sets the visibility again at its next step, so the guard has
    // to be stopped first for the window to stay hidden.
    if (engine::Node* wipe = getChildByTag(tagWipe)) wipe->setVisible(false);
}

void GameFloor2::switchCharacter(int objectId) { currentHeroObjectId = objectId; }

void GameFloor2::vanguardEachStep(SpritePerson* guard) {
    GameObjectDef& record = getExistsGameObjectDefByObjectId(vanguardObjectId);
    if (guard == nullptr || record.objectId < 0) return;
    const float column = record.address.x;
    // The sprite still holds the cell it came from. At column 16 after 17 it holds 17, so the
    // guard goes on left; at column 2 neither test passes and it turns right.
    const bool stepsLeft = column >= rightTurn || (column > leftTurn && guard->getAddress().x > column);
    const int step = stepsLeft ? -1 : 1;
    const int facing = stepsLeft ? 4 : 3;
    guard->setDirection(facing);
    engine::Animate* march = guard->createPoseAnimation(facing, {2, 1, 3, 1}, marchPoseDuration);

    // The sprite takes the present cell before the record moves on. The route below runs between
    // the two, and the next step reads its direction from them.
    guard->setAddress({column, record.address.y});
    record.address.x = column + static_cast<float>(step);  // the guard's march leaves the terrain alone
    engine::Node* wipe = getChildByTag(tagWipe);
    // Shown only when the cell left and the cell entered are both outside the hall: a step from 9
    // to 10 shows it, while 8 to 9 and 9 to 8 hide it.
    if (wipe != nullptr) wipe->setVisible(record.address.x > hallLastColumn && column > hallLastColumn);

    const std::vector<int> route = inspectRoute(terrain, -1, guard->getAddress(), record.address);
    std::vector<engine::FiniteTimeAction*> actions = createMoveSequence(route, record);
    actions.push_back(march);
    // The floor is looked up through the sprite's parent, so a guard that has been taken off the
    // floor ends the chain here.
    actions.push_back(engine::CallFuncN::create([](engine::Node* sprite) {
        if (auto* floor = dynamic_cast<GameFloor2*>(sprite->getParent()))
            floor->vanguardEachStep(dynamic_cast<SpritePerson*>(sprite));
    }));
    const int lastDirection = getMoveSequenceLastDirection(route, record.address, record);
    // A result of 0 leaves the facing that was set before the step.
    if (lastDirection != 0) guard->setDirection(lastDirection);
    engine::FiniteTimeAction* sequence = engine::Sequence::create(actions);
    sequence->setTag(tagVanguardAction);
    guard->move(sequence);

    if (wipe == nullptr) return;
    // The field slides against the step, over the same time as one cell's walk, so the copy in the
    // middle of the window appears to advance.
    if (engine::Node* field = wipe->getChildByTag(tagWipeField))
        field->runAction(engine::MoveBy::create(stepDuration, {-cellSize * static_cast<float>(step), 0}));
    if (auto* copy = dynamic_cast<SpritePerson*>(wipe->getChildByTag(tagWipeVanguard))) copy->walk(facing);
}

// --- the picture-in-picture window ---

engine::ClippingNode* GameFloor2::createWipe(const GameObjectDef& guard) const {
    // The stencil fills the whole square, and only what lies within it is drawn, which crops the
    // much larger field to the window.
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawPolygon({{0, 0}, {0, wipeSize}, {wipeSize, wipeSize}, {wipeSize, 0}}, {0, 0, 0, 255}, 2,
                         {0, 0, 0, 255});
    engine::ClippingNode* wipe = engine::ClippingNode::create(stencil);
    if (wipe == nullptr) return nullptr;
    wipe->setInverted(false);
    wipe->setPosition(wipePosition);

    if (engine::Node* field = createWipeField(guard)) wipe->addChild(field, 200, tagWipeField);
    if (SpritePerson* copy = SpritePerson::create(guard)) {
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setPosition({wipeSize / 2, wipeSize / 2});
        wipe->addChild(copy, 500, tagWipeVanguard);
    }
    engine::DrawNode* frame = engine::DrawNode::create();
    frame->drawPolygon({{2, 2}, {2, wipeSize - 2}, {wipeSize - 2, wipeSize - 2}, {wipeSize - 2, 2}}, {0, 0, 0, 0}, 3,
                       {178, 178, 178, 255});
    wipe->addChild(frame, 800);
    return wipe;
}

engine::Node* GameFloor2::createWipeField(const GameObjectDef& guard) const {
    engine::Layer* field = engine::Layer::create();
    if (field == nullptr) return nullptr;
    field->setAnchorPoint({0, 0});
    field->setIgnoreAnchorPointForPosition(false);
    field->setContentSize({wipeSize, wipeSize});
    // The guard's column and row cancel out against fieldPoint: the centre of its cell lands at x
    // = cellSize, y = wipeSize - cellSize for any address. From there vanguardEachStep only has to
    // shift the field by whole cells.
    field->setPosition(
        {cellSize / 2 - cellSize * guard.address.x, cellSize * guard.address.y - cellSize + cellSize / 2});
    // A cell's picture in the field: its bottom-left corner, with row 0 of the grid at the top.
    const auto fieldPoint = [](float column, float row) {
        return engine::Point{cellSize * column, wipeSize - cellSize * row - cellSize};
    };

    const FloorDef floor =
        DefFloor::read(floorNumber, static_cast<int>(gridSize.width), static_cast<int>(gridSize.height));
    // With no rows read the limit becomes -1 and the loop does not run.
    const int lastRow = std::min(wipeLastRow, static_cast<int>(floor.image.size()) - 1);
    for (int row = wipeFirstRow; row <= lastRow; ++row) {
        const std::vector<int>& tiles = floor.image[static_cast<size_t>(row)];
        const int lastColumn = std::min(wipeLastColumn, static_cast<int>(tiles.size()) - 1);
        for (int column = 0; column <= lastColumn; ++column) {
            const int tile = tiles[static_cast<size_t>(column)];
            if (tile == 0) continue;
            if (engine::Sprite* sprite =
                    createTileSprite(tile, fieldPoint(static_cast<float>(column), static_cast<float>(row))))
                field->addChild(sprite, tileZOrder);
        }
    }

    // These are the records the floor starts with, so the window does not follow objects that have
    // changed since.
    for (const GameObjectDef& record : DefGameObject::initialObjectByFloor(floorNumber)) {
        const int row = static_cast<int>(record.address.y);
        const bool isObject = record.type == GameObjectDef::typeObject;
        SpriteAbstract* copy =
            isObject ? static_cast<SpriteAbstract*>(SpriteObject::create(record)) : SpritePerson::create(record);
        if (copy == nullptr) continue;  // the missing frame has been logged
        copy->setPosition(fieldPoint(record.address.x, record.address.y));
        // Lower rows cover higher ones, and a passable object goes one below its row: in row 9 a
        // person gets 509 and a passable object 508, so the person stands on top.
        field->addChild(copy, 500 + row - (isObject && record.passibility ? 1 : 0));
        if (auto* person = dynamic_cast<SpritePerson*>(copy)) person->walk(record.defaultFrame);
    }
    return field;
}

}  // namespace Qv
