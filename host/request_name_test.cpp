#include "request_name.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(RequestName, FromUri) {
  struct Case {
    const char* uri;
    const char* name;
  } cases[] = {
      {"velmora://app", "index.html"},
      {"velmora://app/", "index.html"},
      {"velmora://app/?q=1", "index.html"},
      {"velmora://app/game/car/", "game/car"},
      {"velmora://app/game/car", "game/car"},
      {"velmora://app/game//", "game/"},
      {"velmora://app//", ""},
      {"velmora://app/a%20b", "a b"},
      {"velmora://app/%2Fx", "/x"},  // only one leading slash is removed
      {"velmora://app/x#frag?not-query", "x"},
      {"velmora://app/x?q#f", "x"},
      {"velmora://apple/x", "index.html"},
      {"other://app/x", "index.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(request_name(c.uri, "velmora://app"), c.name) << c.uri;
}

TEST(PercentDecode, KeepsMalformedEscapes) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"%41%42", "AB"},
      {"%4", "%4"},
      {"%", "%"},
      {"%zz1", "%zz1"},
      {"100%", "100%"},
      {"%e1%80%80", "\xe1\x80\x80"},
      {"%00", std::string(1, '\0')},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.in), c.out) << c.in;
}

TEST(Utf8Lossy, ReplacesEachMaximalIllFormedSubpart) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "plain"},
      {"\xe1\x80\x80", "\xe1\x80\x80"},          // က
      {"\xe9", r},                               // lone lead byte
      {"a\xe1\x80z", "a" + r + "z"},             // truncated sequence: one replacement
      {"\x80\x80", r + r},                       // stray continuation bytes
      {"\xc0\xaf", r + r},                       // overlong
      {"\xed\xa0\x80", r + r + r},               // surrogate
      {"\xf4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // outside the BMP is still well-formed
      {"\xf0\x9f\x98", r},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out);
}

}  // namespace
}  // namespace velmora
