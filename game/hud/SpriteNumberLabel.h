#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/nodes/Layer.h"

namespace Qv {

// A decimal number drawn with the digit frames "0" to "9" of a digit atlas instead of a font.
// The units digit sits at x 0 and higher digits extend to the left, moved as a whole by the
// alignment. The label's own content size stays (0, 0) unless the caller sets one.
class SpriteNumberLabel : public engine::Layer {
public:
    static constexpr const char* spriteFilePrefix = "qv_sprite_number_label_";
    static constexpr int ALIGN_LEFT = 1;
    static constexpr int ALIGN_CENTER = 2;
    static constexpr int ALIGN_RIGHT = 3;

    // A label drawing with digit set 1, whose atlas it registers.
    static SpriteNumberLabel* create();
    // A label drawing with digit set k, whose atlas it registers.
    static SpriteNumberLabel* createWithSpriteId(int k);
    // Skips the layer's full-screen sizing: the label keeps a (0, 0) content size.
    bool init() override;

    // Stores the alignment; it takes effect at the next setNumber.
    void setAlign(int align);
    // Replaces the digit sprites with those of n (not negative).
    void setNumber(int n);
    int getNumber() const { return number; }
    // The frame name of digit d of this label's set.
    std::string getFrameNameDigit(int d) const;
    // The anchor point of every digit for the alignment; (-1, -1) for no alignment.
    engine::Vec2 getAnchorPointByAlign() const;

private:
    // Adds the sprite of digit d with its rank as tag at x; gives its width (0 when the frame
    // is missing and no sprite was added).
    float addDigit(int d, int rank, float x, engine::Vec2 anchor);
    // Moves the digits placed by setNumber as the alignment asks.
    void alignDigits(int digitCount, engine::Vec2 anchor);

    int number = 0;
    int spriteId = 1;
    int align = 0;
};

}  // namespace Qv
