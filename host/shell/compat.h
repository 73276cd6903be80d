#pragma once
// Every GTK or WebKitGTK version check and workaround lives here.

#include <webkit2/webkit2.h>

namespace velmora::compat {

// Runs before the toolkit starts.
void prepare_environment();

// Registers the page scheme so that pages on it may fetch their own files and
// navigate between themselves.
void register_page_scheme(WebKitWebContext* context, const char* scheme);

}  // namespace velmora::compat
