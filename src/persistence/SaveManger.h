#pragma once
// A thin pass-through to the whole-number store, for buttons and tools.

#include <cstdint>
#include <string_view>

namespace sky {

class SaveManger {
 public:
  static std::int32_t Get(std::string_view Key);
  static void Set(std::string_view Key, std::int32_t Value);
  static void ReSetAllData();
};

}  // namespace sky
