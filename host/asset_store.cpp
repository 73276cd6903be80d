#include "asset_store.h"

#include <brotli/decode.h>

#include <array>
#include <memory>

#include "content_type.h"
#include "request_name.h"

namespace velmora {

Result<std::vector<std::uint8_t>> decompress(const StoredStream& stream) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return Error{"out of memory"};
  // Allocated without zeroing; every byte is written by the decoder or cut off below.
  std::vector<std::uint8_t> out(stream.raw_length);
  std::size_t in_left = stream.compressed.size();
  const std::uint8_t* in = stream.compressed.data();
  std::size_t out_left = out.size();
  std::uint8_t* next_out = out.data();
  const auto result = BrotliDecoderDecompressStream(state.get(), &in_left, &in, &out_left, &next_out, nullptr);
  if (result != BROTLI_DECODER_RESULT_SUCCESS || in_left != 0 || out_left != 0) return Error{"damaged asset stream"};
  return out;
}

Response AssetStore::answer(std::string_view uri) const {
  const std::string name = request_name(uri, origin_);
  const std::array<std::string, 4> keys{"/" + name, "/" + name + ".html", "/" + name + "/index.html", "/index.html"};
  std::string error;
  for (const auto& key : keys) {
    const auto stream = table_.find(key);
    if (!stream) {
      error = "no asset at " + key;
      continue;
    }
    auto body = decompress(*stream);
    if (!body) {
      error = body.error() + " at " + key;
      continue;
    }
    Response r;
    // The home page standing in for a missing path is HTML whatever the name's ending: a
    // ".svg" label would make the engine parse the page as XML and show its error page.
    const bool missing = &key == &keys.back();
    r.content_type = missing ? "text/html" : content_type(name, *body);
    r.allow_origin = origin_;
    r.body = std::move(*body);
    return r;
  }
  Response r;
  r.status = 500;
  r.content_type = "text/plain";
  r.allow_origin = origin_;
  r.body.assign(error.begin(), error.end());
  return r;
}

}  // namespace velmora
