#pragma once

#include "engine/core/Value.h"

namespace Qv {

// What the step executor asks of the stage: achievements, responders, modules, waits, gold,
// floor changes and the scene changes that end a run.
class GameEventDelegate {
public:
    virtual ~GameEventDelegate() = default;

    // Submits an achievement with its completion percentage.
    virtual void achieve(char const* name, float percent) = 0;
    // Gives the touches to the responder with this id (0: nobody).
    virtual void assignResponder(unsigned int responderId) = 0;
    // Opens a web page.
    virtual void navigateToUrl(char const* url) = 0;
    // Shows an interstitial advertisement.
    virtual void showAdIntersticial() = 0;
    // Shows a video advertisement; its result resumes the waiting script.
    virtual void showAdVideo() = 0;
    // Leaves the stage for the title scene.
    virtual void txToTitle() = 0;
    // Opens the message window on lines made at run time.
    virtual void showCustomMessage(engine::ValueVector lines) = 0;
    // Opens a module on a definition of the given group's files.
    virtual void showResponderModule(int group, int responderId, int definition) = 0;
    // Opens a module on a definition of the current block's files.
    virtual void showResponderModule(int responderId, int definition) = 0;
    // Closes a module.
    virtual void hideResponderModule(int responderId) = 0;
    // Opens the item-detail view of an item.
    virtual void showAccessibleImageAsItem(int itemId) = 0;
    // Starts the wait timer; its end resumes the waiting script.
    virtual void wait(float seconds) = 0;
    // Replaces the stage by the stage of another floor.
    virtual void changeFloor(unsigned int floor) = 0;
    // Adds to the player's gold.
    virtual void addGoldBy(int amount) = 0;
    // Sets the player's gold.
    virtual void addGoldTo(int amount) = 0;
    // Leaves for the game-over scene.
    virtual void enterGameOver() = 0;
    // Leaves for the credits of an ending.
    virtual void enterCredit(int kind) = 0;
};

}  // namespace Qv
