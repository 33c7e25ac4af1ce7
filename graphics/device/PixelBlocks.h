// The pixel storage of bitmaps. A page raster is far above the service's mmap threshold, so
// without reuse every image answer maps, faults in and unmaps each page of its raster; freed
// large blocks are therefore kept, a few and a bounded number of bytes, for the next raster of
// the same size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace varnik {

void* AcquirePixelBlock(std::size_t Bytes);
void ReleasePixelBlock(void* Block, std::size_t Bytes) noexcept;
// Bytes held for reuse now (tests).
std::size_t KeptPixelBlockBytes();
// False under AddressSanitizer, which keeps no block (tests).
bool KeepsPixelBlocks();

template <class T>
struct TPixelAllocator {
  using value_type = T;
  TPixelAllocator() = default;
  template <class U>
  TPixelAllocator(const TPixelAllocator<U>&) noexcept {}
  T* allocate(std::size_t Count) { return static_cast<T*>(AcquirePixelBlock(Count * sizeof(T))); }
  void deallocate(T* Block, std::size_t Count) noexcept { ReleasePixelBlock(Block, Count * sizeof(T)); }
  template <class U>
  bool operator==(const TPixelAllocator<U>&) const noexcept {
    return true;
  }
};

using TPixelVector = std::vector<std::uint8_t, TPixelAllocator<std::uint8_t>>;

}  // namespace varnik
