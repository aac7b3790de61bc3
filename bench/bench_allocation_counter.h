// Counts the bytes allocated through operator new while a benchmark runs, so
// the benchmarks can show how much memory a reader or writer needs beyond
// the page image. Include from exactly one file per benchmark program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace tessaly::bench {

inline std::atomic<size_t> allocatedBytes{0};
inline std::atomic<size_t> allocationCount{0};

}  // namespace tessaly::bench

void* operator new(std::size_t size) {
  tessaly::bench::allocatedBytes += size;
  ++tessaly::bench::allocationCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  tessaly::bench::allocatedBytes += size;
  ++tessaly::bench::allocationCount;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
