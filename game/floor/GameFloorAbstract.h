#pragma once

#include <string>
#include <vector>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "game/app/GameEventFloorDelegate.h"
#include "game/app/Respondable.h"
#include "game/floor/FloorEffects.h"
#include "game/floor/FloorGrid.h"
#include "game/floor/GameObjectDef.h"

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

namespace Qv {

class GameBlockAbstract;
class GameEventDelegate;
class GameEventItemDelegate;
class GameFloorDelegate;
class SpriteAbstract;
class SpritePerson;

// The layer that shows the floor the hero is on: tiles, placed objects and persons on a grid of
// 32-point cells (column 0 at the left, row 0 at the top). It keeps the terrain grid and the
// placed-object list in step, turns taps into walk requests to the current block, walks
// sprites along routes with the party trailing the hero, scrolls between the areas of the
// floor, and carries out the floor operations of event scripts. One floor exists at a time.
//
// A concrete floor sets floorNumber, gridSize, blockIds, transferPoints and party in its init()
// before calling this class's init(), and is listed in GameClasses.cpp.
class GameFloorAbstract : public engine::Layer, public GameEventFloorDelegate, public Respondable {
public:
    // Sprite tag of object n: tagObjectStartFrom + n.
    static constexpr int tagObjectStartFrom = 100;
    // Tag of the scroll of a transfer, run on the floor layer.
    static constexpr int tagTransferAction = 1;
    // Tag of the colour layer of runWhiteOut.
    static constexpr int tagWhiteOutLayer = FloorEffects::tagWhiteOutLayer;
    // Width and height of a cell in points.
    static constexpr float cellSize = 32;
    // Seconds a walker takes for one cell.
    static constexpr float stepDuration = 0.07f;

    // Set by the stage before rendering: x is added to every column position, y is the distance
    // from the top of the visible area down to the top edge of the grid.
    static engine::Point& defaultPosition;
    // Taps outside this rectangle (screen points) are ignored; set by the stage.
    static engine::Rect& respondableArea;

    // Releases the current floor and makes a new one of the class registered for the number;
    // without such a class there is no current floor afterwards (logged).
    static void enter(int floorNumber, unsigned int previousFloorNumber = 0);
    // The current floor, or null.
    static GameFloorAbstract* getInstance();
    // Drops the current floor.
    static void releaseInstance();
    // Whether floor `floorNumber` has a floor class and its floor and object files; logs an error
    // naming what is missing when it has not.
    static bool canEnter(int floorNumber);

    // The base initialisation, run by the concrete floor after it has set its numbers: hero 0,
    // anchored at the bottom-left corner, as large as the visible area, first block current.
    bool init() override;

    // Reads the floor file, draws the tiles and places the initial objects of the object file.
    void render();
    // Chooses the block the player starts in; the base keeps the first block.
    virtual void setDefaultBlock() {}
    // The block instance of the current block id.
    virtual GameBlockAbstract* getInitialGameBlock();
    // Gives every block of the floor, in order, its delegates and lets it restore its objects.
    void loadAllBlocks(GameEventDelegate* eventDelegate, GameEventFloorDelegate* floorDelegate,
                       GameEventItemDelegate* itemDelegate);
    // The receiver of onTransfered (the stage); not owned.
    void setFloorDelegate(GameFloorDelegate* delegate) { floorDelegate = delegate; }
    GameFloorDelegate* getFloorDelegate() const { return floorDelegate; }

    // Scrolls to the next area when `address` is a transfer point and no scroll is running.
    virtual void transferIfNeeded(engine::Vec2 address);
    // Places the sprite of an object record (and blocks its cell unless it is passable).
    virtual void putObjectWithDef(const GameObjectDef& record);
    // Places the sprite of a person record, walking on the spot in its first direction.
    virtual void putPersonWithDef(const GameObjectDef& record);
    // The live record of the first placed object with the id; when there is none, a shared
    // record whose objectId is −1.
    virtual GameObjectDef& getExistsGameObjectDefByObjectId(int objectId);
    // A copy of what stands at the address, the current hero left out: the first record with a
    // positive event, else the last match, else a fresh record (objectId −1, event 0).
    GameObjectDef getGameObjectDefAtAddress(engine::Vec2 address) const;
    // Moves every follower one step behind the hero along the hero's route.
    virtual void partyFollow(engine::Vec2 oldHeroAddress, engine::Vec2 newHeroAddress,
                             const std::vector<int>& heroRoute);

    // --- Respondable: the floor reacts to the first touch of a began event only ---
    void show(int group, int definition) override {}
    void dismiss() override {}
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}

    // --- GameEventFloorDelegate ---
    int getObjectCurrentFrame(int objectId) override;
    int getCurrentHeroObjectId() override { return currentHeroObjectId; }
    // The base floor has no transfer table: nothing happens.
    void transfer(engine::Vec2 address) override {}
    void addParty(int objectId) override;
    void removeParty(int objectId) override;
    void moveTo(int objectId, engine::Vec2 address) override;
    void moveBy(int objectId, engine::Vec2 offset) override;
    void turn(int objectId, unsigned int direction) override;
    void walk(int objectId) override;
    void jump(int objectId, float height) override;
    void shake(int objectId, unsigned int count) override;
    void animate(int objectId, std::vector<int> frames, int loops, float delayPerFrame) override;
    // Effects 1 to 7 (see the run… operations); other numbers do nothing.
    void runSpecificEffect(int effect, int argument) override;
    // The person's dance.
    void runClearAction(int objectId) override;
    void putAdditionalObjectWithObjectId(int objectId) override;
    void removeObjectWithObjectId(int objectId) override;
    void animateObjectWithObjectId(int objectId, std::vector<int> frames, float delayPerFrame, int loops) override;
    void changeObjectFrameWithObjectId(int objectId, int frame) override;
    void changeObjectZOrderWithObjectId(int objectId, int zOrder) override;
    void changeObjectPassibilityWithObjectId(int objectId, bool passable) override;
    void changeObjectAddressWithObjectId(int objectId, engine::Vec2 address) override;

    // --- effects, started at once and not waited for ---
    // Fades a white layer over the whole grid in 3 s (z-order 1000); it stays.
    virtual void runWhiteOutFloor3();
    // Statues flash on the free cells of the floor's statue hall, then vanish; floor three has
    // one, the base floor logs that it has none.
    virtual void runFillWithStatue();
    // The object's sprite flies up out of the visible area in 2 s.
    virtual void runFlyAwayAction(int objectId);
    // Fades the dark-red layer tagged tagWhiteOutLayer in over 1 s, creating it the first time.
    virtual void runWhiteOut();
    // Fades the layer of runWhiteOut out over 2 s, when it exists.
    virtual void runWhiteOutResume();
    // Fades a black layer to opacity 192 over 1 s at the given z-order; it stays.
    virtual void runBlackOut(int zOrder);

    // --- grid and screen conventions ---
    // The bottom-left corner of the cell, in the floor layer's coordinates.
    engine::Point addressToRealPoint(engine::Vec2 address) const;
    // column + row × width.
    int addressToIndex(engine::Vec2 address) const;
    // (index mod width, ⌊index ÷ width⌋).
    engine::Vec2 indexToAddress(int index) const;
    // Whether the address is a cell of the grid.
    bool isInsideGrid(engine::Vec2 address) const;
    static bool isSameAddress(engine::Vec2 a, engine::Vec2 b);
    // Whether the cells share an edge.
    static bool isNeighbourAddress(engine::Vec2 a, engine::Vec2 b);
    // 1 when `to` is on a larger row, 2 on a smaller row, else 3 on a larger column, 4 on a
    // smaller column, 0 for the same cell.
    static int directionBetween(engine::Vec2 from, engine::Vec2 to);
    // The route of a walk over `grid` with the floor's grid size (see RouteInspector).
    std::vector<int> inspectRoute(const std::vector<int>& grid, int objectId, engine::Vec2 from,
                                  engine::Vec2 to) const;

    // --- state ---
    int getFloorNumber() const { return floorNumber; }
    int getCurrentBlockId() const { return currentBlockId; }
    const std::vector<int>& getTerrain() const { return terrain; }
    // The terrain value of a cell; 0 outside the grid.
    int getTerrainValueAt(engine::Vec2 address) const;
    const std::vector<GameObjectDef>& getGameObjectDefs() const { return gameObjectDefs; }
    const std::vector<int>& getParty() const { return party; }
    // The cells that move the view to another area when the hero reaches them.
    const std::vector<engine::Point>& getTransferPoints() const { return transferPoints; }
    // The sprite tagged for the object id, or null.
    SpriteAbstract* getObjectSprite(int objectId) const;
    // Whether the scroll of a transfer is running.
    bool isTransferring() const;

protected:
    GameFloorAbstract() = default;

    // Runs the 0.5 s scroll of a transfer by `offset`, makes `nextBlockId` current and tells the
    // floor delegate at once.
    void scrollToBlock(engine::Vec2 offset, int nextBlockId);
    // Tiles are drawn below every object.
    static constexpr int tileZOrder = 200;
    // The sprite of tile picture "field_<tile>.png", shared through its batch node's texture,
    // anchored at its bottom-left corner at `position`; null (logged) when the picture is missing.
    static engine::Sprite* createTileSprite(int tile, engine::Point position);
    // The cell under a touch at a screen point, counting the layer's scroll.
    engine::Vec2 touchedAddress(engine::Point location) const;
    // The route the current hero would take for a tap on `address` (empty without a hero).
    std::vector<int> heroRouteTo(engine::Vec2 address);

    // One action per route index: the 0.07 s step to the cell with the z-order update and, for a
    // person, the pose of the step.
    std::vector<engine::FiniteTimeAction*> createMoveSequence(const std::vector<int>& route,
                                                              const GameObjectDef& record) const;
    // The direction a walker faces at the end of a route towards `target`.
    int getMoveSequenceLastDirection(const std::vector<int>& route, engine::Vec2 target,
                                     const GameObjectDef& record) const;
    // The direction a person faces now (its sprite's, else its record's default frame).
    int storedDirectionOf(const GameObjectDef& record) const;
    // Re-orders a walking sprite to 500 + the row it stands on.
    void moveSequenceEachStepCallback(engine::Node* sprite);
    // The end of a scripted move: the person walks on the spot, then the script goes on.
    void onMoved(SpriteAbstract* sprite);
    // A person walks on the spot in its stored direction; an object does nothing.
    void walkViaCallback(engine::Node* sprite);
    // A person turns towards the current hero (or keeps its direction when on the hero's cell).
    void turnViaCallback(engine::Node* sprite);

    // Statues flash on every cell of the rectangle from `firstCell` to `lastCell` where no
    // object but the hero stands (columns outer, rows inner), then vanish.
    void fillWithStatues(engine::Vec2 firstCell, engine::Vec2 lastCell);
    // Writes a terrain value; addresses outside the grid are ignored.
    void setTerrainValueAt(engine::Vec2 address, int value) { grid.setTerrainValueAt(address, value); }
    // The file the floor's objects come from, for log lines.
    std::string objectFileName() const;

    // The terrain, the records and the address arithmetic, without pictures.
    FloorGrid grid;
    GameFloorDelegate* floorDelegate = nullptr;
    int currentHeroObjectId = 0;
    std::vector<int> party;
    int floorNumber = 0;
    unsigned int previousFloorNumber = 0;
    int currentBlockId = 0;
    std::vector<int> blockIds;
    // The grid's size, terrain and records under the names the floors use.
    engine::Size& gridSize = grid.size;
    std::vector<int>& terrain = grid.terrain;
    std::vector<GameObjectDef>& gameObjectDefs = grid.records;
    std::vector<engine::Point> transferPoints;

private:

    // The block the floor reports to: the block handler's instance for the current block id.
    GameBlockAbstract* getCurrentBlock() const;
    SpritePerson* getPersonSprite(int objectId) const;
    // Places the sprite of a record by its type; other types get none.
    void placeObject(const GameObjectDef& record);
    // Adds the sprite of a placed record at its cell.
    void addObjectSprite(SpriteAbstract* sprite, const GameObjectDef& record, int zOrder);
    void placeTile(int tile, int column, int row);
    // Whether an object's address lies in the grid; logs the file and the keys when not.
    bool isPlaceable(const GameObjectDef& record) const;
    engine::FiniteTimeAction* createZOrderUpdate() const;
    // The frames "object_<imageId>_<f>.png" of a record as an animation.
    // Runs frames of a placed object's picture `loops` times, for ever when loops is below 1;
    // `stopOthers` first stops the sprite's other actions.
    void runObjectAnimation(int objectId, const std::vector<int>& frames, float delayPerFrame, int loops,
                            bool stopOthers);
    engine::Animate* createObjectAnimation(const GameObjectDef& record, const std::vector<int>& frames,
                                           float delayPerFrame, unsigned loops) const;
    float visibleHeight() const;
};

}  // namespace Qv
