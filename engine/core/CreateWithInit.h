#pragma once

#include <new>
#include <utility>

namespace engine {

// The create() pattern: allocates a T, runs its init(args...), and on success hands the
// creator's reference to the autorelease pool and returns the object; on failure deletes it and
// returns null.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
