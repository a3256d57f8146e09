/*
 * Builds the stage's top bar and turns touches on it into requests to its delegate. Each button is
 * a pair of pictures at the same place, the released one on top, so pressing means hiding the
 * released one and letting go means showing it again. The tag of the pressed button is held from
 * the start of a touch to its end or cancellation, and that tag, not the end point, picks the
 * request. The gold text is a placeholder until the first refresh.
 */
#include "game/hud/StageHeader.h"

#include <string>

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/app/StageHeaderDelegate.h"
#include "game/persistence/ModelPlayer.h"
#include "game/platform/OSHandler.h"
#include "game/app/GameFont.h"

namespace Qv {

namespace {

constexpr float labelFontSize = 16;
// The released look must stay above the pressed look, since hiding it is what reveals the pressed
// one, and both must stay above the background.
constexpr int zBackground = 200;
constexpr int zPressedLook = 500;
constexpr int zReleasedLook = 501;
constexpr int zLabel = 500;

struct Button {
    int tag;
    const char* name;  // picture names are "stageheader_menu_<name>_off.png" / "_on.png"
};
// The buttons in the order they are added; their press is tested in the same order.
constexpr Button buttons[] = {{StageHeader::tagHome, "home"},
                              {StageHeader::tagWall, "wall"},
                              {StageHeader::tagInstruction, "instruction"},
                              {StageHeader::tagSave, "save"}};
// The buttons laid out from the right edge of the strip, in this order.
constexpr int layoutFromRight[] = {StageHeader::tagSave, StageHeader::tagHome, StageHeader::tagWall,
                                   StageHeader::tagInstruction};

std::string lookFile(const Button& button, bool pressed) {
    return std::string("stageheader_menu_") + button.name + (pressed ? "_on.png" : "_off.png");
}

// A picture that failed to load counts as 0 wide, so the layout goes on without it.
float widthOf(const engine::Node* node) { return node ? node->getContentSize().width : 0; }

// The four spot-icon slots of the advertisement panel are reserved once and hidden until the
// panel shows them.
void reserveSpotIcons(float inset) {
    OSHandler::showSpotIcon(80, inset + 140, 1, false);
    OSHandler::showSpotIcon(180, inset + 140, 2, false);
    OSHandler::showSpotIcon(80, inset + 220, 3, false);
    OSHandler::showSpotIcon(180, inset + 220, 4, true);
    for (int tag = 1; tag <= 4; ++tag) OSHandler::hideSpotIcon(tag);
}

}  // namespace

StageHeader* StageHeader::create() { return engine::createWithInit<StageHeader>(); }

bool StageHeader::init() {
    if (!Layer::init()) return false;
    engine::Director& director = engine::Director::getInstance();
    // On design resolutions taller than 480 the strip and the spot icons both move down by 64; the
    // first icon row, for example, goes from 140 to 204.
    const float inset = director.getDesignResolutionSize().height > 480 ? 64 : 0;
    const engine::Size visible = director.getVisibleSize();
    reserveSpotIcons(inset);

    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(false);
    setPosition(0, 0);
    // The layer covers the whole visible area, so its children are placed in screen-sized
    // coordinates.
    setContentSize(visible);

    engine::Sprite* background = engine::Sprite::create("stageheader_bg.png");
    const engine::Vec2 backgroundPosition(visible.width * 0.5f, visible.height - inset);
    if (background) {
        background->setAnchorPoint({0.5f, 1});
        background->setPosition(backgroundPosition);
        addChild(background, zBackground, tagBg);
    }

    struct Looks {
        engine::Sprite* released;
        engine::Sprite* pressed;
    };
    // Indexed like `buttons`, while the layout below walks the tags in a different order and so
    // needs the look-up by tag.
    Looks looks[std::size(buttons)];
    auto looksOf = [&looks](int tag) -> Looks& {
        // The search has no end check, so every tag in `layoutFromRight` must also be in
        // `buttons`.
        size_t i = 0;
        while (buttons[i].tag != tag) ++i;
        return looks[i];
    };
    for (size_t i = 0; i < std::size(buttons); ++i)
        looks[i] = {engine::Sprite::create(lookFile(buttons[i], false)),
                    engine::Sprite::create(lookFile(buttons[i], true))};

    // Each button sits 4 points left of the previous one, the first 4 points inside the
    // strip's top right corner; the label follows 8 points left of the last button.
    const float y = backgroundPosition.y - 4;
    // The strip is centred, so half the leftover width lies to its right. With 320 visible and a
    // strip of 300, the first right edge is 320 - 10 - 4 = 306; if that button is 40 wide, the
    // next one ends at 306 - 40 - 4 = 262.
    float x = visible.width - (visible.width - widthOf(background)) * 0.5f - 4;
    float lastX = x;
    float lastWidth = 0;
    for (int tag : layoutFromRight) {
        Looks& button = looksOf(tag);
        for (engine::Sprite* look : {button.released, button.pressed}) {
            if (!look) continue;
            look->setAnchorPoint({1, 1});
            look->setPosition(x, y);
        }
        // After the loop these two still describe the leftmost button, from which the gold label
        // is placed; x itself has already moved on by a gap of 4.
        lastX = x;
        lastWidth = widthOf(button.released);
        x = lastX - lastWidth - 4;
    }

    for (size_t i = 0; i < std::size(buttons); ++i) {
        // Only the released look carries the button's tag, because it is the one later found,
        // hit-tested and hidden. The pressed look is never looked up again.
        if (looks[i].released) addChild(looks[i].released, zReleasedLook, buttons[i].tag);
        if (looks[i].pressed) addChild(looks[i].pressed, zPressedLook);
    }

    engine::Label* gold = engine::Label::createWithTTF("0 G", Qv::gameFontFile, labelFontSize);
    // Missing pictures are tolerated, but not a missing label: refresh uses it without a null
    // check.
    if (!gold) return false;
    gold->setAnchorPoint({1, 1});
    gold->setPosition(lastX - lastWidth - 8, y - 4);
    addChild(gold, zLabel, tagLabel);
    return true;
}

void StageHeader::refresh() {
    // Needs a successful init, which is what put the label under this tag.
    auto* gold = static_cast<engine::Label*>(getChildByTag(tagLabel));
    gold->setString(std::to_string(ModelPlayer::find().gold) + " G");
}

float StageHeader::getContentHeight() const {
    const engine::Node* background = getChildByTag(tagBg);
    return background ? background->getContentSize().height : 0;
}

void StageHeader::show(int, int) {}

void StageHeader::dismiss() {}

void StageHeader::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    // Bounding boxes are in the coordinates of this layer, the sprites' parent, so the touch has
    // to be converted before the test.
    const engine::Vec2 point = convertToNodeSpace(touches.front()->getLocation());
    // 0 means no button; the button tags start at 10, so it can't be mistaken for one.
    pressedTag = 0;
    for (const Button& button : buttons) {
        engine::Sprite* look = releasedLook(button.tag);
        if (look && look->getBoundingBox().containsPoint(point)) {
            look->setVisible(false);
            pressedTag = button.tag;
        }
    }
}

void StageHeader::respondOnTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void StageHeader::respondOnTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    // Done before the delegate check, so the buttons come back up even when nobody receives the
    // request.
    showAllReleasedLooks();
    const int released = pressedTag;
    pressedTag = 0;  // before the request, which may rebuild the stage's touch handling
    if (!delegate) return;
    switch (released) {
        case tagHome: delegate->requestTxToTitle(); break;
        case tagWall: delegate->requestWall(); break;
        case tagInstruction: delegate->requestInstruction(); break;
        case tagSave: delegate->requestSave(); break;
        // Reached with 0, when the touch began outside the buttons.
        default: break;
    }
}

void StageHeader::respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    showAllReleasedLooks();
    pressedTag = 0;
}

engine::Sprite* StageHeader::releasedLook(int tag) const {
    return static_cast<engine::Sprite*>(getChildByTag(tag));
}

// Resets all four rather than just the pressed one, so it is right whatever the pressed tag holds.
void StageHeader::showAllReleasedLooks() {
    for (const Button& button : buttons)
        if (engine::Sprite* look = releasedLook(button.tag)) look->setVisible(true);
}

}  // namespace Qv
