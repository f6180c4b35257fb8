#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sky {
namespace {

struct Format {
  int rs, gs, bs;
  Uint32 amask;
};

// Bilinear sample of an ARGB8888 surface at texture coordinates (u, v),
// clamped at its edges; channels 0..1, straight alpha.
struct Texel {
  float r, g, b, a;
};

// Blends two ARGB pixels, t of 256 parts towards b, two channels at a time.
Uint32 Lerp(Uint32 a, Uint32 b, Uint32 t) {
  Uint32 rb = (((a & 0xFF00FFu) * (256 - t) + (b & 0xFF00FFu) * t) >> 8) & 0xFF00FFu;
  Uint32 ag = (((a >> 8) & 0xFF00FFu) * (256 - t) + ((b >> 8) & 0xFF00FFu) * t) & 0xFF00FF00u;
  return rb | ag;
}

Texel Sample(const SDL_Surface* s, float u, float v) {
  // Texel centres sit at half-texel positions; 8 bits of fraction.
  int fx = static_cast<int>(u * static_cast<float>(s->w * 256)) - 128;
  int fy = static_cast<int>(v * static_cast<float>(s->h * 256)) - 128;
  fx = std::clamp(fx, -256, s->w * 256);
  fy = std::clamp(fy, -256, s->h * 256);
  int x0 = fx >> 8, y0 = fy >> 8;
  Uint32 tx = static_cast<Uint32>(fx & 255), ty = static_cast<Uint32>(fy & 255);
  int x1 = std::min(x0 + 1, s->w - 1), y1 = std::min(y0 + 1, s->h - 1);
  x0 = std::clamp(x0, 0, s->w - 1);
  y0 = std::clamp(y0, 0, s->h - 1);
  const auto* row0 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y0 * s->pitch);
  const auto* row1 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y1 * s->pitch);
  Uint32 p[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
  if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 255) {
    // All four opaque, the usual case inside a picture.
    Uint32 c = Lerp(Lerp(p[0], p[1], tx), Lerp(p[2], p[3], tx), ty);
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>((c >> 16) & 255) * k, static_cast<float>((c >> 8) & 255) * k,
            static_cast<float>(c & 255) * k, 1};
  }
  // Colours are weighted by their alpha, so a transparent neighbour's
  // colour does not bleed into the edge.
  float wx = static_cast<float>(tx) / 256.0f, wy = static_cast<float>(ty) / 256.0f;
  float w[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
  float r = 0, g = 0, b = 0, a = 0;
  for (int i = 0; i < 4; ++i) {
    float pa = static_cast<float>(p[i] >> 24) * w[i];
    a += pa;
    r += static_cast<float>((p[i] >> 16) & 255) * pa;
    g += static_cast<float>((p[i] >> 8) & 255) * pa;
    b += static_cast<float>(p[i] & 255) * pa;
  }
  if (a <= 0) return {0, 0, 0, 0};
  float inv = 1.0f / (a * 255.0f);
  return {r * inv, g * inv, b * inv, a / 255.0f};
}

// The edge function: twice the signed area of (a, b, p).
float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A value interpolated across the triangle: linear in x along a row.
struct Attribute {
  float dx = 0;  // change per pixel to the right
  float ofRow = 0;
};

// The span of pixel row `py` inside all three edges (a pixel wider on each
// side; the exact test of each pixel settles the ends), within x0..x1;
// false when the row misses the triangle.
bool RowSpan(float py, int x0, int x1, const float (&A)[3], const float (&B)[3], const float (&C)[3], int& xs,
             int& xe) {
  float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
  for (int i = 0; i < 3; ++i) {
    float rest = B[i] * py + C[i];
    if (A[i] > 0) lo = std::max(lo, std::floor(-rest / A[i] - 0.5f) - 1);
    else if (A[i] < 0) hi = std::min(hi, std::ceil(-rest / A[i] - 0.5f) + 1);
    else if (rest < 0) return false;
  }
  if (lo > hi) return false;
  xs = static_cast<int>(lo);
  xe = static_cast<int>(hi);
  return true;
}

template <bool kTextured, bool kBlend>
void Fill(SDL_Surface* target, const Format& f, int y0, int y1, int x0, int x1, const float (&A)[3], const float (&B)[3],
          const float (&C)[3], const bool (&topLeft)[3], const float (&dA)[6], const float (&dB)[6],
          const float (&dC)[6], SDL_Surface* texture) {
  constexpr int kAttributes = kTextured ? 6 : 4;
  auto byte = [](float c) { return static_cast<Uint32>(std::clamp(c, 0.0f, 255.0f) + 0.5f); };
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    int xs = 0, xe = 0;
    if (!RowSpan(py, x0, x1, A, B, C, xs, xe)) continue;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    const float px = xs + 0.5f;
    float w0 = A[0] * px + B[0] * py + C[0], w1 = A[1] * px + B[1] * py + C[1], w2 = A[2] * px + B[2] * py + C[2];
    float at[kAttributes];
    for (int k = 0; k < kAttributes; ++k) at[k] = dA[k] * px + dB[k] * py + dC[k];
    for (int x = xs; x <= xe; ++x) {
      bool inside = (w0 > 0 || (w0 == 0 && topLeft[0])) && (w1 > 0 || (w1 == 0 && topLeft[1])) &&
                    (w2 > 0 || (w2 == 0 && topLeft[2]));
      if (inside) {
        float r = at[0], g = at[1], b = at[2], a = at[3];
        if constexpr (kTextured) {
          Texel s = Sample(texture, at[4], at[5]);
          r *= s.r;
          g *= s.g;
          b *= s.b;
          a *= s.a;
        }
        Uint32& dst = row[x];
        if constexpr (!kBlend) {
          dst = (byte(r * 255) << f.rs) | (byte(g * 255) << f.gs) | (byte(b * 255) << f.bs) | f.amask;
        } else if (a > 0) {
          a = std::min(a, 1.0f);
          float keep = 1 - a, bring = a * 255;
          float nr = r * bring + static_cast<float>((dst >> f.rs) & 255) * keep;
          float ng = g * bring + static_cast<float>((dst >> f.gs) & 255) * keep;
          float nb = b * bring + static_cast<float>((dst >> f.bs) & 255) * keep;
          dst = (byte(nr) << f.rs) | (byte(ng) << f.gs) | (byte(nb) << f.bs) | (dst & f.amask);
        }
      }
      w0 += A[0];
      w1 += A[1];
      w2 += A[2];
      for (int k = 0; k < kAttributes; ++k) at[k] += dA[k];
    }
  }
}

Uint32 Bilinear(Uint32 p0, Uint32 p1, Uint32 p2, Uint32 p3, Uint32 tx, Uint32 ty);

// A texel's colour channels multiplied by a tint, rounded.
inline void Tint(Uint32& r, Uint32& g, Uint32& b, SDL_Color color) {
  r = (r * color.r + 127) / 255;
  g = (g * color.g + 127) / 255;
  b = (b * color.b + 127) / 255;
}

// x / 255 rounded, for two 16-bit lanes at once (each at most 255 * 255).
Uint32 Div255Lanes(Uint32 v) {
  v += 0x00800080u;
  return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// A textured triangle of one colour (every sprite turned on the screen):
// sampled, tinted and blended in integers. The same pixels as Fill's to a
// level, at a fraction of the cost.
void FillTexturedFlat(SDL_Surface* target, const Format& f, int y0, int y1, int x0, int x1, const float (&A)[3],
                      const float (&B)[3], const float (&C)[3], const bool (&topLeft)[3], const float (&dA)[6],
                      const float (&dB)[6], const float (&dC)[6], SDL_Surface* texture, SDL_Color color, bool blend) {
  const bool white = color.r == 255 && color.g == 255 && color.b == 255;
  const Uint32 alphaMod = color.a;
  const float su = static_cast<float>(texture->w * 256), sv = static_cast<float>(texture->h * 256);
  const int maxX = texture->w - 1, maxY = texture->h - 1;
  const auto* texels = static_cast<const Uint8*>(texture->pixels);
  const int pitch = texture->pitch;
  const bool screenOrder = f.rs == 16 && f.gs == 8 && f.bs == 0;
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    int xs = 0, xe = 0;
    if (!RowSpan(py, x0, x1, A, B, C, xs, xe)) continue;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    const float px = xs + 0.5f;
    float w0 = A[0] * px + B[0] * py + C[0], w1 = A[1] * px + B[1] * py + C[1], w2 = A[2] * px + B[2] * py + C[2];
    // Texture coordinates in 256ths of a texel, less half a texel: texel
    // centres sit at half-texel positions.
    float u = (dA[4] * px + dB[4] * py + dC[4]) * su - 128, v = (dA[5] * px + dB[5] * py + dC[5]) * sv - 128;
    const float du = dA[4] * su, dv = dA[5] * sv;
    for (int x = xs; x <= xe; ++x, w0 += A[0], w1 += A[1], w2 += A[2], u += du, v += dv) {
      const bool inside = (w0 > 0 || (w0 == 0 && topLeft[0])) && (w1 > 0 || (w1 == 0 && topLeft[1])) &&
                          (w2 > 0 || (w2 == 0 && topLeft[2]));
      if (!inside) continue;
      const int fx = std::clamp(static_cast<int>(u), -256, texture->w * 256);
      const int fy = std::clamp(static_cast<int>(v), -256, texture->h * 256);
      const int tx0 = fx >> 8, ty0 = fy >> 8;
      const int ix0 = std::clamp(tx0, 0, maxX), ix1 = std::min(tx0 + 1, maxX);
      const int iy0 = std::clamp(ty0, 0, maxY), iy1 = std::min(ty0 + 1, maxY);
      const auto* r0 = reinterpret_cast<const Uint32*>(texels + iy0 * pitch);
      const auto* r1 = reinterpret_cast<const Uint32*>(texels + iy1 * pitch);
      const Uint32 p0 = r0[ix0], p1 = r0[ix1], p2 = r1[ix0], p3 = r1[ix1];
      if ((p0 | p1 | p2 | p3) >> 24 == 0) continue;  // clear around the sprite
      const Uint32 tx = static_cast<Uint32>(fx & 255), ty = static_cast<Uint32>(fy & 255);
      // Inside the sprite all four are opaque: two lerps, no call.
      Uint32 p = (p0 & p1 & p2 & p3) >> 24 == 255 ? Lerp(Lerp(p0, p1, tx), Lerp(p2, p3, tx), ty) | 0xFF000000u
                                                  : Bilinear(p0, p1, p2, p3, tx, ty);
      Uint32 a = p >> 24;
      if (!white)
        p = Div255Lanes(((p >> 16) & 255) * color.r << 16 | (p & 255) * color.b) |
            Div255Lanes(((p >> 8) & 255) * color.g) << 8;
      Uint32& d = row[x];
      if (!blend) {
        d = (((p >> 16) & 255) << f.rs) | (((p >> 8) & 255) << f.gs) | ((p & 255) << f.bs) | f.amask;
        continue;
      }
      if (alphaMod != 255) a = (a * alphaMod + 127) / 255;
      if (a == 0) continue;
      if (screenOrder) {
        const Uint32 keep = 255 - a;
        const Uint32 rb = Div255Lanes((p & 0xFF00FFu) * a + (d & 0xFF00FFu) * keep);
        const Uint32 g = Div255Lanes(((p >> 8) & 255) * a + ((d >> 8) & 255) * keep);
        d = rb | (g << 8) | (d & f.amask);
        continue;
      }
      const Uint32 keep = 255 - a;
      const Uint32 nr = (((p >> 16) & 255) * a + ((d >> f.rs) & 255) * keep + 127) / 255;
      const Uint32 ng = (((p >> 8) & 255) * a + ((d >> f.gs) & 255) * keep + 127) / 255;
      const Uint32 nb = ((p & 255) * a + ((d >> f.bs) & 255) * keep + 127) / 255;
      d = (nr << f.rs) | (ng << f.gs) | (nb << f.bs) | (d & f.amask);
    }
  }
}

void Triangle(SDL_Surface* target, const Format& f, const SDL_Rect& clip, const SDL_Vertex* v0, const SDL_Vertex* v1,
              const SDL_Vertex* v2, SDL_Surface* texture, bool blend) {
  float area = Edge(v0->position.x, v0->position.y, v1->position.x, v1->position.y, v2->position.x, v2->position.y);
  if (!(std::abs(area) > 1e-6f)) return;
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  const SDL_Vertex* v[3] = {v0, v1, v2};
  float minX = std::min({v0->position.x, v1->position.x, v2->position.x});
  float maxX = std::max({v0->position.x, v1->position.x, v2->position.x});
  float minY = std::min({v0->position.y, v1->position.y, v2->position.y});
  float maxY = std::max({v0->position.y, v1->position.y, v2->position.y});
  int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
  int x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
  int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY)));
  if (x0 > x1 || y0 > y1) return;

  // Edge i lies opposite vertex i: w_i = A_i x + B_i y + C_i, positive
  // inside. With y down and the area positive, an edge is "top" when
  // horizontal and going right, "left" when going up; pixels exactly on
  // other edges belong to the neighbouring triangle.
  float A[3], B[3], C[3];
  bool topLeft[3];
  for (int i = 0; i < 3; ++i) {
    const SDL_FPoint& a = v[(i + 1) % 3]->position;
    const SDL_FPoint& b = v[(i + 2) % 3]->position;
    float ex = b.x - a.x, ey = b.y - a.y;
    A[i] = -ey;
    B[i] = ex;
    C[i] = ey * a.x - ex * a.y;
    topLeft[i] = (ey == 0 && ex > 0) || ey < 0;
  }
  // Attributes: r g b a u v. Each is sum(w_i * value_i) / area, so linear.
  float value[6][3];
  for (int i = 0; i < 3; ++i) {
    value[0][i] = v[i]->color.r / 255.0f;
    value[1][i] = v[i]->color.g / 255.0f;
    value[2][i] = v[i]->color.b / 255.0f;
    value[3][i] = v[i]->color.a / 255.0f;
    value[4][i] = v[i]->tex_coord.x;
    value[5][i] = v[i]->tex_coord.y;
  }
  const int attributes = texture ? 6 : 4;
  const float inv = 1.0f / area;
  float dA[6] = {}, dB[6] = {}, dC[6] = {};
  for (int k = 0; k < attributes; ++k) {
    dA[k] = (A[0] * value[k][0] + A[1] * value[k][1] + A[2] * value[k][2]) * inv;
    dB[k] = (B[0] * value[k][0] + B[1] * value[k][1] + B[2] * value[k][2]) * inv;
    dC[k] = (C[0] * value[k][0] + C[1] * value[k][1] + C[2] * value[k][2]) * inv;
  }
  const SDL_Color& c0 = v0->color;
  auto same = [&c0](const SDL_Color& c) { return c.r == c0.r && c.g == c0.g && c.b == c0.b && c.a == c0.a; };
  if (texture && same(v1->color) && same(v2->color)) {
    FillTexturedFlat(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture, c0, blend);
  } else if (texture) {
    if (blend) Fill<true, true>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
    else Fill<true, false>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
  } else {
    if (blend) Fill<false, true>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
    else Fill<false, false>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
  }
}

// The texel a bilinear sample starts from and its weight towards the next,
// in 8 bits, for a coordinate in texels. Texels outside lo..hi (the part
// of the picture drawn) are never read: the edge texel stands for them.
struct Tap {
  int i0, i1;
  Uint32 t;
};

Tap TapAt(float coord, int lo, int hi) {
  int f = static_cast<int>(std::floor(coord * 256.0f)) - 128;
  f = std::clamp(f, lo * 256 - 256, hi * 256 + 256);
  const int i = f >> 8;
  return {std::clamp(i, lo, hi), std::clamp(i + 1, lo, hi), static_cast<Uint32>(f & 255)};
}

// The texels a part of a picture covers, from..to in texels: first and last.
void TexelRange(float from, float to, int size, int& lo, int& hi) {
  lo = std::clamp(static_cast<int>(std::floor(from + 1e-3f)), 0, size - 1);
  hi = std::clamp(static_cast<int>(std::ceil(to - 1e-3f)) - 1, lo, size - 1);
}

// Bilinear blend of four ARGB texels, weights tx, ty of 256. Colours are
// weighted by alpha where any is see-through, so a transparent neighbour's
// colour does not bleed into an edge; the result is straight alpha.
Uint32 Bilinear(Uint32 p0, Uint32 p1, Uint32 p2, Uint32 p3, Uint32 tx, Uint32 ty) {
  if ((p0 & p1 & p2 & p3) >> 24 == 255) return Lerp(Lerp(p0, p1, tx), Lerp(p2, p3, tx), ty) | 0xFF000000u;
  const Uint32 w[4] = {(256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty};  // sum 65536
  const Uint32 p[4] = {p0, p1, p2, p3};
  std::uint64_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint64_t pa = static_cast<std::uint64_t>(p[i] >> 24) * w[i];
    a += pa;
    r += ((p[i] >> 16) & 255) * pa;
    g += ((p[i] >> 8) & 255) * pa;
    b += (p[i] & 255) * pa;
  }
  if (a == 0) return 0;
  auto channel = [&](std::uint64_t c) { return static_cast<Uint32>(std::min<std::uint64_t>(255, (c + a / 2) / a)); };
  return (static_cast<Uint32>((a + 32768) >> 16) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace

bool CanRasterInto(const SDL_Surface* target) {
  if (!target || !target->pixels) return false;
  const SDL_PixelFormat* f = target->format;
  return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && (f->Amask == 0 || f->Aloss == 0);
}

void RasterTriangles(SDL_Surface* target, const SDL_Rect& clip, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, SDL_Surface* texture, bool blend) {
  if (!CanRasterInto(target)) return;
  SDL_Rect area{0, 0, target->w, target->h}, box;
  if (!SDL_IntersectRect(&area, &clip, &box)) return;
  Format f{target->format->Rshift, target->format->Gshift, target->format->Bshift, target->format->Amask};
  bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  const int count = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    Triangle(target, f, box, &vertices[a], &vertices[b], &vertices[c], texture, blend);
  }
  if (locked) SDL_UnlockSurface(target);
}

void RasterScaledCopy(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const SDL_FRect& src,
                      const SDL_FRect& dst, bool flipX, bool flipY, SDL_Color color, bool blend) {
  if (!CanRasterInto(target) || !texture || !texture->pixels || texture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      !(dst.w > 0) || !(dst.h > 0) || !(src.w > 0) || !(src.h > 0))
    return;
  SDL_Rect area{0, 0, target->w, target->h}, box;
  if (!SDL_IntersectRect(&area, &clip, &box)) return;
  // The pixels whose centres lie inside the destination, within the clip.
  const int x0 = std::max(box.x, static_cast<int>(std::ceil(dst.x - 0.5f)));
  const int x1 = std::min(box.x + box.w, static_cast<int>(std::ceil(dst.x + dst.w - 0.5f)));
  const int y0 = std::max(box.y, static_cast<int>(std::ceil(dst.y - 0.5f)));
  const int y1 = std::min(box.y + box.h, static_cast<int>(std::ceil(dst.y + dst.h - 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;
  const Format f{target->format->Rshift, target->format->Gshift, target->format->Bshift, target->format->Amask};
  const bool white = color.r == 255 && color.g == 255 && color.b == 255;
  const Uint32 alphaMod = color.a;
  const float sx = src.w / dst.w, sy = src.h / dst.h;
  // Every row samples the same columns: worked out once. The buffer only
  // ever grows, to the widest copy drawn, so a frame allocates nothing.
  int left = 0, right = 0, top = 0, bottom = 0;
  TexelRange(src.x, src.x + src.w, texture->w, left, right);
  TexelRange(src.y, src.y + src.h, texture->h, top, bottom);
  static thread_local std::vector<Tap> columns;
  if (columns.size() < static_cast<std::size_t>(x1 - x0)) columns.resize(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    float fx = (static_cast<float>(x) + 0.5f - dst.x) * sx;
    columns[x - x0] = TapAt(src.x + (flipX ? src.w - fx : fx), left, right);
  }
  const Tap* taps = columns.data() - x0;
  int first = texture->w, last = -1;  // the texel columns sampled
  for (int x = x0; x < x1; ++x) {
    first = std::min({first, taps[x].i0, taps[x].i1});
    last = std::max({last, taps[x].i0, taps[x].i1});
  }
  // An opaque picture (tinted or not): each row's two texel rows are
  // blended once, then every pixel takes one blend of two neighbours.
  static thread_local std::vector<Uint32> blended;
  const bool plain = !blend;
  if (blended.size() < static_cast<std::size_t>(texture->w)) blended.resize(static_cast<std::size_t>(texture->w));
  // Premultiplied by alpha, texels filter without a see-through
  // neighbour's colour bleeding in, and blend with one multiply a channel.
  auto premultiply = [](Uint32 p) {
    const Uint32 a = p >> 24;
    if (a == 255) return p;
    auto ch = [a](Uint32 c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
  };
  bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  for (int y = y0; y < y1; ++y) {
    float fy = (static_cast<float>(y) + 0.5f - dst.y) * sy;
    const Tap ty = TapAt(src.y + (flipY ? src.h - fy : fy), top, bottom);
    const auto* row0 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(texture->pixels) + ty.i0 * texture->pitch);
    const auto* row1 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(texture->pixels) + ty.i1 * texture->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    if (plain) {
      Uint32 opaque = 0xFF000000u;
      for (int i = first; i <= last; ++i) {
        opaque &= row0[i] & row1[i];
        blended[i] = Lerp(row0[i], row1[i], ty.t);
      }
      if (opaque == 0xFF000000u && !white) {
        // Tinted (a sky coloured by the time of day).
        for (int x = x0; x < x1; ++x) {
          const Tap& tx = taps[x];
          const Uint32 p = Lerp(blended[tx.i0], blended[tx.i1], tx.t);
          const Uint32 r = (((p >> 16) & 255) * color.r + 127) / 255, g = (((p >> 8) & 255) * color.g + 127) / 255,
                       b = ((p & 255) * color.b + 127) / 255;
          out[x] = (r << f.rs) | (g << f.gs) | (b << f.bs) | f.amask;
        }
        continue;
      }
      if (opaque == 0xFF000000u && f.rs == 16 && f.gs == 8 && f.bs == 0) {
        // The screen's own channel order (the usual case): no reordering.
        for (int x = x0; x < x1; ++x) {
          const Tap& tx = taps[x];
          out[x] = (Lerp(blended[tx.i0], blended[tx.i1], tx.t) & 0xFFFFFFu) | f.amask;
        }
        continue;
      }
      if (opaque == 0xFF000000u) {
        for (int x = x0; x < x1; ++x) {
          const Tap& tx = taps[x];
          const Uint32 p = Lerp(blended[tx.i0], blended[tx.i1], tx.t);
          out[x] = (((p >> 16) & 255) << f.rs) | (((p >> 8) & 255) << f.gs) | ((p & 255) << f.bs) | f.amask;
        }
        continue;
      }
    }
    if (blend) {
      // Each row's two texel rows blended once, premultiplied; then one
      // blend of two neighbours a pixel, tinted, laid over the screen.
      for (int i = first; i <= last; ++i) blended[i] = Lerp(premultiply(row0[i]), premultiply(row1[i]), ty.t);
      for (int x = x0; x < x1; ++x) {
        const Tap& tx = taps[x];
        const Uint32 p = Lerp(blended[tx.i0], blended[tx.i1], tx.t);
        Uint32 a = p >> 24;
        if (a == 0) continue;
        Uint32 r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (!white) Tint(r, g, b, color);
        if (alphaMod != 255) {
          a = (a * alphaMod + 127) / 255;
          r = (r * alphaMod + 127) / 255;
          g = (g * alphaMod + 127) / 255;
          b = (b * alphaMod + 127) / 255;
          if (a == 0) continue;
        }
        Uint32& d = out[x];
        if (a == 255) {
          d = (r << f.rs) | (g << f.gs) | (b << f.bs) | (d & f.amask);
          continue;
        }
        const Uint32 keep = 255 - a;
        const Uint32 nr = std::min<Uint32>(255, r + (((d >> f.rs) & 255) * keep + 127) / 255);
        const Uint32 ng = std::min<Uint32>(255, g + (((d >> f.gs) & 255) * keep + 127) / 255);
        const Uint32 nb = std::min<Uint32>(255, b + (((d >> f.bs) & 255) * keep + 127) / 255);
        d = (nr << f.rs) | (ng << f.gs) | (nb << f.bs) | (d & f.amask);
      }
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      const Tap& tx = taps[x];
      const Uint32 p0 = row0[tx.i0], p1 = row0[tx.i1], p2 = row1[tx.i0], p3 = row1[tx.i1];
      Uint32& d = out[x];
      if (!blend && white) {
        // An opaque picture as it is: the common stretched background.
        const Uint32 p = (p0 & p1 & p2 & p3) >> 24 == 255 ? Lerp(Lerp(p0, p1, tx.t), Lerp(p2, p3, tx.t), ty.t)
                                                           : Bilinear(p0, p1, p2, p3, tx.t, ty.t);
        d = (((p >> 16) & 255) << f.rs) | (((p >> 8) & 255) << f.gs) | ((p & 255) << f.bs) | f.amask;
        continue;
      }
      const Uint32 p = Bilinear(p0, p1, p2, p3, tx.t, ty.t);
      Uint32 a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (!white) Tint(r, g, b, color);
      if (!blend) {
        d = (r << f.rs) | (g << f.gs) | (b << f.bs) | f.amask;
        continue;
      }
      if (alphaMod != 255) a = (a * alphaMod + 127) / 255;
      if (a == 0) continue;
      if (a == 255) {
        d = (r << f.rs) | (g << f.gs) | (b << f.bs) | (d & f.amask);
        continue;
      }
      const Uint32 keep = 255 - a;
      Uint32 nr = (r * a + ((d >> f.rs) & 255) * keep + 127) / 255;
      Uint32 ng = (g * a + ((d >> f.gs) & 255) * keep + 127) / 255;
      Uint32 nb = (b * a + ((d >> f.bs) & 255) * keep + 127) / 255;
      d = (nr << f.rs) | (ng << f.gs) | (nb << f.bs) | (d & f.amask);
    }
  }
  if (locked) SDL_UnlockSurface(target);
}

void RasterCopy(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const SDL_Rect& src, int x, int y,
                SDL_Color color) {
  if (!CanRasterInto(target) || !texture || !texture->pixels || texture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  // The part of the texture inside it, then inside the clip and the screen.
  SDL_Rect whole{0, 0, texture->w, texture->h}, part;
  if (!SDL_IntersectRect(&whole, &src, &part)) return;
  SDL_Rect area{0, 0, target->w, target->h}, box, at{x + part.x - src.x, y + part.y - src.y, part.w, part.h}, out;
  if (!SDL_IntersectRect(&area, &clip, &box) || !SDL_IntersectRect(&box, &at, &out)) return;
  const int sx = part.x + out.x - at.x, sy = part.y + out.y - at.y;
  const Format f{target->format->Rshift, target->format->Gshift, target->format->Bshift, target->format->Amask};
  const bool screenOrder = f.rs == 16 && f.gs == 8 && f.bs == 0;
  const bool white = color.r == 255 && color.g == 255 && color.b == 255;
  const Uint32 alphaMod = color.a;
  if (alphaMod == 0) return;
  // A tinted channel for each level: three loads a texel instead of three
  // multiplies and divisions.
  Uint8 tintR[256], tintG[256], tintB[256];
  if (!white)
    for (Uint32 v = 0; v < 256; ++v) {
      tintR[v] = static_cast<Uint8>((v * color.r + 127) / 255);
      tintG[v] = static_cast<Uint8>((v * color.g + 127) / 255);
      tintB[v] = static_cast<Uint8>((v * color.b + 127) / 255);
    }
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  for (int row = 0; row < out.h; ++row) {
    const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(texture->pixels) + (sy + row) * texture->pitch) + sx;
    Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (out.y + row) * target->pitch) + out.x;
    int i0 = 0;
#if defined(__SSE2__)
    if (screenOrder) {
      // Four pixels at a time without a branch on each: the towers' windows
      // and the antialiased edges of a city make those branches a guess.
      // The same sums as below, so the same pixels.
      const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255), half = _mm_set1_epi16(128),
                    full = _mm_set1_epi16(255), low = _mm_set1_epi32(0xFFFFFF),
                    keepMask = _mm_set1_epi32(static_cast<int>(f.amask));
      const __m128i tint = _mm_set_epi16(255, color.r, color.g, color.b, 255, color.r, color.g, color.b);
      const __m128i fade = _mm_set1_epi16(static_cast<short>(alphaMod));
      auto div255 = [&](__m128i x) {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
      };
      // Two pixels in 16-bit channels laid over two of the screen.
      auto blend = [&](__m128i s16, __m128i d16) {
        __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        if (!white) s16 = div255(_mm_mullo_epi16(s16, tint));
        if (alphaMod != 255) a16 = div255(_mm_mullo_epi16(a16, fade));
        return div255(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16))));
      };
      for (; i0 + 4 <= out.w; i0 += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i0));
        const __m128i alpha = _mm_srli_epi32(sp, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear
        auto* at = reinterpret_cast<__m128i*>(d + i0);
        const __m128i dp = _mm_loadu_si128(at);
        const __m128i kept = _mm_and_si128(dp, keepMask);
        if (white && alphaMod == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
          _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(sp, low), kept));
          continue;
        }
        const __m128i lo = blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), low), kept));
      }
    }
#endif
    if (alphaMod == 255 && screenOrder) {
      // The usual cases, a picture as it is or tinted (a row of towers):
      // texels in the screen's order, the tint looked up.
      for (int i = i0; i < out.w; ++i) {
        Uint32 p = s[i];
        const Uint32 a = p >> 24;
        if (a == 0) continue;
        if (!white) p = (Uint32{tintR[(p >> 16) & 255]} << 16) | (Uint32{tintG[(p >> 8) & 255]} << 8) | tintB[p & 255];
        if (a == 255) {
          d[i] = (p & 0xFFFFFFu) | (d[i] & f.amask);
          continue;
        }
        const Uint32 q = d[i], keep = 255 - a;
        const Uint32 rb = Div255Lanes((p & 0xFF00FFu) * a + (q & 0xFF00FFu) * keep);
        const Uint32 g = Div255Lanes(((p >> 8) & 255) * a + ((q >> 8) & 255) * keep);
        d[i] = rb | (g << 8) | (q & f.amask);
      }
      continue;
    }
    for (int i = i0; i < out.w; ++i) {
      const Uint32 p = s[i];
      Uint32 a = p >> 24;
      if (a == 0) continue;
      Uint32 r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (!white) Tint(r, g, b, color);
      if (alphaMod != 255) {
        a = (a * alphaMod + 127) / 255;
        if (a == 0) continue;
      }
      Uint32& q = d[i];
      if (a == 255) {
        q = (r << f.rs) | (g << f.gs) | (b << f.bs) | (q & f.amask);
        continue;
      }
      const Uint32 keep = 255 - a;
      const Uint32 nr = (r * a + ((q >> f.rs) & 255) * keep + 127) / 255;
      const Uint32 ng = (g * a + ((q >> f.gs) & 255) * keep + 127) / 255;
      const Uint32 nb = (b * a + ((q >> f.bs) & 255) * keep + 127) / 255;
      q = (nr << f.rs) | (ng << f.gs) | (nb << f.bs) | (q & f.amask);
    }
  }
  if (locked) SDL_UnlockSurface(target);
}

void RasterGradient(SDL_Surface* target, const SDL_Rect& clip, float left, float right, std::span<const GradientRow> rows,
                    bool blend) {
  if (rows.size() < 2 || !CanRasterInto(target)) return;
  const int x0 = std::max(clip.x, static_cast<int>(std::ceil(left - 0.5f)));
  const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(right - 0.5f)));
  const int y0 = std::max(clip.y, static_cast<int>(std::ceil(rows.front().y - 0.5f)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(rows.back().y - 0.5f)));
  if (x1 <= x0 || y1 <= y0) return;
  const Format f{target->format->Rshift, target->format->Gshift, target->format->Bshift, target->format->Amask};
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  auto level = [](float c) { return static_cast<Uint32>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
  std::size_t seg = 0;
  for (int y = y0; y < y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    while (seg + 2 < rows.size() && rows[seg + 1].y <= cy) ++seg;
    const GradientRow& a = rows[seg];
    const GradientRow& b = rows[seg + 1];
    const float t = b.y > a.y ? std::clamp((cy - a.y) / (b.y - a.y), 0.0f, 1.0f) : 0.0f;
    const float r = a.r + (b.r - a.r) * t, g = a.g + (b.g - a.g) * t, bl = a.b + (b.b - a.b) * t;
    const float alpha = a.a + (b.a - a.a) * t;
    Uint32* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + x0;
    if (!blend || alpha >= 1) {
      const Uint32 v = (level(r) << f.rs) | (level(g) << f.gs) | (level(bl) << f.bs) | f.amask;
      std::fill(px, px + (x1 - x0), v);
      continue;
    }
    const Uint32 k = level(alpha);
    if (k == 0) continue;
    // One colour over the whole row: its share is worked out once.
    const Uint32 sr = level(r) * k, sg = level(g) * k, sb = level(bl) * k, keep = 255 - k;
    for (int x = x0; x < x1; ++x) {
      const Uint32 d = px[x - x0];
      auto mix = [&](Uint32 s, int shift) { return ((s + ((d >> shift) & 255) * keep + 127) / 255) << shift; };
      px[x - x0] = mix(sr, f.rs) | mix(sg, f.gs) | mix(sb, f.bs) | (d & f.amask);
    }
  }
  if (locked) SDL_UnlockSurface(target);
}

}  // namespace sky
