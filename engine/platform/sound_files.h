// The sound files the hosts' audio engines are asked for, by name in the assets folder.
#pragma once

#include <cstddef>
#include <string>

namespace stage {

// Sound files above this size are refused, so that a stray huge file cannot exhaust memory
// (minutes of music at a high bitrate; the game's own are a few hundred kilobytes).
inline constexpr size_t kSoundFileLimit = 8u << 20;

// Whether the file exists and is no bigger than the limit; logs one line the first time a
// file is asked for that does not or is.
bool checkSoundFile(const std::string& file);
// Forgets which sounds were reported, for a host that launches again.
void forgetSoundChecks();

} // namespace stage
