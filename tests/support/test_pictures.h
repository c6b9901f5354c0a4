// Plain stand-in pictures for tests that need sizes and colours but not the art: each
// is a flat colour with a dark border and a white mark in its top-left corner, so that
// scaling, cropping and orientation all show in a screenshot.
#pragma once

#include <string>

namespace stage::testing {

struct TestPicture {
    const char* name;
    int width, height;
    unsigned rgba; // 0xRRGGBBAA
};

// Writes the pictures the main menu and the engine scenes use into a fresh folder
// and returns its path. The folder lives until the process ends.
const std::string& testPictureFolder();

} // namespace stage::testing
