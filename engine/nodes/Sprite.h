#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A node that shows a picture: a whole texture or a frame of an atlas. Its content size is the
// picture's in points (pixels ÷ the content scale factor); its anchor point is the centre.
// The create functions give null when the picture is missing (the missing file or frame is
// logged); an empty sprite (create()) shows nothing until given a texture or a frame.
class Sprite : public Node {
public:
    // An empty sprite.
    static Sprite* create();
    // A sprite of the image file with that resource name.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(const TexturePtr& texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite of a named frame of a registered atlas (SpriteFrameCache).
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    Sprite();
    // Stops the sprite's actions while it is still whole (a frame animation restores its
    // frame when stopped).
    ~Sprite() override;
    bool init(SpriteFrame* frame);
    bool init() override { return Node::init(); }

    // Shows the whole of another texture (null shows nothing).
    void setTexture(const TexturePtr& texture);
    // Shows the whole of an image file; a missing file leaves the sprite unchanged.
    void setTexture(const std::string& fileName);
    const TexturePtr& getTexture() const;
    // Shows another frame; the content size becomes the frame's. Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // Shows a named frame of a registered atlas; an unknown name leaves the sprite unchanged.
    void setSpriteFrame(const std::string& frameName);
    // The frame shown, or null for an empty sprite.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Shows a rectangle of the current texture, given in points.
    void setTextureRect(const Rect& rectInPoints);
    // The rectangle of the texture shown, in points.
    Rect getTextureRect() const;
    // Mirrors the picture left to right (or top to bottom); the content size is unchanged.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
