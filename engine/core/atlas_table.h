// The picture table of the asset build: the pages, and where on them each picture is.
#pragma once

#include "engine/render/texture.h"

#include <map>
#include <string>
#include <string_view>

namespace stage {

struct AtlasEntry {
    std::string page;
    int x = 0, y = 0, width = 0, height = 0; // the part on the page, from its top-left
    // What of the picture the part stands for, from the picture's top-left; the part may
    // have fewer pixels (a picture of one colour), stretched when drawn.
    int left = 0, top = 0, shownWidth = 0, shownHeight = 0;
    int pictureWidth = 0, pictureHeight = 0;
};

// A picture's setting carried on beyond its edges (a backdrop's), for the bars that a
// window of another shape leaves around the play area: a part of a page that stands for a
// rectangle around the picture, in its coordinates from its top-left corner.
struct AtlasBleed {
    std::string page;
    int x = 0, y = 0, width = 0, height = 0;                // the part on the page
    int left = 0, top = 0, coverWidth = 0, coverHeight = 0; // what it covers; may be negative
};

struct AtlasTable {
    std::map<std::string, PixelFormat> pages;
    std::map<std::string, AtlasEntry> pictures;
    std::map<std::string, AtlasBleed> bleeds; // by the picture they carry on
    int skippedLines = 0;
    std::string firstFault; // "line N: why", for the one log line a broken table gets
};

// Lines it cannot use are skipped and counted; the rest of the table still serves.
AtlasTable parseAtlasTable(std::string_view text);

} // namespace stage
