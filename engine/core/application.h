// The game's application object: the host calls its handlers at launch and when the
// game goes to the background or comes back.
#pragma once

#include <string>

namespace stage {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// What the host shows the game in: a window title and the GL context it asks for.
struct View {
    std::string title;
    ContextAttributes attributes;
    static void setDefaultAttributes(const ContextAttributes& attributes);
    static const ContextAttributes& defaultAttributes();
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();

    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    // Runs once, before the host makes its GL surface.
    virtual void setContextAttributes() {}
};

} // namespace stage
