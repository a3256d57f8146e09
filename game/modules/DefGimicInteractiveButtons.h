#pragma once

#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"
#include "game/modules/GimicInteractiveButtonDef.h"

namespace Qv {

// Reads the interactive-buttons puzzle files "gimic_interactive_buttons_<group>.plist". The key
// "patterns" is the list of accepted patterns at the top level and the number of states inside
// a panel. Every button ends up with one distance per panel in range: a missing distance is 0
// (the panel stays), an extra one is dropped, one outside 0 … states − 1 is taken modulo the
// panel's states; each such repair is logged.
class DefGimicInteractiveButtons : public DefinitionLoader<DefGimicInteractiveButtons, GimicInteractiveButtonDef> {
public:
    static constexpr const char* table = "gimic_interactive_buttons";
    static constexpr const char* columnGimicId = "gimicId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columnCancelEventId = "cancelEventId";
    static constexpr const char* columnSE = "SE";
    static constexpr const char* columnPatterns = "patterns";
    static constexpr const char* columnPatternsEventId = "eventId";
    static constexpr const char* columnPatternsPattern = "pattern";
    static constexpr const char* columnButtons = "buttons";
    static constexpr const char* columnButtonsPoint = "point";
    static constexpr const char* columnButtonsButtonId = "buttonId";
    static constexpr const char* columnButtonsPanelChangeDistance = "panelChangeDistance";
    static constexpr const char* columnPanels = "panels";
    static constexpr const char* columnPanelsPoint = "point";
    static constexpr const char* columnPanelsPanelId = "panelId";
    static constexpr const char* columnPanelsPatterns = "patterns";
    static constexpr const char* columnPanelsDefaultPattern = "defaultPattern";
    static constexpr const char* idColumn = columnGimicId;

    // The puzzle of one dictionary, with its patterns, buttons and panels.
    static GimicInteractiveButtonDef modelize(const DefinitionEntry& dictionary);

private:
    static PatternDef modelizePattern(const DefinitionEntry& dictionary);
    static InteractiveButtonDef modelizeButton(const DefinitionEntry& dictionary);
    static InteractivePanelDef modelizePanel(const DefinitionEntry& dictionary);
    // Gives the button exactly one in-range distance per panel, logging every repair.
    static void fitDistances(const DefinitionEntry& dictionary, size_t buttonIndex, InteractiveButtonDef& button,
                             const std::vector<InteractivePanelDef>& panels);
};

}  // namespace Qv
