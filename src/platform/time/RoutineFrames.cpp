#include <array>
#include <new>

#include "platform/time/Routine.h"

namespace sky::routine_detail {
namespace {

// Blocks in multiples of 64 bytes up to 2 KiB, each size with its own free
// list threaded through the blocks themselves. Larger frames use the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& FreeLists() {
  static std::array<FreeBlock*, kClasses> lists{};
  return lists;
}

std::size_t ClassOf(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  return kClasses;  // let the sanitizer see every frame's life
#else
  return size == 0 ? 0 : (size + kGranule - 1) / kGranule - 1;
#endif
}

}  // namespace

void* AllocateFrame(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FreeBlock*& head = FreeLists()[c];
  if (head) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = FreeLists()[c];
  FreeLists()[c] = block;
}

}  // namespace sky::routine_detail
