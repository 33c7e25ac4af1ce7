// The extended ini operations over the on-disk and in-memory ini files.
#include "core/util/ExtIniFile.h"

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"

namespace varnik {

void TExtIniFile::WriteSectionValues(std::string_view Section, const TStringList& Strings) {
  Modify([&](TIniSections& sections) {
    sections.EraseSection(Section);
    for (const std::string& line : Strings) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos)
        sections.SetValue(Section, line, "");
      else
        sections.SetValue(Section, std::string_view(line).substr(0, equals),
                          std::string_view(line).substr(equals + 1));
    }
  });
}

void TExtIniFile::WriteSectionValues(std::string_view Section, std::string_view S) {
  TStringList lines;
  lines.Add(std::string(S));
  WriteSectionValues(Section, lines);
}

void TExtIniFile::ReadSectionValuesReduced(std::string_view Section, TStringList& Strings) const {
  ReadSectionValues(Section, Strings);
  ReduceListToValues(Strings);
}

std::string TExtIniFile::ReadSectionFirstLine(std::string_view Section) const {
  TStringList lines;
  ReadSectionValues(Section, lines);
  return lines.Empty() ? std::string() : lines[0];
}

bool TExtIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  const std::string value = ReadString(Section, Ident, Default ? "true" : "false");
  if (SameTextAscii(value, "true") || value == "1") return true;
  if (SameTextAscii(value, "false") || value == "0") return false;
  return Default;
}

void TExtMemIniFile::SetStringsFromString(std::string_view AString) {
  TStringList lines;
  lines.SetText(AString);
  SetStrings(lines);
}

std::string TExtMemIniFile::GetSectionString(std::string_view Section) const {
  TStringList lines;
  ReadSectionValues(Section, lines);
  return "[" + std::string(Section) + "]\r\n" + lines.Text();
}

void TExtMemIniFile::CheckSectionParams(std::string_view Section, std::string_view ParamName,
                                        TStringList& AList) const {
  ReadSectionValues(Section, AList);
  const std::string prefix = UpperCaseLocale(ParamName);
  for (int i = AList.Count() - 1; i >= 0; --i)
    if (!UpperCaseLocale(AList[i]).starts_with(prefix)) AList.Delete(i);
  ReduceListToValues(AList);
}

void TExtMemIniFile::ReadListOfStrings(std::string_view Section, std::string_view IdentPrefix,
                                       TStringList& Strings, int Entries) const {
  Strings.Clear();
  for (int i = 0; i < Entries; ++i) {
    std::string value = ReadString(Section, std::string(IdentPrefix) + std::to_string(i), "");
    if (!value.empty()) Strings.Add(std::move(value));
  }
}

std::string TExtMemIniFile::Text() const {
  return FSections.Text("\r\n");
}

}  // namespace varnik
