/*
 * Decodes the pictures that a draw list needs and that are not yet uploaded, on several threads at
 * once, and can return freed heap memory to the system.
 */
#include "engine/platform/sdl2/frame_pictures.h"

#include "engine/core/texture.h"
#include "engine/render/draw_list.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stage {

bool decodeNewPictures(const DrawList& list) {
    std::vector<const Texture*> pictures;
    for (const DrawBatch& batch : list.batches())
        if (batch.texture && !batch.texture->gpuHandle && batch.texture->pixelsDeferred)
            pictures.push_back(batch.texture);
    // Batches may share a texture. Sorting brings equal pointers together for unique, and no two
    // threads then decode into the same texture.
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    // A lone picture gains nothing from threads and stays deferred.
    if (pictures.size() < 2) return false;

    // Each picture is decoded into its own texture: the cache's table is only read.
    std::atomic<size_t> next = 0;
    auto decode = [&] {
        // The atomic counter hands out each index once, so a thread that finishes early takes the
        // next picture.
        for (size_t i = next++; i < pictures.size(); i = next++)
            TextureCache::shared().pixels(*pictures[i]);
    };
    // hardware_concurrency may return 0, hence the max. Five pictures on four cores give four
    // threads: three helpers and this one.
    const size_t threads =
        std::min<size_t>({pictures.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(decode);
    decode();
    // The helpers use next and pictures by reference, so they must end before this function
    // returns.
    for (std::thread& helper : helpers) helper.join();
    return true;
}

void releaseDecodingMemory() {
#if defined(__GLIBC__)
    malloc_trim(0); // some 0.4 ms after the main menu's first frame
#endif
}

} // namespace stage
