/*
 * Builds and runs the playing screen: it puts the floor, the bars and the event modules on one
 * layer, carries out the steps a script asks for, and leaves for the title, another floor, the
 * game over or the credits. Touches go to one responder at a time, together with the item list and
 * the header; assignResponder hands them over and currentResponderId remembers to whom. The floor
 * must be made current before the stage is built, because the display reads it. Scripts start only
 * once the transition has ended.
 */
#include "game/scenes/Stage.h"

#include <map>

#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameFont.h"
#include "game/app/ResponderId.h"
#include "game/cutscenes/Credit.h"
#include "game/floor/FloorRegistry.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/StageHeader.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleAd.h"
#include "game/modules/GameEventModuleConfirm.h"
#include "game/modules/GameEventModuleGimicButtonOrder.h"
#include "game/modules/GameEventModuleGimicCodeBreak.h"
#include "game/modules/GameEventModuleGimicInteractiveButtons.h"
#include "game/modules/GameEventModuleGimicPazzleTile.h"
#include "game/modules/GameEventModuleInstruction.h"
#include "game/modules/GameEventModuleMessage.h"
#include "game/modules/GameEventModuleSimpleAnimationImage.h"
#include "game/modules/GameEventModuleShop.h"
#include "game/modules/GameEventModuleSimpleImage.h"
#include "game/modules/GameEventModuleWait.h"
#include "game/modules/slot/GameEventModuleSlot.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/Sqlite.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/GameOver.h"
#include "game/scenes/Title.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"

using Qv::ResponderId;

namespace {

constexpr float bannerHeight = 50;  // kept free at the bottom for the banner strip
constexpr float floorBandDesignHeight = 480;
// The modules' own values in moduleSlots fit between these: 400 lies over the floor and under the
// item list, 600 over the list and under the header, and 1000 over the header. The save notice at
// 1100 lies above them all.
constexpr int zBackground = 100;
constexpr int zFloor = 200;
constexpr int zItemList = 500;
constexpr int zHeader = 800;
constexpr float sceneFade = 1.0f;
constexpr float creditFade = 8.0f;
constexpr float creditMusicFade = 2.0f;

// The banner that tells the player once that saving fails and the game goes on.
constexpr const char* saveNoticeText = "存档写入失败。\n游戏照常继续，稍后再存。";
constexpr float saveNoticeCheckSeconds = 0.25f;
constexpr float saveNoticeSeconds = 4.0f;
constexpr float saveNoticeHeight = 56;
constexpr float saveNoticeFontSize = 16;
constexpr engine::Color4B saveNoticeColor{0, 0, 0, 200};
constexpr int zSaveNotice = 1100;

using ModuleFactory = Qv::GameEventModuleAbstract* (*)();

template <class Module>
Qv::GameEventModuleAbstract* createModule() {
    // Converts the module's own pointer to the base, so that factories of different classes share
    // one type and fit in one table.
    return Module::create();
}

// One event module of the stage. A module whose class is not built yet has no factory; its
// responder id then names nothing (logged when asked for).
struct ModuleSlot {
    unsigned int responderId;  // the wait module has none and is listed under 0
    // Also the child tag by which getModuleById finds the module again. It must be unique:
    // addModulesAndChildren keys its map by tag, and a duplicate would replace the earlier module.
    int tag;
    int zOrder;
    // Used only in log messages, after the word "the".
    const char* name;
    ModuleFactory create;
};

// The modules in the order they are created.
constexpr ModuleSlot moduleSlots[] = {
    {ResponderId::message, Stage::tagMessage, 600, "message window", &createModule<Qv::GameEventModuleMessage>},
    {ResponderId::simpleImage, Stage::tagSimpleImage, 400, "still image",
     &createModule<Qv::GameEventModuleSimpleImage>},
    {ResponderId::simpleAnimationImage, Stage::tagSimpleAnimationImage, 400, "animated image",
     &createModule<Qv::GameEventModuleSimpleAnimationImage>},
    {ResponderId::accessibleImage, Stage::tagAccessibleImage, 400, "tappable image",
     &createModule<Qv::GameEventModuleAccessibleImage>},
    {ResponderId::confirm, Stage::tagConfirm, 600, "confirmation", &createModule<Qv::GameEventModuleConfirm>},
    {ResponderId::none, Stage::tagWait, 0, "wait timer", &createModule<Qv::GameEventModuleWait>},
    {ResponderId::gimicButtonOrder, Stage::tagGimicButtonOrder, 400, "button-order puzzle",
     &createModule<Qv::GameEventModuleGimicButtonOrder>},
    {ResponderId::gimicCodeBreak, Stage::tagGimicCodeBreak, 400, "code-break puzzle",
     &createModule<Qv::GameEventModuleGimicCodeBreak>},
    {ResponderId::gimicInteractiveButtons, Stage::tagGimicInteractiveButtons, 400,
     "interactive-buttons puzzle", &createModule<Qv::GameEventModuleGimicInteractiveButtons>},
    {ResponderId::gimicPazzleTile, Stage::tagGimicPazzleTile, 400, "sliding-tile puzzle",
     &createModule<Qv::GameEventModuleGimicPazzleTile>},
    {ResponderId::shop, Stage::tagShop, 600, "shop", &createModule<Qv::GameEventModuleShop>},
    {ResponderId::ad, Stage::tagAd, 1000, "advertisement panel", &createModule<Qv::GameEventModuleAd>},
    {ResponderId::slot, Stage::tagSlot, 600, "slot machine", &createModule<Qv::GameEventModuleSlot>},
    {ResponderId::instruction, Stage::tagInstruction, 600, "instruction pages",
     &createModule<Qv::GameEventModuleInstruction>},
};

// The wait module is found under ResponderId::none. Stage::wait relies on that to reach the timer,
// while getResponderById rules the id out before it searches.
const ModuleSlot* slotOfResponder(unsigned int responderId) {
    for (const ModuleSlot& slot : moduleSlots)
        if (slot.responderId == responderId) return &slot;
    return nullptr;
}

// The scenes the stage leaves for.
engine::Scene* createTitleScene() { return Title::createScene(); }
engine::Scene* createGameOverScene() { return GameOver::createScene(); }
engine::Scene* createCreditScene(int kind) { return Credit::createScene(kind); }

// Keeps the current block alive until the end of the frame: the step that is executing on it
// may replace it (a transfer, a new stage releasing it) before the executor returns.
void keepCurrentBlockThroughFrame() {
    if (Qv::GameBlockAbstract* block = Qv::GameBlockHandler::getEventInstance()) {
        // The extra reference is given back when the autorelease pool is drained, so the count
        // ends unchanged but the block survives until then.
        block->retain();
        block->autorelease();
    }
}

}  // namespace

engine::Scene* Stage::createScene(unsigned int floor, unsigned int fromFloor) {
    // Must come before the stage is created, because initDisplay fetches the current floor to
    // render it. A fromFloor of 0 stands for no floor being left, as in the overload with one
    // argument.
    Qv::GameFloorAbstract::enter(static_cast<int>(floor), fromFloor);
    return sceneWithLayer(Stage::create());
}

engine::Scene* Stage::createScene(unsigned int floor) { return createScene(floor, 0); }

Stage* Stage::create() { return engine::createWithInit<Stage>(); }

bool Stage::init() {
    if (!SceneAbstract::init()) return false;
    // The block of an earlier stage must be gone before this floor loads its own. When changeFloor
    // leads here, a step of that block is still executing, which is why it is kept through the
    // frame there.
    Qv::GameBlockHandler::releaseEventInstance();
    initSound();
    initDisplay();
    return true;
}

void Stage::initSound() {}

void Stage::initDisplay() {
    SceneAbstract::initDisplay();

    engine::Sprite* background = engine::Sprite::create("stage_bg.png");
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, bannerHeight);
    }

    Qv::StageHeader* header = Qv::StageHeader::create();
    Qv::StageItemList* itemList = Qv::StageItemList::create();
    // Both bars are required: the header's height places the floor and the modules, and
    // addModulesAndChildren adds both bars without a null test. The background and the floor, in
    // contrast, may be null.
    if (!header || !itemList) {
        engine::logError("bad-stage", "stage: the bars could not be created");
        return;
    }
    header->delegate = this;
    itemList->delegate = this;
    header->refresh();
    itemList->refresh();

    Qv::GameFloorAbstract::defaultPosition = {0, topInset + header->getContentHeight()};
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    if (floor) {
        floor->render();
        floor->setDefaultBlock();
        // The stage serves as event delegate and the item list as item delegate, the same roles
        // that wireBlock sets later.
        floor->loadAllBlocks(this, floor, itemList);
    } else {
        engine::logWarning("no-floor", "stage: there is no current floor to show");
    }

    // defaultPosition.y counts down from the top, while node positions count up from the bottom.
    // With a height of 568, an inset of 20 and a header of 40 it is 60, which gives 568 - 60 = 508
    // here. The shared positions are set before the modules are created, so that a module can
    // already read them then.
    const float floorTop = visibleSize.height - Qv::GameFloorAbstract::defaultPosition.y;
    Qv::GameEventModuleAbstract::imagePosition = {visibleSize.width * 0.5f, floorTop};
    Qv::GameEventModuleConfirm::bgPosition = {visibleSize.width - 8, floorTop};
    Qv::GameEventModuleShop::bgPosition = Qv::GameEventModuleAbstract::imagePosition;

    addModulesAndChildren({background, floor, itemList, header});
}

// Works in two passes: the modules are created in table order and kept by tag, then added in the
// sequence below, mixed with the floor and the bars. getModuleById searches the children, so a
// module can be reached only after the second pass, and a new table entry also needs its tag in
// that sequence.
void Stage::addModulesAndChildren(const Children& children) {
    std::map<int, std::pair<Qv::GameEventModuleAbstract*, int>> modules;  // by tag: module, z-order
    Qv::GameBlockHandler* receiver = Qv::GameBlockHandler::getEventModuleDelegateReceiver();
    for (const ModuleSlot& slot : moduleSlots) {
        if (!slot.create) continue;
        Qv::GameEventModuleAbstract* module = slot.create();
        if (!module) {
            engine::logError("bad-stage", std::string("stage: the ") + slot.name + " could not be created");
            continue;
        }
        module->setTag(slot.tag);
        // Modules report to the block handler's receiver and not to the stage or a block, so a
        // transfer to another block needs no rewiring of them.
        module->delegate = receiver;
        modules[slot.tag] = {module, slot.zOrder};
    }
    auto addModule = [this, &modules](int tag) {
        auto found = modules.find(tag);
        // A module that could not be created is absent from the map and is passed over; its
        // failure was logged above.
        if (found != modules.end()) addChild(found->second.first, found->second.second, tag);
    };

    addModule(tagWait);
    if (children.background) addChild(children.background, zBackground);
    if (children.floor) addChild(children.floor, zFloor);
    for (int tag : {tagSimpleImage, tagSimpleAnimationImage, tagAccessibleImage, tagGimicButtonOrder,
                    tagGimicCodeBreak, tagGimicPazzleTile, tagGimicInteractiveButtons})
        addModule(tag);
    addChild(children.itemList, zItemList, tagItemList);
    for (int tag : {tagConfirm, tagShop, tagMessage, tagInstruction, tagSlot}) addModule(tag);
    addChild(children.header, zHeader, tagHeader);
    addModule(tagAd);
}

void Stage::onEnterTransitionDidFinish() {
    SceneAbstract::onEnterTransitionDidFinish();
    // Polls four times a second, so the notice appears shortly after a save has failed, whichever
    // code did the saving.
    schedule([this](float) { showSaveNoticeIfDue(); }, saveNoticeCheckSeconds, "saveNotice");
    // Comes before the opening event, whose steps may give the touches to a module; assigning the
    // floor afterwards would take them back.
    assignResponder(ResponderId::floor);
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    if (!floor) return;
    floor->setFloorDelegate(this);
    Qv::GameBlockAbstract* block = floor->getInitialGameBlock();
    if (!block) return;
    // The delegates must be set before the opening event runs, since its steps reach the stage,
    // the floor, the items and the sound through them.
    wireBlock(block);
    block->launchOpeningEvent();
}

void Stage::onExit() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // Removes just this stage's own listeners. resignResponder would also remove those that others
    // have registered with the dispatcher.
    for (const auto& listener : touchListeners) {
        dispatcher.removeEventListener(listener.get());
        // A listener still held elsewhere then does nothing, instead of calling a responder that
        // may go away with the stage.
        listener->onTouchesBegan = listener->onTouchesMoved = nullptr;
        listener->onTouchesEnded = listener->onTouchesCancelled = nullptr;
    }
    touchListeners.clear();
    // Detached only while the block still points here: if another stage has already wired it to
    // itself, its delegates must stay. The floor delegate below is tested for the same reason.
    if (Qv::GameBlockAbstract* block = Qv::GameBlockHandler::getEventInstance(); block && block->eventDelegate == this) {
        block->eventDelegate = nullptr;
        block->floorDelegate = nullptr;
        block->itemDelegate = nullptr;
        block->soundDelegate = nullptr;
    }
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    if (floor && floor->getFloorDelegate() == this) floor->setFloorDelegate(nullptr);
    SceneAbstract::onExit();
}

void Stage::showSaveNoticeIfDue() {
    if (!Qv::Sqlite::getInstance()->takeFailureNotice()) return;
    const float width = visibleSize.width;
    engine::LayerColor* banner = engine::LayerColor::create(saveNoticeColor, width, saveNoticeHeight);
    // The position is the banner's lower edge, so its own height comes off too. With a screen of
    // 568 and 60 taken by inset and header, 568 - 60 - 56 = 452 puts it right under the header.
    banner->setPosition(0, visibleSize.height - Qv::GameFloorAbstract::defaultPosition.y - saveNoticeHeight);
    engine::Label* text = engine::Label::createWithTTF(saveNoticeText, Qv::gameFontFile, saveNoticeFontSize);
    if (text) {
        text->setPosition(width * 0.5f, saveNoticeHeight * 0.5f);
        banner->addChild(text);
    }
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(saveNoticeSeconds), engine::RemoveSelf::create()));
    addChild(banner, zSaveNotice, tagSaveNotice);
}

// --- responders ---

Qv::GameEventModuleAbstract* Stage::getModuleById(unsigned int responderId) const {
    // Gives null without logging, both for an unknown id and for a module that was never added.
    // getResponderById logs unknown ids.
    const ModuleSlot* slot = slotOfResponder(responderId);
    if (!slot) return nullptr;
    return dynamic_cast<Qv::GameEventModuleAbstract*>(getChildByTag(slot->tag));
}

Qv::Respondable* Stage::getResponderById(unsigned int responderId) {
    if (responderId == ResponderId::floor) {
        Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
        if (!floor) engine::logWarning("no-floor", "stage: responder 1 asked for, but there is no current floor");
        return floor;
    }
    // Without the test for none, the search would return the wait timer, which is not meant to
    // take touches.
    const ModuleSlot* slot = responderId == ResponderId::none ? nullptr : slotOfResponder(responderId);
    if (!slot) {
        engine::logWarning("bad-responder", "stage: responder id " + std::to_string(responderId) + " names no responder");
        return nullptr;
    }
    if (!slot->create) {
        engine::logWarning("not-built", "stage: responder id " + std::to_string(responderId) + " (the " + slot->name +
                           ") is not built yet");
        return nullptr;
    }
    // Null when the child is absent or is not a Respondable, so callers test the result even for a
    // known id.
    return dynamic_cast<Qv::Respondable*>(getChildByTag(slot->tag));
}

void Stage::assignResponder(unsigned int responderId) {
    if (responderId == ResponderId::none) {
        // Only the listeners go; currentResponderId keeps its former value.
        resignResponder();
        return;
    }
    if (responderId == ResponderId::floor) closeModulesLeftOpen();
    Qv::Respondable* responder = getResponderById(responderId);
    // An id without a responder changes nothing further: the previous responder keeps its
    // listeners and the touches.
    if (!responder) return;
    currentResponderId = responderId;
    // The delay of 0 puts the check off to a later update, so a script can assign a module first
    // and show it afterwards within the same step.
    if (responderId != ResponderId::floor) scheduleOnce([this](float) { returnTouchesIfNothingShows(); }, 0, "responderCheck");

    engine::EventListenerTouchAllAtOnce* listeners[] = {engine::EventListenerTouchAllAtOnce::create(),
                                                        engine::EventListenerTouchAllAtOnce::create(),
                                                        engine::EventListenerTouchAllAtOnce::create()};
    // The order sets the priorities below: 1 for the responder, 2 for the item list and 3 for the
    // header. The bars get fresh listeners at each change, so they keep working beside a module.
    Qv::Respondable* receivers[] = {responder, getItemList(), getHeader()};
    for (int i = 0; i < 3; ++i)
        if (receivers[i]) receivers[i]->becomeResponder(listeners[i]);
    // Must stand before the new listeners are added, because it empties the whole dispatcher and
    // would remove them as well.
    resignResponder();
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    for (int i = 0; i < 3; ++i) dispatcher.addEventListenerWithFixedPriority(listeners[i], i + 1);
    // Kept so that onExit can remove exactly these; the previous set is dropped.
    touchListeners.assign(std::begin(listeners), std::end(listeners));
    recomputeRespondableArea();
}

void Stage::returnTouchesIfNothingShows() {
    Qv::GameEventModuleAbstract* module = getModuleById(currentResponderId);
    // The floor has no entry in moduleSlots, so when the touches have returned to it before this
    // check runs, the module is null and nothing happens.
    if (!module || module->isShown()) return;
    // A module that opened nothing (its definition is missing) would keep the touches with
    // nothing on screen to close.
    engine::logWarning("no-definition", "stage: responder " + std::to_string(currentResponderId) + " (the " +
                       slotOfResponder(currentResponderId)->name + ") shows nothing; the touches go back to the floor");
    assignResponder(ResponderId::floor);
}

void Stage::closeModulesLeftOpen() {
    // The scripts close the shop and the slot machine before the floor gets the touches; one
    // left open means an event of theirs had no script in the current block.
    for (unsigned int id : {ResponderId::shop, ResponderId::slot}) {
        Qv::GameEventModuleAbstract* module = getModuleById(id);
        if (!module || !module->isShown()) continue;
        const Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
        engine::logWarning("no-script", "block " + std::to_string(floor ? floor->getCurrentBlockId() : 0) + ": the " +
                           slotOfResponder(id)->name + " was left open when the touches went back to the floor; it is closed");
        if (auto* responder = dynamic_cast<Qv::Respondable*>(module)) responder->dismiss();
    }
}

// Clears every listener in the dispatcher, not just the three of the stage, and leaves
// touchListeners and currentResponderId as they are.
void Stage::resignResponder() { engine::Director::getInstance().getEventDispatcher().removeAllEventListeners(); }

void Stage::recomputeRespondableArea() {
    const Qv::StageHeader* header = getHeader();
    const Qv::StageItemList* itemList = getItemList();
    const float headerHeight = header ? header->getContentHeight() : 0;
    const float above = (itemList ? itemList->getContentHeight() : 0) + bannerHeight;
    // What a tall design has beyond the 480-point band and its icon strip sits below the band.
    const float extra = visibleSize.height - (topInset + floorBandDesignHeight);
    // The origin is the lower left. With a screen of 568, an inset of 20, a header of 40 and an
    // item list of 60, above is 110 and extra is 68, so the area starts at 178 and is 330 high,
    // ending at 508 under the header. The screen height cancels out of the area's height, which is
    // 480 less the bars and the banner strip.
    Qv::GameFloorAbstract::respondableArea =
        engine::Rect(0, above + extra, visibleSize.width,
                     visibleSize.height - above - topInset - headerHeight - extra);
}

// --- script steps ---

void Stage::achieve(char const* name, float percent) {
    Qv::OSHandler::gameCenterAchievementSubmit(name, static_cast<double>(percent));
}

void Stage::navigateToUrl(char const* url) { Qv::OSHandler::openUrl(url); }

void Stage::showAdIntersticial() { Qv::OSHandler::showIntersticial(2); }

void Stage::showAdVideo() { Qv::OSHandler::showVideo(); }

void Stage::showCustomMessage(engine::ValueVector lines) {
    // The static cast holds because the table creates exactly this class under the message id.
    auto* message = static_cast<Qv::GameEventModuleMessage*>(getModuleById(ResponderId::message));
    if (message) message->showCustomeLines(std::move(lines));
}

void Stage::showResponderModule(int group, int responderId, int definition) {
    // Tested before the cast, which would turn -1 into a huge unsigned id.
    if (responderId < 0) return;
    const auto id = static_cast<unsigned int>(responderId);
    Qv::Respondable* responder = getResponderById(id);
    if (!responder) return;
    responder->show(group, definition);
    // A puzzle, shop or slot machine that did not open (its definition missing or unusable, which
    // is logged where it was found) gives the touches back to the floor rather than keep them.
    const bool asks = id == ResponderId::gimicInteractiveButtons || id == ResponderId::gimicButtonOrder ||
                      id == ResponderId::gimicCodeBreak || id == ResponderId::gimicPazzleTile ||
                      id == ResponderId::shop || id == ResponderId::slot;
    Qv::GameEventModuleAbstract* module = getModuleById(id);
    // The touches move only if this module holds them; one shown while another responder is
    // current must not take them away from it.
    if (asks && module && !module->isShown() && currentResponderId == id) assignResponder(ResponderId::floor);
}

void Stage::showResponderModule(int responderId, int definition) {
    const Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    // The current block's id serves as the group, or 0 when there is no floor.
    showResponderModule(floor ? floor->getCurrentBlockId() : 0, responderId, definition);
}

void Stage::hideResponderModule(int responderId) {
    if (responderId < 0) return;
    if (Qv::Respondable* responder = getResponderById(static_cast<unsigned int>(responderId)))
        responder->dismiss();
}

void Stage::showAccessibleImageAsItem(int itemId) {
    // Logs an id that names no responder and guards the cast: both lookups find the same child, so
    // view is not null after it.
    if (!getResponderById(ResponderId::accessibleImage)) return;
    auto* view = static_cast<Qv::GameEventModuleAccessibleImage*>(getModuleById(ResponderId::accessibleImage));
    view->showItem(static_cast<unsigned int>(itemId));
}

void Stage::wait(float seconds) {
    // Nothing takes touches during the pause, the bars included, until a responder is assigned
    // again.
    assignResponder(ResponderId::none);
    auto* timer = static_cast<Qv::GameEventModuleWait*>(getModuleById(ResponderId::none));
    if (timer) timer->wait(seconds);
}

void Stage::addGoldBy(int amount) {
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    // Adds to the stored amount, so 300 and 50 give 350, and a negative amount takes gold away.
    // The header is refreshed after the save, so that it shows the new sum.
    player.gold += amount;
    Qv::ModelPlayer::save(player);
    if (Qv::StageHeader* header = getHeader()) header->refresh();
}

void Stage::addGoldTo(int amount) {
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    // Replaces the stored amount: 300 and 50 give 50, unlike addGoldBy.
    player.gold = amount;
    Qv::ModelPlayer::save(player);
    if (Qv::StageHeader* header = getHeader()) header->refresh();
}

// --- ways out ---

void Stage::leaveStage(const std::function<engine::Scene*()>& createNext, float fadeSeconds,
                       const std::string& destination) {
    // Waiting script events and touches are dropped before the next scene is made, so neither can
    // act on a stage that is being left.
    Qv::GameBlockHandler::clearEventSequence();
    resignResponder();
    // Called only now because making a scene can have effects of its own: a new Stage changes the
    // current floor and releases the running block. When it gives null, the stage stays and the
    // floor gets the touches back.
    engine::Scene* next = createNext();
    if (!next) {
        engine::logWarning("not-built", "stage: the " + destination + " scene is not built yet; the stage stays");
        assignResponder(ResponderId::floor);
        return;
    }
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(fadeSeconds, next));
}

void Stage::txToTitle() { leaveStage(&createTitleScene, sceneFade, "Title"); }

void Stage::changeFloor(unsigned int floor) {
    const Qv::GameFloorAbstract* current = Qv::GameFloorAbstract::getInstance();
    // Read before the next stage is created, since that makes the new floor current and this
    // number could no longer be asked for.
    const unsigned int leaving = current ? static_cast<unsigned int>(current->getFloorNumber()) : 0;
    // The new stage releases the block whose step is running now.
    keepCurrentBlockThroughFrame();
    leaveStage(
        [floor, leaving]() -> engine::Scene* {
            // An unregistered floor gives null before GameFloorAbstract::enter is reached, so the
            // current floor remains and leaveStage keeps the stage.
            if (!Qv::FloorRegistry::contains(static_cast<int>(floor))) return nullptr;
            return Stage::createScene(floor, leaving);
        },
        sceneFade, "Stage of floor " + std::to_string(floor));
}

void Stage::enterGameOver() { leaveStage(&createGameOverScene, sceneFade, "GameOver"); }

void Stage::enterCredit(int kind) {
    leaveStage(
        [kind]() {
            engine::Scene* credits = createCreditScene(kind);
            // The fade is tied to the credits' layer because the stage is being replaced. The
            // music is gone after 2 seconds, while the scene fade takes 8.
            if (credits && !credits->getChildren().empty())
                Qv::JukeBox::getInstance()->fadeOutBGM(credits->getChildren().front(), creditMusicFade, [] {});
            return credits;
        },
        creditFade, "Credit");
}

// --- bars ---

void Stage::whenFloorResponds(const std::function<void()>& request) {
    // The bars receive touches while a module is responder too, so their requests are filtered
    // here. A refused request is dropped, not kept for later.
    if (currentResponderId == ResponderId::floor) request();
}

void Stage::requestTxToTitle() {
    whenFloorResponds([this] { txToTitle(); });
}

void Stage::requestWall() {
    whenFloorResponds([] { Qv::OSHandler::showWall(2); });
}

void Stage::requestInstruction() {
    whenFloorResponds([this] {
        if (Qv::GameBlockAbstract* block = getCurrentBlock())
            block->launch(Qv::GameEventModuleInstruction::eventIdShow);
    });
}

void Stage::requestSave() {
    whenFloorResponds([this] {
        if (Qv::GameBlockAbstract* block = getCurrentBlock()) block->launchSave();
    });
}

void Stage::showItemDetail(int itemId) {
    whenFloorResponds([this, itemId] {
        if (Qv::GameBlockAbstract* block = getCurrentBlock()) block->launchWithItemId(itemId);
    });
}

// --- blocks ---

Qv::GameBlockAbstract* Stage::getCurrentBlock() const {
    // Looks the block up by the floor's current id. The handler's getEventInstance without an id
    // gives the block of the running script, which can be a different one during a transfer.
    const Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    return floor ? Qv::GameBlockHandler::getEventInstance(floor->getCurrentBlockId()) : nullptr;
}

// onExit clears these same four delegates, so one added here needs clearing there.
void Stage::wireBlock(Qv::GameBlockAbstract* block) {
    block->eventDelegate = this;
    block->floorDelegate = Qv::GameFloorAbstract::getInstance();
    block->itemDelegate = getItemList();
    block->soundDelegate = Qv::JukeBox::getInstance();
}

void Stage::resetEventInstance() {
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    if (floor) floor->setFloorDelegate(this);
    if (Qv::GameBlockAbstract* block = getCurrentBlock()) wireBlock(block);
}

void Stage::onTransfered(int blockId) {
    keepCurrentBlockThroughFrame();  // its transfer step is still on the stack
    // Holds a reference, because the script continued below may transfer again and release this
    // block.
    const engine::RefPtr<Qv::GameBlockAbstract> arrived(Qv::GameBlockHandler::getEventInstance(blockId));
    resetEventInstance();
    // The transfer step belongs to the running script, whichever block started it.
    Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launchNextEventOrFinish();
    // Skipped when the rest of the script has already made another block the current one; the
    // arrival event would then belong to a block that was left.
    if (arrived && arrived.get() == Qv::GameBlockHandler::getEventInstance()) arrived->launchOnTransfered();
}

void Stage::onAdVideoFinished() {
    if (Qv::GameBlockAbstract* block = getCurrentBlock()) block->launchNextEventOrFinish();
}

void Stage::onAdVideoUnavailable() {
    for (int i = 0; i < 3; ++i) Qv::OSHandler::showIntersticial(2);
    // The script goes on just as after a video that was watched to the end.
    onAdVideoFinished();
}

// Null until initDisplay has added the bars, and also when it could not create them, so callers
// test the result.
Qv::StageHeader* Stage::getHeader() const { return static_cast<Qv::StageHeader*>(getChildByTag(tagHeader)); }

Qv::StageItemList* Stage::getItemList() const {
    return static_cast<Qv::StageItemList*>(getChildByTag(tagItemList));
}
