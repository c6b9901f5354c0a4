/*
 * Collects the textures of the list's batches that still need decoding, then shares them between
 * this thread and its helpers through one counter, joining the helpers before it returns.
 */
#include "engine/platform/sdl2/frame_textures.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace stage {

bool decodeNewTextures(const DrawList& list) {
    std::vector<const Texture*> textures;
    for (const DrawBatch& batch : list.batches())
        if (batch.texture && !batch.texture->gpuHandle && batch.texture->pixelsDeferred)
            textures.push_back(batch.texture);
    // Batches can share a texture; sorting puts repeats side by side for unique, so no two threads
    // load the same one.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    if (textures.size() < 2) return false;

    // Each texture is decoded into its own pixels: the cache's tables are only read.
    std::atomic<size_t> next = 0;
    auto decode = [&] {
        for (size_t i = next++; i < textures.size(); i = next++) textures[i]->loadPixels();
    };
    // hardware_concurrency may return 0, hence the max. Three textures on 16 cores give three
    // threads: two helpers and this one.
    const size_t threads =
        std::min<size_t>({textures.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers) helper.join();
    return true;
}

} // namespace stage
