/*
 * Subtracts the covers from a box one after another, the parts left by one cover being the input
 * for the next. The current parts stay in one fixed array while the next list is built in a
 * second, and out is written only at the end.
 */
#include "platform/render/Covers.h"

#include <algorithm>
#include <array>

namespace sky {

int CutOut(const ScreenBox& box, std::span<const ScreenBox> covers, std::span<ScreenBox> out) {
  if (out.empty() || box.x1 <= box.x0 || box.y1 <= box.y0) return 0;
  constexpr std::size_t kMax = kMaxCutParts;
  std::array<ScreenBox, kMax> a{}, b{};
  const std::size_t cap = std::min(kMax, out.size());
  a[0] = box;
  std::size_t n = 1;
  for (const ScreenBox& c : covers) {
    const float cx0 = c.x0, cx1 = c.x1, cy0 = c.y0, cy1 = c.y1;
    std::size_t m = 0;
    bool fits = true;
    auto put = [&](ScreenBox p) {
      if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
      if (m == cap) fits = false;
      else b[m++] = p;
    };
    for (std::size_t i = 0; i < n && fits; ++i) {
      const ScreenBox& p = a[i];
      if (p.x0 >= cx1 || cx0 >= p.x1 || p.y0 >= cy1 || cy0 >= p.y1) {
        put(p);
        continue;
      }
      // Below and above the cover across the whole part, then beside it.
      const float y0 = std::max(p.y0, cy0), y1 = std::min(p.y1, cy1);
      // A cover from 4 to 6 both ways inside a 0 to 10 square leaves four parts; empty ones are
      // dropped by put.
      put({p.x0, p.y0, p.x1, y0});
      put({p.x0, y1, p.x1, p.y1});
      put({p.x0, y0, std::min(p.x1, cx0), y1});
      put({std::max(p.x0, cx1), y0, p.x1, y1});
    }
    // The current list is still untouched here, so skipping the copy undoes this cover completely.
    if (!fits) continue;
    std::copy(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(m), a.begin());
    n = m;
    if (n == 0) break;
  }
  std::copy(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
  return static_cast<int>(n);
}

}  // namespace sky
