/*
 * Builds a column of labels on one layer, slides that layer up the screen and then fades into the
 * scene that follows. The static type picks the list, the speed, the moving scenery and the next
 * scene, so createScene sets it before create. Layout moves cursor down from 0 into negative
 * heights, below the screen, and leaves rollEnd for onEnterTransitionDidFinish, which turns it
 * into the length of the slide. The end of the roll and the skip button both call skip, which acts
 * once.
 */
#include "game/cutscenes/Credit.h"

#include <cstdlib>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "game/app/GameFont.h"
#include "game/cutscenes/AfterCredit.h"
#include "game/cutscenes/AfterCreditTrue.h"
#include "game/cutscenes/SkipButton.h"
#include "game/persistence/ModelPlayer.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/scenes/ScreenMenu.h"
#include "game/scenes/Title.h"
#include "game/sound/JukeBox.h"

namespace {

constexpr int zBackground = 100;
constexpr int zHills = 200;
constexpr int zGround = 300;
constexpr int zParachute = 500;
constexpr int zRoll = 600;
constexpr int zMenu = 800;
constexpr float titleSize = 20;
constexpr float nameSize = 24;
constexpr float titleDrop = 40;
constexpr float nameDrop = 26;
constexpr float groupGap = 24;
constexpr float bannerTop = 50;
constexpr float fullRollSeconds = 54;
constexpr float shortRollSeconds = 8;
constexpr float hillSeconds = 54;
constexpr int hiddenItem = 48;
constexpr unsigned int creditMusic = 10;
constexpr unsigned int titleMusic = 10;
constexpr unsigned int epilogueMusic = 2;
constexpr float musicFadeSeconds = 2;
constexpr float sceneFadeSeconds = 6;
constexpr const char* crowdKey = "crowd";

constexpr const char* studio = "Kelvaro 工作室";

// The full roll: each role and who did it.
struct Role {
    const char* title;
    std::vector<const char*> names;
};

const std::vector<Role>& fullRoll() {
    static const std::vector<Role> roles = {
        {"制作人", {studio}},
        {"导演", {studio}},
        {"原案", {"Kelvaro 工作室 企划组"}},
        {"美术指导", {"Kelvaro 工作室 美术组"}},
        {"主角设计", {"Kelvaro 工作室 美术组"}},
        {"画面构成", {"Kelvaro 工作室 企划组"}},
        {"关键词美术", {"Kelvaro 工作室 美术组"}},
        {"菜单设计", {"Kelvaro 工作室 界面组"}},
        {"主程序", {"Kelvaro 工作室 程序组"}},
        {"存档设计", {"Kelvaro 工作室 程序组"}},
        {"体验设计", {"Kelvaro 工作室 界面组"}},
        {"事件演出", {"Kelvaro 工作室 剧本组"}},
        {"游戏引擎", {"Kelvaro 自制引擎 与 SDL2"}},
        {"背景美术", {"Debian crawl-tiles-data", "像素图块（CC0／GPL-2+）"}},
        {"插画", {"Kelvaro 工作室 美术组"}},
        {"启动画面", {"Kelvaro 工作室 美术组"}},
        {"音效", {"Kelvaro 工作室 音效组"}},
        {"音乐与音效提供", {"Kelvaro 工作室 合成器", "LAME 编码器", "SDL2_mixer"}},
        {"测试", {"Kelvaro 工作室 测试一组", "Kelvaro 工作室 测试二组", "Kelvaro 工作室 测试三组"}},
    };
    return roles;
}

}  // namespace

Credit* Credit::create() { return engine::createWithInit<Credit>(); }

engine::Scene* Credit::createScene(int kind) {
    type = kind;
    return sceneWithLayer(create());
}

bool Credit::init() {
    if (!SceneAbstract::init()) return false;
    initDisplay();
    return true;
}

void Credit::initDisplay() {
    SceneAbstract::initDisplay();
    Qv::ScenePicture::add(this, "credit_bg.png", {0.5f, 0.5f}, {visibleSize.width / 2, visibleSize.height / 2},
                          zBackground);
    // The menu goes in before the layout, because layOutFullRoll looks it up by its tag to hide
    // it.
    if (engine::Menu* menu =
            Qv::ScreenMenu::create({Qv::SkipButton::create(tagSkip, [this](engine::Ref* sender) { skip(sender); })}))
        addChild(menu, zMenu, tagMenu);

    engine::Layer* roll = engine::Layer::create();
    roll->setContentSize(visibleSize);
    roll->setPosition({visibleSize.width, 0});
    // The layer has to be a child under this tag before any layout runs, since addLabel finds it
    // that way.
    addChild(roll, zRoll, tagCreditLayer);
    cursor = 0;
    if (type == 3) {
        anchorX = 1;
        layOutShortRoll();
        addScrollingHills();
    } else {
        anchorX = 0.5f;
        layOutFullRoll();
    }
}

void Credit::addLabel(const std::string& text, float size, float drop) {
    // The drop is taken even when no label can be made, so the other lines keep their places. From
    // 0, a title lands at -40, its name at -66 and the next title at -106.
    cursor -= drop;
    engine::Node* roll = getChildByTag(tagCreditLayer);
    engine::Label* label = engine::Label::createWithTTF(text, Qv::gameFontFile, size);
    if (roll == nullptr || label == nullptr) return;
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({anchorX, 0.5f});
    // The layer sits at the right edge of the screen. With anchorX 0.5 this x is -width / 2, the
    // middle of the screen; with 1 it is 0, so the text ends at the right edge.
    label->setPosition({-(1 - anchorX) * visibleSize.width, cursor});
    roll->addChild(label);
}

void Credit::addTitle(const std::string& text) { addLabel(text, titleSize, titleDrop); }

void Credit::addName(const std::string& text) { addLabel(text, nameSize, nameDrop); }

void Credit::layOutFullRoll() {
    for (const Role& role : fullRoll()) {
        addTitle(role.title);
        for (const char* name : role.names) addName(name);
    }
    if (type == 2 && Qv::ModelPlayer::hasItem(Qv::ModelPlayer::find(), hiddenItem)) {
        // The hidden thanks: the roll plays to its end, with no skip button.
        if (engine::Node* menu = getChildByTag(tagMenu)) menu->setVisible(false);
        Qv::ScreenMenu::setEnabled(this, tagMenu, false);
        cursor -= visibleSize.height / 3;
        addTitle("特别鸣谢");
        cursor -= 8;
        // The picture hangs from the cursor by its top edge, so its height is taken off to start
        // the next line below it; without the picture the text closes up.
        if (engine::Node* roll = getChildByTag(tagCreditLayer)) {
            if (engine::Sprite* picture =
                    Qv::ScenePicture::add(roll, "image_77.png", {0.5f, 1}, {-visibleSize.width / 2, cursor}, 0))
                cursor -= picture->getContentSize().height;
        }
        addName("还有你！！");
        cursor -= 12;
        addTitle("发行");
        addName(studio);
        // The slide is the absolute value of rollEnd plus height / 2. While rollEnd is negative
        // the two halves cancel, and the last name stops at 50 + 46 = 96 above the bottom instead
        // of in mid-screen.
        rollEnd = cursor + (visibleSize.height / 2 - bannerTop - 46);
        return;
    }
    addTitle("特别鸣谢");
    addName("每一位登塔的勇者");
    cursor -= groupGap;
    addName("还有你！！");
    // When the last name stops at height / 2, the line before this gap is at height + 66 (half a
    // screen, 40 and 26 higher), already off the top.
    cursor -= visibleSize.height / 2;
    addTitle("发行");
    addName(studio);
    rollEnd = cursor;
}

void Credit::layOutShortRoll() {
    addTitle("全体制作");
    addName("Kelvaro 工作室 企划组");
    addName("Kelvaro 工作室 美术组");
    addName("Kelvaro 工作室 程序组");
    cursor -= 32;
    addTitle("发行");
    addName(studio);
    // The same half screen of space leaves the closing title alone: it stops in mid-screen with
    // the name before it at height + 40.
    cursor -= visibleSize.height / 2;
    addTitle("剧终？");
    rollEnd = cursor;
}

void Credit::addScrollingHills() {
    engine::Sprite* ground = Qv::ScenePicture::add(this, "credit_fake_ground.png", {0.5f, 0.5f}, {0, 0}, zGround);
    const float groundHeight = ground ? ground->getContentSize().height : 0;
    // The height is known only once the picture is loaded, so the ground is placed afterwards: its
    // lower edge is at bannerTop, and the hills stand on its upper edge.
    if (ground) ground->setPosition({visibleSize.width / 2, groundHeight / 2 + bannerTop});
    const int tags[] = {tagBgScroll1, tagBgScroll2, tagBgScroll3};
    float right = visibleSize.width;
    for (int copy = 0; copy < 3; ++copy) {
        // Anchored at their lower right corners, the copies start side by side with right edges at
        // the screen width, one picture less and two pictures less. Two pictures must span the
        // screen for the row to cover it during a move.
        engine::Sprite* hills = Qv::ScenePicture::add(this, "credit_fake_bg_scroll.png", {1, 0},
                                                      {right, groundHeight + bannerTop}, zHills, tags[copy]);
        if (!hills) return;
        const float width = hills->getContentSize().width;
        right -= width;
        // Three moves to the right by one width; after the move numbered `copy`, the copy
        // jumps back three widths while hidden, so that the row never shows a gap.
        std::vector<engine::FiniteTimeAction*> cycle;
        for (int move = 0; move < 3; ++move) {
            cycle.push_back(engine::MoveBy::create(hillSeconds, {width, 0}));
            // Copy 0 is the first to pass the right edge, so it jumps after move 0, copy 1 after
            // move 1 and copy 2 after move 2. Three moves of one width and one jump of -3 widths
            // add up to 0, so each cycle starts from the same place.
            if (move == copy) {
                cycle.push_back(engine::FadeTo::create(0, 0));
                cycle.push_back(engine::MoveBy::create(0, {-3 * width, 0}));
                cycle.push_back(engine::FadeTo::create(0, 255));
            }
        }
        hills->runAction(engine::RepeatForever::create(engine::Sequence::create(cycle)));
    }
}

void Credit::onEnterTransitionDidFinish() {
    SceneAbstract::onEnterTransitionDidFinish();
    // The cursor only goes down, hence the absolute value. On a screen 480 high, a rollEnd of
    // -1000 gives a slide of 1240 and brings a line at -1000 to 240, mid-screen. With both waits
    // the full roll takes 58 s and the short one 12 s.
    if (engine::Node* roll = getChildByTag(tagCreditLayer))
        roll->runAction(engine::Sequence::create(
            engine::DelayTime::create(2),
            engine::MoveBy::create(type == 3 ? shortRollSeconds : fullRollSeconds,
                                   {0, std::fabs(rollEnd) + visibleSize.height / 2}),
            engine::DelayTime::create(2), engine::CallFunc::create([this] { skip(nullptr); })));
    runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create([] {
                                           Qv::JukeBox::getInstance()->setVolumeBGM(0.5f);
                                           Qv::JukeBox::getInstance()->playBGM(creditMusic);
                                       })));
    if (type == 3) return;
    startParachute();
    schedule([this](float elapsed) { crowd(elapsed); }, 4, crowdKey);
}

void Credit::startParachute() {
    engine::Sprite* parachute = Qv::ScenePicture::add(
        this, type == 1 ? "stage_after_boss_parachute_1.png" : "stage_after_boss_parachute_2.png", {0.5f, 1},
        {visibleSize.width / 2, 0}, zParachute, tagParachute);
    if (!parachute) return;
    // The anchor is the top centre, so adding the picture's own height puts it wholly above the
    // screen.
    parachute->setPosition({visibleSize.width, visibleSize.height + parachute->getContentSize().height});
    std::vector<engine::FiniteTimeAction*> swings{engine::DelayTime::create(12)};
    float side = -1;
    // The side runs -1, 1, -1, 1, so x goes from width to width / 2 and back twice, and each tilt
    // of 30 degrees is undone before the next. One swing takes 5.5 s and drops 120; all four take
    // 22 s and drop 480.
    for (int swing = 0; swing < 4; ++swing, side = -side) {
        swings.push_back(engine::EaseOut::create(
            engine::Spawn::create(engine::MoveBy::create(3, {side * visibleSize.width / 2, -80}),
                                  engine::RotateBy::create(3, side * 30)),
            2));
        swings.push_back(engine::EaseInOut::create(engine::RotateBy::create(2, -side * 30), 2));
        swings.push_back(engine::MoveBy::create(0.5f, {0, -40}));
    }
    parachute->runAction(engine::Sequence::create(swings));
}

void Credit::crowd(float) {
    engine::Sprite* figure = Qv::ScenePicture::add(this, "credit_crowd.png", {0.5f, 1}, {0, 0},
                                                   lrand48() % 2 == 0 ? 400 : 600);
    if (!figure) return;
    // With r from 0 to 79 the figure keeps near a side edge: x is width - 59 to width + 20 on the
    // right, or -20 to 59 on the left. Its top edge starts at 0, just below the screen.
    const float r = static_cast<float>(lrand48() % 80);
    figure->setPosition({lrand48() % 2 == 0 ? visibleSize.width + 20 - r : r - 20, 0});
    const float seconds = 3 + static_cast<float>(lrand48() % 4);
    // Rising by the screen height and its own takes the figure out of sight at the top; it then
    // removes itself, so the crowd does not pile up.
    figure->runAction(engine::Sequence::create(
        engine::MoveBy::create(seconds, {0, visibleSize.height + figure->getContentSize().height}),
        engine::RemoveSelf::create()));
}

void Credit::skip(engine::Ref*) {
    if (skipDone) return;
    skipDone = true;
    Qv::ScreenMenu::setEnabled(this, tagMenu, false);
    // Keeps new figures from starting while the scene fades out.
    unschedule(crowdKey);
    Qv::JukeBox* jukeBox = Qv::JukeBox::getInstance();
    if (type == 1) {
        Qv::SceneFade::withMusicFadeOut(AfterCredit::createScene(), musicFadeSeconds, sceneFadeSeconds);
        return;
    }
    if (type == 2) {
        if (Qv::ModelPlayer::hasItem(Qv::ModelPlayer::find(), hiddenItem))
            Qv::OSHandler::gameCenterAchievementSubmit("hidden_credit", 100.0);
        // The callback holds the juke box and not this scene, so it does not depend on the scene
        // still being there when it runs.
        Qv::SceneFade::withMusicFadeOut(AfterCreditTrue::createScene(), musicFadeSeconds, sceneFadeSeconds,
                                        [jukeBox] { jukeBox->playBGM(epilogueMusic); });
        return;
    }
    Qv::SceneFade::withMusicFadeOut(Title::createScene(), musicFadeSeconds, sceneFadeSeconds,
                                    [jukeBox] { jukeBox->playBGM(titleMusic); });
}
