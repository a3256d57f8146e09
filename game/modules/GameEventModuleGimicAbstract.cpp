/*
 * Carries the shared life of a puzzle screen, from loading its definition to reporting its cancel
 * event. A derived show calls openPuzzle first and adds its pieces and resumes only when that
 * gives true, because the pieces depend on the definition, the atlas and the picture width set
 * there. Frame names, the sound and the cancel event are read from def for as long as the puzzle
 * is open. Closing empties the buttons layer but keeps the layer and the close button for the next
 * puzzle.
 */
#include "game/modules/GameEventModuleGimicAbstract.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/modules/DefGimicButtonOrder.h"
#include "game/modules/DefGimicCodeBreak.h"
#include "game/modules/DefGimicInteractiveButtons.h"
#include "game/modules/DefGimicPazzleTile.h"
#include "game/modules/DefinitionFile.h"

namespace Qv {

namespace {
constexpr int pictureZOrder = 200;
constexpr int piecesZOrder = 500;
constexpr int closeZOrder = 600;
}  // namespace

template <class Loader, class Def>
bool GameEventModuleGimicAbstract<Loader, Def>::init() {
    if (!GameEventModuleAbstract::init()) return false;
    addDimmingLayer();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::Layer* buttonsLayer = engine::Layer::create();
    // At the origin, the layer's coordinates equal the module's, so a touch converted to the
    // module's space can be compared directly with the pieces' boxes.
    buttonsLayer->setPosition(0, 0);
    buttonsLayer->setContentSize(visible);
    addChild(buttonsLayer, piecesZOrder, tagButtonsLayer);
    closeButton.build(this, tagClose, tagCloseOn, {0.5f, 1}, {visible.width * 0.5f, 0}, closeZOrder);
    return true;
}

template <class Loader, class Def>
bool GameEventModuleGimicAbstract<Loader, Def>::openPuzzle(int group, int gimicId) {
    // The definition is replaced before it is checked, so both failures below go through dismiss,
    // which marks the puzzle closed again and clears what an earlier one left.
    def = Loader::find(group, gimicId);
    if (def.gimicId < 0) {
        dismiss();
        return false;
    }
    // Set before the solvability check and before any piece is added, since both name the puzzle
    // in their log lines with it.
    definedBy = DefinitionFile::fileName(Loader::table, group) + " (group " + std::to_string(group) + "), gimicId " +
                std::to_string(gimicId);
    if (const std::string reason = unsolvableReason(); !reason.empty()) {
        engine::logError("unsolvable", definedBy + ": " + reason + "; the puzzle is not opened");
        dismiss();
        return false;
    }
    if (!def.SE.empty()) engine::AudioEngine::getInstance().preloadEffect(def.SE);
    // The atlas has to be registered before the derived class adds pieces, which look their frames
    // up by name.
    SpriteCacheCenter::getInstance()->registerPlist(atlasName());

    // With imagePosition.y at 400 and a picture 250 high, the close button goes to 150. Without a
    // picture it stays at 400, and the zero width replaces that of the previous puzzle, which
    // toScene would otherwise use.
    float pictureBottom = imagePosition.y;
    pictureWidth = 0;
    if (engine::Sprite* picture = createDefinedPicture("gimic_" + std::to_string(def.imageId) + ".png", definedBy)) {
        hangPicture(picture, tagImage);
        reorderChild(picture, pictureZOrder);  // under the buttons layer, over the dimming layer
        pictureBottom -= picture->getContentSize().height;
        pictureWidth = picture->getContentSize().width;
    }
    closeButton.setPositionY(pictureBottom);
    closeButton.reset();
    return true;
}

template <class Loader, class Def>
void GameEventModuleGimicAbstract<Loader, Def>::addPiece(const std::string& point, int pieceId,
                                                         const std::string& look, int tag, const char* column,
                                                         size_t index) {
    addPiece(engine::pointFromString(point), {0, 1}, pieceId, look, tag, column, index);
}

template <class Loader, class Def>
engine::Sprite* GameEventModuleGimicAbstract<Loader, Def>::addPiece(engine::Vec2 point, engine::Vec2 anchor,
                                                                    int pieceId, const std::string& look, int tag,
                                                                    const char* column, size_t index) {
    engine::Sprite* sprite = nullptr;
    // A missing frame still yields a tagged sprite, so piece(tag) finds a node for every entry and
    // the rest of the puzzle works on.
    if (engine::SpriteFrame* shown = frame(pieceId, look)) {
        sprite = engine::Sprite::createWithSpriteFrame(shown);
    } else {
        engine::logWarning("missing-frame", "missing frame " + frameName(pieceId, look) + " of " + atlasName() + " named by " +
                           definedBy + ", " + column + "[" + std::to_string(index) + "]");
        sprite = engine::Sprite::create();
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(toScene(point));
    getChildByTag(tagButtonsLayer)->addChild(sprite, piecesZOrder, tag);
    return sprite;
}

template <class Loader, class Def>
engine::Vec2 GameEventModuleGimicAbstract<Loader, Def>::toScene(engine::Vec2 picturePoint) const {
    return fromPictureSpace(picturePoint, pictureWidth);
}

template <class Loader, class Def>
void GameEventModuleGimicAbstract<Loader, Def>::flash(int tag, int pieceId, float seconds) {
    engine::Sprite* sprite = piece(tag);
    if (!sprite) return;
    // A second press during a flash ends the first one. The normal look is then set by hand
    // because the animation restores whatever frame it started from; begun on a lit sprite, it
    // would leave the button lit.
    sprite->stopAllActions();
    sprite->setSpriteFrame(frame(pieceId, normalLook));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames({frame(pieceId, pressedLook)}, seconds, 1);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(engine::Animate::create(animation));
}

template <class Loader, class Def>
engine::Sprite* GameEventModuleGimicAbstract<Loader, Def>::piece(int tag) const {
    // The cast gives null both for an unknown tag and for a child that is not a sprite, so callers
    // have to check the result.
    return dynamic_cast<engine::Sprite*>(getChildByTag(tagButtonsLayer)->getChildByTag(tag));
}

template <class Loader, class Def>
engine::SpriteFrame* GameEventModuleGimicAbstract<Loader, Def>::frame(int pieceId, const std::string& look) const {
    return SpriteCacheCenter::getInstance()->getSpriteFrameWithName(frameName(pieceId, look));
}

template <class Loader, class Def>
std::string GameEventModuleGimicAbstract<Loader, Def>::atlasName() const {
    return "gimic_images_" + std::to_string(def.imageId) + ".plist";
}

template <class Loader, class Def>
std::string GameEventModuleGimicAbstract<Loader, Def>::frameName(int pieceId, const std::string& look) const {
    // With imageId 7 and pieceId 3, the look "on" gives gimic_7_3_on.png and an empty look gives
    // gimic_7_3.png.
    const std::string stem = "gimic_" + std::to_string(def.imageId) + "_" + std::to_string(pieceId);
    return look.empty() ? stem + ".png" : stem + "_" + look + ".png";
}

template <class Loader, class Def>
void GameEventModuleGimicAbstract<Loader, Def>::playSoundEffect() const {
    if (!def.SE.empty()) engine::AudioEngine::getInstance().playEffect(def.SE, false, 1.0f, 0.0f, 1.0f);
}

template <class Loader, class Def>
std::optional<engine::Vec2> GameEventModuleGimicAbstract<Loader, Def>::closeButtonTouchBegan(
    const std::vector<engine::Touch*>& touches) {
    // The point is handed back so that a derived class can test its own pieces with the same
    // touch; it is empty when there is no touch to take it from.
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    closeButton.touchBegan(point);
    return point;
}

template <class Loader, class Def>
void GameEventModuleGimicAbstract<Loader, Def>::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches,
                                                                      engine::Event*) {
    closeButtonTouchEnded(touches);
}

template <class Loader, class Def>
bool GameEventModuleGimicAbstract<Loader, Def>::closeButtonTouchEnded(const std::vector<engine::Touch*>& touches) {
    // The result tells a derived class that the cancel event was already reported, so it can leave
    // the same release alone.
    if (!closeButton.touchEnded(firstTouchPoint(touches))) return false;
    reportLaunch(def.cancelEventId);
    return true;
}

template <class Loader, class Def>
void GameEventModuleGimicAbstract<Loader, Def>::respondOnTouchesCancelled(const std::vector<engine::Touch*>&,
                                                                          engine::Event*) {
    closeButton.touchCancelled();
}

template <class Loader, class Def>
void GameEventModuleGimicAbstract<Loader, Def>::dismiss() {
    removeChildByTag(tagImage);
    getChildByTag(tagButtonsLayer)->removeAllChildren();
    // Only the id is reset; the other fields of def keep the last puzzle's values until the next
    // lookup.
    def.gimicId = -1;
    suspend();
}

// The member bodies live in this source file, so each loader and record pair needs its
// instantiation here; a new kind of puzzle without one fails to link.
template class GameEventModuleGimicAbstract<DefGimicButtonOrder, GimicButtonOrderDef>;
template class GameEventModuleGimicAbstract<DefGimicCodeBreak, GimicCodeBreakDef>;
template class GameEventModuleGimicAbstract<DefGimicInteractiveButtons, GimicInteractiveButtonDef>;
template class GameEventModuleGimicAbstract<DefGimicPazzleTile, GimicPazzleTileDef>;

}  // namespace Qv
