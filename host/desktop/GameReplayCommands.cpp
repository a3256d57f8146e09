/*
 * Lets a replay script play the game by naming objects, events and items instead of screen points,
 * and adds the game's state to the dump. A command looks up its target in the running stage, turns
 * it into a world point and taps there through the harness; an empty result means success and any
 * other text is the failure. Taps do not wait for their consequences, so a script settles or reads
 * between them, and both rest on waitsForPlayer. Stage, floor and save are looked up afresh on
 * each call, since a tap may change them. A separate entry starts play directly on a floor.
 */
#include "host/desktop/GameReplayCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "game/app/ResponderId.h"
#include "game/floor/FloorRegistry.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/floor/SpriteAbstract.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleMessage.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/persistence/Sqlite.h"
#include "game/scenes/Stage.h"
#include "game/script/GameBlockAbstract.h"
#include "game/sound/JukeBox.h"
#include "host/desktop/ArrivalSave.h"
#include "host/desktop/ReplayCommands.h"
#include "host/desktop/ReplayScript.h"

namespace host {

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;
using Qv::ResponderId;

// Counted in game time, and used both by "settle" without an argument and before each tap of
// "read".
constexpr double defaultSettleSeconds = 30;
// Bounds "read", so that messages which never end fail the script instead of hanging it.
constexpr int maxReadTaps = 500;
constexpr unsigned int flagRowsOfNewSave = 16;
constexpr int gameBlockCount = 12;
// Inclusive: the dump tests items 0 to 95, and a higher id would be missing from it until this is
// raised.
constexpr int highestItemId = 95;

}  // namespace

// Relies on the Stage being the first child of its scene. Any other scene, an empty one or none at
// all gives null, which callers take as "not on the stage".
Stage* runningStage() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Stage*>(scene->getChildren().front());
}

namespace {

// The floor of the running stage, or null off the stage.
Qv::GameFloorAbstract* stageFloor() { return runningStage() ? Qv::GameFloorAbstract::getInstance() : nullptr; }

// Refuses a missing argument, one that is no number and one with a fraction: 2.5 differs from its
// floor, 2. On failure `out` keeps its value.
bool integerArgument(const ReplayCommand& command, size_t index, int& out) {
    double number = 0;
    if (index >= command.args.size() || !parseNumber(command.args[index], number) || number != std::floor(number))
        return false;
    out = static_cast<int>(number);
    return true;
}

Vec2 centreOf(const engine::Rect& box) { return {box.getMidX(), box.getMidY()}; }

// A node's bounding box in world points.
engine::Rect worldBox(const engine::Node* node) {
    // The bounding box is in the parent's space, so the parent does the conversion, not the node;
    // a node without a parent is taken to be in world space already. Converting just two corners
    // gives the right box as long as no ancestor is rotated or flipped.
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return box;
    const Vec2 bottomLeft = parent->convertToWorldSpace(box.origin);
    const Vec2 topRight = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return {bottomLeft, {topRight.x - bottomLeft.x, topRight.y - bottomLeft.y}};
}

// The screen point at the centre of a cell of the floor, counting its scroll.
Vec2 cellCentre(const Qv::GameFloorAbstract& floor, Vec2 address) {
    // addressToRealPoint gives a corner of the cell; half a cell on both axes leads to the middle,
    // well away from the neighbours.
    const float half = Qv::GameFloorAbstract::cellSize * 0.5f;
    return floor.convertToWorldSpace(floor.addressToRealPoint(address) + Vec2(half, half));
}

// On screen for the floor: inside the band in which it takes taps.
bool inFloorBand(Vec2 point) { return Qv::GameFloorAbstract::respondableArea.containsPoint(point); }

std::string addressText(Vec2 address) {
    return "(" + std::to_string(static_cast<int>(address.x)) + ", " + std::to_string(static_cast<int>(address.y)) +
           ")";
}

// The hero's id is added to a copy of the party; should it be there already, it is merely checked
// twice. An object without a sprite counts as standing still.
bool anyoneWalking(Qv::GameFloorAbstract& floor) {
    std::vector<int> walkers = floor.getParty();
    walkers.push_back(floor.getCurrentHeroObjectId());
    return std::any_of(walkers.begin(), walkers.end(), [&floor](int id) {
        const Qv::SpriteAbstract* sprite = floor.getObjectSprite(id);
        return sprite && sprite->isMoving();
    });
}

}  // namespace

// Tells whether the game would take the player's input now, going from the general to the
// particular: no scene transition, then touch listeners, then who holds the responder role, and
// last whether the floor is at rest. Scenes other than the stage count as waiting once their
// transition is over.
bool waitsForPlayer() {
    engine::Director& director = engine::Director::getInstance();
    if (director.isInTransition()) return false;
    Stage* stage = runningStage();
    if (!stage) return true;
    // No listener: the stage has not appeared yet, or a wait holds the touches back.
    if (director.getEventDispatcher().getListenerCount() == 0) return false;
    // When a window or picture has the role instead of the floor, it is waiting for a tap; with
    // `none`, nobody is. The floor needs the closer look below, as it keeps the role while a
    // script runs or someone walks.
    if (stage->currentResponderId != ResponderId::floor) return stage->currentResponderId != ResponderId::none;
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    return !floor || (Qv::GameBlockAbstract::eventSequence.empty() && !floor->isTransferring() && !anyoneWalking(*floor));
}

namespace {

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Runs frames until the game waits for the player. The state is checked before the first step, so
// a game already waiting loses no frame, and a limit of 0 simply asks whether it waits now. The
// deadline uses the director's clock, so the outcome does not depend on how fast the machine runs
// frames.
std::string settle(engine::testing::Harness& harness, double seconds) {
    const double end = engine::Director::getInstance().getTotalTime() + seconds;
    while (!waitsForPlayer()) {
        if (engine::Director::getInstance().getTotalTime() >= end)
            return "nothing waits for the player after " + secondsText(seconds) + " s";
        harness.step();
    }
    return "";
}

std::string tapObject(engine::testing::Harness& harness, int objectId) {
    Qv::GameFloorAbstract* floor = stageFloor();
    if (!floor) return "not on the stage";
    const Qv::GameObjectDef& record = floor->getExistsGameObjectDefByObjectId(objectId);
    // A miss comes back as a record with a negative id, not as null, and its address must not be
    // used.
    if (record.objectId < 0) return "object " + std::to_string(objectId) + " is not on the floor";
    // The tap goes to the cell in the object's record, not to where its sprite is drawn.
    const Vec2 point = cellCentre(*floor, record.address);
    if (!inFloorBand(point))
        return "object " + std::to_string(objectId) + " at " + addressText(record.address) + " is off screen";
    harness.tap(point);
    return "";
}

// Several objects may share an event. The first in the floor's order that lies within the tap band
// is taken; those scrolled out of it are passed over, so one further on can still serve.
std::string tapEvent(engine::testing::Harness& harness, int eventId) {
    Qv::GameFloorAbstract* floor = stageFloor();
    if (!floor) return "not on the stage";
    for (const Qv::GameObjectDef& record : floor->getGameObjectDefs()) {
        if (record.eventId != eventId) continue;
        const Vec2 point = cellCentre(*floor, record.address);
        if (!inFloorBand(point)) continue;
        harness.tap(point);
        return "";
    }
    return "no object on screen has event " + std::to_string(eventId);
}

// Finds the item's picture in the bar, drags the bar until the whole picture is within the
// screen's width, then taps its centre. Held items are found by their picture, so one that the bar
// does not show cannot be tapped.
std::string tapItem(engine::testing::Harness& harness, int itemId) {
    Stage* stage = runningStage();
    if (!stage || !stage->getItemList()) return "not on the stage";
    const engine::Node* background = stage->getItemList()->getChildByTag(Qv::StageItemList::tagBg);
    const engine::Node* row = stage->getItemList()
                                  ->getChildByTag(Qv::StageItemList::tagCliper)
                                  ->getChildByTag(Qv::StageItemList::tagScroll);
    const engine::Node* picture = row->getChildByTag(Qv::StageItemList::tagItemSpriteStartFrom + itemId);
    if (!picture) {
        // The save is asked only to word the failure: it tells an item the player lacks from one
        // the bar has not drawn.
        const bool held = Qv::ModelPlayer::hasItem(Qv::ModelPlayer::find(), itemId);
        return "item " + std::to_string(itemId) + (held ? " is held but not shown in the item bar" : " is not held");
    }
    // Scroll with drags along the bar's lower edge, below the pictures, so no drag is a tap.
    const float width = engine::Director::getInstance().getVisibleSize().width;
    const float y = (background ? worldBox(background).getMinY() : worldBox(row).getMinY()) + 1;
    // The box is measured again after each drag, because the bar need not move by exactly the
    // dragged distance. The limit ends the attempt when the bar cannot scroll far enough.
    for (int drag = 0; drag < 100; ++drag) {
        const engine::Rect box = worldBox(picture);
        if (box.getMinX() >= 0 && box.getMaxX() <= width) {
            harness.tap(centreOf(box));
            return "";
        }
        // The distance that brings the nearer hidden edge to the screen's edge. On a width of 320,
        // a picture from 400 to 440 gives 320 - 440 = -120, a drag to the left; one starting at
        // -50 gives 50, to the right.
        const float wanted = box.getMinX() < 0 ? -box.getMinX() : width - box.getMaxX();
        // Keeps both ends of the drag on screen: with a width of 320 a shift is at most 318, so a
        // leftward drag runs from 319 to 1. Longer ways take several drags.
        const float shift = std::clamp(wanted, -(width - 2), width - 2);
        const Vec2 from(shift < 0 ? width - 1 : 1, y);
        harness.drag(from, from + Vec2(shift, 0), 0.2);
    }
    return "item " + std::to_string(itemId) + " cannot be scrolled on screen";
}

// Taps a spot of the open picture by its event. The spot's rectangle is stored as text in the
// picture's own space, so its centre is converted first to the view's space and then to world
// points.
std::string tapSpot(engine::testing::Harness& harness, int eventId) {
    Stage* stage = runningStage();
    auto* view = stage ? dynamic_cast<Qv::GameEventModuleAccessibleImage*>(
                             stage->getModuleById(ResponderId::accessibleImage))
                       : nullptr;
    const engine::Node* picture = view ? view->getChildByTag(Qv::GameEventModuleAccessibleImage::tagImage) : nullptr;
    // `view` is null off the stage or when the module is absent or of another type; an existing
    // module may also be hidden or have no picture yet.
    if (!view || !view->isShown() || !picture) return "no tappable picture is open";
    for (const Qv::ReactRectDef& spot : view->def.reactRects) {
        if (spot.eventId != eventId) continue;
        const engine::Rect rect = engine::rectFromString(spot.rect);
        const Vec2 centre(rect.getMidX(), rect.getMidY());  // picture space: y runs down
        harness.tap(view->convertToWorldSpace(
            Qv::GameEventModuleAbstract::fromPictureSpace(centre, picture->getContentSize().width)));
        return "";
    }
    return "the open picture has no spot with event " + std::to_string(eventId);
}

// Taps through the message window and still pictures until something else waits.
std::string read(engine::testing::Harness& harness) {
    // Settling comes first in each round, so the responder is judged only once the game is at
    // rest. With nothing to read, the command succeeds without a tap.
    for (int taps = 0;; ++taps) {
        const std::string settled = settle(harness, defaultSettleSeconds);
        if (!settled.empty()) return settled;
        Stage* stage = runningStage();
        const bool reading = stage && (stage->currentResponderId == ResponderId::message ||
                                       stage->currentResponderId == ResponderId::simpleImage);
        if (!reading) return "";
        // Tested only when one more tap would be needed, so a text that ends with exactly the
        // 500th tap still succeeds.
        if (taps == maxReadTaps) return "still reading after " + std::to_string(maxReadTaps) + " taps";
        // The middle of the floor band: above the item bar, below the top bar.
        harness.tap(centreOf(Qv::GameFloorAbstract::respondableArea));
    }
}

Value addressValue(Vec2 address) {
    return ValueVector{Value(static_cast<int>(address.x)), Value(static_cast<int>(address.y))};
}

// Reads the stored player rather than the stage, so these fields are available in any scene.
Value playerValue() {
    const Qv::PlayerDef player = Qv::ModelPlayer::find();
    ValueVector items;
    for (int item = 0; item <= highestItemId; ++item)
        if (Qv::ModelPlayer::hasItem(player, item)) items.emplace_back(item);
    return ValueMap{{"gold", Value(player.gold)},
                    {"items", Value(std::move(items))},
                    {"systemFlag", Value(static_cast<int64_t>(player.systemFlag))}};
}

// The keys are the block numbers as text, "1" to "12", each with that block's flag word from the
// player's save.
Value flagsValue() {
    const auto playerId = static_cast<unsigned int>(Qv::ModelPlayer::find().id);
    ValueMap flags;
    for (int block = 1; block <= gameBlockCount; ++block)
        flags[std::to_string(block)] =
            Value(static_cast<int64_t>(Qv::ModelPlayerFlag::find(playerId, static_cast<unsigned int>(block)).flag));
    return flags;
}

Value objectsValue(Qv::GameFloorAbstract& floor) {
    ValueVector objects;
    for (const Qv::GameObjectDef& record : floor.getGameObjectDefs()) {
        // An object without a sprite stays in the list and is reported as not visible.
        const Qv::SpriteAbstract* sprite = floor.getObjectSprite(record.objectId);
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
    // Relies on the module ids from `message` to `instruction` being consecutive; ids without a
    // module are skipped.
    for (unsigned int id = ResponderId::message; id <= ResponderId::instruction; ++id) {
        Qv::GameEventModuleAbstract* module = stage.getModuleById(id);
        if (module && module->isShown()) shown.emplace_back(static_cast<int>(id));
    }
    return shown;
}

Value messageValue(const Stage& stage) {
    auto* message = dynamic_cast<Qv::GameEventModuleMessage*>(stage.getModuleById(ResponderId::message));
    // A null value says that no message is on show, so a group and id left in a hidden window are
    // not mistaken for a current one.
    if (!message || !message->isShown()) return Value();
    return ValueMap{{"group", Value(message->group)}, {"id", Value(message->messageId)}};
}

// The game's fields of the state dump; those of the stage are null off the stage.
void addGameFields(ValueMap& state) {
    state["player"] = playerValue();
    state["flags"] = flagsValue();
    state["script"] = ValueMap{{"steps", Value(static_cast<int64_t>(Qv::GameBlockAbstract::eventSequence.size()))},
                               {"cursor", Value(Qv::GameBlockAbstract::currentSequence)}};
    state["bgm"] = Value(static_cast<int64_t>(Qv::JukeBox::getInstance()->getCurrentBGM()));

    // All stage fields are set to null first, so the dump has the same keys in every scene and the
    // early returns below leave no gaps.
    for (const char* key : {"floor", "block", "responder", "hero", "party", "objects", "selectedItem", "modules",
                            "message"})
        state[key] = Value();
    Stage* stage = runningStage();
    Qv::GameFloorAbstract* floor = stageFloor();
    if (!stage) return;
    state["responder"] = Value(static_cast<int64_t>(stage->currentResponderId));
    state["modules"] = shownModulesValue(*stage);
    state["message"] = messageValue(*stage);
    if (stage->getItemList()) state["selectedItem"] = Value(stage->getItemList()->getSelectedItemId());
    // A stage can exist before its floor does; the responder, modules and message are already
    // filled in then.
    if (!floor) return;
    const int hero = floor->getCurrentHeroObjectId();
    ValueVector party;
    for (int id : floor->getParty()) party.emplace_back(id);
    state["floor"] = Value(floor->getFloorNumber());
    state["block"] = Value(floor->getCurrentBlockId());
    state["hero"] = ValueMap{{"id", Value(hero)},
                             {"address", addressValue(floor->getExistsGameObjectDefByObjectId(hero).address)}};
    state["party"] = Value(std::move(party));
    state["objects"] = objectsValue(*floor);
}

// Registers a command taking one whole-number argument.
void registerIntegerCommand(ReplayRunner& runner, const std::string& name, const char* expects,
                            std::function<std::string(int)> carryOut) {
    // `expects` is captured as a pointer, so it must be a string literal or live as long as the
    // runner.
    runner.registerCommand(name, {1}, [expects, carryOut](const ReplayCommand& command) {
        int value = 0;
        if (!integerArgument(command, 0, value)) return std::string("expects ") + expects;
        return carryOut(value);
    });
}

}  // namespace

// The handlers keep a reference to the harness, so it must outlive the runner.
void registerGameReplayCommands(ReplayRunner& runner, engine::testing::Harness& harness, StateDump& dump) {
    registerIntegerCommand(runner, "tapobj", "an object id", [&harness](int id) { return tapObject(harness, id); });
    registerIntegerCommand(runner, "tapevent", "an event id", [&harness](int id) { return tapEvent(harness, id); });
    registerIntegerCommand(runner, "tapitem", "an item id", [&harness](int id) { return tapItem(harness, id); });
    registerIntegerCommand(runner, "tapspot", "an event id", [&harness](int id) { return tapSpot(harness, id); });
    runner.registerCommand("settle", {0, 1}, [&harness](const ReplayCommand& command) {
        double seconds = defaultSettleSeconds;
        // A negative limit is refused here; 0 is allowed and tests the current state without
        // running a frame.
        if (!command.args.empty() && (!parseNumber(command.args[0], seconds) || seconds < 0))
            return std::string("expects seconds");
        return settle(harness, seconds);
    });
    runner.registerCommand("read", {0}, [&harness](const ReplayCommand&) { return read(harness); });
    dump.addProvider(&addGameFields);
}

void startOnStage(int floor) {
    Qv::Sqlite* database = Qv::Sqlite::getInstance();
    engine::logInfo(database->dbPath());
    // True means a new database, which needs a player and flags before a stage can use it. The
    // player comes first because the flag rows carry its id. An existing save is left as it is.
    if (database->initDbIfNeeded()) {
        Qv::ModelPlayer::createDefaultPlayer();
        Qv::ModelPlayerFlag::createDefaultFlags(static_cast<unsigned int>(Qv::ModelPlayer::find().id),
                                                flagRowsOfNewSave);
        applyArrivalSave(floor);
    }
    // Testing for numbers below 1 also keeps a negative floor away from the unsigned conversion
    // below, where it would turn into a huge number.
    if (floor < 1 || !Qv::FloorRegistry::contains(floor)) {
        engine::logError("no-floor", "--stage " + std::to_string(floor) + ": there is no such floor");
        return;
    }
    // If no scene can be made, the one already running stays.
    if (engine::Scene* stage = Stage::createScene(static_cast<unsigned int>(floor)))
        engine::Director::getInstance().replaceScene(stage);
}

}  // namespace host
