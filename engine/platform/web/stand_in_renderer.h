// A minimal WebGL sprite renderer that stands in until the shared GL renderer lands; the
// web host will use that one instead.
#pragma once

#include "engine/render/draw_list.h"

#include <string>

namespace stage::web {

class StandInRenderer : public Renderer {
  public:
    bool init(std::string* why);
    void setTarget(int framebufferWidth, int framebufferHeight);
    void render(const DrawList& list, int width, int height) override;

  private:
    unsigned textureFor(const Texture* texture);
    unsigned program_ = 0, buffer_ = 0, white_ = 0;
    int scale_ = -1;
    int framebuffer_[2] = {0, 0};
};

} // namespace stage::web
