// What the portal tests read of an answer on the running executable: a head's value, the facts
// pdfinfo and pdftotext give of a PDF (its text, its pages with their words and places, the
// words that leave the margin or overlap) and what a Python script prints of a file.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/Trim.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {

inline std::string HeadValue(const std::string& AHead, std::string_view AName) {
  const std::string key = "\r\n" + std::string(AName) + ": ";
  const std::size_t at = AHead.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  return AHead.substr(start, AHead.find("\r\n", start) - start);
}

// What a Python script prints about a file, its arguments after the file's name.
inline std::string PythonOutput(const std::string& AScript, const std::filesystem::path& AFile,
                                const std::string& AArguments) {
  const auto [ok, output] =
      RunCommand("/usr/bin/python3 -c " + ShellQuote(AScript) + " " + ShellQuote(AFile.string()) + AArguments + " 2>&1");
  return ok ? Trim(output) : "failed: " + output;
}

// The words of a script's answer, split at single spaces.
inline std::vector<std::string> Words(const std::string& AText) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < AText.size()) {
    const std::size_t end = std::min(AText.find(' ', start), AText.size());
    if (end > start) words.push_back(AText.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The page count pdfinfo reads; -1 when it cannot read the file.
inline int PdfPageCount(const std::filesystem::path& AFile) {
  const auto [ok, info] = RunCommand("pdfinfo " + ShellQuote(AFile.string()) + " 2>&1");
  std::smatch match;
  if (!ok || !std::regex_search(info, match, std::regex("Pages: +([0-9]+)\n"))) return -1;
  return std::stoi(match[1].str());
}

// Width and height of a PNG from its header chunk.
inline std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& APng) {
  if (APng.size() < 24) return {0, 0};
  const auto at = [&APng](std::size_t AOffset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(APng[AOffset + i]);
    return value;
  };
  return {at(16), at(20)};
}

// The text of one page (from 1), as pdftotext lays it out.
inline std::string PdfPageText(const std::filesystem::path& AFile, int APage) {
  const std::string page = std::to_string(APage);
  const auto [ok, text] =
      RunCommand("pdftotext -f " + page + " -l " + page + " " + ShellQuote(AFile.string()) + " - 2>&1");
  return ok ? text : "failed: " + text;
}

// A word of a PDF page with its box, as "pdftotext -bbox" places it (points, Y downwards).
struct TPdfWord {
  double Left = 0;
  std::string Text;
  double Top = 0, Right = 0;
  double Bottom = 0;
};

// One page of a PDF: its paper size in points and its words in pdftotext's reading order.
struct TPdfPage {
  double Width = 0, Height = 0;
  std::vector<TPdfWord> Words;
};

inline constexpr double kPdfPointsPerMillimetre = 72.0 / 25.4;

// Every page of the file (empty when pdftotext cannot read it). XML entities of the words are
// left as pdftotext writes them ("&amp;").
inline std::vector<TPdfPage> PdfPages(const std::filesystem::path& AFile) {
  const auto [ok, html] = RunCommand("pdftotext -bbox " + ShellQuote(AFile.string()) + " - 2>&1");
  std::vector<TPdfPage> pages;
  if (!ok) return pages;
  const std::regex item(
      R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      pages.push_back({std::stod(m[1].str()), std::stod(m[2].str()), {}});
    } else if (!pages.empty()) {
      pages.back().Words.push_back(
          {std::stod(m[3].str()), m[7].str(), std::stod(m[4].str()), std::stod(m[5].str()), std::stod(m[6].str())});
    }
  }
  return pages;
}

// The words of the first page, in pdftotext's reading order.
inline std::vector<TPdfWord> PdfWords(const std::filesystem::path& AFile) {
  std::vector<TPdfPage> pages = PdfPages(AFile);
  return pages.empty() ? std::vector<TPdfWord>() : std::move(pages.front().Words);
}

inline std::string DescribeWord(const TPdfWord& AWord) {
  return "\"" + AWord.Text + "\" at (" + std::to_string(AWord.Left) + ", " + std::to_string(AWord.Top) + ")-(" +
         std::to_string(AWord.Right) + ", " + std::to_string(AWord.Bottom) + ")";
}

// The words of the page that lie outside the paper or nearer than AMarginMM to its edge, one
// line each; empty when all keep the margin.
inline std::string WordsOutsideMargin(const TPdfPage& APage, double AMarginMM) {
  const double margin = AMarginMM * kPdfPointsPerMillimetre;
  std::string outside;
  for (const TPdfWord& word : APage.Words)
    if (word.Left < margin || word.Top < margin || word.Right > APage.Width - margin ||
        word.Bottom > APage.Height - margin)
      outside += DescribeWord(word) + "\n";
  return outside;
}

// The pairs of words of the page whose boxes overlap by more than ATolerance points both ways,
// one line each; empty when no two overlap. pdftotext's boxes include the font's ascent and
// descent, so words of neighbouring lines touch: the tolerance absorbs that.
inline std::string OverlappingWords(const TPdfPage& APage, double ATolerance = 1.0) {
  std::string overlaps;
  const std::vector<TPdfWord>& words = APage.Words;
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const double across = std::min(words[i].Right, words[j].Right) - std::max(words[i].Left, words[j].Left);
      const double down = std::min(words[i].Bottom, words[j].Bottom) - std::max(words[i].Top, words[j].Top);
      if (across > ATolerance && down > ATolerance)
        overlaps += DescribeWord(words[i]) + " overlaps " + DescribeWord(words[j]) + "\n";
    }
  return overlaps;
}

// The objects' IDs by their long names, from a site's object metadata ("/GetData" ObjectMeta).
inline std::map<std::string, std::string> ObjectIDsByLongName(const std::string& AMetaBody) {
  std::map<std::string, std::string> ids;
  const nlohmann::json meta = nlohmann::json::parse(AMetaBody, nullptr, false);
  if (meta.is_discarded()) return ids;
  for (const nlohmann::json& row : meta.at("FDBS").at("Manager").at("TableList").at(0).at("RowList")) {
    const nlohmann::json& original = row.at("Original");
    ids[original.value("LONGNAME", std::string())] = original.value("OBJECTID", std::string());
  }
  return ids;
}

}  // namespace varnik
