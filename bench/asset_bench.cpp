// Answering a page-scheme request for each asset class, against a raw brotli decode of
// the same stream measured in the same run, and the cost of a lookup alone.

#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "allocator.h"
#include "asset_store.h"

namespace {

std::vector<std::uint8_t> read_table() {
  std::ifstream in(VELMORA_TABLE_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<std::uint8_t>& blob() {
  static const auto b = read_table();
  return b;
}

const velmora::AssetStore& store() {
  static const velmora::AssetStore s(*velmora::AssetTable::open(blob()), "velmora://app");
  return s;
}

std::string first_key_with(std::string_view prefix, std::string_view suffix) {
  const auto& t = store().table();
  for (std::uint32_t i = 0; i < t.key_count(); ++i) {
    const auto k = t.key_at(i);
    if (k.starts_with(prefix) && k.ends_with(suffix)) return std::string(k);
  }
  return "/index.html";
}

void answer(benchmark::State& state, std::string key) {
  const std::string uri = "velmora://app" + key;
  for (auto _ : state) benchmark::DoNotOptimize(store().answer(uri));
  state.SetLabel(key);
}

void raw_decode(benchmark::State& state, std::string key) {
  const auto stream = *store().table().find(key);
  std::vector<std::uint8_t> out(stream.raw_length);
  for (auto _ : state) {
    std::size_t size = out.size();
    BrotliDecoderDecompress(stream.compressed.size(), stream.compressed.data(), &size, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(key);
}

void lookup(benchmark::State& state) {
  const auto& t = store().table();
  std::vector<std::string> keys;
  for (std::uint32_t i = 0; i < t.key_count(); ++i) keys.emplace_back(t.key_at(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.find(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}

// Keeps each run's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  velmora::keep_large_buffers_in_heap();  // as the program does
  if (blob().empty() || !velmora::AssetTable::open(blob()).ok()) {
    std::fprintf(stderr, "cannot read the asset table at %s\n", VELMORA_TABLE_PATH);
    return 1;
  }
  const std::map<std::string, std::string> classes{
      {"page", "/index.html"},
      {"script", first_key_with("/assets/", ".js")},
      {"word_list", "/englishtopwo.json"},
      {"font", "/fonts/Velmora-Regular.ttf"},
      {"background", "/images/background.png"},
  };
  for (const auto& [name, key] : classes) {
    benchmark::RegisterBenchmark(("answer/" + name).c_str(), answer, key)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("raw_decode/" + name).c_str(), raw_decode, key)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("lookup", lookup)->Unit(benchmark::kNanosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nanswer / raw brotli decode of the same stream:\n");
  for (const auto& [name, key] : classes) {
    const double a = reporter.times["answer/" + name], d = reporter.times["raw_decode/" + name];
    if (d > 0) std::printf("  %-10s %-40s %.2f\n", name.c_str(), key.c_str(), a / d);
  }
  benchmark::Shutdown();
  return 0;
}
