// libFuzzer target: request resolution and decompression on arbitrary URIs, over a
// small table with shared, damaged and missing entries.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asset_store.h"
#include "packer.h"
#include "test_fixture.h"

namespace {

const velmora::AssetStore& store() {
  static const std::vector<std::uint8_t> blob = [] {
    auto b = *velmora::pack::build_table(velmora::testing::site_files(), {.quality = 5});
    (void)velmora::pack::damage_stream(b, "/game/car/index.html");
    return b;
  }();
  static const velmora::AssetStore s(*velmora::AssetTable::open(blob), "velmora://app");
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Half the inputs are taken as paths under the page origin, so resolution is reached often.
  const bool as_path = size > 0 && (data[0] & 1);
  const auto response = store().answer(as_path ? "velmora://app/" + std::string(input.substr(1)) : std::string(input));
  if (response.status != 200 && response.status != 500) __builtin_trap();
  if (response.allow_origin != "velmora://app") __builtin_trap();
  return 0;
}
