#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/floor/GameFloorAbstract.h"

namespace engine {
class FiniteTimeAction;
class LayerColor;
class Sprite;
}  // namespace engine

namespace Qv {

// Floor four, the top of the tower: the antechamber (block 11) below the boss room (block 12)
// on a 10 × 22 grid. It adds the mechanics of the last fight that block 12's scripts drive: the
// boss's gauge, which fills by itself, and the hero's; the emblem sequences the player enters
// on six buttons; a tap mode in the boss room that launches the tapped object's event without
// a walk; and the shows of the fight and of the scenes after it (effects 8 to 25).
class GameFloor4 : public GameFloorAbstract {
public:
    static constexpr int tagGaugeBgBoss = 1001;
    static constexpr int tagGaugeBgHero = 1002;
    static constexpr int tagGaugeBoss = 1003;
    static constexpr int tagGaugeHero = 1004;
    static constexpr int tagHeroAfterBoss = 1005;
    static constexpr int tagActionGaugeProgress = 2000;
    // The block whose events floor four launches.
    static constexpr int bossBlockId = 12;
    // Emblem k is drawn by object k + emblemObjectBase.
    static constexpr int emblemObjectBase = 34;
    // The frame of an emblem once entered.
    static constexpr int enteredFrame = 1;
    // Which gauge refreshGaugeTo and refreshGaugeBy change: 1 the boss's, any other the hero's.
    static constexpr int gaugeBoss = 1;
    static constexpr int gaugeHero = 2;
    // The boss gauge's gain per second without and with item 48.
    static constexpr float defaultGaugeGain = 0.02f;
    static constexpr float slowGaugeGain = 0.015f;
    static constexpr float bossAttackGain = 0.25f;

    // The emblem sequences, in the order the player enters them.
    static inline std::vector<std::vector<int>> emblemSequences;
    // The boss gauge's gain per progress step.
    static inline float autoGaugeGainAmount = defaultGaugeGain;

    // A new floor four (autoreleased), or null.
    static GameFloor4* create();
    // Sets the floor's numbers and fills the emblem sequences, then runs the base initialisation.
    bool init() override;

    // Block 11, the view on rows 10 to 19.
    void setDefaultBlock() override;
    // Scrolls between the antechamber and the boss room.
    void transfer(engine::Vec2 address) override;
    // In the boss room a tap launches the event of the object in the tapped cell on block 12
    // (0 for an empty cell) while no script runs; elsewhere the base's walk.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Effects 8 to 25 of the fight; every other number is the base's.
    void runSpecificEffect(int effect, int argument) override;

    // --- gauges ---
    void putGauges();
    void refreshGaugeTo(int which, float value);
    void refreshGaugeBy(int which, float delta);
    // Every second the boss gauge grows by autoGaugeGainAmount; once it is full, event 13.
    void runStartBossGauge();
    // Stops every action of the floor layer, the gauge timer with them.
    void runStopBossGauge();

    // --- emblems ---
    // Shows the emblems of the current round one by one in a centred row.
    void showSequence();
    // The player tapped the button of an emblem: checks it against the next emblem expected
    // and answers with event 9, 10, 11, 12 or 13 on block 12.
    void enterEmblem(int emblem, int buttonObjectId);

    int getEmblemRound() const { return emblemRound; }
    float getBossGauge() const { return bossGauge; }
    float getHeroGauge() const { return heroGauge; }

    // --- shows ---
    void runPillarAppeal();
    void runBossAttackEffect();
    void runBossAttackFinalEffect();
    void runBossAttackFinalEffect2();
    void runPandiraSuccessEffect();
    void runPandiraFinalEffect();
    void runPandiraFinalEffect2();
    void runPandiraFinalEffect3();
    void runKodoraSuccess();
    void runKodoraFailure();
    void runAfterBoss();
    void runAfterBossKodora();
    void runAfterBossFall();
    void runAfterBossParachute();

private:
    // One step of the gauge timer.
    void progressBossGauge();
    // Launches an event on block 12.
    static void launchOnBossBlock(int eventId);
    // Removes the four gauge sprites.
    void removeGauges();
    // A colour layer over the visible area at the z-order, transparent.
    engine::LayerColor* addScreenLayer(engine::Color3B color, int zOrder);
    // Pulses of a screen layer: each rises to `opacity` and falls back, slowly enough to be
    // safe for the eyes (at most three pulses a second).
    static engine::FiniteTimeAction* createPulses(unsigned count, uint8_t opacity);
    // The floor layer shakes by 4 points, `count` times (0: without end).
    void shakeFloor(unsigned count);
    // The burst animation of the pandira at a cell point.
    engine::Sprite* addPandiraBurst(engine::Vec2 address, float scale);
    // A sprite of an atlas frame added to the floor, or null (the frame's absence is logged).
    engine::Sprite* addFrameSprite(const std::string& frame, int zOrder, int tag = -1);
    // Kodora (object 9) turns twice while moving to (4.5, 3) in `seconds`, then shows its two
    // frames, launching `eventId` (unless 0) on block 12 with the first.
    void spinKodora(float seconds, int eventId);

    int emblemRound = 0;
    float bossGauge = 0;
    float heroGauge = 0;
    bool monsterRush = true;
};

}  // namespace Qv
