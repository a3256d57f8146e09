#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "game/app/Respondable.h"
#include "game/modules/CloseButton.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// What the puzzles share: a picture "gimic_<imageId>.png" over the dimmed stage, the sprites
// of its buttons, wheels or panels drawn from the atlas "gimic_images_<imageId>.plist" in a
// layer over the visible area, the definition's sound on every accepted press, and the close
// button below the picture, which reports the definition's cancel event. `Loader` reads the
// definitions (`find`, `table`); `Def` is its record, with gimicId, imageId, cancelEventId and
// SE.
template <class Loader, class Def>
class GameEventModuleGimicAbstract : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagImage = 1;
    static constexpr int tagButtonsLayer = 2;
    static constexpr int tagClose = 3;
    static constexpr int tagCloseOn = 4;
    // The looks of a button's frames: "…_off.png" unlit, "…_on.png" lit.
    static constexpr const char* normalLook = "off";
    static constexpr const char* pressedLook = "on";

    // A hidden module with the dimming layer, the empty buttons layer and the close button.
    bool init() override;

    // Removes the picture and every sprite of the buttons layer, forgets the puzzle and hides
    // the module.
    void dismiss() override;
    // Moves do nothing.
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    // A press of the close button released on it reports the puzzle's cancel event.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Ends a press of the close button without a report.
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The puzzle of the current show; gimicId −1 while closed.
    Def def;

protected:
    // Looks up puzzle `gimicId` of the group's file and, when it exists, preloads its sound,
    // registers its atlas, hangs its picture and moves the close button below it; true then.
    // A puzzle the file lacks, or one that cannot be solved (logged as an error), closes the
    // module and gives false.
    bool openPuzzle(int group, int gimicId);
    // Adds a sprite of the frame "gimic_<imageId>_<pieceId>_<look>.png" to the buttons layer
    // with its top-left corner at the picture-space point; a missing frame is logged with the
    // definition and the entry that names it (`column`[`index`], such as "panels[2]") and gives
    // an empty sprite.
    void addPiece(const std::string& point, int pieceId, const std::string& look, int tag, const char* column,
                  size_t index);
    // The same with the picture-space point taken by the sprite's `anchor`; an empty `look`
    // names the frame "gimic_<imageId>_<pieceId>.png". Gives the sprite.
    engine::Sprite* addPiece(engine::Vec2 point, engine::Vec2 anchor, int pieceId, const std::string& look, int tag,
                             const char* column, size_t index);
    // The scene point of a point in the open picture's space.
    engine::Vec2 toScene(engine::Vec2 picturePoint) const;
    // Shows a button's pressed look for `seconds`, then its normal look again.
    void flash(int tag, int pieceId, float seconds);
    // The sprite of the buttons layer with that tag, or null.
    engine::Sprite* piece(int tag) const;
    // The atlas frame "gimic_<imageId>_<pieceId>_<look>.png", or null (logged once per name).
    engine::SpriteFrame* frame(int pieceId, const std::string& look) const;
    // Why the loaded puzzle can never report a solution; empty when it can.
    virtual std::string unsolvableReason() const { return ""; }
    // Plays the puzzle's sound once, when it has one.
    void playSoundEffect() const;
    // Runs the close-button protocol for a touch that began and gives its point.
    std::optional<engine::Vec2> closeButtonTouchBegan(const std::vector<engine::Touch*>& touches);
    // Runs the close-button protocol for touches that ended; true when it reported the
    // puzzle's cancel event.
    bool closeButtonTouchEnded(const std::vector<engine::Touch*>& touches);

    // The event of the first accepted combination (in file order) that `values` matches: a
    // combination of L values matches when it is not longer than `values` and the first L
    // values equal it; −1 when none does.
    template <class Accepted>
    static int firstMatchingEvent(const std::vector<Accepted>& accepted, std::vector<int> Accepted::*combination,
                                  const std::vector<int>& values) {
        for (const Accepted& candidate : accepted) {
            const std::vector<int>& wanted = candidate.*combination;
            if (wanted.size() <= values.size() && std::equal(wanted.begin(), wanted.end(), values.begin()))
                return candidate.eventId;
        }
        return -1;
    }

private:
    // "gimic_images_<imageId>.plist".
    std::string atlasName() const;
    // "gimic_<imageId>_<pieceId>_<look>.png".
    std::string frameName(int pieceId, const std::string& look) const;

    CloseButton closeButton;
    // The width of the open picture, for picture-space points (0 when it is missing).
    float pictureWidth = 0;
    // Names the open puzzle in log lines: "gimic_code_break_3.plist (group 3), gimicId 2".
    std::string definedBy;
};

}  // namespace Qv
