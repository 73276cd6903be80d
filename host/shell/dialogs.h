#pragma once
// The host's own failure message, and the program's pictures.

#include <gtk/gtk.h>

#include <cstdint>
#include <span>

namespace velmora {

// Shows a failure of the host's own in a message box over the window.
void show_failure(GtkWindow* parent, const char* text);

// A pixbuf over square RGBA pixels linked into the executable; the pixels are not copied.
GdkPixbuf* pixbuf_from_rgba(std::span<const std::uint8_t> rgba, int size);

}  // namespace velmora
