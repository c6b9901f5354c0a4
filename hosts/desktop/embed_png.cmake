# Writes a PNG file's bytes as a C++ array, for the window's icon and the pause cover: the
# program carries them, whatever assets folder it plays from.
file(READ ${PNG} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
file(WRITE ${OUT} "// Made from ${PNG} by embed_png.cmake.\n#pragma once\n\n"
    "inline constexpr unsigned char ${NAME}[] = {${bytes}};\n")
