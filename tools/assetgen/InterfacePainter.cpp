/*
 * Draws interface pictures from gradients, rounded boxes, ellipses and text, with no image files
 * involved. paint looks at the asset's look and hands the canvas to one drawing method, or returns
 * false without touching it. Most methods take their base colour from familyHue, which depends on
 * the asset's pattern, and their text from caption, so members of a family look related but stay
 * distinguishable. Later fills lie over earlier ones, so the order of calls inside a method
 * decides what is in front.
 */
#include "tools/assetgen/InterfacePainter.h"

#include <algorithm>

#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {

using Align = TextRenderer::Align;
constexpr Color4B kInk = Palette::kInk;
constexpr Color4B kWhite = Palette::kWhite;
constexpr float kGoldenAngle = Palette::kGoldenAngle;


}  // namespace

// Only values made of digits are added: the label "image" with the values "12" and "on" becomes
// "image 12". States such as "on" are left to the drawing methods, which show them by shape or
// colour.
std::string InterfacePainter::caption(const Asset& asset) {
    std::string text = asset.label;
    for (const auto& value : asset.values)
        if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
            text += (text.empty() ? "" : " ") + value;
    return text;
}

// Hashing the pattern, not the name, is what gives all members of a family the same hue, a whole
// degree from 0 to 359. Callers add offsets freely, since Palette::fromHsl wraps the sum.
float InterfacePainter::familyHue(const Asset& asset) {
    return static_cast<float>(Palette::hash(asset.pattern) % 360);
}

bool InterfacePainter::paint(const Asset& asset, Canvas& canvas) {
    const std::string& look = asset.look;
    if (look == "backdrop") paintBackdrop(asset, canvas);
    else if (look == "strip") paintStrip(asset, canvas);
    else if (look == "panel") paintPanel(asset, canvas);
    else if (look == "button") paintButton(asset, canvas);
    else if (look == "icon") paintIcon(asset, canvas);
    else if (look == "logo") paintLogo(asset, canvas);
    else if (look == "page") paintPage(asset, canvas);
    else if (look == "picture") paintPicture(asset, canvas);
    else if (look == "figure") paintFigure(asset, canvas);
    else if (look == "arrow") paintArrow(canvas);
    else if (look == "dot") paintDot(asset, canvas);
    else if (look == "gauge") paintGauge(asset, canvas);
    else if (look == "coin") paintCoin(canvas);
    else return false;
    return true;
}

void InterfacePainter::paintBackdrop(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    // Numbered backdrops of one family step 40 degrees apart, so number 3 is turned by 120 degrees
    // and number 9 comes back to the colour of number 0.
    float hue = familyHue(asset) + asset.number(0) * 40.0f;
    canvas.fillVerticalGradient(0, 0, w, h, Palette::fromHsl(hue, 0.45f, 0.42f),
                                Palette::fromHsl(hue + 30, 0.40f, 0.18f));
    // A faint 32-point grid, so that the scene's alignment can be judged at a glance.
    for (int x = 0; x < w; x += 64) canvas.fillRect(x, 0, 2, h, {255, 255, 255, 28});
    for (int y = 0; y < h; y += 64) canvas.fillRect(0, y, w, 2, {255, 255, 255, 28});
    // The border comes after the grid so that it covers the ends of the grid lines.
    canvas.strokeRect(0, 0, w, h, 6, Palette::fromHsl(hue, 0.5f, 0.7f));
    text_.drawLine(canvas, caption(asset), 56, {255, 255, 255, 220}, w / 2, h / 2, Align::Center,
                   w - 40);
    text_.drawLine(canvas, asset.name, 22, {255, 255, 255, 160}, w / 2, h - 40, Align::Center,
                   w - 40);
}

void InterfacePainter::paintStrip(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    Color4B fill = Palette::fromHsl(familyHue(asset), 0.35f, 0.30f);
    canvas.fillVerticalGradient(0, 0, w, h, Palette::shade(fill, 1.25f), fill);
    canvas.fillRect(0, 0, w, 2, Palette::shade(fill, 1.6f));
    canvas.fillRect(0, h - 4, w, 4, Palette::shade(fill, 0.5f));
    // The text follows the strip's height up to a limit: a strip 30 pixels high gets size 15, one
    // of 44 or more gets 22. It is kept to the left half.
    text_.drawLine(canvas, caption(asset), std::min(h / 2, 22), {255, 255, 255, 150}, 12, h / 2,
                   Align::Left, w / 2);
}

void InterfacePainter::paintPanel(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    Color4B border = Palette::fromHsl(familyHue(asset), 0.55f, 0.75f);
    // Three boxes, each 4 pixels further in than the last, form the frame. Their radii shrink as
    // well (16, 13, 10) so that the corners stay roughly parallel.
    canvas.fillRoundedRect(0, 0, w, h, 16, Palette::shade(border, 0.35f));
    canvas.fillRoundedRect(4, 4, w - 8, h - 8, 13, {16, 20, 44, 235});
    canvas.fillRoundedRect(8, 8, w - 16, h - 16, 10, {30, 36, 76, 235});
    canvas.strokeRect(4, 4, w - 8, h - 8, 2, border);
    text_.drawLine(canvas, caption(asset), 18, Palette::withAlpha(border, 200), w - 16, h - 18,
                   Align::Right, w / 2);
}

void InterfacePainter::paintButton(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    bool pressed = asset.hasValue("on");
    Color4B face = Palette::fromHsl(familyHue(asset), 0.60f, pressed ? 0.36f : 0.52f);
    // The height the face travels when pressed. A button 60 pixels high gives 5; the minimum of 2
    // keeps the two looks distinct on very low buttons.
    int lift = std::max(2, h / 12);
    int radius = std::min(w, h) / 4;
    canvas.fillRoundedRect(0, 0, w, h, radius, Palette::shade(face, 0.45f));
    if (pressed) {
        // Pressed: the face sits at the bottom of its frame with a shadow along its top.
        canvas.fillRoundedRect(2, lift + 2, w - 4, h - lift - 4, radius - 2, face);
        canvas.fillRect(radius, lift + 2, w - 2 * radius, 3, Palette::shade(face, 0.6f));
    } else {
        // Released, the face sits at the top and leaves the dark base showing below it as a thick
        // lower edge. The highlight starts and ends one radius in, clear of the rounded corners.
        canvas.fillRoundedRect(2, 2, w - 4, h - lift - 4, radius - 2, face);
        canvas.fillRect(radius, 4, w - 2 * radius, 3, Palette::shade(face, 1.4f));
    }
    // The caption moves with the face. With a height of 60 and a lift of 5 it is centred at 33
    // when pressed and at 27 when released, so change this together with the face rectangles
    // above.
    int centre = pressed ? (h + lift) / 2 + 1 : (h - lift) / 2;
    text_.drawLine(canvas, caption(asset), std::min(h / 2, 30), Palette::textOn(face), w / 2,
                   centre, Align::Center, w - 12);
}

void InterfacePainter::paintIcon(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    // Three parts make the hue: the family, 60 degrees for each number, and 0 to 89 degrees from
    // the full name, so icons that share a number but differ in name can still be told apart.
    float hue = familyHue(asset) + asset.number(0) * 60.0f + Palette::hash(asset.name) % 90;
    Color4B face = Palette::fromHsl(hue, 0.55f, 0.5f);
    canvas.fillRoundedRect(0, 0, w, h, std::min(w, h) / 5, Palette::shade(face, 0.5f));
    canvas.fillRoundedRect(3, 3, w - 6, h - 6, std::min(w, h) / 5 - 2, face);
    int r = std::min(w, h) / 5;
    // The disc is centred above the middle, at 38 percent of the height, to leave the lower part
    // free for the text at three quarters.
    canvas.fillEllipse(w / 2.0f, h * 0.38f, r, r, Palette::shade(face, 1.6f));
    // Unlike caption, this takes the first value whatever it holds, words included, and ignores
    // the rest.
    std::string text = asset.label + (asset.values.empty() ? "" : " " + asset.values[0]);
    text_.drawLine(canvas, text, std::min(h / 5, 24), Palette::textOn(face), w / 2, h * 3 / 4,
                   Align::Center, w - 8);
}

void InterfacePainter::paintLogo(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    Color4B gold{236, 190, 70, 255};
    // The plate fills the middle two thirds of the height; the area above and below it is not
    // painted.
    canvas.fillRoundedRect(0, h / 6, w, h * 2 / 3, h / 6, Palette::shade(gold, 0.35f));
    canvas.fillRoundedRect(6, h / 6 + 6, w - 12, h * 2 / 3 - 12, h / 6 - 4, {60, 30, 90, 255});
    // A dark copy of the title a little offset gives it an outline that reads on any backdrop.
    for (int d = -3; d <= 3; d += 3)
        text_.drawLine(canvas, asset.label, h / 3, kInk, w / 2 + d, h / 2 + 3, Align::Center, w - 40);
    // The gold title goes last, over the ink copies, which lie 3 pixels lower and at -3, 0 and 3
    // pixels across.
    text_.drawLine(canvas, asset.label, h / 3, gold, w / 2, h / 2, Align::Center, w - 40);
}

void InterfacePainter::paintPage(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    canvas.fillRoundedRect(0, 0, w, h, 12, {236, 230, 214, 255});
    canvas.strokeRect(2, 2, w - 4, h - 4, 2, {150, 130, 100, 255});
    text_.drawLine(canvas, caption(asset), 28, kInk, w / 2, 30, Align::Center, w - 24);
    // Grey bars stand in for lines of text; their lengths vary from page to page.
    uint32_t seed = Palette::hash(asset.name);
    // Bars are 28 pixels apart and stop 12 pixels short of the lower edge: a page 120 high gets
    // bars at 64 and 92, and one of 88 or less gets none.
    for (int y = 64, line = 0; y + 12 < h - 12; y += 28, ++line) {
        // The length is 60 to 99 percent of the inner width. Each line shifts the hash by one more
        // bit to get another value; the shift stays below 24 so that enough bits remain.
        // Multiplying before dividing matters in whole numbers: 200 * 75 / 100 is 150, while 75 /
        // 100 alone would be 0.
        int length = (w - 48) * (60 + static_cast<int>((seed >> (line % 24)) % 40)) / 100;
        canvas.fillRoundedRect(24, y, length, 12, 6, {150, 140, 125, 255});
    }
}

void InterfacePainter::paintPicture(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    int n = asset.number(0);
    float hue = familyHue(asset) + n * kGoldenAngle;
    Color4B back = Palette::fromHsl(hue, 0.35f, 0.30f);
    canvas.fillRect(0, 0, w, h, back);
    // A 20-point grid with its coordinates along the top and left edges: definitions place
    // their spots and buttons in these picture-space points.
    for (int x = 40; x < w; x += 40)
        canvas.fillRect(x, 0, 1, h, {255, 255, 255, static_cast<uint8_t>(x % 80 ? 24 : 48)});
    // Lines on multiples of 80 pixels, which are 40 points, have twice the alpha of those between
    // them, in both directions.
    for (int y = 40; y < h; y += 40)
        canvas.fillRect(0, y, w, 1, {255, 255, 255, static_cast<uint8_t>(y % 80 ? 24 : 48)});
    // One loop serves both edges, so it runs to the longer side and checks each edge for itself.
    // Labels are in points, two pixels each: the line at pixel 80 reads 40.
    for (int p = 40; p < std::max(w, h); p += 40) {
        std::string label = std::to_string(p / 2);
        if (p < w) text_.drawLine(canvas, label, 14, {255, 255, 255, 120}, p + 2, 10, Align::Left, 36);
        if (p < h) text_.drawLine(canvas, label, 14, {255, 255, 255, 120}, 4, p + 10, Align::Left, 36);
    }
    // Half a turn of hue away from the background, so the shape stands out whatever the number is.
    Color4B accent = Palette::fromHsl(hue + 180, 0.6f, 0.6f);
    float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) / 4.0f;
    // The shape repeats every three numbers, a second cue beside the colour: 3 is a disc, 4 a
    // triangle, 5 a rounded square.
    switch (n % 3) {
        case 0: canvas.fillEllipse(cx, cy, r, r, accent); break;
        case 1: canvas.fillTriangle(cx, cy - r, cx + r, cy + r * 0.8f, cx - r, cy + r * 0.8f, accent); break;
        default: canvas.fillRoundedRect(cx - r, cy - r, 2 * r, 2 * r, r / 4, accent); break;
    }
    text_.drawLine(canvas, asset.values.empty() ? asset.label : asset.values[0], h / 6,
                   Palette::textOn(accent), w / 2, h / 2, Align::Center, w / 2);
    text_.drawLine(canvas, asset.name, 20, kWhite, w / 2, h - 22, Align::Center, w - 20);
    canvas.strokeRect(0, 0, w, h, 4, Palette::fromHsl(hue, 0.5f, 0.75f));
}

void InterfacePainter::paintFigure(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    float hue = familyHue(asset);
    Color4B body = Palette::fromHsl(hue, 0.55f, 0.5f);
    // Frames of an animated figure lean and swell a little differently, so that they move.
    int frame = asset.number(0);
    // On a canvas 100 pixels wide, frames 0, 1 and 2 lean by -6, 0 and 6 pixels. Odd frames are
    // also 8 percent narrower, so the combined movement repeats after six frames.
    float lean = (frame % 3 - 1) * w * 0.06f;
    float swell = 1.0f - (frame % 2) * 0.08f;
    canvas.fillEllipse(w / 2.0f + lean, h * 0.55f, w * 0.42f * swell, h * 0.40f,
                       Palette::shade(body, 0.45f));
    canvas.fillEllipse(w / 2.0f + lean, h * 0.55f, w * 0.38f * swell, h * 0.36f, body);
    // The head moves twice as far as the body, which makes the figure tilt instead of merely
    // slide.
    canvas.fillEllipse(w / 2.0f + lean * 2, h * 0.25f, w * 0.2f, h * 0.15f, Palette::shade(body, 1.4f));
    text_.drawLine(canvas, caption(asset), std::clamp(h / 7, 10, 28), Palette::textOn(body), w / 2,
                   h * 11 / 20, Align::Center, w * 3 / 4);
}

void InterfacePainter::paintArrow(Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    canvas.fillTriangle(0, 0, w, 0, w / 2, h, kInk);
    // The smaller white triangle leaves the ink one visible as an outline around it.
    canvas.fillTriangle(3, 2, w - 3, 2, w / 2, h - 4, kWhite);
}

void InterfacePainter::paintDot(const Asset& asset, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    // The dark disc is the rim: both variants fill a disc 3 pixels smaller over it, so they have
    // the same size and differ only in the inner colour.
    canvas.fillEllipse(w / 2, h / 2, w / 2, h / 2, {60, 60, 70, 255});
    // "off" is the marker of the current page, drawn over the always-visible "on" dot.
    if (asset.hasValue("off")) canvas.fillEllipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, kWhite);
    else canvas.fillEllipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, {130, 130, 140, 255});
}

void InterfacePainter::paintGauge(const Asset& asset, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    Color4B tone = asset.hasValue("boss") ? Color4B{210, 50, 50, 255} : Color4B{60, 190, 90, 255};
    // The label tells the two parts of a gauge apart. A "bar" is the plain coloured filling,
    // without a border; any other label gets the frame with its dark trough.
    if (asset.label == "bar") {
        canvas.fillVerticalGradient(0, 0, w, h, Palette::shade(tone, 1.4f), tone);
        return;
    }
    canvas.fillRect(0, 0, w, h, Palette::shade(tone, 0.5f));
    canvas.fillRect(4, 4, w - 8, h - 8, {20, 20, 20, 255});
    canvas.strokeRect(0, 0, w, h, 2, Palette::shade(tone, 1.5f));
}

void InterfacePainter::paintCoin(Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    canvas.fillEllipse(w / 2, h / 2, w / 2, h / 2, {150, 100, 20, 255});
    canvas.fillEllipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, {250, 200, 60, 255});
    // A small highlight, 3 pixels up and to the left of the centre, makes the coin look lit from
    // that side.
    canvas.fillEllipse(w / 2 - 3, h / 2 - 3, w / 6, h / 6, {255, 240, 170, 255});
}

}  // namespace assetgen
