#include "platform/render/PixelFacts.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace sky {

Coverage Measure(SDL_Surface* s) {
  Coverage c;
  if (!s->format->Amask && !s->format->palette && !SDL_HasColorKey(s)) return c;
  SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    c.opaque = false;
    return c;
  }
  int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;  // rows from the top
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      Uint8 alpha = row[x * 4 + 3];
      if (alpha != 255) c.opaque = false;
      if (alpha != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) {
    c.visible = {0, 0, 0, 0};
  } else {
    // One texel more on each side: filtering blends the edge with its
    // transparent neighbour, and that soft edge must still be drawn.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(rgba->w - 1, x1 + 1);
    y1 = std::min(rgba->h - 1, y1 + 1);
    float w = static_cast<float>(rgba->w), h = static_cast<float>(rgba->h);
    c.visible = {x0 / w, (rgba->h - 1 - y1) / h, (x1 + 1 - x0) / w, (y1 + 1 - y0) / h};
  }
  if (rgba != s) SDL_FreeSurface(rgba);
  return c;
}

Rows MeasureRows(SDL_Surface* argb) {
  Rows r;
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return r;
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return r;
  r = {x0, x1 + 1, y0, y1 + 1, y0, y0};
  int runTop = y0;
  for (int y = y0; y <= y1; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    bool opaque = true;
    for (int x = x0; x <= x1 && opaque; ++x) opaque = (row[x] >> 24) == 255;
    if (!opaque) {
      runTop = y + 1;
    } else if (y + 1 - runTop > r.opaqueBottom - r.opaqueTop) {
      r.opaqueTop = runTop;
      r.opaqueBottom = y + 1;
    }
  }
  return r;
}

std::vector<GradientStop> MeasureGradient(SDL_Surface* argb) {
  std::vector<GradientStop> stops;
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w < 1 || argb->h < 2) return stops;
  const int h = argb->h;
  auto row = [&](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch); };
  for (int y = 0; y < h; ++y) {
    const Uint32* r = row(y);
    for (int x = 1; x < argb->w; ++x)
      if (r[x] != r[0]) return stops;
  }
  auto channel = [&](int y, int c) { return static_cast<float>((row(y)[0] >> (c * 8)) & 0xFF); };
  // Greedy: each straight piece runs from one row centre as far down as
  // every row it passes stays within the tolerance of it.
  // A level and a half either way: a rasterised gradient is a staircase of
  // whole levels, which a straight line through it leaves by up to one, and
  // a see-through one's colours were rounded once more when stored
  // premultiplied.
  constexpr float kTolerance = 1.5f;
  // Judged by what shows: a colour by its share of the alpha (the colour
  // of a nearly clear row hardly shows, and is coarse where it was stored
  // premultiplied).
  auto fits = [&](int from, int to) {
    const float a0 = channel(from, 3), a1 = channel(to, 3);
    for (int y = from + 1; y < to; ++y) {
      const float f = static_cast<float>(y - from) / static_cast<float>(to - from);
      const float a = a0 + (a1 - a0) * f, ay = channel(y, 3);
      if (std::abs(a - ay) > kTolerance) return false;
      for (int c = 0; c < 3; ++c) {
        const float shown = (channel(from, c) + (channel(to, c) - channel(from, c)) * f) * a / 255.0f;
        if (std::abs(shown - channel(y, c) * ay / 255.0f) > kTolerance) return false;
      }
    }
    return true;
  };
  auto stop = [&](float t, int y) {
    const Uint32 p = row(y)[0];
    auto level = [&](int shift) { return static_cast<float>((p >> shift) & 0xFF) / 255.0f; };
    stops.push_back({t, {level(16), level(8), level(0), level(24)}});
  };
  auto centre = [&](int y) { return (static_cast<float>(y) + 0.5f) / static_cast<float>(h); };
  stop(0, 0);
  int from = 0;
  while (from < h - 1) {
    // The longest piece that fits, found by doubling then halving.
    int good = from + 1, step = 1;
    while (good + step < h && fits(from, good + step)) {
      good += step;
      step *= 2;
    }
    for (step /= 2; step > 0; step /= 2)
      if (good + step < h && fits(from, good + step)) good += step;
    stop(centre(good), good);
    if (static_cast<int>(stops.size()) >= kMaxGradientStops) return {};
    from = good;
  }
  stops.front().t = 0;
  stops.insert(stops.begin() + 1, stops.front());
  stops[1].t = centre(0);
  stop(1, h - 1);
  if (static_cast<int>(stops.size()) > kMaxGradientStops) return {};
  return stops;
}

namespace {
// The marked cells of a cols x rows grid (c texels a side) as boxes of
// texels: runs of marked cells along each row, a run carried down while the
// row below has exactly the same one. Boxes end at w, h at most.
std::vector<TexelBox> BoxesOfCells(const std::vector<char>& marked, int cols, int rows, int c, int w, int h) {
  std::vector<TexelBox> boxes, open;
  for (int cy = 0; cy <= rows; ++cy) {
    std::vector<TexelBox> runs;
    if (cy < rows)
      for (int cx = 0; cx < cols;) {
        if (!marked[cy * cols + cx]) {
          ++cx;
          continue;
        }
        int end = cx;
        while (end < cols && marked[cy * cols + end]) ++end;
        runs.push_back({cx * c, cy * c, std::min(w, end * c), std::min(h, (cy + 1) * c)});
        cx = end;
      }
    std::vector<TexelBox> still;
    for (TexelBox& o : open) {
      auto same = std::find_if(runs.begin(), runs.end(), [&](const TexelBox& r) { return r.x0 == o.x0 && r.x1 == o.x1; });
      if (same != runs.end()) {
        o.y1 = same->y1;
        still.push_back(o);
        runs.erase(same);
      } else {
        boxes.push_back(o);
      }
    }
    still.insert(still.end(), runs.begin(), runs.end());
    open = std::move(still);
  }
  return boxes;
}
}  // namespace

std::vector<TexelBox> MeasureVisibleCells(SDL_Surface* argb) {
  std::vector<TexelBox> boxes;
  // Below this many texels the visible box alone does well enough.
  constexpr long kMinTexels = 512L * 512L;
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || static_cast<long>(argb->w) * argb->h < kMinTexels)
    return boxes;
  const int w = argb->w, h = argb->h, c = kVisibleCell;
  const int cols = (w + c - 1) / c, rows = (h + c - 1) / c;
  // A texel row's visible columns, marked a cell at a time.
  std::vector<char> shows(static_cast<std::size_t>(cols) * rows, 0);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < w; ++x) {
      if (!(row[x] >> 24)) continue;
      // The cells this texel and its neighbours fall in.
      for (int cy = std::max(0, y - 1) / c; cy <= std::min(h - 1, y + 1) / c; ++cy)
        for (int cx = std::max(0, x - 1) / c; cx <= std::min(w - 1, x + 1) / c; ++cx) shows[cy * cols + cx] = 1;
    }
  }
  long shown = 0;
  for (char v : shows) shown += v;
  boxes = BoxesOfCells(shows, cols, rows, c, w, h);
  // Worth it only where it leaves out a good share of the picture's box.
  long boxCells = 0;
  {
    int x0 = cols, x1 = -1, y0 = rows, y1 = -1;
    for (int cy = 0; cy < rows; ++cy)
      for (int cx = 0; cx < cols; ++cx)
        if (shows[cy * cols + cx]) {
          x0 = std::min(x0, cx);
          x1 = std::max(x1, cx);
          y0 = std::min(y0, cy);
          y1 = std::max(y1, cy);
        }
    if (x1 >= 0) boxCells = static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1);
  }
  if (shown == 0 || shown * 10 > boxCells * 9) return {};
  return boxes;
}

std::vector<TexelBox> MeasureOpaqueBoxes(SDL_Surface* argb) {
  std::vector<TexelBox> boxes;
  // As for the visible cells: below this the saving is not worth a cut.
  constexpr long kMinTexels = 512L * 512L;
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || static_cast<long>(argb->w) * argb->h < kMinTexels)
    return boxes;
  const int w = argb->w, h = argb->h, c = kOpaqueCell;
  // Whole cells only: a part cell at the right or bottom edge never counts.
  const int cols = w / c, rows = h / c;
  std::vector<char> full(static_cast<std::size_t>(cols) * rows, 1);
  for (int y = 0; y < rows * c; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < cols * c; ++x)
      if ((row[x] >> 24) != 255) full[(y / c) * cols + x / c] = 0;
  }
  if (std::find(full.begin(), full.end(), 1) == full.end()) return boxes;
  boxes = BoxesOfCells(full, cols, rows, c, cols * c, rows * c);
  auto area = [](const TexelBox& b) { return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); };
  std::sort(boxes.begin(), boxes.end(), [&](const TexelBox& a, const TexelBox& b) { return area(a) > area(b); });
  if (boxes.size() > static_cast<std::size_t>(kMaxOpaqueBoxes)) boxes.resize(kMaxOpaqueBoxes);
  for (TexelBox& b : boxes) b = {b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
  return boxes;
}

PixelFacts Analyse(SDL_Surface* surface) {
  PixelFacts facts;
  if (!surface) return facts;
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    facts.argb = surface;
  } else {
    facts.argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Measured on the picture as it was read: a colour key or a palette
    // says more about what is see-through than the converted copy.
    facts.coverage = Measure(surface);
    SDL_FreeSurface(surface);
    if (!facts.argb) return {};
    facts.rows = MeasureRows(facts.argb);
    facts.gradient = MeasureGradient(facts.argb);
    facts.cells = MeasureVisibleCells(facts.argb);
    facts.opaqueBoxes = MeasureOpaqueBoxes(facts.argb);
    return facts;
  }
  facts.coverage = Measure(facts.argb);
  facts.rows = MeasureRows(facts.argb);
  facts.gradient = MeasureGradient(facts.argb);
  facts.cells = MeasureVisibleCells(facts.argb);
  facts.opaqueBoxes = MeasureOpaqueBoxes(facts.argb);
  return facts;
}

PackedPixels Pack(const SDL_Surface* argb) {
  PackedPixels packed;
  if (!argb || argb->w <= 0 || argb->h <= 0 || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return packed;
  auto row = [argb](int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
  };
  // Counted first, so the runs are held in a block of their exact size.
  const std::size_t limit = static_cast<std::size_t>(argb->w) * argb->h / 4;  // pairs in half the pixels' bytes
  std::size_t count = 0;
  for (int y = 0; y < argb->h && count <= limit; ++y) {
    const std::uint32_t* px = row(y);
    ++count;
    for (int x = 1; x < argb->w; ++x) count += px[x] != px[x - 1];
  }
  if (count > limit) return packed;
  packed.width = argb->w;
  packed.height = argb->h;
  packed.runs.reserve(count * 2);
  for (int y = 0; y < argb->h; ++y) {
    const std::uint32_t* px = row(y);
    int start = 0;
    for (int x = 1; x <= argb->w; ++x) {
      if (x < argb->w && px[x] == px[start]) continue;
      packed.runs.push_back(static_cast<std::uint32_t>(x - start));
      packed.runs.push_back(px[start]);
      start = x;
    }
  }
  return packed;
}

SDL_Surface* Unpack(const PackedPixels& packed) {
  if (packed.empty()) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, packed.width, packed.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) UnpackInto(packed, out->pixels, out->pitch);
  return out;
}

void UnpackInto(const PackedPixels& packed, void* pixels, int pitch) {
  std::size_t at = 0;
  for (int y = 0; y < packed.height; ++y) {
    auto* px = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    int x = 0;
    // Runs made by Pack fill each row exactly; anything else stops short
    // of the row's end rather than writing past it.
    while (x < packed.width && at + 1 < packed.runs.size()) {
      const int n = static_cast<int>(std::min<std::uint32_t>(packed.runs[at], static_cast<std::uint32_t>(packed.width - x)));
      std::fill_n(px + x, n, packed.runs[at + 1]);
      x += n;
      at += 2;
    }
    std::fill(px + x, px + packed.width, 0u);
  }
}

std::size_t PixelFacts::bytes() const {
  return argb ? static_cast<std::size_t>(argb->pitch) * argb->h : packed.bytes();
}

}  // namespace sky
