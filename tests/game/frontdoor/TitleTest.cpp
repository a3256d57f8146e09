/*
 * Checks the title screen on real save files: its layout, the advertisement requests, the start
 * and continue entries, the question before starting over, sharing, and the back key. The menu
 * depends on the save at the moment the title is made, so several tests run one title to create
 * the save, change the save, and run a second title on it. Menu items are addressed by their
 * order, with the continue entry, when there is one, as item 9. Outside effects are read from the
 * plugin recorder, the logged events, the audio calls and the database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameLinks.h"
#include "game/cutscenes/Prologue.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/Instruction.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/persistence/Sqlite.h"
#include "game/script/GameBlock6.h"
#include "game/scenes/Stage.h"
#include "game/scenes/Title.h"
#include "tests/game/frontdoor/FrontdoorTest.h"
#include "tests/support/TemporaryFolder.h"

namespace frontdoor {
namespace {

// The child of `parent` showing the picture file, or null.
const engine::Sprite* pictureChild(const engine::Node* parent, const std::string& file) {
    // Only direct children are searched and the first match wins. A sprite without a texture is
    // passed over, since its name could not be read.
    for (const engine::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == file) return sprite;
    }
    return nullptr;
}

// A save where the story has begun: a flag in block 1 and one in `block`.
void beginStory(unsigned int block = 1) {
    // The flags belong to the saved player, so a save must exist already; startTitleAfter sees to
    // that by running a title first.
    const auto player = static_cast<unsigned int>(Qv::ModelPlayer::find().id);
    // Flag 0 of block 1 is what brings the continue entry. The second flag only decides which
    // block is the highest: beginStory(5) leaves blocks 1 and 5 flagged, and continuing goes by 5.
    Qv::ModelPlayerFlag::enFlag(player, 1, 0);
    Qv::ModelPlayerFlag::enFlag(player, block, 3);
}

class TitleTest : public FrontdoorTest {
protected:
    // A title on a fresh save of the given frame; its entering has finished.
    void startTitle(int frameHeight = shortFrame) { runFirstScene(&Title::createScene, frameHeight); }
    // The title made as the first start makes it, then the save prepared by `prepare`, then a
    // new title on that save (as a return to the title would make it).
    void startTitleAfter(const std::function<void()>& prepare, int frameHeight = shortFrame) {
        // The first title creates the player that `prepare` changes. Its menu was built from the
        // untouched save, so only the second title can show the change.
        startTitle(frameHeight);
        prepare();
        runFirstScene(&Title::createScene, frameHeight);
    }
    engine::Node* mainMenu() const { return layer()->getChildByTag(Title::tagMenu); }
    // at() throws when the item is not there, for example item 9 in a menu of nine entries without
    // the continue entry.
    engine::Node* menuItem(size_t index) const { return mainMenu()->getChildren().at(index); }
    // The instruction pages over the title, or null.
    const Qv::Instruction* instructionPages() const {
        for (const engine::Node* child : layer()->getChildren())
            if (const auto* pages = dynamic_cast<const Qv::Instruction*>(child)) return pages;
        return nullptr;
    }
    // The answers of the confirmation: 0 "是", 1 "否".
    engine::Node* answer(size_t index) const {
        // Call this only while the question is up, because its children are read at once. The
        // answers are the items of the first menu among them.
        const engine::Node* alert = layer()->getChildByTag(Title::tagAlert);
        for (const engine::Node* child : alert->getChildren())
            if (dynamic_cast<const engine::Menu*>(child)) return child->getChildren().at(index);
        return nullptr;
    }
};

TEST_F(TitleTest, LayoutFollowsTheDesignHeight) {
    struct LayoutCase {
        int frameHeight;
        float screenHeight;
        float logoBelowTop;
        float rowGap;
    };
    // The tall design has 88 points more height: the logo stands 68 points further from the top,
    // 74 instead of 6, and the gap between rows grows from 4 to 8.
    for (const LayoutCase c : {LayoutCase{shortFrame, 480, 6, 4}, LayoutCase{tallFrame, 568, 74, 8}}) {
        SCOPED_TRACE(c.screenHeight);
        // A begun story adds the continue entry, so its row is there to be measured as well.
        startTitleAfter([] { beginStory(); }, c.frameHeight);
        const engine::Node* logo = pictureChild(layer(), "title_logo.png");
        ASSERT_NE(logo, nullptr);
        // With the anchor at the top centre, the logo's y is its upper edge, and the screen height
        // minus y is the distance measured below.
        EXPECT_EQ(logo->getAnchorPoint(), engine::Vec2(0.5f, 1));
        EXPECT_FLOAT_EQ(c.screenHeight - logo->getPositionY(), c.logoBelowTop);

        // start, Twitter, Facebook, instruction, LINE, wall, three icons, continue
        ASSERT_EQ(mainMenu()->getChildrenCount(), 10u);
        const engine::Node* start = menuItem(0);
        const engine::Node* help = menuItem(3);
        const engine::Node* leftIcon = menuItem(6);
        const engine::Node* resume = menuItem(9);
        EXPECT_EQ(leftIcon->getTag(), Title::tagAppIcon1);
        // The bottom row stands 54 points up, just above the banner strip.
        EXPECT_EQ(leftIcon->getPosition(), engine::Vec2(64, 54));
        // A gap runs from the top of the lower item, its y plus its height, to the y of the item
        // above, so y has to be the bottom edge of an item.
        EXPECT_FLOAT_EQ(help->getPositionY() - (leftIcon->getPositionY() + leftIcon->getContentSize().height),
                        c.rowGap);
        EXPECT_FLOAT_EQ(start->getPositionY() - (help->getPositionY() + help->getContentSize().height), c.rowGap);
        EXPECT_FLOAT_EQ(resume->getPositionY() - (start->getPositionY() + start->getContentSize().height), c.rowGap);
        EXPECT_EQ(start->getPositionX(), 160);
        const std::vector<float> columns{64, 128, 192, 256};
        // Instruction, Twitter, Facebook and LINE share one row, although the items are not added
        // from left to right.
        for (size_t i : {1u, 2u, 4u}) EXPECT_FLOAT_EQ(menuItem(i)->getPositionY(), help->getPositionY());
        EXPECT_EQ(menuItem(1)->getPositionX(), columns[1]);  // Twitter
        EXPECT_EQ(menuItem(2)->getPositionX(), columns[2]);  // Facebook
        EXPECT_EQ(menuItem(4)->getPositionX(), columns[3]);  // LINE
    }
}

TEST_F(TitleTest, AdvertisementsStartOnceTheTitleHasFadedIn) {
    struct AdsCase {
        int frameHeight;
        std::vector<std::string> requests;
    };
    const std::vector<std::string> banner{"AdsAdstir configDeveloperInfo {AdstirID=kelvaro2-banner}",
                                          "AdsAdstir showAds@0 {}"};
    std::vector<std::string> iconsAndBanner{"AdsIcon configDeveloperInfo {AstID=kelvaro2-icons}",
                                            "AdsIcon showAds@0 {}"};
    // The tall frame asks for the icons first and then the banner, while the short frame asks for
    // the banner alone. The comparison below is strict about this order.
    iconsAndBanner.insert(iconsAndBanner.end(), banner.begin(), banner.end());
    for (const AdsCase& c : {AdsCase{shortFrame, banner}, AdsCase{tallFrame, iconsAndBanner}}) {
        SCOPED_TRACE(c.frameHeight);
        startFrame(c.frameHeight);
        // An empty scene runs first, so that the title comes in through a fade and is not entered
        // at once as the first scene.
        engine::Director::getInstance().runWithScene(engine::Scene::create());
        harness->step();
        plugins.clear();
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1, Title::createScene()));
        // At 0.9 s of a 1-s fade the title is already showing but not settled, so no request may
        // have been made yet.
        harness->advance(0.9);
        EXPECT_TRUE(plugins.lines().empty());
        ASSERT_TRUE(advanceUntilSettledOn<Title>(1));
        EXPECT_EQ(plugins.lines(), c.requests);
    }
}

TEST_F(TitleTest, FirstStartCreatesTheSaveAndSendsTheInstallLogThenTheAccessLog) {
    // The folder holds no database yet, so whatever is counted below was created by the title.
    ASSERT_FALSE(std::filesystem::exists(dbPath()));
    startTitle();

    EXPECT_EQ(queryInt("SELECT COUNT(*) AS n FROM players"), 1);
    // The flag rows are written together with the player and not when a flag is first set, so all
    // 16 are there before any story has begun.
    EXPECT_EQ(queryInt("SELECT COUNT(*) AS n FROM playerFlags"), 16);
    const Qv::PlayerDef player = Qv::ModelPlayer::find();
    // The install value is made from the saved player, which is why a later title on the same save
    // sends the same access log again.
    const std::string install = Qv::ModelPlayer::createdAtUrlEncodedCString(player);
    std::vector<std::string> urls = httpUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0].find("/kelvaro2/install?source=new&"), std::string::npos) << urls[0];
    EXPECT_NE(urls[1].find("/kelvaro2/access?install=" + install + "&"), std::string::npos) << urls[1];
    EXPECT_EQ(mainMenu()->getChildrenCount(), 9u) << "no continue button without a story flag";
    EXPECT_EQ(audio->getMusicFile(), "bgm_10.mp3");

    // Coming back to the title: only another access log, with the same install value.
    runFirstScene(&Title::createScene);
    urls = httpUrls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[2], urls[1]);
    EXPECT_EQ(queryInt("SELECT COUNT(*) AS n FROM players"), 1);
}

TEST_F(TitleTest, ContinueIsOfferedOnlyWhenBlockOneHasAStoryFlag) {
    struct FlagCase {
        const char* name;
        unsigned int block;
        unsigned int flag;
        size_t items;
    };
    // Flag 31 is the top bit of a 32-bit word. Set alone it makes the signed value -2147483648,
    // and such a word brings no continue entry, while flag 0 gives 1 and does.
    for (const FlagCase c : {FlagCase{"a later block only", 5, 0, 9}, FlagCase{"block 1, flag 0", 1, 0, 10},
                             FlagCase{"block 1, only flag 31 (a negative word)", 1, 31, 9}}) {
        SCOPED_TRACE(c.name);
        // The cases run on one database, so the flags of the case before have to go first.
        Qv::Sqlite::getInstance()->resetDb();
        startTitleAfter([&c] {
            Qv::ModelPlayerFlag::enFlag(static_cast<unsigned int>(Qv::ModelPlayer::find().id), c.block, c.flag);
        });
        EXPECT_EQ(mainMenu()->getChildrenCount(), c.items);
    }
}

// Continuing opens the floor of the highest flagged block; a floor whose content is missing (here
// floor three's floor file, hidden from a copy of the resources) keeps the title with an error
// naming the file.
TEST_F(TitleTest, ContinueOpensTheFloorOfTheHighestFlaggedBlockOrStaysWhenItCannot) {
    struct ContinueCase {
        unsigned int block;
        int floor;
        bool floorFileHidden;
    };
    namespace fs = std::filesystem;
    const testsupport::TemporaryFolder withoutFloor3("title-resources");
    for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
        if (entry.path().filename() != "floor_3.plist")
            fs::create_symlink(entry.path(), withoutFloor3.path() / entry.path().filename());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The root belongs to the one FileUtils instance and not to this test, so its value is kept
    // and put back after the last case.
    const std::string resources = files.getResourceRoot();
    // The cases take blocks 2 and 5 for floor 2, 6 and 10 for floor 3, and 11 and 12 for floor 4.
    // Block 13 leads back to floor 1, so the floor does not simply rise with the block.
    for (const ContinueCase c :
         {ContinueCase{1, 1, false}, ContinueCase{2, 2, false}, ContinueCase{5, 2, false}, ContinueCase{6, 3, false},
          ContinueCase{10, 3, false}, ContinueCase{11, 4, false}, ContinueCase{12, 4, false},
          ContinueCase{13, 1, false}, ContinueCase{7, 3, true}}) {
        SCOPED_TRACE(c.block);
        files.setResourceRoot(c.floorFileHidden ? withoutFloor3.path().string() : resources);
        Qv::Sqlite::getInstance()->resetDb();
        startTitleAfter([&c] { beginStory(c.block); });
        // The effects checked below must come from the tap alone, so what the two titles did is
        // dropped.
        audio->clearCalls();
        const std::string floorFile = "floor_" + std::to_string(c.floor) + ".plist";
        // Problems pile up over all the cases, so only the difference shows that this tap reported
        // the file, and did so once.
        const size_t errorsBefore = problemsContaining(floorFile + " is missing");
        // Item 9 exists in every case, because beginStory sets flag 0 of block 1 whatever the
        // block.
        tapNode(menuItem(9));
        if (c.floorFileHidden) {
            EXPECT_EQ(problemsContaining(floorFile + " is missing"), errorsBefore + 1);
            // The start sound belongs to a start that succeeds, so a floor that cannot be opened
            // stays silent.
            EXPECT_TRUE(effectsPlayed().empty());
            // This wait is meant to fail: it runs the full second and shows that no stage comes in
            // late.
            ASSERT_FALSE(advanceUntilSettledOn<Stage>(1));
            ASSERT_NE(layerAs<Title>(), nullptr);
            continue;
        }
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"se_12.mp3"});
        ASSERT_TRUE(advanceUntilSettledOn<Stage>(3));
        ASSERT_NE(Qv::GameFloorAbstract::getInstance(), nullptr);
        EXPECT_EQ(Qv::GameFloorAbstract::getInstance()->getFloorNumber(), c.floor);
    }
    files.setResourceRoot(resources);
}

TEST_F(TitleTest, StartingOverAsksFirstAndOnlyYesClearsTheStory) {
    startTitleAfter([] {
        beginStory(4);
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        player.gold = 120;
        // The system flag is the one value set here that starting over must keep; it is compared
        // with 2 again at the end.
        player.systemFlag = 2;
        Qv::ModelPlayer::save(player);
        // The items are kept in three words, and starting over has to empty them all, so the item
        // numbers are spread widely.
        Qv::ModelPlayer::addItem(player, 5);
        Qv::ModelPlayer::addItem(player, 40);
        Qv::ModelPlayer::addItem(player, 70);
    });
    // The same title stays on screen until the prologue comes, so this pointer serves for both
    // taps on the start entry.
    engine::Node* start = menuItem(0);
    tapNode(start);
    const engine::Node* alert = layer()->getChildByTag(Title::tagAlert);
    ASSERT_NE(alert, nullptr);
    std::vector<std::string> texts;
    for (const engine::Node* child : alert->getChildren())
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->getString());
    EXPECT_EQ(texts, std::vector<std::string>{"要从头开始吗？\n之前的冒险记录\n会全部消失哦。"});
    for (size_t i : {0u, 1u}) {
        const auto* item = dynamic_cast<const engine::MenuItemLabel*>(answer(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(static_cast<const engine::Label*>(item->getLabel())->getString(), i == 0 ? "是" : "否");
    }
    EXPECT_GT(answer(0)->getPositionY(), answer(1)->getPositionY());

    // While the question is up the menu takes no taps.
    tapNode(menuItem(9));
    // Three seconds is the time the continue test allows for reaching the stage, so a tap that got
    // through would show by now.
    harness->advance(3);
    EXPECT_NE(layerAs<Title>(), nullptr);

    tapNode(answer(1));
    EXPECT_EQ(layer()->getChildByTag(Title::tagAlert), nullptr);
    tapNode(menuItem(3));  // the menu works again: the instruction pages open
    const Qv::Instruction* pages = instructionPages();
    ASSERT_NE(pages, nullptr);
    // Answering "否" leaves the story as it was: block 4 is still the highest one flagged.
    EXPECT_EQ(Qv::ModelPlayerFlag::getCurrentBlock(static_cast<unsigned int>(Qv::ModelPlayer::find().id)), 4u);

    // Closing the pages gives the menu back once more; then "是".
    const engine::Node* pageMenu = pages->getChildByTag(Qv::Instruction::tagMenu);
    // The pages take one tap each: the item of page 1 and then that of page 2, after which they
    // are gone from the title.
    tapNode(pageMenu->getChildByTag(Qv::Instruction::tagPageStartFrom + 1));
    tapNode(pageMenu->getChildByTag(Qv::Instruction::tagPageStartFrom + 2));
    EXPECT_EQ(instructionPages(), nullptr);
    tapNode(start);
    ASSERT_NE(layer()->getChildByTag(Title::tagAlert), nullptr);
    audio->clearCalls();
    // The flag is static and outlives any scene, so only an explicit reset by the new game can
    // clear it.
    Qv::GameBlock6::cursed = true;  // the last game cursed the statue
    tapNode(answer(0));
    EXPECT_FALSE(Qv::GameBlock6::cursed) << "the new game's statue has cursed no one";

    const Qv::PlayerDef player = Qv::ModelPlayer::find();
    EXPECT_EQ(player.gold, 0);
    // Joined by OR, the three words give 0 only when each of them is 0.
    EXPECT_EQ(player.items1 | player.items2 | player.items3, 0u);
    EXPECT_EQ(player.systemFlag, 2u);
    // The query looks at the words of every block, so a flag left in block 1 or in block 4 would
    // be counted.
    EXPECT_EQ(queryInt("SELECT COUNT(*) AS n FROM playerFlags WHERE flag != 0"), 0);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"se_12.mp3"});
    ASSERT_TRUE(advanceUntilSettledOn<Prologue>(3));
    EXPECT_EQ(audio->getMusicFile(), "bgm_1.mp3") << "the title music fades out into the prologue's";
    EXPECT_TRUE(audio->isMusicStarted());
}

TEST_F(TitleTest, AFreshStoryStartsThePrologueWithoutAsking) {
    startTitle();
    // The title is remembered before the tap, because layer() may give the incoming prologue
    // afterwards, and looking for the question there would prove nothing.
    const Title* title = layerAs<Title>();
    tapNode(menuItem(0));
    EXPECT_EQ(title->getChildByTag(Title::tagAlert), nullptr);
    ASSERT_TRUE(advanceUntilSettledOn<Prologue>(3));
}

TEST_F(TitleTest, SharingAndLinksGoThroughTheBridgeWithTheSettings) {
    Qv::GameLinks links;
    links.shareTexts = {"一", "二", "三", "四", "五"};
    links.storeUrl = "https://store.test/this";
    links.otherAppUrls = {"https://store.test/first", "https://store.test/second", "https://store.test/third"};
    Qv::GameLinks::set(links);
    startTitle();
    struct LinkCase {
        size_t item;
        const char* event;
        std::string request;  // with TEXT standing for the chosen share text
    };
    // LINE gets text and address joined in one text, while Twitter and Facebook get the address
    // apart. The icons do not follow the menu order: item 8 opens the second address and item 7
    // the third.
    for (const LinkCase& c : {
             LinkCase{1, "title/twitter", "ShareIntent share {text=TEXT, type=twitter, url=https://store.test/this}"},
             LinkCase{2, "title/facebook", "ShareIntent share {text=TEXT, type=facebook, url=https://store.test/this}"},
             LinkCase{4, "title/line", "ShareIntent share {text=TEXT https://store.test/this, type=line}"},
             LinkCase{5, "title/inbox", "AdsAmoad showAds@0 {}"},
             LinkCase{6, "title/icon/1", "ShareIntent share {type=url, url=https://store.test/first}"},
             LinkCase{8, "title/icon/2", "ShareIntent share {type=url, url=https://store.test/second}"},
             LinkCase{7, "title/icon/3", "ShareIntent share {type=url, url=https://store.test/third}"},
         }) {
        SCOPED_TRACE(c.event);
        plugins.clear();
        // Events are never cleared during the test, so the count before the tap is needed to see
        // that exactly one was added.
        const size_t eventsBefore = bridgeCalls("sendFlurryEvent").size();
        tapNode(menuItem(c.item));
        ASSERT_EQ(plugins.lines().size(), 1u);
        const std::string line = plugins.lines()[0];
        bool matched = false;
        // The text is chosen anew for each share, so any of the five may match. A request without
        // TEXT stays as it is and is compared unchanged.
        for (const std::string& text : links.shareTexts) {
            std::string expected = c.request;
            if (const size_t at = expected.find("TEXT"); at != std::string::npos) expected.replace(at, 4, text);
            matched = matched || line == expected;
        }
        EXPECT_TRUE(matched) << line;
        const std::vector<std::string> events = bridgeCalls("sendFlurryEvent");
        ASSERT_EQ(events.size(), eventsBefore + 1);
        EXPECT_EQ(events.back(), c.event);
    }
}

TEST_F(TitleTest, ShareTextsAreAllUsed) {
    startTitle();
    std::vector<std::string> seen;
    // With even draws, 60 taps miss a given one of five texts with a chance of 0.8^60, so the
    // chance that any is missing is below one in 100,000.
    for (int i = 0; i < 60; ++i) {
        plugins.clear();
        tapNode(menuItem(1));
        const std::string line = plugins.lines().at(0);
        seen.push_back(line);
    }
    // unique removes only equal neighbours, so the lines have to be sorted before it.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(TitleTest, TheBackKeyAsksTheHostForItsExitDialog) {
    startTitle();
    // The title's own requests are dropped, so the line that is left comes from the back key.
    plugins.clear();
    harness->backKey();
    EXPECT_EQ(plugins.lines(), std::vector<std::string>{"AdsAid showAds@0 {exit=1}"});
}

}  // namespace
}  // namespace frontdoor
