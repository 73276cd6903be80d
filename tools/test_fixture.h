#pragma once
// A small export folder packed in memory, shared by the store tests, benchmark-free.

#include <string>

#include "packer.h"

namespace velmora::testing {

// Sized from the array: a literal with NUL bytes turned into a string directly stops at the first.
inline constexpr char kPngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR pixels";
inline const std::string kPng(kPngBytes, sizeof kPngBytes - 1);
inline const std::string kTtf = std::string("\x00\x01\x00\x00\x00\x0c", 6) + "glyf tables";
inline const std::string kNotFound = "<!DOCTYPE html><title>404</title>";

inline pack::Files site_files() {
  return {
      {"/index.html", "<!DOCTYPE html><title>home</title>"},
      {"/learn-typing/index.html", "<!DOCTYPE html><title>learn menu</title>"},
      {"/game/index.html", "<!DOCTYPE html><title>games</title>"},
      {"/game/car/index.html", "<!DOCTYPE html><title>car</title>"},
      {"/404.html", kNotFound},
      {"/404/index.html", kNotFound},
      {"/_not-found/index.html", kNotFound},
      {"/englishtopwo.json", "[{\"meaning\": \"\xe1\x80\x9e\xe1\x80\xb1\"}]"},
      {"/assets/home-abc.js", "import{h}from\"./preact.js\";"},
      {"/assets/style-abc.css", "body{margin:0}"},
      {"/images/background.png", kPng},
      {"/fonts/Velmora-Regular.ttf", kTtf},
      {"/assets/Velmora-Regular-abc.ttf", kTtf},
      {"/images/drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
      {"/images/page.svg", "<!DOCTYPE html><p>an svg name with html inside</p>"},
      {"/notes.txt", "plain notes"},
      {"/favicon.ico", "not really an icon"},
      {"/caf\xc3\xa9.txt", "accented name"},
  };
}

}  // namespace velmora::testing
