// The text protocol's lines and its file. Show lives with the user-interface bridge
// (core/ui/TextProtocolShow.cpp), which this floor does not reach.
#include "core/util/TextProtocol.h"

#include <algorithm>
#include <stdexcept>

#include "core/text/CodePage.h"
#include "core/text/StringBuild.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// The protocol is a plain list of lines that the Add and Insert methods extend and SaveToFile
// joins into one text. Underlines are ordinary lines whose length is measured once, when they are
// added, so a later change to the text above does not adjust them. Saving first rewrites line
// feeds inside the stored lines, which changes the list itself; ConvCRLF records that this has
// happened until Clear.
constexpr int kMaxUnderlineChars = 50;

// The length counts characters, not bytes, so an umlaut adds one sign: a text of 12 characters
// gets 12, one of 80 gets 50.
std::string UnderlineFor(std::string_view AText, char32_t ACharacter) {
  return RepeatChar(ACharacter, std::min(CharLength(AText), kMaxUnderlineChars));
}

}  // namespace

void TPTO_Protokoll::Add(std::string_view AText) { FProtokolllist.Add(std::string(AText)); }

void TPTO_Protokoll::Add(std::uint16_t AMessageID) { FProtokolllist.Add(GetResourceText(AMessageID)); }

void TPTO_Protokoll::AddUnderline(char32_t ACharacter) {
  if (FProtokolllist.Empty()) throw std::out_of_range("TPTO_Protokoll::AddUnderline: the protocol is empty");
  // Measures whatever line is last, so the call belongs directly after the Add of the text to
  // underline.
  FProtokolllist.Add(UnderlineFor(FProtokolllist[FProtokolllist.Count() - 1], ACharacter));
}

void TPTO_Protokoll::AddEmptyLine() { FProtokolllist.Add({}); }

void TPTO_Protokoll::AddEmptyLines(std::int32_t ACount) {
  // Zero or a negative count adds nothing.
  for (std::int32_t i = 0; i < ACount; ++i) AddEmptyLine();
}

void TPTO_Protokoll::AddUnderEmptyLine(char32_t ACharacter) {
  AddUnderline(ACharacter);
  AddEmptyLine();
}

void TPTO_Protokoll::AddList(const TStringList& AList, std::string_view ABanner) {
  for (int i = 0; i < AList.Count(); ++i) FProtokolllist.Add(std::string(ABanner) + AList[i]);
}

void TPTO_Protokoll::AddListDown(const TStringList& AList, std::string_view ABanner) {
  for (int i = AList.Count() - 1; i >= 0; --i) FProtokolllist.Add(std::string(ABanner) + AList[i]);
}

void TPTO_Protokoll::InsertWithUnderline(std::int32_t APosition, char32_t ACharacter, std::string_view AText,
                                         bool AWithEmptyLine) {
  // All three go in at the same position, each pushing the earlier ones down, so they are inserted
  // in reverse: empty line, underline, text.
  if (AWithEmptyLine) FProtokolllist.Insert(APosition, {});
  FProtokolllist.Insert(APosition, UnderlineFor(AText, ACharacter));
  FProtokolllist.Insert(APosition, std::string(AText));
}

void TPTO_Protokoll::InserList(std::int32_t APosition, const TStringList& AList) {
  // Runs backwards for the same reason: inserting C, B, A at one position leaves A, B, C.
  for (int i = AList.Count() - 1; i >= 0; --i) FProtokolllist.Insert(APosition, AList[i]);
}

void TPTO_Protokoll::Clear() {
  FProtokolllist.Clear();
  ConvCRLF = false;
}

void TPTO_Protokoll::NormaliseLineBreaks() {
  // Without the flag a second save would turn the CR LF of the first into CR CR LF.
  if (ConvCRLF) return;
  for (int i = 0; i < FProtokolllist.Count(); ++i) {
    const std::string& line = FProtokolllist[i];
    if (line.find('\n') == std::string::npos) continue;
    std::string converted;
    converted.reserve(line.size() + 8);
    for (char c : line) {
      if (c == '\n') converted += '\r';
      converted += c;
    }
    // Replaces the string that line refers to, so line must not be used after this.
    FProtokolllist.Put(i, std::move(converted));
  }
  ConvCRLF = true;
}

void TPTO_Protokoll::SaveToFile() {
  NormaliseLineBreaks();
  std::string text;
  for (int i = 0; i < FProtokolllist.Count(); ++i) {
    text += FProtokolllist[i];
    text += "\r\n";
  }
  const std::string path = ResolveStoredPath(SaveName);
  // When the stored name resolves to nothing, the name is used as it was set.
  WriteFileAtomically(path.empty() ? SaveName : path, WideToAnsi(text, kSystemAnsiCodePage));
}

}  // namespace varnik
