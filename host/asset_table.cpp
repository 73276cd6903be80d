#include "asset_table.h"

#include <cstring>

namespace velmora {
namespace {

std::uint32_t read_u32(std::span<const std::uint8_t> blob, std::size_t at) {
  return static_cast<std::uint32_t>(blob[at]) | static_cast<std::uint32_t>(blob[at + 1]) << 8 |
         static_cast<std::uint32_t>(blob[at + 2]) << 16 | static_cast<std::uint32_t>(blob[at + 3]) << 24;
}

bool fits(std::size_t size, std::uint64_t offset, std::uint64_t length) {
  return offset <= size && length <= size - offset;
}

}  // namespace

Result<AssetTable> AssetTable::open(std::span<const std::uint8_t> blob) {
  if (blob.size() < sizeof(table::Header)) return Error{"asset table too short"};
  AssetTable t;
  t.blob_ = blob;
  t.header_ = {read_u32(blob, 0), read_u32(blob, 4), read_u32(blob, 8), read_u32(blob, 12), read_u32(blob, 16)};
  const auto& h = t.header_;
  if (h.magic != table::kMagic || h.version != table::kVersion) return Error{"not an asset table"};
  if (h.key_count == 0 || h.bucket_count == 0) return Error{"asset table is empty"};

  const std::uint64_t displacement_bytes = std::uint64_t{h.bucket_count} * 4;
  const std::uint64_t slot_bytes = std::uint64_t{h.key_count} * sizeof(table::Slot);
  const std::uint64_t stream_bytes = std::uint64_t{h.stream_count} * sizeof(table::Stream);
  t.displacement_at_ = sizeof(table::Header);
  if (!fits(blob.size(), t.displacement_at_, displacement_bytes)) return Error{"asset table truncated"};
  t.slots_at_ = t.displacement_at_ + displacement_bytes;
  if (!fits(blob.size(), t.slots_at_, slot_bytes)) return Error{"asset table truncated"};
  t.streams_at_ = t.slots_at_ + slot_bytes;
  if (!fits(blob.size(), t.streams_at_, stream_bytes)) return Error{"asset table truncated"};

  for (std::uint32_t i = 0; i < h.key_count; ++i) {
    const auto s = t.slot(i);
    if (!fits(blob.size(), s.key_offset, s.key_length) || s.stream_index >= h.stream_count)
      return Error{"asset table slot out of range"};
  }
  for (std::uint32_t i = 0; i < h.stream_count; ++i) {
    const auto s = t.stream(i);
    if (!fits(blob.size(), s.offset, s.length) || s.raw_length > table::kMaxRawSize)
      return Error{"asset table stream out of range"};
  }
  for (std::uint32_t b = 0; b < h.bucket_count; ++b) {
    const auto d = static_cast<std::int32_t>(read_u32(blob, t.displacement_at_ + std::size_t{b} * 4));
    if (d < 0 && static_cast<std::int64_t>(-std::int64_t{d} - 1) >= h.key_count)
      return Error{"asset table index out of range"};
  }
  return t;
}

table::Slot AssetTable::slot(std::uint32_t i) const {
  const std::size_t at = slots_at_ + std::size_t{i} * sizeof(table::Slot);
  return {read_u32(blob_, at), read_u32(blob_, at + 4), read_u32(blob_, at + 8)};
}

table::Stream AssetTable::stream(std::uint32_t i) const {
  const std::size_t at = streams_at_ + std::size_t{i} * sizeof(table::Stream);
  return {read_u32(blob_, at), read_u32(blob_, at + 4), read_u32(blob_, at + 8)};
}

std::string_view AssetTable::key_at(std::uint32_t i) const {
  const auto s = slot(i);
  return {reinterpret_cast<const char*>(blob_.data()) + s.key_offset, s.key_length};
}

std::optional<StoredStream> AssetTable::find(std::string_view key) const {
  const auto& h = header_;
  const auto bucket = static_cast<std::uint32_t>(table::hash(key, 0) % h.bucket_count);
  const auto d = static_cast<std::int32_t>(read_u32(blob_, displacement_at_ + std::size_t{bucket} * 4));
  const std::uint32_t index =
      d < 0 ? static_cast<std::uint32_t>(-std::int64_t{d} - 1)
            : static_cast<std::uint32_t>(table::hash(key, static_cast<std::uint32_t>(d)) % h.key_count);
  if (key_at(index) != key) return std::nullopt;
  const auto s = stream(slot(index).stream_index);
  return StoredStream{blob_.subspan(s.offset, s.length), s.raw_length};
}

}  // namespace velmora
