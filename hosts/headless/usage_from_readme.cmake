# Writes the runner's README as a C++ string, for its --help: the commands and events are
# written down once, there.
file(READ ${README} text)
file(WRITE ${OUT} "// Made from ${README} by usage_from_readme.cmake.\n#pragma once\n\n"
    "inline constexpr const char* kUsage = R\"readme(${text})readme\";\n")
