#include "content_type.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velmora {
namespace {

struct Signature {
  std::size_t at;
  std::string_view bytes;
  std::string_view type;
};

using namespace std::string_view_literals;

constexpr std::array kSignatures{
    Signature{0, "\x89PNG\r\n\x1a\n"sv, "image/png"sv},
    Signature{0, "\xFF\xD8\xFF"sv, "image/jpeg"sv},
    Signature{0, "GIF87a"sv, "image/gif"sv},
    Signature{0, "GIF89a"sv, "image/gif"sv},
    Signature{8, "WEBP"sv, "image/webp"sv},
    Signature{0, "\x00\x00\x01\x00"sv, "image/vnd.microsoft.icon"sv},
    Signature{0, "\x00\x01\x00\x00\x00"sv, "application/font-sfnt"sv},
    Signature{0, "OTTO"sv, "application/font-sfnt"sv},
    Signature{0, "wOFF"sv, "application/font-woff"sv},
    Signature{0, "wOF2"sv, "application/font-woff2"sv},
    Signature{0, "ID3"sv, "audio/mpeg"sv},
    Signature{0, "OggS"sv, "audio/ogg"sv},
    Signature{0, "fLaC"sv, "audio/x-flac"sv},
    Signature{8, "WAVE"sv, "audio/x-wav"sv},
    Signature{4, "ftyp"sv, "video/mp4"sv},
    Signature{0, "\x1A\x45\xDF\xA3"sv, "video/webm"sv},
    Signature{0, "PK\x03\x04"sv, "application/zip"sv},
    Signature{0, "\x1F\x8B"sv, "application/gzip"sv},
    Signature{0, "%PDF-"sv, "application/pdf"sv},
};

// Openings of an HTML document, compared without regard to case after leading white space.
constexpr std::array kHtmlOpenings{"<!doctype html"sv, "<html"sv, "<head"sv, "<body"sv, "<!--"sv};

bool starts_with_at(std::span<const std::uint8_t> body, std::size_t at, std::string_view bytes) {
  if (body.size() < at + bytes.size()) return false;
  return std::equal(bytes.begin(), bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool looks_like_html(std::span<const std::uint8_t> body) {
  std::size_t i = starts_with_at(body, 0, "\xEF\xBB\xBF") ? 3 : 0;
  while (i < body.size() && std::isspace(body[i])) ++i;
  return std::any_of(kHtmlOpenings.begin(), kHtmlOpenings.end(), [&](std::string_view opening) {
    if (body.size() - i < opening.size()) return false;
    for (std::size_t k = 0; k < opening.size(); ++k)
      if (std::tolower(body[i + k]) != opening[k]) return false;
    return true;
  });
}

struct Ending {
  std::string_view ending;
  std::string_view type;
};

constexpr std::array kEndings{
    Ending{"html"sv, "text/html"sv},
    Ending{"css"sv, "text/css"sv},
    Ending{"js"sv, "text/javascript"sv},
    Ending{"json"sv, "application/json"sv},
    // Text has no signature to tell its encoding; every text file here is UTF-8.
    Ending{"txt"sv, "text/plain; charset=utf-8"sv},
    Ending{"svg"sv, "image/svg+xml"sv},
    Ending{"ico"sv, "image/vnd.microsoft.icon"sv},
};

}  // namespace

std::string_view content_type(std::string_view request_name, std::span<const std::uint8_t> body) {
  if (!request_name.ends_with(".svg")) {
    for (const auto& s : kSignatures)
      if (starts_with_at(body, s.at, s.bytes)) return s.type;
    if (looks_like_html(body)) return "text/html";
  }
  const auto dot = request_name.rfind('.');
  if (dot == std::string_view::npos) return "text/html";
  const auto ending = request_name.substr(dot + 1);
  for (const auto& e : kEndings)
    if (e.ending == ending) return e.type;
  return "text/html";
}

}  // namespace velmora
