#pragma once
// Seedable random numbers, the same sequence for the same seed everywhere.

#include <cstdint>

namespace sky {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5ca1ab1e) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // A whole number from min to max, both included; min when max < min.
  int Range(int min, int max);
  // A real number from min to max, both included.
  float Range(float min, float max);
  // A real number from 0 to 1, both included.
  float Value();

 private:
  std::uint32_t Next();
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace sky
