/*
 * Keeps a pointer to the most recently constructed application and one shared set of default
 * context attributes.
 */
#include "engine/core/application.h"

namespace stage {
namespace {
Application* current = nullptr;
ContextAttributes& defaults() {
    static ContextAttributes a;
    return a;
}
} // namespace

void View::setDefaultAttributes(const ContextAttributes& a) {
    defaults() = a;
}
const ContextAttributes& View::defaultAttributes() {
    return defaults();
}

Application::Application() {
    current = this;
}
Application::~Application() {
    // A newer application may have taken over the pointer, which then stays.
    if (current == this) current = nullptr;
}
Application* Application::shared() {
    return current;
}

} // namespace stage
