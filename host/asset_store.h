#pragma once
// Answers page-scheme requests from the asset table: resolution with fallbacks,
// decompression and content type. Plain C++, no GUI toolkit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asset_table.h"
#include "result.h"

namespace velmora {

struct Response {
  int status = 200;
  std::string content_type;
  std::string allow_origin;
  std::vector<std::uint8_t> body;
};

// Decompresses one brotli stream into a buffer of exactly its stored size.
Result<std::vector<std::uint8_t>> decompress(const StoredStream& stream);

class AssetStore {
 public:
  // `origin` is the page scheme's own scheme and host, e.g. "velmora://app".
  AssetStore(AssetTable table, std::string origin) : table_(table), origin_(std::move(origin)) {}

  [[nodiscard]] Response answer(std::string_view uri) const;
  [[nodiscard]] const std::string& origin() const { return origin_; }
  [[nodiscard]] const AssetTable& table() const { return table_; }

 private:
  AssetTable table_;
  std::string origin_;
};

}  // namespace velmora
