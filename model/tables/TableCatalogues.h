// What fields, records and table structures ask of the dictionaries and the unit catalogue.
// Both live in the catalogues above the table model and register here at start-up; until then
// no dictionary is loaded and no unit converts, so values stay as stored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/LanguageTypes.h"
#include "core/util/TranslateOptions.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TDictionaryQueryRestriction;
class TG_Varnik;
class TTG_ValidInfo;
class TVarnikEditSpellChecker;

// ---- Dictionaries ----

// A loaded dictionary as the table model sees it. Code entries are handed out as the
// dictionary's own code objects (owned by the dictionary, valid while it stays loaded).
class IFieldDictionary {
 public:
  virtual ~IFieldDictionary() = default;
  virtual std::string Descriptor() const = 0;
  // The description's UseRecode.
  virtual bool UseRecode() const = 0;
  // PARAMS_GetBreakProzent: "$TRNUMBP" as an integer, 60 when empty.
  virtual std::int32_t BreakPercent() const = 0;
  virtual bool SearchInputLong(std::string_view code, std::string& inputLong) const = 0;
  virtual bool SearchCodeStringByInputLong(std::string_view inputLong, std::string& code) const = 0;
  virtual std::string TranslateMultiCodeInputContent(std::string_view content) const = 0;
  virtual bool CodeExistsExt(std::string_view code, std::string_view restriction) const = 0;
  virtual std::string DefaultLong(std::string_view code, bool ignoreCase) const = 0;
  // SEARCH_SearchCode / SEARCH_SearchCodeByDefaultNormText: the code object or null.
  virtual const TG_Varnik* SearchCode(std::string_view code, bool ignoreCase) const = 0;
  virtual const TG_Varnik* SearchCodeByDefaultNormText(std::string_view normText) const = 0;
  // Item 1 of a code object, and its input long text.
  virtual std::string CodeText(const TG_Varnik& code) const = 0;
  virtual std::string TranslationInputLong(const TG_Varnik& code) const = 0;
  // GetDefaultLongs: each code's default long text with its code object, under a restriction.
  virtual void DefaultLongs(std::vector<std::pair<std::string, const TG_Varnik*>>& list,
                            std::string_view restriction) const = 0;
  // TYPES_GetSampleTypeNumber: -1 for none.
  virtual std::int32_t SampleTypeNumber(std::string_view testType, bool& attemptSubNumbering) const = 0;
  virtual bool CodeHasType(std::string_view code, std::int32_t typeNumber) const = 0;
  // SEARCH_CODEExistExt under a validation's whole restriction (class nodes, code start); sets
  // its EmptyClass. Not pure, so doubles need not answer it: by default CodeExistsExt with the
  // class nodes.
  virtual bool CodeExistsInRestriction(std::string_view code, TDictionaryQueryRestriction& restriction) const;
};

// The dictionary registration as the table model sees it.
class IDictionaryCatalogue {
 public:
  virtual ~IDictionaryCatalogue() = default;
  // GetDictionaryByDescriptor: the loaded dictionary (descriptor ignoring case) or null; never loads.
  virtual IFieldDictionary* LoadedDictionary(std::string_view descriptor) = 0;
  virtual bool IsRegistered(std::string_view descriptor) = 0;
  // Registered and its entry belongs to the layer-description key (GetIsSEP).
  virtual bool IsLayerKeyDictionary(std::string_view descriptor) = 0;
  virtual bool CanUseDictionary(std::string_view descriptor) = 0;
  // ValidateDictionary of the registration: fills validInfo, true when the content is valid.
  virtual bool ValidateDictionary(TVAL_InpFldType inputType, std::string_view content, TTG_ValidInfo& validInfo) = 0;
  // TRANSLATE_Content of the registration: coded content as text of the translation type. Without
  // dictionaries the content comes back unchanged.
  virtual std::string TranslateContent(std::string_view content, std::string_view descriptor, std::int32_t language,
                                       TWB_WhatText type, TSVO_TransOpts options, bool useSEP,
                                       std::int32_t sepDictionary) {
    (void)descriptor, (void)language, (void)type, (void)options, (void)useSEP, (void)sepDictionary;
    return std::string(content);
  }
  // EDIT_RecodeCodes of the registration: the codes of the content replaced by their recodes.
  // Without dictionaries the content comes back unchanged.
  virtual std::string RecodeCodes(std::string_view content, std::string_view descriptor, bool useSEP,
                                  std::int32_t sepDefWB) {
    (void)descriptor, (void)useSEP, (void)sepDefWB;
    return std::string(content);
  }
  // ValidateCodeSpell of the registration: spell elements for the doubtful codes of the
  // checker's content. Without dictionaries none is added.
  virtual void ValidateCodeSpell(TVarnikEditSpellChecker& checker, TTG_ValidInfo& validInfo) {
    (void)checker, (void)validInfo;
  }
  // CodeHasInputCategory of a dictionary code object; an object that is no dictionary code
  // lacks nothing, so without dictionaries every answer is true.
  virtual bool CodeHasInputCategory(const TG_Varnik& code, std::string_view inputCategory) {
    (void)code, (void)inputCategory;
    return true;
  }
  // LANU_GetDGK5 of the registered dictionary "SHDGK5R": the DGK 5 map sheet holding the point
  // (RW easting, HW northing); empty when it is not registered or no sheet holds the point.
  virtual std::string LANU_GetDGK5(double RW, double HW) {
    (void)RW, (void)HW;
    return {};
  }
};

// No dictionary registered: nothing loaded, nothing registered, every content valid.
class TNoDictionaryCatalogue : public IDictionaryCatalogue {
 public:
  IFieldDictionary* LoadedDictionary(std::string_view) override { return nullptr; }
  bool IsRegistered(std::string_view) override { return false; }
  bool IsLayerKeyDictionary(std::string_view) override { return false; }
  bool CanUseDictionary(std::string_view) override { return false; }
  bool ValidateDictionary(TVAL_InpFldType, std::string_view, TTG_ValidInfo&) override { return true; }
};

// ---- Units ----

// TAffineConstant: Transform(v) = (v + Offset) * Factor.
struct TUnitConversion {
  double Offset = 0.0;
  double Factor = 1.0;
  double Transform(double value) const { return (value + Offset) * Factor; }
};

// The global unit catalogue as the table model sees it.
class IUnitCatalogue {
 public:
  virtual ~IUnitCatalogue() = default;
  virtual bool UnitExist(std::string_view symbol) = 0;
  virtual bool IsConvertable(std::string_view source, std::string_view destination) = 0;
  virtual bool SameUnit(std::string_view a, std::string_view b) = 0;
  // True with the conversion when the units convert and the conversion is not the identity.
  virtual bool NeedTransformation(std::string_view source, std::string_view destination,
                                  TUnitConversion& conversion) = 0;
  // Symbols of the units convertible with the reference unit.
  virtual std::vector<std::string> ConvertibleUnits(std::string_view referenceUnit) = 0;
  // UnitShortName and UnitLongName of the unit the symbol finds (FindUnit); false when none.
  virtual bool UnitNames(std::string_view symbol, TBuildLocalizeStringType stringType,
                         TResourceLanguage language, std::string& shortName,
                         std::string& longName) = 0;
  // Added later than the others, with the neutral answer as body so that every existing
  // implementation stays whole. The target is written only when the units convert.
  virtual bool Convert(std::string_view /*source*/, std::string_view /*destination*/, double /*value*/,
                       double& /*target*/) {
    return false;
  }
  // The decimals a value of sourceDecimals needs in the destination unit (0 to 15).
  virtual std::int32_t DestinationDecimals(std::string_view /*source*/, std::string_view /*destination*/,
                                           std::int32_t sourceDecimals) {
    return sourceDecimals;
  }
};

// No catalogue: no unit is known and none converts.
class TNoUnitCatalogue : public IUnitCatalogue {
 public:
  bool UnitExist(std::string_view) override { return false; }
  bool IsConvertable(std::string_view, std::string_view) override { return false; }
  bool SameUnit(std::string_view a, std::string_view b) override { return a == b; }
  bool NeedTransformation(std::string_view, std::string_view, TUnitConversion&) override { return false; }
  std::vector<std::string> ConvertibleUnits(std::string_view) override { return {}; }
  bool UnitNames(std::string_view, TBuildLocalizeStringType, TResourceLanguage, std::string&,
                 std::string&) override {
    return false;
  }
};

// ---- Registration ----
// Each takes the implementation (null: the neutral one again) and hands back the one it replaces,
// so a test can put it back. Start-up and tests only.

IDictionaryCatalogue& DictionaryCatalogue();
std::unique_ptr<IDictionaryCatalogue> RegisterDictionaryCatalogue(std::unique_ptr<IDictionaryCatalogue> impl);

IUnitCatalogue& UnitCatalogue();
std::unique_ptr<IUnitCatalogue> RegisterUnitCatalogue(std::unique_ptr<IUnitCatalogue> impl);

// The program's current unit system: a unit-system GUID text, empty when none is chosen.
std::string CurrentUnitSystem();
void SetCurrentUnitSystem(std::string_view guid);

}  // namespace varnik
