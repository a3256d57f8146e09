/*
 * Stands in for the host: design points become pixel events for the director, and each event is
 * followed by one frame, so its effects can be read when the call returns. tap and drag are
 * sequences of touch calls sharing one touch id. findNode and drawList read what the last frame
 * left. The director is one per process, so a second harness alive at the same time would reset
 * the first one's.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

namespace engine::testing {

namespace {
constexpr int harnessTouchId = 0;
}  // namespace

Harness::Harness(int frameWidth, int frameHeight) {
    Director& director = Director::getInstance();
    director.reset();
    director.setFrameSize(frameWidth, frameHeight);
    director.setAnimationInterval(frameTime);
}

Harness::~Harness() { Director::getInstance().reset(); }

void Harness::touch(InputEvent::Type type, Vec2 designPoint) {
    // Events carry pixels with y from the top, so the point goes through the viewport in force
    // now. With the default viewport (960 high, scale 2), point (10, 20) becomes pixel (20, 920).
    const Vec2 pixel = Director::getInstance().getViewport().pixelFromPoint(designPoint);
    InputEvent event;
    event.type = type;
    event.touchId = harnessTouchId;
    event.pixelX = pixel.x;
    event.pixelY = pixel.y;
    Director::getInstance().handleInput(event);
    step();
}

void Harness::tap(Vec2 designPoint) {
    touch(InputEvent::Type::TouchBegan, designPoint);
    touch(InputEvent::Type::TouchEnded, designPoint);
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    touch(InputEvent::Type::TouchBegan, from);
    // Rounds up to whole frames, at least one: 0.06 s is 3.6 frames, so 4 moves. The small
    // subtraction keeps a quotient a hair above a whole number from adding a move.
    const auto moves = std::max(1L, static_cast<long>(std::ceil(seconds / frameTime - 1e-6)));
    for (long i = 1; i <= moves; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(moves);
        touch(InputEvent::Type::TouchMoved, from + (to - from) * k);
    }
    touch(InputEvent::Type::TouchEnded, to);
}

void Harness::backKey() {
    InputEvent event;
    event.type = InputEvent::Type::BackKey;
    Director::getInstance().handleInput(event);
    step();
}

Scene* Harness::runningScene() const { return Director::getInstance().getRunningScene(); }

Node* Harness::findNode(const std::string& path) const {
    Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    Node* node = scene->getChildren().front();
    size_t start = 0;
    while (node && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(start, end - start);
        // For the last step this lands beyond the path's size and ends the loop. "14/" therefore
        // means the same as "14", while a leading or doubled slash gives an empty step and null.
        start = end + 1;
        if (step.empty()) return nullptr;
        char* rest = nullptr;
        if (step[0] == '#') {
            const long index = std::strtol(step.c_str() + 1, &rest, 10);
            const auto& children = node->getChildren();
            // A lone "#" needs the size test: strtol reads no digits there, returns 0 and leaves
            // `rest` at the terminator, which would pass for "#0".
            if (*rest != '\0' || step.size() == 1 || index < 0 ||
                static_cast<size_t>(index) >= children.size())
                return nullptr;
            node = children[static_cast<size_t>(index)];
        } else {
            const long tag = std::strtol(step.c_str(), &rest, 10);
            if (*rest != '\0') return nullptr;
            node = node->getChildByTag(static_cast<int>(tag));
        }
    }
    return node;
}

const DrawList& Harness::drawList() const { return Director::getInstance().getDrawList(); }

}  // namespace engine::testing
