#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "game/app/GameEventModuleDelegate.h"
#include "game/script/GameEventSequence.h"

namespace Qv {

class GameEventDelegate;
class GameEventFloorDelegate;
class GameEventItemDelegate;
class GameEventSoundDelegate;
class GameEventStepTable;

// The script owner of one area of a floor. Its scripts are steps appended with the static push
// operations to one list of the game session, which the executor runs step by step through the
// four receivers below. The list and its cursor outlive the block, so a script keeps running when
// the current block is replaced during it.
class GameBlockAbstract : public engine::Ref, public GameEventModuleDelegate {
public:
    // The steps of the script being run; shared by every block (the game session's list).
    static std::vector<GameEventSequence>& eventSequence;
    // Index of the step being executed; 0 when idle (the game session's cursor).
    static int& currentSequence;

    // 1–12; the flag group of one-operand flag steps.
    unsigned int blockId = 0;
    // The receivers of the steps (not owned), filled by whoever makes the block current.
    GameEventDelegate* eventDelegate = nullptr;
    GameEventFloorDelegate* floorDelegate = nullptr;
    GameEventItemDelegate* itemDelegate = nullptr;
    GameEventSoundDelegate* soundDelegate = nullptr;

    // Builds the script of an event and starts it.
    void launch(int eventId) override = 0;
    // Opens what the item bar shows for an item: a puzzle or picture for items 40 and 46, the
    // item-detail view for every other item.
    virtual void launchWithItemId(int itemId);
    // A spot of the item-detail view or of another tappable picture was tapped: a code below
    // 1000 closes the view, code n × 1000 + k puts message n + 400 over it.
    void launchItemDetailEvent(int eventId) override;
    // Walks an object to the tapped address, then runs the event found there.
    void launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) override;
    // Runs the next step, or ends the script when the current step was the last one.
    void launchNextEventOrFinish() override;
    // The hero has just entered this block's area.
    virtual void launchOnTransfered() = 0;
    // The stage has appeared with this block current; the base only advances the list.
    virtual void launchOpeningEvent();
    // Restores the floor's objects from the story flags when the stage is built.
    virtual void load() = 0;
    // Confirms a save with a one-line message and gives the touches back to the floor.
    virtual void launchSave();
    // Runs the step at the cursor and, when that step does not wait, the ones after it, each as
    // getStepTable() describes it. An opcode the table does not know is logged, the list is
    // dropped and the touches go back to the floor; false for that and for an idle list.
    bool executeSequence();
    // The opcodes this block's executor understands: the base table, which a block with opcodes
    // of its own overrides with GameEventStepTable::base().extendedWith({...}).
    virtual const GameEventStepTable& getStepTable() const;
    // The item selected in the item bar, or −1 when none is (or there is no item bar).
    virtual int getSelectedItemId();

    // Appends the steps of the events that every block understands (GameSharedEvent);
    // nothing for any other id.
    static void pushSharedEvent(int eventId);

    // Opcode 1: submits an achievement.
    static void pushAchievement(char const* name, float percent);
    // Opcode 2: gives the touches to a responder (0: nobody).
    static void pushResponder(unsigned int responderId);
    // Opcode 3: opens a web page.
    static void pushUrl(char const* url);
    // Opcode 4: shows an interstitial advertisement.
    static void pushAdIntersticial();
    // Opcode 5: shows a video advertisement and waits for its result.
    static void pushAdVideo();
    // Opcode 7: leaves for the stage of another floor.
    static void pushChangeFloor(unsigned int floor);
    // Responder, then opcode 11: opens a module on a definition of the current block's files;
    // waits only for the message window, the still image and the advertisement panel.
    static void pushShowModule(int type, int definition);
    // Responder, then opcode 11: opens a module on a definition of another block's files.
    static void pushShowModule(int block, int type, int definition);
    // Opcode 12: closes a module.
    static void pushHideModule(int type);
    // Responder 5, then opcode 13: opens the item-detail view of an item.
    static void pushShowItemDetail(int itemId);
    // Opcode 14: waits some seconds.
    static void pushWait(float seconds);
    // Opcode 15: plays a sound effect.
    static void pushSE(int effect);
    // Opcode 16: adds to the player's gold.
    static void pushAddGoldBy(int amount);
    // Opcode 17: sets the player's gold.
    static void pushAddGoldTo(int amount);
    // Opcode 18: sets a story flag of the block that runs the step.
    static void pushFlag(int flag);
    // Opcode 18: sets a story flag of the given block.
    static void pushFlag(int block, int flag);
    // Opcode 19: clears a story flag of the block that runs the step.
    static void pushDeflag(int flag);
    // Opcode 19: clears a story flag of the given block.
    static void pushDeflag(int block, int flag);
    // Opcode 20: leaves for the game-over scene.
    static void pushGameOver();
    // Opcode 21: leaves for the credits of an ending.
    static void pushCredit(int ending);
    // Opcode 101: gives the player an item.
    static void pushAddItem(int itemId);
    // Opcode 102: takes an item from the player.
    static void pushRemoveItem(int itemId);
    // Opcode 201: walks the hero into another area and waits for the end of the transfer.
    static void pushTransfer(engine::Vec2 address);
    // Opcode 202: places an object that is not on the floor yet.
    static void pushAddObject(int objectId);
    // Opcode 203: takes an object off the floor.
    static void pushRemoveObject(int objectId);
    // Opcode 204: plays frames of a placed object, stopping its other actions (loops below 1:
    // for ever).
    static void pushAnimateObject(int objectId, std::vector<int> frames, float delayPerFrame,
                                  int loops);
    // Opcode 205: shows another frame of a placed object.
    static void pushChangeObjectFrame(int objectId, int frame);
    // Opcode 206: changes the drawing order of a placed object.
    static void pushChangeObjectZOrder(int objectId, int zOrder);
    // Opcode 207: makes a placed object passable or blocking.
    static void pushChangeObjectPassibility(int objectId, bool passable);
    // Opcode 208: puts a placed object on another cell at once.
    static void pushChangeObjectAddress(int objectId, engine::Vec2 address);
    // Opcode 209: makes an object follow the hero.
    static void pushAddParty(int objectId);
    // Opcode 210: stops an object following the hero.
    static void pushRemoveParty(int objectId);
    // Opcode 211: walks an object to a cell and waits for the end of the walk.
    static void pushMoveTo(int objectId, engine::Vec2 address);
    // Opcode 212: walks an object by an offset in cells and waits for the end of the walk.
    static void pushMoveBy(int objectId, engine::Vec2 offset);
    // Opcode 213: plays a person's walk poses on the spot.
    static void pushWalk(int objectId);
    // Opcode 214: turns a person to face a direction.
    static void pushTurn(int objectId, int direction);
    // Opcode 215: makes an object jump on the spot.
    static void pushJump(int objectId, float height);
    // Opcode 216: shakes an object a number of times.
    static void pushShake(int objectId, int count);
    // Opcode 217: plays frames of an object's sprite beside its other actions (loops below 1:
    // for ever).
    static void pushAnimate(int objectId, std::vector<int> frames, int loops, float delayPerFrame);
    // Opcode 218: runs a numbered floor effect.
    static void pushSpecificEffect(int effect, int argument);
    // Opcode 302: plays a music.
    static void pushBGMPlay(int music);
    // Opcode 303: plays again the music that played before the last stop.
    static void pushBGMPlayBack();
    // Opcode 306: stops the music.
    static void pushBGMStop();
    // Opcode 307: fades the music out over some seconds.
    static void pushBGMFadeOut(float seconds);
    // Shows message `id` of the current block: responder 2, open and wait, close.
    static void pushMessage(int id);
    // Shows still image `id` of the current block: responder 3, open and wait, close.
    static void pushSimpleImage(int id);
    // Shows the full-screen advertisement panel: responder 11, open and wait, close.
    static void pushAdFullScreen();

protected:
    GameBlockAbstract() = default;

    // A new step of the given opcode at the end of the list, its operands at their defaults.
    static GameEventSequence& appendStep(int type);
    // A copy of the step at the cursor, or nothing when the cursor is outside the list. Block
    // executors read their own opcodes through it.
    static std::optional<GameEventSequence> stepAtCursor();
    // Starts the executor when the list holds any step.
    void executeSequenceIfAny();
    // The end of every launch: when the event appended nothing, gives the touches back to the
    // floor; then starts the executor.
    void executeLaunchedEvent();

private:
    // Logs a step no table knows, drops the list and gives the touches back to the floor.
    void abandonUnknownStep(const GameEventSequence& step);
};

}  // namespace Qv
