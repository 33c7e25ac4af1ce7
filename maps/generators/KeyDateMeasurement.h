// The key-date measurement generator (class 1389): per measuring point the measurement nearest
// to a key date within a window of days, as labelled points. Item numbers are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "maps/generators/GeneratorAbstract.h"
#include "sql/CommandLog.h"

namespace varnik {

class TGClass_Table;
class TGisVectorLayer;

// The names the statement is built from: tables already through the schema-and-prefix rule.
struct TKeyDateStatementNames {
  std::string LocReg;
  std::string FilReg;
  std::string MesTable;
  std::string KeyDate;  // "DD.MM.YYYY"
  std::string Parameter;
  std::int32_t Tolerance = 0;
};

// The statement of the engine's template with its placeholders replaced in their fixed order;
// empty for an engine without a template.
std::string KeyDateStatement(TVDO_ProviderType AProvider, const TKeyDateStatementNames& ANames);
// AValue's date as "DD.MM.YYYY"; empty for a date that cannot be placed.
std::string KeyDateText(double AValue);
// The layer's fields from AResult's columns, one point per row (its values as texts, converted
// from the row's EPSG code above 1 into the layer's system; rows without coordinates left out)
// and the labels of AParameter. Raises 8133 without an XCOORD or YCOORD column.
void FillKeyDateLayer(TGClass_Table& AResult, TGisVectorLayer& ALayer, std::string_view AParameter);

// Class ID 1389.
class TGClass_EGIS_KeyDateMeasurement : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ReferenceDateIdent = 1, ToleranceIdent, ParameterNameIdent };

  TGClass_EGIS_KeyDateMeasurement();
  ~TGClass_EGIS_KeyDateMeasurement() override;
  void InitProperties() override;
  std::string GetUserClassName() const override;

  double ReferenceDate() const { return GetPVTDateTime(ReferenceDateIdent); }
  void SetReferenceDate(double AValue) { SetPVTDateTime(ReferenceDateIdent, AValue); }
  std::int32_t Tolerance() const { return GetPVInt32(ToleranceIdent); }
  void SetTolerance(std::int32_t AValue) { SetPVInt32(ToleranceIdent, AValue); }
  std::string ParameterName() const { return GetPVString(ParameterNameIdent); }
  void SetParameterName(std::string_view AValue) { SetPVString(ParameterNameIdent, AValue); }
  // The text before / after the first ":" of ParameterName; empty without one.
  std::string DataTypeName() const;
  std::string Parameter() const;

  std::string CanExecuteHint() const override;
  void Execute() override;
  bool CanSaveData() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  std::string GetDisplaySettings(std::int32_t AResultIndex) const override;
  std::string GetFinishedMessage() const override;

  // The statement Execute would run; empty when CanExecuteHint is not.
  std::string BuildStatement() const;
  const TGClass_Table* ResultTable() const { return FResultTable.get(); }

 private:
  std::unique_ptr<TGClass_Table> FResultTable;
  std::string FExceptionMessage;
};

}  // namespace varnik
