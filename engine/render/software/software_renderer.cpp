/*
 * Draws a DrawList on the CPU into image_, following the sampling and blending rules of GL. render
 * makes an opaque black image of the target's size, works out how visible units map to pixels, and
 * sends the part beyond the visible area and then the visible part through drawPart, each with its
 * own clip. drawPart turns vertices into corners in image coordinates, y down, and triangle fills
 * them pixel by pixel, sampling the texture and blending into image_.
 */
#include "engine/render/software/software_renderer.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// Texel fetch clamped to the edge, as GL_CLAMP_TO_EDGE does.
void texel(const Texture& t, int x, int y, float out[4]) {
    // The clamp needs a side of at least 1, which drawPart makes sure of before it passes a
    // texture on.
    x = std::clamp(x, 0, t.width - 1);
    y = std::clamp(y, 0, t.height - 1);
    // Four bytes per texel, row by row: in a picture 4 wide, texel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const uint8_t* p = &t.pixels[(size_t(y) * size_t(t.width) + size_t(x)) * 4];
    for (int i = 0; i < 4; ++i) out[i] = p[i] / 255.0f;
}

// Bilinear sampling with texel centres at (i + 0.5) / size, as GL_LINEAR does.
void sample(const Texture& t, float u, float v, float out[4]) {
    // In a picture 4 wide, u 0.375 gives x 1.0, exactly texel 1, while u 0.5 gives 1.5, an even
    // mix of texels 1 and 2.
    const float x = u * float(t.width) - 0.5f, y = v * float(t.height) - 0.5f;
    // Floor, not a cast: at u 0, x is -0.5, which must become texel -1 with weight 0.5. A cast
    // would give texel 0 and a negative weight.
    const float fx = std::floor(x), fy = std::floor(y);
    const float wx = x - fx, wy = y - fy;
    const int x0 = int(fx), y0 = int(fy);
    float c00[4], c10[4], c01[4], c11[4];
    texel(t, x0, y0, c00);
    texel(t, x0 + 1, y0, c10);
    texel(t, x0, y0 + 1, c01);
    texel(t, x0 + 1, y0 + 1, c11);
    for (int i = 0; i < 4; ++i) {
        const float top = c00[i] + (c10[i] - c00[i]) * wx;
        const float bottom = c01[i] + (c11[i] - c01[i]) * wx;
        out[i] = top + (bottom - top) * wy;
    }
}

// Twice the signed area of the triangle a, b, p. With y down, (0,0), (4,0), (0,4) gives +16;
// swapping two points flips the sign, and 0 means that p is on the line.
double edge(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Pixels exactly on an edge belong to the triangle on one side only (the top-left
// rule), so the two halves of a quad never blend their shared diagonal twice.
bool ownsEdge(double ax, double ay, double bx, double by) {
    // Holds for triangles of positive area with y down, where left edges run upwards and top edges
    // run right. Two neighbours walk a shared edge in opposite directions, so exactly one of them
    // owns it.
    const double dx = bx - ax, dy = by - ay;
    return dy < 0 || (dy == 0 && dx > 0);
}

uint8_t toByte(float v) {
    // Rounds instead of cutting off: 0.5 becomes 128. The clamp also caps additive sums at 255.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void SoftwareRenderer::render(const DrawList& list, int width, int height) {
    // Negative sizes are passed on as zero.
    const FrameTarget t = targetFor(std::max(width, 0), std::max(height, 0));
    image_ = Image(std::max(t.width, 0), std::max(t.height, 0));
    // New pixels start as zeros, so setting each fourth byte gives opaque black, the same as the
    // GL renderer's clear.
    for (size_t i = 3; i < image_.pixels.size(); i += 4) image_.pixels[i] = 255;
    // Must come before the scales below, which divide by both sides.
    if (width <= 0 || height <= 0) return;
    const Place place{t.areaX, t.areaY, double(t.areaWidth) / width, double(t.areaHeight) / height,
                      double(height)};
    // Clip bounds are inclusive, hence the -1. An area without width ends up with x1 below x0 and
    // draws nothing.
    const Clip whole{0, 0, image_.width - 1, image_.height - 1};
    // Cut to the image, so that no pixel index can fall outside image_.
    const Clip area{std::max(t.areaX, 0), std::max(t.areaY, 0),
                    std::min(t.areaX + t.areaWidth, image_.width) - 1,
                    std::min(t.areaY + t.areaHeight, image_.height) - 1};
    // First, so that the visible part covers it where they overlap.
    if (!t.isWhole()) drawPart(list.beyondVertices(), list.beyondBatches(), place, whole);
    drawPart(list.vertices(), list.batches(), place, area);
}

void SoftwareRenderer::drawPart(const std::vector<Vertex>& vertices,
                                const std::vector<DrawBatch>& batches, const Place& place,
                                const Clip& clip) {
    for (const DrawBatch& batch : batches) {
        // loadPixels has to run before triangle, because texel reads the texture's pixels
        // directly.
        const Texture* texture = batch.texture && !batch.texture->loadPixels().empty() &&
                                         batch.texture->width > 0 && batch.texture->height > 0
                                     ? batch.texture
                                     : nullptr;
        if (batch.texture && !texture) continue; // a picture with no pixels draws nothing
        // Takes whole triangles only: a count of 7 draws those at 0 and 3 and leaves the last
        // vertex out.
        for (uint32_t k = 0; k + 2 < batch.count; k += 3) {
            Corner c[3];
            for (uint32_t j = 0; j < 3; ++j) {
                const Vertex& v = vertices[batch.first + k + j];
                // Vertices count y from the bottom and image rows from the top, so y is turned
                // over: y equal to the visible height lands on the top row of the play area.
                c[j] = {place.x + v.x * place.scaleX,
                        place.y + (place.height - v.y) * place.scaleY,
                        v.u,
                        v.v,
                        {v.r / 255.0f, v.g / 255.0f, v.b / 255.0f, v.a / 255.0f}};
            }
            triangle(c[0], c[1], c[2], texture, batch.blend, clip);
        }
    }
}

void SoftwareRenderer::triangle(const Corner& a, const Corner& b0, const Corner& c0,
                                const Texture* texture, Blend blend, const Clip& clip) {
    double area = edge(a.x, a.y, b0.x, b0.y, c0.x, c0.y);
    // The weights are divided by this area, so flat triangles, and corners that make it infinite
    // or NaN, stop here.
    if (area == 0 || !std::isfinite(area)) return;
    // Wind every triangle the same way so that one edge rule serves both orders.
    const Corner& b = area > 0 ? b0 : c0;
    const Corner& c = area > 0 ? c0 : b0;
    // Swapping b and c only changes the sign, so the size is still right for the reordered
    // corners.
    area = std::abs(area);

    // Bounds are clamped while still in double, so far-off corners cannot overflow an int.
    auto lowest = [](double p, double q, double r, int limit) {
        // The limit is one past the last pixel, so a triangle wholly to the right or below starts
        // after its end and its loops do not run.
        return int(std::clamp(std::floor(std::min({p, q, r})), 0.0, double(limit)));
    };
    auto highest = [](double p, double q, double r, int limit) {
        // The floor of -1 does the same for a triangle wholly to the left or above.
        return int(std::clamp(std::ceil(std::max({p, q, r})), -1.0, double(limit)));
    };
    const int x0 = std::max(lowest(a.x, b.x, c.x, image_.width), clip.x0);
    const int y0 = std::max(lowest(a.y, b.y, c.y, image_.height), clip.y0);
    const int x1 = std::min(highest(a.x, b.x, c.x, image_.width - 1), clip.x1);
    const int y1 = std::min(highest(a.y, b.y, c.y, image_.height - 1), clip.y1);
    // Each flag belongs to the edge opposite its corner, matching wa, wb and wc below.
    const bool ownA = ownsEdge(b.x, b.y, c.x, c.y), ownB = ownsEdge(c.x, c.y, a.x, a.y),
               ownC = ownsEdge(a.x, a.y, b.x, b.y);

    for (int py = y0; py <= y1; ++py) {
        // Coverage is tested at pixel centres, as GL does.
        const double sy = py + 0.5;
        // Narrow the row to where the three edges let pixels in, give or take a pixel;
        // the exact test below decides the pixels at the ends.
        double from = x0, to = x1;
        for (const auto& [p, q] : {std::pair{&b, &c}, std::pair{&c, &a}, std::pair{&a, &b}}) {
            const double dy = q->y - p->y;
            // A level edge sets no left or right limit.
            if (dy == 0) continue;
            // Where the edge crosses this row, as a pixel index. A crossing at 10.2 gives 9.7; on
            // a left edge the scan then starts at 8, and pixel 10, with its centre at 10.5, is the
            // first inside.
            const double cross = p->x + (q->x - p->x) * (sy - p->y) / dy - 0.5;
            if (dy < 0)
                from = std::max(from, std::floor(cross) - 1);
            else
                to = std::min(to, std::ceil(cross) + 1);
        }
        for (int px = int(from); px <= int(to); ++px) {
            const double sx = px + 0.5;
            const double wa = edge(b.x, b.y, c.x, c.y, sx, sy);
            const double wb = edge(c.x, c.y, a.x, a.y, sx, sy);
            const double wc = edge(a.x, a.y, b.x, b.y, sx, sy);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            // A centre exactly on an edge counts only for the triangle that owns the edge;
            // otherwise translucent neighbours would blend it twice.
            if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
            // The three edge values add up to the area, so the weights add up to 1, and at corner
            // a they are 1, 0, 0.
            const float la = float(wa / area), lb = float(wb / area), lc = float(wc / area);
            float src[4];
            for (int i = 0; i < 4; ++i) src[i] = a.rgba[i] * la + b.rgba[i] * lb + c.rgba[i] * lc;
            if (texture) {
                float t[4];
                sample(*texture, a.u * la + b.u * lb + c.u * lc, a.v * la + b.v * lb + c.v * lc, t);
                for (int i = 0; i < 4; ++i) src[i] *= t[i];
            }
            const float alpha = std::clamp(src[3], 0.0f, 1.0f);
            if (alpha <= 0) continue; // the clear parts of a picture change nothing
            uint8_t* dst = image_.at(px, py);
            // Only the colours are written, so the image's alpha stays 255.
            for (int i = 0; i < 3; ++i) {
                const float d = dst[i] / 255.0f;
                // With source 0.8, alpha 0.5 and a destination of 102 (0.4), normal blending gives
                // 0.4 + 0.2 = 0.6, or 153, and additive gives 0.4 + 0.4 = 0.8, or 204.
                const float keep = blend == Blend::Additive ? 1.0f : 1.0f - alpha;
                dst[i] = toByte(src[i] * alpha + d * keep);
            }
        }
    }
}

} // namespace stage
