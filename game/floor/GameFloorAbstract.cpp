/*
 * Runs one floor of the tower: it draws the tiles and objects read from the floor's tables and
 * carries out walks, turns, animations, scrolls and effects. A floor entered through enter starts
 * with empty lists, and render fills them before anything can be found or moved. Records, terrain
 * values and sprites describe the same objects and are changed together, the objectId of a record
 * giving the tag of its sprite. A tap is handed to the current block with its target cell; moveTo
 * plans and animates a walk, and its end comes back through onMoved, which asks the current block
 * for its next event.
 */
#include "game/floor/GameFloorAbstract.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/app/GameApplication.h"
#include "game/app/GameFloorDelegate.h"
#include "game/floor/DefFloor.h"
#include "game/floor/DefGameObject.h"
#include "game/floor/FloorEffects.h"
#include "game/floor/FloorWalkPlanner.h"
#include "game/floor/FloorRegistry.h"
#include "game/floor/SpriteObject.h"
#include "game/floor/SpritePerson.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/modules/DefinitionFile.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"

namespace Qv {

namespace {

constexpr int walkable = FloorGrid::walkable;
constexpr int blocked = FloorGrid::blocked;
// Added to the row to give a z-order, so that what stands lower on the screen covers what stands
// behind it: a person in row 3 is drawn at 503, one in row 4 at 504.
constexpr int personZOrderBase = 500;

std::string describe(engine::Vec2 address) {
    std::string text = "(";  // built by appending: GCC 12 misreports "(" + std::string as overlapping
    text += std::to_string(static_cast<int>(address.x)) + ", " + std::to_string(static_cast<int>(address.y)) + ")";
    return text;
}

// The floor a sprite stands on; call-backs of walks reach the floor through it, so that a
// sprite that has left its floor does nothing.
GameFloorAbstract* floorOf(engine::Node* sprite) {
    // A sprite without a parent gives null too, as a dynamic_cast of null is null; callers test
    // the result before they use the floor.
    return sprite ? dynamic_cast<GameFloorAbstract*>(sprite->getParent()) : nullptr;
}

}  // namespace

// Both names are references into the session, so a value set there is seen here at once, and the
// other way round.
engine::Point& GameFloorAbstract::defaultPosition = GameApplication::getSession().defaultPosition;
engine::Rect& GameFloorAbstract::respondableArea = GameApplication::getSession().respondableArea;

// --- creation ---

void GameFloorAbstract::enter(int floorNumber, unsigned int previousFloorNumber) {
    engine::RefPtr<GameFloorAbstract>& instance = GameApplication::getSession().currentFloor;
    // The session lets go of the old floor before the new one is made. If the registry then gives
    // null, the session is left without a current floor rather than with the old one.
    instance = nullptr;
    GameFloorAbstract* floor = FloorRegistry::create(floorNumber);
    if (floor == nullptr) return;
    instance = floor;
    floor->previousFloorNumber = previousFloorNumber;
    // Terrain and records stay empty until render reads them from the tables.
    floor->terrain.clear();
    floor->gameObjectDefs.clear();
}

// Checks, without changing the session, that the floor has a registered class and both of its
// definition files. The first thing found lacking is logged and ends the check.
bool GameFloorAbstract::canEnter(int floorNumber) {
    if (!FloorRegistry::contains(floorNumber)) {
        engine::logError("no-floor-class", "no floor class is registered for floor " + std::to_string(floorNumber));
        return false;
    }
    for (const char* table : {DefFloor::table, DefGameObject::table}) {
        const std::string name = DefinitionFile::fileName(table, floorNumber);
        if (!engine::FileUtils::getInstance().isFileExist(name)) {
            engine::logError("missing-file", "floor " + std::to_string(floorNumber) + " cannot be entered: " + name +
                             " is missing");
            return false;
        }
    }
    return true;
}

GameFloorAbstract* GameFloorAbstract::getInstance() { return GameApplication::getSession().currentFloor.get(); }

void GameFloorAbstract::releaseInstance() { GameApplication::getSession().currentFloor = nullptr; }

bool GameFloorAbstract::init() {
    if (!engine::Layer::init()) return false;
    currentHeroObjectId = 0;
    // With the anchor at (0, 0) and not ignored, the layer's position is its lower left corner,
    // and touchedAddress can read the scrolled distance straight from it.
    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(false);
    setContentSize(engine::Director::getInstance().getVisibleSize());
    // Reads blockIds and floorNumber, so a derived floor has to set them before it calls this.
    // Without blocks, currentBlockId keeps the value it had.
    if (blockIds.empty())
        engine::logWarning("bad-value", "floor " + std::to_string(floorNumber) + " has no blocks");
    else
        currentBlockId = blockIds.front();
    return true;
}

// --- rendering and placing ---

void GameFloorAbstract::render() {
    // The terrain has to be in place first, because the records placed further down write their
    // blocked cells into it; assigning it afterwards would wipe those marks.
    const FloorDef floor =
        DefFloor::read(floorNumber, static_cast<int>(gridSize.width), static_cast<int>(gridSize.height));
    terrain = floor.terrain;
    // A picture number of 0 stands for a cell without a tile.
    for (size_t row = 0; row < floor.image.size(); ++row)
        for (size_t column = 0; column < floor.image[row].size(); ++column)
            if (floor.image[row][column] != 0)
                placeTile(floor.image[row][column], static_cast<int>(column), static_cast<int>(row));

    // The list is complete before the first sprite is placed. Records outside the grid are left
    // out of it, so later look-ups and walks do not meet them.
    gameObjectDefs.clear();
    for (const GameObjectDef& record : DefGameObject::initialObjectByFloor(floorNumber))
        if (isPlaceable(record)) gameObjectDefs.push_back(record);
    // Placing runs over a copy, so a change to gameObjectDefs in the meantime cannot upset the
    // loop.
    const std::vector<GameObjectDef> placed = gameObjectDefs;
    for (const GameObjectDef& record : placed) {
        // Blocks the cell also for a record that is neither object nor person, for which
        // placeObject adds no sprite.
        if (!record.passibility) setTerrainValueAt(record.address, blocked);
        placeObject(record);
    }
}

// The batch node only supplies the texture; the sprite is returned without a parent and the caller
// adds it. Its anchor is the lower left corner, which is the corner of the cell that
// addressToRealPoint returns.
engine::Sprite* GameFloorAbstract::createTileSprite(int tile, engine::Point position) {
    const std::string name = "field_" + std::to_string(tile) + ".png";
    engine::SpriteBatchNode* batch = SpriteCacheCenter::getInstance()->getOrCreateSpriteBatchNodeWithName(name);
    engine::Sprite* sprite = batch ? engine::Sprite::createWithTexture(batch->getTexture()) : nullptr;
    if (sprite == nullptr) return nullptr;  // the missing picture has been logged
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    return sprite;
}

void GameFloorAbstract::placeTile(int tile, int column, int row) {
    if (engine::Sprite* sprite =
            createTileSprite(tile, addressToRealPoint({static_cast<float>(column), static_cast<float>(row)})))
        addChild(sprite, tileZOrder);
}

// Gate for both ways onto the floor, render and putAdditionalObjectWithObjectId. A record outside
// the grid is reported with its file, id and cell, and the caller then skips it.
bool GameFloorAbstract::isPlaceable(const GameObjectDef& record) const {
    if (isInsideGrid(record.address)) return true;
    engine::logWarning("bad-value", objectFileName() + ": objectId " + std::to_string(record.objectId) + ": " +
                       DefGameObject::columnAddressX + ", " + DefGameObject::columnAddressY + " " +
                       describe(record.address) + " lie outside the " +
                       std::to_string(static_cast<int>(gridSize.width)) + " x " +
                       std::to_string(static_cast<int>(gridSize.height)) + " grid; the object is not placed");
    return false;
}

void GameFloorAbstract::placeObject(const GameObjectDef& record) {
    if (record.type == GameObjectDef::typeObject) putObjectWithDef(record);
    if (record.type == GameObjectDef::typePerson) putPersonWithDef(record);
}

void GameFloorAbstract::putObjectWithDef(const GameObjectDef& record) {
    if (!record.passibility) setTerrainValueAt(record.address, blocked);
    // A passable object lies one step lower than its row, so that a person on the same cell is
    // drawn over it: in row 7 the object gets 7 + 500 - 1 = 506 and the person 507. An impassable
    // object gets 507 itself.
    const int zOrder = static_cast<int>(record.address.y + personZOrderBase - (record.passibility ? 1 : 0));
    addObjectSprite(SpriteObject::create(record), record, zOrder);
}

void GameFloorAbstract::putPersonWithDef(const GameObjectDef& record) {
    if (!record.passibility) setTerrainValueAt(record.address, blocked);
    SpritePerson* person = SpritePerson::create(record);
    // addObjectSprite accepts a null person, hence the test only before walk, which starts the
    // person in the facing given by its default frame.
    addObjectSprite(person, record, static_cast<int>(record.address.y + personZOrderBase));
    if (person != nullptr) person->walk(record.defaultFrame);
}

// The tag ties sprite and record together, as getObjectSprite searches for the same sum. With a
// null sprite the record and its blocked cell remain, so an object may exist without a picture,
// and the methods below allow for that.
void GameFloorAbstract::addObjectSprite(SpriteAbstract* sprite, const GameObjectDef& record, int zOrder) {
    if (sprite == nullptr) return;  // its missing frame has been logged
    sprite->setPosition(addressToRealPoint(record.address));
    addChild(sprite, zOrder, tagObjectStartFrom + record.objectId);
}

// --- blocks ---

GameBlockAbstract* GameFloorAbstract::getInitialGameBlock() { return GameBlockHandler::getEventInstance(currentBlockId); }

GameBlockAbstract* GameFloorAbstract::getCurrentBlock() const {
    return GameBlockHandler::getEventInstance(currentBlockId);
}

void GameFloorAbstract::loadAllBlocks(GameEventDelegate* eventDelegate, GameEventFloorDelegate* floorReceiver,
                                      GameEventItemDelegate* itemDelegate) {
    // The loop works on a copy of the ids and holds each block while it loads, so neither a change
    // to blockIds nor a release of the block during load() can pull them away. An id without a
    // block is passed over.
    const std::vector<int> ids = blockIds;
    for (int blockId : ids) {
        GameBlockAbstract* block = GameBlockHandler::getEventInstance(blockId);
        if (block == nullptr) continue;
        const engine::RefPtr<GameBlockAbstract> keep(block);
        // The three receivers are set before load(), so that they are already there for whatever
        // it does.
        block->eventDelegate = eventDelegate;
        block->floorDelegate = floorReceiver;
        block->itemDelegate = itemDelegate;
        block->load();
    }
}

// --- records ---

GameObjectDef& GameFloorAbstract::getExistsGameObjectDefByObjectId(int objectId) {
    static GameObjectDef missing;
    if (GameObjectDef* record = grid.findRecord(objectId)) return *record;
    missing.objectId = -1;
    return missing;
}

GameObjectDef GameFloorAbstract::getGameObjectDefAtAddress(engine::Vec2 address) const {
    return grid.recordAt(address, currentHeroObjectId);
}

// Null both when no child has the tag and when the child is not a SpriteAbstract.
SpriteAbstract* GameFloorAbstract::getObjectSprite(int objectId) const {
    return dynamic_cast<SpriteAbstract*>(getChildByTag(tagObjectStartFrom + objectId));
}

SpritePerson* GameFloorAbstract::getPersonSprite(int objectId) const {
    return dynamic_cast<SpritePerson*>(getObjectSprite(objectId));
}

std::string GameFloorAbstract::objectFileName() const {
    return DefinitionFile::fileName(DefGameObject::table, floorNumber);
}

// --- grid ---

float GameFloorAbstract::visibleHeight() const { return engine::Director::getInstance().getVisibleSize().height; }

// Rows count downwards from the top while points count upwards, and the last cellSize leads from
// the upper to the lower edge of the cell. With a visible height of 480, a default position of (0,
// 0) and cells of 32 points, cell (2, 3) gives x = 64 and y = 480 - 96 - 32 = 352.
engine::Point GameFloorAbstract::addressToRealPoint(engine::Vec2 address) const {
    return {defaultPosition.x + cellSize * address.x,
            visibleHeight() - defaultPosition.y - cellSize * address.y - cellSize};
}

int GameFloorAbstract::addressToIndex(engine::Vec2 address) const { return grid.addressToIndex(address); }

engine::Vec2 GameFloorAbstract::indexToAddress(int index) const { return grid.indexToAddress(index); }

bool GameFloorAbstract::isInsideGrid(engine::Vec2 address) const { return grid.isInsideGrid(address); }

bool GameFloorAbstract::isSameAddress(engine::Vec2 a, engine::Vec2 b) { return FloorGrid::isSameAddress(a, b); }

bool GameFloorAbstract::isNeighbourAddress(engine::Vec2 a, engine::Vec2 b) {
    return FloorGrid::isNeighbourAddress(a, b);
}

int GameFloorAbstract::directionBetween(engine::Vec2 from, engine::Vec2 to) {
    return FloorGrid::directionBetween(from, to);
}

std::vector<int> GameFloorAbstract::inspectRoute(const std::vector<int>& routeGrid, int objectId, engine::Vec2 from,
                                                 engine::Vec2 to) const {
    return grid.inspectRoute(routeGrid, objectId, from, to);
}

int GameFloorAbstract::getTerrainValueAt(engine::Vec2 address) const { return grid.getTerrainValueAt(address); }

// --- touches ---

engine::Vec2 GameFloorAbstract::touchedAddress(engine::Point location) const {
    const engine::Point layer = getPosition();
    const float column = std::floor(location.x / cellSize) - std::floor(layer.x / cellSize);
    const float row = std::floor((visibleHeight() - defaultPosition.y - location.y) / cellSize) +
                      std::floor(layer.y / cellSize);
    return {column, row};
}

// An empty route means that there is no hero or no way to the cell; the tap handler drops the tap
// in both cases.
std::vector<int> GameFloorAbstract::heroRouteTo(engine::Vec2 address) {
    const GameObjectDef hero = getExistsGameObjectDefByObjectId(currentHeroObjectId);
    if (hero.objectId < 0) return {};
    return inspectRoute(terrain, getGameObjectDefAtAddress(address).objectId, hero.address, address);
}

// A scroll that is done but still attached to the layer no longer counts, so input is not held up
// by it.
bool GameFloorAbstract::isTransferring() const {
    const engine::Action* scroll = getActionByTag(tagTransferAction);
    return scroll != nullptr && !scroll->isDone();
}

// Only the first touch counts. A tap is dropped outside the respondable area, during a scroll,
// without a hero, while the hero's sprite is moving, and on a cell that is outside the grid or has
// no route. That keeps a new walk from starting on top of a running one.
void GameFloorAbstract::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || touches.front() == nullptr) return;
    const engine::Point location = touches.front()->getLocation();
    if (!respondableArea.containsPoint(location) || isTransferring()) return;
    const GameObjectDef hero = getExistsGameObjectDefByObjectId(currentHeroObjectId);
    if (hero.objectId < 0) return;
    const SpriteAbstract* heroSprite = getObjectSprite(hero.objectId);
    if (heroSprite != nullptr && heroSprite->isMoving()) return;

    const engine::Vec2 address = touchedAddress(location);
    if (!isInsideGrid(address) || heroRouteTo(address).empty()) return;
    // The launched script may replace the session's floor; this reference keeps the object alive
    // until the method returns.
    const engine::RefPtr<GameFloorAbstract> keep(this);
    if (GameBlockAbstract* block = getCurrentBlock())
        block->launchAfterMoveTo(address, hero.objectId, getGameObjectDefAtAddress(address).eventId);
}

// --- transfers ---

void GameFloorAbstract::transferIfNeeded(engine::Vec2 address) {
    // One scroll has to finish before the next may begin. The points are copied and the floor is
    // held, because transfer is open to derived floors and may change both.
    if (isTransferring()) return;
    const engine::RefPtr<GameFloorAbstract> keep(this);
    const std::vector<engine::Point> points = transferPoints;
    for (engine::Point point : points)
        if (isSameAddress(point, address)) transfer(address);
}

void GameFloorAbstract::scrollToBlock(engine::Vec2 offset, int nextBlockId) {
    engine::Action* scroll = engine::MoveBy::create(0.5f, offset);
    // The tag is what isTransferring looks for, so it has to be set before the action runs.
    scroll->setTag(tagTransferAction);
    runAction(scroll);
    // The block changes at once, although the picture keeps moving for half a second. From here on
    // getCurrentBlock gives the next block, also to a delegate that asks during onTransfered.
    currentBlockId = nextBlockId;
    const engine::RefPtr<GameFloorAbstract> keep(this);
    if (floorDelegate != nullptr) floorDelegate->onTransfered(nextBlockId);
}

// --- walks ---

engine::FiniteTimeAction* GameFloorAbstract::createZOrderUpdate() const {
    // The call-back takes the floor from the sprite when it runs instead of capturing this, so it
    // does no harm if the floor is gone by then.
    return engine::CallFuncN::create([](engine::Node* sprite) {
        if (GameFloorAbstract* floor = floorOf(sprite)) floor->moveSequenceEachStepCallback(sprite);
    });
}

void GameFloorAbstract::moveSequenceEachStepCallback(engine::Node* sprite) {
    // Reverses the y part of addressToRealPoint and rounds to the nearest row, since a walking
    // sprite may be between two cells. In the example there, y = 352 gives (480 - 0 - 32 - 352) /
    // 32 = 3 and so the z-order 503.
    const double row =
        std::round((static_cast<double>(visibleHeight()) - defaultPosition.y - cellSize - sprite->getPositionY()) /
                   cellSize);
    sprite->setLocalZOrder(static_cast<int>(row + personZOrderBase));
}

// Makes one action per cell of the route; an empty route gives an empty list. The start cell is
// taken from record.address and serves only to find the direction of the first step, so the record
// passed in must still hold the cell where the walk begins.
std::vector<engine::FiniteTimeAction*> GameFloorAbstract::createMoveSequence(const std::vector<int>& route,
                                                                             const GameObjectDef& record) const {
    const SpritePerson* person = record.type == GameObjectDef::typePerson ? getPersonSprite(record.objectId) : nullptr;
    std::vector<engine::FiniteTimeAction*> actions;
    engine::Vec2 previous = record.address;
    int counter = 0;
    for (int index : route) {
        const engine::Vec2 cell = indexToAddress(index);
        std::vector<engine::FiniteTimeAction*> step{engine::MoveTo::create(stepDuration, addressToRealPoint(cell)),
                                                    createZOrderUpdate()};
        if (person != nullptr) {
            int direction = directionBetween(previous, cell);
            // No direction between the two cells: the person keeps the facing it has.
            if (direction == 0) direction = person->getCurrentFrame();
            // The poses follow the cycle 1, 2, 1, 3: steps 0 and 2 show pose 1, step 1 pose 2,
            // step 3 pose 3, and step 4 begins again with 1.
            const int pose = counter % 4 == 1 ? 2 : counter % 4 == 3 ? 3 : 1;
            step.push_back(person->createPoseAnimation(direction, {pose}, stepDuration / 2));
            previous = cell;
            ++counter;
        }
        actions.push_back(engine::Spawn::create(step));
    }
    return actions;
}

int GameFloorAbstract::getMoveSequenceLastDirection(const std::vector<int>& route, engine::Vec2 target,
                                                    const GameObjectDef& record) const {
    return FloorWalkPlanner(grid).lastDirection(route, record.address, target, storedDirectionOf(record));
}

// A sprite's current frame doubles as its facing. Without a sprite the default frame of the record
// takes its place.
int GameFloorAbstract::storedDirectionOf(const GameObjectDef& record) const {
    const SpriteAbstract* sprite = getObjectSprite(record.objectId);
    return sprite ? sprite->getCurrentFrame() : record.defaultFrame;
}

// Plans the walk, then brings records and terrain to their final state before the sprite sets off,
// so that logic running during the walk already sees the new cell. A turn, a walk that leads
// nowhere and a walk without a sprite call onMoved at once; an animated walk calls it from its
// last action. The script depends on that call to go on.
void GameFloorAbstract::moveTo(int objectId, engine::Vec2 target) {
    const GameObjectDef record = getExistsGameObjectDefByObjectId(objectId);
    if (record.objectId < 0) return;
    const engine::RefPtr<GameFloorAbstract> keep(this);
    const engine::RefPtr<SpriteAbstract> sprite(getObjectSprite(objectId));
    SpritePerson* person = dynamic_cast<SpritePerson*>(sprite.get());
    if (!isInsideGrid(target))
        engine::logWarning("bad-address", "floor " + std::to_string(floorNumber) + ": object " + std::to_string(objectId) +
                           " sent to " + describe(target) + ", outside the grid; it stays where it is");
    const bool isHero = objectId == currentHeroObjectId;

    const FloorWalkPlanner::Walk plan =
        FloorWalkPlanner(grid).planWalk(record, target, currentHeroObjectId, storedDirectionOf(record));
    if (plan.kind == FloorWalkPlanner::Walk::Kind::turn) {
        if (plan.direction != facingNone && person != nullptr) person->turn(plan.direction);
        // Comes before onMoved, so that after a scroll the next event is asked of the new block.
        if (isHero && getTerrainValueAt(target) == walkable) transferIfNeeded(target);
        onMoved(sprite.get());
        return;
    }
    if (plan.kind == FloorWalkPlanner::Walk::Kind::nowhere) {
        // Null leaves the sprite as it is; only the script goes on.
        onMoved(nullptr);
        return;
    }

    std::vector<engine::FiniteTimeAction*> actions = createMoveSequence(plan.route, record);
    // The updates inside the steps run alongside their moves, so one more is needed after the last
    // move to settle on the row reached.
    actions.push_back(createZOrderUpdate());
    actions.push_back(engine::CallFuncN::create([](engine::Node* walker) {
        if (GameFloorAbstract* floor = floorOf(walker)) floor->onMoved(dynamic_cast<SpriteAbstract*>(walker));
    }));
    // Held here because the transfer below can run other code before the sprite takes over the
    // walk.
    const engine::RefPtr<engine::FiniteTimeAction> walk(engine::Sequence::create(actions));

    // The old cell is freed before the new one is blocked. In the reverse order, a walk that ends
    // on its starting cell would leave that cell open under an impassable object.
    setTerrainValueAt(record.address, walkable);
    // Whether the hero walks onto a free cell, judged before the hero's own body blocks it.
    const bool targetWalkable = getTerrainValueAt(target) == walkable;
    if (person != nullptr && plan.direction != facingNone) person->setDirection(plan.direction);
    // Looked up again because record is a copy; the copy keeps the old cell, which partyFollow
    // needs below.
    getExistsGameObjectDefByObjectId(objectId).address = plan.newAddress;
    if (!record.passibility) setTerrainValueAt(plan.newAddress, blocked);
    if (isHero && targetWalkable) transferIfNeeded(target);

    if (sprite) sprite->move(walk.get());
    if (isHero && !party.empty()) partyFollow(record.address, plan.newAddress, plan.route);
    // Without a sprite there is no last action to report the end of the walk, so it is reported
    // here.
    if (!sprite) onMoved(nullptr);
}

// The offset is counted in cells, not points, and the resulting target goes through all the checks
// of moveTo.
void GameFloorAbstract::moveBy(int objectId, engine::Vec2 offset) {
    const GameObjectDef& record = getExistsGameObjectDefByObjectId(objectId);
    if (record.objectId < 0) return;
    moveTo(objectId, record.address + offset);
}

// Each follower first walks to the cell the hero has left and then along the hero's route, both
// joined in one sequence. These sequences do not call onMoved, so only the hero's own walk moves
// the script on, and the terrain is not changed for followers.
void GameFloorAbstract::partyFollow(engine::Vec2 oldHeroAddress, engine::Vec2 newHeroAddress,
                                    const std::vector<int>& heroRoute) {
    const std::vector<FloorWalkPlanner::Follow> follows = FloorWalkPlanner(grid).planPartyFollow(
        party, oldHeroAddress, newHeroAddress, heroRoute,
        [this](int objectId) { return storedDirectionOf(getExistsGameObjectDefByObjectId(objectId)); });
    for (const FloorWalkPlanner::Follow& follow : follows) {
        GameObjectDef& record = getExistsGameObjectDefByObjectId(follow.objectId);
        const engine::RefPtr<SpriteAbstract> sprite(getObjectSprite(follow.objectId));
        std::vector<engine::FiniteTimeAction*> all = createMoveSequence(follow.toOldHero, record);
        // createMoveSequence reads its start from the record, so the record is moved to the end of
        // the first leg before the second leg is built, and to the final cell after that.
        record.address = follow.middle;
        const std::vector<engine::FiniteTimeAction*> along = createMoveSequence(follow.alongHero, record);
        record.address = follow.end;
        all.insert(all.end(), along.begin(), along.end());
        if (follow.alongHero.size() == 1) all.push_back(createZOrderUpdate());
        // The turn stops the sprite's actions, this sequence among them, so the walk that
        // follows it runs in the same call-back.
        all.push_back(engine::CallFuncN::create([turnsToHero = follow.turnsToHero](engine::Node* follower) {
            GameFloorAbstract* floor = floorOf(follower);
            if (floor == nullptr) return;
            if (turnsToHero) floor->turnViaCallback(follower);
            floor->walkViaCallback(follower);
        }));
        SpritePerson* person = dynamic_cast<SpritePerson*>(sprite.get());
        if (person != nullptr && follow.direction != facingNone) person->setDirection(follow.direction);
        if (sprite) sprite->move(engine::Sequence::create(all));
    }
}

// Puts a person back into its walking pose, then lets the block go on. The floor is held because
// the next event may replace it.
void GameFloorAbstract::onMoved(SpriteAbstract* sprite) {
    const engine::RefPtr<GameFloorAbstract> keep(this);
    if (sprite != nullptr) walkViaCallback(sprite);
    if (GameBlockAbstract* block = getCurrentBlock()) block->launchNextEventOrFinish();
}

// Does nothing for null or for a sprite that is not a person, so callers pass on what they have
// without a test.
void GameFloorAbstract::walkViaCallback(engine::Node* sprite) {
    if (auto* person = dynamic_cast<SpritePerson*>(sprite)) person->walk(person->getCurrentFrame());
}

void GameFloorAbstract::turnViaCallback(engine::Node* sprite) {
    auto* person = dynamic_cast<SpritePerson*>(sprite);
    if (person == nullptr) return;
    const engine::Vec2 address = getExistsGameObjectDefByObjectId(person->getObjectId()).address;
    const engine::Vec2 heroAddress = getExistsGameObjectDefByObjectId(currentHeroObjectId).address;
    const int direction = directionBetween(address, heroAddress);
    // Direction 0 means that no direction leads to the hero, for instance from the same cell; the
    // person then keeps its facing.
    person->turn(direction != 0 ? direction : person->getCurrentFrame());
}

// --- script operations on persons ---

int GameFloorAbstract::getObjectCurrentFrame(int objectId) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return 0;
    const SpriteAbstract* sprite = getObjectSprite(objectId);
    return sprite ? sprite->getCurrentFrame() : 0;
}

// Ids are not checked for duplicates, and removeParty takes out the first match only, so an id
// added twice has to be removed twice.
void GameFloorAbstract::addParty(int objectId) { party.push_back(objectId); }

void GameFloorAbstract::removeParty(int objectId) {
    const auto found = std::find(party.begin(), party.end(), objectId);
    if (found != party.end()) party.erase(found);
}

void GameFloorAbstract::turn(int objectId, unsigned int direction) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (SpritePerson* person = getPersonSprite(objectId)) person->turn(static_cast<int>(direction));
}

void GameFloorAbstract::walk(int objectId) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    walkViaCallback(getPersonSprite(objectId));
}

void GameFloorAbstract::jump(int objectId, float height) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (SpriteAbstract* sprite = getObjectSprite(objectId)) sprite->jump(height);
}

// Works on persons only, as does runClearAction; jump, in contrast, accepts any object with a
// sprite.
void GameFloorAbstract::shake(int objectId, unsigned int count) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (SpritePerson* person = getPersonSprite(objectId)) person->shake(count);
}

void GameFloorAbstract::runClearAction(int objectId) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (SpritePerson* person = getPersonSprite(objectId)) person->clearAction();
}

engine::Animate* GameFloorAbstract::createObjectAnimation(const GameObjectDef& record, const std::vector<int>& frames,
                                                          float delayPerFrame, unsigned loops) const {
    std::vector<engine::SpriteFrame*> pictures;
    for (int frame : frames)
        pictures.push_back(SpriteCacheCenter::getInstance()->getSpriteFrameWithName(record.objectFrameName(frame)));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(pictures, delayPerFrame, loops));
}

// Plays on top of the actions already running, whereas animateObjectWithObjectId stops them first.
// The two take loops and delayPerFrame in opposite order, and as int and float convert into each
// other, a mix-up would compile.
void GameFloorAbstract::animate(int objectId, std::vector<int> frames, int loops, float delayPerFrame) {
    runObjectAnimation(objectId, frames, delayPerFrame, loops, false);
}

void GameFloorAbstract::animateObjectWithObjectId(int objectId, std::vector<int> frames, float delayPerFrame,
                                                  int loops) {
    runObjectAnimation(objectId, frames, delayPerFrame, loops, true);
}

void GameFloorAbstract::runObjectAnimation(int objectId, const std::vector<int>& frames, float delayPerFrame,
                                           int loops, bool stopOthers) {
    const GameObjectDef& record = getExistsGameObjectDefByObjectId(objectId);
    if (record.objectId < 0) return;
    SpriteAbstract* sprite = getObjectSprite(objectId);
    if (sprite == nullptr) return;
    // This also ends a walk in progress, together with the onMoved call at its end.
    if (stopOthers) sprite->stopAllActions();
    // Fewer than one loop means without end: a single pass is wrapped in RepeatForever. With loops
    // = 3 the animation itself repeats three times and stops.
    if (loops < 1)
        sprite->runAction(engine::RepeatForever::create(createObjectAnimation(record, frames, delayPerFrame, 1)));
    else
        sprite->runAction(createObjectAnimation(record, frames, delayPerFrame, static_cast<unsigned>(loops)));
}

// --- script operations on placed objects ---

void GameFloorAbstract::putAdditionalObjectWithObjectId(int objectId) {
    // Reads the record from the floor's table, not from the current list, so an object that was
    // not placed at first or has been removed can be brought in. Nothing looks for an existing
    // record: a second call for the same id adds a second record and another sprite with the same
    // tag.
    const GameObjectDef record = DefGameObject::find(floorNumber, objectId);
    if (record.objectId < 0 || !isPlaceable(record)) return;
    gameObjectDefs.push_back(record);
    placeObject(record);
}

void GameFloorAbstract::removeObjectWithObjectId(int objectId) {
    // The sprite goes only if a record was found and removed.
    if (grid.removeRecord(objectId)) removeChild(getObjectSprite(objectId));
}

void GameFloorAbstract::changeObjectFrameWithObjectId(int objectId, int frame) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (auto* object = dynamic_cast<SpriteObject*>(getObjectSprite(objectId))) object->changeFrame(frame);
}

// The value lasts until a walk of the sprite computes the z-order from its row again.
void GameFloorAbstract::changeObjectZOrderWithObjectId(int objectId, int zOrder) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (SpriteAbstract* sprite = getObjectSprite(objectId)) sprite->setLocalZOrder(zOrder);
}

void GameFloorAbstract::changeObjectPassibilityWithObjectId(int objectId, bool passable) {
    GameObjectDef& record = getExistsGameObjectDefByObjectId(objectId);
    if (record.objectId < 0) return;
    // Has to be worked out before the record changes. It keeps the rule of putObjectWithDef that a
    // passable object lies one step lower: in row 7 a change to passable takes 507 to 506, the way
    // back adds 1, and setting the same value again shifts nothing.
    const int shift = passable == record.passibility ? 0 : passable ? -1 : 1;
    record.passibility = passable;
    setTerrainValueAt(record.address, passable ? walkable : blocked);
    if (SpriteAbstract* sprite = getObjectSprite(objectId)) sprite->setLocalZOrder(sprite->getLocalZOrder() + shift);
}

// Puts the object on the cell at once, without a walk, onMoved or a transfer. The z-order stays as
// it was, and a target outside the grid leaves everything unchanged.
void GameFloorAbstract::changeObjectAddressWithObjectId(int objectId, engine::Vec2 address) {
    GameObjectDef& record = getExistsGameObjectDefByObjectId(objectId);
    if (record.objectId < 0) return;
    if (!isInsideGrid(address)) {
        engine::logWarning("bad-address", "floor " + std::to_string(floorNumber) + ": object " + std::to_string(objectId) +
                           " cannot be put on " + describe(address) + ", outside the grid");
        return;
    }
    // Freed first and blocked afterwards, so that moving an impassable object to its own cell
    // leaves the cell blocked.
    setTerrainValueAt(record.address, walkable);
    record.address = address;
    if (!record.passibility) setTerrainValueAt(address, blocked);
    if (SpriteAbstract* sprite = getObjectSprite(objectId)) sprite->setPosition(addressToRealPoint(address));
}

// --- effects ---

void GameFloorAbstract::runSpecificEffect(int effect, int argument) {
    // The argument is an object id for effects 1 and 4 and a z-order for 7; the others ignore it.
    // Numbers without a case do nothing, so a derived floor can handle its own and pass the rest
    // on to here.
    switch (effect) {
        case 1: runClearAction(argument); break;
        case 2: runWhiteOutFloor3(); break;
        case 3: runFillWithStatue(); break;
        case 4: runFlyAwayAction(argument); break;
        case 5: runWhiteOut(); break;
        case 6: runWhiteOutResume(); break;
        case 7: runBlackOut(argument); break;
        default: break;
    }
}

void GameFloorAbstract::runWhiteOutFloor3() {
    FloorEffects(*this).whiteOutGrid({0, visibleHeight()}, {gridSize.width * cellSize, gridSize.height * cellSize});
}

void GameFloorAbstract::runFillWithStatue() {
    engine::logWarning("no-effect", "floor " + std::to_string(floorNumber) +
                       " has no statue hall: the statue effect shows nothing");
}

// Both corner cells are included, and cells with an object on them are left out. From (1, 1) to
// (3, 2) six cells are checked, column by column; if the last cell lies before the first, the list
// stays empty.
void GameFloorAbstract::fillWithStatues(engine::Vec2 firstCell, engine::Vec2 lastCell) {
    std::vector<engine::Point> free;
    for (float column = firstCell.x; column <= lastCell.x; ++column)
        for (float row = firstCell.y; row <= lastCell.y; ++row)
            if (getGameObjectDefAtAddress({column, row}).objectId < 0) free.push_back(addressToRealPoint({column, row}));
    FloorEffects(*this).flashStatues(free);
}

void GameFloorAbstract::runFlyAwayAction(int objectId) {
    if (getExistsGameObjectDefByObjectId(objectId).objectId < 0) return;
    if (SpriteAbstract* sprite = getObjectSprite(objectId)) FloorEffects(*this).flyAway(*sprite);
}

void GameFloorAbstract::runWhiteOut() { FloorEffects(*this).whiteOut(); }

void GameFloorAbstract::runWhiteOutResume() { FloorEffects(*this).whiteOutResume(); }

void GameFloorAbstract::runBlackOut(int zOrder) { FloorEffects(*this).blackOut(zOrder); }

}  // namespace Qv
