// Cutting coded contents into parts, with the SEP key's section commands and their dictionaries.
#include "catalogues/dictionaries/DictionaryParseHelper.h"

#include <array>
#include <utility>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// Section commands for cut codes 4 to 8, and the section dictionaries of cut codes 4 to 12.
constexpr std::array<std::u32string_view, 5> kSectionCommands = {U"S:", U"P:", U"G:", U"F:", U"Z:"};
// Indexed by CutCode - 4: "P:" gives cut code 5 and so "SGPETRO". The first five entries must keep
// the order of kSectionCommands and of the family names below.
constexpr std::array<std::string_view, 9> kSectionDictionaries = {
    "SGSTRAT", "SGPETRO", "SGGENES", "SGFARBE", "SGZUSA", "SGBSBG", "SGBSBV", "SGBOGRP", "SGKALK"};

// Codes 9 to 12 have no command and are reached only through SEPSpecialCmdIndex.
bool IsSectionCode(std::uint8_t code) { return code >= 4 && code <= 8; }

std::u32string TrimBlanks(std::u32string_view s) {
  const std::size_t first = s.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  return std::u32string(s.substr(first, s.find_last_not_of(U' ') - first + 1));
}

// The section dictionary named after the family of the field's dictionary.
std::string FamilySectionDictionary(std::string_view name, std::string_view fieldDesc) {
  // Here the family prefix replaces the leading "SG": a field dictionary starting with "LB" turns
  // "SGPETRO" into "LBPETRO".
  for (std::string_view prefix : {"LB", "BW", "S3", "RP", "NU"}) {
    if (fieldDesc.starts_with(prefix)) return std::string(prefix) + std::string(name.substr(2));
  }
  struct Family {
    std::string_view prefix;
    std::array<std::string_view, 5> names;
  };
  static constexpr std::array<Family, 3> kFamilies = {{
      {"SAB", {"SABSTRA", "SABPETR", "SABGENE", "SABFARB", "SABZUSA"}},
      {"GSA", {"GSASTRA", "GSAPETR", "GSAGENE", "GSAFARB", "GSAZUSA"}},
      {"LFWB", {"LFWBS", "LFWBP", "LFWBG", "LFWBF", "LFWBZ"}},
  }};
  for (const Family& family : kFamilies) {
    if (!fieldDesc.starts_with(family.prefix)) continue;
    for (std::size_t i = 0; i < family.names.size(); ++i) {
      if (name == kSectionDictionaries[i]) return std::string(family.names[i]);
    }
  }
  return std::string(name);
}

}  // namespace

// Members are initialised in declaration order, so FieldDictionary must be declared before
// FinalDictionary, which copies it. The dictionary pointers are borrowed and must outlive the
// parser.
TDictionaryParseHelper::TDictionaryParseHelper(const ILoadedDictionaries& Dictionaries, std::string_view AFieldContent,
                                               std::string_view AFieldDictionaryDesc, bool AUseSEPSpecialCmd,
                                               std::int32_t ASEPSpecialCmdIndex)
    : ActContent(AFieldContent),
      FieldDictionaryDesc(AFieldDictionaryDesc),
      FieldDictionary(Dictionaries.GetDictionaryByDescriptor(AFieldDictionaryDesc)),
      UseSEPSpecialCmd(AUseSEPSpecialCmd),
      SEPSpecialCmdIndex(ASEPSpecialCmdIndex),
      FinalDictionary(FieldDictionary),
      ContentLen(CharLength(AFieldContent)),
      FDictionaries(Dictionaries) {}

bool TDictionaryParseHelper::IsCutChar(char32_t ch) const {
  return FieldDictionary->Description()->Dic_CutChar().find(ch) != std::u32string::npos;
}

// Takes the next part off ActContent. CutCode tells the kind: 0 end or no dictionary, 1 unclosed
// quote, 2 quoted text, 3 plain code, 4 to 12 section code, 13 delimiter without a part before it.
void TDictionaryParseHelper::NextCut() {
  FinalDictionary = FieldDictionary;
  FinalDictionaryDesc = FieldDictionaryDesc;
  if (!FieldDictionary) {
    CutCode = 0;
    return;
  }
  // Characters consumed so far: for "fS,mS" the second cut starts at 5 - 2 = 3.
  ActCutPos = ContentLen - CharLength(ActContent);
  FZ = U' ';
  Zahl = 0;
  SatzCode = 0;
  CutStep();
  if (UseSEPSpecialCmd) {
    SectionStep();
  } else {
    LenKorr = 0;
  }
  // The splitting step reads the last character, so it needs a non-empty part; quoted text (2) is
  // kept as written.
  if (CutCode > 2 && !CutTeil.empty()) SplitMarkerAndNumber();
}

void TDictionaryParseHelper::CutStep() {
  std::u32string rest = Utf8ToU32(ActContent);
  std::u32string cut = rest;
  CutChar = 0;
  if (rest.empty()) {
    CutCode = 0;
    CutTeil.clear();
    return;
  }
  if (IsCutChar(rest[0])) {
    CutChar = rest[0];
    CutCode = 13;
    CutTeil.clear();
    ActContent = U32ToUtf8(rest.substr(1));
    return;
  }
  CutCode = 1;
  if (FieldDictionary->Description()->AllowKlartext() && rest[0] == U'\'') {
    const std::size_t close = rest.find(U'\'', 1);
    if (close == std::u32string::npos) {
      // Since nothing is consumed, every further cut returns 1 again; loops must stop at 1 as well
      // as at 0.
      CutTeil = ActContent;  // the unfinished quote stays in ActContent
      return;
    }
    CutCode = 2;
    cut = rest.substr(1, close - 1);
    rest.erase(0, close + 1);
    if (!rest.empty() && IsCutChar(rest[0])) {
      CutChar = rest[0];
      rest.erase(0, 1);
    }
  } else {
    std::size_t at = 1;
    while (at < rest.size() && !IsCutChar(rest[at])) ++at;
    if (at < rest.size()) {
      CutChar = rest[at];
      cut = rest.substr(0, at);
      rest.erase(0, at + 1);
    } else {
      cut = std::move(rest);
      rest.clear();
    }
    CutCode = 3;
    if (UseSEPSpecialCmd && cut.size() >= 2) {
      // Must precede the colon split below, which would otherwise cut "S:qh" down to "S".
      for (std::size_t i = 0; i < kSectionCommands.size(); ++i) {
        if (cut.compare(0, 2, kSectionCommands[i]) != 0) continue;
        cut.erase(0, 2);
        CutCode = static_cast<std::uint8_t>(4 + i);
        break;
      }
      // A stratigraphy with its bracket ("S:qh(a1)") is one code.
      if (CutCode == 4 && CutChar == U'(') {
        // "S:qh(a1),P:fS" arrives as "qh" with rest "a1),P:fS"; it becomes "qh(a1)", CutChar ","
        // and rest "P:fS".
        cut += U'(';
        const std::size_t close = rest.find(U')');
        if (close != std::u32string::npos) {
          cut += rest.substr(0, close + 1);
          rest.erase(0, close + 1);
          CutChar = rest.empty() ? 0 : rest[0];
          if (!rest.empty()) rest.erase(0, 1);
        } else {
          cut += rest;
          rest.clear();
          CutChar = 0;
        }
      }
    }
    const std::size_t colon = cut.find(U':');
    // An inner colon ends the part early and the remainder is put back with its delimiter: "A:B,C"
    // gives "A", CutChar ":" and rest "B,C".
    if (colon != std::u32string::npos) {
      if (CutChar != 0) cut += CutChar;
      CutChar = U':';
      rest = cut.substr(colon + 1) + rest;
      cut.erase(colon);
    }
  }
  ActContent = U32ToUtf8(rest);
  CutTeil = U32ToUtf8(TrimBlanks(cut));
}

void TDictionaryParseHelper::SectionStep() {
  if (IsSectionCode(CutCode)) {
    SatzCode = CutCode;
    if (CutChar == U'-' || (CutChar == U'=' && SatzCode == 7)) FieldZAn = true;
    // Length of the command removed from the part.
    LenKorr = 2;
  } else {
    LenKorr = 0;
  }
  // A part after "-" continues the previous part's section (a range such as "P:fS-mS").
  if (CutCode == 3 && FieldZAn && IsSectionCode(VCutCode)) CutCode = VCutCode;
  // Index 0 keeps a plain code, 1 to 9 select a section; 10 would collide with cut code 13.
  if (CutCode == 3) CutCode = static_cast<std::uint8_t>(3 + SEPSpecialCmdIndex);
  if (CutCode >= 4 && CutCode <= 12) {
    const std::string name = FamilySectionDictionary(kSectionDictionaries[CutCode - 4], FieldDictionaryDesc);
    if (!SameTextAscii(name, FieldDictionaryDesc)) {
      // A section dictionary that is not loaded leaves the field's own dictionary in use.
      if (TGClass_Dictionary* section = FDictionaries.GetDictionaryByDescriptor(name)) {
        FinalDictionary = section;
        FinalDictionaryDesc = name;
      }
    }
  }
  VCutCode = CutCode;
  // The continuation reaches one part only, as "mS" in "P:fS-mS" has no command of its own.
  if (LenKorr == 0) FieldZAn = false;
}

void TDictionaryParseHelper::SplitMarkerAndNumber() {
  // Markers go first, as the digit in "fS3?" is at the end only without them. Of several markers
  // the last is kept: "fS?!" sets FZ to "!".
  if (CutTeil.back() == '?' || CutTeil.back() == '!') {
    FZ = static_cast<unsigned char>(CutTeil.back());
    while (!CutTeil.empty() && (CutTeil.back() == '?' || CutTeil.back() == '!')) CutTeil.pop_back();
  }
  if (UseSEPSpecialCmd && CutCode >= 4 && CutCode <= 12) {
    // A code the dictionary already knows with its digit stays whole.
    if (!FinalDictionary->SEARCH_CodeInExtIntCodes(CutTeil)) CutTeil = SplitTrailingDigit(CutTeil, 1, 5, Zahl);
  } else if (CutCode == 3 && !FieldDictionary->SEARCH_CodeInExtIntCodes(CutTeil) &&
             FieldDictionary->Dic_MinZahl() != 0) {
    CutTeil = SplitTrailingDigit(CutTeil, FieldDictionary->Dic_MinZahl(), FieldDictionary->Dic_MaxZahl(), Zahl);
  }
}

std::int32_t TDictionaryParseHelper::SkipExcluseCodes() {
  if (!FieldDictionary || !FinalDictionary) return 0;
  char32_t marker = FZ;
  const TGClass_DictionaryCode* code = FinalDictionary->SEARCH_CODEExt(CutTeil, marker, nullptr);
  if (!code || !code->CodeBaseOption(TGClass_DictionaryCode::GraphicOptionRemoveSignBit)) return 0;
  BracketOpen = CutChar == U'(';
  std::u32string stops = Utf8ToU32(FieldDictionary->Description()->Delimiters());
  // Without "-" among the stops, a range is skipped as a whole.
  std::erase(stops, U'-');
  auto endsPart = [&] { return !BracketOpen && CutChar != 0 && stops.find(CutChar) != std::u32string::npos; };
  // Leaves the parser on the last skipped part. An unclosed quote must end the loop, as its
  // content is never consumed.
  while (!endsPart() && CutCode != 0 && CutCode != 1) {
    NextCut();
    if (CutChar == U'(') BracketOpen = true;
    if (CutChar == U')') BracketOpen = false;
  }
  return 1;
}

// Restores what was split off, in the original order: number 3, marker "?" and delimiter "," turn
// "fS" into "fS3?,".
std::string TDictionaryParseHelper::AppendCodeExtensions(std::string_view Woran) const {
  std::string result(Woran);
  if (Zahl != 0) result += std::to_string(Zahl);
  if (FZ != U' ') AppendUtf8(result, FZ);
  if (CutChar != 0) AppendUtf8(result, CutChar);
  return result;
}

std::string TDictionaryParseHelper::AppendCode(std::string_view Woran, std::u32string_view DicChars,
                                               std::string_view AlternateCode) const {
  std::string result(Woran);
  // A comma is added only if the text does not already end in one of DicChars.
  if (!result.empty()) {
    const std::u32string text = Utf8ToU32(result);
    if (DicChars.find(text.back()) == std::u32string_view::npos) result += ',';
  }
  result += AlternateCode.empty() ? std::string_view(CutTeil) : AlternateCode;
  return AppendCodeExtensions(result);
}

// ABracketOpen carries the state between calls, so pass the same variable each time, initially
// false. In "A(b,c),D" with "(", ")" and "," as cut characters, b and c are skipped; the comma
// after the bracket then arrives as an empty part with cut code 13.
bool NextCutOutsideBrackets(TDictionaryParseHelper& AParser, bool& ABracketOpen) {
  while (true) {
    AParser.NextCut();
    if (AParser.CutCode == 0 || AParser.CutCode == 1) return false;
    if (AParser.CutChar == U')') {
      ABracketOpen = false;
      continue;
    }
    if (ABracketOpen) continue;
    if (AParser.CutChar == U'(') ABracketOpen = true;
    return true;
  }
}

}  // namespace varnik
