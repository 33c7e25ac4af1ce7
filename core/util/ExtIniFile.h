// The ini operations the system needs beyond single keys: whole sections written from
// Name=Value lines, section values without names, a tolerant Boolean, and for the in-memory
// form the whole text, filtered and numbered reads. Request parameters travel as such texts.
#pragma once

#include <string>
#include <string_view>

#include "core/util/IniFile.h"

namespace varnik {

class TStringList;

class TExtIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;

  // Erases the section, then writes each line: the text before its first "=" as the name
  // with the rest as value, a line without "=" as a name with an empty value. One rewrite
  // of the file for the whole section.
  void WriteSectionValues(std::string_view Section, const TStringList& Strings);
  void WriteSectionValues(std::string_view Section, std::string_view S);
  // The section's values without their names.
  void ReadSectionValuesReduced(std::string_view Section, TStringList& Strings) const;
  // The section's first Name=Value line; empty when it has none.
  std::string ReadSectionFirstLine(std::string_view Section) const;
  // "true" (any case) and "1" give true, "false" (any case) and "0" false, anything else
  // (a missing value included) Default.
  bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const override;
};

class TExtMemIniFile : public TMemIniFile {
 public:
  using TMemIniFile::TMemIniFile;

  // Replaces the whole content by the ini text (lines end at CR LF, LF or CR).
  void SetStringsFromString(std::string_view AString);
  // "[Section]" CR LF followed by the section's Name=Value lines, each ending in CR LF.
  std::string GetSectionString(std::string_view Section) const;
  // AList gets the values of those lines of the section that start with ParamName
  // (compared after locale upper-casing).
  void CheckSectionParams(std::string_view Section, std::string_view ParamName, TStringList& AList) const;
  // The non-empty values of IdentPrefix + "0" ... IdentPrefix + (Entries - 1), in order.
  void ReadListOfStrings(std::string_view Section, std::string_view IdentPrefix, TStringList& Strings,
                         int Entries) const;
  // The whole content, lines joined with CR LF.
  std::string Text() const;
};

}  // namespace varnik
