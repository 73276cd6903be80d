#pragma once

#include <optional>
#include <string_view>

namespace velmora {

// The web view stays inside the program: it may navigate to the page scheme's own
// origin (and, in development builds, to the development server), nowhere else.
bool navigation_allowed(std::string_view uri, std::string_view origin,
                        std::optional<std::string_view> dev_server_url = std::nullopt);

}  // namespace velmora
