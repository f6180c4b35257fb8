#pragma once
// Counts heap allocations of the whole process at the C library's level
// (malloc, calloc, realloc, aligned forms; operator new goes through malloc),
// so a benchmark can show that its steady-state frame allocates nothing,
// including inside SDL, Box2D and the GL driver. Include in exactly one
// source of a benchmark program: it replaces the allocator's entry points
// and forwards to glibc's own.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <pthread.h>

// The replacements below pair malloc with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace sky::bench {
inline std::atomic<long> allocations{0};
// Those made on the thread that started the program (the game's; the GL
// driver's own calls run there too), to tell them from its workers'.
inline std::atomic<long> mainThreadAllocations{0};
inline const pthread_t mainThread = pthread_self();
inline void CountAllocation() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (pthread_equal(pthread_self(), mainThread)) mainThreadAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace sky::bench

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
  sky::bench::CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  sky::bench::CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  sky::bench::CountAllocation();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* aligned_alloc(std::size_t align, std::size_t size) {
  sky::bench::CountAllocation();
  return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
  sky::bench::CountAllocation();
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
  sky::bench::CountAllocation();
  void* p = __libc_memalign(align, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
