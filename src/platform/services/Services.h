#pragma once
// The outside services the game asks for: web links, quitting, sharing.

#include <string>

namespace sky {

class Services {
 public:
  virtual ~Services() = default;
  // Opens a web address in the platform's browser.
  virtual void OpenURL(const std::string& url) = 0;
  // Saves a fresh screenshot and the text under shares/ in the data folder
  // and puts the text on the clipboard.
  virtual void Share(const std::string& text) = 0;
};

// Logs what it was asked and does nothing else (headless runs, tests).
class LoggingServices final : public Services {
 public:
  void OpenURL(const std::string& url) override;
  void Share(const std::string& text) override;
};

}  // namespace sky
