/*
 * Gives the event modules their shared behaviour: visibility, reports to the delegate, touch
 * conversion and hanging pictures over a darkened stage. Pictures are placed from imagePosition,
 * which is shared by all modules and must be set before hangPicture or the picture-space
 * conversions are used. A module turns a touch into a point with firstTouchPoint, tests it with
 * hits or toPictureSpace, and answers through one of the report methods.
 */
#include "game/modules/GameEventModuleAbstract.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LayerColor.h"

namespace Qv {

namespace {
// Below pictureZOrder, so that the pictures stay bright in front of the dimming layer.
constexpr int dimmingZOrder = 200;
constexpr engine::Color4B dimmingColor{0, 0, 0, 128};
constexpr int pictureZOrder = 500;
}  // namespace

engine::Vec2 GameEventModuleAbstract::imagePosition;

bool GameEventModuleAbstract::init() {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    setVisible(false);
    return true;
}

void GameEventModuleAbstract::suspend() { setVisible(false); }

void GameEventModuleAbstract::resume() { setVisible(true); }

bool GameEventModuleAbstract::isShown() { return isVisible(); }

// The picture hangs by the middle of its top edge, so its left edge lies half a width left of
// imagePosition, and y is flipped. With imagePosition (500, 600) and width 400, picture point (10,
// 20) becomes (310, 580).
engine::Vec2 GameEventModuleAbstract::fromPictureSpace(engine::Vec2 picturePoint, float pictureWidth) {
    return {imagePosition.x - pictureWidth * 0.5f + picturePoint.x, imagePosition.y - picturePoint.y};
}

// Exact inverse of fromPictureSpace: with the same numbers (310, 580) gives (10, 20) again. Both
// must be changed together.
engine::Vec2 GameEventModuleAbstract::toPictureSpace(engine::Vec2 scenePoint, float pictureWidth) {
    return {scenePoint.x - (imagePosition.x - pictureWidth * 0.5f), imagePosition.y - scenePoint.y};
}

void GameEventModuleAbstract::reportLaunch(int eventId) const {
    if (delegate) delegate->launch(eventId);
}

void GameEventModuleAbstract::reportItemDetailEvent(int code) const {
    if (delegate) delegate->launchItemDetailEvent(code);
}

void GameEventModuleAbstract::reportNextEventOrFinish() const {
    if (delegate) delegate->launchNextEventOrFinish();
}

std::optional<engine::Vec2> GameEventModuleAbstract::firstTouchPoint(
    const std::vector<engine::Touch*>& touches) const {
    if (touches.empty() || touches.front() == nullptr) return std::nullopt;
    return convertToNodeSpace(touches.front()->getLocation());
}

// Accepts null, so the result of a child lookup can be passed in unchecked.
bool GameEventModuleAbstract::hits(const engine::Node* child, engine::Vec2 point) {
    return child != nullptr && child->getBoundingBox().containsPoint(point);
}

void GameEventModuleAbstract::addDimmingLayer() {
    addChild(engine::LayerColor::create(dimmingColor), dimmingZOrder);
}

// The picture must not be null; callers test the result of createDefinedPicture first.
void GameEventModuleAbstract::hangPicture(engine::Sprite* picture, int tag) {
    picture->setAnchorPoint({0.5f, 1});
    picture->setPosition(imagePosition);
    addChild(picture, pictureZOrder, tag);
}

engine::Sprite* GameEventModuleAbstract::createDefinedPicture(const std::string& fileName,
                                                              const std::string& definedBy) {
    // Tested before loading so that the warning can name the definition as well as the file.
    if (!engine::FileUtils::getInstance().isFileExist(fileName)) {
        engine::logWarning("missing-picture", "missing picture " + fileName + " named by " + definedBy);
        return nullptr;
    }
    return engine::Sprite::create(fileName);
}

std::string GameEventModuleAbstract::imageFile(int imageId) { return "image_" + std::to_string(imageId) + ".png"; }

}  // namespace Qv
