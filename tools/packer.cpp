#include "packer.h"

#include <brotli/encode.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <unordered_map>

#include "asset_table.h"
#include "asset_table_format.h"

namespace velmora::pack {
namespace {

constexpr int kWindowBits = 22;

Result<std::string> compress(const std::string& data, int quality) {
  std::string out(BrotliEncoderMaxCompressedSize(data.size()), '\0');
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(quality, kWindowBits, BROTLI_MODE_GENERIC, data.size(),
                             reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data())))
    return Error{"brotli compression failed"};
  out.resize(size);
  return out;
}

void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Hash-and-displace: place the largest buckets first, searching each a seed that
// sends all its keys to free slots; single-key buckets take any free slot directly.
Result<std::vector<std::int32_t>> build_index(const std::vector<std::string>& keys,
                                              std::vector<std::uint32_t>& slot_of_key) {
  const auto n = static_cast<std::uint32_t>(keys.size());
  const std::uint32_t bucket_count = n;
  std::vector<std::vector<std::uint32_t>> buckets(bucket_count);
  for (std::uint32_t k = 0; k < n; ++k) buckets[table::hash(keys[k], 0) % bucket_count].push_back(k);
  std::vector<std::uint32_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return buckets[a].size() > buckets[b].size(); });

  std::vector<std::int32_t> displacement(bucket_count, 0);
  std::vector<bool> taken(n, false);
  slot_of_key.assign(n, 0);
  std::uint32_t next_free = 0;
  for (const auto b : order) {
    const auto& members = buckets[b];
    if (members.empty()) break;
    if (members.size() == 1) {
      while (taken[next_free]) ++next_free;
      taken[next_free] = true;
      slot_of_key[members[0]] = next_free;
      displacement[b] = -static_cast<std::int32_t>(next_free) - 1;
      continue;
    }
    bool placed = false;
    for (std::uint32_t seed = 1; seed < (1u << 30) && !placed; ++seed) {
      std::vector<std::uint32_t> slots;
      for (const auto k : members) {
        const auto s = static_cast<std::uint32_t>(table::hash(keys[k], seed) % n);
        if (taken[s] || std::find(slots.begin(), slots.end(), s) != slots.end()) break;
        slots.push_back(s);
      }
      if (slots.size() != members.size()) continue;
      for (std::size_t i = 0; i < members.size(); ++i) {
        taken[slots[i]] = true;
        slot_of_key[members[i]] = slots[i];
      }
      displacement[b] = static_cast<std::int32_t>(seed);
      placed = true;
    }
    if (!placed) return Error{"no perfect hash found"};
  }
  return displacement;
}

}  // namespace

Result<Files> read_folder(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Error{"not a folder: " + dir.string()};
  Files files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    if (!in) return Error{"cannot read " + it->path().string()};
    files["/" + fs::relative(it->path(), dir).generic_string()] = std::move(data).str();
  }
  if (ec) return Error{"cannot walk " + dir.string() + ": " + ec.message()};
  return files;
}

Result<std::vector<std::uint8_t>> build_table(const Files& files, const Options& options, Stats* stats) {
  if (!files.contains("/index.html")) return Error{"the export folder has no /index.html"};

  std::vector<std::string> keys;
  std::vector<std::uint32_t> stream_of_key;
  std::vector<std::string> streams;
  std::vector<std::uint32_t> raw_lengths;
  std::unordered_map<std::string_view, std::uint32_t> stream_of_content;
  Stats s;
  for (const auto& [key, data] : files) {
    keys.push_back(key);
    auto [it, fresh] = stream_of_content.try_emplace(data, static_cast<std::uint32_t>(streams.size()));
    if (fresh) {
      auto compressed = compress(data, options.quality);
      if (!compressed) return Error{compressed.error()};
      streams.push_back(std::move(*compressed));
      raw_lengths.push_back(static_cast<std::uint32_t>(data.size()));
      s.raw_bytes += data.size();
      s.compressed_bytes += streams.back().size();
    }
    stream_of_key.push_back(it->second);
  }

  std::vector<std::uint32_t> slot_of_key;
  auto displacement = build_index(keys, slot_of_key);
  if (!displacement) return Error{displacement.error()};

  const std::size_t header = sizeof(table::Header);
  const std::size_t disp_at = header;
  const std::size_t slots_at = disp_at + displacement->size() * 4;
  const std::size_t streams_at = slots_at + keys.size() * sizeof(table::Slot);
  std::size_t data_at = streams_at + streams.size() * sizeof(table::Stream);
  std::size_t total = data_at;
  for (const auto& k : keys) total += k.size();
  for (const auto& st : streams) total += st.size();
  if (total > 0xFFFFFFFFu) return Error{"asset table larger than 4 GiB"};

  std::vector<std::uint8_t> out(total, 0);
  put_u32(out, 0, table::kMagic);
  put_u32(out, 4, table::kVersion);
  put_u32(out, 8, static_cast<std::uint32_t>(keys.size()));
  put_u32(out, 12, static_cast<std::uint32_t>(displacement->size()));
  put_u32(out, 16, static_cast<std::uint32_t>(streams.size()));
  for (std::size_t b = 0; b < displacement->size(); ++b)
    put_u32(out, disp_at + b * 4, static_cast<std::uint32_t>((*displacement)[b]));
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::size_t at = slots_at + slot_of_key[k] * sizeof(table::Slot);
    put_u32(out, at, static_cast<std::uint32_t>(data_at));
    put_u32(out, at + 4, static_cast<std::uint32_t>(keys[k].size()));
    put_u32(out, at + 8, stream_of_key[k]);
    std::copy(keys[k].begin(), keys[k].end(), out.begin() + static_cast<std::ptrdiff_t>(data_at));
    data_at += keys[k].size();
  }
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::size_t at = streams_at + i * sizeof(table::Stream);
    put_u32(out, at, static_cast<std::uint32_t>(data_at));
    put_u32(out, at + 4, static_cast<std::uint32_t>(streams[i].size()));
    put_u32(out, at + 8, raw_lengths[i]);
    std::copy(streams[i].begin(), streams[i].end(), out.begin() + static_cast<std::ptrdiff_t>(data_at));
    data_at += streams[i].size();
  }
  s.keys = keys.size();
  s.streams = streams.size();
  if (stats) *stats = s;
  return out;
}

Result<Unit> damage_stream(std::vector<std::uint8_t>& blob, std::string_view key) {
  auto table = AssetTable::open(blob);
  if (!table) return Error{table.error()};
  const auto stream = table->find(key);
  if (!stream) return Error{"no such key: " + std::string(key)};
  const auto at = static_cast<std::size_t>(stream->compressed.data() - blob.data());
  for (std::size_t i = 0; i < stream->compressed.size() && i < 16; ++i)
    blob[at + i] = static_cast<std::uint8_t>(0xA5 ^ i);
  return Unit{};
}

}  // namespace velmora::pack
