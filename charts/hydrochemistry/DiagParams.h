// The hydrochemical parameter links of a Piper, Durov or genesis chart: one link (class 360) and
// their collection (class 361) with the working state of one water sample. Class IDs and item
// idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "charts/hydrochemistry/IonBalance.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TCollectionOptions;
class TGClass_FieldDefs;
class TGClass_Record;

// Class ID 360: one parameter link.
class TGClass_DiagParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IDIdent = 1, ParameterNameIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  std::int16_t ID() const { return GetPVInt16(IDIdent); }
  void SetID(std::int16_t value);
  std::string ParameterName() const { return GetPVString(ParameterNameIdent); }
  void SetParameterName(std::string_view value) { SetPVString(ParameterNameIdent, value); }

  // 0 while the value read is not a number.
  double ParamValue() const;
  void SetParamValue(double value) { FParamValue = value; }
  std::int32_t FieldIndex = -1;

 private:
  double FParamValue = 0;
};

// Class ID 361: the 22 links of one chart and the evaluation of one sample.
class TGClass_DiagParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_DiagParams() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DiagParam* Param(std::int32_t index) const;
  // The member whose ID is the row; null when none.
  TGClass_DiagParam* ParamByID(std::int32_t row) const;

  void InitFieldIndices(const TGClass_FieldDefs& AFieldDefs, bool CutDataTypeDesc);
  void SetValuesFromRecord(const TGClass_Record& ADS);
  void CalculatePiper(bool AUseIonBalance);
  void CalculateDurov();
  void CalculateGenese();
  bool GetDurchfuehrbar() const { return FDaten.Durchfuehrbarkeit > 0; }
  bool Durchfuehrbar() const { return GetDurchfuehrbar(); }

  std::string GetProtokoll() const;
  std::string Protokoll() const { return GetProtokoll(); }
  void ClearProtokoll();
  void AddProtokollHeader(std::string_view AValue);
  TStringList* ProtokollLines() const { return FProtokoll.get(); }

  // The data types of the links (the text before the first ":"); the list is not cleared.
  void GetUsedDatTypes(TStringList& AList) const;
  // NaN without a member at index.
  double GetParamValue(std::int32_t index) const;

  // The plausibility path: the record's fixed fields, the evaluation with the ion balance on.
  // With mode 1 or 2 AIBValue is the ion-balance error in percent, -999 when not computed.
  void PVR_GetIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                          TStringList* AProtokoll, double& AIBValue, std::uint8_t APModus);
  void PVR_CheckIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                            TStringList* AProtokoll);

  const Piper_Parameter& PiperResults() const { return FPiperResults; }
  const Durov_Parameter& DurovResults() const { return FDurovResults; }
  const Valjasko_Parameter& GeneseResults() const { return FGeneseResults; }
  const Datensatz& Daten() const { return FDaten; }
  Datensatz& Daten() { return FDaten; }

 private:
  Piper_Parameter FPiperResults;
  Durov_Parameter FDurovResults;
  Valjasko_Parameter FGeneseResults;
  std::unique_ptr<TStringList> FProtokoll;
  Datensatz FDaten;
  std::int32_t FFieldIndex_SMPNAME = -1;
  std::int32_t FFieldIndex_NSMPDATE = -1;
};

void ProvideDiagParamsClasses();

}  // namespace varnik
