/*
 * Runs the tile puzzle as a drag with one finger. show puts the pieces on their places,
 * respondOnTouchesBegan picks one up, respondOnTouchesMoved carries its sprite, and
 * respondOnTouchesEnded either drops it on a place or sends it back. placedPieces is the
 * arrangement that checkPattern compares, and it changes only in drop, so an abandoned drag has
 * nothing to undo there. draggedPieceId tells whether a drag is under way, and draggingTouchId
 * ties it to its finger.
 */
#include "game/modules/GameEventModuleGimicPazzleTile.h"

#include <algorithm>

#include "engine/core/CreateWithInit.h"
#include "engine/input/Touch.h"

namespace Qv {

namespace {
// A dragged piece is drawn this much above the others.
constexpr int dragRaise = 10;
}  // namespace

GameEventModuleGimicPazzleTile* GameEventModuleGimicPazzleTile::create() {
    return engine::createWithInit<GameEventModuleGimicPazzleTile>();
}

void GameEventModuleGimicPazzleTile::show(int group, int gimicId) {
    placedPieces.clear();
    // Ends any drag left from an earlier puzzle; otherwise respondOnTouchesBegan would ignore the
    // touches on this one.
    draggedPieceId = 0;
    if (!openPuzzle(group, gimicId)) return;
    // Piece i starts on area i, so def.areas must be at least as long as def.pieces.
    for (size_t i = 0; i < def.pieces.size(); ++i) {
        const int pieceId = static_cast<int>(def.pieces[i]);
        placedPieces.push_back(pieceId);
        addPiece(def.areas[i].origin, {0.5f, 0.5f}, pieceId, "", tagPieceStartFrom + pieceId,
                 DefGimicPazzleTile::columnPieces, i);
    }
    resume();
}

void GameEventModuleGimicPazzleTile::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches,
                                                           engine::Event*) {
    // This comes before the close button test, so a second finger cannot press the close button
    // during a drag either.
    if (draggedPieceId != 0) return;
    const std::optional<engine::Vec2> point = closeButtonTouchBegan(touches);
    if (!point) return;
    for (const int pieceId : placedPieces) {
        engine::Sprite* sprite = piece(tagPieceStartFrom + pieceId);
        if (!hits(sprite, *point)) continue;
        if (pieceId == 0) return;  // the empty place cannot be picked up
        // The raise is relative, so drop and returnDraggedPiece must take off the same dragRaise,
        // or the piece would climb with every drag.
        sprite->setLocalZOrder(sprite->getLocalZOrder() + dragRaise);
        draggedPieceId = pieceId;
        // Moved and ended touches are matched against this id, so another finger can neither carry
        // nor drop the piece.
        draggingTouchId = touches.front()->getID();
        return;
    }
}

void GameEventModuleGimicPazzleTile::respondOnTouchesMoved(const std::vector<engine::Touch*>& touches,
                                                           engine::Event*) {
    const engine::Touch* touch = draggingTouch(touches);
    engine::Sprite* sprite = touch ? piece(tagPieceStartFrom + draggedPieceId) : nullptr;
    if (!sprite) return;
    const engine::Vec2 finger = convertToNodeSpace(touch->getLocation());
    // The offset keeps the piece visible above the finger: with a height of 80 and an anchor of
    // 0.5 its centre is 40 above the touch.
    sprite->setPosition(finger.x, finger.y + sprite->getContentSize().height * sprite->getAnchorPoint().y);
}

void GameEventModuleGimicPazzleTile::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches,
                                                           engine::Event*) {
    // Without a drag, the touch that ends can only matter to the close button.
    if (draggedPieceId == 0) {
        closeButtonTouchEnded(touches);
        return;
    }
    if (!draggingTouch(touches)) return;  // another finger let go
    const engine::Sprite* sprite = piece(tagPieceStartFrom + draggedPieceId);
    if (!sprite) {
        draggedPieceId = 0;
        return;
    }
    const engine::Vec2 centre = sprite->getPosition();
    const engine::Size size = sprite->getContentSize();
    for (size_t k = 0; k < def.areas.size(); ++k) {
        const engine::Vec2 place = getAbsolutePosition(def.areas[k].origin);
        // The zone's corner lies half a piece below and left of the place's centre, while its
        // extent is the area's own size. A 40 by 40 piece and area at (100, 100) give a zone from
        // (80, 80) to (120, 120). The sprite's centre is tested against it, not the finger.
        const engine::Rect zone({place.x - size.width * 0.5f, place.y - size.height * 0.5f}, def.areas[k].size);
        if (!zone.containsPoint(centre)) continue;
        // The first zone that holds the centre wins, so the order of def.areas settles overlaps.
        // The check has to follow the drop, which is what updates placedPieces.
        drop(k);
        const int eventId = checkPattern();
        if (eventId >= 0) reportLaunch(eventId);
        return;
    }
    returnDraggedPiece();
}

void GameEventModuleGimicPazzleTile::respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches,
                                                               engine::Event* event) {
    GameEventModuleGimicAbstract::respondOnTouchesCancelled(touches, event);
    if (draggedPieceId != 0) returnDraggedPiece();
}

int GameEventModuleGimicPazzleTile::getPatternIndexOfPieceId(int pieceId) const {
    for (size_t k = 0; k < placedPieces.size(); ++k)
        if (placedPieces[k] == pieceId) return static_cast<int>(k);
    return -1;
}

engine::Vec2 GameEventModuleGimicPazzleTile::getRelativePositionByPieceId(int pieceId) const {
    const int place = getPatternIndexOfPieceId(pieceId);
    if (place < 0) return {-1, -1};
    return def.areas[static_cast<size_t>(place)].origin;
}

engine::Vec2 GameEventModuleGimicPazzleTile::getAbsolutePosition(engine::Vec2 point) const { return toScene(point); }

void GameEventModuleGimicPazzleTile::setToCurrentPiecePositionByPieceId(int pieceId) {
    engine::Sprite* sprite = piece(tagPieceStartFrom + pieceId);
    // Without the place test, the (-1, -1) that stands for an unknown piece would be converted to
    // a scene point and the sprite moved there.
    if (!sprite || getPatternIndexOfPieceId(pieceId) < 0) return;
    sprite->setPosition(getAbsolutePosition(getRelativePositionByPieceId(pieceId)));
}

int GameEventModuleGimicPazzleTile::checkPattern() const {
    return firstMatchingEvent(def.patterns, &PiecePatternDef::pattern, placedPieces);
}

std::string GameEventModuleGimicPazzleTile::unsolvableReason() const {
    // Swaps reach every arrangement of the pieces, so a pattern can be laid when it is no
    // longer than the places and needs each piece no more often than the puzzle has it.
    const auto layable = [this](const PiecePatternDef& pattern) {
        // With pieces 1, 2 and 0, the pattern 2, 1 can be laid, but 1, 1 cannot: it needs piece 1
        // twice and the puzzle holds it once.
        if (pattern.pattern.size() > def.pieces.size()) return false;
        return std::all_of(pattern.pattern.begin(), pattern.pattern.end(), [&](int pieceId) {
            const auto needed = std::count(pattern.pattern.begin(), pattern.pattern.end(), pieceId);
            const auto held = std::count(def.pieces.begin(), def.pieces.end(), static_cast<unsigned int>(pieceId));
            // A negative id is refused outright, because the cast above would turn it into a large
            // unsigned number.
            return pieceId >= 0 && needed <= held;
        });
    };
    // An empty reason means that at least one pattern can be laid.
    if (std::any_of(def.patterns.begin(), def.patterns.end(), layable)) return "";
    return def.patterns.empty() ? "it accepts no arrangement" : "no pattern can be laid with its pieces";
}

const engine::Touch* GameEventModuleGimicPazzleTile::draggingTouch(const std::vector<engine::Touch*>& touches) const {
    // draggingTouchId keeps its last value after a drag ends, so it must not be compared unless a
    // piece is held.
    if (draggedPieceId == 0) return nullptr;
    for (const engine::Touch* touch : touches)
        if (touch && touch->getID() == draggingTouchId) return touch;
    return nullptr;
}

void GameEventModuleGimicPazzleTile::returnDraggedPiece() {
    if (engine::Sprite* sprite = piece(tagPieceStartFrom + draggedPieceId)) {
        // placedPieces still names the place the piece was picked up from, because dragging moves
        // only the sprite.
        setToCurrentPiecePositionByPieceId(draggedPieceId);
        sprite->setLocalZOrder(sprite->getLocalZOrder() - dragRaise);
    }
    draggedPieceId = 0;
}

void GameEventModuleGimicPazzleTile::drop(size_t target) {
    const int dragged = draggedPieceId;
    // Looked up before placedPieces is rewritten below. The index is valid because a drag starts
    // only with a piece taken from placedPieces.
    const auto origin = static_cast<size_t>(getPatternIndexOfPieceId(dragged));
    engine::Sprite* sprite = piece(tagPieceStartFrom + dragged);
    sprite->setPosition(getAbsolutePosition(def.areas[target].origin));
    sprite->setLocalZOrder(sprite->getLocalZOrder() - dragRaise);
    const int displaced = placedPieces[target];
    if (displaced > 0 && displaced != dragged)
        if (engine::Sprite* other = piece(tagPieceStartFrom + displaced))
            other->setPosition(getAbsolutePosition(def.areas[origin].origin));
    // With places 1, 2, 3, dropping piece 1 on the third place gives 3, 2, 1. A drop on the
    // piece's own place writes the same value twice and changes nothing.
    placedPieces[origin] = displaced;
    placedPieces[target] = dragged;
    draggedPieceId = 0;
}

}  // namespace Qv
