/*
 * Reads an interactive-buttons puzzle and makes its buttons agree with its panels. The nested
 * lists are read first, each through its own function; then fitDistances goes over the buttons and
 * adjusts their distance lists in place. Entry k of such a list belongs to panel k, in file order.
 */
#include "game/modules/DefGimicInteractiveButtons.h"

#include <string>

namespace Qv {

GimicInteractiveButtonDef DefGimicInteractiveButtons::modelize(const DefinitionEntry& dictionary) {
    GimicInteractiveButtonDef def;
    dictionary.read(columnGimicId, def.gimicId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columnCancelEventId, def.cancelEventId);
    dictionary.read(columnSE, def.SE);
    dictionary.read(columnPatterns, def.patterns, &modelizePattern);
    dictionary.read(columnButtons, def.buttons, &modelizeButton);
    dictionary.read(columnPanels, def.panels, &modelizePanel);
    // Has to follow the reading of both lists: the repair needs the number of panels and the state
    // count of each.
    for (size_t i = 0; i < def.buttons.size(); ++i) fitDistances(dictionary, i, def.buttons[i], def.panels);
    return def;
}

PatternDef DefGimicInteractiveButtons::modelizePattern(const DefinitionEntry& dictionary) {
    PatternDef def;
    dictionary.read(columnPatternsEventId, def.eventId);
    dictionary.read(columnPatternsPattern, def.pattern);
    return def;
}

InteractiveButtonDef DefGimicInteractiveButtons::modelizeButton(const DefinitionEntry& dictionary) {
    InteractiveButtonDef def;
    dictionary.readPoint(columnButtonsPoint, def.point);
    dictionary.read(columnButtonsButtonId, def.buttonId);
    dictionary.read(columnButtonsPanelChangeDistance, def.panelChangeDistance);
    return def;
}

InteractivePanelDef DefGimicInteractiveButtons::modelizePanel(const DefinitionEntry& dictionary) {
    InteractivePanelDef def;
    dictionary.readPoint(columnPanelsPoint, def.point);
    dictionary.read(columnPanelsPanelId, def.panelId);
    dictionary.read(columnPanelsPatterns, def.patterns);
    dictionary.read(columnPanelsDefaultPattern, def.defaultPattern);
    return def;
}

void DefGimicInteractiveButtons::fitDistances(const DefinitionEntry& dictionary, size_t buttonIndex,
                                              InteractiveButtonDef& button,
                                              const std::vector<InteractivePanelDef>& panels) {
    // The path used in the log, such as "buttons[2].panelChangeDistance" for the third button.
    const std::string key = std::string(columnButtons) + "[" + std::to_string(buttonIndex) + "]." +
                            columnButtonsPanelChangeDistance;
    std::vector<int>& distances = button.panelChangeDistance;
    if (distances.size() != panels.size()) {
        dictionary.report(key, "holds " + std::to_string(distances.size()) + " distances for " +
                                   std::to_string(panels.size()) + " panels; " +
                                   (distances.size() < panels.size() ? "the missing ones are 0"
                                                                     : "the extra ones are ignored"));
        // After this both lists have the same length, so the loop below can index panels with k.
        distances.resize(panels.size(), 0);
    }
    for (size_t k = 0; k < distances.size(); ++k) {
        const int states = panels[k].patterns;
        int& distance = distances[k];
        // Without a positive state count there is no range to fit to, and the modulo below would
        // divide by zero for 0.
        if (states <= 0 || (distance >= 0 && distance < states)) continue;
        // A C++ remainder keeps the sign of the dividend, hence the added states and second
        // modulo: with 4 states, −1 gives −1, then 3, then 3, while 6 gives 2, then 6, then 2. The
        // wider type keeps the sum from overflowing int.
        const int fitted = static_cast<int>((static_cast<long long>(distance) % states + states) % states);
        dictionary.report(key + "[" + std::to_string(k) + "]",
                          std::to_string(distance) + " is outside 0 to " + std::to_string(states - 1) +
                              " for a panel of " + std::to_string(states) + " states; taken as " +
                              std::to_string(fitted));
        distance = fitted;
    }
}

}  // namespace Qv
