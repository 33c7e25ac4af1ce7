// What the portal tests read of an answer on the running executable: a head's value, the facts
// pdfinfo and pdftotext give of a PDF (its text, and its words with their places) and what a
// Python script prints of a file.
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

// The words of the first page, in pdftotext's reading order.
inline std::vector<TPdfWord> PdfWords(const std::filesystem::path& AFile) {
  const auto [ok, html] = RunCommand("pdftotext -bbox -f 1 -l 1 " + ShellQuote(AFile.string()) + " - 2>&1");
  std::vector<TPdfWord> words;
  if (!ok) return words;
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({std::stod((*it)[1].str()), (*it)[5].str(), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                     std::stod((*it)[4].str())});
  return words;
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
