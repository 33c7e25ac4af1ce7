// Plausibility rules: items and defaults, macro variables and used data types, validity, the
// collection's selections and the plain-text exchange file.
#include "catalogues/measurements/Plausibilities.h"

#include "catalogues/measurements/DataTypeMembers.h"
#include "catalogues/measurements/Formulas.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/text/MacroText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::string_view kFileHeader = "[PLAUSIBILITIES]";

}  // namespace

// ---- Rule ----

VARNIK_CLASS_DEFINE(TGClass_Plausibility, TG_Varnik, "TGClass_Plausibility")

void TGClass_Plausibility::InitProperties() {
  if (InitProperty(TPropertyKind::String, NameIdent)) SetName(GetResourceText(kMsgUntitled));
  InitProperty(TPropertyKind::String, FormulaIdent);
  InitProperty(TPropertyKind::String, MessageMacroIdent);
  InitProperty(TPropertyKind::Byte, PlausiTypeIdent);
  if (InitProperty(TPropertyKind::Byte, PlausiModeIdent)) SetPlausiMode(pm_UnPlausible);
  if (InitProperty(TPropertyKind::Byte, PlausiEnabledIdent)) SetPlausiEnabled(true);
}

void TGClass_Plausibility::InitRuntime() {
  FMacroVars.Clear();
  FMacroVars.SetSorted(true);
  FMacroVars.SetDuplicates(dupIgnore);
  DestFieldIndex = -1;
  IsPlausible = true;
  PlausiState = pstate_notCalculated;
}

void TGClass_Plausibility::FreeRuntime() { FMacroVars.Clear(); }

std::string TGClass_Plausibility::GetUserClassName() const { return NameOrResourceText(Name(), kMsgPlausibility); }

const TStringList& TGClass_Plausibility::MacroVariables() {
  FMacroVars.Clear();
  AddMacroNames(Formula(), FMacroVars, true);
  AddMacroNames(MessageMacro(), FMacroVars, true);
  return FMacroVars;
}

void TGClass_Plausibility::GetUsedDatTypes(TStringList& AList) const {
  CollectMacroTablePrefixes(Formula(), AList);
  CollectMacroTablePrefixes(MessageMacro(), AList);
}

bool TGClass_Plausibility::IsPlausibleCondition(bool ConditionTrue) const {
  return PlausiMode() == pm_Plausible ? ConditionTrue : !ConditionTrue;
}

bool TGClass_Plausibility::IsReportPlausibility() const { return HasAsParent(kReportClassID); }

bool TGClass_Plausibility::IsDataType() const { return HasAsParent(kMeasurementDataTypeClassID); }

bool TGClass_Plausibility::FRAME_CanEdit() const { return RuleFrameCanEdit(*this); }

void TGClass_Plausibility::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  for (const char* name : {"Name", "Formula", "MessageMacro", "PlausiType", "PlausiMode", "PlausiEnabled"})
    list.Add(name);
}

void TGClass_Plausibility::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("Name", TPublishedType::Text, [this] { return TVarValue(Name()); });
  properties.Add("Formula", TPublishedType::Text, [this] { return TVarValue(Formula()); });
  properties.Add("MessageMacro", TPublishedType::Text, [this] { return TVarValue(MessageMacro()); });
  properties.Add("PlausiType", TPublishedType::Enumeration,
                 [this] { return TVarValue(static_cast<std::int32_t>(PlausiType())); });
  properties.Add("PlausiMode", TPublishedType::Enumeration,
                 [this] { return TVarValue(static_cast<std::int32_t>(PlausiMode())); });
  properties.Add("PlausiEnabled", TPublishedType::Boolean, [this] { return TVarValue(PlausiEnabled()); });
}

bool TGClass_Plausibility::CollectionCompareItemID(std::string& id) const {
  id = Name();
  return true;
}

const TVarnikClass& TGClass_Plausibility::GetFrameClass() const {
  return IsReportPlausibility() ? TGFrame_PlausibilityReport::StaticVarnikClass() : TG_Varnik::GetFrameClass();
}

bool TGClass_Plausibility::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (Name().empty()) return MarkInvalid(validInfo, this, kMsgNameEmpty);
  if (CollectionItemNameDuplicate(NameIdent, true)) return MarkInvalid(validInfo, this, kMsgNameExists);
  if (Formula().empty()) return MarkInvalid(validInfo, this, kMsgFormulaError);
  return true;
}

TG_Varnik* TGClass_Plausibility::GetFrameInfoHandler() {
  TG_Varnik* element = GetParentGraphicElementar();
  return element != nullptr ? element : this;
}

bool TGClass_Plausibility::BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                                              std::string& hint) {
  return BuildRuleParameterTree(*this, propVarnik, propID, tree, hint);
}

// ---- Rules ----

VARNIK_CLASS_DEFINE(TGClass_Plausibilities, TG_Varnik, "TGClass_Plausibilities")

void TGClass_Plausibilities::InitProperties() { LoadClassCollection(TGClass_Plausibility::StaticVarnikClass()); }

std::string TGClass_Plausibilities::GetUserClassName() const {
  return GetResourceText(kMsgPlausibilities) + " / " + GetResourceText(kMsgConditions);
}

void TGClass_Plausibilities::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Plausibility::StaticVarnikClass();
  options.OrderImportant = false;
  options.MinItemCount = 0;
  options.PropsMsg = kMsgPropertiesChanged;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(SystemDefinitionsEditable() ? 8 : 4);
}

TGClass_Plausibility* TGClass_Plausibilities::Plausibility(std::int32_t index) const {
  return MemberAs<TGClass_Plausibility>(*this, index);
}

TGClass_Plausibility* TGClass_Plausibilities::AddPlausibility(std::string_view name) {
  auto* rule = static_cast<TGClass_Plausibility*>(AddClassToCollection(TGClass_Plausibility::StaticVarnikClass()));
  rule->SetName(name);
  return rule;
}

void TGClass_Plausibilities::CalcAllMacroVariables(TStringList& AMacroVarList) {
  AMacroVarList.Clear();
  for (std::int32_t i = 0; i < PlausibilityCount(); ++i)
    if (TGClass_Plausibility* rule = Plausibility(i)) AMacroVarList.AddStrings(rule->MacroVariables());
}

void TGClass_Plausibilities::GetUsedDataTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < PlausibilityCount(); ++i)
    if (const TGClass_Plausibility* rule = Plausibility(i)) CollectMacroTablePrefixes(rule->Formula(), AList);
}

void TGClass_Plausibilities::GetUsedDatTypes(TStringList& AList) const {
  AList.Clear();
  for (std::int32_t i = 0; i < PlausibilityCount(); ++i)
    if (const TGClass_Plausibility* rule = Plausibility(i)) rule->GetUsedDatTypes(AList);
}

std::int32_t TGClass_Plausibilities::CountPlausibility(std::string_view AName) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < PlausibilityCount(); ++i)
    if (const TGClass_Plausibility* rule = Plausibility(i); rule != nullptr && rule->Name().starts_with(AName)) ++count;
  return count;
}

void TGClass_Plausibilities::GetPlausibilities(TGClass_Plausibilities& APlausibilities, TPlausiTypes ATypes) const {
  APlausibilities.FreeAll();
  for (std::int32_t i = 0; i < PlausibilityCount(); ++i) {
    const TGClass_Plausibility* rule = Plausibility(i);
    if (rule != nullptr && (ATypes.Empty() || ATypes.Contains(rule->PlausiType())))
      APlausibilities.AddClassCopyToCollection(rule);
  }
}

bool TGClass_Plausibilities::HasPlausibilitiesTypes(TPlausiType AType) const {
  return AnyRule([AType](const TGClass_Plausibility& rule) { return rule.PlausiType() == AType; });
}

bool TGClass_Plausibilities::HasActivePlausi() const {
  return AnyRule([](const TGClass_Plausibility& rule) { return rule.PlausiEnabled(); });
}

bool TGClass_Plausibilities::HasReadOnlyConditions() const {
  return AnyRule([](const TGClass_Plausibility& rule) { return rule.PlausiEnabled() && rule.PlausiType() == pt_RecordReadOnly; });
}

bool TGClass_Plausibilities::HasValidationConditions() const {
  return AnyRule([](const TGClass_Plausibility& rule) { return rule.PlausiEnabled() && rule.PlausiType() == pt_Error; });
}

void TGClass_Plausibilities::ExportPlausis(const std::string& AFileName) const {
  TStringList lines;
  lines.Add(std::string(kFileHeader));
  for (std::int32_t i = 0; i < PlausibilityCount(); ++i) {
    const TGClass_Plausibility* rule = Plausibility(i);
    if (rule == nullptr) continue;
    lines.Add("[" + rule->Name() + "]");
    if (!rule->Formula().empty()) lines.Add(rule->Formula() + "|" + rule->MessageMacro());
  }
  SaveTextToFile(AFileName, lines.Text());
}

void TGClass_Plausibilities::ImportPlausis(const std::string& AFileName) {
  try {
    TStringList lines;
    LoadListDetectEncoding(AFileName, lines);
    ImportLines(lines);
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgFileNotOpened, {AFileName}, EC_IOError);
  }
}

void TGClass_Plausibilities::ImportLines(const TStringList& lines) {
  if (lines.Empty()) throw EVarnikError::CreateRes(kMsgNotPlausibilitiesFile);
  if (lines[0] != kFileHeader) return;
  TGClass_Plausibility* current = nullptr;
  for (std::int32_t i = 1; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with('[')) {
      std::string name = GetLastBracketContent(line, U'[', U']');
      if (const std::int32_t count = CountPlausibility(name); count > 0)
        name += " (" + std::to_string(count + 1) + ")";
      current = AddPlausibility(name);
      continue;
    }
    if (current == nullptr) throw EVarnikError::CreateRes(kMsgNotPlausibilitiesFile);
    const std::size_t bar = line.find('|');
    current->SetFormula(line.substr(0, bar));
    std::string message;
    if (bar != std::string::npos) message = line.substr(bar + 1, line.find('|', bar + 1) - bar - 1);
    current->SetMessageMacro(message);
  }
}

VARNIK_CLASS_DEFINE(TGFrame_PlausibilityReport, TG_Varnik, "TGFrame_PlausibilityReport")

}  // namespace varnik
