#include "graphics/device/PixelBlocks.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace varnik {

namespace {

// Under AddressSanitizer nothing is kept, so that a use of a freed raster is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VARNIK_PIXEL_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNIK_PIXEL_POOL 0
#endif
#endif
#ifndef VARNIK_PIXEL_POOL
#define VARNIK_PIXEL_POOL 1
#endif

// Below this the allocator's own arenas reuse the memory.
constexpr std::size_t kSmallestKept = 256 * 1024;
// A 1000-pixel A4 page is 2.8 MB; the largest pages are drawn rarely and not kept.
constexpr std::size_t kLargestKept = VARNIK_PIXEL_POOL ? 32u << 20 : 0;
constexpr std::size_t kKeptBytesLimit = 48u << 20;

struct TKeptBlock {
  void* Block;
  std::size_t Bytes;
};

struct TKeptBlocks {
  std::mutex Lock;
  std::deque<TKeptBlock> Blocks;  // oldest first
  std::size_t Bytes = 0;
};

TKeptBlocks& Kept() {
  static TKeptBlocks* const kept = new TKeptBlocks;  // outlives every static bitmap
  return *kept;
}

}  // namespace

void* AcquirePixelBlock(std::size_t Bytes) {
  if (Bytes >= kSmallestKept && Bytes <= kLargestKept) {
    TKeptBlocks& kept = Kept();
    std::lock_guard guard(kept.Lock);
    const auto found = std::find_if(kept.Blocks.rbegin(), kept.Blocks.rend(),
                                    [Bytes](const TKeptBlock& b) { return b.Bytes == Bytes; });
    if (found != kept.Blocks.rend()) {
      void* block = found->Block;
      kept.Bytes -= Bytes;
      kept.Blocks.erase(std::next(found).base());
      return block;
    }
  }
  return ::operator new(Bytes);
}

void ReleasePixelBlock(void* Block, std::size_t Bytes) noexcept {
  if (Block == nullptr) return;
  if (Bytes < kSmallestKept || Bytes > kLargestKept) {
    ::operator delete(Block);
    return;
  }
  std::deque<TKeptBlock> evicted;
  {
    TKeptBlocks& kept = Kept();
    std::lock_guard guard(kept.Lock);
    while (!kept.Blocks.empty() && kept.Bytes + Bytes > kKeptBytesLimit) {
      evicted.push_back(kept.Blocks.front());
      kept.Bytes -= kept.Blocks.front().Bytes;
      kept.Blocks.pop_front();
    }
    try {
      kept.Blocks.push_back({Block, Bytes});
      kept.Bytes += Bytes;
      Block = nullptr;
    } catch (...) {
    }
  }
  for (const TKeptBlock& b : evicted) ::operator delete(b.Block);
  if (Block != nullptr) ::operator delete(Block);
}

bool KeepsPixelBlocks() { return VARNIK_PIXEL_POOL != 0; }

std::size_t KeptPixelBlockBytes() {
  TKeptBlocks& kept = Kept();
  std::lock_guard guard(kept.Lock);
  return kept.Bytes;
}

}  // namespace varnik
