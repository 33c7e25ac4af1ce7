// The plain-text protocol of a longer operation (the 3D ungenerate export of a graphic, object
// transfers): lines, underlines, empty lines and lists, saved as a text file or handed to the
// user interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/StringList.h"

namespace varnik {

class TPTO_Protokoll {
 public:
  void Add(std::string_view AText);
  // The message text of that ID in the current language.
  void Add(std::uint16_t AMessageID);
  // The character repeated as often as the last line is long in characters, at most 50 times;
  // std::out_of_range on an empty protocol, nothing added.
  void AddUnderline(char32_t ACharacter);
  void AddEmptyLine();
  void AddEmptyLines(std::int32_t ACount);
  void AddUnderEmptyLine(char32_t ACharacter);
  // Banner + line for every line of the list, first to last (AddListDown: last to first).
  void AddList(const TStringList& AList, std::string_view ABanner);
  void AddListDown(const TStringList& AList, std::string_view ABanner);
  // The text at the position, an underline as long as the text (at most 50) below it and, when
  // asked, an empty line below that.
  void InsertWithUnderline(std::int32_t APosition, char32_t ACharacter, std::string_view AText, bool AWithEmptyLine);
  void InserList(std::int32_t APosition, const TStringList& AList);
  void Clear();
  void SetSaveName(std::string_view AFileName) { SaveName = std::string(AFileName); }
  // All lines in Windows-1252 with CR LF after each, replacing SaveName in one step.
  void SaveToFile();
  std::int32_t GetCount() const { return FProtokolllist.Count(); }
  // The lines, caption and comment to the user interface's protocol hook; nothing without one.
  void Show(std::string_view ACaption, std::string_view AComment);

  const TStringList& Lines() const { return FProtokolllist; }

  std::string SaveName;

 private:
  // Line feeds inside the lines become CR LF, once until Clear.
  void NormaliseLineBreaks();

  TStringList FProtokolllist;
  bool ConvCRLF = false;
};

}  // namespace varnik
