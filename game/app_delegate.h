#pragma once

#include "engine/core/application.h"

namespace game {

class AppDelegate : public stage::Application {
public:
    ~AppDelegate() override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void setContextAttributes() override;
    void restoreStartingState() override;
    stage::ScreenControls screenControls() const override;
};

// The game's native entry point: logs under "main" and makes the one application object.
stage::Application& nativeMain();

} // namespace game
