/*
 * Keeps raw pointers to queued objects and releases them in rounds until the queue stays empty.
 */
#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: outlives every Ref
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    while (!objects_.empty()) {
        // Swapping first lets a release queue more objects without growing the vector being looped
        // over.
        draining.swap(objects_);
        for (Ref* object : draining) object->release();
        draining.clear();
    }
}

}  // namespace engine
