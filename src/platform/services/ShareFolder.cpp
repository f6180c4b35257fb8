/*
 * Saves a share as a text file and, given a renderer, a screenshot with the same stem. Save makes
 * the folder, has FreshStem pick an unused name, then writes the text and the picture; a failed
 * text does not stop the picture.
 */
#include "platform/services/ShareFolder.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"

namespace sky {

ShareFolder::ShareFolder(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "shares") {}

std::string ShareFolder::FreshStem(std::time_t now) const {
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "share-%Y%m%d-%H%M%S", &local);
  std::string base = buf;
  std::error_code ec;
  // Either file makes a stem taken, so one share's text never pairs with another's picture. With
  // the error code, a failed lookup counts as free instead of throwing.
  auto taken = [&](const std::string& stem) {
    return std::filesystem::exists(folder_ / (stem + ".txt"), ec) ||
           std::filesystem::exists(folder_ / (stem + ".png"), ec);
  };
  if (!taken(base)) return base;
  // The bare stem counts as the first, so if it and "-2" are taken, the result ends in "-3".
  for (int n = 2;; ++n) {
    std::string stem = base + "-" + std::to_string(n);
    if (!taken(stem)) return stem;
  }
}

ShareFolder::Saved ShareFolder::Save(const std::string& text, FrameRenderer* renderer, std::time_t now) {
  Saved saved;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    Log("Share: cannot make ", folder_.string(), " (", ec.message(), ")");
    return saved;
  }
  std::string stem = FreshStem(now);
  // The text first: it marks the stem as taken even when the picture fails.
  std::filesystem::path textPath = folder_ / (stem + ".txt");
  {
    std::ofstream out(textPath, std::ios::binary);
    out << text;
    if (out) saved.text = textPath;
  }
  if (saved.text.empty()) Log("Share: cannot write ", textPath.string());
  if (!renderer) {
    Log("Share: nothing is drawn, so no picture was taken");
    return saved;
  }
  std::filesystem::path picture = folder_ / (stem + ".png");
  if (renderer->SaveScreenshot(picture.string())) saved.picture = picture;
  return saved;
}

}  // namespace sky
