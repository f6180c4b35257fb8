#pragma once
// What the world pass draws this frame, in order: by sorting layer, then by
// order within the layer; ties keep the order the items were gathered in
// (creation order), so equal items never swap between frames.

#include <algorithm>
#include <vector>

namespace sky {

class Component;

enum class DrawKind { Sprite, Line, Particles, Trail };

struct DrawItem {
  int layer = 0;       // index in SortingLayers
  int order = 0;       // sorting order within the layer
  int sequence = 0;    // gathering order, the last tie-breaker
  DrawKind kind = DrawKind::Sprite;
  Component* component = nullptr;
};

// Sorts in place without allocating (std::stable_sort would).
inline void SortDrawItems(std::vector<DrawItem>& items) {
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

}  // namespace sky
