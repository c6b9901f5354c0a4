// Screenshot references: a picture compared with tests/data/golden/NAME.png under a
// tolerance. With FOURTEEN_DAYS_UPDATE_GOLDEN=1 in the environment the reference is
// written anew instead (look at it before committing it).
#pragma once

#include "engine/render/image.h"

#include <string>

namespace stage::testing {

struct Tolerance {
    int channel = 8;       // levels a channel may differ by without counting
    double pixels = 0.002; // share of pixels that may differ by more
};

// Empty when the picture matches (or the reference was rewritten); else what differs.
// A failing picture is saved beside the build as NAME.actual.png for a look.
std::string matchGolden(const stage::Image& image, const std::string& name,
                        Tolerance tolerance = {});

} // namespace stage::testing
