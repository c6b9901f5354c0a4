// The game's application object: the host calls its handlers at launch and when the
// game goes to the background or comes back.
#pragma once

#include "engine/core/screen_controls.h"

#include <string>

namespace stage {

// Bits of each channel, of the depth and of the stencil buffer that an application asks
// of its GL context; 0 leaves that to the host.
struct ContextAttributes {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
};

// What the host shows the game in, titled. The attributes an application asks for are
// kept for the host to make its GL surface with.
struct View {
    std::string title;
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
    // Puts the application's own process-wide state back to how a process starts with it:
    // the host calls it at every launch, before anything else of the application.
    virtual void restoreStartingState() {}
    // The running screen's buttons and how it is played, for hosts that play it with keys
    // and gamepads; none by default.
    virtual ScreenControls screenControls() const { return {}; }
};

} // namespace stage
