#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

class Stage;

namespace Qv {

// A read-only view of the running game for the host's replay commands and state dump: the
// hero, the objects, the responder, the shown modules, the message, the script and the music,
// and where on the screen (in world points) a player would touch them. Nothing here changes
// the game; queries that need the stage give nothing off the stage.
class GameProbe {
public:
    // One object of the current floor.
    struct Object {
        int id = -1;
        int eventId = -1;
        engine::Vec2 address;
        // The centre of its cell on the screen, counting the floor's scroll.
        engine::Vec2 screenPoint;
        // Inside the band in which the floor takes taps.
        bool onScreen = false;
    };

    // The stage is the running scene.
    static bool onStage();
    // The stage when it is the running scene, or null.
    static Stage* runningStage();
    // The game waits for the player: no scene transition runs and the running scene is not one
    // that leaves by itself (the splash); on the stage, the floor owns the touches with no step
    // pending and nobody walking, or a module owns them.
    static bool waitsForPlayer();
    // On the stage, the message window or a still picture owns the touches.
    static bool isReading();
    // The band of the screen in which the floor takes taps.
    static engine::Rect floorBand();

    // The objects of the current floor, in the floor's order; empty off the stage.
    static std::vector<Object> objects();
    // The object with that id on the current floor.
    static std::optional<Object> object(int objectId);

    // The world box of an item's picture in the item bar (possibly scrolled off screen); nothing
    // when the bar does not show it.
    static std::optional<engine::Rect> itemBox(int itemId);
    // The lower edge of the item bar, below its pictures; nothing off the stage.
    static std::optional<float> itemBarBottom();
    // The save's player holds the item.
    static bool holdsItem(int itemId);

    // A tappable picture (the accessible image) is open.
    static bool isPictureOpen();
    // The world point at the centre of the open picture's spot with that event.
    static std::optional<engine::Vec2> spotPoint(int eventId);

    // The game's fields of the state dump: player, flags, script, bgm, and on the stage
    // responder, modules, message, selectedItem, floor, block, hero, party and objects (null
    // where they do not apply).
    static engine::ValueMap state();
};

}  // namespace Qv
