#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "game/floor/GameObjectDef.h"

namespace Qv {

// The sprite of a placed object or person: a copy of its record, taken at creation, and the
// frame it shows (for a person, the direction it faces). The floor's record is the reference
// for the address; the copy here is not moved by walks.
class SpriteAbstract : public engine::Sprite {
public:
    // Tag of the action sequence of a walk.
    static constexpr int tagMoveAction = 1;

    // Jumps on the spot: one hop of the given height in 0.2 s.
    void jump(float height);
    // Whether a walk (the action tagged tagMoveAction) is running and not finished.
    bool isMoving() const;
    // Runs a walk: ignored while moving; otherwise stops every action and runs `sequence`
    // tagged tagMoveAction.
    void move(engine::FiniteTimeAction* sequence);

    int getObjectId() const { return def.objectId; }
    // The address copied at creation, or the one last stored here (a marching guard keeps the
    // column it comes from here).
    engine::Vec2 getAddress() const { return def.address; }
    void setAddress(engine::Vec2 address) { def.address = address; }
    // The frame shown (an object) or the direction faced (a person).
    int getCurrentFrame() const { return currentFrame; }

protected:
    // Shows `frame` and takes a copy of `record`; the current frame becomes its default frame.
    bool initWithDef(const GameObjectDef& record, engine::SpriteFrame* frame);

    GameObjectDef def;
    int currentFrame = 1;
};

}  // namespace Qv
