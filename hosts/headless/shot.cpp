#include "engine/core/stage.h"
#include "engine/platform/play_area.h"
#include "engine/render/draw_list.h"
#include "engine/render/png.h"
#include "engine/render/software/software_renderer.h"
#include "hosts/headless/runner.h"

#include <cmath>

namespace headless {

// The frame a display would show now, drawn in memory: the visible area alone, or a screen
// of width by height with the play area letterboxed in it and the bars filled.
std::string Runner::shot(const std::string& file, int width, int height) {
    stage::Stage& s = stage::Stage::shared();
    stage::DrawList list;
    s.draw(list);
    stage::SoftwareRenderer renderer;
    const stage::Size size = s.visibleSize();
    if (width > 0 && height > 0) {
        const stage::PixelRect area =
            stage::playArea({float(width), float(height)}, size, stage::Fit::Letterbox);
        renderer.setTarget({width, height, area.x, area.y, area.width, area.height});
    }
    renderer.render(list, int(std::lround(size.width)), int(std::lround(size.height)));
    std::string why;
    return stage::savePng(renderer.image(), file, &why) ? "ok" : why;
}

} // namespace headless
