#pragma once

#include <cstddef>
#include <vector>

namespace Qv {

// The walkability grid a route search reads: a copy of a floor's terrain values, row-major
// with the top row first, and its size in cells.
class TerrainMap {
public:
    // A grid shorter than width × height is padded with blocked cells.
    TerrainMap(std::vector<int> cells, int width, int height);

    // The value of cell (x, y); 0 for a cell outside the grid.
    int valueAt(int x, int y) const {
        return contains(x, y) ? cells_[static_cast<std::size_t>(indexOf(x, y))] : 0;
    }
    // Whether (x, y) is a cell of the grid.
    bool contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }
    // The index x + y × width of a cell.
    int indexOf(int x, int y) const { return x + y * width_; }
    // The number of cells the grid's size spans.
    int cellCount() const { return width_ * height_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::vector<int> cells_;
    int width_;
    int height_;
};

}  // namespace Qv
