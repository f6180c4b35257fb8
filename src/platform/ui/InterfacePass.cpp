#include "platform/ui/InterfacePass.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace sky {

void InterfacePass::Draw(Engine& engine, UiPainter& painter, int screenWidth, int screenHeight) {
  canvases_.clear();
  engine.FindObjectsOfType(canvases_);
  // Insertion sort: stable, in place, and there are only a few canvases.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (Canvas* canvas : canvases_)
    if (canvas->enabled()) canvas->Draw(painter, screenWidth, screenHeight);
}

}  // namespace sky
