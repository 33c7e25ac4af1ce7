// The analysis module's own units and unit systems, separate from the product's: numeric input
// properties name a unit and the unit systems they apply to by GUID.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/config/KorvelClass.h"

namespace varnik {

class TStringList;

// Class ID 991.
class TGClass_Korvel_Unit : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LongNameIdent = 2, ShortNameIdent };
  std::string LongName() const { return GetPVString(LongNameIdent); }
  void SetLongName(std::string_view value) { SetPVString(LongNameIdent, value); }
  std::string ShortName() const { return GetPVString(ShortNameIdent); }
  void SetShortName(std::string_view value) { SetPVString(ShortNameIdent, value); }
  void InitProperties() override;
  // "LongName [ShortName]", with "not defined" and "???" for empty parts.
  std::string GetUserClassName() const override;
};

// Class ID 992.
class TGClass_Korvel_Units : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_Unit* Unit(std::int32_t index) const;
  TGClass_Korvel_Unit* FindUnit(std::string_view AGUID) const;
  void BuildIndex() const { FIndex.Build(*this); }
  // The short name of the unit with that GUID (a unit GUID, whatever the parameter's name says).
  std::string GetUnitSymbol(std::string_view AUnitSystemGUID) const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  TKorvelGUIDIndex FIndex;
};

// Class ID 994.
class TGClass_Korvel_UnitSystem : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { NameIdent = 2, CommentIdent, ValidForGroundmassIdent, ValidForFoundationIdent, ValidForAnalysisIdent };
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string Comment() const { return GetPVString(CommentIdent); }
  bool ValidForGroundmass() const { return GetPVBoolean(ValidForGroundmassIdent); }
  void SetValidForGroundmass(bool value) { SetPVBoolean(ValidForGroundmassIdent, value); }
  bool ValidForFoundation() const { return GetPVBoolean(ValidForFoundationIdent); }
  void SetValidForFoundation(bool value) { SetPVBoolean(ValidForFoundationIdent, value); }
  bool ValidForAnalysis() const { return GetPVBoolean(ValidForAnalysisIdent); }
  void SetValidForAnalysis(bool value) { SetPVBoolean(ValidForAnalysisIdent, value); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 995.
class TGClass_Korvel_UnitSystems : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_UnitSystem* UnitSystem(std::int32_t index) const;
  TGClass_Korvel_UnitSystem* FindUnitSystem(std::string_view AGUID) const;
  void BuildIndex() const { FIndex.Build(*this); }
  // ValidFor 1 ground masses, 2 foundations, 3 analyses; appended between BeginUpdate and EndUpdate.
  void GetValidUnitSystems(TStringList& List, std::vector<TG_Varnik*>& Objects, std::uint8_t ValidFor) const;
  void GetKorvelUnitSystems(TG_Varnik& Items) const;
  // Copies of the listed unit systems, in the order of the list; unknown GUIDs are skipped.
  void GetKorvelUnitSystems(std::string_view UnitSystemGUIDs, TG_Varnik& Items) const;
  std::string GetKorvelUnitSystemsNames(std::string_view UnitSystemGUIDs) const;
  static std::string GetKorvelUnitSystemsGUIDs(const TG_Varnik& Items);
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  // The unit systems the GUID list names, in its order.
  std::vector<const TGClass_Korvel_UnitSystem*> ListedUnitSystems(std::string_view UnitSystemGUIDs) const;
  TKorvelGUIDIndex FIndex;
};

// Class ID 993.
class TGClass_Korvel_UnitConfig : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { KorvelUnitsIdent = 1, KorvelUnitSystemsIdent };
  TGClass_Korvel_Units* KorvelUnits() const;
  TGClass_Korvel_UnitSystems* KorvelUnitSystems() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

void ProvideKorvelUnitClasses();

}  // namespace varnik
