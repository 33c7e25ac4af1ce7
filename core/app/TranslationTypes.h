// Translation types: the description standards of borehole logs (sign and symbol tables, drawing
// variant, language), the list of the 41 built-in ones and the process-wide instance of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

class TStringList;
class TCollectionOptions;

// Drawing variant of a translation type; the ordinals are stored (item 5).
enum TDrawBoreholeOption : std::uint8_t { tdbopt_Din, tdbopt_Nen };

// What the lookups give in place of a missing or empty table name.
inline constexpr std::string_view kDefaultSignTableName = "VARNDEF";

// Items: 1 TranslationID (16-bit unsigned, the key), 2 TranslationName (also the user class
// name), 3 TranslationSignTable, 4 TranslationSymbTable (empty: none of its own),
// 5 DrawBoreholeOption, 6 Language (a TResourceLanguage).
class TGClass_TranslationType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override { return TranslationName(); }
  void SetUserClassName(const std::string& value) override { SetTranslationName(value); }

  std::uint16_t TranslationID() const { return GetPVWord16(1); }
  void SetTranslationID(std::uint16_t value) { SetPVWord16(1, value); }
  std::string TranslationName() const { return GetPVString(2); }
  void SetTranslationName(std::string_view value) { SetPVString(2, value); }
  std::string TranslationSignTable() const { return GetPVString(3); }
  void SetTranslationSignTable(std::string_view value) { SetPVString(3, value); }
  std::string TranslationSymbTable() const { return GetPVString(4); }
  void SetTranslationSymbTable(std::string_view value) { SetPVString(4, value); }
  TDrawBoreholeOption DrawBoreholeOption() const;
  void SetDrawBoreholeOption(TDrawBoreholeOption value) { SetPVByte(5, value); }
  TResourceLanguage Language() const;
  void SetLanguage(TResourceLanguage value) { SetPVByte(6, value); }
};

// A collection of TGClass_TranslationType. A new instance holds the 41 built-in types; a
// loaded one holds what was stored. The lookups take the first entry whose item 1 equals the
// ID; an unknown ID (also a negative one) gives the stated fallback.
class TGClass_TranslationTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Appends the built-in types to a new instance.
  void AfterInitProperties() override;

  TGClass_TranslationType* GetTranslationType(std::int32_t ID) const;
  std::string GetTypeName(std::int32_t ID) const;                  // empty when unknown
  std::string GetSignTable(std::int32_t ID) const;                 // empty when unknown
  std::string GetSymbTable(std::int32_t ID) const;                 // "VARNDEF" when unknown
  // GetSignTable and GetSymbTable, each "VARNDEF" when empty.
  void GetSignSymbTables(std::int32_t ID, std::string& SignDesc, std::string& SymbDesc) const;
  TResourceLanguage GetTranslationTypeResourceLanguage(std::int32_t ID) const;  // German when unknown
  // The translation type of a UI language (automatic: CurrentUILanguage); 0 for a language
  // without one (Italian, Turkish, any other value).
  static std::int32_t GetResourceLanguageTranslationType(TResourceLanguage ResourceLanguage);
  // The sign table of CurrentUILanguage's type; "VARNDEF" when the language has none.
  std::string GetCurrentUILanguageSignTable() const;
  TDrawBoreholeOption GetBoreholeOption(std::int32_t ID) const;  // Din when unknown
  TLayerSignType GetSignMergeType(std::int32_t ID) const;        // nen for Nen, else merge
  std::int32_t GetBoreholeLogWide(std::int32_t ID) const;        // 200 for Nen, else 100
  std::int32_t GetBoreholeTextAlign(std::int32_t ID) const;      // 1 for Nen, else 3
  // Appends the ID of every entry of that language, in list order.
  void PrepareSearchIDs(TResourceLanguage Language, std::vector<std::int32_t>& SearchIDs) const;

  // Append name + " [" + ID + "]" for every entry whose sign table file (syslibFolder + sign
  // table + ".SGN", a stored path) exists; objects[i] is the entry of list line i. Without
  // syslibFolder: that of the process-wide configuration; none without a configuration.
  void GetInstalledTypeNames(TStringList& AList, std::vector<TG_Varnik*>& objects) const;
  void GetInstalledTypeNames(TStringList& AList, std::vector<TG_Varnik*>& objects,
                             const std::string& syslibFolder) const;
  void GetTypeNames(TStringList& List, std::vector<TG_Varnik*>& objects) const;
  void GetTypeNames(TStringList& List, std::vector<TG_Varnik*>& objects,
                    const std::string& syslibFolder) const;
  // "(" + message 1038 + ")" (no object), then GetTypeNames.
  void GetTypeNamesAuto(TStringList& List, std::vector<TG_Varnik*>& objects) const;
  void GetTypeNamesAuto(TStringList& List, std::vector<TG_Varnik*>& objects,
                        const std::string& syslibFolder) const;

  // Appends the 41 built-in types.
  void PrepareVarnikTranslationTypes();
  TGClass_TranslationType* AddTranslationType(std::uint16_t ID, std::string_view name,
                                              std::string_view signTable,
                                              std::string_view symbTable,
                                              TDrawBoreholeOption option,
                                              TResourceLanguage language);

 private:
  TG_Varnik* FindEntry(std::int32_t ID) const;

  // Declared as a new list (not loaded): the next AfterInitProperties adds the built-ins.
  bool FDeclaredNew = false;
};

// The process-wide list, holding exactly the built-in types. Null before
// CreateVarnikTranslationTypes (the core start, right after the application configuration)
// and after FreeVarnikTranslationTypes (the core stop).
TGClass_TranslationTypes* VarnikTranslationTypes();
void CreateVarnikTranslationTypes();
void FreeVarnikTranslationTypes();

// Offers TGClass_TranslationType(s) (932, 933) and TGClass_LocalizeString(s) (1171, 1172) to
// the class-ID table, and registers the JSON names of their items; called at
// start-up before the registration lists run.
void ProvideTranslationClasses();

}  // namespace varnik
