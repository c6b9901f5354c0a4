/*
 * Draws one picture taken from the TextureCache by name, at the picture's own size, with its bleed
 * added first where it has one. Without a texture nothing is drawn.
 */
#include "engine/core/sprite.h"

#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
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
    // The cache owns the picture and frees it in clear(), so a sprite used after that needs
    // setPicture again. A failed load also resets the size to zero.
    loaded_ = TextureCache::shared().get(picture);
    setContentSize(loaded_ ? loaded_->size : Size{});
}

void Sprite::draw(DrawList& list, const Affine& world) {
    if (!loaded_ || !loaded_->texture || opacity() == 0) return;
    const Tint tint{.a = opacity()};
    // A bleed is drawn for a picture that is neither turned nor sheared.
    if (const auto& bleed = loaded_->bleed; bleed && world.b == 0 && world.c == 0)
        quadBeyond(list, world.applyRect(bleed->area), Stage::shared().visibleSize(),
                   bleed->texture, bleed->uvTopLeft, bleed->uvBottomRight, tint);
    Vertex quad[4];
    if (pictureQuad(world, {{0, 0}, contentSize()}, *loaded_, tint, quad))
        list.quad(loaded_->texture, Blend::Alpha, quad);
}

} // namespace stage
