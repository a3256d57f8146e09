#pragma once

#include <vector>

#include "game/floor/GameFloorAbstract.h"
#include "game/floor/TransferRule.h"

namespace engine {
class ClippingNode;
}  // namespace engine

namespace Qv {

class SpritePerson;

// Floor two: a 28 × 22 grid in four areas (blocks 2 to 5) joined by transfer points. Its
// entrance hall is watched by a marching guard, the vanguard, whose walk a small picture-in-
// picture window shows while the guard is out of the hall; a tap that would move the hero while
// the guard marches in the hall is reported to block 2 instead of being obeyed.
class GameFloor2 : public GameFloorAbstract {
public:
    // What block 2 does when the player orders a move under the guard's eyes.
    class VanguardFailureDelegate {
    public:
        virtual ~VanguardFailureDelegate() = default;
        // The player ordered a move while the guard marched in the hall.
        virtual void launchVanguardFailure() = 0;
    };

    // Child tag of the picture-in-picture window.
    static constexpr int tagWipe = 1;
    // Tag of the guard's copy inside the window.
    static constexpr int tagWipeVanguard = 10;
    // Tag of the scrolled copy of the floor inside the window.
    static constexpr int tagWipeField = 11;
    // Tag of the action sequence of one march step.
    static constexpr int tagVanguardAction = 1;
    // The block whose hall the guard watches.
    static constexpr int vanguardBlockId = 2;

    // A new floor two (autoreleased), or null.
    static GameFloor2* create();
    // Sets the floor's numbers, then runs the base initialisation.
    bool init() override;

    // Block 4 with the view moved one area right and down once flag 8 of block 3 is set;
    // otherwise block 2.
    void setDefaultBlock() override;
    // Scrolls between the four areas as the transfer table says; other addresses do nothing.
    void transfer(engine::Vec2 address) override;
    // A tap that would move the hero while the guard marches in the hall is reported to block 2
    // and ignored; every other tap is handled as on any floor.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Starts the guard's march and opens the picture-in-picture window; nothing when the object
    // is not on the floor.
    void startVanguard(int objectId);
    // Stops the guard where it stands.
    void stopVanguard();
    // Hides the picture-in-picture window, when there is one.
    void hideWipe();
    // Gives the player control of another person.
    void switchCharacter(int objectId);
    // One march step: one cell towards the turning column ahead (2 or 17), then 0.8 s of
    // marching on the spot, then the next step.
    void vanguardEachStep(SpritePerson* guard);

    // The guard's object id (0 until the march starts).
    int getVanguardObjectId() const { return vanguardObjectId; }

private:
    static const std::vector<TransferRule> transferTable;

    // Whether the guard marches inside the hall (columns 1 to 8) while block 2 is current.
    bool isVanguardWatching();
    // The picture-in-picture window around the guard.
    engine::ClippingNode* createWipe(const GameObjectDef& guard) const;
    // The copy of the floor's tiles and initial objects that scrolls inside the window.
    engine::Node* createWipeField(const GameObjectDef& guard) const;

    int vanguardObjectId = 0;
};

}  // namespace Qv
