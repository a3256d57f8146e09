/*
 * Draws tiles, objects, persons, items, digits, slot marks and puzzle parts as simple shapes that
 * carry their own numbers. paint chooses a drawing method by the asset's look and passes the
 * asset's numbers on by position, or returns false for a look it does not know. The numbers select
 * hue, shape and pose, and nothing is random or remembered between calls, so an asset comes out
 * the same each time. Shapes are laid from back to front, which makes the order of the fills part
 * of the picture.
 */
#include "tools/assetgen/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {

using Align = TextRenderer::Align;
constexpr Color4B kInk = Palette::kInk;
constexpr Color4B kWhite = Palette::kWhite;
constexpr float kGoldenAngle = Palette::kGoldenAngle;

constexpr Color4B kSkin{250, 214, 176, 255};

// These values are compared with the second number of a person asset, so they have to agree with
// the numbering in the asset names. Numbers above Left are treated as extra poses seen from the
// front.
enum Direction { Down = 1, Up = 2, Right = 3, Left = 4 };

// The result is in degrees and is not wrapped: 3 gives about 412.5, which Palette::fromHsl turns
// into 52.5.
float hueOf(int n) { return n * kGoldenAngle; }

}  // namespace

// Tile numbers are grouped in ranges by kind. Zero, negative numbers and everything from 90 up are
// Void.
SpritePainter::TileKind SpritePainter::tileKind(int n) {
    if (n >= 1 && n <= 19) return TileKind::Floor;
    if (n >= 20 && n <= 39) return TileKind::Wall;
    if (n >= 40 && n <= 49) return TileKind::Door;
    if (n >= 50 && n <= 59) return TileKind::Stairs;
    if (n >= 60 && n <= 69) return TileKind::Water;
    if (n >= 70 && n <= 79) return TileKind::Grass;
    if (n >= 80 && n <= 89) return TileKind::Carpet;
    return TileKind::Void;
}

bool SpritePainter::paint(const Asset& asset, Canvas& canvas) {
    const std::string& look = asset.look;
    if (look == "tile") paintTile(asset.number(0), canvas);
    else if (look == "object") paintObject(asset.number(0), asset.number(1), canvas);
    else if (look == "person") paintPerson(asset.number(0), asset.number(1), asset.number(2), canvas);
    else if (look == "item") paintItem(asset.number(0), canvas);
    else if (look == "digit") paintDigit(asset.number(0), asset.number(1), canvas);
    else if (look == "slotmark") paintSlotMark(asset.number(0), canvas);
    else if (look == "gimicbutton")
        paintGimicButton(asset.number(0), asset.number(1), asset.hasValue("on"), canvas);
    else if (look == "gimicstate") paintGimicState(asset.number(0), asset.number(1), asset.number(2), canvas);
    else if (look == "gimicpiece") paintGimicPiece(asset.number(0), asset.number(1), canvas);
    else if (look == "animation") paintAnimationFrame(asset.number(0), asset.number(1), canvas);
    else return false;
    return true;
}

// Draws the text eight times in ink, 2 pixels off in each direction, and then once in colour on
// top. The centre is left out of the ink passes because the coloured copy covers it.
void SpritePainter::outlinedText(Canvas& canvas, const std::string& text, int size, Color4B color,
                                 int x, int y, int maxWidth) {
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if (dx || dy) text_.drawLine(canvas, text, size, kInk, x + dx, y + dy, Align::Center, maxWidth);
    text_.drawLine(canvas, text, size, color, x, y, Align::Center, maxWidth);
}

void SpritePainter::paintTile(int n, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    // The last digit varies the tile within its kind, mostly by hue: 23 is a wall with variant 3,
    // so its bricks have hue 46.
    int variant = n % 10;
    switch (tileKind(n)) {
        case TileKind::Floor: {
            Color4B stone = Palette::fromHsl(35 + variant * 18, 0.18f, 0.70f);
            canvas.fillRect(0, 0, w, h, stone);
            Color4B seam = Palette::shade(stone, 0.82f);
            // Two crossing seams divide the tile into four slabs, and the thin border marks where
            // one tile ends and the next begins.
            canvas.fillRect(0, h / 2 - 1, w, 2, seam);
            canvas.fillRect(w / 2 - 1, 0, 2, h, seam);
            canvas.strokeRect(0, 0, w, h, 1, Palette::shade(stone, 0.9f));
            break;
        }
        case TileKind::Wall: {
            Color4B brick = Palette::fromHsl(10 + variant * 12, 0.30f, 0.28f);
            canvas.fillRect(0, 0, w, h, Palette::shade(brick, 0.55f));
            // Four rows of bricks, each half a tile wide, with odd rows moved by a quarter tile.
            // On a tile 64 wide the even rows start bricks at 0 and 32, the odd ones at -16, 16
            // and 48. The brick cut off at the right edge continues as the one at -16 in the next
            // tile, so the pattern runs on across neighbours.
            for (int row = 0; row < 4; ++row) {
                int offset = row % 2 ? w / 4 : 0;
                for (int x = -w / 2 + offset; x < w; x += w / 2)
                    canvas.fillRect(x + 2, row * h / 4 + 2, w / 2 - 4, h / 4 - 4, brick);
            }
            canvas.fillRect(0, 0, w, 4, Palette::shade(brick, 1.5f));
            break;
        }
        case TileKind::Door: {
            canvas.fillRect(0, 0, w, h, {70, 50, 40, 255});
            Color4B wood = Palette::fromHsl(25 + variant * 6, 0.5f, 0.38f);
            canvas.fillRoundedRect(6, 4, w - 12, h - 4, 8, wood);
            // The line down the middle makes two door leaves; the knob sits on the right one.
            canvas.fillRect(w / 2 - 1, 6, 2, h - 6, Palette::shade(wood, 0.6f));
            canvas.fillEllipse(w * 0.7f, h * 0.55f, 3, 3, {230, 200, 80, 255});
            break;
        }
        case TileKind::Stairs: {
            Color4B step = Palette::fromHsl(40, 0.15f, 0.62f);
            // Each step down is 15 percent darker than the one above, from full colour to 0.55.
            // The variant is not used here, so stairs differ only in the printed number.
            for (int i = 0; i < 4; ++i)
                canvas.fillRect(0, i * h / 4, w, h / 4, Palette::shade(step, 1.0f - i * 0.15f));
            for (int i = 1; i < 4; ++i) canvas.fillRect(0, i * h / 4 - 2, w, 2, kInk);
            break;
        }
        case TileKind::Water: {
            Color4B water = Palette::fromHsl(205 + variant * 3, 0.6f, 0.40f);
            canvas.fillRect(0, 0, w, h, water);
            // Wave dashes 12 pixels long repeat every 24 pixels. Every other row is moved by 12,
            // so its dashes sit under the gaps: the row at 10 starts at x = 4, the row at 28 at x
            // = 16.
            for (int y = 10; y < h; y += 18)
                for (int x = 4 + (y / 18 % 2) * 12; x < w; x += 24)
                    canvas.fillRect(x, y, 12, 3, Palette::shade(water, 1.5f));
            break;
        }
        case TileKind::Grass: {
            Color4B grass = Palette::fromHsl(100 + variant * 4, 0.45f, 0.38f);
            canvas.fillRect(0, 0, w, h, grass);
            for (int i = 0; i < 6; ++i) {
                // Fixed multipliers scatter the six tufts in a way that changes with the variant
                // but not from run to run. The remainder by w - 6 keeps a tuft, 6 pixels wide,
                // inside the tile sideways. The tile has to be more than 6 wide and 8 high, or the
                // divisors would not be positive.
                int x = (i * 23 + variant * 7) % (w - 6), y = (i * 37 + variant * 11) % (h - 8) + 4;
                canvas.fillTriangle(x, y + 6, x + 3, y - 2, x + 6, y + 6, Palette::shade(grass, 1.35f));
            }
            break;
        }
        case TileKind::Carpet: {
            // The hue starts just below a full turn and wraps: variant 1 gives 364, which is 4.
            Color4B carpet = Palette::fromHsl(350 + variant * 14, 0.55f, 0.35f);
            canvas.fillRect(0, 0, w, h, carpet);
            canvas.strokeRect(4, 4, w - 8, h - 8, 3, {220, 180, 70, 255});
            break;
        }
        case TileKind::Void:
            canvas.fillRect(0, 0, w, h, {12, 10, 20, 255});
            canvas.fillRect(w / 3, h / 3, 2, 2, {90, 90, 120, 255});
            break;
    }
    // The number is printed faintly in the lower right corner, so it can be read without hiding
    // the tile.
    text_.drawLine(canvas, std::to_string(n), 12, {0, 0, 0, 90}, w - 3, h - 8, Align::Right, w);
}

// The image number sets the base hue and one of five shapes, so 7 is a pillar (7 % 5 = 2). Frames
// count from 1: frame 1 keeps the base hue and frame 3 is turned by 80 degrees.
void SpritePainter::paintObject(int image, int frame, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    // Each frame of an object turns its colour a little, so a frame change is plain to see.
    Color4B body = Palette::fromHsl(hueOf(image) + (frame - 1) * 40, 0.55f, 0.50f);
    Color4B edge = Palette::shade(body, 0.45f);
    // The ground shadow goes first so that the object stands on it.
    canvas.fillEllipse(w / 2, h - 6, w * 0.36f, 4, {0, 0, 0, 70});
    switch (image % 5) {
        case 0:  // crate
            // Each shape is drawn in the dark edge colour and then again, smaller, in the body
            // colour; what remains visible of the first is the outline, 3 pixels wide here.
            canvas.fillRect(8, 14, w - 16, h - 20, edge);
            canvas.fillRect(11, 17, w - 22, h - 26, body);
            canvas.fillRect(11, h / 2 + 2, w - 22, 3, edge);
            break;
        case 1:  // chest, its lid open from frame 2 on
            // Closed, the lid spans 20 to 32 and overlaps the box, which starts at 28. From frame
            // 2 it spans 10 to 22, which leaves a gap of 6 pixels.
            canvas.fillRoundedRect(6, frame > 1 ? 10 : 20, w - 12, 12, 5, edge);
            canvas.fillRect(6, 28, w - 12, h - 34, edge);
            canvas.fillRect(9, 31, w - 18, h - 40, body);
            canvas.fillRect(w / 2 - 3, 28, 6, 8, {230, 200, 80, 255});
            break;
        case 2:  // pillar or statue
            canvas.fillRoundedRect(w / 2 - 14, 4, 28, h - 10, 8, edge);
            canvas.fillRoundedRect(w / 2 - 11, 7, 22, h - 16, 6, body);
            break;
        case 3:  // pot
            canvas.fillEllipse(w / 2, h * 0.58f, w * 0.34f, h * 0.34f, edge);
            canvas.fillEllipse(w / 2, h * 0.58f, w * 0.30f, h * 0.30f, body);
            canvas.fillRect(w / 2 - 8, 8, 16, 8, edge);
            break;
        default:  // crystal
            // Two mirrored triangles share the vertical centre line and together form the kite.
            // The body pair repeats them with the points drawn in by 5 pixels.
            canvas.fillTriangle(w / 2, 4, w - 10, h / 2, w / 2, h - 8, edge);
            canvas.fillTriangle(w / 2, 4, 10, h / 2, w / 2, h - 8, edge);
            canvas.fillTriangle(w / 2, 9, w - 15, h / 2, w / 2, h - 13, body);
            canvas.fillTriangle(w / 2, 9, 15, h / 2, w / 2, h - 13, body);
            break;
    }
    outlinedText(canvas, std::to_string(image), 14, kWhite, w / 2, h * 0.58f, w - 8);
    // The frame number gets its own dark disc in the upper right corner, apart from the image
    // number in the middle.
    canvas.fillEllipse(w - 9, 9, 8, 8, kInk);
    text_.drawLine(canvas, std::to_string(frame), 12, {255, 230, 120, 255}, w - 9, 9, Align::Center, 16);
}

// Builds a person from back to front: shadow, feet, arms, torso, head, face, chest mark. Head,
// arms and torso have fixed distances from the top, while shadow and feet are measured from the
// bottom. The torso ends at 52 and the feet start at about h - 14, so they meet on a canvas 64
// high, and a much taller one would pull them apart.
void SpritePainter::paintPerson(int image, int direction, int pose, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight(), cx = w / 2;
    // A step other than the objects' keeps the main characters (0, 2, 15) far apart in colour.
    Color4B cloth = Palette::fromHsl(image * 97.3f, 0.60f, 0.48f);
    Color4B hair = Palette::fromHsl(image * 71.0f + 30, 0.45f, 0.28f);
    Color4B dark = Palette::shade(cloth, 0.45f);
    bool side = direction == Right || direction == Left;
    // Multiplying a sideways offset by this mirrors it, so one set of side-view numbers serves
    // both Left and Right.
    float facing = direction == Left ? -1.0f : 1.0f;
    // Walk poses put one foot forward and the other back; pose 1 stands on both.
    float stride = pose == 2 ? 5.0f : pose == 3 ? -5.0f : 0.0f;

    canvas.fillEllipse(cx, h - 5, 15, 4, {0, 0, 0, 80});
    if (side) {
        // Seen from the side, the feet move apart along the walking direction. Facing right in
        // pose 2, the dark foot starts at cx + 1 and the lighter one at cx - 9; pose 3 swaps them.
        canvas.fillRect(cx - 4 + stride * facing, h - 14, 9, 8, kInk);
        canvas.fillRect(cx - 4 - stride * facing, h - 13, 9, 7, Palette::shade(kInk, 1.6f));
    } else {
        // Seen from the front or back, a step shows as a raised foot: pose 2 lifts the one on the
        // left of the picture by 5 pixels, pose 3 the one on the right.
        canvas.fillRect(cx - 11, h - 14 - std::max(stride, 0.0f), 8, 8, kInk);
        canvas.fillRect(cx + 3, h - 14 - std::max(-stride, 0.0f), 8, 8, kInk);
    }
    // Arms swing against the legs.
    if (side) {
        // One arm is enough in side view. It takes the stride with the opposite sign to the dark
        // foot, and the torso drawn next covers part of it.
        canvas.fillRoundedRect(cx - 3 - stride * facing, 30, 7, 16, 3, dark);
    } else {
        // In pose 2 the left arm drops to 35 while the left foot is raised, and the right arm
        // rises to 25. The torso, drawn afterwards, hides the inner edge of both.
        canvas.fillRoundedRect(cx - 19, 30 + stride, 7, 15, 3, dark);
        canvas.fillRoundedRect(cx + 12, 30 - stride, 7, 15, 3, dark);
    }
    canvas.fillRoundedRect(cx - 13, 27, 26, 25, 7, dark);
    canvas.fillRoundedRect(cx - 11, 29, 22, 21, 6, cloth);

    canvas.fillEllipse(cx, 18, 13, 13, dark);
    // From behind, the whole head is hair, and no face is added below.
    canvas.fillEllipse(cx, 18, 11, 11, direction == Up ? hair : kSkin);
    // The extra poses, numbered above Left, also get the front face.
    if (direction == Down || direction > Left) {
        canvas.fillEllipse(cx, 10, 11, 5, hair);
        canvas.fillEllipse(cx - 5, 19, 2, 2.5f, kInk);
        canvas.fillEllipse(cx + 5, 19, 2, 2.5f, kInk);
        canvas.fillTriangle(cx - 2, 22, cx + 2, 22, cx, 26, {200, 120, 100, 255});
    } else if (side) {
        // The hair is moved towards the back of the head, the eye and nose towards the side the
        // person faces.
        canvas.fillEllipse(cx - 4 * facing, 12, 10, 6, hair);
        canvas.fillEllipse(cx + 5 * facing, 17, 2, 2.5f, kInk);
        canvas.fillTriangle(cx + 10 * facing, 17, cx + 16 * facing, 21, cx + 10 * facing, 24,
                            kSkin);
    }
    // An arrow on the chest points the way the person faces.
    Color4B arrow{255, 255, 255, 230};
    float ay = 40;
    switch (direction) {
        case Up: canvas.fillTriangle(cx - 6, ay + 4, cx + 6, ay + 4, cx, ay - 5, arrow); break;
        case Right: canvas.fillTriangle(cx - 4, ay - 6, cx - 4, ay + 6, cx + 6, ay, arrow); break;
        case Left: canvas.fillTriangle(cx + 4, ay - 6, cx + 4, ay + 6, cx - 6, ay, arrow); break;
        case Down: canvas.fillTriangle(cx - 6, ay - 4, cx + 6, ay - 4, cx, ay + 5, arrow); break;
        default: {
            // The extra cut-scene poses carry their direction and pose numbers instead.
            std::string tag = std::to_string(direction) + "." + std::to_string(pose);
            text_.drawLine(canvas, tag, 11, kWhite, cx, ay, Align::Center, 24);
            break;
        }
    }
    // The image number is in the upper right corner in every direction and pose.
    text_.drawLine(canvas, std::to_string(image), 11, {255, 255, 255, 220}, w - 2, 6, Align::Right, 22);
}

void SpritePainter::paintItem(int n, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    Color4B face = Palette::fromHsl(hueOf(n), 0.55f, 0.52f);
    canvas.fillRoundedRect(0, 0, w, h, 12, Palette::shade(face, 0.45f));
    canvas.fillRoundedRect(3, 3, w - 6, h - 6, 10, face);
    Color4B mark = Palette::shade(face, 1.45f);
    // The mark changes with the number modulo 4, beside the hue: 4 shows a disc, 5 a triangle, 6 a
    // square and 7 a diamond made of two triangles.
    switch (n % 4) {
        case 0: canvas.fillEllipse(w / 2, h / 2, 18, 18, mark); break;
        case 1: canvas.fillTriangle(w / 2, 10, w - 12, h - 12, 12, h - 12, mark); break;
        case 2: canvas.fillRoundedRect(14, 14, w - 28, h - 28, 5, mark); break;
        default:
            canvas.fillTriangle(w / 2, 8, w - 10, h / 2, 10, h / 2, mark);
            canvas.fillTriangle(10, h / 2, w - 10, h / 2, w / 2, h - 8, mark);
            break;
    }
    outlinedText(canvas, std::to_string(n), 24, kWhite, w / 2, h / 2, w - 8);
}

void SpritePainter::paintDigit(int set, int digit, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    // Set 1 is orange and any other set is pale. The ink outline keeps both readable on light and
    // dark scenes.
    Color4B color = set == 1 ? Color4B{255, 140, 40, 255} : Color4B{240, 240, 250, 255};
    outlinedText(canvas, std::to_string(digit), h * 4 / 5, color, w / 2, h / 2, w);
}

void SpritePainter::paintSlotMark(int mark, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    canvas.fillRect(0, 0, w, h, {250, 246, 236, 255});
    canvas.fillRect(0, 0, w, 3, {180, 170, 150, 255});
    canvas.fillRect(0, h - 3, w, 3, {180, 170, 150, 255});
    // One row for each mark, in order from mark 1, so the position in the table is the meaning:
    // inserting a row would shift every mark after it.
    struct Symbol { const char* glyph; Color4B color; const char* name; };
    static const Symbol symbols[] = {
        {"\xe2\x98\x85", {235, 170, 20, 255}, "top"},     // star
        {"\xe2\x99\xa6", {40, 110, 220, 255}, "small"},   // diamond
        {"\xe2\x99\xa3", {40, 150, 70, 255}, "small"},    // club
        {"\xe2\x99\xa5", {220, 40, 70, 255}, "heart"},    // heart
        {"", {120, 90, 60, 255}, "cat"},
        {"7", {210, 30, 30, 255}, "seven"},
    };
    // Marks count from 1 and the table from 0. Clamping keeps the index inside the table, so 0 is
    // drawn as the first symbol and 9 as the last, though the caption below still prints the
    // number as given.
    const Symbol& symbol = symbols[std::clamp(mark, 1, 6) - 1];
    float cx = w / 2, cy = h * 0.45f;
    // This mark is put together from shapes instead of a glyph. The ears come before the head so
    // that the ellipse covers their lower corners, and the eyes and nose come last.
    if (mark == 5) {
        canvas.fillTriangle(cx - 34, cy - 10, cx - 26, cy - 44, cx - 8, cy - 24, symbol.color);
        canvas.fillTriangle(cx + 34, cy - 10, cx + 26, cy - 44, cx + 8, cy - 24, symbol.color);
        canvas.fillEllipse(cx, cy, 36, 30, symbol.color);
        canvas.fillEllipse(cx - 13, cy - 4, 5, 7, kWhite);
        canvas.fillEllipse(cx + 13, cy - 4, 5, 7, kWhite);
        canvas.fillTriangle(cx - 5, cy + 8, cx + 5, cy + 8, cx, cy + 14, {240, 150, 160, 255});
    } else {
        text_.drawLine(canvas, symbol.glyph, 96, symbol.color, cx, cy, Align::Center, w - 8);
    }
    text_.drawLine(canvas, std::to_string(mark) + " " + symbol.name, 20, {90, 80, 70, 255}, cx,
                   h - 20, Align::Center, w - 8);
}

void SpritePainter::paintGimicButton(int puzzle, int button, bool lit, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    // The button number sets the main hue and the puzzle adds 23 degrees for each number, so
    // button 2 differs in colour between puzzles 1 and 2. Lit and unlit differ in lightness only.
    Color4B face = Palette::fromHsl(hueOf(button) + puzzle * 23, 0.65f, lit ? 0.65f : 0.35f);
    // The glow fills the whole canvas width and the button starts 6 pixels further in, so a pale
    // ring shows around lit buttons alone.
    if (lit) canvas.fillEllipse(w / 2, h / 2, w / 2, h / 2, {255, 250, 200, 160});
    canvas.fillEllipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, Palette::shade(face, 0.5f));
    canvas.fillEllipse(w / 2, h / 2, w / 2 - 10, h / 2 - 10, face);
    outlinedText(canvas, std::to_string(button), static_cast<int>(h / 3), lit ? kWhite : Color4B{200, 200, 200, 255},
                 w / 2, h / 2, w - 20);
}

void SpritePainter::paintGimicState(int puzzle, int button, int value, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    // The same hue formula as in paintGimicButton, so a state's frame is in the colour family of
    // the button with the same numbers.
    Color4B frame = Palette::fromHsl(hueOf(button) + puzzle * 23, 0.45f, 0.45f);
    canvas.fillRoundedRect(0, 0, w, h, 8, frame);
    canvas.fillRoundedRect(5, 5, w - 10, h - 10, 6, {22, 22, 30, 255});
    // The value has a hue of its own, so a change of state shows in colour as well as in the
    // digit. The button number stays small at the top.
    text_.drawLine(canvas, std::to_string(value), h / 2, Palette::fromHsl(hueOf(value), 0.7f, 0.7f),
                   w / 2, h / 2 + 4, Align::Center, w - 12);
    text_.drawLine(canvas, "#" + std::to_string(button), 14, Palette::shade(frame, 1.5f), w / 2, 16,
                   Align::Center, w - 12);
}

void SpritePainter::paintGimicPiece(int puzzle, int piece, Canvas& canvas) {
    int w = canvas.getWidth(), h = canvas.getHeight();
    // Piece 0 returns early with no fill and no number, so the middle of the canvas is left as it
    // was.
    if (piece == 0) {
        // The empty place: a dashed outline only.
        for (int x = 4; x < w - 4; x += 16) {
            // Dashes are 8 pixels long with gaps of 8. The same x is used above and below, which
            // keeps the two edges in step.
            canvas.fillRect(x, 4, 8, 3, {200, 200, 200, 200});
            canvas.fillRect(x, h - 7, 8, 3, {200, 200, 200, 200});
        }
        for (int y = 4; y < h - 4; y += 16) {
            canvas.fillRect(4, y, 3, 8, {200, 200, 200, 200});
            canvas.fillRect(w - 7, y, 3, 8, {200, 200, 200, 200});
        }
        return;
    }
    Color4B face = Palette::fromHsl(hueOf(piece) + puzzle * 23, 0.5f, 0.5f);
    // Square corners and a dark border of 4 pixels let pieces lie edge to edge and still be told
    // apart.
    canvas.fillRect(0, 0, w, h, Palette::shade(face, 0.5f));
    canvas.fillRect(4, 4, w - 8, h - 8, face);
    outlinedText(canvas, std::to_string(piece), h / 3, kWhite, w / 2, h / 2, w - 16);
}

void SpritePainter::paintAnimationFrame(int animation, int frame, Canvas& canvas) {
    float w = canvas.getWidth(), h = canvas.getHeight();
    Color4B back = Palette::fromHsl(hueOf(animation), 0.35f, 0.30f);
    canvas.fillRect(0, 0, w, h, back);
    canvas.strokeRect(0, 0, w, h, 4, Palette::shade(back, 1.8f));
    // A ball goes round the frame, a quarter turn each frame.
    float angle = (frame - 1) * 1.5707963f;
    // Frame 1 puts the ball at the top, frame 2 on the right, frame 3 at the bottom and frame 4 on
    // the left; frame 5 is at the top again. The cosine is subtracted because y grows downwards.
    // The 0.28 factors follow width and height separately, so on an oblong canvas the path is an
    // ellipse.
    float bx = w / 2 + std::sin(angle) * w * 0.28f, by = h / 2 - std::cos(angle) * h * 0.28f;
    canvas.fillEllipse(bx, by, w * 0.1f, h * 0.1f, Palette::fromHsl(hueOf(animation) + 180, 0.7f, 0.6f));
    // The texts come after the ball and name both numbers, so a wrong or skipped frame can be read
    // off the screen.
    text_.drawLine(canvas, "animation " + std::to_string(animation), 32, kWhite, w / 2, h / 2 - 20,
                   Align::Center, w - 40);
    text_.drawLine(canvas, "frame " + std::to_string(frame), 26, {255, 255, 255, 200}, w / 2,
                   h / 2 + 22, Align::Center, w - 40);
}

}  // namespace assetgen
