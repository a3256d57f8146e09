#pragma once

#include <vector>

#include "engine/nodes/Layer.h"
#include "game/app/Respondable.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Qv {

class StageHeaderDelegate;

// The stage's top bar: a strip with four image buttons (title, advertisement wall, instruction
// pages, save) and the gold label. A released button becomes one request on the delegate; the
// stage decides whether to carry it out.
class StageHeader : public engine::Layer, public Respondable {
public:
    static constexpr int tagBg = 1;
    static constexpr int tagLabel = 2;
    static constexpr int tagMenu = 3;
    static constexpr int tagHome = 10;
    static constexpr int tagWall = 11;
    static constexpr int tagInstruction = 12;
    static constexpr int tagSave = 13;

    // A bar laid out for the current design resolution, its spot-icon slots reserved and
    // hidden; null only when the layer cannot be made.
    static StageHeader* create();
    bool init() override;

    // Shows the player's gold, read from the save, as "N G".
    void refresh();
    // The height of the background strip, in points (0 without a background).
    float getContentHeight() const;

    // Nothing to open: the bar is always on screen.
    void show(int group, int definition) override;
    // Nothing to close.
    void dismiss() override;
    // Presses the button under the first touch, if any.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Moving does not change the press.
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Releases the pressed button and sends its request, wherever the touch ended.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Releases the pressed button without a request.
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches,
                                   engine::Event* event) override;

    StageHeaderDelegate* delegate = nullptr;
    int pressedTag = 0;

private:
    // The released-look sprite of a button, or null when its picture is missing.
    engine::Sprite* releasedLook(int tag) const;
    void showAllReleasedLooks();
};

}  // namespace Qv
