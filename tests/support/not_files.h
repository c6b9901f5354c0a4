// What can stand where a file should and is none: a FIFO that nobody writes (opening it
// blocks), a link to /dev/zero (it never ends), a socket, a folder. A reader of the
// game's files refuses each at once.
#pragma once

#include <string>

namespace stage::testing {

enum class NotAFile { Fifo, EndlessDevice, Socket, Folder };

struct NotAFileCase {
    const char* name;
    NotAFile kind;
};
inline constexpr NotAFileCase kNotFiles[] = {{"a FIFO", NotAFile::Fifo},
                                             {"a link to /dev/zero", NotAFile::EndlessDevice},
                                             {"a socket", NotAFile::Socket},
                                             {"a folder", NotAFile::Folder}};

// Puts one at `path`; false when it cannot.
bool placeNotAFile(const std::string& path, NotAFile kind);

} // namespace stage::testing
