// velmora-pack: compresses the front end's export folder into the asset table blob.
//   velmora-pack [--omit KEY]... [--damage KEY]... EXPORT_DIR TABLE_OUT
// --omit and --damage make the fault-test tables; the shipped table uses neither.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "packer.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "velmora-pack: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> omit, damage, positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--omit" || arg == "--damage") && i + 1 < argc)
      (arg == "--omit" ? omit : damage).emplace_back(argv[++i]);
    else
      positional.push_back(arg);
  }
  if (positional.size() != 2) return fail("usage: velmora-pack [--omit KEY]... [--damage KEY]... EXPORT_DIR TABLE_OUT");

  auto files = velmora::pack::read_folder(positional[0]);
  if (!files) return fail(files.error());
  for (const auto& key : omit)
    if (files->erase(key) == 0) return fail("no such key to omit: " + key);

  velmora::pack::Stats stats;
  auto blob = velmora::pack::build_table(*files, {}, &stats);
  if (!blob) return fail(blob.error());

  for (const auto& key : damage)
    if (auto damaged = velmora::pack::damage_stream(*blob, key); !damaged) return fail(damaged.error());

  std::ofstream out(positional[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(blob->data()), static_cast<std::streamsize>(blob->size()));
  if (!out) return fail("cannot write " + positional[1]);
  std::printf("asset table: %zu keys, %zu streams, %zu bytes raw, %zu bytes compressed\n", stats.keys, stats.streams,
              stats.raw_bytes, stats.compressed_bytes);
  return 0;
}
