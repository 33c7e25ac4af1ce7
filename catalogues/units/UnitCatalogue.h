// The unit catalogue ("VARNIKUNITCONVERSION.SYS"): unit groups and their units with names,
// symbols and defining formulas; the symbol source of the unit algebra and the one place every
// unit conversion of the system goes through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogues/units/UnitAlgebra.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_GUnitSystem_Unit;
class TStringList;
class TTG_ValidInfo;

inline constexpr std::string_view kUnitCatalogueFile = "VARNIKUNITCONVERSION.SYS";

// Class ID 1144: one unit.
class TGClass_GUnitSystem_Unit : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameLocalizeStringsIdent = 1, SymbolLocalizeStringsIdent, ExpressionIdent };

  void InitProperties() override;
  // Only the German and the Russian symbol are kept.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;
  void GetEditResourceLanguages(const TG_Varnik* frameClass, std::uint16_t& editLanguages) const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  TGClass_LocalizeStrings* NameLocalizeStrings() const;
  TGClass_LocalizeStrings* SymbolLocalizeStrings() const;
  std::string Expression() const { return GetPVString(ExpressionIdent); }
  void SetExpression(std::string_view value) { SetPVString(ExpressionIdent, value); }

  // The German symbol.
  std::string UnitShortName() const;
  std::string UnitShortName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  std::string UnitLongName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
};

// Class ID 1145: the units of one group, kept sorted by their sort values.
class TGClass_GUnitSystem_Units : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  // Nothing to copy or paste.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_GUnitSystem_Unit* UnitAt(std::int32_t index) const;
};

// Class ID 1146: a group of units of one kind.
class TGClass_GUnitSystem_UnitsGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameLocalizeStringsIdent = 1, UnitsIdent, InvisibleIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;

  TGClass_LocalizeStrings* NameLocalizeStrings() const;
  TGClass_GUnitSystem_Units* Units() const;
  bool Invisible() const { return GetPVBoolean(InvisibleIdent); }
  void SetInvisible(bool value) { SetPVBoolean(InvisibleIdent, value); }
};

// Class ID 1147: the groups.
class TGClass_GUnitSystem_UnitsGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  // Nothing to copy or paste.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_GUnitSystem_UnitsGroup* GroupAt(std::int32_t index) const;
};

// Class ID 1141: the catalogue. Lookups and conversions only read it; it takes no lock, since it
// is loaded at start-up and not changed while requests run.
class TGClass_GUnitSystem : public TG_Varnik, public SymbolSource {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UnitGroupsIdent = 1, VersionIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  TGClass_GUnitSystem_UnitsGroups* UnitGroups() const;
  std::uint32_t Version() const { return GetPVWord32(VersionIdent); }
  void SetVersion(std::uint32_t value) { SetPVWord32(VersionIdent, value); }
  bool HasUnitDefinitions() const;
  // Every group gone: the empty catalogue.
  void Reset();

  // False at the first symbol met twice; what was added before it stays findable.
  bool RebuildUnitDictionary();
  void DoSort();

  // ---- Lookups (German or Russian symbol, exact) ----
  TGClass_GUnitSystem_Unit* FindUnit(std::string_view Symbol) const;
  bool UnitExist(std::string_view Symbol) const { return FindUnit(Symbol) != nullptr; }
  bool SameUnit(std::string_view AUnit1, std::string_view AUnit2) const;
  TGClass_GUnitSystem_UnitsGroup* GetUnitsGroup(std::string_view AUnitSymbol) const;
  std::string GetUnitsGroupName(std::string_view AUnitSymbol) const;
  // The symbol itself when it is not in the catalogue.
  std::string GetUnitSymbolShortname(std::string_view ASymbol, TBuildLocalizeStringType AType,
                                     std::int32_t ATranslateLanguage) const;
  std::string GetUnitSymbolLongname(std::string_view ASymbol, TBuildLocalizeStringType AType,
                                    std::int32_t ATranslateLanguage) const;
  // Three lines per match: group name, long name, symbol.
  void FindUnits(std::string_view ASearchString, TStringList& AList) const;
  // The units of the reference unit's group it converts to; units[i] belongs to line i. The
  // list is not cleared first.
  void GetConvertibleUnits(TStringList& AList, std::vector<TGClass_GUnitSystem_Unit*>& units,
                           std::string_view AReferenceUnit, TBuildLocalizeStringType AType,
                           TResourceLanguage ALanguage) const;

  // ---- Conversion (never raises) ----
  bool IsConvertable(std::string_view ASourceUnit, std::string_view ADestinationUnit) const;
  bool IsConvertable(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                     std::unique_ptr<TAffineConstant>& AffineConstant) const;
  std::unique_ptr<TAffineConstant> GetConversionFactor(std::string_view SourceUnit, std::string_view DestinationUnit,
                                                       bool& FactorFounded, TUnitConversionProtocol& Protocol) const;
  // The target is written only when the units convert.
  bool Convert(std::string_view ASourceUnit, std::string_view ADestinationUnit, double ASourceValue,
               double& ATargetValue) const;
  bool Convert(std::string_view ASourceUnit, std::string_view ADestinationUnit, std::string_view ASourceValue,
               std::string& ATargetValue) const;
  bool NeedTransformation(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                          std::unique_ptr<TAffineConstant>& AffineConstant) const;
  std::int32_t GetDestinationDecimals(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                                      std::int32_t ASourceDecimals) const;

  // The conversion table: every unit against every other unit of its group.
  std::string Test_UnitsText() const;
  // Test_UnitsText as "UnitsTest.csv" (UTF-8 with byte-order mark) in the folder.
  void Test_Units(const std::string& AFolder) const;

  // SymbolSource.
  bool HasSymbol(std::string_view Symbol) const override { return UnitExist(Symbol); }
  bool GetSymbolExpression(std::string_view Symbol, std::string& Expression) const override;

 private:
  bool FindConversion(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                      std::unique_ptr<TAffineConstant>& AffineConstant, TUnitConversionProtocol& Protocol) const;

  std::unordered_map<std::string, TGClass_GUnitSystem_Unit*> FUnitDict;  // units not owned
};

void ProvideUnitCatalogueClasses();

// The process-wide catalogue of the core start; null before it is created and after it is freed.
TGClass_GUnitSystem* GlobalUnitCatalogue();
void CreateGlobalUnitCatalogue();
void FreeGlobalUnitCatalogue();

}  // namespace varnik
