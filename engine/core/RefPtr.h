#pragma once

#include <utility>

namespace engine {

// A strong reference to a Ref-counted object: retains on taking the pointer, releases when let
// go. Used wherever the engine keeps an object alive (snapshots, call-backs, caches).
template <class T>
class RefPtr {
public:
    // No object.
    RefPtr() = default;
    // Takes one reference to `object` (implicit, so raw pointers pass where a RefPtr goes).
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    // Copies share the object (one more reference); moves take it over.
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() {
        if (object_) object_->release();
    }
    // Takes another object, letting go of the old one.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // The object, or null.
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
