#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameEventDelegate.h"
#include "game/app/GameFloorDelegate.h"
#include "game/app/SceneAbstract.h"
#include "game/app/StageHeaderDelegate.h"
#include "game/app/StageItemListDelegate.h"

namespace Qv {
class GameBlockAbstract;
class GameEventModuleAbstract;
class Respondable;
class StageHeader;
class StageItemList;
}  // namespace Qv

// The gameplay scene: one floor, the top bar, the item bar and one instance of every event
// module. It decides who receives the touches (the current responder), carries out the script
// steps that concern the scene as a whole, and leaves for another floor, the title, the game
// over or the credits.
class Stage : public Qv::SceneAbstract,
              public Qv::GameEventDelegate,
              public Qv::StageHeaderDelegate,
              public Qv::StageItemListDelegate,
              public Qv::GameFloorDelegate {
public:
    static constexpr int tagHeader = 1;
    static constexpr int tagItemList = 2;
    static constexpr int tagMessage = 10;
    static constexpr int tagSimpleImage = 11;
    static constexpr int tagSimpleAnimationImage = 12;
    static constexpr int tagAccessibleImage = 13;
    static constexpr int tagConfirm = 14;
    static constexpr int tagWait = 15;
    static constexpr int tagGimicButtonOrder = 16;
    static constexpr int tagGimicCodeBreak = 17;
    static constexpr int tagGimicInteractiveButtons = 18;
    static constexpr int tagGimicPazzleTile = 19;
    static constexpr int tagShop = 20;
    static constexpr int tagAd = 21;
    static constexpr int tagSlot = 22;
    static constexpr int tagInstruction = 23;
    static constexpr int tagSaveNotice = 24;

    // Makes floor `floor` current (recording `fromFloor`, the floor the hero comes from, 0 for
    // none), then a scene with one stage on it.
    static engine::Scene* createScene(unsigned int floor, unsigned int fromFloor);
    // The same, coming from no floor.
    static engine::Scene* createScene(unsigned int floor);
    static Stage* create();
    // Builds the stage on the current floor; false only when the layer cannot be made.
    bool init() override;
    // The strips, the background, both bars, the floor with its blocks loaded, and every module.
    void initDisplay() override;
    // Gives the touches to the floor and runs the opening script of the floor's block.
    void onEnterTransitionDidFinish() override;
    // Leaves nothing pointing at the stage: its touch listeners are removed and unbound, and the
    // current block and the floor drop the receivers that are the stage's.
    void onExit() override;

    // --- GameEventDelegate ---
    // Submits an achievement through the bridge.
    void achieve(char const* name, float percent) override;
    // Makes responder `responderId` the owner of the touches, the item bar and the top bar
    // listening after it; 0 takes the touches from everyone; an id naming nothing changes nothing.
    void assignResponder(unsigned int responderId) override;
    // Opens a web page through the bridge.
    void navigateToUrl(char const* url) override;
    // Requests an interstitial advertisement.
    void showAdIntersticial() override;
    // Requests a video advertisement; its result lets the waiting script go on.
    void showAdVideo() override;
    // Leaves for the title.
    void txToTitle() override;
    // Opens the message window on the given lines.
    void showCustomMessage(engine::ValueVector lines) override;
    // Opens responder `responderId` on definition `definition` of group `group`.
    void showResponderModule(int group, int responderId, int definition) override;
    // The same with the current block id as the group.
    void showResponderModule(int responderId, int definition) override;
    // Closes responder `responderId`.
    void hideResponderModule(int responderId) override;
    // Opens the item-detail view of an item.
    void showAccessibleImageAsItem(int itemId) override;
    // Takes the touches from everyone and starts the wait timer.
    void wait(float seconds) override;
    // Leaves for the stage of another floor.
    void changeFloor(unsigned int floor) override;
    // Adds to the player's gold (no bounds) and shows it.
    void addGoldBy(int amount) override;
    // Sets the player's gold and shows it.
    void addGoldTo(int amount) override;
    // Leaves for the game-over scene.
    void enterGameOver() override;
    // Fades the music out and leaves for the credits of an ending.
    void enterCredit(int kind) override;

    // --- StageHeaderDelegate: carried out only while the floor owns the touches ---
    void requestTxToTitle() override;
    void requestWall() override;
    void requestInstruction() override;
    void requestSave() override;

    // --- StageItemListDelegate: carried out only while the floor owns the touches ---
    void showItemDetail(int itemId) override;

    // --- GameFloorDelegate ---
    // The floor has made `blockId` current: the new block takes over the script and runs its
    // arrival script.
    void onTransfered(int blockId) override;

    // --- OSHandlerDelegate ---
    // The video was watched: the waiting script goes on.
    void onAdVideoFinished() override;
    // No video: three interstitials instead, then the waiting script goes on.
    void onAdVideoUnavailable() override;

    // Removes every engine listener: nothing on the stage receives touches or keys.
    void resignResponder();
    // Closes, with a warning, a shop or slot machine still open when the floor is given the
    // touches, so that no module stays on screen without them.
    void closeModulesLeftOpen();
    // The responder of an id: the floor for 1, a module for 2 to 14; null otherwise (logged).
    Qv::Respondable* getResponderById(unsigned int responderId);
    // The module of a responder id (2 to 14), the wait module for 0; null when there is none.
    Qv::GameEventModuleAbstract* getModuleById(unsigned int responderId) const;
    // Makes the stage the floor's delegate and gives the current block its four receivers.
    void resetEventInstance();
    // The stage plays no music of its own: the floors' scripts choose it.
    void initSound();

    // The block of the floor's current block id (made current when another one is), or null.
    Qv::GameBlockAbstract* getCurrentBlock() const;
    Qv::StageHeader* getHeader() const;
    Qv::StageItemList* getItemList() const;

    unsigned int currentResponderId = 0;

private:
    // Gives a block its four receivers: the stage, the floor, the item bar, the sound player.
    void wireBlock(Qv::GameBlockAbstract* block);
    void recomputeRespondableArea();
    // Gives the touches back to the floor when the module that has them shows nothing.
    void returnTouchesIfNothingShows();
    // Shows the banner that saving fails, once after saving started failing.
    void showSaveNoticeIfDue();
    // The children the stage builds before its modules (any may be null but the bars).
    struct Children {
        engine::Node* background;
        engine::Node* floor;
        engine::Node* itemList;
        engine::Node* header;
    };
    // Creates every module in creation order, then adds them and the other children in the
    // order that sets their drawing order.
    void addModulesAndChildren(const Children& children);
    // Empties the script, takes the touches away and fades to the scene `createNext` makes; when
    // it makes none (a scene class not built yet), logs it and gives the touches to the floor.
    void leaveStage(const std::function<engine::Scene*()>& createNext, float fadeSeconds,
                    const std::string& destination);
    // Runs `request` when the floor owns the touches.
    void whenFloorResponds(const std::function<void()>& request);

    // The listeners of the last assignResponder: the responder, the item bar, the top bar.
    std::vector<engine::RefPtr<engine::EventListenerTouchAllAtOnce>> touchListeners;
};
