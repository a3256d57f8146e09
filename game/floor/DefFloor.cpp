/*
 * Turns a floor's plist into a FloorDef for a grid size given by the caller. The two halves are
 * fitted differently: terrain is joined into one flat list of exactly the needed length, while
 * tile rows keep their shape and are only cut where they stick out. Size mismatches are reported
 * and repaired, not refused.
 */
#include "game/floor/DefFloor.h"

#include <algorithm>
#include <string>

#include "engine/core/Plist.h"
#include "game/modules/DefinitionFile.h"

namespace Qv {

namespace {

std::string rowKey(const char* key, size_t row) { return std::string(key) + "[" + std::to_string(row) + "]"; }

std::vector<int> terrainCells(const DefinitionEntry& root, size_t width, size_t height) {
    std::vector<std::vector<int>> rows;
    root.read(DefFloor::columnTerrain, rows);
    std::vector<int> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != width)
            root.report(rowKey(DefFloor::columnTerrain, r),
                        "holds " + std::to_string(rows[r].size()) + " cells, the grid is " + std::to_string(width) +
                            " wide");
        // Rows are joined without being aligned to the width. At width 3, rows of 2 and 4 cells
        // fill a 3 x 2 grid exactly, but the first value of the second row lands in column 2 of
        // row 0.
        cells.insert(cells.end(), rows[r].begin(), rows[r].end());
    }
    const size_t needed = width * height;
    if (cells.size() != needed) {
        root.report(DefFloor::columnTerrain,
                    "holds " + std::to_string(cells.size()) + " cells, the grid needs " + std::to_string(width) +
                        " x " + std::to_string(height) + " = " + std::to_string(needed) +
                        (cells.size() < needed ? "; the missing cells are blocked" : "; the extra cells are ignored"));
        // Pads with blocked cells or cuts the surplus, so that each cell index of the grid has a
        // value.
        cells.resize(needed, 0);
    }
    return cells;
}

std::vector<std::vector<int>> tileRows(const DefinitionEntry& root, size_t width, size_t height) {
    std::vector<std::vector<int>> rows;
    root.read(DefFloor::columnImage, rows);
    if (rows.size() > height) {
        root.report(DefFloor::columnImage, "holds " + std::to_string(rows.size()) + " rows, the grid has " +
                                               std::to_string(height) + "; the extra rows are ignored");
        rows.resize(height);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        // Short rows pass without a report, as a missing tile simply means no picture there.
        if (rows[r].size() <= width) continue;
        root.report(rowKey(DefFloor::columnImage, r), "holds " + std::to_string(rows[r].size()) +
                                                          " cells, the grid is " + std::to_string(width) +
                                                          " wide; the extra cells are ignored");
        rows[r].resize(width);
    }
    return rows;
}

}  // namespace

FloorDef DefFloor::read(int floor, int width, int height) {
    const std::string name = DefinitionFile::fileName(table, floor);
    const engine::Value root = engine::Plist::readFile(name);
    return modelize(DefinitionEntry(root, name, ""), width, height);
}

FloorDef DefFloor::modelize(const DefinitionEntry& root, int width, int height) {
    // A negative size becomes 0; cast directly, -1 would turn into a huge unsigned number and the
    // resize would ask for that many cells.
    const size_t columns = static_cast<size_t>(std::max(width, 0));
    const size_t rows = static_cast<size_t>(std::max(height, 0));
    return FloorDef{terrainCells(root, columns, rows), tileRows(root, columns, rows)};
}

}  // namespace Qv
