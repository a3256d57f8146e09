#pragma once

#include "engine/core/Ref.h"
#include "engine/nodes/Scene.h"
#include "game/app/InstructionDelegate.h"
#include "game/app/SceneAbstract.h"

// The scene between games: the logo and a menu to start a new game (through the prologue), to
// continue on the floor of the furthest block reached, to read the instruction pages, to share
// the game, and to open the advertisement wall and three other applications. Creating it makes
// the save database on the very first start and sends the install and access logs.
class Title : public Qv::SceneAbstract, public Qv::InstructionDelegate {
public:
    static constexpr int tagMenu = 1;
    static constexpr int tagAlert = 2;
    static constexpr int tagTwitter = 10;
    static constexpr int tagFacebook = 11;
    static constexpr int tagLine = 12;
    static constexpr int tagAppIcon1 = 13;
    static constexpr int tagAppIcon3 = 14;
    static constexpr int tagAppIcon2 = 15;

    // The y of the bottom row of buttons, just above the banner strip.
    static constexpr float bottomRowY = 54;

    static Title* create();
    static engine::Scene* createScene();
    // The database and first records when needed, the title music, the display, then the
    // access log; false only when the scene base cannot be made.
    bool init() override;
    // Starts the banner advertisement, and the icon row on tall designs.
    void onEnterTransitionDidFinish() override;

    // Logs the database path; on the first start creates the player, its 16 flag rows and sends
    // the install log "new".
    void initDbIfNeeded();
    // Plays the title music.
    void initSound();
    // The icon row on tall designs, then the banner.
    void initAds();
    // The shared strips, the background, the logo and the main menu (with continue only when
    // block 1 has a story flag).
    void initDisplay() override;
    // Opens the confirmation of a new game over the menu.
    void showAlert();

    // --- menu call-backs, each given the pressed item ---
    // A new game: straight to the prologue when nothing has happened yet, otherwise asks first.
    void start(engine::Ref* sender);
    // Continues on the floor of the highest block with a story flag.
    void load(engine::Ref* sender);
    // Opens the instruction pages over the title.
    void instruction(engine::Ref* sender);
    // Shares a random promotional sentence and the store link to the pressed item's network.
    void social(engine::Ref* sender);
    // Opens the advertisement wall.
    void wall(engine::Ref* sender);
    // Opens the store page of the other application of the pressed icon.
    void ourApp(engine::Ref* sender);
    // Confirmed: clears the story, the gold and the items (keeping the system flags) and plays
    // the prologue.
    void alertYes(engine::Ref* sender);
    // Declined: closes the confirmation and gives the menu back.
    void alertNo(engine::Ref* sender);

    // The instruction pages closed: the menu works again.
    void instructionDismissed() override;

private:
    // Lets the main menu take taps, or not.
    void setMenuEnabled(bool enabled);
    // The row gap and the logo's distance from the icon strip for this screen.
    float rowGap() const;
    float logoMargin() const;
    // Fades the music out into the prologue's music and replaces the title with the prologue.
    void txToPrologue();
};
