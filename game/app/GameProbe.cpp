/*
 * Reports on the running game by reading the live node tree, the floor singleton, the block
 * statics and the player models. Stage questions start from runningStage, which is null in other
 * scenes, and the answers then come back empty, false or null. Positions are given in world
 * points, so they can be compared across nodes with different parents. state gathers the same
 * sources into one value map.
 */
#include "game/app/GameProbe.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/app/ResponderId.h"
#include "game/app/Splash.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/floor/SpriteAbstract.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleMessage.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/scenes/Stage.h"
#include "game/script/GameBlockAbstract.h"
#include "game/sound/JukeBox.h"

namespace Qv {

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

// Matches the ids 1 to 12 listed in GameClasses::blocks; flagsValue reports no block above it.
constexpr int gameBlockCount = 12;
// Inclusive upper bound of the scan in playerValue; a held item with a higher id would be left out
// of the state.
constexpr int highestItemId = 95;

// A scene's content is taken to be its first child, the same node Harness::findNode starts from.
// Null before a scene runs or while it has no children.
const engine::Node* runningLayer() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}


// The floor of the running stage, or null off the stage.
GameFloorAbstract* stageFloor() { return GameProbe::runningStage() ? GameFloorAbstract::getInstance() : nullptr; }

// A node's bounding box in world points.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return box;
    // A bounding box is in the parent's space, so the parent converts it, not the node. Converting
    // both corners makes the size follow the parent's scale: a box 10 wide under a parent scaled
    // by 2 comes out 20 wide. This holds for moved and scaled parents, not for rotated ones.
    const Vec2 bottomLeft = parent->convertToWorldSpace(box.origin);
    const Vec2 topRight = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return {bottomLeft, {topRight.x - bottomLeft.x, topRight.y - bottomLeft.y}};
}

// The row of item pictures inside the item bar's clipper, or null.
const engine::Node* itemRow(const StageItemList& bar) {
    const engine::Node* clipper = bar.getChildByTag(StageItemList::tagCliper);
    return clipper ? clipper->getChildByTag(StageItemList::tagScroll) : nullptr;
}

GameProbe::Object objectOf(const GameFloorAbstract& floor, const GameObjectDef& record) {
    const float half = GameFloorAbstract::cellSize * 0.5f;
    // Half a cell on each axis moves the point from the cell's corner to its middle, where a tap
    // is clear of the neighbouring cells. The last field tells whether that middle lies inside the
    // band that takes touches.
    const Vec2 point = floor.convertToWorldSpace(floor.addressToRealPoint(record.address) + Vec2(half, half));
    return {record.objectId, record.eventId, record.address, point, GameProbe::floorBand().containsPoint(point)};
}

bool anyoneWalking(GameFloorAbstract& floor) {
    // Works on a copy, so adding the hero does not change the party. A member without a sprite
    // counts as standing still.
    std::vector<int> walkers = floor.getParty();
    walkers.push_back(floor.getCurrentHeroObjectId());
    return std::any_of(walkers.begin(), walkers.end(), [&floor](int id) {
        const SpriteAbstract* sprite = floor.getObjectSprite(id);
        return sprite && sprite->isMoving();
    });
}

GameEventModuleAccessibleImage* openPicture() {
    Stage* stage = GameProbe::runningStage();
    auto* view = stage ? dynamic_cast<GameEventModuleAccessibleImage*>(stage->getModuleById(ResponderId::accessibleImage))
                       : nullptr;
    // The module can be shown without a picture, so the image child is required too; spotPoint
    // relies on this and reads the image's size without a check of its own.
    if (!view || !view->isShown() || !view->getChildByTag(GameEventModuleAccessibleImage::tagImage)) return nullptr;
    return view;
}

Value addressValue(Vec2 address) {
    return ValueVector{Value(static_cast<int>(address.x)), Value(static_cast<int>(address.y))};
}

Value playerValue() {
    const PlayerDef player = ModelPlayer::find();
    ValueVector items;
    for (int item = 0; item <= highestItemId; ++item)
        if (ModelPlayer::hasItem(player, item)) items.emplace_back(item);
    return ValueMap{{"gold", Value(player.gold)},
                    {"items", Value(std::move(items))},
                    {"systemFlag", Value(static_cast<int64_t>(player.systemFlag))}};
}

Value flagsValue() {
    const auto playerId = static_cast<unsigned int>(ModelPlayer::find().id);
    ValueMap flags;
    for (int block = 1; block <= gameBlockCount; ++block)
        flags[std::to_string(block)] =
            Value(static_cast<int64_t>(ModelPlayerFlag::find(playerId, static_cast<unsigned int>(block)).flag));
    return flags;
}

Value objectsValue(GameFloorAbstract& floor) {
    ValueVector objects;
    for (const GameObjectDef& record : floor.getGameObjectDefs()) {
        // An object can have a record but no sprite; it is still listed, as not visible.
        const SpriteAbstract* sprite = floor.getObjectSprite(record.objectId);
        objects.emplace_back(ValueMap{{"id", Value(record.objectId)},
                                      {"event", Value(record.eventId)},
                                      {"address", addressValue(record.address)},
                                      {"frame", Value(floor.getObjectCurrentFrame(record.objectId))},
                                      {"visible", Value(sprite != nullptr && sprite->isVisible())}});
    }
    return objects;
}

Value shownModulesValue(const Stage& stage) {
    ValueVector shown;
    // Walks the ids as a range, so the responder ids from message to instruction must stay
    // consecutive. Ids without a module are skipped.
    for (unsigned int id = ResponderId::message; id <= ResponderId::instruction; ++id) {
        GameEventModuleAbstract* module = stage.getModuleById(id);
        if (module && module->isShown()) shown.emplace_back(static_cast<int>(id));
    }
    return shown;
}

Value messageValue(const Stage& stage) {
    auto* message = dynamic_cast<GameEventModuleMessage*>(stage.getModuleById(ResponderId::message));
    if (!message || !message->isShown()) return Value();
    return ValueMap{{"group", Value(message->group)}, {"id", Value(message->messageId)}};
}

}  // namespace

// The cast only takes off the const that runningLayer's return type adds. A null layer or one of
// another class gives null.
Stage* GameProbe::runningStage() { return dynamic_cast<Stage*>(const_cast<engine::Node*>(runningLayer())); }

bool GameProbe::onStage() { return GameProbe::runningStage() != nullptr; }

// True when the game can make no progress without input. The tests go from the outside in: scene
// change, splash, touch listeners, the module holding the touches, then the floor. Scenes other
// than the splash and the stage count as waiting as soon as their transition is over.
bool GameProbe::waitsForPlayer() {
    engine::Director& director = engine::Director::getInstance();
    // During a transition the running scene is already the incoming one, so the layer tests below
    // would answer too early.
    if (director.isInTransition()) return false;
    const engine::Node* layer = runningLayer();
    if (!layer || dynamic_cast<const Splash*>(layer)) return false;
    const Stage* stage = GameProbe::runningStage();
    if (!stage) return true;
    // No listener: the stage has not appeared yet, or a wait holds the touches back.
    if (director.getEventDispatcher().getListenerCount() == 0) return false;
    if (stage->currentResponderId != ResponderId::floor) {
        // A module that holds the touches with nothing on screen locks the game; one that plays
        // something through (the slot machine's spin and prize) waits for nobody.
        GameEventModuleAbstract* module = stage->getModuleById(stage->currentResponderId);
        return module && module->isShown() && !module->isBusy();
    }
    GameFloorAbstract* floor = GameFloorAbstract::getInstance();
    // With the floor holding the touches, a queued script step, a transfer or a walking hero or
    // party member each mean that something is still going on. A stage without a floor counts as
    // waiting.
    return !floor || (GameBlockAbstract::eventSequence.empty() && !floor->isTransferring() && !anyoneWalking(*floor));
}

bool GameProbe::isReading() {
    // Goes by who holds the touches, not by what is on screen, so a message window that is shown
    // without holding them does not count.
    const Stage* stage = GameProbe::runningStage();
    return stage && (stage->currentResponderId == ResponderId::message ||
                     stage->currentResponderId == ResponderId::simpleImage);
}

engine::Rect GameProbe::floorBand() { return GameFloorAbstract::respondableArea; }

std::vector<GameProbe::Object> GameProbe::objects() {
    std::vector<Object> found;
    if (const GameFloorAbstract* floor = stageFloor())
        for (const GameObjectDef& record : floor->getGameObjectDefs()) found.push_back(objectOf(*floor, record));
    return found;
}

std::optional<GameProbe::Object> GameProbe::object(int objectId) {
    GameFloorAbstract* floor = stageFloor();
    if (!floor) return std::nullopt;
    const GameObjectDef& record = floor->getExistsGameObjectDefByObjectId(objectId);
    // The lookup returns a reference even when nothing matches; a negative id marks that case.
    if (record.objectId < 0) return std::nullopt;
    return objectOf(*floor, record);
}

std::optional<engine::Rect> GameProbe::itemBox(int itemId) {
    const Stage* stage = GameProbe::runningStage();
    const engine::Node* row = stage && stage->getItemList() ? itemRow(*stage->getItemList()) : nullptr;
    // Pictures are tagged with a base plus the item id, so item 5 has the base tag + 5. The box is
    // not cut to the clipper: an item scrolled out of the bar still has one, and it may lie
    // outside the visible part.
    const engine::Node* picture = row ? row->getChildByTag(StageItemList::tagItemSpriteStartFrom + itemId) : nullptr;
    if (!picture) return std::nullopt;
    return worldBox(picture);
}

std::optional<float> GameProbe::itemBarBottom() {
    const Stage* stage = GameProbe::runningStage();
    const StageItemList* bar = stage ? stage->getItemList() : nullptr;
    if (!bar) return std::nullopt;
    // Prefers the background, then the row of items, and falls back to the bar's own box.
    if (const engine::Node* background = bar->getChildByTag(StageItemList::tagBg)) return worldBox(background).getMinY();
    if (const engine::Node* row = itemRow(*bar)) return worldBox(row).getMinY();
    return worldBox(bar).getMinY();
}

bool GameProbe::holdsItem(int itemId) { return ModelPlayer::hasItem(ModelPlayer::find(), itemId); }

bool GameProbe::isPictureOpen() { return openPicture() != nullptr; }

// Gives the world point at the middle of the first spot with this event id, or nothing when no
// picture is open or no spot matches.
std::optional<engine::Vec2> GameProbe::spotPoint(int eventId) {
    GameEventModuleAccessibleImage* view = openPicture();
    if (!view) return std::nullopt;
    const float pictureWidth = view->getChildByTag(GameEventModuleAccessibleImage::tagImage)->getContentSize().width;
    for (const ReactRectDef& spot : view->def.reactRects) {
        if (spot.eventId != eventId) continue;
        const engine::Rect rect = engine::rectFromString(spot.rect);
        // A spot at (10, 20) sized 30 × 40 has its centre at (25, 40). fromPictureSpace takes the
        // picture's width as well, to turn this into the view's own coordinates before the
        // conversion to world points.
        const Vec2 centre(rect.getMidX(), rect.getMidY());  // picture space: y runs down
        return view->convertToWorldSpace(GameEventModuleAbstract::fromPictureSpace(centre, pictureWidth));
    }
    return std::nullopt;
}

ValueMap GameProbe::state() {
    ValueMap state;
    state["player"] = playerValue();
    state["flags"] = flagsValue();
    state["script"] = ValueMap{{"steps", Value(static_cast<int64_t>(GameBlockAbstract::eventSequence.size()))},
                               {"cursor", Value(GameBlockAbstract::currentSequence)}};
    state["bgm"] = Value(static_cast<int64_t>(JukeBox::getInstance()->getCurrentBGM()));

    // These keys are set to null first, so that a snapshot has the same keys in every scene and
    // the early returns below leave nulls, not gaps.
    for (const char* key : {"floor", "block", "responder", "hero", "party", "objects", "selectedItem", "modules",
                            "message"})
        state[key] = Value();
    const Stage* stage = GameProbe::runningStage();
    if (!stage) return state;
    state["responder"] = Value(static_cast<int64_t>(stage->currentResponderId));
    state["modules"] = shownModulesValue(*stage);
    state["message"] = messageValue(*stage);
    if (stage->getItemList()) state["selectedItem"] = Value(stage->getItemList()->getSelectedItemId());
    // The responder, modules and message are filled in before this point, so they are reported
    // even while the stage has no floor.
    GameFloorAbstract* floor = stageFloor();
    if (!floor) return state;
    const int hero = floor->getCurrentHeroObjectId();
    ValueVector party;
    for (int id : floor->getParty()) party.emplace_back(id);
    state["floor"] = Value(floor->getFloorNumber());
    state["block"] = Value(floor->getCurrentBlockId());
    state["hero"] = ValueMap{{"id", Value(hero)},
                             {"address", addressValue(floor->getExistsGameObjectDefByObjectId(hero).address)}};
    state["party"] = Value(std::move(party));
    state["objects"] = objectsValue(*floor);
    return state;
}

}  // namespace Qv
