// The log page tests' web site: "LogTest.VLO" of the log layout's builder in its root, served as
// its start layout; and what the tests read of its "/GetImage" PNG: the decoded pixels, the
// places of the layout's parts and depths in pixels, and the colour of a small box.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/pictures/RasterDecoders.h"
#include "graphics/document/Graphic.h"
#include "service/host/DemoLogLayout.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {

inline constexpr std::string_view kLogTestLayout = "LogTest";

// A test web site whose root ARoot holds kLogTestLayout's file, the log layout linking to
// AReportCollection, configured as its start layout; link targets in plain text, which the tests
// read. Null (with a failure) when the configuration has no web sites.
inline TGClass_VarnikConfigWebSite* AddLogTestSite(TGClass_VarnikService& AService, std::string_view ASite,
                                                   const std::filesystem::path& ARoot,
                                                   const std::filesystem::path& ATempFolder,
                                                   std::string_view AReportCollection) {
  std::filesystem::create_directories(ARoot);
  std::filesystem::create_directories(ATempFolder);
  const std::string layoutFile = (ARoot / (std::string(kLogTestLayout) + ".VLO")).string();
  MakeLogLayout(AReportCollection)->SaveToFile(layoutFile);
  TGClass_VarnikConfigWebSite* site = AddTestWebSite(AService, ASite, ARoot.string(), ATempFolder.string());
  if (site == nullptr) return nullptr;
  site->SetEncodeURL(false);
  // The start layout too: a portal request without "LAYOUT" (a report) resolves it.
  AddWebLayout(*site, kLogTestLayout, layoutFile)->SetIsStartLayout(true);
  return site;
}

// A decoded page picture: 0xRRGGBB of each pixel.
struct TPagePicture {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(std::int32_t X, std::int32_t Y) const { return Pixels[std::size_t(Y) * Width + X]; }
};

inline TPagePicture DecodePage(const std::string& APng) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(APng.data()), APng.size());
  const TDecodedPicture decoded = DecodeRasterPicture(bytes, gifmt_png, "page.png");
  TPagePicture page;
  page.Width = decoded.Pixels->Width();
  page.Height = decoded.Pixels->Height();
  for (std::int32_t y = 0; y < page.Height; ++y)
    for (std::int32_t x = 0; x < page.Width; ++x) {
      // The page's white is its transparent colour: a transparent pixel reads as white.
      const std::uint32_t pixel = decoded.Pixels->Pixel(x, y);
      page.Pixels.push_back(pixel >> 24 == 0 ? 0xFFFFFF : pixel & 0xFFFFFF);
    }
  return page;
}

// Paper units of the A4 page to pixels of the 707 x 1000 picture.
inline std::int32_t Px(double APaper) { return static_cast<std::int32_t>(std::lround(APaper * 1000.0 / 2970.0)); }
// The row of a depth at 1:100 below the columns' top.
inline std::int32_t DepthRow(double ADepth) { return Px(TLogLayoutPlaces::ColumnsY + ADepth * 100.0); }
// The column in the middle of the layer bar.
inline std::int32_t LayerBarMiddle() { return Px(TLogLayoutPlaces::LogX + TLogLayoutPlaces::LogBarW / 2.0); }

// The most frequent colour of the 5 x 5 box around a pixel.
inline std::uint32_t MostFrequentColour(const TPagePicture& APage, std::int32_t AX, std::int32_t AY) {
  std::map<std::uint32_t, int> counts;
  for (std::int32_t y = AY - 2; y <= AY + 2; ++y)
    for (std::int32_t x = AX - 2; x <= AX + 2; ++x) ++counts[APage.At(x, y)];
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace varnik
