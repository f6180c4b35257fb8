#pragma once

#include <stdexcept>
#include <string>

namespace sky {

// Walks a command line one option at a time; Value() takes the word after
// an option that needs one, and says which option when it is missing.
class OptionWalk {
 public:
  OptionWalk(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  // Moves to the next option; false when the line is used up.
  bool Next() {
    if (++at_ >= argc_) return false;
    option_ = argv_[at_];
    return true;
  }
  const std::string& Option() const { return option_; }
  std::string Value() {
    if (at_ + 1 >= argc_) throw std::invalid_argument(option_ + " needs a value");
    return argv_[++at_];
  }

 private:
  int argc_;
  const char* const* argv_;
  int at_ = 0;
  std::string option_;
};

}  // namespace sky
