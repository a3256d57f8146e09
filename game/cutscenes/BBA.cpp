/*
 * Plays a chain of messages over a still view of two characters, then covers it with a closing
 * picture and leaves. A message that ends calls onMessageEnded, which clears the window and steps
 * the inherited chain; the chain hands the next number to runEventSequence. The skip button and
 * the timer of the last step both go through skip, where beginSkip lets just the first of them
 * save the ending and change the scene.
 */
#include "game/cutscenes/BBA.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "game/persistence/ModelPlayer.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/Review.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"

namespace {

constexpr int zBackground = 100;
constexpr int zCharacters = 500;
constexpr int zPicture = 1000;
constexpr float groundY = 230;
constexpr unsigned int firstMessage = 74;
constexpr float sceneFadeSeconds = 8;

}  // namespace

BBA* BBA::create() { return engine::createWithInit<BBA>(); }

engine::Scene* BBA::createScene() { return sceneWithLayer(create()); }

bool BBA::init() {
    if (!MovieSceneAbstract::init()) return false;
    initDisplay();
    return true;
}

void BBA::initDisplay() {
    MovieSceneAbstract::initDisplay();
    addSkipMenu(tagSkip);
    Qv::ScenePicture::add(this, "credit_bg.png", {0.5f, 0.5f}, {visibleSize.width / 2, visibleSize.height / 2},
                          zBackground);
    const struct {
        const char* frame;
        float x;
    } characters[] = {{"object_2_1_1.png", visibleSize.width / 2 - 40}, {"object_195_1.png", visibleSize.width / 2 + 40}};
    for (const auto& placed : characters) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(placed.frame);
        if (!sprite) continue;
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition({placed.x, groundY});
        addChild(sprite, zCharacters);
    }
}

void BBA::onEnterTransitionDidFinish() {
    MovieSceneAbstract::onEnterTransitionDidFinish();
    enableMenu(true);
    playMessage(firstMessage);
}

void BBA::onMessageEnded(engine::Ref*) {
    removeMessageWindow();
    runNextSequence(nullptr);
}

void BBA::runEventSequence(unsigned int number) {
    // Message 74 is played on entry, so number 1 gives 74 + 1 = 75 and number 5 gives 79; number 6
    // brings the closing picture.
    if (number < lastSequence) {
        playMessage(static_cast<int>(firstMessage + number));
        return;
    }
    // The skip menu lies at 1001, above the picture at 1000, so it has to be hidden as well as
    // disabled.
    if (engine::Node* menu = getChildByTag(tagMenu)) menu->setVisible(false);
    enableMenu(false);
    if (engine::Sprite* picture = Qv::ScenePicture::add(this, "bba_image.png", {0.5f, 0.5f},
                                                        {visibleSize.width / 2, visibleSize.height / 2}, zPicture,
                                                        tagPicture)) {
        picture->setOpacity(0);
        picture->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::FadeIn::create(2)));
    }
    // The picture waits 3 s and fades in for 2 s, which leaves it 4 s in full view. The timer runs
    // on the scene, so a missing picture does not hold it up.
    runAction(engine::Sequence::create(engine::DelayTime::create(9), engine::CallFunc::create([this] { skip(nullptr); })));
}

void BBA::skip(engine::Ref*) {
    if (!beginSkip()) return;
    enableMenu(false);
    Qv::OSHandler::gameCenterAchievementSubmit("goodend_1", 100.0);
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    // Or-ing keeps the other flags: 5 becomes 7, and a record already marked stays as it is.
    player.systemFlag |= goodEndingMark;
    Qv::ModelPlayer::save(player);
    Qv::SceneFade::to(Review::createScene(), sceneFadeSeconds);
}
