#include "compat.h"

#include <glib.h>

#include <filesystem>

namespace velmora::compat {

void prepare_environment() {
  // WebKitGTK's DMABUF renderer paints a blank window where no GPU render node is
  // available (virtual machines, Xvfb) and on some drivers. Without a render node,
  // use the shared-memory path instead. A value the user set is kept. Remove once
  // WebKitGTK falls back by itself.
  std::error_code ec;
  bool has_render_node = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) has_render_node = true;
  if (!has_render_node) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

void register_page_scheme(WebKitWebContext* context, const char* scheme) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure, so the pages count as a secure context (clipboard writes need it);
  // CORS-enabled, so fetch and top-level navigation of the scheme work.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

}  // namespace velmora::compat
