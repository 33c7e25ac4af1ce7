// Cuts a coded field content into its parts: codes between the dictionary's delimiters, quoted
// free text, numbers after a colon, markers, and the section commands of the older SEP key.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_Dictionary;

// The loaded dictionaries a coded content resolves against (the dictionary registration).
class ILoadedDictionaries {
 public:
  virtual ~ILoadedDictionaries() = default;
  // The loaded dictionary of the descriptor (ASCII case ignored); null when not loaded. Never loads.
  virtual TGClass_Dictionary* GetDictionaryByDescriptor(std::string_view Descriptor) const = 0;
};

class TDictionaryParseHelper {
 public:
  TDictionaryParseHelper(const ILoadedDictionaries& Dictionaries, std::string_view AFieldContent,
                         std::string_view AFieldDictionaryDesc, bool AUseSEPSpecialCmd,
                         std::int32_t ASEPSpecialCmdIndex);

  // Cuts the next part; callers repeat until CutCode is 0 or 1.
  void NextCut();
  // 1 when the current cut is a code drawn without sign and the cuts belonging to it were skipped.
  std::int32_t SkipExcluseCodes();
  std::string AppendCodeExtensions(std::string_view Woran) const;
  std::string AppendCode(std::string_view Woran, std::u32string_view DicChars, std::string_view AlternateCode) const;

  std::string ActContent;
  std::string FieldDictionaryDesc;
  TGClass_Dictionary* FieldDictionary = nullptr;  // not owned
  bool UseSEPSpecialCmd = false;
  std::int32_t SEPSpecialCmdIndex = 0;
  std::string FinalDictionaryDesc;
  TGClass_Dictionary* FinalDictionary = nullptr;  // not owned
  std::int32_t ContentLen = 0;
  std::string CutTeil;
  char32_t CutChar = 0;
  char32_t FZ = U' ';
  std::uint8_t CutCode = 0;
  std::uint8_t VCutCode = 0;
  std::uint8_t SatzCode = 0;
  std::uint8_t LenKorr = 0;
  std::int32_t Zahl = 0;
  std::int32_t ActCutPos = 1;
  bool FieldZAn = false;
  bool SyntaxOptionColon = false;
  bool SyntaxOptionParenthesis = false;
  bool BracketOpen = false;
  std::set<std::string> CodeList;  // codes met so far, for unique code input

 private:
  void CutStep();
  void SectionStep();
  void SplitMarkerAndNumber();
  bool IsCutChar(char32_t ch) const;

  const ILoadedDictionaries& FDictionaries;
};

// The next cut outside round brackets: the cut that opens one is given, the cuts up to its
// closing one are passed over. False at the end of the content (CutCode 0 or 1).
bool NextCutOutsideBrackets(TDictionaryParseHelper& AParser, bool& ABracketOpen);

}  // namespace varnik
