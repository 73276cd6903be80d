#include "asset_store.h"

#include <gtest/gtest.h>

#include "packer.h"
#include "test_fixture.h"

namespace velmora {
namespace {

constexpr const char* kOrigin = "velmora://app";

class AssetStoreTest : public ::testing::Test {
 protected:
  static std::vector<std::uint8_t> pack(const pack::Files& files) {
    auto blob = pack::build_table(files, {.quality = 5});
    EXPECT_TRUE(blob.ok()) << (blob ? "" : blob.error());
    return *blob;
  }
  static std::string body_of(const Response& r) { return {r.body.begin(), r.body.end()}; }
  [[nodiscard]] Response ask(std::string_view path) const {
    return store().answer(std::string(kOrigin) + std::string(path));
  }
  [[nodiscard]] AssetStore store() const { return {*AssetTable::open(blob_), kOrigin}; }

  pack::Files files_ = testing::site_files();
  std::vector<std::uint8_t> blob_ = pack(files_);
};

TEST_F(AssetStoreTest, ResolvesRoutesThroughTheFallbackChain) {
  struct Case {
    const char* path;
    const char* served;
  } cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/game/car/", "/game/car/index.html"},
      {"/game/car", "/game/car/index.html"},
      {"/game/car/index.html", "/game/car/index.html"},
      {"/learn-typing", "/learn-typing/index.html"},
      {"/404", "/404.html"},
      {"/404/", "/404.html"},
      {"/_not-found/", "/_not-found/index.html"},
      {"/englishtopwo.json", "/englishtopwo.json"},
      {"/englishtopwo.json?v=2#top", "/englishtopwo.json"},
      {"/game/car/?level=hard", "/game/car/index.html"},
      {"/game/car#x", "/game/car/index.html"},
      {"/no/such/page/", "/index.html"},
      {"/game//", "/index.html"},  // only one trailing slash is removed
      {"/Game/", "/index.html"},   // keys are case-sensitive
      {"/game/%63ar/", "/game/car/index.html"},
      {"/caf%C3%A9.txt", "/caf\xc3\xa9.txt"},
      {"/caf%E9.txt", "/index.html"},  // invalid UTF-8 becomes U+FFFD, which has no entry
      {"/%zz", "/index.html"},
  };
  for (const auto& c : cases) {
    const Response r = ask(c.path);
    EXPECT_EQ(r.status, 200) << c.path;
    EXPECT_EQ(body_of(r), files_.at(c.served)) << c.path;
    EXPECT_EQ(r.allow_origin, kOrigin) << c.path;
  }
}

TEST_F(AssetStoreTest, OtherOriginsAndHostsGetTheHomePage) {
  for (const char* uri : {"https://example.com/game/car/", "velmora://other/game/car/",
                          "velmora://application/game/car", "", "not a uri"}) {
    const Response r = store().answer(uri);
    EXPECT_EQ(r.status, 200) << uri;
    EXPECT_EQ(body_of(r), files_.at("/index.html")) << uri;
  }
}

TEST_F(AssetStoreTest, LabelsContentBySignatureThenByRequestedName) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/", "text/html"},
      {"/game/car/", "text/html"},
      {"/404", "text/html"},
      {"/assets/home-abc.js", "text/javascript"},
      {"/assets/style-abc.css", "text/css"},
      {"/englishtopwo.json", "application/json"},
      {"/images/background.png", "image/png"},
      {"/fonts/Velmora-Regular.ttf", "application/font-sfnt"},
      {"/images/drawing.svg", "image/svg+xml"},
      {"/images/page.svg", "image/svg+xml"},  // no sniffing for .svg names
      {"/notes.txt", "text/plain; charset=utf-8"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
      {"/missing.js", "text/html"},  // the home page, found HTML by its signature
      {"/missing.json", "text/html"},
      {"/missing.xyz", "text/html"},
  };
  for (const auto& c : cases) EXPECT_EQ(ask(c.path).content_type, c.type) << c.path;
}

TEST_F(AssetStoreTest, MissingPathsGetTheHomePageAsHtmlWhateverTheirEnding) {
  for (const char* path : {"/missing.svg", "/images/missing.svg", "/game/car.svg", "/images/drawing.svg/x.svg",
                           "/missing.css", "/missing.png", "/missing.ico", "/index.html.svg"}) {
    const Response r = ask(path);
    EXPECT_EQ(r.status, 200) << path;
    EXPECT_EQ(body_of(r), files_.at("/index.html")) << path;
    EXPECT_EQ(r.content_type, "text/html") << path;
  }
  // The name's ending still labels files that exist, even when their bytes look like HTML.
  EXPECT_EQ(ask("/images/page.svg").content_type, "image/svg+xml");
}

TEST_F(AssetStoreTest, SharedStreamsGiveIdenticalBytes) {
  EXPECT_EQ(body_of(ask("/404.html")), body_of(ask("/404/index.html")));
  EXPECT_EQ(body_of(ask("/404.html")), body_of(ask("/_not-found/index.html")));
  EXPECT_EQ(body_of(ask("/fonts/Velmora-Regular.ttf")), body_of(ask("/assets/Velmora-Regular-abc.ttf")));
}

TEST_F(AssetStoreTest, BinaryBodiesKeepTheirNulBytes) {
  // The PNG fixture holds NUL bytes between its signature and its first chunk.
  const std::string png = body_of(ask("/images/background.png"));
  EXPECT_EQ(png.size(), 23U);
  EXPECT_NE(png.find("IHDR"), std::string::npos);
}

TEST_F(AssetStoreTest, DamagedStreamCountsAsAbsent) {
  ASSERT_TRUE(pack::damage_stream(blob_, "/game/car/index.html").ok());
  EXPECT_EQ(body_of(ask("/game/car/")), files_.at("/index.html"));
  EXPECT_EQ(body_of(ask("/game/")), files_.at("/game/index.html"));
}

TEST_F(AssetStoreTest, DamagedOrMissingHomePageAnswers500) {
  auto damaged = blob_;
  ASSERT_TRUE(pack::damage_stream(damaged, "/index.html").ok());
  const Response r = AssetStore(*AssetTable::open(damaged), kOrigin).answer("velmora://app/nothing");
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.content_type, "text/plain");
  EXPECT_EQ(r.allow_origin, kOrigin);
  EXPECT_NE(body_of(r).find("/index.html"), std::string::npos);
  // Pages that exist are still served.
  EXPECT_EQ(AssetStore(*AssetTable::open(damaged), kOrigin).answer("velmora://app/game/").status, 200);
}

TEST(AssetTableOpen, RejectsMalformedBlobs) {
  auto blob = *pack::build_table({{"/index.html", "x"}}, {.quality = 1});
  EXPECT_TRUE(AssetTable::open(blob).ok());
  for (std::size_t cut : {std::size_t{0}, std::size_t{4}, std::size_t{19}, std::size_t{24}, blob.size() - 1}) {
    std::vector<std::uint8_t> truncated(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(AssetTable::open(truncated).ok()) << cut;
  }
  auto bad_magic = blob;
  bad_magic[0] ^= 1;
  EXPECT_FALSE(AssetTable::open(bad_magic).ok());
}

TEST(Decompress, RefusesAStreamLongerOrShorterThanStored) {
  auto blob = *pack::build_table({{"/index.html", "hello hello hello"}}, {.quality = 1});
  auto stream = *AssetTable::open(blob)->find("/index.html");
  EXPECT_TRUE(decompress(stream).ok());
  for (std::uint32_t wrong : {0u, 16u, 18u}) {
    EXPECT_FALSE(decompress({stream.compressed, wrong}).ok()) << wrong;
  }
  EXPECT_FALSE(decompress({stream.compressed.first(stream.compressed.size() - 1), stream.raw_length}).ok());
}

}  // namespace
}  // namespace velmora
