#pragma once

#include <string>
#include <vector>

namespace explore {

// One move of the player: a label for the reports and the replay lines that carry it out
// (the lines that carry it to its end are added when it is played).
struct Move {
    std::string label;
    std::vector<std::string> lines;
};

}  // namespace explore
