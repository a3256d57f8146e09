/*
 * Shows text as one tinted quad. The settings that shape the glyphs or the box lead to render(),
 * which turns them into a key in pixels, fetches the picture from the shared cache and derives the
 * content size. The text colour, node colour and opacity are applied only in draw(), so changing
 * them needs no new picture.
 */
#include "engine/nodes/Label.h"

#include <cmath>

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/nodes/DrawListBuilder.h"
#include "engine/nodes/LabelTextureCache.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment horizontal,
                            TextVAlignment vertical) {
    return createWithInit<Label>(text, fontFile, fontSize, dimensions, horizontal, vertical);
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    if (!Node::init()) return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    horizontal_ = horizontal;
    vertical_ = vertical;
    // Called once after all the fields are set; going through the setters would rasterise
    // half-configured labels.
    render();
    return true;
}

void Label::setString(const std::string& text) {
    // The other setters render even for an equal value, and the cache then finds the picture it
    // already has.
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    render();
}

void Label::setFontSize(float points) {
    fontSize_ = points;
    render();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    horizontal_ = alignment;
    render();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vertical_ = alignment;
    render();
}

void Label::render() {
    const float scale = Director::getInstance().getContentScaleFactor();
    LabelTextureKey key;
    key.fontFile = fontFile_;
    // The glyph size is a multiple of the font cell, so it can differ from the size asked for: 12
    // points at scale 2 is 24 pixels, 1.5 cells, which rounds to 2 cells or 32 pixels.
    key.pixelSize = LabelTextureCache::snappedPixelSize(fontSize_ * scale);
    key.text = text_;
    key.boxWidth = static_cast<int>(std::lround(dimensions_.width * scale));
    key.boxHeight = static_cast<int>(std::lround(dimensions_.height * scale));
    key.horizontal = horizontal_;
    key.vertical = vertical_;
    texture_ = LabelTextureCache::getInstance().getTexture(key);
    const Size drawn = texture_ ? texture_->getContentSize(scale) : Size();
    // Each axis is decided separately: dimensions of (200, 0) with text 32 points high give 200 ×
    // 32. Without a picture, an axis that is not fixed becomes 0.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : drawn.width,
                    dimensions_.height > 0 ? dimensions_.height : drawn.height});
}

void Label::draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
                 uint8_t displayedOpacity) {
    if (!texture_) return;
    const Color3B tint = getColor();
    // Products are computed as int and divided by 255, so 255 leaves a channel unchanged: a text
    // red of 128 under a node red of 128 gives 64.
    const Color4B color{static_cast<uint8_t>(textColor_.r * tint.r / 255),
                        static_cast<uint8_t>(textColor_.g * tint.g / 255),
                        static_cast<uint8_t>(textColor_.b * tint.b / 255),
                        static_cast<uint8_t>(textColor_.a * displayedOpacity / 255)};
    // Uses the picture's own size and not the content size, so rounding the box to whole pixels
    // does not stretch the glyphs.
    builder.addRect(
        texture_, nodeToWorld,
        {Vec2(), texture_->getContentSize(Director::getInstance().getContentScaleFactor())}, color);
}

}  // namespace engine
