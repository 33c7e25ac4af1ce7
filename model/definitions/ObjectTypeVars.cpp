// The object-type variables: their packed stored form, the runtime variables added after every
// load and taken out before storing and comparing, and the calculated location-type values.
#include "model/definitions/ObjectTypeVars.h"

#include <array>
#include <utility>

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/ObjectType.h"

namespace varnik {

namespace {

constexpr std::int32_t kObjectVar = 3;
constexpr std::int32_t kLayerVar = 1;
constexpr std::int32_t kSampleVar = 4;
constexpr std::int32_t kFilterVar = 12;
constexpr std::int32_t kPortalVar = 26;

bool IsLanguageKind(std::int32_t kind) {
  return (kind >= 5 && kind <= 11) || kind == 14;
}

bool KindIn(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
  for (std::int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

std::string M(std::uint16_t id) { return GetResourceText(id); }

// The runtime variables by kind and value; the page-number and date variables (kind 3 with 7,
// 8, 33, 11 and 12) are not among them: they stay in stored definitions.
struct TRuntimePair {
  std::int32_t Kind;
  std::int32_t Value;
};
constexpr std::array<TRuntimePair, 46> kRuntimePairs{{
    {3, 40}, {3, 41}, {3, 54}, {3, 62}, {3, 63}, {3, 64}, {3, 69}, {3, 70}, {3, 71}, {3, 72}, {3, 73},
    {3, 74}, {3, 78}, {3, 80}, {3, 75}, {3, 76}, {3, 77}, {3, 55}, {3, 56}, {3, 65}, {3, 66}, {3, 57},
    {3, 58}, {3, 59}, {3, 60}, {3, 67}, {3, 68}, {1, 46}, {1, 47}, {1, 48}, {1, 49}, {1, 36}, {1, 37},
    {1, 38}, {4, 42}, {4, 43}, {4, 44}, {4, 45}, {12, 50}, {12, 51}, {12, 52}, {12, 53}, {26, 54},
    {26, 55}, {26, 56}, {26, 61},
}};

// Stored, but taken out and made anew by AddRuntimeObjectTypeVars (the portal variables that
// 61 replaces, the page-number and date variables).
constexpr std::array<TRuntimePair, 8> kRenewedPairs{{
    {26, 54}, {26, 55}, {26, 56}, {3, 7}, {3, 8}, {3, 33}, {3, 11}, {3, 12},
}};

template <std::size_t N>
bool IsPairOf(const std::array<TRuntimePair, N>& pairs, std::int32_t kind, std::int32_t value) {
  for (const TRuntimePair& pair : pairs)
    if (pair.Kind == kind && pair.Value == value) return true;
  return false;
}

bool IsRuntimePair(std::int32_t kind, std::int32_t value) { return IsPairOf(kRuntimePairs, kind, value); }

}  // namespace

// ---- TGClass_ObjectTypeVar ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeVar, TG_Varnik, "TGClass_ObjectTypeVar")

void TGClass_ObjectTypeVar::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyInt32>(VarTypeIdent);
  InitProperty<TG_PropertyString>(ObjectTypeVarValueIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayName_LocalizeStringsIdent);
  InitProperty<TG_PropertyInt16>(VarLanguageIdent);
  UnpackVarType();
}

void TGClass_ObjectTypeVar::UnpackVarType() {
  const std::int32_t packed = VarType();
  const std::int32_t kind = packed & 0xFF;
  if (!IsLanguageKind(kind)) return;
  SetVarLanguage(static_cast<std::int16_t>((packed >> 8) & 0xFF));
  SetVarType(kind);
}

void TGClass_ObjectTypeVar::PackVarType() {
  const std::int32_t kind = VarType();
  if (!IsLanguageKind(kind)) return;
  SetVarType(((VarLanguage() << 8) | (kind & 0xFF)) & 0xFFFF);
}

void TGClass_ObjectTypeVar::AfterInitProperties() {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const std::string name = DisplayNameCLDefault();
  if (names != nullptr && !name.empty() && names->Count() == 0) names->SetString(gstr_automatic, name);
}

void TGClass_ObjectTypeVar::BeforeTGStore() { PackVarType(); }
void TGClass_ObjectTypeVar::AfterTGStore() { UnpackVarType(); }

bool TGClass_ObjectTypeVar::IsRuntimeVar() const {
  return IsRuntimePair(VarType(), TextToIntOrZero(ObjectTypeVarValue()));
}

bool TGClass_ObjectTypeVar::IsRenewedByRuntimeSetUp() const {
  const std::int32_t kind = VarType();
  const std::int32_t value = TextToIntOrZero(ObjectTypeVarValue());
  return IsRuntimePair(kind, value) || IsPairOf(kRenewedPairs, kind, value);
}

TGClass_LocalizeStrings* TGClass_ObjectTypeVar::DisplayName_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DisplayName_LocalizeStringsIdent);
}

std::string TGClass_ObjectTypeVar::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return DisplayName();
}

std::string TGClass_ObjectTypeVar::DisplayNameUILocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const std::string fallback = DisplayNameCLDefault();
  return names != nullptr ? names->BuildUIString(static_cast<TResourceLanguage>(ResourceLanguage()), fallback)
                          : fallback;
}

std::string TGClass_ObjectTypeVar::DisplayNameIPLocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const std::string fallback = DisplayNameCLDefault();
  return names != nullptr ? names->BuildIPString(static_cast<TResourceLanguage>(ResourceLanguage()), fallback)
                          : fallback;
}

std::string TGClass_ObjectTypeVar::ParameterListName() const {
  return DisplayNameUILocalized() + " [%" + Descriptor() + "]";
}

TLocVarCalcMacroType TGClass_ObjectTypeVar::GetCalcMacroType() const {
  const std::string value = ObjectTypeVarValue();
  static constexpr std::array<std::pair<std::string_view, TLocVarCalcMacroType>, 5> kMacros{{
      {"$%AUTOCHARID$", cmt_autocharid},
      {"$%CLEAR$", cmt_clear},
      {"$%DBUSERNAME$", cmt_dbusername},
      {"$%NOW$", cmt_now},
      {"$%WSUSERNAME$", cmt_WUserName},
  }};
  for (const auto& [text, type] : kMacros)
    if (SameTextAscii(value, text)) return type;
  return cmt_macro;
}

bool TGClass_ObjectTypeVar::OverwriteValue() const { return KindIn(VarType(), {15, 18, 28, 29, 30}); }
bool TGClass_ObjectTypeVar::ObjectChangeCalculation() const { return KindIn(VarType(), {28, 29, 30}); }
bool TGClass_ObjectTypeVar::TranslateMacro() const { return KindIn(VarType(), {15, 24, 28, 30}); }

bool TGClass_ObjectTypeVar::CollectionCompareItemID(std::string& id) const {
  id = Descriptor();
  return true;
}

void TGClass_ObjectTypeVar::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  for (const char* name :
       {"Descriptor", "DisplayNameCLDefault", "VarType", "VarValue", "DisplayName_LocalizeStrings", "VarLanguage"})
    list.Add(name);
}

void TGClass_ObjectTypeVar::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("Descriptor", TPublishedType::Text, [this] { return TVarValue(Descriptor()); });
  properties.Add("DisplayNameCLDefault", TPublishedType::Text, [this] { return TVarValue(DisplayNameCLDefault()); });
  properties.Add("VarType", TPublishedType::Integer, [this] { return TVarValue(VarType()); });
  properties.Add("VarValue", TPublishedType::Text, [this] { return TVarValue(ObjectTypeVarValue()); });
  properties.AddObject("DisplayName_LocalizeStrings",
                       [this] { return static_cast<TG_Varnik*>(DisplayName_LocalizeStrings()); });
  properties.Add("VarLanguage", TPublishedType::Integer, [this] { return TVarValue(VarLanguage()); });
}

void TGClass_ObjectTypeVar::TreeViewUI_CreateChildNodes() {
  if (HasAsParent(kCompare_ObjectTypeClassID)) TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
}

// ---- TGClass_ObjectTypeVars ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeVars, TG_Varnik, "TGClass_ObjectTypeVars")

void TGClass_ObjectTypeVars::InitProperties() { LoadClassCollection(TGClass_ObjectTypeVar::StaticVarnikClass()); }

void TGClass_ObjectTypeVars::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ObjectTypeVar::StaticVarnikClass();
}

std::string TGClass_ObjectTypeVars::GetUserClassName() const { return GetResourceText(kMsgObjectTypeParameter); }

void TGClass_ObjectTypeVars::TreeViewUI_CreateChildNodes() {
  if (ParentVarnik == nullptr || ParentVarnik->VarnikClass().ClassID() != kCompare_ObjectTypeClassID) return;
  for (std::int32_t i = 0; i < Count(); ++i) TreeViewUI_AddChildClass(Var(i));
}

const TVarnikClass& TGClass_ObjectTypeVars::GetFrameClass() const {
  if (ParentVarnik != nullptr && ParentVarnik->VarnikClass().ClassID() == kCompare_ObjectTypeClassID)
    return TGFrame_ObjectTypeVarsCompare::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

VARNIK_CLASS_DEFINE(TGFrame_ObjectTypeVarsCompare, TG_Varnik, "TGFrame_ObjectTypeVarsCompare")

TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::Var(std::int32_t index) const {
  return MemberAs<TGClass_ObjectTypeVar>(*this, index);
}

bool TGClass_ObjectTypeVars::HasDescriptor(std::string_view ADescriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_ObjectTypeVar* var = Var(i); var != nullptr && var->Descriptor() == ADescriptor) return true;
  return false;
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::AddRuntimeVar(std::string_view ADescriptor, std::int32_t AVarType,
                                                             std::int32_t AValue) {
  if (HasDescriptor(ADescriptor)) return nullptr;
  auto* var = static_cast<TGClass_ObjectTypeVar*>(AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
  var->SetDescriptor(ADescriptor);
  var->SetVarType(AVarType);
  var->SetObjectTypeVarValue(std::to_string(AValue));
  return var;
}

void TGClass_ObjectTypeVars::AddRuntimeVarText(std::string_view ADescriptor, std::int32_t AVarType,
                                               std::int32_t AValue, std::string_view AText) {
  if (TGClass_ObjectTypeVar* var = AddRuntimeVar(ADescriptor, AVarType, AValue))
    var->DisplayName_LocalizeStrings()->SetupNew(AText);
}

void TGClass_ObjectTypeVars::AddRuntimeVarRes(std::string_view ADescriptor, std::int32_t AVarType,
                                              std::int32_t AValue, std::uint16_t AMessageID) {
  if (TGClass_ObjectTypeVar* var = AddRuntimeVar(ADescriptor, AVarType, AValue))
    var->DisplayName_LocalizeStrings()->SetupFromResource(AMessageID);
}

bool TGClass_ObjectTypeVars::OwnerIsLayerQueryObjectType() const {
  IVarnikObjectType* objectType = nullptr;
  if (ParentSupports(objectType)) return IsLayerQueryObjectType(objectType->GetObjectTypeDescriptor());
  return false;
}

void TGClass_ObjectTypeVars::AddRuntimeObjectTypeVars() {
  DeleteRuntimeObjectTypeVars();
  const std::string inclination = " (" + M(kMsgAdjustInclination) + ")";
  AddRuntimeVarRes("CLISTGRP", kObjectVar, 40, 6955);
  AddRuntimeVarRes("CLIST", kObjectVar, 41, 6954);
  // Depths with inclination of layers, samples and well parts share four texts.
  struct TDepthVar {
    std::string_view Prefix;
    std::int32_t Kind;
    std::int32_t FirstValue;
  };
  static constexpr std::array<TDepthVar, 3> kDepthVars{{{"L", kLayerVar, 46}, {"I", kSampleVar, 42}, {"W", kFilterVar, 50}}};
  static constexpr std::array<std::pair<std::string_view, std::uint16_t>, 4> kDepthNames{
      {{"BEGA", 5822}, {"ENDA", 5824}, {"BEGAABS", 5825}, {"ENDAABS", 5826}}};
  for (const TDepthVar& depth : kDepthVars)
    for (std::size_t i = 0; i < kDepthNames.size(); ++i)
      AddRuntimeVarText(std::string(depth.Prefix) + std::string(kDepthNames[i].first), depth.Kind,
                        depth.FirstValue + static_cast<std::int32_t>(i), M(kDepthNames[i].second) + inclination);
  if (OwnerIsLayerQueryObjectType()) {
    AddRuntimeVarRes("VLQ_LID", kLayerVar, 36, 4560);
    AddRuntimeVarRes("VLQ_LNAM", kLayerVar, 37, 4561);
    AddRuntimeVarRes("VLQ_CRES", kLayerVar, 38, 4562);
  }
  AddRuntimeVarRes("INVID", kObjectVar, 54, 5899);
  AddRuntimeVarText("PRJ_ID", kObjectVar, 62, "PRJ_ID");
  AddRuntimeVarText("LOCID", kObjectVar, 63, "LOCID");
  AddRuntimeVarRes("SelectedVOMObject", kObjectVar, 64, 1786);
  AddRuntimeVarRes("OBJECTCOUNT", kObjectVar, 69, 4133);
  AddRuntimeVarRes("GenerateGUID", kObjectVar, 70, 8435);
  AddRuntimeVarText("SiteplanScale", kObjectVar, 71, M(2397) + " - " + M(1120));
  const std::string section = M(2382) + " - ";
  AddRuntimeVarText("SectionHorizontalScale", kObjectVar, 72, section + M(3239));
  AddRuntimeVarText("SectionVerticalScale", kObjectVar, 73, section + M(3573));
  AddRuntimeVarText("Distance", kObjectVar, 74, section + M(8838));
  AddRuntimeVarText("ObjectDistance", kObjectVar, 78, section + M(3202));
  AddRuntimeVarText("ProjectionDistance", kObjectVar, 80, section + M(6130));
  AddRuntimeVarRes("ObjectType", kObjectVar, 75, 2516);
  AddRuntimeVarRes("BoreholeVersion", kObjectVar, 76, 1422);
  AddRuntimeVarRes("WellVersion", kObjectVar, 77, 1437);
  const std::string timeline = M(5940) + " - " + M(3397) + " - ";
  const std::string start = timeline + M(3393);
  const std::string end = timeline + M(3396);
  AddRuntimeVarText("QS_TIMELINE_START", kObjectVar, 55, start);
  AddRuntimeVarText("QS_TIMELINE_END", kObjectVar, 56, end);
  AddRuntimeVarText("QS_TIMELINE_STARTWEEK", kObjectVar, 65, start + " - " + M(2229));
  AddRuntimeVarText("QS_TIMELINE_ENDWEEK", kObjectVar, 66, end + " - " + M(2229));
  AddRuntimeVarText("QS_TIMELINE_STARTMONTH", kObjectVar, 57, start + " - " + M(6585));
  AddRuntimeVarText("QS_TIMELINE_ENDMONTH", kObjectVar, 58, end + " - " + M(6585));
  AddRuntimeVarText("QS_TIMELINE_STARTYEAR", kObjectVar, 59, start + " - " + M(3496));
  AddRuntimeVarText("QS_TIMELINE_ENDYEAR", kObjectVar, 60, end + " - " + M(3496));
  for (std::int32_t value : {54, 55, 56}) DeleteObjectTypeVar(kPortalVar, value);
  AddRuntimeVarText("PORTAL_TIMEAXIS_TICKDATETIME", kPortalVar, 61, M(5947) + " - " + M(1034));
  // The page-number and date variables are renewed under both their old and new names.
  for (std::int32_t value : {7, 8, 33}) DeleteObjectTypeVar(kObjectVar, value);
  AddRuntimeVarRes("AKTBLATT", kObjectVar, 7, 2036);
  AddRuntimeVarRes("MAXBLATT", kObjectVar, 8, 2055);
  AddRuntimeVarRes("PRNBLATT", kObjectVar, 33, 10428);
  AddRuntimeVarRes("CURRENTPAGE", kObjectVar, 7, 2036);
  AddRuntimeVarRes("MAXIMUMPAGE", kObjectVar, 8, 2055);
  AddRuntimeVarRes("PRNPAGE", kObjectVar, 33, 10428);
  for (std::int32_t value : {11, 12}) DeleteObjectTypeVar(kObjectVar, value);
  AddRuntimeVarRes("DATUM", kObjectVar, 11, 5936);
  AddRuntimeVarRes("UHRZEIT", kObjectVar, 12, 5937);
  AddRuntimeVarRes("SYSDATE", kObjectVar, 11, 5936);
  AddRuntimeVarRes("SYSTIME", kObjectVar, 12, 5937);
}

void TGClass_ObjectTypeVars::DeleteRuntimeObjectTypeVars() {
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TGClass_ObjectTypeVar* var = Var(i);
    if (var != nullptr && var->IsRuntimeVar()) AtFree(i);
  }
}

void TGClass_ObjectTypeVars::DeleteObjectTypeVar(std::int32_t AVarType, std::int32_t AVarValue) {
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TGClass_ObjectTypeVar* var = Var(i);
    if (var != nullptr && var->VarType() == AVarType && TextToIntOrZero(var->ObjectTypeVarValue()) == AVarValue)
      AtFree(i);
  }
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::FindFLDMACROVar(std::string_view ADestinationField) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectTypeVar* var = Var(i);
    if (var != nullptr && (var->VarType() == 15 || var->VarType() == 24) &&
        SameTextAscii(var->DisplayNameCLDefault(), ADestinationField))
      return var;
  }
  return nullptr;
}

bool TGClass_ObjectTypeVars::FindDefaultMacro(std::string_view ATableDescriptor, bool AIsMainTab,
                                              std::int32_t AVarType, std::int32_t AVarLanguage,
                                              std::string& AValue) const {
  bool found = false;
  AValue.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_ObjectTypeVar* var = Var(i);
    if (var == nullptr || var->VarType() != AVarType || var->VarLanguage() != AVarLanguage) continue;
    const bool matches = SameTextAscii(var->Descriptor(), ATableDescriptor);
    // The main table takes any counting variable until one names it.
    if (AIsMainTab || matches) {
      found = true;
      AValue = var->ObjectTypeVarValue();
    }
    if (matches) break;
  }
  return found;
}

// ---- TLTO_CalculatedLocTypeVars ----

TLTO_CalculatedLocTypeVars::TLTO_CalculatedLocTypeVars() {
  for (std::uint32_t id : {2u, 15u, 16u, 17u, 18u, 46u, 47u, 48u, 49u, 19u, 20u, 42u, 43u, 44u, 45u, 21u, 22u, 23u,
                           50u, 51u, 52u, 53u})
    FItems.push_back({id, {}});
}

void TLTO_CalculatedLocTypeVars::Set(std::uint32_t AID, double AValue, std::uint8_t Decimals) {
  for (TLTO_CalculatedLocTypeVar& item : FItems)
    if (item.ID == AID) item.Value = FloatToStrFixedPoint(AValue, Decimals);
}

void TLTO_CalculatedLocTypeVars::SetLAYERInfo(double HG, double LG, double NN, double Angle, std::uint8_t Decimals) {
  Set(2, LG - HG, Decimals);
  Set(15, HG, Decimals);
  Set(16, LG, Decimals);
  Set(17, NN - HG, Decimals);
  Set(18, NN - LG, Decimals);
  Set(46, HG * Angle, Decimals);
  Set(47, LG * Angle, Decimals);
  Set(48, NN - HG * Angle, Decimals);
  Set(49, NN - LG * Angle, Decimals);
}

void TLTO_CalculatedLocTypeVars::SetPRBInfo(double HG, double LG, double NN, double Angle, std::uint8_t Decimals) {
  Set(19, NN - HG, Decimals);
  Set(20, NN - LG, Decimals);
  Set(42, HG * Angle, Decimals);
  Set(43, LG * Angle, Decimals);
  Set(44, NN - HG * Angle, Decimals);
  Set(45, NN - LG * Angle, Decimals);
}

void TLTO_CalculatedLocTypeVars::SetFILInfo(double HG, double LG, double NN, double Angle, std::uint8_t Decimals) {
  Set(21, NN - HG, Decimals);
  Set(22, NN - LG, Decimals);
  Set(23, LG - HG, Decimals);
  Set(50, HG * Angle, Decimals);
  Set(51, LG * Angle, Decimals);
  Set(52, NN - HG * Angle, Decimals);
  Set(53, NN - LG * Angle, Decimals);
}

void TLTO_CalculatedLocTypeVars::SetValue(std::uint32_t AID, std::string_view AValue) {
  for (TLTO_CalculatedLocTypeVar& item : FItems)
    if (item.ID == AID) {
      item.Value = std::string(AValue);
      return;
    }
  FItems.push_back({AID, std::string(AValue)});
}

std::string TLTO_CalculatedLocTypeVars::GetValue(std::uint32_t AID) const {
  for (const TLTO_CalculatedLocTypeVar& item : FItems)
    if (item.ID == AID) return item.Value;
  return {};
}

}  // namespace varnik
