#pragma once

#include <set>
#include <string>
#include <vector>

namespace Qv {

// What the script source of one block names: the events its launch handles, the messages and
// module definitions it opens, the floor objects it acts on and the walks it orders. An id
// chosen from an array or a list the source fills counts as every value it may take. Every
// reference keeps the source line it was found on.
struct BlockScript {
    // A message (module type 2) or another module definition, in the definition files of
    // `group`.
    struct Definition {
        int line = 0;
        int group = 0;
        int moduleType = 0;
        int id = 0;
    };
    // An object a step acts on, by the name of the push operation.
    struct ObjectUse {
        int line = 0;
        int objectId = 0;
        std::string operation;
    };
    // A scripted walk of an object to a cell.
    struct Walk {
        int line = 0;
        int objectId = 0;
        int column = 0;
        int row = 0;
    };

    // A push call with an id the lint cannot work out from the source.
    struct Unresolved {
        int line = 0;
        std::string operation;
        std::string expression;
    };

    // A puzzle of objects that every tap turns to their next frame, from `lastFrame` back to
    // `firstFrame` (the statues, the emblems): the objects and the frame that solves each.
    struct FramePuzzle {
        int line = 0;
        std::vector<int> objectIds;
        std::vector<int> solvingFrames;
        int firstFrame = 0;
        int lastFrame = 0;
    };

    int blockId = 0;
    std::string fileName;
    std::set<int> handledEvents;
    std::vector<Definition> definitions;
    std::vector<ObjectUse> objects;
    std::vector<Walk> walks;
    std::vector<Unresolved> unresolved;
    std::vector<FramePuzzle> framePuzzles;
    // Objects a script takes off the floor, makes passable or puts elsewhere: their cells may
    // open up during the story.
    std::set<int> openedObjects;
};

}  // namespace Qv
