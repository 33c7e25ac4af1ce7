// The table of common content types behind ServedMimeTypeFromFileExt.
#include "service/http/MimeTypes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"

namespace varnik {
namespace {

// The extensions the platform's rule names keep its answers (clients rely on them).
constexpr std::array<std::string_view, 6> kPlatformRuleExtensions = {"PNG", "JPG", "JS",
                                                                     "SVG", "MAP", "ICO"};

// Sorted by extension (lower case) for the binary search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kMimeTypes = {{
    {"7z", "application/x-7z-compressed"},
    {"avif", "image/avif"},
    {"bmp", "image/bmp"},
    {"css", "text/css"},
    {"csv", "text/csv"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"gif", "image/gif"},
    {"gz", "application/gzip"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"jpeg", "image/jpeg"},
    {"json", "application/json"},
    {"kml", "application/vnd.google-earth.kml+xml"},
    {"kmz", "application/vnd.google-earth.kmz"},
    {"md", "text/markdown"},
    {"mjs", "text/javascript"},
    {"mp3", "audio/mpeg"},
    {"mp4", "video/mp4"},
    {"odp", "application/vnd.oasis.opendocument.presentation"},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
    {"odt", "application/vnd.oasis.opendocument.text"},
    {"otf", "font/otf"},
    {"pdf", "application/pdf"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {"rtf", "application/rtf"},
    {"tar", "application/x-tar"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
    {"wav", "audio/wav"},
    {"webm", "video/webm"},
    {"webmanifest", "application/manifest+json"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"xhtml", "application/xhtml+xml"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"xml", "application/xml"},
    {"zip", "application/zip"},
}};

}  // namespace

std::string ServedMimeTypeFromFileExt(std::string_view AFileName) {
  const std::string ext = ExtractFileExtNoDot(AFileName);
  // The six extensions are tried first because the table holds none of them; without this loop
  // "logo.PNG" would end as "application/octet-stream". The whole file name is handed on, since
  // MimeTypeFromFileExt takes the name and not the extension.
  for (const std::string_view known : kPlatformRuleExtensions) {
    if (SameTextAscii(ext, known)) return MimeTypeFromFileExt(AFileName);
  }
  // The table's keys are lower case and the search compares bytes, so "PDF" has to become "pdf" to
  // be found.
  const std::string key = LowerCaseAscii(ext);
  // Finds the first row whose extension is not less than the key. A new row must keep the sort
  // order, or the search can pass over rows that are there.
  const auto* found = std::lower_bound(
      kMimeTypes.begin(), kMimeTypes.end(), key,
      [](const auto& entry, const std::string& value) { return entry.first < value; });
  // The row found may be a mere neighbour: "docm" stops at "docx", and a key greater than "zip"
  // stops at the end. Hence both tests before the type is used.
  if (found != kMimeTypes.end() && found->first == key) return std::string(found->second);
  return "application/octet-stream";
}

namespace {

// Compares the leading bytes, eight for PNG and three for JPEG; shorter input matches neither. An
// empty answer means neither format. Both signatures are free of zero bytes, so the plain literals
// keep their full length as string views.
std::string_view PictureTypeOf(std::string_view ABytes) {
  if (ABytes.starts_with("\x89PNG\r\n\x1A\n")) return "image/png";
  if (ABytes.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
  return {};
}

}  // namespace

// The bytes win over the name: JPEG data named "map.png" is answered as "image/jpeg". Empty data
// has no signature and goes by the name.
std::string ServedMimeTypeOfFile(std::string_view ABytes, std::string_view AFileName) {
  const std::string_view picture = PictureTypeOf(ABytes);
  return picture.empty() ? ServedMimeTypeFromFileExt(AFileName) : std::string(picture);
}

// Corrects a declared type just between PNG and JPEG, and the declared text is compared in exact
// case. "image/jpg" with PNG bytes becomes "image/png", while "image/jpg" with JPEG bytes keeps
// its spelling. Other declared types, such as "image/gif", come back unchanged whatever the bytes
// are.
std::string ImageMimeTypeMatchingBytes(std::string_view ADeclared, std::string_view ABytes) {
  const std::string_view picture = PictureTypeOf(ABytes);
  const bool declaredJpeg = ADeclared == "image/jpg" || ADeclared == "image/jpeg";
  if (picture == "image/png" && declaredJpeg) return std::string(picture);
  if (picture == "image/jpeg" && ADeclared == "image/png") return std::string(picture);
  return std::string(ADeclared);
}

}  // namespace varnik
