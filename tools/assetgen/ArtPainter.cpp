/*
 * Runs a recipe's words from left to right on one canvas, with `layer_` as the single working
 * picture carried between steps. A sheet word cuts a new layer, the changing words edit or replace
 * it, and `at` or `tile` draws and clears it. A layer that was not placed is drawn by `flush`,
 * which runs before the next cut, before a step that draws straight on the canvas and at the end,
 * so what comes later lies on top. `step` moves the shared index past the words it used; when it
 * returns false, `paint` logs the word and stops, and what was already drawn stays on the canvas.
 */
#include "tools/assetgen/ArtPainter.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace assetgen {

namespace {

// Applies to the arguments of placing, shape, frame and text steps. Sheet cuts and `crop` are not
// multiplied by it.
constexpr int kPixelsPerPoint = 2;

// One part that is not a number empties the whole list, as does an empty word, so callers only
// have to compare the size to reject bad input.
std::vector<int> numbers(const std::string& word) {
    std::vector<int> out;
    std::stringstream parts(word);
    std::string part;
    while (std::getline(parts, part, ',')) {
        try {
            out.push_back(std::stoi(part));
        } catch (...) {
            return {};
        }
    }
    return out;
}

// Takes RRGGBB or RRGGBBAA in hex; another length gives nothing.
std::optional<Color4B> colour(const std::string& word) {
    if (word.size() != 6 && word.size() != 8) return std::nullopt;
    unsigned value = 0;
    try {
        value = static_cast<unsigned>(std::stoul(word, nullptr, 16));
    } catch (...) {
        return std::nullopt;
    }
    // Six digits become opaque: FF8000 turns into FF8000FF, that is 255, 128, 0 with alpha 255.
    if (word.size() == 6) value = (value << 8) | 0xFF;
    return Color4B{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                   static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

// `with` is handed on untouched as the context of `change`, which is a plain function pointer and
// so cannot capture anything. Pixels with alpha 0 are skipped, so a change cannot make the empty
// surroundings of a figure visible.
void forEachPixel(Canvas& canvas, Color4B (*change)(Color4B, const void*), const void* with) {
    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x) {
            const Color4B c = canvas.pixel(x, y);
            if (c.a) canvas.setPixel(x, y, change(c, with));
        }
}

// 255 keeps a channel and 0 clears it; 200 times 128 gives 25600 / 255 = 100. Alpha is multiplied
// too, so a colour with a lower alpha also fades the layer.
Color4B multiply(Color4B c, const void* with) {
    const Color4B& t = *static_cast<const Color4B*>(with);
    return {static_cast<uint8_t>(c.r * t.r / 255), static_cast<uint8_t>(c.g * t.g / 255),
            static_cast<uint8_t>(c.b * t.b / 255), static_cast<uint8_t>(c.a * t.a / 255)};
}

// Reads from `source` and writes to a copy: if it read its own output, fresh ink would count as a
// neighbour and the line would spread. Only the four direct neighbours count, so diagonal corners
// stay open. The size does not grow, so a figure touching the edge gets no line there, and the
// lookups reach one pixel outside the picture.
Canvas outlined(const Canvas& source, Color4B ink) {
    Canvas out = source;
    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x) {
            if (source.pixel(x, y).a) continue;
            if (source.pixel(x - 1, y).a || source.pixel(x + 1, y).a || source.pixel(x, y - 1).a ||
                source.pixel(x, y + 1).a)
                out.setPixel(x, y, ink);
        }
    return out;
}

}  // namespace

ArtPainter::ArtPainter(TileSheets& sheets, TextRenderer& text) : sheets_(sheets), text_(text) {}

// Works in a fixed order: turn, lean, then walk. A facing outside 2 to 4 leaves the figure as it
// is, and a pose other than 1 or 2 steps like 3.
Canvas ArtPainter::posed(const Canvas& figure, int facing, int pose) {
    const int w = figure.getWidth(), h = figure.getHeight();
    Canvas turned = facing == 4 || facing == 2 ? figure.mirrored() : figure;
    if (facing == 2) {
        // From behind: no face, the head in the colour of the hair (the top lit pixel of each
        // column, below the dark outline), the body a little darker.
        const Color4B dark{200, 200, 210, 255};
        // Darkening comes first, so the hair test and the hair colour below both use the darkened
        // pixels.
        forEachPixel(turned, multiply, &dark);
        for (int x = 0; x < w; ++x) {
            int top = 0;
            auto isHair = [](Color4B c) { return c.a > 0 && c.r + c.g + c.b > 120; };
            while (top < h && !isHair(turned.pixel(x, top))) ++top;
            // A column with no pixel bright enough to be hair is left alone.
            if (top >= h) continue;
            const Color4B hair = turned.pixel(x, top);
            // Counted from each column's own top, so the hair follows the outline of the head.
            // With a height of 16 it covers 16 * 3 / 10 = 4 rows.
            for (int y = top; y < std::min(h, top + h * 3 / 10); ++y)
                if (turned.pixel(x, y).a) turned.setPixel(x, y, hair);
        }
    }
    if (facing == 3 || facing == 4) {
        // Sideways the figure leans one pixel into its way.
        Canvas leaning(w, h);
        leaning.draw(turned, facing == 3 ? 1 : -1, 0);
        turned = std::move(leaning);
    }
    if (pose == 1) return turned;
    // Walking: the body bobs up one pixel and the legs (the lowest fifth) step aside.
    Canvas out(w, h);
    // With a height of 16 the legs start at row 16 - 3 = 13. Pose 2 reads from x + 1 and so moves
    // the legs left; pose 3 moves them right.
    const int legs = h - h / 5, step = pose == 2 ? -1 : 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = y >= legs ? x - step : x;
            // The body reads one row further down and so rises by one. The row at `legs` is read
            // twice, for the last body row and the first leg row, so no gap opens between them;
            // the figure's top row drops out.
            out.setPixel(x, y, turned.pixel(sx, y + (y < legs ? 1 : 0)));
        }
    return out;
}

// Does nothing without a layer, so it can be called before any drawing step.
void ArtPainter::flush(Canvas& canvas) {
    if (!layer_) return;
    const int lw = std::max(1, layer_->getWidth()), lh = std::max(1, layer_->getHeight());
    // A 16x16 layer on a 100x80 canvas gets min(6, 5) = 5, becomes 80x80 and lands at 10,0. A
    // layer larger than the canvas keeps factor 1.
    const int factor = std::max(1, std::min(canvas.getWidth() / lw, canvas.getHeight() / lh));
    Canvas big = layer_->enlarged(factor);
    canvas.draw(big, (canvas.getWidth() - big.getWidth()) / 2, (canvas.getHeight() - big.getHeight()) / 2);
    layer_.reset();
}

bool ArtPainter::paint(const ArtRecipe& recipe, Canvas& canvas) {
    // The painter is reused between recipes, so no layer may carry over from an earlier one.
    layer_.reset();
    for (size_t i = 0; i < recipe.steps.size();) {
        // `step` advances `i` even when it fails, so the position of the word is kept for the
        // message.
        const size_t at = i;
        if (!step(recipe.steps, i, canvas)) {
            engine::logError("bad-catalogue", recipe.where + ": bad step '" + recipe.steps[at] + "'");
            layer_.reset();
            return false;
        }
    }
    flush(canvas);
    return true;
}

// On entry `i` points at the step word. On success it points past the last argument; after a
// failure its position means nothing.
bool ArtPainter::step(const std::vector<std::string>& steps, size_t& i, Canvas& canvas) {
    const std::string& word = steps[i++];
    // Counts from the word after the step word. A missing argument reads as an empty string, which
    // the parsers refuse, so no branch needs its own length check. Since `take` shifts the
    // counting, arguments must be read before it.
    auto arg = [&](size_t k) -> const std::string& {
        static const std::string none;
        return i + k < steps.size() ? steps[i + k] : none;
    };
    auto take = [&](size_t count) { i += count; };
    const int p = kPixelsPerPoint;

    if (word == "floor" || word == "wall" || word == "feat" || word == "main" || word == "player" ||
        word == "gui") {
        // C,R or C,R,W,H in cells; @X,Y,W,H in pixels, for pictures packed off the grid.
        const bool pixels = !arg(0).empty() && arg(0)[0] == '@';
        const std::vector<int> cell = numbers(pixels ? arg(0).substr(1) : arg(0));
        // Pixels need all four numbers; cells may leave out the size, which then is one cell.
        if (pixels ? cell.size() != 4 : cell.size() != 2 && cell.size() != 4) return false;
        take(1);
        // The previous layer must reach the canvas before it is replaced below.
        flush(canvas);
        const int c = pixels ? 1 : TileSheets::kCell;
        const int cw = cell.size() == 4 ? cell[2] : 1, ch = cell.size() == 4 ? cell[3] : 1;
        layer_ = sheets_.sheet(word).cropped(cell[0] * c, cell[1] * c, cw * c, ch * c);
        return true;
    }
    // Has no effect on the picture; ArtTable turns a leading `later` into the recipe's flag.
    if (word == "later") return true;
    if (ArtTable::isEnlargement(word)) {
        if (!layer_) return false;
        // `isEnlargement` has made sure that one digit from 2 to 9 follows the x, so the
        // conversion cannot fail.
        layer_ = layer_->enlarged(std::stoi(word.substr(1)));
        return true;
    }
    if (word == "mirror") {
        if (!layer_) return false;
        layer_ = layer_->mirrored();
        return true;
    }
    if (word == "turn") {
        // A quarter turn clockwise: a person lying down.
        if (!layer_) return false;
        // Width and height change places. In a layer 2 wide and 3 high, the pixel at 0,0 goes to
        // 2,0, the top right corner.
        Canvas turned(layer_->getHeight(), layer_->getWidth());
        for (int y = 0; y < layer_->getHeight(); ++y)
            for (int x = 0; x < layer_->getWidth(); ++x)
                turned.setPixel(layer_->getHeight() - 1 - y, x, layer_->pixel(x, y));
        layer_ = std::move(turned);
        return true;
    }
    if (word == "crop") {
        const std::vector<int> r = numbers(arg(0));
        if (!layer_ || r.size() != 4) return false;
        take(1);
        layer_ = layer_->cropped(r[0], r[1], r[2], r[3]);
        return true;
    }
    if (word == "tint" || word == "outline") {
        const auto c = colour(arg(0));
        if (!layer_ || !c) return false;
        take(1);
        if (word == "tint") forEachPixel(*layer_, multiply, &*c);
        else layer_ = outlined(*layer_, *c);
        return true;
    }
    if (word == "stone") {
        // Grey as carved stone: the brightness kept, the colour gone.
        if (!layer_) return false;
        forEachPixel(*layer_, [](Color4B c, const void*) {
            // The weights add up to 100, so the result stays within 0 to 255: 100, 200, 50 gives
            // 15350 / 100 = 153. Blue is then raised by 12, up to 255.
            const auto v = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
            return Color4B{v, v, static_cast<uint8_t>(std::min(255, v + 12)), c.a};
        }, nullptr);
        return true;
    }
    if (word == "shade") {
        const std::vector<int> percent = numbers(arg(0));
        if (!layer_ || percent.size() != 1) return false;
        take(1);
        // 50 percent gives 127. Values over 100 are clamped to 255, which changes nothing, so this
        // step can only darken.
        const auto v = static_cast<uint8_t>(std::clamp(percent[0] * 255 / 100, 0, 255));
        const Color4B c{v, v, v, 255};
        forEachPixel(*layer_, multiply, &c);
        return true;
    }
    if (word == "pose") {
        const std::vector<int> dp = numbers(arg(0));
        if (!layer_ || dp.size() != 2) return false;
        take(1);
        layer_ = posed(*layer_, dp[0], dp[1]);
        return true;
    }
    if (word == "at" || word == "tile") {
        const std::vector<int> r = numbers(arg(0));
        if (!layer_ || r.size() != (word == "at" ? 2u : 4u)) return false;
        take(1);
        if (word == "at") {
            canvas.draw(*layer_, r[0] * p, r[1] * p);
        } else {
            const int lw = std::max(1, layer_->getWidth()), lh = std::max(1, layer_->getHeight());
            // The copies go onto a picture of exactly the area's size, so the last row and column
            // are cut at its edge. A 16 pixel layer in a width of 40 is drawn at 0, 16 and 32, the
            // last showing 8 pixels.
            Canvas area(r[2] * p, r[3] * p);
            for (int y = 0; y < area.getHeight(); y += lh)
                for (int x = 0; x < area.getWidth(); x += lw) area.draw(*layer_, x, y);
            canvas.draw(area, r[0] * p, r[1] * p);
        }
        layer_.reset();
        return true;
    }
    // The remaining steps draw straight on the canvas, so a waiting layer has to go down first to
    // lie beneath them.
    flush(canvas);
    if (word == "fill" || word == "gradient") {
        const auto a = colour(arg(0));
        // A fill is a gradient with equal ends. The second argument is read only for `gradient`,
        // because after a fill it is already the next step's word.
        const auto b = word == "gradient" ? colour(arg(1)) : a;
        if (!a || !b) return false;
        take(word == "gradient" ? 2 : 1);
        canvas.fillVerticalGradient(0, 0, canvas.getWidth(), canvas.getHeight(), *a, *b);
        return true;
    }
    if (word == "rect" || word == "ellipse") {
        const std::vector<int> r = numbers(arg(0));
        const auto c = colour(arg(1));
        if (r.size() != 4 || !c) return false;
        take(2);
        if (word == "rect") canvas.fillRect(r[0] * p, r[1] * p, r[2] * p, r[3] * p, *c);
        else canvas.fillEllipse(static_cast<float>(r[0] * p), static_cast<float>(r[1] * p),
                                static_cast<float>(r[2] * p), static_cast<float>(r[3] * p), *c);
        return true;
    }
    if (word == "frame" || word == "round") {
        const std::vector<int> r = numbers(arg(0)), t = numbers(arg(1));
        const auto c = colour(arg(2));
        if (r.size() != 4 || t.size() != 1 || !c) return false;
        take(3);
        if (word == "frame") canvas.strokeRect(r[0] * p, r[1] * p, r[2] * p, r[3] * p, t[0] * p, *c);
        else canvas.fillRoundedRect(r[0] * p, r[1] * p, r[2] * p, r[3] * p, t[0] * p, *c);
        return true;
    }
    if (word == "text") {
        // text WORDS SIZE X,Y COLOUR: "~" in the words stands for a space.
        const std::vector<int> size = numbers(arg(1)), xy = numbers(arg(2));
        const auto c = colour(arg(3));
        if (arg(0).empty() || size.size() != 1 || xy.size() != 2 || !c) return false;
        std::string line = arg(0);
        std::replace(line.begin(), line.end(), '~', ' ');
        take(4);
        // A line that cannot be drawn fails the whole recipe.
        return text_.drawLine(canvas, line, size[0] * p, *c, xy[0] * p, xy[1] * p,
                              TextRenderer::Align::Center, canvas.getWidth());
    }
    // Surplus arguments end here too: in "mirror 3" the 3 is taken as the next step word.
    return false;
}

}  // namespace assetgen
