#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

template <bool kTextured, bool kBlend>
void Fill(SDL_Surface* target, const Format& f, int y0, int y1, int x0, int x1, const float (&A)[3], const float (&B)[3],
          const float (&C)[3], const bool (&topLeft)[3], const float (&dA)[6], const float (&dB)[6],
          const float (&dC)[6], SDL_Surface* texture) {
  constexpr int kAttributes = kTextured ? 6 : 4;
  auto byte = [](float c) { return static_cast<Uint32>(std::clamp(c, 0.0f, 255.0f) + 0.5f); };
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    // The span of the row inside all three edges, a pixel wider on each
    // side; the exact test below settles the pixels at its ends.
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    bool empty = false;
    for (int i = 0; i < 3; ++i) {
      float rest = B[i] * py + C[i];
      if (A[i] > 0) lo = std::max(lo, std::floor(-rest / A[i] - 0.5f) - 1);
      else if (A[i] < 0) hi = std::min(hi, std::ceil(-rest / A[i] - 0.5f) + 1);
      else if (rest < 0) empty = true;
    }
    if (empty || lo > hi) continue;
    const int xs = static_cast<int>(lo), xe = static_cast<int>(hi);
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
  if (texture) {
    if (blend) Fill<true, true>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
    else Fill<true, false>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
  } else {
    if (blend) Fill<false, true>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
    else Fill<false, false>(target, f, y0, y1, x0, x1, A, B, C, topLeft, dA, dB, dC, texture);
  }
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

}  // namespace sky
