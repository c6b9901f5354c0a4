/*
 * Asks the page about pictures by file name: make stores the name in the texture, and each later
 * query or upload sends it back as the key.
 */
#include "engine/platform/web/web_pictures.h"

#include "engine/core/log.h"

extern "C" {
int stage_web_picture_size(const char* name, int* size);
int stage_web_picture_state(const char* name);
void stage_web_picture_upload(const char* name, int rgb565);
}

namespace stage::web {

std::unique_ptr<Texture> BrowserPictures::make(const std::string& file) {
    int size[2] = {0, 0};
    if (!stage_web_picture_size(file.c_str(), size)) return nullptr;
    auto texture = std::make_unique<Texture>();
    texture->name = file;
    texture->width = size[0];
    texture->height = size[1];
    return texture;
}

BrowserPictures::State BrowserPictures::state(const Texture& texture) {
    // The page's number is cast straight to the enum, so the order of State's enumerators is a
    // contract: 0, 1, 2.
    const auto state = State(stage_web_picture_state(texture.name.c_str()));
    // insert's second is true only for a new name, so asking every frame logs once.
    if (state == State::Broken && reported_.insert(texture.name).second)
        log("broken picture: %s (the browser cannot decode it)", texture.name.c_str());
    return state;
}

bool BrowserPictures::onItsWay(const Texture& texture) {
    return state(texture) == State::OnItsWay;
}

bool BrowserPictures::ready(const Texture& texture) {
    return state(texture) == State::Ready;
}

void BrowserPictures::upload(const Texture& texture) {
    stage_web_picture_upload(texture.name.c_str(), texture.format == PixelFormat::Rgb565);
}

} // namespace stage::web
