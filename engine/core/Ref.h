#pragma once

namespace engine {

// Base of every object whose lifetime is shared through an intrusive reference count. A new
// object starts with one reference, owned by whoever created it.
class Ref {
public:
    // Counted objects are shared, never copied.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands the creator's reference to the autorelease pool, which drops it at the end of the
    // frame; returns this object.
    Ref* autorelease();
    // Number of references currently held.
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Hands a newly made object to the autorelease pool and returns it (the create() pattern for
// objects without a failing init step).
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
