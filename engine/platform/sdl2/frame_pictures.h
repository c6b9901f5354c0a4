// The pictures a frame draws for the first time, decoded side by side before the renderer
// uploads them one after another: a screen's first frame brings several at once (the main
// menu eight, a task scene some thirty), and decoding is most of what that frame costs.
#pragma once

namespace stage {

class DrawList;

// Decodes the deferred pixels of every picture in `list` not uploaded yet, on up to eight
// threads, this one among them; with one such picture or none it leaves the decoding to
// the renderer. The texture cache must not change meanwhile: the caller waits here.
// Returns whether it decoded any.
bool decodeNewPictures(const DrawList& list);

// The helper threads decode into memory pools of their own, which keep what the renderer
// frees once it has uploaded the pixels: this hands that back (over every screen, some
// 17 MB of the process's peak). For after a frame that decoded pictures.
void releaseDecodingMemory();

} // namespace stage
