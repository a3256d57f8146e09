/*
 * Turns textures, image files and named atlas frames into one thing, a SpriteFrame held in frame_,
 * and draws that frame as a single textured quad. The create functions feed into
 * createWithSpriteFrame, so a failed lookup travels down as a null frame and ends as a null
 * sprite. The setters lead to setSpriteFrame, which also derives the content size. Frame
 * rectangles are in texture pixels and sizes in points, and the Director's content scale factor
 * converts between them.
 */
#include "engine/nodes/Sprite.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/nodes/DrawListBuilder.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

namespace {

SpriteFrame* wholeTextureFrame(const TexturePtr& texture) {
    if (!texture) return nullptr;
    return SpriteFrame::create(texture, {0, 0, static_cast<float>(texture->getPixelWidth()),
                                         static_cast<float>(texture->getPixelHeight())});
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

// The destructor body runs before frame_ is released and before the Node part is torn down, so an
// action that touches the frame while stopping still finds it.
Sprite::~Sprite() { stopAllActions(); }

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName));
}

Sprite* Sprite::createWithTexture(const TexturePtr& texture) {
    return createWithSpriteFrame(wholeTextureFrame(texture));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createWithInit<Sprite>(frame) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

bool Sprite::init(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const TexturePtr& texture) {
    // Null is handled here because setSpriteFrame ignores a null frame and would leave the old
    // picture showing.
    if (!texture) {
        frame_ = nullptr;
        setContentSize({});
        return;
    }
    setSpriteFrame(wholeTextureFrame(texture));
}

void Sprite::setTexture(const std::string& fileName) {
    // A failed load must stop here, since passing its null on would empty the sprite.
    if (TexturePtr texture = TextureCache::getInstance().addImage(fileName)) setTexture(texture);
}

const TexturePtr& Sprite::getTexture() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const TexturePtr none;
    return frame_ ? frame_->getTexture() : none;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    const float scale = Director::getInstance().getContentScaleFactor();
    // Pixels become points: a frame of 100 by 60 pixels at a scale factor of 2 gives a content
    // size of 50 by 30.
    const Rect& pixels = frame->getRectInPixels();
    setContentSize({pixels.size.width / scale, pixels.size.height / scale});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

// The rectangle is measured from the top left of the whole texture, not of the frame now shown. At
// a scale factor of 2, origin (10, 5) and size 20 by 20 become pixels (20, 10) and 40 by 40. An
// empty sprite has no texture to cut from and stays empty.
void Sprite::setTextureRect(const Rect& rectInPoints) {
    if (!frame_) return;
    const float scale = Director::getInstance().getContentScaleFactor();
    setSpriteFrame(SpriteFrame::create(frame_->getTexture(), {rectInPoints.origin * scale,
                                                              {rectInPoints.size.width * scale,
                                                               rectInPoints.size.height * scale}}));
}

Rect Sprite::getTextureRect() const {
    if (!frame_) return {};
    const float scale = Director::getInstance().getContentScaleFactor();
    const Rect& pixels = frame_->getRectInPixels();
    return {pixels.origin * (1 / scale), {pixels.size.width / scale, pixels.size.height / scale}};
}

void Sprite::draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
                  uint8_t displayedOpacity) {
    // A frame can't be made without a texture, so this one check also covers the dereference
    // below.
    if (!frame_) return;
    const Texture2D& texture = *frame_->getTexture();
    const Rect& pixels = frame_->getRectInPixels();
    const float width = static_cast<float>(texture.getPixelWidth());
    const float height = static_cast<float>(texture.getPixelHeight());
    // Texture coordinates are fractions of the whole texture: pixels 50 to 150 of a texture 200
    // wide give 0.25 to 0.75.
    Vec2 topLeft{pixels.getMinX() / width, pixels.getMinY() / height};
    Vec2 bottomRight{pixels.getMaxX() / width, pixels.getMaxY() / height};
    // Swapping the two edges mirrors the picture inside the same quad, so 0.25 to 0.75 becomes
    // 0.75 to 0.25 and the geometry stays put.
    if (flippedX_) std::swap(topLeft.x, bottomRight.x);
    if (flippedY_) std::swap(topLeft.y, bottomRight.y);
    const Color3B tint = getColor();
    builder.addRect(frame_->getTexture(), nodeToWorld, {Vec2(), getContentSize()},
                    {tint.r, tint.g, tint.b, displayedOpacity}, topLeft, bottomRight);
}

}  // namespace engine
