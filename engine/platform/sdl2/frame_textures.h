// The textures (pages, or pictures of their own) a frame draws for the first time, decoded
// side by side before the renderer uploads them one after another: a screen's first frame
// brings several at once (the main menu three pages), and decoding is most of what that
// frame costs.
#pragma once

namespace stage {

class DrawList;

// Decodes the deferred pixels of every texture in `list` not uploaded yet, on up to eight
// threads, this one among them; with one such texture or none it leaves the decoding to
// the renderer. The texture cache must not change meanwhile: the caller waits here.
// Returns whether it decoded any. (Their buffers, larger than the host's threshold for
// mapping an allocation, go back to the system when freed, whichever thread made them.)
bool decodeNewTextures(const DrawList& list);

} // namespace stage
