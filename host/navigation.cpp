#include "navigation.h"

namespace velmora {
namespace {

bool within(std::string_view uri, std::string_view base) {
  if (base.ends_with('/')) base.remove_suffix(1);
  if (!uri.starts_with(base)) return false;
  return uri.size() == base.size() || uri[base.size()] == '/' || uri[base.size()] == '?' || uri[base.size()] == '#';
}

}  // namespace

bool navigation_allowed(std::string_view uri, std::string_view origin, std::optional<std::string_view> dev_server_url) {
  if (uri == "about:blank") return true;
  if (within(uri, origin)) return true;
  // A download the page made itself (the help page's example list) is an object URL of the origin.
  if (uri.starts_with("blob:") && within(uri.substr(5), origin)) return true;
  return dev_server_url && within(uri, *dev_server_url);
}

}  // namespace velmora
