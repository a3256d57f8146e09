/*
 * Builds the title screen and turns each button tap into a scene change, an overlay or a platform
 * call. The save data is prepared before the display, because story progress decides whether a
 * continue button is built. The main menu is switched off when an overlay covers it or a fade
 * begins, and declining the confirmation or closing the instruction pages switches it on again. A
 * new game and a continued one both leave through SceneFade.
 */
#include "game/scenes/Title.h"

#include <cstdlib>
#include <string>

#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameClasses.h"
#include "game/app/GameLinks.h"
#include "game/cutscenes/Prologue.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/Instruction.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/persistence/NewSave.h"
#include "game/platform/LogSender.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/scenes/ScreenMenu.h"
#include "game/scenes/Stage.h"
#include "game/sound/JukeBox.h"
#include "game/app/GameFont.h"

namespace {

constexpr int zBackground = 200;
constexpr int zContent = 500;
constexpr int zAlert = 600;
constexpr int zInstruction = 1000;
constexpr unsigned int titleMusic = 10;
constexpr unsigned int prologueMusic = 1;
constexpr unsigned int selectEffect = 12;
constexpr float musicFadeSeconds = 1.0f;
constexpr float sceneFadeSeconds = 2.5f;
// Tall screens (with the icon strip) get more room between the rows and above the logo.
constexpr float tallInsetFrom = 50;

// The confirmation's texts and layout.
constexpr const char* alertQuestion = "要从头开始吗？\n之前的冒险记录\n会全部消失哦。";
constexpr const char* alertYesText = "是";
constexpr const char* alertNoText = "否";
constexpr float alertMessageY = 90;
constexpr float alertAnswerGap = 16;
constexpr float questionFontSize = 16;
constexpr float answerFontSize = 24;
constexpr float yesBelowAnswerTop = 32;
constexpr float noBelowAnswerTop = 104;

// Whether the player has a story flag in block 1 (the flag word read as a signed number).
bool storyHasStarted() {
    const Qv::PlayerDef player = Qv::ModelPlayer::find();
    const Qv::PlayerFlagDef block1 = Qv::ModelPlayerFlag::find(static_cast<unsigned int>(player.id), 1);
    // A word of 0 gives false and a word of 1 gives true. The continue button and the confirmation
    // both hang on this test.
    return static_cast<int32_t>(block1.flag) > 0;
}

// The floor a game continues on, by the highest block with a story flag.
unsigned int floorOfBlock(unsigned int block) {
    if (block >= 2 && block <= 5) return 2;
    if (block >= 6 && block <= 10) return 3;
    if (block >= 11 && block <= 12) return 4;
    return 1;
}

// The tag of the pressed item, 0 without one.
int tagOf(engine::Ref* sender) {
    // The cast gives null for a null sender and for one that is not a node; the resulting 0
    // matches no case in social or ourApp.
    const auto* item = dynamic_cast<engine::Node*>(sender);
    return item ? item->getTag() : 0;
}

}  // namespace

Title* Title::create() { return engine::createWithInit<Title>(); }

engine::Scene* Title::createScene() { return sceneWithLayer(create()); }

// The database step comes first: initDisplay reads the player's flags to choose the buttons, and
// the access log reads the player record.
bool Title::init() {
    if (!SceneAbstract::init()) return false;
    initDbIfNeeded();
    initSound();
    initDisplay();
    Qv::LogSender::sendAccessLog(Qv::ModelPlayer::createdAtUrlEncodedCString(Qv::ModelPlayer::find()));
    return true;
}

void Title::onEnterTransitionDidFinish() {
    SceneAbstract::onEnterTransitionDidFinish();
    initAds();
}

void Title::initDbIfNeeded() {
    if (Qv::NewSave::createIfNeeded()) Qv::LogSender::sendInstallLog("new");
}

void Title::initSound() { Qv::JukeBox::getInstance()->playBGM(titleMusic); }

void Title::initAds() {
    if (engine::Director::getInstance().getDesignResolutionSize().height > shortDesignHeight)
        Qv::OSHandler::showIconsOnTop();
    Qv::OSHandler::showBannerOnBottom(2);
}

float Title::rowGap() const { return topInset >= tallInsetFrom ? 8 : 4; }

float Title::logoMargin() const { return topInset >= tallInsetFrom ? 10 : 6; }

void Title::initDisplay() {
    SceneAbstract::initDisplay();
    const float width = visibleSize.width;
    const float height = visibleSize.height;
    Qv::ScenePicture::add(this, "title_bg.png", {0, 0}, {0, 0}, zBackground);
    Qv::ScenePicture::add(this, "title_logo.png", {0.5f, 1}, {width * 0.5f, height - topInset - logoMargin()},
                          zContent);

    // The bottom-centre anchor makes the y given to place the lower edge of a button. Only buttons
    // that share a callback need a tag, by which social and ourApp tell them apart; 0 leaves the
    // tag unset.
    auto button = [this](const std::string& off, const std::string& on, void (Title::*callback)(engine::Ref*),
                         int tag = 0) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            off, on, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        if (!item) return item;
        item->setAnchorPoint({0.5f, 0});
        if (tag != 0) item->setTag(tag);
        return item;
    };
    const bool continues = storyHasStarted();
    engine::MenuItemImage* start = button("title_button_start_off.png", "title_button_start_on.png", &Title::start);
    engine::MenuItemImage* twitter =
        button("title_button_twitter_off.png", "title_button_twitter_on.png", &Title::social, tagTwitter);
    engine::MenuItemImage* facebook =
        button("title_button_facebook_off.png", "title_button_facebook_on.png", &Title::social, tagFacebook);
    engine::MenuItemImage* help =
        button("title_button_instruction_off.png", "title_button_instruction_on.png", &Title::instruction);
    engine::MenuItemImage* line =
        button("title_button_line_off.png", "title_button_line_on.png", &Title::social, tagLine);
    engine::MenuItemImage* inbox = button("title_button_inbox_off.png", "title_button_inbox_on.png", &Title::wall);
    // The tags do not follow the screen order: left, centre and right carry icons 1, 3 and 2, so
    // ourApp opens entries 0, 2 and 1 of the address list.
    engine::MenuItemImage* leftIcon =
        button("title_button_icon_left.png", "title_button_icon_left.png", &Title::ourApp, tagAppIcon1);
    engine::MenuItemImage* centreIcon =
        button("title_button_icon_center.png", "title_button_icon_center.png", &Title::ourApp, tagAppIcon3);
    engine::MenuItemImage* rightIcon =
        button("title_button_icon_right.png", "title_button_icon_right.png", &Title::ourApp, tagAppIcon2);
    engine::MenuItemImage* resume =
        continues ? button("title_button_continue_off.png", "title_button_continue_on.png", &Title::load) : nullptr;

    // A missing button counts as 0 high, so the row above moves down instead of the layout failing
    // on a null pointer.
    auto heightOf = [](const engine::Node* node) { return node ? node->getContentSize().height : 0.0f; };
    auto place = [](engine::Node* node, float x, float y) {
        if (node) node->setPosition(x, y);
    };
    const float column = width / 5;
    // Rows stack upward, each measured from one button of the row beneath. With icons 40 high and
    // a gap of 4, row2 is 54 + 40 + 4 = 98; a button more than the gap taller than the measured
    // one would reach into the next row.
    const float row2 = bottomRowY + heightOf(leftIcon) + rowGap();
    const float row3 = row2 + heightOf(help) + rowGap();
    const float row4 = row3 + heightOf(start) + rowGap();
    place(leftIcon, column, bottomRowY);
    place(inbox, column * 2, bottomRowY);
    place(centreIcon, column * 3, bottomRowY);
    place(rightIcon, column * 4, bottomRowY);
    place(help, column, row2);
    place(twitter, column * 2, row2);
    place(facebook, column * 3, row2);
    place(line, column * 4, row2);
    place(start, width * 0.5f, row3);
    place(resume, width * 0.5f, row4);

    // resume is null when no story has started, so ScreenMenu::create has to accept null entries.
    engine::Menu* menu =
        Qv::ScreenMenu::create({start, twitter, facebook, help, line, inbox, leftIcon, centreIcon, rightIcon, resume});
    if (menu) addChild(menu, zContent, tagMenu);
}

void Title::setMenuEnabled(bool enabled) { Qv::ScreenMenu::setEnabled(this, tagMenu, enabled); }

void Title::showAlert() {
    engine::Layer* alert = engine::Layer::create();
    if (!alert) return;
    alert->setIgnoreAnchorPointForPosition(false);
    alert->setAnchorPoint({0, 0});
    alert->setPosition(0, 0);
    alert->setContentSize(visibleSize);

    const float centre = visibleSize.width * 0.5f;
    engine::Sprite* message =
        Qv::ScenePicture::add(alert, "event_message_bg.png", {0.5f, 0}, {centre, alertMessageY}, zBackground);
    // Without its picture the box counts as 0 by 0. With a message box 100 high, messageTop is 90
    // + 100 = 190 and answerY is 206; an answers' box 160 high then gives an answerTop of 366,
    // with the two texts' top edges at 334 and 262.
    const engine::Size messageSize = message ? message->getContentSize() : engine::Size();
    const float messageTop = alertMessageY + messageSize.height;
    const float messageLeft = centre - messageSize.width * 0.5f;
    const float answerY = messageTop + alertAnswerGap;
    engine::Sprite* answers =
        Qv::ScenePicture::add(alert, "event_confirm_bg.png", {0.5f, 0}, {centre, answerY}, zBackground);
    const float answerTop = answerY + (answers ? answers->getContentSize().height : 0);

    if (engine::Label* question = engine::Label::createWithTTF(alertQuestion, Qv::gameFontFile, questionFontSize)) {
        question->setAnchorPoint({0, 1});
        question->setPosition(messageLeft + 8, messageTop - 10);
        alert->addChild(question, zContent);
    }
    auto answer = [this, centre](const char* text, float y, void (Title::*callback)(engine::Ref*)) {
        engine::MenuItemLabel* item =
            engine::MenuItemLabel::create(engine::Label::createWithTTF(text, Qv::gameFontFile, answerFontSize),
                                          [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        if (!item) return item;
        item->setAnchorPoint({0.5f, 1});
        item->setPosition(centre, y);
        return item;
    };
    // This menu gets no tag, so setMenuEnabled, which works on tagMenu, leaves it alone and the
    // answers can be pressed while the main menu is off.
    engine::Menu* menu = Qv::ScreenMenu::create({answer(alertYesText, answerTop - yesBelowAnswerTop, &Title::alertYes),
                                                 answer(alertNoText, answerTop - noBelowAnswerTop, &Title::alertNo)});
    if (menu) alert->addChild(menu, zContent);
    addChild(alert, zAlert, tagAlert);
}

void Title::start(engine::Ref*) {
    setMenuEnabled(false);
    Qv::JukeBox::getInstance()->playSE(selectEffect);
    if (storyHasStarted()) {
        showAlert();
        return;
    }
    txToPrologue();
}

void Title::alertYes(engine::Ref*) {
    // Only gold and the item words change in this copy, so save is given systemFlag as it was
    // read, and the good-ending mark kept there outlives the restart.
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    Qv::ModelPlayerFlag::resetAllFlags(static_cast<unsigned int>(player.id));
    player.gold = 0;
    player.items1 = 0;
    player.items2 = 0;
    player.items3 = 0;
    Qv::ModelPlayer::save(player);
    // The statue's curse of the last game goes with its flags: kept, it would shut floor three's
    // stairs in a game whose statue never cursed anyone, with no way to lift it.
    Qv::GameClasses::resetBlockCounters();
    Qv::JukeBox::getInstance()->playSE(selectEffect);
    txToPrologue();
}

void Title::alertNo(engine::Ref*) {
    removeChildByTag(tagAlert);
    setMenuEnabled(true);
}

void Title::txToPrologue() {
    // The prologue scene is built before the fade is asked for. Its music is handed over as a
    // callback, since starting it here would cut off the title music before it could fade.
    Qv::SceneFade::withMusicFadeOut(Prologue::createScene(), musicFadeSeconds, sceneFadeSeconds,
                                    [] { Qv::JukeBox::getInstance()->playBGM(prologueMusic); });
}

void Title::load(engine::Ref*) {
    const Qv::PlayerDef player = Qv::ModelPlayer::find();
    // For example, block 7 leads to floor 3, while blocks 0, 1 and anything above 12 lead to floor
    // 1.
    const unsigned int block = Qv::ModelPlayerFlag::getCurrentBlock(static_cast<unsigned int>(player.id));
    const unsigned int floor = floorOfBlock(block);
    // A save on a floor this build cannot show keeps the player on the title.
    if (!Qv::GameFloorAbstract::canEnter(static_cast<int>(floor))) return;
    // Switched off only after the check: done earlier, a refused floor would leave the player on a
    // title with a dead menu.
    setMenuEnabled(false);
    Qv::JukeBox::getInstance()->playSE(selectEffect);
    Qv::SceneFade::withMusicFadeOut(Stage::createScene(floor), musicFadeSeconds, sceneFadeSeconds);
}

void Title::instruction(engine::Ref*) {
    Qv::Instruction* pages = Qv::Instruction::create();
    // Returns with the menu still on, since without pages no dismissal would come to switch it on
    // again.
    if (!pages) return;
    setMenuEnabled(false);
    // instructionDismissed arrives through this pointer; without it the menu would stay off.
    pages->delegate = this;
    addChild(pages, zInstruction);
}

void Title::instructionDismissed() { setMenuEnabled(true); }

void Title::social(engine::Ref* sender) {
    const Qv::GameLinks& links = Qv::GameLinks::get();
    // lrand48 returns no negative number, so the index is 0 to 4 and shareTexts needs at least
    // five entries.
    const std::string& text = links.shareTexts[static_cast<size_t>(lrand48() % 5)];
    const std::string& link = links.storeUrl;
    switch (tagOf(sender)) {
    case tagTwitter:
        Qv::OSHandler::sendFlurryEvent("title/twitter");
        Qv::OSHandler::navigateToTwitter(text.c_str(), link.c_str());
        break;
    case tagLine:
        Qv::OSHandler::sendFlurryEvent("title/line");
        // This call takes a single string, so text and link are joined by a space. The joined
        // string is a temporary that dies at the end of the statement, so the pointer is good only
        // during the call.
        Qv::OSHandler::navigateToLine((text + " " + link).c_str());
        break;
    case tagFacebook:
        Qv::OSHandler::sendFlurryEvent("title/facebook");
        Qv::OSHandler::navigateToFacebook(text.c_str(), link.c_str());
        break;
    default: break;
    }
}

void Title::wall(engine::Ref*) {
    Qv::OSHandler::sendFlurryEvent("title/inbox");
    Qv::OSHandler::showWall(2);
}

void Title::ourApp(engine::Ref* sender) {
    const Qv::GameLinks& links = Qv::GameLinks::get();
    auto open = [](const char* event, const std::string& url) {
        Qv::OSHandler::sendFlurryEvent(event);
        Qv::OSHandler::openUrl(url.c_str());
    };
    // An icon's entry is its number minus one: tagAppIcon3 sends title/icon/3 and opens entry 2.
    // An unknown tag sends no event and opens nothing.
    switch (tagOf(sender)) {
    case tagAppIcon1: open("title/icon/1", links.otherAppUrls[0]); break;
    case tagAppIcon2: open("title/icon/2", links.otherAppUrls[1]); break;
    case tagAppIcon3: open("title/icon/3", links.otherAppUrls[2]); break;
    default: break;
    }
}
