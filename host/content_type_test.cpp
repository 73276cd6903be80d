#include "content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

std::span<const std::uint8_t> bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ContentType, SignatureBeforeEnding) {
  struct Case {
    const char* name;
    std::string body;
    const char* type;
  } cases[] = {
      {"a.bin", std::string("\x89PNG\r\n\x1a\n", 8), "image/png"},
      {"a.css", std::string("\x89PNG\r\n\x1a\nrest", 12), "image/png"},
      {"font", std::string("\x00\x01\x00\x00\x00", 5), "application/font-sfnt"},
      {"a.woff2", "wOF2....", "application/font-woff2"},
      {"a.jpg", "\xFF\xD8\xFF\xE0", "image/jpeg"},
      {"a.webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
      {"a.html", "  \n<!doctype HTML><p>", "text/html"},
      {"a.js", "\xEF\xBB\xBF<html>", "text/html"},
      {"a.js", "const html = '<html>';", "text/javascript"},
      {"a.svg", "<!DOCTYPE html>", "image/svg+xml"},
      {"a.svg", std::string("\x89PNG\r\n\x1a\n", 8), "image/svg+xml"},
      {"a.json", "[1]", "application/json"},
      {"a.txt", "", "text/plain; charset=utf-8"},
      {"a.ico", "x", "image/vnd.microsoft.icon"},
      {"a.tar.css", "x", "text/css"},
      {"noending", "x", "text/html"},
      {"a.unknown", "x", "text/html"},
      {"a.", "x", "text/html"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type(c.name, bytes(c.body)), c.type) << c.name;
}

}  // namespace
}  // namespace velmora
