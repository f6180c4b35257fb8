/*
 * Builds the picture queue at the step matching the output height, then feeds it scene by scene
 * from a worker.
 */
#include "platform/render/PictureWorkers.h"

#include <algorithm>
#include <utility>

#include "platform/render/PicturePrep.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScenePictures.h"
#include "platform/render/SvgPicture.h"

namespace sky {

PictureWorkers::PictureWorkers(std::filesystem::path assets, int workers, int outputHeight)
    : assets_(std::move(assets)),
      prep_(std::make_unique<PicturePrep>(std::max(0, workers), LoadSvg, RenderDevice::SvgStep(outputHeight))) {}

// Defaulted here because unique_ptr's deleter needs PicturePrep complete, and the header only
// declares it.
PictureWorkers::PictureWorkers(PictureWorkers&&) noexcept = default;
PictureWorkers& PictureWorkers::operator=(PictureWorkers&&) noexcept = default;
PictureWorkers::~PictureWorkers() = default;

void PictureWorkers::PrepareScene(const std::string& scene) {
  // Null once moved from or taken over by a RenderDevice.
  if (!prep_) return;
  // Captures the raw PicturePrep, not this, so the task outlives a move of the owner.
  prep_->Post([prep = prep_.get(), assets = assets_, scene] {
    for (const std::filesystem::path& picture : ScenePictures(assets, scene)) prep->Request(picture);
  });
}

}  // namespace sky
