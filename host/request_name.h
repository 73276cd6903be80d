#pragma once
// Turns a page-scheme URI into the name of the asset it asks for.

#include <string>
#include <string_view>

namespace velmora {

// Decodes %XX escapes; malformed escapes stay as written.
std::string percent_decode(std::string_view text);

// Replaces every ill-formed UTF-8 sequence with U+FFFD (one per maximal ill-formed subpart).
std::string utf8_lossy(std::string_view bytes);

// The request name for a URI under `origin` (scheme and host, e.g. "velmora://app"):
// query and fragment cut, one trailing "/" removed, percent-decoded, one leading "/"
// removed, and "index.html" for the root. A URI of any other origin names the root.
std::string request_name(std::string_view uri, std::string_view origin);

}  // namespace velmora
