#pragma once

#include <string>
#include <vector>

namespace explore {

// What a move came to when it was carried to its end.
struct Outcome {
    enum class Kind {
        state,        // the game waits for the player on the stage again
        ending,       // the game left the stage for another scene (game over, credits, title, ...)
        exit,         // the hero left the floors being searched
        fault,        // a crash, a script that keeps the touches, a module holding them unseen
        unavailable,  // a line of the move could not be carried out (nothing to tap)
    };
    Kind kind = Kind::state;
    std::string key;                        // the state key after the move
    std::string scene;                      // the running scene's class after the move
    int floor = 0;                          // the floor after the move (0 off the stage)
    std::vector<std::string> lines;         // every replay line run: the move's and the carrying ones
    std::vector<std::string> achievements;  // submitted during the move, in order
    std::vector<std::string> faults;        // what went wrong (the fault, warnings and errors logged)

    // One line of text (no newline inside) and back, for the pipes between processes.
    std::string encode() const;
    static bool decode(const std::string& text, Outcome& out);
    static const char* kindName(Kind kind);
};

}  // namespace explore
