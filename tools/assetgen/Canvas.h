#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace assetgen {

using engine::Color4B;

// An RGBA picture in memory (rows from the top, x to the right, in pixels) with the few
// drawing operations the placeholder art needs. Every operation clips to the picture and
// paints with source-over blending.
class Canvas {
public:
    Canvas(int width, int height, Color4B fill = {0, 0, 0, 0});

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The colour of one pixel; outside the picture, transparent black.
    Color4B pixel(int x, int y) const;
    const std::vector<uint8_t>& getPixels() const { return pixels_; }

    // Paints the rectangle with its top-left corner at (x, y).
    void fillRect(int x, int y, int w, int h, Color4B color);
    // Paints a border of the given thickness just inside the rectangle.
    void strokeRect(int x, int y, int w, int h, int thickness, Color4B color);
    // Paints a rectangle whose corners are rounded with the given radius.
    void fillRoundedRect(int x, int y, int w, int h, int radius, Color4B color);
    // Fills the rectangle with colours running from `top` to `bottom`.
    void fillVerticalGradient(int x, int y, int w, int h, Color4B top, Color4B bottom);
    // Paints the ellipse centred at (cx, cy) with radii rx and ry.
    void fillEllipse(float cx, float cy, float rx, float ry, Color4B color);
    // Paints the triangle with the three given corners.
    void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Color4B color);
    // Paints another picture with its top-left corner at (x, y), tinted by `tint` (white: none).
    void draw(const Canvas& source, int x, int y, Color4B tint = {255, 255, 255, 255});

    // A copy reduced (or enlarged) to the given size, each pixel the average of the pixels it
    // covers.
    Canvas scaled(int width, int height) const;
    // Writes the picture as an 8-bit RGBA PNG file; false (with a log line) when it cannot.
    bool savePng(const std::string& path) const;
    // Reads a PNG file; an empty picture (with a log line) when it cannot.
    static Canvas loadPng(const std::string& path);

    // The rectangle with its top-left corner at (x, y), transparent outside the picture.
    Canvas cropped(int x, int y, int w, int h) const;
    // A copy enlarged by a whole factor, each pixel a square of `factor` pixels.
    Canvas enlarged(int factor) const;
    // A copy mirrored left to right.
    Canvas mirrored() const;
    // Replaces one pixel (no blending); outside the picture, nothing.
    void setPixel(int x, int y, Color4B color);

private:
    void blendPixel(int x, int y, Color4B color);
    void blendSpan(int x0, int x1, int y, Color4B color);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace assetgen
