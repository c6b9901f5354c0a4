#include "engine/core/stage.h"
#include "engine/render/draw_list.h"
#include "engine/render/png.h"
#include "engine/render/software/software_renderer.h"
#include "hosts/headless/runner.h"

#include <cmath>

namespace headless {

// The frame a display would show now, drawn in memory at the visible size.
std::string Runner::shot(const std::string& file) {
    stage::Stage& s = stage::Stage::shared();
    stage::DrawList list;
    s.draw(list);
    stage::SoftwareRenderer renderer;
    const stage::Size size = s.visibleSize();
    renderer.render(list, int(std::lround(size.width)), int(std::lround(size.height)));
    std::string why;
    return stage::savePng(renderer.image(), file, &why) ? "ok" : why;
}

} // namespace headless
