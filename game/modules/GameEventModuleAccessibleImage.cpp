/*
 * Shows a picture with touchable spots and a close button, either for a script (show) or for an
 * item (showItem). Both load the definition into def, set itemMode and continue in _show, which
 * hangs the picture and places the button. The touch handlers then read def and itemMode to decide
 * what to report: plain event ids in script mode, item detail codes in item mode. They only
 * report; the module stays open until dismiss is called.
 */
#include "game/modules/GameEventModuleAccessibleImage.h"

#include <algorithm>

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "game/modules/GameEventModuleMessage.h"
#include "game/modules/DefAccessibleImage.h"
#include "game/modules/DefinitionFile.h"

namespace Qv {

namespace {
// Packs two ids into one code: accessibleId 12 with spot event 3 gives 12003. Event ids must stay
// from 0 to 999, or codes of different definitions would overlap.
constexpr int itemCodeFactor = 1000;
}  // namespace

GameEventModuleAccessibleImage* GameEventModuleAccessibleImage::create() {
    return engine::createWithInit<GameEventModuleAccessibleImage>();
}

bool GameEventModuleAccessibleImage::init() {
    if (!GameEventModuleAbstract::init()) return false;
    addDimmingLayer();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Only the horizontal place is final here; _show sets the height for each picture.
    closeButton.build(this, tagClose, tagCloseOn, {0.5f, 1}, {visible.width * 0.5f, 0});
    return true;
}

void GameEventModuleAccessibleImage::show(int group, int accessibleId) {
    itemMode = false;
    def = DefAccessibleImage::find(group, accessibleId);
    _show(DefinitionFile::fileName(DefAccessibleImage::table, group) + " (group " + std::to_string(group) +
          "), accessibleId " + std::to_string(accessibleId));
}

void GameEventModuleAccessibleImage::showItem(unsigned int itemId) {
    itemMode = true;
    def = DefAccessibleImage::findItem(itemId);
    _show(std::string(DefAccessibleImage::itemFile) + ", item " + std::to_string(itemId));
}

void GameEventModuleAccessibleImage::_show(const std::string& definedBy) {
    // A fresh record has imageId −1, so a definition that was not found closes the module,
    // including a picture still shown.
    if (def.imageId < 0) {
        dismiss();
        return;
    }
    // If the picture cannot be created this stays at the top edge, and the module still opens with
    // a button to close it.
    float pictureBottom = imagePosition.y;
    if (engine::Sprite* image = createDefinedPicture(imageFile(def.imageId), definedBy)) {
        hangPicture(image, tagImage);
        pictureBottom -= image->getContentSize().height;
    }
    // Under the picture, but never under the message window that item descriptions open: on a
    // short screen the button rises over the picture's lower edge instead.
    const float messageTop = GameEventModuleMessage::windowBottom + GameEventModuleMessage::windowHeight;
    // The larger value wins. With the picture's bottom at 100, the message window's top at 150 and
    // a button 40 high, the button goes to 190 rather than 100.
    closeButton.setPositionY(std::max(pictureBottom, messageTop + closeButton.getHeight()));
    closeButton.reset();
    resume();
}

void GameEventModuleAccessibleImage::dismiss() {
    removeChildByTag(tagImage);
    // Puts the definition back to the "no picture" state that _show tests for.
    def.imageId = -1;
    suspend();
}

void GameEventModuleAccessibleImage::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches,
                                                           engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    // The button gets the touch before the early return below, so it still works when there is no
    // picture.
    closeButton.touchBegan(point);
    const engine::Node* image = getChildByTag(tagImage);
    if (!point || !image) return;
    const engine::Vec2 picturePoint = toPictureSpace(*point, image->getContentSize().width);
    for (const ReactRectDef& spot : def.reactRects) {
        // Spot rectangles are in picture space, with y running down from the top edge. Where spots
        // overlap, the first in the list takes the touch.
        if (!engine::rectFromString(spot.rect).containsPoint(picturePoint)) continue;
        if (itemMode)
            reportItemDetailEvent(def.accessibleId * itemCodeFactor + spot.eventId);
        else if (spot.eventId > 0)
            reportLaunch(spot.eventId);
        // Leaves at once because a report can run script steps that replace def, and with it the
        // list being walked. In script mode a spot without a positive event id still ends the
        // search here.
        return;
    }
}

void GameEventModuleAccessibleImage::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches,
                                                           engine::Event*) {
    // Closing is reported on release, while spots react when the touch begins.
    if (!closeButton.touchEnded(firstTouchPoint(touches))) return;
    if (itemMode)
        reportItemDetailEvent(0);
    else
        reportLaunch(def.cancelEventId);
}

void GameEventModuleAccessibleImage::respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    closeButton.touchCancelled();
}

}  // namespace Qv
