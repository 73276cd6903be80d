#pragma once
// Binary layout of the asset table, shared by the packer (writer) and the host (reader).
//
// All integers are little-endian uint32. Layout:
//   Header
//   int32  displacement[bucket_count]
//   Slot   slots[key_count]
//   Stream streams[stream_count]
//   key bytes, then compressed stream bytes (offsets are from the table's start)
//
// Index: hash-and-displace perfect hashing. A key's bucket is hash(key, 0) % bucket_count.
// A bucket's displacement d >= 0 means the key's slot is hash(key, d) % key_count; d < 0
// means the bucket holds one key, stored directly in slot -d - 1. Every key has exactly
// one slot, so a lookup is one hash (two at most), one slot read and one key comparison.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::table {

inline constexpr std::uint32_t kMagic = 0x414d4c56;  // "VLMA"
inline constexpr std::uint32_t kVersion = 1;
// Refuse absurd sizes from a damaged table before allocating anything.
inline constexpr std::uint32_t kMaxRawSize = 256u << 20;

struct Header {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint32_t key_count;
  std::uint32_t bucket_count;
  std::uint32_t stream_count;
};

struct Slot {
  std::uint32_t key_offset;
  std::uint32_t key_length;
  std::uint32_t stream_index;
};

struct Stream {
  std::uint32_t offset;
  std::uint32_t length;
  std::uint32_t raw_length;  // decompressed size, so the host sizes its buffer once
};

static_assert(sizeof(Header) == 20 && sizeof(Slot) == 12 && sizeof(Stream) == 12);

// FNV-1a over the bytes, seeded, finished with a 64-bit avalanche so that
// small seeds give independent-looking hash functions.
constexpr std::uint64_t hash(std::string_view key, std::uint32_t seed) {
  std::uint64_t h = 0xcbf29ce484222325ull ^ (static_cast<std::uint64_t>(seed) * 0x9e3779b97f4a7c15ull);
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace velmora::table
