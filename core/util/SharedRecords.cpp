// Operations of the shared records and the small type tests.
#include "core/util/SharedRecords.h"

#include <algorithm>
#include <initializer_list>

#include "core/text/NumberText.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

bool SameAsOneOf(std::string_view text, std::initializer_list<std::string_view> candidates) {
  return std::any_of(candidates.begin(), candidates.end(),
                     [text](std::string_view candidate) { return SameTextAscii(text, candidate); });
}

}  // namespace

void TGL_ELM_UngResult::Extend(double x, double y) {
  MinX = std::min(MinX, x);
  MaxX = std::max(MaxX, x);
  MinY = std::min(MinY, y);
  MaxY = std::max(MaxY, y);
}

std::int32_t PageInformationPageCount(const TPageInformation& info) {
  if (info.FUsePrintPreviewPageCounts) return info.FPrintPreviewPageCount;
  if (info.FFolderMaxPage > 0) return info.FFolderMaxPage;
  return info.PageCount;
}

std::int32_t PageInformationCurrentPage(const TPageInformation& info) {
  if (info.FUsePrintPreviewPageCounts) return info.FPrintPreviewCurrentPage;
  // Summed wide: the narrowing wraps instead of overflowing.
  return static_cast<std::int32_t>(std::int64_t{info.CurrentPage} + info.FFolderPageStartsAt);
}

void TPJ_MiniPrjParam::CreateMiniPrjParams(std::string_view s) {
  std::array<std::string, 4> parts;
  std::size_t partCount = 0;
  while (partCount < 3) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) break;
    parts[partCount++] = std::string(s.substr(0, comma));
    s.remove_prefix(comma + 1);
  }
  parts[partCount++] = std::string(s);
  // An empty text has no part at all, which gives the same result as one empty part.
  PrjType = TextToIntOrZero(parts[0]);
  DBName = std::move(parts[1]);
  PrjIdent = std::move(parts[2]);
  PrjName = std::move(parts[3]);
}

int TIntegerList::IndexOf(std::int32_t value) const {
  const auto found = std::find(FItems.begin(), FItems.end(), value);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

bool FindPictureFileExt(std::string_view ext, std::uint8_t& index) {
  index = 0;
  if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  // "." alone would otherwise match the empty entry at position 0.
  if (ext.empty()) return false;
  for (std::size_t position = 0; position < PictureFileExtensions.size(); ++position) {
    if (SameTextAscii(ext, PictureFileExtensions[position])) {
      index = static_cast<std::uint8_t>(position);
      return true;
    }
  }
  return false;
}

bool IsPictureFileExt(std::string_view ext) {
  std::uint8_t index = 0;
  return FindPictureFileExt(ext, index);
}

bool IsLayoutFileExt(std::string_view ext) { return SameAsOneOf(ext, {"VLO", "VGF", "VLL"}); }

bool IsMetafileExt(std::string_view ext) { return SameAsOneOf(ext, {"WMF", "EMF"}); }

bool IsViewableDocumentExt(std::string_view ext) {
  return IsMetafileExt(ext) || IsPictureFileExt(ext) || IsLayoutFileExt(ext) ||
         SameAsOneOf(ext, {"RTF", "VGM"});
}

bool IsMissingValueNumber(double x) { return x == -99.0 || x == -88.0 || x == -66.0 || x == -77.0; }

bool IsMissingValueText(std::string_view s) {
  return s == "-99" || s == "-88" || s == "-66" || s == "-77";
}

bool IsSampleObjectType(std::string_view descriptor) {
  return SameAsOneOf(descriptor, {"G1SAMPLE", "GTSAMPLE", "UGSAMPLE"});
}

bool IsSampleOrPartObjectType(std::string_view descriptor) {
  return SameAsOneOf(descriptor, {"G1SAMPLE", "G2SAMPLE", "LBAUTEIL"});
}

TVarnikExtNode IntToExtNode(std::int32_t value) {
  switch (value) {
    case 0:
      return gen_Object;
    case 1:
      return gen_Mes;
    case 3:
      return gen_ADC;
    default:
      return gen_None;
  }
}

}  // namespace varnik
