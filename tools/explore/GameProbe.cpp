/*
 * Reads the running game's objects and turns them into what a search needs: a text key that tells
 * states apart, and the moves open to the player, written as replay lines. The moves depend on
 * what has the touches: the floor, an open module, or, with no stage running, the review or title.
 * Puzzles are solved here from their own definitions, so that a whole solution becomes one move
 * instead of a chain of single taps. The lines are only built here, from the values of the moment,
 * and so fit only the state they were read in.
 */
#include "tools/explore/GameProbe.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "game/app/GameProbe.h"
#include "game/app/ResponderId.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/floor/SpriteAbstract.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleConfirm.h"
#include "game/modules/GameEventModuleGimicCodeBreak.h"
#include "game/modules/GameEventModuleGimicInteractiveButtons.h"
#include "game/modules/GameEventModuleInstruction.h"
#include "game/modules/GameEventModuleShop.h"
#include "game/modules/GameEventModuleSimpleAnimationImage.h"
#include "game/modules/GameEventModuleGimicButtonOrder.h"
#include "game/modules/GameEventModuleGimicPazzleTile.h"
#include "game/persistence/ModelPlayer.h"
#include "game/floor/GameFloor4.h"
#include "game/script/GameBlock10.h"
#include "game/script/GameBlock12.h"
#include "game/script/GameBlock7.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/scenes/Review.h"
#include "game/scenes/Stage.h"
#include "game/scenes/Title.h"
#include "host/desktop/GameReplayCommands.h"
#include "host/desktop/ReplayCommands.h"
#include "tools/explore/ScriptCounters.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace {

using Qv::ResponderId;

// The last item id that appendSave asks for. An item with a higher id would be missing from the
// key, and two states that differ only in it would count as one.
constexpr int highestItemId = 95;
constexpr int flagBlocks = 16;
// The tag of a shop row's name label is this plus the row's id; the cancel line has tag 2.
constexpr int shopRowTagFrom = 100;
// The range keeps the shop's other children, such as the cancel line, from being taken for rows. A
// label with tag 103 is row 3.
constexpr int shopRowTagTo = 199;
constexpr int shopCancelTag = 2;
constexpr int adCloseTag = 2;
// The slot machine's start and close buttons.
constexpr int slotStartTag = 2;
constexpr int slotCloseTag = 6;
// The game seconds a "wait a moment" move lets pass.
constexpr const char* momentWait = "wait 1";

// The tags run from the outermost node inwards: the tags 12 and 3 give "12/3", the form of path
// that the "tapnode" lines carry.
std::string tagPath(std::initializer_list<int> tags) {
    std::vector<std::string> steps;
    for (int tag : tags) steps.push_back(std::to_string(tag));
    return joinTexts(steps, "/");
}

Move tapNodeMove(const std::string& label, const std::string& path) { return {label, {"tapnode " + path}}; }

// The lines that select an item in the bar, given what is selected now.
std::vector<std::string> selectItem(int item, int selected) {
    // An item already selected must not be tapped again here: a second tap is how floorMoves looks
    // at an item, so the line would do something other than select.
    if (item == selected) return {};
    return {"tapitem " + std::to_string(item)};
}

// The items the item bar shows.
std::vector<int> itemsInBar(const Stage& stage) {
    std::vector<int> items;
    const Qv::StageItemList* bar = stage.getItemList();
    // Without a bar, its clip or its row the list stays empty, and the callers then offer no item
    // moves.
    if (!bar) return items;
    const engine::Node* clip = bar->getChildByTag(Qv::StageItemList::tagCliper);
    const engine::Node* row = clip ? clip->getChildByTag(Qv::StageItemList::tagScroll) : nullptr;
    if (!row) return items;
    for (const engine::Node* picture : row->getChildren())
        items.push_back(picture->getTag() - Qv::StageItemList::tagItemSpriteStartFrom);
    // Sorted by id, so that the order of the moves and their numbering do not depend on the order
    // in which the bar holds its pictures.
    std::sort(items.begin(), items.end());
    return items;
}

// Gives -1 when the stage has no item bar. The callers take any negative value as nothing
// selected.
int selectedItem(const Stage& stage) { return stage.getItemList() ? stage.getItemList()->getSelectedItemId() : -1; }

// The screen point at the centre of a cell of the floor, counting its scroll.
engine::Vec2 cellCentre(const Qv::GameFloorAbstract& floor, engine::Vec2 address) {
    // Half a cell is added in the floor's own coordinates, before the conversion to the screen, so
    // that whatever moves or scales the floor applies to the offset too.
    const float half = Qv::GameFloorAbstract::cellSize * 0.5f;
    return floor.convertToWorldSpace(floor.addressToRealPoint(address) + engine::Vec2(half, half));
}

std::string cellText(engine::Vec2 address) {
    return std::to_string(static_cast<int>(address.x)) + "," + std::to_string(static_cast<int>(address.y));
}

// A puzzle laid on the floor: pieces that each turn to their next frame when tapped, solved
// when every piece shows its frame at once.
struct FramePuzzle {
    int blockId;
    // The two lists are matched by index: solvingFrames[i] is the frame wanted of pieces[i]. They
    // are references to the blocks' own lists, not copies, so those lists must outlive the puzzle.
    const std::vector<int>& pieces;
    const std::vector<int>& solvingFrames;
    int firstFrame;
    int lastFrame;
};

// The table is built at the first call and kept. A further puzzle of this kind needs only an entry
// here, as framePuzzleMoves works from these fields alone.
const std::vector<FramePuzzle>& framePuzzles() {
    static const std::vector<FramePuzzle> all = {
        {7, Qv::GameBlock7::statueObjectIds, Qv::GameBlock7::statueCollectFrames, Qv::GameBlock7::statueFirstFrame,
         Qv::GameBlock7::statueLastFrame},
        {10, Qv::GameBlock10::emblemObjectIds, Qv::GameBlock10::collectFrames, Qv::GameBlock10::emblemFirstFrame,
         Qv::GameBlock10::emblemLastFrame}};
    return all;
}

// The puzzle of the current block turned to its solution, each piece tapped as often as it needs
// (a search one tap at a time would have to hold every combination of frames).
void framePuzzleMoves(Qv::GameFloorAbstract& floor, std::vector<Move>& out) {
    for (const FramePuzzle& puzzle : framePuzzles()) {
        // Lists of unequal length cannot be paired by index, so such a puzzle is passed over
        // rather than read past its end.
        if (puzzle.blockId != floor.getCurrentBlockId() || puzzle.pieces.size() != puzzle.solvingFrames.size()) continue;
        // Both end frames belong to the cycle, hence the added one: frames 1 to 4 make 4.
        const int frames = puzzle.lastFrame - puzzle.firstFrame + 1;
        Move move{"turn the pieces of block " + std::to_string(puzzle.blockId) + " to their frames", {}};
        for (size_t i = 0; i < puzzle.pieces.size(); ++i) {
            const int now = floor.getObjectCurrentFrame(puzzle.pieces[i]);
            // Pieces turn forwards only, so the distance is taken round the cycle. With 4 frames,
            // a piece at 3 that must show 1 gives (1 - 3) % 4 = -2, then 2 after adding 4: two
            // taps, by way of 4. The second remainder brings the sum back below the number of
            // frames; a piece already right gets 0.
            const int taps = ((puzzle.solvingFrames[i] - now) % frames + frames) % frames;
            for (int tap = 0; tap < taps; ++tap) {
                move.lines.push_back("tapobj " + std::to_string(puzzle.pieces[i]));
                move.lines.push_back("settle");
            }
        }
        // With every piece on its frame there is nothing to tap, and no move is offered.
        if (!move.lines.empty()) out.push_back(move);
    }
}

// In the boss fight, the emblems the floor shows entered on their buttons in the order shown
// (one tap at a time, the search would have to hold every emblem entered with the gauges).
void emblemMoves(Qv::GameFloorAbstract& floor, std::vector<Move>& out) {
    static const std::string roundEndWait = "wait 6";
    using Qv::GameFloor4;
    // The cast is also the test for the right floor: on a floor of another type it gives null and
    // no move is made.
    const auto* fight = dynamic_cast<const GameFloor4*>(&floor);
    if (!fight) return;
    const int round = fight->getEmblemRound();
    // The round is an index from 0 into the table of sequences; a value outside the table means
    // there is no round to enter. Only the move's name counts from 1.
    if (round < 0 || round >= static_cast<int>(GameFloor4::emblemSequences.size())) return;
    Move move{"enter the emblems of round " + std::to_string(round + 1), {}};
    for (int emblem : GameFloor4::emblemSequences[static_cast<size_t>(round)]) {
        const Qv::SpriteAbstract* shown = floor.getObjectSprite(emblem + GameFloor4::emblemObjectBase);
        if (!shown) return;  // the round is not shown
        // Emblems already entered are left out, so a state reached halfway through a round gets
        // only the taps that remain.
        if (shown->getCurrentFrame() == GameFloor4::enteredFrame) continue;
        // The tap goes to the button that belongs to the emblem, not to the shown emblem whose
        // frame was read above.
        move.lines.push_back("tapobj " + std::to_string(Qv::GameBlock12::buttonOfEmblem(emblem)));
        move.lines.push_back("settle");
    }
    if (move.lines.empty()) return;
    // The floor plays the round's end, and shows the next round, before it answers again.
    move.lines.push_back(roundEndWait);
    move.lines.push_back("settle");
    out.push_back(move);
}

void floorMoves(const Stage& stage, Qv::GameFloorAbstract& floor, std::vector<Move>& out) {
    // What is selected now decides the form of the moves below, because a tap with an item
    // selected uses that item. All lines are written for this selection and would mean something
    // else under another one.
    const int selected = selectedItem(stage);
    const std::vector<int> items = itemsInBar(stage);
    const std::vector<int>& party = floor.getParty();
    const int hero = floor.getCurrentHeroObjectId();
    for (const Qv::GameObjectDef& record : floor.getGameObjectDefs()) {
        // The hero and the party are never targets, nor are records without a positive event id.
        if (record.eventId <= 0 || record.objectId == hero) continue;
        if (std::find(party.begin(), party.end(), record.objectId) != party.end()) continue;
        const Qv::SpriteAbstract* sprite = floor.getObjectSprite(record.objectId);
        if (!sprite || !sprite->isVisible()) continue;
        // The test uses the place on the screen, scroll included: an object scrolled out of the
        // area that answers touches gives no move until the floor shows it there again.
        if (!Qv::GameFloorAbstract::respondableArea.containsPoint(cellCentre(floor, record.address))) continue;
        const std::string tap = "tapobj " + std::to_string(record.objectId);
        // A plain tap is offered only with nothing selected. With item 5 selected and items 5 and
        // 9 held, the object gets two moves: its tap alone, which uses 5, and "tapitem 9" followed
        // by the tap.
        if (selected < 0) out.push_back({"tap object " + std::to_string(record.objectId), {tap}});
        for (int item : items) {
            std::vector<std::string> lines = selectItem(item, selected);
            lines.push_back(tap);
            out.push_back({"use item " + std::to_string(item) + " on object " + std::to_string(record.objectId),
                           lines});
        }
    }
    for (int item : items) {
        std::vector<std::string> lines = selectItem(item, selected);
        // This tap comes on top of the selecting one: an item not yet selected gets two "tapitem"
        // lines, a selected one gets one.
        lines.push_back("tapitem " + std::to_string(item));
        out.push_back({"look at item " + std::to_string(item), lines});
    }
    // What walks on its own (a guard on his round) changes the floor with time: letting a
    // moment pass is a move.
    const bool othersMove = std::any_of(floor.getGameObjectDefs().begin(), floor.getGameObjectDefs().end(),
                                        [&](const Qv::GameObjectDef& record) {
                                            // The hero and the party are left out, so their own
                                            // walking does not by itself make waiting a move.
                                            if (record.objectId == hero) return false;
                                            if (std::find(party.begin(), party.end(), record.objectId) != party.end())
                                                return false;
                                            const Qv::SpriteAbstract* sprite = floor.getObjectSprite(record.objectId);
                                            return sprite && sprite->isMoving();
                                        });
    if (othersMove) out.push_back({"wait a moment", {momentWait}});
    // Both kinds of puzzle are worked by plain taps on objects. With an item selected the same
    // taps would use the item, so these moves wait for a state with nothing selected.
    if (selected < 0) {
        framePuzzleMoves(floor, out);
        emblemMoves(floor, out);
    }
    for (engine::Point cell : floor.getTransferPoints()) {
        const engine::Vec2 point = cellCentre(floor, cell);
        if (!Qv::GameFloorAbstract::respondableArea.containsPoint(point)) continue;
        std::ostringstream tap;
        // A transfer cell is tapped by its screen point, rounded to whole units, for want of an
        // object id. The move's name carries the cell instead, which stays the same when the floor
        // scrolls.
        tap << "tap " << std::lround(point.x) << " " << std::lround(point.y);
        out.push_back({"walk onto transfer cell " + cellText(cell), {tap.str()}});
    }
}

// Each tappable spot of the open picture, alone and with each held item selected, and its
// close button.
void pictureMoves(const Stage& stage, const Qv::GameEventModuleAccessibleImage& view, std::vector<Move>& out) {
    // The selection rule of floorMoves holds here too: a bare tap needs nothing selected, and each
    // held item is selected first unless it already is.
    const int selected = selectedItem(stage);
    for (const Qv::ReactRectDef& spot : view.def.reactRects) {
        const std::string tap = "tapspot " + std::to_string(spot.eventId);
        if (selected < 0) out.push_back({"tap spot " + std::to_string(spot.eventId), {tap}});
        for (int item : itemsInBar(stage)) {
            std::vector<std::string> lines = selectItem(item, selected);
            lines.push_back(tap);
            out.push_back({"use item " + std::to_string(item) + " on spot " + std::to_string(spot.eventId), lines});
        }
    }
    // Offered whatever is selected and however many spots there are, so that an open picture has
    // at least this one move.
    out.push_back(tapNodeMove("close the picture",
                              tagPath({Stage::tagAccessibleImage, Qv::GameEventModuleAccessibleImage::tagClose})));
}

// The presses that turn every wheel from its value to the code's symbol.
void codeBreakMoves(const Qv::GameEventModuleGimicCodeBreak& lock, std::vector<Move>& out) {
    const auto& wheels = lock.def.reactCodes;
    for (const Qv::CodeDef& code : lock.def.codes) {
        // Symbol k of a code belongs to wheel k, so a code of another length cannot be set on
        // these wheels and gives no move.
        if (code.code.size() != wheels.size()) continue;
        Move move{"solve code lock " + std::to_string(lock.def.gimicId) + " for event " + std::to_string(code.eventId),
                  {}};
        for (size_t k = 0; k < wheels.size(); ++k) {
            // At least 1, since the remainder below must not divide by zero. A wheel with a single
            // pattern then needs no press.
            const int patterns = std::max(1, wheels[k].patterns);
            // A wheel that has no current value recorded is taken to stand at its default.
            const int now = k < lock.wheelValues.size() ? lock.wheelValues[k] : wheels[k].defaultPattern;
            // One press moves a wheel on by one pattern, round the end. With 10 patterns, a wheel
            // at 8 that must show 1 gives (1 - 8) % 10 = -7, then 3 after adding 10: the presses
            // pass 9 and 0 and stop at 1.
            const int presses = ((code.code[k] - now) % patterns + patterns) % patterns;
            const std::string path = tagPath({Stage::tagGimicCodeBreak, Qv::GameEventModuleGimicCodeBreak::tagButtonsLayer,
                                              Qv::GameEventModuleGimicCodeBreak::tagButtonStartFrom + wheels[k].buttonId});
            for (int press = 0; press < presses; ++press) move.lines.push_back("tapnode " + path);
        }
        out.push_back(move);
    }
    out.push_back(tapNodeMove("cancel code lock " + std::to_string(lock.def.gimicId),
                              tagPath({Stage::tagGimicCodeBreak, Qv::GameEventModuleGimicCodeBreak::tagClose})));
}

// The fewest presses that bring the panels to each accepted pattern, found breadth first over
// the panels' states.
void interactiveButtonMoves(const Qv::GameEventModuleGimicInteractiveButtons& puzzle, std::vector<Move>& out) {
    const auto& panels = puzzle.def.panels;
    const auto& buttons = puzzle.def.buttons;
    std::vector<int> start;
    for (size_t k = 0; k < panels.size(); ++k)
        start.push_back(k < puzzle.panelValues.size() ? puzzle.panelValues[k] : panels[k].defaultPattern);
    // Holds, for each arrangement of the panels reached so far, the buttons that lead to it from
    // the present one. It also serves as the record of what was visited; the present arrangement
    // needs no presses.
    std::map<std::vector<int>, std::vector<int>> pressesTo{{start, {}}};
    std::deque<std::vector<int>> queue{start};
    // Bounds time and memory on a puzzle with many panels. The limit is tested between
    // arrangements, so the last one may carry the map a little past it; a pattern not reached by
    // then gets no move.
    constexpr size_t stateLimit = 200000;
    while (!queue.empty() && pressesTo.size() < stateLimit) {
        const std::vector<int> state = queue.front();
        queue.pop_front();
        for (size_t b = 0; b < buttons.size(); ++b) {
            std::vector<int> next = state;
            // A button whose list of changes is shorter than the panels leaves the remaining
            // panels as they are.
            for (size_t k = 0; k < next.size() && k < buttons[b].panelChangeDistance.size(); ++k) {
                const int patterns = std::max(1, panels[k].patterns);
                // The change may be negative: a panel at 0 of 4 patterns moved by -1 gives -1,
                // then 3 after adding 4. Wrapping each value into range keeps equal arrangements
                // equal as map keys.
                next[k] = ((next[k] + buttons[b].panelChangeDistance[k]) % patterns + patterns) % patterns;
            }
            // Because the queue is worked in order of distance, the first way to an arrangement is
            // already a shortest one, and later ways are dropped.
            if (pressesTo.count(next)) continue;
            std::vector<int> presses = pressesTo[state];
            presses.push_back(static_cast<int>(b));
            pressesTo.emplace(next, presses);
            queue.push_back(next);
        }
    }
    for (const Qv::PatternDef& pattern : puzzle.def.patterns) {
        auto found = pressesTo.find(pattern.pattern);
        // A pattern that no presses were found for is left out; the others and the cancel move are
        // still offered.
        if (found == pressesTo.end()) continue;
        Move move{"solve button panel " + std::to_string(puzzle.def.gimicId) + " for event " +
                      std::to_string(pattern.eventId),
                  {}};
        // The search stored positions in the button list. Only here are they turned into the
        // buttons' own ids, which the node tags are made from.
        for (int b : found->second)
            move.lines.push_back("tapnode " + tagPath({Stage::tagGimicInteractiveButtons,
                                                       Qv::GameEventModuleGimicInteractiveButtons::tagButtonsLayer,
                                                       Qv::GameEventModuleGimicInteractiveButtons::tagButtonsStartFrom +
                                                           buttons[static_cast<size_t>(b)].buttonId}));
        out.push_back(move);
    }
    out.push_back(tapNodeMove("cancel button panel " + std::to_string(puzzle.def.gimicId),
                              tagPath({Stage::tagGimicInteractiveButtons,
                                       Qv::GameEventModuleGimicInteractiveButtons::tagClose})));
}

// Each row of the open shop (its name label), and the cancel line.
void shopMoves(const engine::Node& shop, std::vector<Move>& out) {
    for (const engine::Node* child : shop.getChildren()) {
        // The path is made from the tag itself, while the name shows the row id: tag 103 is named
        // row 3 and tapped as 103.
        const int tag = child->getTag();
        if (tag < shopRowTagFrom || tag > shopRowTagTo) continue;
        out.push_back(tapNodeMove("buy shop row " + std::to_string(tag - shopRowTagFrom),
                                  tagPath({Stage::tagShop, tag})));
    }
    out.push_back(tapNodeMove("leave the shop", tagPath({Stage::tagShop, shopCancelTag})));
}

// Each accepted order whose entries are single buttons (not chords), pressed in turn.
void buttonOrderMoves(const Qv::GameEventModuleGimicButtonOrder& puzzle, std::vector<Move>& out) {
    // Ties the pause below to the lock's threshold: should the threshold grow to 0.2 or more, the
    // build stops here instead of the presses running together into chords. The two figures must
    // be changed together.
    static_assert(Qv::GameEventModuleGimicButtonOrder::tapEntryThreshold < 0.2f);
    static const std::string buttonPause = "wait 0.2";
    constexpr int chordFrom = 100;  // an entry of two buttons pressed at once is first × 100 + second
    for (const auto& order : puzzle.def.buttonIdOrders) {
        // Buttons 3 and 5 pressed together are entry 305. The lines built here press one button
        // each, so an order that holds even one such entry is skipped whole.
        if (std::any_of(order.buttonIdOrder.begin(), order.buttonIdOrder.end(), [](int b) { return b >= chordFrom; }))
            continue;
        Move move{"solve button order " + std::to_string(puzzle.def.gimicId) + " for event " +
                      std::to_string(order.eventId),
                  {}};
        for (int button : order.buttonIdOrder) {
            // Presses closer together than the lock's threshold would enter as one chord.
            if (!move.lines.empty()) move.lines.push_back(buttonPause);
            move.lines.push_back("tapnode " + tagPath({Stage::tagGimicButtonOrder,
                                                       Qv::GameEventModuleGimicButtonOrder::tagButtonsLayer,
                                                       Qv::GameEventModuleGimicButtonOrder::tagButtonStartFrom + button}));
        }
        out.push_back(move);
    }
    out.push_back(tapNodeMove("cancel button order " + std::to_string(puzzle.def.gimicId),
                              tagPath({Stage::tagGimicButtonOrder, Qv::GameEventModuleGimicButtonOrder::tagClose})));
}

// Each accepted arrangement of a sliding-tile picture laid by drags, a piece at a time: a piece
// dropped on a place swaps with the piece there, so each place in turn gets its piece from
// wherever it lies (the empty place cannot be picked up: the piece on the other side is dragged
// onto it). A piece rides above the finger, so the finger ends below the place's drop zone.
void tileMoves(const Qv::GameEventModuleGimicPazzleTile& puzzle, std::vector<Move>& out) {
    using Qv::GameEventModuleGimicPazzleTile;
    const auto& areas = puzzle.def.areas;
    const engine::Node* layer = puzzle.getChildByTag(GameEventModuleGimicPazzleTile::tagPiecesLayer);
    // The placed pieces are matched to the areas by index. Without the layer or with unequal
    // counts no positions can be worked out, and the function adds no move at all.
    if (!layer || puzzle.placedPieces.size() != areas.size()) return;
    const auto pieceSize = [&](int pieceId) {
        const engine::Node* sprite = layer->getChildByTag(GameEventModuleGimicPazzleTile::tagPieceStartFrom + pieceId);
        return sprite ? sprite->getContentSize() : engine::Size();
    };
    const auto screen = [&](engine::Vec2 point) {
        std::ostringstream text;
        const engine::Vec2 world = puzzle.convertToWorldSpace(point);
        text << std::lround(world.x) << " " << std::lround(world.y);
        return text.str();
    };
    for (const Qv::PiecePatternDef& pattern : puzzle.def.patterns) {
        if (pattern.pattern.size() != areas.size()) continue;
        // A copy of the board that is changed along with every drag, so that each drag is planned
        // for the arrangement the earlier ones leave behind. It starts afresh for every pattern.
        std::vector<int> placed = puzzle.placedPieces;
        Move move{"solve sliding picture " + std::to_string(puzzle.def.gimicId) + " for event " +
                      std::to_string(pattern.eventId),
                  {}};
        // Places are settled from the first on. From {2, 0, 1} to {1, 2, 0}: place 0 wants piece 1
        // from place 2, which leaves {1, 0, 2}; place 1 wants piece 2 from place 2, which leaves
        // {1, 2, 0}; place 2 is then right without a drag.
        for (size_t place = 0; place < areas.size(); ++place) {
            if (placed[place] == pattern.pattern[place]) continue;
            // The search starts at the present place: those before it already hold their pieces
            // and must not be disturbed.
            const auto from = std::find(placed.begin() + static_cast<long>(place), placed.end(), pattern.pattern[place]);
            // The wanted piece is not on the board. The comparison after the loop then fails and
            // the half-built move is dropped.
            if (from == placed.end()) break;
            const size_t other = static_cast<size_t>(from - placed.begin());
            // The piece dragged and the place it is dropped on.
            const bool fromOther = placed[other] != 0;
            // If the wanted entry is the empty place (0), the drag is turned round. To get from
            // {1, 0} to {0, 1}, piece 1 is dragged from place 0 onto place 1, and the swap in the
            // copy comes out the same either way.
            const size_t source = fromOther ? other : place;
            const size_t target = fromOther ? place : other;
            const engine::Size size = pieceSize(placed[source]);
            const engine::Vec2 origin = puzzle.getAbsolutePosition(areas[target].origin);
            // Half the area is added and half the piece taken off, so for a piece exactly as large
            // as its area the two cancel out and the point is the area's origin. The drag below
            // ends half a piece's height lower still.
            const engine::Vec2 zoneCentre(origin.x - size.width * 0.5f + areas[target].size.width * 0.5f,
                                          origin.y - size.height * 0.5f + areas[target].size.height * 0.5f);
            move.lines.push_back("drag " + screen(puzzle.getAbsolutePosition(areas[source].origin)) + " " +
                                 screen(zoneCentre - engine::Vec2(0, size.height * 0.5f)) + " 0.3");
            std::swap(placed[source], placed[target]);
        }
        // Only a board that ends up exactly as the pattern wants counts as solved, and one that
        // stood so from the start needs no move.
        if (placed == pattern.pattern && !move.lines.empty()) out.push_back(move);
    }
    out.push_back(tapNodeMove("cancel sliding picture " + std::to_string(puzzle.def.gimicId),
                              tagPath({Stage::tagGimicPazzleTile, GameEventModuleGimicPazzleTile::tagClose})));
}

// From the review or the title where an ending rests: the title's new game, confirmed (a story
// that came to an ending has begun, so the title asks first); the prologues that follow play
// through by themselves.
std::optional<Move> newGameMove() {
    const std::string scene = host::runningSceneName();
    std::vector<std::string> lines;
    // From the review the way leads through the title first; after that both scenes share the same
    // lines. The settling between taps matters because each tap brings up what the next one is
    // aimed at.
    if (scene == "Review") lines = {"tapnode " + tagPath({Review::tagMenu}) + "/#1", "settle"};  // back to the title
    else if (scene != "Title") return std::nullopt;
    lines.push_back("tapnode " + tagPath({Title::tagMenu}) + "/#0");  // start
    lines.push_back("settle");
    lines.push_back("tapnode " + tagPath({Title::tagAlert}) + "/#3/#0");  // yes, a new game
    return Move{"a new game", lines};
}

void moduleMoves(Stage& stage, std::vector<Move>& out) {
    // The responder's id picks the module, and the casts below check that it really is of the type
    // whose definition is read. No module, or one of another type, adds no moves.
    Qv::GameEventModuleAbstract* module = stage.getModuleById(stage.currentResponderId);
    if (!module) return;
    switch (stage.currentResponderId) {
        case ResponderId::confirm:
            out.push_back(tapNodeMove("answer yes", tagPath({Stage::tagConfirm, Qv::GameEventModuleConfirm::tagAffirmative})));
            out.push_back(tapNodeMove("answer no", tagPath({Stage::tagConfirm, Qv::GameEventModuleConfirm::tagNegative})));
            break;
        case ResponderId::accessibleImage:
            if (auto* view = dynamic_cast<Qv::GameEventModuleAccessibleImage*>(module)) pictureMoves(stage, *view, out);
            break;
        case ResponderId::simpleAnimationImage:
            out.push_back(tapNodeMove("tap the moving picture",
                                      tagPath({Stage::tagSimpleAnimationImage,
                                               Qv::GameEventModuleSimpleAnimationImage::tagImage})));
            out.push_back(tapNodeMove("close the moving picture",
                                      tagPath({Stage::tagSimpleAnimationImage,
                                               Qv::GameEventModuleSimpleAnimationImage::tagClose})));
            break;
        case ResponderId::gimicCodeBreak:
            if (auto* lock = dynamic_cast<Qv::GameEventModuleGimicCodeBreak*>(module)) codeBreakMoves(*lock, out);
            break;
        case ResponderId::gimicInteractiveButtons:
            if (auto* puzzle = dynamic_cast<Qv::GameEventModuleGimicInteractiveButtons*>(module))
                interactiveButtonMoves(*puzzle, out);
            break;
        case ResponderId::gimicButtonOrder:
            if (auto* puzzle = dynamic_cast<Qv::GameEventModuleGimicButtonOrder*>(module)) buttonOrderMoves(*puzzle, out);
            break;
        case ResponderId::gimicPazzleTile:
            if (auto* puzzle = dynamic_cast<Qv::GameEventModuleGimicPazzleTile*>(module)) tileMoves(*puzzle, out);
            break;
        // The rows are found among the children by tag, so the module is passed as a plain node
        // and needs no cast.
        case ResponderId::shop: shopMoves(*module, out); break;
        case ResponderId::slot:
            out.push_back(tapNodeMove("spin the slot machine", tagPath({Stage::tagSlot, slotStartTag})));
            out.push_back(tapNodeMove("leave the slot machine", tagPath({Stage::tagSlot, slotCloseTag})));
            break;
        case ResponderId::ad: out.push_back(tapNodeMove("close the advertisement", tagPath({Stage::tagAd, adCloseTag}))); break;
        case ResponderId::instruction:
            out.push_back(tapNodeMove("close the instructions",
                                      tagPath({Stage::tagInstruction, Qv::GameEventModuleInstruction::tagClose})));
            break;
        // A responder without a case here adds no moves, which leaves the list of moves() empty.
        default: break;
    }
}

// The definition the open module shows, for the key (-1 when this program cannot tell).
int openDefinition(Stage& stage) {
    // A missing module needs no test of its own: casting null gives null, so every branch is
    // passed and the result is -1.
    Qv::GameEventModuleAbstract* module = stage.getModuleById(stage.currentResponderId);
    if (auto* view = dynamic_cast<Qv::GameEventModuleAccessibleImage*>(module)) return view->def.accessibleId;
    if (auto* confirm = dynamic_cast<Qv::GameEventModuleConfirm*>(module)) return confirm->def.confirmId;
    if (auto* lock = dynamic_cast<Qv::GameEventModuleGimicCodeBreak*>(module)) return lock->def.gimicId;
    if (auto* puzzle = dynamic_cast<Qv::GameEventModuleGimicInteractiveButtons*>(module)) return puzzle->def.gimicId;
    if (auto* moving = dynamic_cast<Qv::GameEventModuleSimpleAnimationImage*>(module)) return moving->def.animationId;
    // Block 4 keeps two shops, with other rows.
    if (auto* shop = dynamic_cast<Qv::GameEventModuleShop*>(module)) return shop->shopId;
    return -1;
}

// Counts the thresholds the gold reaches: with 1, 10, 100, 400 and 500, a purse of 120 is class 3
// and so is one of 399, while 400 is class 4. States that differ only within a class get the same
// key, which keeps small changes of gold from multiplying them.
int goldClass(int gold) {
    const auto& thresholds = GameProbe::goldThresholds();
    return static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(), [gold](int t) { return gold >= t; }));
}

void appendSave(std::ostringstream& key) {
    const Qv::PlayerDef player = Qv::ModelPlayer::find();
    // The labels and separators keep neighbouring values apart: without the commas, items 1 and 12
    // would read the same as items 11 and 2.
    key << "|gold" << goldClass(player.gold) << "|items";
    for (int item = 0; item <= highestItemId; ++item)
        if (Qv::ModelPlayer::hasItem(player, item)) key << ',' << item;
    key << "|sys" << player.systemFlag << "|flags";
    // Blocks are numbered from 1, and the value of each is written even when it is 0, so every
    // flag value keeps its place in the key.
    for (unsigned int block = 1; block <= flagBlocks; ++block)
        key << ',' << Qv::ModelPlayerFlag::find(static_cast<unsigned int>(player.id), block).flag;
    for (const ScriptCounter& counter : readScriptCounters()) key << '|' << counter.name << '=' << counter.keyValue;
}

void appendStage(std::ostringstream& key, Stage& stage, bool exactCell) {
    key << "|responder" << stage.currentResponderId << ':' << openDefinition(stage) << "|shown";
    // Goes through the ids as numbers, so it relies on the modules' ids lying between these two.
    // Ids without a module are passed over.
    for (unsigned int id = ResponderId::message; id <= ResponderId::instruction; ++id) {
        Qv::GameEventModuleAbstract* module = stage.getModuleById(id);
        if (module && module->isShown()) key << ',' << id;
    }
    key << "|selected" << selectedItem(stage);
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    if (!floor) return;
    const int hero = floor->getCurrentHeroObjectId();
    key << "|floor" << floor->getFloorNumber() << "|block" << floor->getCurrentBlockId() << "|hero" << hero;
    // Without the exact cell, two states whose hero stands elsewhere in the same block share a key
    // if all else is equal; that keeps the number of states down.
    if (exactCell) key << '@' << cellText(floor->getExistsGameObjectDefByObjectId(hero).address);
    const std::vector<int>& party = floor->getParty();
    key << "|party";
    for (int id : party) key << ',' << id;
    key << "|objects";
    for (const Qv::GameObjectDef& record : floor->getGameObjectDefs()) {
        // The party is listed by id only and the hero by id above. Writing their cells here would
        // bring back the differences that the option leaves out.
        if (record.objectId == hero || std::find(party.begin(), party.end(), record.objectId) != party.end()) continue;
        const Qv::SpriteAbstract* sprite = floor->getObjectSprite(record.objectId);
        // Object 12 in cell 3,4 at frame 1 is written ";12@3,4#1", with an "h" at the end when it
        // is hidden. An object without a sprite counts as hidden.
        key << ';' << record.objectId << '@' << cellText(record.address) << '#'
            << floor->getObjectCurrentFrame(record.objectId) << (sprite && sprite->isVisible() ? "" : "h");
    }
}

}  // namespace

// The key tells amounts of gold apart only at these steps, so a change to the list changes which
// states count as the same. The list is built once, and the reference given out stays valid.
const std::vector<int>& GameProbe::goldThresholds() {
    static const std::vector<int> thresholds = {1, 10, 100, 400, 500};
    return thresholds;
}

// Puts together the scene, the stage if one is running, and the saved game, which is read in every
// scene. What is not written into the key cannot tell two states apart.
std::string GameProbe::stateKey(bool exactCell) {
    std::ostringstream key;
    key << host::runningSceneName();
    if (Stage* stage = Qv::GameProbe::runningStage()) appendStage(key, *stage, exactCell);
    appendSave(key);
    return key.str();
}

// An empty list can mean that the game is not waiting for the player or that nothing here knows a
// move for what is open. The order of the list counts, as the search takes outcomes in the order
// of the moves.
std::vector<Move> GameProbe::moves() {
    std::vector<Move> out;
    if (!Qv::GameProbe::waitsForPlayer()) return out;
    Stage* stage = Qv::GameProbe::runningStage();
    if (!stage) {
        if (std::optional<Move> next = newGameMove()) out.push_back(*next);
        return out;
    }
    if (stage->currentResponderId == ResponderId::floor) {
        if (Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance()) floorMoves(*stage, *floor, out);
    } else {
        moduleMoves(*stage, out);
    }
    return out;
}

// Gives 0 when no stage is running or it has no floor; the floor is asked for only while a stage
// runs.
int GameProbe::floorNumber() {
    Qv::GameFloorAbstract* floor = Qv::GameProbe::runningStage() ? Qv::GameFloorAbstract::getInstance() : nullptr;
    return floor ? floor->getFloorNumber() : 0;
}

// Gives the id of the module that holds the touches although it is not shown, and 0 when there is
// none. Ids up to the floor's are no modules of interest here, and a responder without a module
// also gives 0.
unsigned int GameProbe::hiddenResponder() {
    Stage* stage = Qv::GameProbe::runningStage();
    if (!stage || stage->currentResponderId <= ResponderId::floor) return 0;
    Qv::GameEventModuleAbstract* module = stage->getModuleById(stage->currentResponderId);
    if (!module || module->isShown()) return 0;
    return stage->currentResponderId;
}

}  // namespace explore
