#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

namespace Qv {

// What the title's instruction overlay and the stage's instruction module share: the panel,
// the bobbing arrow, one dot per page with a marker drawn over the dot of the page on screen,
// the picture files, and where the pages and the close button go.
class InstructionPanel {
public:
    static constexpr const char* panelFile = "instruction_bg.png";
    static constexpr const char* closeOffFile = "instruction_close_off.png";
    static constexpr const char* closeOnFile = "instruction_close_on.png";
    static constexpr const char* dotFile = "instruction_navigator_on.png";
    static constexpr const char* markerFile = "instruction_navigator_off.png";
    // The z-order of the arrow, the dots, the markers and the module's pages.
    static constexpr int contentZOrder = 500;

    // The picture of page p (from 1): "instruction_page_<p>.png".
    static std::string pageFile(int page);

    // Adds the panel, the arrow and the dots with their markers to `layer`; the marker of page p
    // is tagged `navigatorTagStartFrom` + p and only the first page's is shown.
    void build(engine::Node* layer, int pageCount, int navigatorTagStartFrom);
    // Where a page goes, with the anchor (0.5, 0).
    engine::Vec2 pagePosition() const;
    // Where the close button goes, with the anchor (1, 0).
    engine::Vec2 closePosition() const;
    // Shows or hides page p, the child of `pages` tagged `pageTagStartFrom` + p, with its marker.
    void setPageShown(engine::Node* pages, int pageTagStartFrom, int page, bool shown) const;

private:
    engine::Node* layer = nullptr;
    int navigatorTagStartFrom = 0;
    engine::Vec2 panelPosition;
    engine::Size panelSize;
};

}  // namespace Qv
