// The query helper of a code picker: the code, long-text and norm-text lists a dictionary fills
// for one query, and the part of them that matches what the user typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/DictionaryTypes.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/util/LanguageTypes.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TG_Varnik;

// Lines with the code object of each line (Objects[i] belongs to Lines[i]).
struct TDictionaryQueryList {
  TStringList Lines;
  std::vector<TG_Varnik*> Objects;

  void Clear() {
    Lines.Clear();
    Objects.clear();
  }
  void Add(std::string line, TG_Varnik* object);
};

// The two settings GetVisibleList follows. The server never changes them; they stay one place
// for the whole process.
struct TDictionaryQueryListSettings {
  std::int32_t ShownList = 0;  // 0 LongCodes, 1 ShortCodes, 2 DINCodes, any other value nothing
  bool MatchContains = true;   // else the line must start with the search text
};
TDictionaryQueryListSettings& DictionaryQueryListSettings();

class TDictionaryQueryHelper {
 public:
  TDictionaryQueryHelper();

  // Empties the three lists and resets DuplDinCodes.
  void Clear();
  // DestList receives the lines (with their objects) of the shown list that match SearchText,
  // ignoring case.
  void GetVisibleList(std::string_view SearchText, TDictionaryQueryList& DestList) const;

  std::string FieldData;
  std::string EditText;
  std::int32_t EditSelStart = 0;
  std::int32_t EditSelLength = 0;
  TVAL_InpFldType InpFldType = TVQC_Multi;
  bool IsSEPCompatible = false;
  std::int32_t SEPDefWB = 0;
  TSIDOptions SIDOptions;
  TDictionaryQueryRestriction Restriction;
  TDictionaryQueryList LongCodes;  // sorted, duplicates accepted
  TDictionaryQueryList ShortCodes;
  TDictionaryQueryList DINCodes;
  bool DuplDinCodes = false;
  TResourceLanguage ListLanguage;
  bool DefineListLanguage = true;
  std::string SingleResult;
  bool QK_MultiChanged = false;
};

}  // namespace varnik
