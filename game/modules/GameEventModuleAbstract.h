#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameEventModuleDelegate.h"

namespace engine {
class Touch;
}

namespace Qv {

// Base of the event modules, the modal overlays that scripts open over the stage. A module
// covers the visible area from the origin, starts hidden and reports what the player did only
// through its delegate; it changes its own state before it reports, because a report can run
// script steps (which may call the module again) before it returns.
class GameEventModuleAbstract : public engine::Layer {
public:
    // The middle of the floor's top edge, from which the module pictures hang (anchor (0.5, 1));
    // set by the stage while it builds its display.
    static engine::Vec2 imagePosition;

    // Where the module reports; not owned, set by the stage before the first show.
    GameEventModuleDelegate* delegate = nullptr;

    // Makes the module a hidden layer over the visible area at the origin.
    bool init() override;

    // Hides the module.
    virtual void suspend();
    // Shows the module.
    virtual void resume();
    // The module's visibility.
    virtual bool isShown();
    // Whether the module is playing something through and takes no touches for now.
    virtual bool isBusy() const { return false; }

    // The scene point of a point given in the space of a picture `pictureWidth` points wide
    // hanging from imagePosition (x from its left edge, y down from its top edge).
    static engine::Vec2 fromPictureSpace(engine::Vec2 picturePoint, float pictureWidth);
    // The picture-space point of a scene point, for the same picture.
    static engine::Vec2 toPictureSpace(engine::Vec2 scenePoint, float pictureWidth);

protected:
    // Reports to the delegate, if there is one.
    void reportLaunch(int eventId) const;
    void reportItemDetailEvent(int code) const;
    void reportNextEventOrFinish() const;

    // The first touch's point in the module's space; nothing for an empty list.
    std::optional<engine::Vec2> firstTouchPoint(const std::vector<engine::Touch*>& touches) const;
    // True when the child exists and its bounding box holds the point (module space).
    static bool hits(const engine::Node* child, engine::Vec2 point);
    // Adds the black layer at alpha 128 over the visible area, z-order 200, that darkens the
    // stage behind the module's pictures.
    void addDimmingLayer();
    // Hangs a picture from imagePosition (anchor (0.5, 1)) at z-order 500 under the tag.
    void hangPicture(engine::Sprite* picture, int tag);
    // A sprite of a picture that a definition names, or null after one warning naming the
    // file and the definition (`definedBy`, such as "accessible_image_3.plist (group 3),
    // accessibleId 2") when the file does not exist.
    static engine::Sprite* createDefinedPicture(const std::string& fileName, const std::string& definedBy);
    // The picture file of a definition's image id: "image_<imageId>.png".
    static std::string imageFile(int imageId);
};

}  // namespace Qv
