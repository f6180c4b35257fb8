#pragma once
// Private to the drawing layer: a vector picture rasterised at the size the
// screen shows it. Safe on any thread: it only reads the file and makes a
// surface (nanosvg through SDL_image), never touching the renderer.

#include <filesystem>

struct SDL_Surface;

namespace sky {

// The picture at `scale` times its own size (its width and height
// attributes, in pixels of a 1080-pixel-high screen); null when it cannot be
// read or would be over 8192 pixels on a side. The caller frees it.
SDL_Surface* LoadSvg(const std::filesystem::path& path, float scale);

}  // namespace sky
