/*
 * Tracks the current application object; a destructor clears the pointer only if it still refers
 * to that object.
 */
#include "engine/director/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace engine
