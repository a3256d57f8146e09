/*
 * Keeps a picture as one block of bytes, four per pixel, row after row, and draws on it. The
 * filled shapes work out a left and a right edge for each row and hand the span to `blendSpan`,
 * which clips it and lets `blendPixel` mix the colours. The methods that return copies write their
 * pixels without blending. Loading and saving go through SDL surfaces that use the same byte
 * order.
 */
#include "tools/assetgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace assetgen {

// Negative sizes become 0, which gives an empty picture instead of a huge allocation.
Canvas::Canvas(int width, int height, Color4B fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Color4B Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// There is no bounds check here: `blendSpan` and `draw` clip before they call it.
void Canvas::blendPixel(int x, int y, Color4B c) {
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // An opaque colour, or any colour over a fully transparent pixel, simply replaces what is
    // there.
    if (c.a == 255 || p[3] == 0) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        return;
    }
    // Source over destination, straight alpha, in integers so the result is the same everywhere.
    int sa = c.a, da = p[3] * (255 - sa) / 255, oa = sa + da;
    if (oa == 0) return;
    // The weighted sums are divided by the resulting alpha because the colours are not
    // premultiplied. Red with alpha 128 over opaque blue gives `da` 127 and `oa` 255, so red
    // becomes 128, blue 127, and the pixel stays opaque.
    p[0] = static_cast<uint8_t>((c.r * sa + p[0] * da) / oa);
    p[1] = static_cast<uint8_t>((c.g * sa + p[1] * da) / oa);
    p[2] = static_cast<uint8_t>((c.b * sa + p[2] * da) / oa);
    p[3] = static_cast<uint8_t>(oa);
}

// The span includes `x0` but not `x1`, so spans that meet do not blend a pixel twice. A reversed
// span paints nothing.
void Canvas::blendSpan(int x0, int x1, int y, Color4B c) {
    if (y < 0 || y >= height_ || c.a == 0) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    for (int x = x0; x < x1; ++x) blendPixel(x, y, c);
}

void Canvas::fillRect(int x, int y, int w, int h, Color4B color) {
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row)
        blendSpan(x, x + w, row, color);
}

void Canvas::strokeRect(int x, int y, int w, int h, int t, Color4B color) {
    // At most half the shorter side, so that opposite edges never overlap.
    t = std::min({t, w / 2, h / 2});
    if (t <= 0) return;
    fillRect(x, y, w, t, color);
    fillRect(x, y + h - t, w, t, color);
    // The sides leave out the rows the top and bottom edges cover, otherwise a translucent colour
    // would be blended twice in the corners.
    fillRect(x, y + t, t, h - 2 * t, color);
    fillRect(x + w - t, y + t, t, h - 2 * t, color);
}

void Canvas::fillRoundedRect(int x, int y, int w, int h, int radius, Color4B color) {
    radius = std::clamp(radius, 0, std::min(w, h) / 2);
    for (int row = 0; row < h; ++row) {
        int inset = 0;
        int fromEdge = std::min(row, h - 1 - row);
        if (fromEdge < radius) {
            // The corner is a circle measured at the middle of the row. With radius 4, row 0 has
            // `dy` 3.5 and an inset of 3, and row 1 has `dy` 2.5 and an inset of 1.
            float dy = radius - fromEdge - 0.5f;
            inset = radius - static_cast<int>(std::sqrt(std::max(0.0f, radius * radius - dy * dy)));
        }
        blendSpan(x + inset, x + w - inset, y + row, color);
    }
}

void Canvas::fillVerticalGradient(int x, int y, int w, int h, Color4B top, Color4B bottom) {
    for (int row = 0; row < h; ++row) {
        auto mix = [&](uint8_t a, uint8_t b) {
            // Dividing by h - 1 makes the last row exactly the bottom colour: 0 to 200 over five
            // rows gives 0, 50, 100, 150, 200. A single row gets the top colour, and the `max`
            // avoids a division by zero.
            return static_cast<uint8_t>(a + (b - a) * row / std::max(h - 1, 1));
        };
        blendSpan(x, x + w, y + row,
                  {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                   mix(top.a, bottom.a)});
    }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Color4B color) {
    if (rx <= 0 || ry <= 0) return;
    int top = static_cast<int>(std::floor(cy - ry));
    int bottom = static_cast<int>(std::ceil(cy + ry));
    for (int row = top; row < bottom; ++row) {
        float dy = (row + 0.5f - cy) / ry;
        // The middle of this row lies outside the ellipse, and the square root below would be of a
        // negative number.
        if (dy * dy > 1) continue;
        float half = rx * std::sqrt(1 - dy * dy);
        blendSpan(static_cast<int>(std::lround(cx - half)), static_cast<int>(std::lround(cx + half)),
                  row, color);
    }
}

void Canvas::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2,
                          Color4B color) {
    int top = static_cast<int>(std::floor(std::min({y0, y1, y2})));
    int bottom = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int row = top; row < bottom; ++row) {
        // The edges start the wrong way round, so a row that no side crosses keeps left greater
        // than right and is not painted.
        float y = row + 0.5f, left = 1e9f, right = -1e9f;
        for (int e = 0; e < 3; ++e) {
            float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            // Each side counts one of its ends but not the other, so a row passing exactly through
            // a corner is not confused by it. A level side never matches, which keeps `by - ay`
            // from being zero.
            if ((ay <= y && by > y) || (by <= y && ay > y)) {
                float x = ax + (y - ay) / (by - ay) * (bx - ax);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left < right)
            blendSpan(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(right)), row,
                      color);
    }
}

void Canvas::draw(const Canvas& source, int x, int y, Color4B tint) {
    for (int row = 0; row < source.height_; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < source.width_; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // Each channel is multiplied by the tint and divided by 255, so a tint alpha of 128
            // draws the source at about half strength.
            Color4B c = source.pixel(col, row);
            c = {static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
                 static_cast<uint8_t>(c.b * tint.b / 255), static_cast<uint8_t>(c.a * tint.a / 255)};
            if (c.a > 0) blendPixel(tx, ty, c);
        }
    }
}

Canvas Canvas::scaled(int width, int height) const {
    Canvas out(width, height);
    if (width_ == 0 || height_ == 0) return out;
    for (int y = 0; y < height; ++y) {
        // Output row y averages source rows `sy0` up to but not including `sy1`. Halving 4 rows
        // makes row 1 cover rows 2 and 3. Doubling 2 rows would give empty ranges, so the `max`
        // takes at least one row, and the output uses rows 0, 0, 1, 1.
        int sy0 = y * height_ / height, sy1 = std::max(sy0 + 1, (y + 1) * height_ / height);
        for (int x = 0; x < width; ++x) {
            int sx0 = x * width_ / width, sx1 = std::max(sx0 + 1, (x + 1) * width_ / width);
            // Colours weighted by alpha, so transparent pixels do not darken the edges.
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    Color4B c = pixel(sx, sy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    ++n;
                }
            // A block that is fully transparent stays transparent black, and there is no division
            // by zero.
            if (a == 0) continue;
            uint8_t* p = &out.pixels_[(static_cast<size_t>(y) * width + x) * 4];
            // Colours are divided by the summed alpha, but alpha by the number of pixels. One
            // opaque red pixel beside one transparent pixel gives full red with alpha 127.
            p[0] = static_cast<uint8_t>(r / a);
            p[1] = static_cast<uint8_t>(g / a);
            p[2] = static_cast<uint8_t>(b / a);
            p[3] = static_cast<uint8_t>(a / n);
        }
    }
    return out;
}

bool Canvas::savePng(const std::string& path) const {
    // The surface borrows the pixels without copying them, and freeing it leaves them alone. The
    // cast is there because SDL takes a pointer to non-const data.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::logError("write-failed", path + ": cannot make a surface: " + SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) engine::logError("write-failed", path + ": cannot be written: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

Canvas Canvas::loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        engine::logError("missing-file", path + ": cannot be read: " + IMG_GetError());
        return Canvas(0, 0);
    }
    // Whatever pixel format the file had, the rows copied below hold four bytes per pixel in the
    // canvas's order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Canvas(0, 0);
    Canvas out(rgba->w, rgba->h);
    // Rows are copied one at a time because a surface's pitch may be larger than the bytes its
    // pixels need.
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch, rgba->w * 4,
                    out.pixels_.begin() + static_cast<ptrdiff_t>(row) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return out;
}

Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    // The loops use the size of `out`, which is already held at 0 or more, so a negative `w` or
    // `h` gives an empty picture.
    for (int row = 0; row < out.height_; ++row)
        for (int col = 0; col < out.width_; ++col) out.setPixel(col, row, pixel(x + col, y + row));
    return out;
}

Canvas Canvas::enlarged(int factor) const {
    // Factors below 1 count as 1 and give a plain copy, which also keeps the divisions below from
    // dividing by zero.
    factor = std::max(factor, 1);
    Canvas out(width_ * factor, height_ * factor);
    for (int row = 0; row < out.height_; ++row)
        for (int col = 0; col < out.width_; ++col)
            out.setPixel(col, row, pixel(col / factor, row / factor));
    return out;
}

Canvas Canvas::mirrored() const {
    Canvas out(width_, height_);
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col) out.setPixel(width_ - 1 - col, row, pixel(col, row));
    return out;
}

// Unlike `blendPixel`, this checks the bounds itself and overwrites alpha as well, so it can also
// make a pixel transparent.
void Canvas::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace assetgen
