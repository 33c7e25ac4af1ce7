// The ground model of a "G1GRGRM" object: its parameters and its ground units, top first, each
// with a bottom depth that may vary, a ground type, a ground behaviour and its own parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analyses/config/KorvelClass.h"
#include "analyses/values/AnalysisInputOwner.h"

namespace varnik {

class TStringList;
class TGClass_InputPropertiesValues;
class TGClass_InputPropertyValue;
class TGClass_KorvelO_Analyses;
class TGClass_KorvelO_GroundMass;
class TGClass_KorvelO_GroundUnits;
class TGClass_Table;
class TGClass_VarnikObject;

// The configuration's bottom-depth property of a ground unit.
inline constexpr std::string_view kGroundUnitBottomPropertyGUID = "{C5B57EBD-231F-436F-B986-F24601D41B18}";
inline constexpr std::string_view kGroundModelDefaultUnitSystemGUID = "{023F5472-502D-4222-B303-084E59527B23}";
// A unit value of the older property is copied under both properties that took its place.
inline constexpr std::string_view kGroundUnitOldPropertyGUID = "{B22A5679-A6D7-4D86-A067-4DD4B39624E0}";
inline constexpr std::string_view kGroundUnitNewPropertyGUID1 = "{75F7109F-AB9C-4625-A924-AEDF4F0757B2}";
inline constexpr std::string_view kGroundUnitNewPropertyGUID2 = "{13538691-7092-48C7-8AE5-8C74E5C9D5FD}";

// Class ID 802.
class TGClass_KorvelO_GroundUnit : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    BottomIdent = 1, GroundTypeIdent, GroundBehaviourIdent, InputPropertiesValuesIdent, BottomVariantIdent
  };

  double Bottom() const { return GetPVReal(BottomIdent); }
  std::string GroundType() const { return GetPVString(GroundTypeIdent); }
  void SetGroundType(std::string_view value) { SetPVString(GroundTypeIdent, value); }
  std::string GroundBehaviour() const { return GetPVString(GroundBehaviourIdent); }
  void SetGroundBehaviour(std::string_view value) { SetPVString(GroundBehaviourIdent, value); }
  TGClass_InputPropertiesValues* InputPropertiesValues() const;
  TGClass_InputPropertyValue* BottomVariant() const;

  // Whether a bottom change shifts the deeper units (run-time only).
  bool FDoRecalc = true;

  // The preceding unit's bottom; 0 for the first unit or one outside a collection.
  double Top() const;
  std::string GroundTypeName() const { return GroundType(); }
  // The code's default long text in the ground-behaviour dictionary (with case); "?" when none.
  std::string GroundBehaviourName() const;
  TGClass_KorvelO_GroundMass* EnclosingGroundMass() const;
  TGClass_KorvelO_GroundUnit* PreviousUnit() const;
  TGClass_KorvelO_GroundUnit* NextUnit() const;
  bool IsGenerator() const;

  // Raises "Property GMM_ZBOT not found!" without the bottom property, changing nothing.
  void PrepareGroundUnitProperties();
  void PrepareInputBottomDepth();
  void BottomValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject);
  // With FDoRecalc the next unit moves by the difference, so deeper units keep their thickness.
  void SetBottom(std::int32_t PropertyIdent, double Value);
  // The behaviours every analysis of the ground model offers, in display order.
  void GetPossibleBehaviours(TStringList& List) const;
  bool HasPossibleBehaviour() const;
  // Converts without shifting the neighbours.
  void UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem);
  std::int32_t VariationCount() const;

  void InitProperties() override;
  void InitRuntime() override { FDoRecalc = true; }
  // Older behaviour names and ground-type codes, and the copies of the older property.
  void AfterInitProperties() override;
  // Added below a unit: one unit thick, the deeper ones moved down by as much.
  void AfterAddCollectionItem() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

 private:
  void SetBottomItem(double Value);
  bool Invalid(TTG_ValidInfo& validInfo, std::string message);
};

// Class ID 803.
class TGClass_KorvelO_GroundUnits : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_KorvelO_GroundUnit* Unit(std::int32_t index) const;
  std::int32_t VariationCount() const;
  void UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The deeper units move up by the deleted unit's thickness.
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
};

// Class ID 1069: the node of the coordinates; no items.
class TGClass_KorvelO_Coordinates : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 804.
class TGClass_KorvelO_GroundMass : public TKorvelClass, public IAnalysisInputOwner {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    NameIdent = 1, GUIDIdent, CommentIdent, KorvelO_AnalysesIdent, KorvelO_GroundUnitsIdent, TreeNameIdent,
    GroundModelPropertiesValuesIdent, UnitSystemGUIDIdent, VariationNameIdent, FullNameIdent, ConfigVersionIdent
  };

  TGClass_KorvelO_GroundMass();
  ~TGClass_KorvelO_GroundMass() override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string GUID() const { return GetPVString(GUIDIdent); }
  std::string Comment() const { return GetPVString(CommentIdent); }
  std::string TreeName() const { return GetPVString(TreeNameIdent); }
  std::string UnitSystemGUID() const { return GetPVString(UnitSystemGUIDIdent); }
  void SetUnitSystemGUID(std::string_view value) { SetPVString(UnitSystemGUIDIdent, value); }
  std::string VariationName() const { return GetPVString(VariationNameIdent); }
  std::string FullName() const { return GetPVString(FullNameIdent); }
  std::string ConfigVersion() const { return GetPVString(ConfigVersionIdent); }
  TGClass_KorvelO_Analyses* KorvelO_Analyses() const;
  TGClass_KorvelO_GroundUnits* KorvelO_GroundUnits() const;
  TGClass_InputPropertiesValues* GroundModelPropertiesValues() const;

  // Run-time members.
  bool HasCoordinates = false;
  TGClass_Table* G1GROOPTTable() const { return FG1GROOPTTable.get(); }

  // The location object whose class data this is; null when free-standing.
  TGClass_VarnikObject* OwningObject() const;

  // ---- IAnalysisInputOwner ----
  void PrepareProperties() override;
  // "OBJECTOPT" 1 of the owning object; false without one.
  bool IsGenerator() const override;
  std::string FoundationTypeGUID() const override { return {}; }
  TKorvelAnalysisProcessType AnalysisProcessType() const override { return ganltp_basic; }

  void PrepareGroundModelProperties();
  void PrepareGroundUnitProperties();
  std::int32_t VariationCount() const;
  void SetupUnitSystem();
  void UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem);
  void RefreshFieldContentOnSVObject();

  // ---- Class-data hooks of the location object ----
  void GObjectClassData_AfterCreate(bool ACreateCopy) override;
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_SetName(std::string_view ANewName) override { SetName(ANewName); }
  void GObjectClassData_SetVersion() override;
  std::string GObjectClassData_GetVersion() const override { return ConfigVersion(); }

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void AfterAddCollectionItem() override;
  std::string GetUserClassName() const override;
  // Invalid (4232) for a generator without analyses.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

 private:
  std::unique_ptr<TGClass_Table> FG1GROOPTTable;
};

// Classes 802 to 804 and 1069.
void ProvideGroundMassClasses();

}  // namespace varnik
