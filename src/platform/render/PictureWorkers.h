#pragma once
// The picture workers of a RenderDevice, started before the device (and
// its renderer) exist: a window's renderer takes long to make, and the
// first scene's pictures are made meanwhile, so its first frame only
// uploads them. The device made next takes the workers over
// (RenderDevice(renderer, assets, std::move(workers))); what they made at
// another screen size than the renderer's is dropped and made again.

#include <filesystem>
#include <memory>
#include <string>

namespace sky {

class PicturePrep;

class PictureWorkers {
 public:
  // `workers` threads (0: none, every picture is made when first drawn)
  // making the vector pictures of `assets` for an output `outputHeight`
  // pixels high.
  PictureWorkers(std::filesystem::path assets, int workers, int outputHeight);
  PictureWorkers(PictureWorkers&&) noexcept;
  PictureWorkers& operator=(PictureWorkers&&) noexcept;
  // Drops what is queued and waits for the pictures being made.
  ~PictureWorkers();

  // Queues the pictures scenes/<scene>.json names; a worker reads the file.
  // Nothing with no worker.
  void PrepareScene(const std::string& scene);

 private:
  friend class RenderDevice;
  std::filesystem::path assets_;
  std::unique_ptr<PicturePrep> prep_;
};

}  // namespace sky
