#pragma once
// Builds an asset table blob from a set of files (see host/asset_table_format.h).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace velmora::pack {

// Key ("/index.html") to file contents. Ordered, so the output is deterministic.
using Files = std::map<std::string, std::string>;

struct Stats {
  std::size_t keys = 0;
  std::size_t streams = 0;
  std::size_t raw_bytes = 0;
  std::size_t compressed_bytes = 0;
};

struct Options {
  int quality = 11;  // brotli quality; the window is always 22 bits
};

// Every regular file below `dir`, keyed by "/" + its relative path.
Result<Files> read_folder(const std::filesystem::path& dir);

// Compresses each distinct content once and indexes every key. Fails without "/index.html".
Result<std::vector<std::uint8_t>> build_table(const Files& files, const Options& options = {}, Stats* stats = nullptr);

// Overwrites the opening of the stream behind `key` so that it no longer decodes:
// for fault-test tables only.
Result<Unit> damage_stream(std::vector<std::uint8_t>& blob, std::string_view key);

}  // namespace velmora::pack
