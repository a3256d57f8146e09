#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "game/app/Respondable.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace engine {
class FiniteTimeAction;
}

namespace Qv {

class GameEventModuleSlotDrumLayer;

// The three-drum slot machine of floor two's inner hall. A spin costs 10 gold (event 3008);
// the machine decides the marks before the drums turn, stops the drums on them left to right
// and pays through the prize events 3000 to 3007, each with its own show. While a spin or a
// show runs, or the tariff picture is open, the buttons are ignored.
class GameEventModuleSlot : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagImage = 1;
    static constexpr int tagStart = 2;
    static constexpr int tagStartOn = 3;
    static constexpr int tagButtonTarrif = 4;
    static constexpr int tagButtonTarrifOn = 5;
    static constexpr int tagClose = 6;
    static constexpr int tagCloseOn = 7;
    static constexpr int tagEffectLayer = 8;
    static constexpr int tagRollLeft = 10;
    static constexpr int tagRollCenter = 11;
    static constexpr int tagRollRight = 12;
    static constexpr int tagTarrif = 100;
    static constexpr const char* atlasFile = "slot_images.plist";
    // The stake of one spin, and the event that takes it.
    static constexpr int stake = 10;
    static constexpr int stakeEvent = 3008;

    // Prize kinds seen since the program started: 0x2 top mark, 0x4 cat, 0x8 seven, 0x10 heart,
    // 0x20 small prize.
    static inline unsigned int seenEffects = 0;

    // A hidden machine with its drums and buttons; null when it cannot be built.
    static GameEventModuleSlot* create();
    bool init() override;

    // Opens the machine; `closeEvent` is launched when the player closes it. Without the marks'
    // atlas (logged) the machine shows nothing and lets the script go on.
    void show(int group, int closeEvent) override;
    void dismiss() override;
    bool isBusy() const override { return busy; }
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Takes the stake, decides the marks and turns the drums; nothing while busy or with less
    // than the stake.
    void start();
    // Decides the marks of the next spin from a draw r in 0 to 999; `favourable` spins always
    // win. An armed enchantment gives the top prize and is cleared.
    void setResult(bool favourable, int r);
    // The gold that the marks decided pay.
    static int cashOut(const std::vector<int>& marks);
    // The right drum stopped: the prize is paid and shown.
    void onStopped(engine::Node* node);
    void showTariff();
    void hideTariff();

    // The prize shows; each ends the busy state after its fixed time.
    void runSmallEffect();
    void runHeartEffect();
    void runSevenEffect();
    void runCatEffect();
    void runVorbEffect();
    // The actions of the cat's walk and jumps in the cat's show.
    engine::FiniteTimeAction* createCatSequence();
    void endEffect(engine::Node* node);
    void onEffectEnded(engine::Node* node);

    // Sound call-backs of the shows.
    void playSlotHitSe();
    void playSlotStopSe();
    void playHeartSe();
    void playOpenSe();
    void playCoinSe();
    void playCatSe();

    unsigned int closeEvent = 0;
    bool closePressed = false;
    bool startPressed = false;
    bool tariffPressed = false;
    std::vector<int> result;
    bool busy = false;

private:
    GameEventModuleSlotDrumLayer* drum(int tag) const;
    engine::Node* effectLayer() const;
    // A coin on the effect layer at a point, hidden until `delay` has passed, then running
    // `motion` and removing itself.
    void addCoin(engine::Vec2 start, float delay, engine::FiniteTimeAction* motion, float rotation = 0);
    // Ends the busy state after `seconds`.
    void endEffectAfter(float seconds);
    // A sprite of a picture or frame on the effect layer.
    engine::Node* addFigure(const char* frameOrFile, engine::Vec2 position, float scale = 1);
};

}  // namespace Qv
