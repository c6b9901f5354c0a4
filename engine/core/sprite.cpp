#include "engine/core/sprite.h"

#include "engine/core/texture.h"
#include "engine/render/draw_list.h"

namespace stage {

Sprite* Sprite::create(const std::string& picture) {
    auto* sprite = new Sprite();
    sprite->setPicture(picture);
    sprite->autorelease();
    return sprite;
}

void Sprite::setPicture(const std::string& picture) {
    picture_ = picture;
    texture_ = TextureCache::shared().get(picture);
    setContentSize(texture_ ? Size{float(texture_->width), float(texture_->height)} : Size{});
}

void pictureQuad(const Affine& world, Rect rect, const Texture* texture, uint8_t opacity,
                 Vertex out[4]) {
    const float w = texture && texture->width ? float(texture->width) : 1.0f;
    const float h = texture && texture->height ? float(texture->height) : 1.0f;
    const Vec2 corners[4] = {{rect.minX(), rect.minY()},
                             {rect.maxX(), rect.minY()},
                             {rect.minX(), rect.maxY()},
                             {rect.maxX(), rect.maxY()}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        // Picture rows run top-down while node coordinates run bottom-up.
        out[i] = {p.x, p.y, corners[i].x / w, 1.0f - corners[i].y / h, 255, 255, 255, opacity};
    }
}

void Sprite::draw(DrawList& list, const Affine& world) {
    if (!texture_ || opacity() == 0) return;
    Vertex quad[4];
    pictureQuad(world, {{0, 0}, contentSize()}, texture_, opacity(), quad);
    list.quad(texture_, Blend::Alpha, quad);
}

} // namespace stage
