#pragma once
// Read-only view of an asset table blob (see asset_table_format.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "asset_table_format.h"
#include "result.h"

namespace velmora {

struct StoredStream {
  std::span<const std::uint8_t> compressed;
  std::uint32_t raw_length;
};

class AssetTable {
 public:
  // Checks every offset and length once, so lookups need no bounds checks of their own.
  static Result<AssetTable> open(std::span<const std::uint8_t> blob);

  [[nodiscard]] std::optional<StoredStream> find(std::string_view key) const;
  [[nodiscard]] std::uint32_t key_count() const { return header_.key_count; }
  [[nodiscard]] std::string_view key_at(std::uint32_t slot) const;

 private:
  AssetTable() = default;
  [[nodiscard]] table::Slot slot(std::uint32_t i) const;
  [[nodiscard]] table::Stream stream(std::uint32_t i) const;

  std::span<const std::uint8_t> blob_;
  table::Header header_{};
  std::size_t displacement_at_ = 0;
  std::size_t slots_at_ = 0;
  std::size_t streams_at_ = 0;
};

}  // namespace velmora
