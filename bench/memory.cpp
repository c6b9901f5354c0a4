/*
 * Asks the kernel for the process's memory and sums the cached textures afresh on each call,
 * keeping no state in between.
 */
#include "bench/memory.h"

#include "engine/core/texture_cache.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024; // kilobytes on Linux
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second field is the resident size in pages; if the file can't be opened or parsed,
        // the result is 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

PictureMemory pictureMemory() {
    PictureMemory m;
    stage::TextureCache::shared().forEach(
        [](stage::Texture& t, void* sum) {
            auto& total = *static_cast<PictureMemory*>(sum);
            ++total.pictures;
            // A 100 by 50 texture counts 10000 bytes as Rgb565, 20000 in any other format.
            const size_t bytes = size_t(t.width) * size_t(t.height) *
                                 (t.format == stage::PixelFormat::Rgb565 ? 2 : 4);
            total.textureBytes += bytes;
            // Capacity rather than size, so reserved but unused room counts too.
            total.pixelBytes += t.pixels.capacity();
            if (t.gpuHandle) total.uploadedBytes += bytes;
        },
        &m);
    return m;
}

} // namespace bench
