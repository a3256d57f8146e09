/*
 * Shows the picture of a lost game with a single button that fades to the title. Building the
 * scene also stops the music and starts the effect, so both happen at creation and not when the
 * transition ends.
 */
#include "game/scenes/GameOver.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/MenuItemImage.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/scenes/ScreenMenu.h"
#include "game/scenes/Title.h"
#include "game/sound/JukeBox.h"

namespace {

constexpr int zPicture = 200;
constexpr int zMenu = 500;
constexpr unsigned int gameOverEffect = 10;
constexpr float bannerTop = 50;
constexpr float titleFadeSeconds = 1.0f;

}  // namespace

GameOver* GameOver::create() { return engine::createWithInit<GameOver>(); }

engine::Scene* GameOver::createScene() { return sceneWithLayer(create()); }

bool GameOver::init() {
    if (!SceneAbstract::init()) return false;
    initDisplay();
    Qv::JukeBox* jukeBox = Qv::JukeBox::getInstance();
    jukeBox->stopBGM();
    jukeBox->playSE(gameOverEffect);
    return true;
}

void GameOver::initDisplay() {
    SceneAbstract::initDisplay();
    Qv::ScenePicture::add(this, "gameover_bg.png", {0, 0}, {0, 0}, zPicture);
    // A null button is tolerated: placing it is skipped and the menu leaves out null entries.
    engine::MenuItemImage* back = engine::MenuItemImage::create(
        "shared_button_title_off.png", "shared_button_title_on.png", [this](engine::Ref* sender) { title(sender); });
    if (back) {
        // The anchor is the bottom-right corner, so the button touches the right edge with its
        // lower side 50 points up.
        back->setAnchorPoint({1, 0});
        back->setPosition(visibleSize.width, bannerTop);
    }
    if (engine::Menu* menu = Qv::ScreenMenu::create({back})) addChild(menu, zMenu, tagMenu);
}

void GameOver::title(engine::Ref*) {
    // Disabled first, because the scene stays visible during the fade and a second tap would start
    // another change.
    Qv::ScreenMenu::setEnabled(this, tagMenu, false);
    engine::AudioEngine::getInstance().playEffect("se_title_select.mp3", false, 1.0f, 0.0f, 1.0f);
    Qv::SceneFade::to(Title::createScene(), titleFadeSeconds);
}
