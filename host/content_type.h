#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

// The content type of an answer: well-known file signatures first (not for ".svg"
// names), then the ending of the request name, with "text/html" as the default.
std::string_view content_type(std::string_view request_name, std::span<const std::uint8_t> body);

}  // namespace velmora
