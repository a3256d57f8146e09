#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace Qv {

// What scripts ask of the current floor: the hero and the party, walks and turns, effects, and
// the placed objects. Addresses are grid cells (column, row).
class GameEventFloorDelegate {
public:
    virtual ~GameEventFloorDelegate() = default;

    // The frame (or facing direction, for a person) the object shows now.
    virtual int getObjectCurrentFrame(int objectId) = 0;
    // The object id of the character the player controls.
    virtual int getCurrentHeroObjectId() = 0;
    // Walks the hero into another block's area; the end resumes the waiting script.
    virtual void transfer(engine::Vec2 address) = 0;
    // Makes an object follow the hero.
    virtual void addParty(int objectId) = 0;
    // Stops an object following the hero.
    virtual void removeParty(int objectId) = 0;
    // Walks an object to an address; the end of the walk resumes the waiting script.
    virtual void moveTo(int objectId, engine::Vec2 address) = 0;
    // Walks an object by an offset in cells; the end of the walk resumes the waiting script.
    virtual void moveBy(int objectId, engine::Vec2 offset) = 0;
    // Turns a person to face a direction (1 down, 2 up, 3 right, 4 left).
    virtual void turn(int objectId, unsigned int direction) = 0;
    // Plays a person's walk poses on the spot.
    virtual void walk(int objectId) = 0;
    // Makes an object jump on the spot.
    virtual void jump(int objectId, float height) = 0;
    // Shakes an object a number of times.
    virtual void shake(int objectId, unsigned int count) = 0;
    // Plays frames of an object's sprite beside its other actions (loops below 1: for ever).
    virtual void animate(int objectId, std::vector<int> frames, int loops, float delayPerFrame) = 0;
    // Runs a numbered floor effect.
    virtual void runSpecificEffect(int effect, int argument) = 0;
    // Runs the floor's clearing effect.
    virtual void runClearAction(int argument) = 0;
    // Places an object of the object file that is not on the floor yet.
    virtual void putAdditionalObjectWithObjectId(int objectId) = 0;
    // Takes a placed object off the floor.
    virtual void removeObjectWithObjectId(int objectId) = 0;
    // Stops a placed object's actions and plays its frames (loops below 1: for ever); note the
    // argument order.
    virtual void animateObjectWithObjectId(int objectId, std::vector<int> frames, float delayPerFrame,
                                           int loops) = 0;
    // Shows another frame of a placed object.
    virtual void changeObjectFrameWithObjectId(int objectId, int frame) = 0;
    // Changes the drawing order of a placed object.
    virtual void changeObjectZOrderWithObjectId(int objectId, int zOrder) = 0;
    // Makes a placed object passable or blocking, and its cell with it.
    virtual void changeObjectPassibilityWithObjectId(int objectId, bool passable) = 0;
    // Puts a placed object on another cell at once.
    virtual void changeObjectAddressWithObjectId(int objectId, engine::Vec2 address) = 0;
};

}  // namespace Qv
