#include "store_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace velmora {
namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero byte
constexpr const char* kDatabaseFile = "IndexedDB.sqlite3";
constexpr const char* kSetAside = ".damaged";

std::uint32_t big_endian(const unsigned char* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | at[i];
  return value;
}

}  // namespace

bool sqlite_file_whole(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size < kHeaderSize) return false;
  std::array<unsigned char, kHeaderSize> header{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return false;
  // Offset 16: the page size, a power of two from 512 to 32768, or 1 for 65536.
  std::uint32_t page = big_endian(&header[16], 2);
  if (page == 1) page = 65536;
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0) return false;
  // Offset 28: the pages the file holds, valid while offset 92 matches the change counter at 24.
  const std::uint32_t pages = big_endian(&header[28], 4);
  const bool counted = pages != 0 && big_endian(&header[92], 4) == big_endian(&header[24], 4);
  // A write-ahead log beside the file holds pages not yet in it: the count cannot be checked.
  auto wal = file;
  wal += "-wal";
  if (counted && !std::filesystem::exists(wal, ec)) return size >= static_cast<std::uintmax_t>(pages) * page;
  return size % page == 0;
}

int set_aside_damaged_databases(const std::filesystem::path& root) {
  std::error_code ec;
  std::vector<std::filesystem::path> damaged;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // What an earlier run set aside stays as it is.
    if (it->path().filename().string().find(kSetAside) != std::string::npos) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().filename() == kDatabaseFile && !sqlite_file_whole(it->path())) {
      damaged.push_back(it->path().parent_path());
    }
  }
  int moved = 0;
  for (const auto& folder : damaged) {
    auto aside = folder;
    aside += kSetAside;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
      aside = folder;
      aside += kSetAside;
      aside += "-";
      aside += std::to_string(n);
    }
    std::filesystem::rename(folder, aside, ec);
    if (!ec) ++moved;
  }
  return moved;
}

}  // namespace velmora
