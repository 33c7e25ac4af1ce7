// Sets over the shared enumerations, with their stored form: bit number = ordinal, kept in
// the smallest whole number of bytes (1, 2 or 4 for up to 8, 16 or 32 members, otherwise
// one byte per eight members; 32 bytes for sets over the byte values 0..255).
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace varnik {

template <typename E, std::size_t N>
class TEnumSet {
 public:
  static constexpr std::size_t MemberCount = N;
  static constexpr std::size_t StoredSize = N <= 8 ? 1 : N <= 16 ? 2 : N <= 32 ? 4 : (N + 7) / 8;

  TEnumSet() = default;
  TEnumSet(std::initializer_list<E> members) {
    for (E member : members) Include(member);
  }

  bool Contains(E member) const { return Valid(member) && FBits.test(Index(member)); }
  TEnumSet& Include(E member) {
    if (Valid(member)) FBits.set(Index(member));
    return *this;
  }
  TEnumSet& Exclude(E member) {
    if (Valid(member)) FBits.reset(Index(member));
    return *this;
  }
  bool Empty() const { return FBits.none(); }
  std::size_t Count() const { return FBits.count(); }

  TEnumSet operator|(const TEnumSet& other) const { return TEnumSet(FBits | other.FBits); }
  TEnumSet operator&(const TEnumSet& other) const { return TEnumSet(FBits & other.FBits); }
  TEnumSet operator-(const TEnumSet& other) const { return TEnumSet(FBits & ~other.FBits); }
  bool operator==(const TEnumSet& other) const = default;

  // The stored bytes, bit k in byte k / 8 at bit k % 8 (little-endian for the integer forms).
  std::vector<std::uint8_t> ToBytes() const {
    std::vector<std::uint8_t> bytes(StoredSize, 0);
    for (std::size_t k = 0; k < N; ++k)
      if (FBits.test(k)) bytes[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    return bytes;
  }
  // Bits beyond the last member are ignored: older files may carry members we don't know.
  static TEnumSet FromBytes(const std::uint8_t* bytes, std::size_t size) {
    if (size != StoredSize) throw std::invalid_argument("set stored with a wrong size");
    TEnumSet result;
    for (std::size_t k = 0; k < N; ++k)
      if (bytes[k / 8] & (1u << (k % 8))) result.FBits.set(k);
    return result;
  }
  // The integer form of sets of up to 32 members.
  std::uint32_t ToUInt() const {
    static_assert(N <= 32, "integer form only for sets of up to 32 members");
    return static_cast<std::uint32_t>(FBits.to_ulong());
  }
  static TEnumSet FromUInt(std::uint32_t value) {
    static_assert(N <= 32, "integer form only for sets of up to 32 members");
    TEnumSet result;
    for (std::size_t k = 0; k < N; ++k)
      if (value & (std::uint32_t{1} << k)) result.FBits.set(k);
    return result;
  }

 private:
  explicit TEnumSet(const std::bitset<N>& bits) : FBits(bits) {}
  static std::size_t Index(E member) { return static_cast<std::size_t>(member); }
  static bool Valid(E member) { return static_cast<std::size_t>(member) < N; }

  std::bitset<N> FBits;
};

// A set over the byte values 0..255 (32 bytes stored).
using TByteSet = TEnumSet<std::uint8_t, 256>;

}  // namespace varnik
