// The measurement data editor's options, kept in the user's settings: one set per data type
// (class 848) and one general set (class 1334). Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/MeasurementTypes.h"
#include "core/model/Varnik.h"
#include "core/util/EnumSet.h"

namespace varnik {

class TGClass_MeasurementDataType;
class TGClass_Record;
class TGClass_StringList;

// The font styles a colour rule sets on a value.
enum TMesValueFontStyle : std::uint8_t { mvfs_Bold, mvfs_Italic, mvfs_Underline, mvfs_StrikeOut };
using TMesValueFontStyles = TEnumSet<TMesValueFontStyle, 4>;

// Class ID 848: the editor options of one measurement data type. Item 4 is not declared.
class TGClass_MesEdit_DatTypOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    MesProgramIdent = 1, ParameterGroupIdent, ShowParameterGroupsIdent,
    ShowGraphicsIdent = 5, GraphicsPageIdent, ShowExtMesValuesIdent, BelowLimitColorIdent, CompListNameIdent,
    FastInputIdent, RecordDefaultIdent, ColorListIdent, CurrentUserUseRulerIdent, SaveRulerRangeBetweenMesPointsIdent
  };

  TGClass_MesEdit_DatTypOptions();
  ~TGClass_MesEdit_DatTypOptions() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;

  // Section DataType's Descriptor under "ChildWindows\MesEdit\"; missing values take their
  // defaults. An "ad hoc" program reads nothing.
  void ReadFromRegistry(const TGClass_MeasurementDataType& DataType);
  // True when a rule of ColorList holds for the value; AFontColor and AStyle then come from the
  // last rule that holds. The style is cleared first in any case.
  bool GetColorByExpr(std::string_view AFieldName, double AValue, std::int32_t& AFontColor,
                      TMesValueFontStyles& AStyle) const;
  // D plus the five time spans, years and months as calendar months.
  double AddTimeSpan(double D) const;

  std::string MesProgram() const { return GetPVString(MesProgramIdent); }
  void SetMesProgram(std::string_view value) { SetPVString(MesProgramIdent, value); }
  std::string ParameterGroup() const { return GetPVString(ParameterGroupIdent); }
  void SetParameterGroup(std::string_view value) { SetPVString(ParameterGroupIdent, value); }
  bool ShowParameterGroups() const { return GetPVBoolean(ShowParameterGroupsIdent); }
  void SetShowParameterGroups(bool value) { SetPVBoolean(ShowParameterGroupsIdent, value); }
  bool ShowGraphics() const { return GetPVBoolean(ShowGraphicsIdent); }
  void SetShowGraphics(bool value) { SetPVBoolean(ShowGraphicsIdent, value); }
  std::string GraphicsPage() const { return GetPVString(GraphicsPageIdent); }
  void SetGraphicsPage(std::string_view value) { SetPVString(GraphicsPageIdent, value); }
  // "ColumnChart" 0 ... "IonBalance" 5, ignoring case; any other text 0. Writing an index
  // outside 1 to 5 stores "ColumnChart".
  std::int32_t GraphicPageIndex() const;
  void SetGraphicPageIndex(std::int32_t value);
  bool ShowExtMesValues() const { return GetPVBoolean(ShowExtMesValuesIdent); }
  void SetShowExtMesValues(bool value) { SetPVBoolean(ShowExtMesValuesIdent, value); }
  bool BelowLimitColor() const { return GetPVBoolean(BelowLimitColorIdent); }
  void SetBelowLimitColor(bool value) { SetPVBoolean(BelowLimitColorIdent, value); }
  std::string CompListName() const { return GetPVString(CompListNameIdent); }
  void SetCompListName(std::string_view value) { SetPVString(CompListNameIdent, value); }
  bool FastInput() const { return GetPVBoolean(FastInputIdent); }
  void SetFastInput(bool value) { SetPVBoolean(FastInputIdent, value); }
  std::int16_t RecordDefault() const { return GetPVInt16(RecordDefaultIdent); }
  void SetRecordDefault(std::int16_t value) { SetPVInt16(RecordDefaultIdent, value); }
  TGClass_StringList* ColorList() const;
  bool CurrentUserUseRuler() const { return GetPVBoolean(CurrentUserUseRulerIdent); }
  void SetCurrentUserUseRuler(bool value) { SetPVBoolean(CurrentUserUseRulerIdent, value); }
  bool SaveRulerRangeBetweenMesPoints() const { return GetPVBoolean(SaveRulerRangeBetweenMesPointsIdent); }
  void SetSaveRulerRangeBetweenMesPoints(bool value) { SetPVBoolean(SaveRulerRangeBetweenMesPointsIdent, value); }

  // Run-time members, not stored.
  std::int32_t TimeSpanYear = 0;
  std::int32_t TimeSpanMonth = 0;
  std::int32_t TimeSpanDay = 0;
  std::int32_t TimeSpanHour = 0;
  std::int32_t TimeSpanMinute = 0;
  // Made by InitRuntime, freed by FreeRuntime.
  TGClass_Record* DataDefaults() const { return FDataDefaults.get(); }

 private:
  std::unique_ptr<TGClass_Record> FDataDefaults;
};

// Class ID 1334: the general options of the measurement data editor, section "MesEdit" under
// the key "ChildWindows\".
class TGClass_MesEdit_Options : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LastDataTypeIdent = 1, LastInvTypeIdent, LastSampleTypeIdent, GraphicHeightIdent, RulerRangeEditTypeIdent,
    SaveRulerRangeBetweenDataTypeIdent
  };

  void InitProperties() override;

  void ReadFromRegistry();
  // A write that cannot be saved raises EVarnikError (the settings store's).
  void WriteToRegistry() const;

  std::string LastDataType() const { return GetPVString(LastDataTypeIdent); }
  void SetLastDataType(std::string_view value) { SetPVString(LastDataTypeIdent, value); }
  std::string LastInvType() const { return GetPVString(LastInvTypeIdent); }
  void SetLastInvType(std::string_view value) { SetPVString(LastInvTypeIdent, value); }
  std::int16_t LastSampleType() const { return GetPVInt16(LastSampleTypeIdent); }
  void SetLastSampleType(std::int16_t value) { SetPVInt16(LastSampleTypeIdent, value); }
  std::int16_t GraphicHeight() const { return GetPVInt16(GraphicHeightIdent); }
  void SetGraphicHeight(std::int16_t value) { SetPVInt16(GraphicHeightIdent, value); }
  TMesEditRulerRangeEditType RulerRangeEditType() const {
    return static_cast<TMesEditRulerRangeEditType>(GetPVByte(RulerRangeEditTypeIdent));
  }
  void SetRulerRangeEditType(TMesEditRulerRangeEditType value) { SetPVByte(RulerRangeEditTypeIdent, value); }
  bool SaveRulerRangeBetweenDataType() const { return GetPVBoolean(SaveRulerRangeBetweenDataTypeIdent); }
  void SetSaveRulerRangeBetweenDataType(bool value) { SetPVBoolean(SaveRulerRangeBetweenDataTypeIdent, value); }
};

// Class ID 320: a unit with a factor; registered only so that stored objects can be read.
class TGClass_MesTransformation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MesUnitIdent = 1, FactorIdent };

  void InitProperties() override;

  std::string MesUnit() const { return GetPVString(MesUnitIdent); }
  void SetMesUnit(std::string_view value) { SetPVString(MesUnitIdent, value); }
  double Factor() const { return GetPVReal(FactorIdent); }
  void SetFactor(double value) { SetPVReal(FactorIdent, value); }
};

// Class ID 319: members of TGClass_MesTransformation.
class TGClass_MesTransformations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

void ProvideMesEditOptionClasses();

}  // namespace varnik
