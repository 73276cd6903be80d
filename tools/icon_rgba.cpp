// icon-rgba: decodes the 32 x 32 window icon at build time into raw RGBA pixels,
// so the program decodes no image at start.
//   icon-rgba ICON_PNG RGBA_OUT

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon-rgba ICON_PNG RGBA_OUT\n");
    return 1;
  }
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(argv[1], &error);
  if (!pixbuf) {
    std::fprintf(stderr, "icon-rgba: %s\n", error->message);
    g_error_free(error);
    return 1;
  }
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  if (w != 32 || h != 32 || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) {
    std::fprintf(stderr, "icon-rgba: %s must be 32 x 32 with 8-bit channels\n", argv[1]);
    g_object_unref(pixbuf);
    return 1;
  }
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * channels;
      // The icon is opaque by design: alpha is written as full.
      const char rgba[4] = {static_cast<char>(p[0]), static_cast<char>(p[1]), static_cast<char>(p[2]),
                            static_cast<char>(0xFF)};
      out.write(rgba, 4);
    }
  }
  g_object_unref(pixbuf);
  return out ? 0 : 1;
}
