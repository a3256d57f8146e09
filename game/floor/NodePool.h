#pragma once

#include <cstddef>
#include <vector>

namespace Qv {

// A fixed number of objects handed out and taken back without further allocation. When every
// object is in use, allocation gives null.
template <class T>
class NodePool {
public:
    explicit NodePool(size_t capacity) : storage_(capacity) {
        free_.reserve(capacity);
        for (size_t i = capacity; i > 0; --i) free_.push_back(&storage_[i - 1]);
    }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A cleared object, or null when all are in use.
    T* allocate() {
        if (free_.empty()) return nullptr;
        T* object = free_.back();
        free_.pop_back();
        *object = T{};
        return object;
    }
    // Takes back an object handed out by this pool.
    void release(T* object) { free_.push_back(object); }

private:
    std::vector<T> storage_;
    std::vector<T*> free_;
};

}  // namespace Qv
