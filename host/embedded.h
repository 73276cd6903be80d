#pragma once
// Data linked into the executable by the build (see host/embed.S.in).

#include <cstdint>
#include <span>

extern "C" {
extern const std::uint8_t velmora_asset_table[];
extern const std::uint8_t velmora_asset_table_end[];
extern const std::uint8_t velmora_window_icon[];
extern const std::uint8_t velmora_window_icon_end[];
extern const std::uint8_t velmora_about_logo[];
extern const std::uint8_t velmora_about_logo_end[];
}

namespace velmora::embedded {

inline std::span<const std::uint8_t> asset_table() {
  return {velmora_asset_table, static_cast<std::size_t>(velmora_asset_table_end - velmora_asset_table)};
}

inline std::span<const std::uint8_t> window_icon() {
  return {velmora_window_icon, static_cast<std::size_t>(velmora_window_icon_end - velmora_window_icon)};
}

inline std::span<const std::uint8_t> about_logo() {
  return {velmora_about_logo, static_cast<std::size_t>(velmora_about_logo_end - velmora_about_logo)};
}

}  // namespace velmora::embedded
