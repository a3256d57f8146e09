/*
 * Lays out a tall column of text pictures below the screen and moves it upwards with a repeating
 * timer until the scene changes. init sets the state and builds the nodes, but nothing moves until
 * onEnterTransitionDidFinish starts the timer. From then on scroll reads the layer's height,
 * advances phase and calls slow and showSlowButton, while the slow button toggles the same
 * slowMode flag. The end of the roll and the skip button both go through skip, where skipDone lets
 * one scene change through.
 */
#include "game/cutscenes/Prologue.h"

#include <string>

#include "engine/actions/FadeTo.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameLinks.h"
#include "game/cutscenes/Prologue2.h"
#include "game/cutscenes/SkipButton.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/scenes/ScreenMenu.h"
#include "game/sound/JukeBox.h"

namespace {

// The text lies above the black overlay, so the darkening dims the picture and leaves the text
// bright.
constexpr int zPicture = 200;
constexpr int zBlack = 300;
constexpr int zText = 500;
constexpr int zMenu = 800;
constexpr uint8_t darkenedOpacity = 128;
constexpr float darkenSeconds = 2;
constexpr float buttonBottom = 7;  // inside the bottom banner, like the skip button
constexpr float stripGap = 64;
constexpr float gapAfterTitle = 380;  // after the third strip, the title of the story
constexpr float gapBeforeLink = 12;
constexpr const char* slowOff = "prologue_button_slow_off.png";
constexpr const char* slowOn = "prologue_button_slow_on.png";
constexpr const char* scrollKey = "scroll";
constexpr float musicFadeSeconds = 1;
constexpr float sceneFadeSeconds = 3;

// The strips after which a link button follows, and its picture's number.
unsigned int linkAfterStrip(int strip) {
    // The number is 1-based because 0 means no button here; strip 11 gives 1, which openLink turns
    // into prologueLinks[0].
    if (strip == 11) return 1;
    if (strip == 15) return 2;
    return 0;
}

}  // namespace

Prologue* Prologue::create() { return engine::createWithInit<Prologue>(); }

engine::Scene* Prologue::createScene() { return sceneWithLayer(create()); }

bool Prologue::init() {
    if (!SceneAbstract::init()) return false;
    skipDone = false;
    // The first phase change toggles this flag instead of setting it, so it has to start true for
    // the roll to turn fast.
    slowMode = true;
    phase = 0;
    initDisplay();
    return true;
}

void Prologue::initDisplay() {
    SceneAbstract::initDisplay();
    const float width = visibleSize.width;
    if (engine::LayerColor* black = engine::LayerColor::create({0, 0, 0, 0})) addChild(black, zBlack, tagBlack);
    Qv::ScenePicture::add(this, "prologue_bg.png", {0.5f, 0.5f}, {width * 0.5f, visibleSize.height * 0.5f}, zPicture);

    engine::Layer* text = engine::Layer::create();
    text->setPosition(0, 0);
    addChild(text, zText, tagTextLayer);
    std::vector<engine::MenuItem*> links;
    // The top edge of the next item, growing negative downwards from the layer's origin. An item
    // at -900 reaches the screen's bottom edge when the layer has risen to 900.
    float cursor = 0;
    for (int strip = 1; strip <= stripCount; ++strip) {
        if (const engine::Sprite* picture = Qv::ScenePicture::add(
                text, "prologue_text_" + std::to_string(strip) + ".png", {0.5f, 1}, {width * 0.5f, cursor}, 0))
            cursor -= picture->getContentSize().height;
        const unsigned int link = linkAfterStrip(strip);
        if (link == 0) {
            cursor -= strip == 3 ? gapAfterTitle : stripGap;
            continue;
        }
        cursor -= gapBeforeLink;
        const std::string file = "prologue_link_" + std::to_string(link) + ".png";
        engine::MenuItemImage* button =
            engine::MenuItemImage::create(file, file, [this, link](engine::Ref*) { openLink(link); });
        if (!button) continue;
        button->setAnchorPoint({0.5f, 1});
        button->setPosition(width * 0.5f, cursor);
        links.push_back(button);
        cursor -= button->getContentSize().height + stripGap;
    }
    if (engine::Menu* linkMenu = Qv::ScreenMenu::create(links)) text->addChild(linkMenu);

    engine::MenuItemImage* slowButton =
        engine::MenuItemImage::create(slowOff, slowOn, [this](engine::Ref* sender) { slow(sender); });
    if (slowButton) {
        slowButton->setTag(tagSlow);
        slowButton->setAnchorPoint({0, 0});
        slowButton->setPosition(0, buttonBottom);
        // A tap during phase 0 would upset the toggle at its end, so the button stays off until
        // scroll shows it.
        slowButton->setEnabled(false);
        slowButton->setVisible(false);
    }
    engine::Menu* menu = Qv::ScreenMenu::create(
        {Qv::SkipButton::create(tagSkip, [this](engine::Ref* sender) { skip(sender); }), slowButton});
    if (!menu) return;
    menu->setEnabled(false);
    addChild(menu, zMenu, tagMenu);
}

void Prologue::onEnterTransitionDidFinish() {
    SceneAbstract::onEnterTransitionDidFinish();
    Qv::ScreenMenu::setEnabled(this, tagMenu, true);
    if (engine::Node* black = getChildByTag(tagBlack))
        black->runAction(engine::FadeTo::create(darkenSeconds, darkenedOpacity));
    schedule([this](float elapsed) { scroll(elapsed); }, scrollInterval, scrollKey);
}

// The height is tested before the move, so the step that finds 900 already moves 10 points. At
// 0.01 s a step, the slow start takes 1800 steps (18 s), the fast part 540 steps (5.4 s) if the
// player does not slow it, and the last 100 points 200 steps (2 s).
void Prologue::scroll(float) {
    engine::Node* text = getChildByTag(tagTextLayer);
    const float y = text->getPositionY();
    if (phase == 0 && y >= fastFrom) {
        phase = 1;
        slow(nullptr);
        showSlowButton(true);
    } else if (phase == 1 && y >= slowAgainFrom) {
        phase = 2;
        // The player may have left slow mode on, and a toggle would then speed the ending up.
        if (!slowMode) slow(nullptr);
        showSlowButton(false);
    } else if (phase == 2 && y >= endsAt) {
        unschedule(scrollKey);
        skip(nullptr);
    }
    text->setPositionY(y + (slowMode ? slowStep : fastStep));
}

void Prologue::slow(engine::Ref*) {
    const bool wasSlow = slowMode;
    slowMode = !slowMode;
    engine::Node* menu = getChildByTag(tagMenu);
    auto* button = menu ? dynamic_cast<engine::MenuItemImage*>(menu->getChildByTag(tagSlow)) : nullptr;
    // The picture shows the new state, the opposite of wasSlow.
    if (button) button->setNormalImage(engine::Sprite::create(wasSlow ? slowOff : slowOn));
}

void Prologue::showSlowButton(bool shown) {
    engine::Node* menu = getChildByTag(tagMenu);
    auto* button = menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tagSlow)) : nullptr;
    if (!button) return;
    button->setEnabled(shown);
    button->setVisible(shown);
}

void Prologue::skip(engine::Ref*) {
    // A tap does not stop the scroll timer, so the roll can reach its end during the fade and call
    // this again; a second pass would build another Prologue2.
    if (skipDone) return;
    skipDone = true;
    Qv::ScreenMenu::setEnabled(this, tagMenu, false);
    // Prologue2 is built before the fade begins. The callback captures nothing, so it does not
    // depend on this scene still existing. Effect 11 and music 3 are the roar and the dragon music
    // that Prologue2 plays later.
    Qv::SceneFade::withMusicFadeOut(Prologue2::createScene(), musicFadeSeconds, sceneFadeSeconds, [] {
        Qv::JukeBox* jukeBox = Qv::JukeBox::getInstance();
        jukeBox->preloadSE(11);
        jukeBox->preloadBGM(3);
        jukeBox->playBGM(2);
    });
}

void Prologue::openLink(unsigned int link) {
    const std::string achievement = "prologue_" + std::to_string(link);
    Qv::OSHandler::gameCenterAchievementSubmit(achievement.c_str(), 100.0);
    const std::string& url = Qv::GameLinks::forThisPlatform(Qv::GameLinks::get().prologueLinks[link - 1]);
    Qv::OSHandler::openUrl(url.c_str());
}
