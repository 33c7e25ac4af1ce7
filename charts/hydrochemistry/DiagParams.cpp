// The hydrochemical parameter links (360, 361): items, the 22 rows a collection always holds, the
// reading of one sample from a measurement record, and the plausibility path over fixed fields.
#include "charts/hydrochemistry/DiagParams.h"

#include <cmath>

#include "charts/ChartDefinition.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

// The enclosing chart decides the help topic of a parameter.
constexpr std::int32_t kPiperHelpID = 641, kDurovHelpID = 624, kGeneseHelpID = 627;

// The text after the first ":"; empty without one.
std::string_view AfterDataType(std::string_view link) {
  // Only the first colon separates: "A:B:C" gives "B:C". A link without a colon gives an empty
  // text, which InitFieldIndices treats as not linked.
  const std::size_t colon = link.find(':');
  return colon == std::string_view::npos ? std::string_view{} : link.substr(colon + 1);
}

// A field's name after its data-type prefix when it has one.
std::string_view WithoutDataType(std::string_view fieldName) {
  // Unlike AfterDataType, a name without a colon is returned whole, so fields with and without a
  // prefix can both be matched.
  const std::size_t colon = fieldName.find(':');
  return colon == std::string_view::npos ? fieldName : fieldName.substr(colon + 1);
}

// Compares without regard to ASCII case and ignores the prefix of the field, so the first of
// several fields that differ only in their prefix wins.
std::int32_t FindSampleField(const TGClass_FieldDefs& fields, std::string_view name) {
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i)
    if (SameTextAscii(WithoutDataType(fields.GetFieldName(i)), name)) return i;
  // The callers test for a negative index before they read the record.
  return -1;
}

// A negative index stands for an unlinked field. It reads as 0, so a missing field and a measured
// zero look the same to the evaluation.
double RecordRealOrZero(const TGClass_Record& record, std::int32_t fieldIndex) {
  return fieldIndex < 0 ? 0 : record.GetValueRealZero(fieldIndex);
}

// The plausibility path converts no units.
double UnitFactor(std::int32_t /*position*/) { return 1; }

}  // namespace

// ---- One parameter link ----

VARNIK_CLASS_DEFINE(TGClass_DiagParam, TG_Varnik, "TGClass_DiagParam")

void TGClass_DiagParam::InitProperties() {
  // The idents and property types must agree with the attributes registered in
  // ProvideDiagParamsClasses.
  InitProperty<TG_PropertyInt16>(IDIdent);
  InitProperty<TG_PropertyString>(ParameterNameIdent);
}

void TGClass_DiagParam::InitRuntime() {
  TG_Varnik::InitRuntime();
  // Value and field index are working state, not stored properties. Until InitFieldIndices has
  // run, the index of -1 makes SetValuesFromRecord read 0 for this link.
  FParamValue = 0;
  FieldIndex = -1;
}

void TGClass_DiagParam::InitHelp() {
  // The first enclosing chart class found decides. A parameter outside all three charts keeps the
  // help topic it already had.
  if (GetParentClass(kGDChartPiperClassID) != nullptr) FHelpClassID = kPiperHelpID;
  else if (GetParentClass(kGDChartDurovClassID) != nullptr) FHelpClassID = kDurovHelpID;
  else if (GetParentClass(kGDChartGeneseClassID) != nullptr) FHelpClassID = kGeneseHelpID;
}

void TGClass_DiagParam::SetID(std::int16_t value) {
  SetPVInt16(IDIdent, value);
}

std::string TGClass_DiagParam::GetUserClassName() const {
  const std::int32_t row = ID();
  // The ID is a stored value and is used as a table index below, so it is checked first: -1 or
  // kHydroParamCount gives an empty name. The lookup relies on each table row standing at the
  // position of its ID.
  if (row < 0 || row >= kHydroParamCount) return {};
  const TChartParam& param = kHydroChartParams[static_cast<std::size_t>(row)];
  // A row with a text resource is named through it; a resource number of 0 means the fixed name in
  // the table is used.
  return param.SI_Res != 0 ? GetResourceText(param.SI_Res) : std::string(param.SI_Name);
}

TG_Varnik* TGClass_DiagParam::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

// Not-a-number is turned into 0 on reading, while the member keeps what was set. This way it
// cannot spread through the sums of the evaluation.
double TGClass_DiagParam::ParamValue() const { return std::isnan(FParamValue) ? 0 : FParamValue; }

// ---- The collection ----

VARNIK_CLASS_DEFINE(TGClass_DiagParams, TG_Varnik, "TGClass_DiagParams")

TGClass_DiagParams::~TGClass_DiagParams() = default;

void TGClass_DiagParams::InitProperties() { LoadClassCollection(TGClass_DiagParam::StaticVarnikClass()); }

void TGClass_DiagParams::InitRuntime() {
  TG_Varnik::InitRuntime();
  // The protocol list lives from here to FreeRuntime. Outside that span the pointer is null, which
  // is why GetProtokoll and ClearProtokoll test it.
  FProtokoll = std::make_unique<TStringList>();
  FFieldIndex_SMPNAME = -1;
  FFieldIndex_NSMPDATE = -1;
}

void TGClass_DiagParams::FreeRuntime() {
  // The own state goes before the base class's, the reverse of the order in InitRuntime.
  FProtokoll.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_DiagParams::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  // Completes the collection: only rows without a member of that ID get a new link, with the
  // table's default name. Existing links keep their field names, and a second run adds nothing.
  // With 20 of the 22 rows present, two are added.
  for (const TChartParam& row : kHydroChartParams) {
    if (ParamByID(row.ID) != nullptr) continue;
    // The cast fits because the call asks for exactly this class; a null result just skips the
    // row.
    auto* param = static_cast<TGClass_DiagParam*>(AddClassToCollection(TGClass_DiagParam::StaticVarnikClass()));
    if (param == nullptr) continue;
    param->SetID(static_cast<std::int16_t>(row.ID));
    param->SetParameterName(row.VarnikParamName);
  }
}

std::string TGClass_DiagParams::GetUserClassName() const { return GetResourceText(kMsgParameterList); }

void TGClass_DiagParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_selectnewclass};
  options.CollectionClass = &TGClass_DiagParam::StaticVarnikClass();
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

TGClass_DiagParam* TGClass_DiagParams::Param(std::int32_t index) const {
  // Null stands both for an index out of range and for a member of another class, so loops over
  // Count() still have to test each result.
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_DiagParam*>(At(index));
}

TGClass_DiagParam* TGClass_DiagParams::ParamByID(std::int32_t row) const {
  // A linear search in collection order; if two members carry the same ID, the first one is used.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DiagParam* param = Param(i); param != nullptr && param->ID() == row) return param;
  return nullptr;
}

void TGClass_DiagParams::InitFieldIndices(const TGClass_FieldDefs& AFieldDefs, bool CutDataTypeDesc) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_DiagParam* param = Param(i);
    if (param == nullptr) continue;
    // The name is held in a local because fieldName below is only a view into it. A view of the
    // temporary returned by ParameterName would dangle.
    const std::string link = param->ParameterName();
    const std::string_view fieldName = CutDataTypeDesc ? AfterDataType(link) : std::string_view(link);
    // An empty name is not looked up. With CutDataTypeDesc the link "A:B" searches for "B", while
    // a link without a colon ends up empty and gets -1.
    param->FieldIndex = fieldName.empty() ? -1 : AFieldDefs.FindFieldIndex(fieldName);
  }
  // Sample name and date have no parameter link, so their fields are found by fixed names,
  // whatever prefix they carry.
  FFieldIndex_SMPNAME = FindSampleField(AFieldDefs, "SMPNAME");
  FFieldIndex_NSMPDATE = FindSampleField(AFieldDefs, "SMPDATE");
}

void TGClass_DiagParams::SetValuesFromRecord(const TGClass_Record& ADS) {
  // All members are cleared first. Those the table loop does not reach, with an ID outside the
  // table or a duplicate one, would otherwise keep the value of the previous sample.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DiagParam* param = Param(i)) param->SetParamValue(0);
  for (const TChartParam& row : kHydroChartParams) {
    TGClass_DiagParam* param = ParamByID(row.ID);
    if (param != nullptr) param->SetParamValue(RecordRealOrZero(ADS, param->FieldIndex));
    // The value is read back through ParamValue, so not-a-number arrives in FDaten as 0. A row
    // without a member also writes 0, which leaves nothing of the last sample in that slot.
    FDaten.Param[static_cast<std::size_t>(row.ID)] = param != nullptr ? param->ParamValue() : 0;
  }
  // The sample's heading is written only when both fields exist; the empty line sets it apart from
  // the sample before.
  if (FFieldIndex_SMPNAME >= 0 && FFieldIndex_NSMPDATE >= 0) {
    FProtokoll->Add("");
    FProtokoll->Add(ADS.GetValue(FFieldIndex_SMPNAME) + " / " + ADS.GetValue(FFieldIndex_NSMPDATE));
  }
}

// Works on FDaten, so SetValuesFromRecord has to come first. If the sample cannot be evaluated,
// FPiperResults is not written and still holds earlier results; test Durchfuehrbar before using
// them.
void TGClass_DiagParams::CalculatePiper(bool AUseIonBalance) {
  EvaluateSample(FDaten, FProtokoll.get(), hpm_Text, AUseIonBalance);
  if (GetDurchfuehrbar()) ComputePiperPoints(FDaten, FPiperResults, FProtokoll.get());
}

void TGClass_DiagParams::CalculateDurov() {
  // The ion balance is fixed to on here, where CalculatePiper leaves it to the caller.
  // FDurovResults is written only for a sample that can be evaluated.
  EvaluateSample(FDaten, FProtokoll.get(), hpm_Text, true);
  if (GetDurchfuehrbar()) ComputeDurovPoints(FDaten, FDurovResults, FProtokoll.get());
}

void TGClass_DiagParams::CalculateGenese() {
  // Same sequence as for Durov, with the classification as the last step and FGeneseResults as its
  // target.
  EvaluateSample(FDaten, FProtokoll.get(), hpm_Text, true);
  if (GetDurchfuehrbar()) ClassifyGenesis(FDaten, FGeneseResults, FProtokoll.get());
}

std::string TGClass_DiagParams::GetProtokoll() const { return FProtokoll ? FProtokoll->Text() : std::string(); }

void TGClass_DiagParams::ClearProtokoll() {
  if (FProtokoll) FProtokoll->Clear();
}

void TGClass_DiagParams::AddProtokollHeader(std::string_view AValue) { FProtokoll->Add(std::string(AValue)); }

void TGClass_DiagParams::GetUsedDatTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DiagParam* param = Param(i);
    if (param == nullptr) continue;
    const std::string link = param->ParameterName();
    const std::size_t colon = link.find(':');
    // Links without a prefix, or with an empty one as in ":B", name no data type and are passed
    // over.
    if (colon == std::string::npos || colon == 0) continue;
    std::string dataType = link.substr(0, colon);
    // Several links usually share a data type; the test also covers entries the caller already had
    // in the list.
    if (AList.IndexOf(dataType) < 0) AList.Add(std::move(dataType));
  }
}

double TGClass_DiagParams::GetParamValue(std::int32_t index) const {
  const TGClass_DiagParam* param = Param(index);
  // Since ParamValue itself never returns not-a-number, that result clearly marks a missing
  // member.
  return param == nullptr ? std::nan("") : param->ParamValue();
}

void TGClass_DiagParams::PVR_GetIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                                            TStringList* AProtokoll, double& AIBValue, std::uint8_t APModus) {
  // Starts from an empty data set. The substitution loop below takes 0 for "not filled", so
  // leftovers of another sample would block it. This is the same FDaten the chart calculations
  // use, and its former content is lost.
  FDaten = Datensatz{};
  for (const TFieldLink& link : kHydroFieldLinks) {
    const double value = RecordRealOrZero(ARecord, AFieldDefs.FindFieldIndex(link.FName));
    FDaten.At(link.Index) = link.UnitFaktor ? value * UnitFactor(link.Index) : value;
  }
  for (const TFieldSubst& subst : kHydroFieldSubsts) {
    // A value read from the main field has priority. With several substitutes for one position,
    // the first that yields a value other than 0 wins, since later ones then find the position
    // filled.
    if (FDaten.At(subst.Index) != 0) continue;
    const double value = RecordRealOrZero(ARecord, AFieldDefs.FindFieldIndex(subst.FName));
    // The substitute is scaled to the position's unit: a reading of 4 with a factor of 0.5 is
    // stored as 2.
    if (value != 0) FDaten.At(subst.Index) = subst.MmolFaktor * value * UnitFactor(subst.Index);
  }
  const double outValue = EvaluateSample(FDaten, AProtokoll, APModus, true);
  // In other modes AIBValue stays untouched, so the caller has to give it a starting value.
  if (APModus == hpm_Tabbed || APModus == hpm_Compact) AIBValue = outValue;
}

void TGClass_DiagParams::PVR_CheckIonenBilanz(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord,
                                              TStringList* AProtokoll) {
  // Only the protocol lines matter to this caller; the balance value is received and dropped.
  double discarded = 0;
  PVR_GetIonenBilanz(AFieldDefs, ARecord, AProtokoll, discarded, hpm_Tabbed);
}

void ProvideDiagParamsClasses() {
  ProvideVarnikClass(kDiagParamClassID, TGClass_DiagParam::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kDiagParamsClassID, TGClass_DiagParams::StaticVarnikClass(), {.ImageIndex = 132});
  // Idents and type names repeat those of InitProperties and have to be changed together with
  // them.
  RegisterVarnikAttributes(TGClass_DiagParam::StaticVarnikClass(),
                           {{1, "ID", "TG_PropertyInt16"}, {2, "ParameterName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_DiagParams::StaticVarnikClass(), {{0, "DiagParam", "TGClass_DiagParam"}});
}

}  // namespace varnik
