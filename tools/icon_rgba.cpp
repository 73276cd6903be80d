// icon-rgba: decodes an icon at build time into raw RGBA pixels, so the program
// decodes no image at run time.
//   icon-rgba ICON_PNG SIZE RGBA_OUT [--keep-alpha]
// Without --keep-alpha every pixel is written opaque (the window icon is opaque by design).

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
  const bool keep_alpha = argc == 5 && std::strcmp(argv[4], "--keep-alpha") == 0;
  if (argc != 4 && !keep_alpha) {
    std::fprintf(stderr, "usage: icon-rgba ICON_PNG SIZE RGBA_OUT [--keep-alpha]\n");
    return 1;
  }
  int size = 0;
  std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), size);
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(argv[1], &error);
  if (!pixbuf) {
    std::fprintf(stderr, "icon-rgba: %s\n", error->message);
    g_error_free(error);
    return 1;
  }
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  if (size <= 0 || w != size || h != size || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) {
    std::fprintf(stderr, "icon-rgba: %s must be %s x %s with 8-bit channels\n", argv[1], argv[2], argv[2]);
    g_object_unref(pixbuf);
    return 1;
  }
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * channels;
      const guchar alpha = keep_alpha && channels == 4 ? p[3] : 0xFF;
      const char rgba[4] = {static_cast<char>(p[0]), static_cast<char>(p[1]), static_cast<char>(p[2]),
                            static_cast<char>(alpha)};
      out.write(rgba, 4);
    }
  }
  g_object_unref(pixbuf);
  return out ? 0 : 1;
}
