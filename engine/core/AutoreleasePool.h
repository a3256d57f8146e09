#pragma once

#include <vector>

namespace engine {

class Ref;

// The objects whose creator's reference is dropped at the end of the current frame. The
// director drains the pool once per frame; tests may drain it themselves.
class AutoreleasePool {
public:
    // The pool of the process.
    static AutoreleasePool& getInstance();

    // Queues one release of the object for the next drain.
    void addObject(Ref* object);
    // Releases every queued object once (also those queued while draining).
    void drain();

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
