#pragma once

namespace engine {

// Something the event dispatcher delivers to listeners.
class Event {
public:
    enum class Type { Touch, Keyboard };

    // An event of the given kind.
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }

private:
    Type type_;
};

}  // namespace engine
