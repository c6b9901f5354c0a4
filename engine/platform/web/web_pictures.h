// Pictures the browser decodes (web_pictures.js): the texture cache's textures for them,
// with the sizes the page knows and no pixels, and the GL renderer's uploader, which
// fills each from the browser's decoded copy. Nothing of a picture's pixels enters the
// module's memory.
#pragma once

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"

#include <memory>
#include <set>
#include <string>

namespace stage::web {

class BrowserPictures : public TextureUploader {
public:
    // The texture of a picture the page delivers; null when it has no such file.
    static std::unique_ptr<Texture> make(const std::string& file);
    // Still on its way from the page, or being decoded: asked for first. A picture that
    // cannot be had is not on its way (it is logged once and draws nothing).
    bool onItsWay(const Texture& texture);
    bool ready(const Texture& texture) override;
    void upload(const Texture& texture) override;

private:
    enum class State { OnItsWay, Ready, Broken };
    State state(const Texture& texture);
    std::set<std::string> reported_;
};

} // namespace stage::web
