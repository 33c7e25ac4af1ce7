// A small reader of AGS 4 data files for tests, written from the format's published rules and
// not from our writer: it checks the rules a file must keep and hands back its groups' fields.
// Rules checked: lines end with CR LF (2a); each line starts with a data descriptor (3); a GROUP
// line holds one name (4a); HEADING, UNIT and TYPE follow the GROUP line in that order (2b);
// every line of a group has as many fields as its HEADING (4b); fields are quoted, quotes inside
// doubled, separated by commas (5); headings are unique in a group (2c); every group has a DATA
// row (2); group names are four upper-case letters or digits, headings at most nine of
// upper-case letters, digits and "_" (19, 19a); groups are parted by one empty line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnik::ags4 {

struct TGroup {
  std::string Name;
  std::vector<std::string> Headings;
  std::vector<std::string> Units;
  std::vector<std::string> Types;
  std::vector<std::vector<std::string>> Rows;

  // The value of a row under a heading; empty when either is missing.
  std::string Value(std::size_t ARow, std::string_view AHeading) const {
    for (std::size_t h = 0; h < Headings.size(); ++h)
      if (Headings[h] == AHeading && ARow < Rows.size()) return Rows[ARow][h];
    return {};
  }
};

struct TFile {
  std::vector<TGroup> Groups;
  // Every broken rule, with its line number; empty for a valid file.
  std::vector<std::string> Errors;

  const TGroup* Find(std::string_view AName) const {
    for (const TGroup& group : Groups)
      if (group.Name == AName) return &group;
    return nullptr;
  }
};

namespace detail {

inline bool IsUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Rule 5: "a","b""c" gives a and b"c. False when the line is not of that form.
inline bool SplitFields(std::string_view ALine, std::vector<std::string>& AFields) {
  AFields.clear();
  std::size_t i = 0;
  while (true) {
    if (i >= ALine.size() || ALine[i] != '"') return false;
    ++i;
    std::string field;
    while (true) {
      if (i >= ALine.size()) return false;
      if (ALine[i] == '"') {
        if (i + 1 < ALine.size() && ALine[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      field += ALine[i++];
    }
    AFields.push_back(std::move(field));
    if (i == ALine.size()) return true;
    if (ALine[i] != ',') return false;
    ++i;
  }
}

}  // namespace detail

inline TFile Read(std::string_view ABytes) {
  TFile file;
  auto error = [&](std::size_t ALine, const std::string& AText) {
    file.Errors.push_back("line " + std::to_string(ALine) + ": " + AText);
  };
  // Rule 2a: CR LF ends every line, the last one too; no CR or LF on its own.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < ABytes.size()) {
    const std::size_t end = ABytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      error(lines.size() + 1, "no CR LF at the end");
      lines.push_back(ABytes.substr(start));
      break;
    }
    if (ABytes[end] != '\r' || end + 1 >= ABytes.size() || ABytes[end + 1] != '\n')
      error(lines.size() + 1, "a line break other than CR LF");
    lines.push_back(ABytes.substr(start, end - start));
    start = end + (ABytes[end] == '\r' && end + 1 < ABytes.size() && ABytes[end + 1] == '\n' ? 2 : 1);
  }
  if (ABytes.size() >= 3 && ABytes.substr(0, 3) == "\xEF\xBB\xBF") error(1, "a byte-order mark");

  enum { kOutside, kAfterGroup, kAfterHeading, kAfterUnit, kInData } state = kOutside;
  bool emptyLineBefore = true;
  std::vector<std::string> fields;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::size_t lineNumber = n + 1;
    if (lines[n].empty()) {
      if (state != kOutside && state != kInData) error(lineNumber, "empty line inside a group's header");
      if (state == kInData && file.Groups.back().Rows.empty()) error(lineNumber, "group without DATA");
      state = kOutside;
      emptyLineBefore = true;
      continue;
    }
    if (!detail::SplitFields(lines[n], fields)) {
      error(lineNumber, "fields not quoted and comma-separated");
      continue;
    }
    const std::string& descriptor = fields[0];
    if (descriptor == "GROUP") {
      if (state == kInData && file.Groups.back().Rows.empty()) error(lineNumber, "group without DATA");
      if (state != kOutside || !emptyLineBefore) {
        if (!file.Groups.empty() || state != kOutside) error(lineNumber, "groups not parted by an empty line");
      }
      if (fields.size() != 2) error(lineNumber, "GROUP line without exactly one name");
      TGroup group;
      group.Name = fields.size() > 1 ? fields[1] : std::string();
      if (group.Name.size() != 4 || !std::all_of(group.Name.begin(), group.Name.end(), detail::IsUpperOrDigit))
        error(lineNumber, "group name " + group.Name);
      if (file.Find(group.Name) != nullptr) error(lineNumber, "group " + group.Name + " twice");
      file.Groups.push_back(std::move(group));
      state = kAfterGroup;
      emptyLineBefore = false;
      continue;
    }
    emptyLineBefore = false;
    if (file.Groups.empty() || state == kOutside) {
      error(lineNumber, descriptor + " outside a group");
      continue;
    }
    TGroup& group = file.Groups.back();
    const std::vector<std::string> values(fields.begin() + 1, fields.end());
    if (descriptor == "HEADING") {
      if (state != kAfterGroup) error(lineNumber, "HEADING not right after GROUP");
      for (std::size_t h = 0; h < values.size(); ++h) {
        const std::string& heading = values[h];
        const bool named = !heading.empty() && heading.size() <= 9 &&
                           std::all_of(heading.begin(), heading.end(),
                                       [](char c) { return detail::IsUpperOrDigit(c) || c == '_'; });
        if (!named) error(lineNumber, "heading name " + heading);
        for (std::size_t o = 0; o < h; ++o)
          if (values[o] == heading) error(lineNumber, "heading " + heading + " twice");
      }
      group.Headings = values;
      state = kAfterHeading;
    } else if (descriptor == "UNIT") {
      if (state != kAfterHeading) error(lineNumber, "UNIT not right after HEADING");
      group.Units = values;
      state = kAfterUnit;
    } else if (descriptor == "TYPE") {
      if (state != kAfterUnit) error(lineNumber, "TYPE not right after UNIT");
      group.Types = values;
      state = kInData;
    } else if (descriptor == "DATA") {
      if (state != kInData) error(lineNumber, "DATA before TYPE");
      group.Rows.push_back(values);
    } else {
      error(lineNumber, "data descriptor " + descriptor);
      continue;
    }
    if (values.size() != group.Headings.size()) error(lineNumber, descriptor + " field count");
  }
  if (state == kInData && !file.Groups.empty() && file.Groups.back().Rows.empty())
    error(lines.size(), "group without DATA");
  else if (state != kOutside && state != kInData)
    error(lines.size(), "group header not complete");
  return file;
}

}  // namespace varnik::ags4
