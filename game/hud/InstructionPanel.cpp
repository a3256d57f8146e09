/*
 * Places the parts of an instruction screen around the bottom middle of its panel and switches
 * pages on it. The build call has to come first, since it stores the layer, the marker tag base
 * and the panel's place and size that the position getters and the page switch read. It adds no
 * page pictures; a page and its marker are matched by number, each under its own tag base.
 */
#include "game/hud/InstructionPanel.h"

#include "engine/director/Director.h"
#include "game/modules/FixedSprite.h"
#include "game/modules/PromptArrow.h"

namespace Qv {

namespace {
constexpr int panelZOrder = 200;
constexpr float panelBottom = 62;
constexpr float arrowRise = 24;
constexpr float arrowDrop = 4;
constexpr float arrowPause = 0.4f;
constexpr float pageRise = 48;
constexpr float dotRise = 36;
constexpr float dotSpacing = 24;
constexpr float closeInset = 18;

void setVisibleIfThere(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
}  // namespace

std::string InstructionPanel::pageFile(int page) { return "instruction_page_" + std::to_string(page) + ".png"; }

void InstructionPanel::build(engine::Node* layer, int pageCount, int navigatorTagStartFrom) {
    this->layer = layer;
    this->navigatorTagStartFrom = navigatorTagStartFrom;
    const float width = engine::Director::getInstance().getVisibleSize().width;

    engine::Sprite* panel = FixedSprite::create(panelFile);
    panel->setAnchorPoint({0.5f, 0});
    panel->setPosition(width * 0.5f, panelBottom);
    layer->addChild(panel, panelZOrder);
    panelPosition = panel->getPosition();
    panelSize = panel->getContentSize();

    engine::Sprite* arrow = PromptArrow::create(arrowDrop, arrowPause);
    arrow->setAnchorPoint({0.5f, 0});
    arrow->setPosition(width * 0.5f, panelPosition.y + arrowRise);
    layer->addChild(arrow, contentZOrder);

    // Each dot stands in the middle of a slot 24 wide, and the row is centred on the screen. With
    // 2 pages on a width of 320 the row starts at (320 - 48) / 2 = 136, so the dots stand at 148
    // and 172.
    const float firstDotLeft = (width - static_cast<float>(pageCount) * dotSpacing) * 0.5f;
    for (int page = 1; page <= pageCount; ++page) {
        const engine::Vec2 position(firstDotLeft + dotSpacing * 0.5f + static_cast<float>(page - 1) * dotSpacing,
                                    panelPosition.y + dotRise);
        engine::Sprite* dot = FixedSprite::create(dotFile);
        engine::Sprite* marker = FixedSprite::create(markerFile);
        for (engine::Sprite* sprite : {dot, marker}) {
            sprite->setAnchorPoint({0.5f, 0});
            sprite->setPosition(position);
        }
        marker->setVisible(page == 1);
        // Dot and marker share a position and a z-order, so the marker is added second to lie on
        // top.
        layer->addChild(dot, contentZOrder);
        layer->addChild(marker, contentZOrder, navigatorTagStartFrom + page);
    }
}

engine::Vec2 InstructionPanel::pagePosition() const { return {panelPosition.x, panelPosition.y + pageRise}; }

engine::Vec2 InstructionPanel::closePosition() const {
    // The panel's x is its middle, so half its width leads to the right edge: for x 160 and width
    // 300 this gives 160 + 150 - 18 = 292.
    return {panelPosition.x + panelSize.width * 0.5f - closeInset, panelPosition.y + closeInset};
}

// Touches one page only, so turning a page takes two calls: hide the old one, show the new one.
// The marker is looked up on the layer given to build, the page on `pages`, and a child that is
// not there is skipped.
void InstructionPanel::setPageShown(engine::Node* pages, int pageTagStartFrom, int page, bool shown) const {
    setVisibleIfThere(pages->getChildByTag(pageTagStartFrom + page), shown);
    setVisibleIfThere(layer->getChildByTag(navigatorTagStartFrom + page), shown);
}

}  // namespace Qv
