// Calculation formulas: items and option bits, the values the evaluation derives from them, the
// map-data file a map formula needs, validity, and the collection with its export and import.
#include "catalogues/measurements/Formulas.h"

#include "catalogues/measurements/DataTypeMembers.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/ui/UIBridge.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableFormulas.h"

namespace varnik {

namespace {

// Holds calculation formulas and their collection: stored items, the runtime result of an
// evaluation, and the texts, images and file names derived from both. Table structures reach the
// collection through TCalcFormulaOperations, an adapter that RegisterFormulaServices installs and
// that takes generic objects and casts them. Edit rights and the parameter tree are not decided by
// the formula itself but by its parents, through RuleFrameCanEdit and BuildRuleParameterTree.
// Export writes the collection to a file the user picks, while import loads a temporary collection
// and hands it to a comparison dialog.
constexpr std::string_view kStreamID = "Varnik-CalcFormulas";
// MacroForParser puts this mark before a formula whose result is to be provided as text.
constexpr std::string_view kTextResultPrefix = "§T>";
constexpr std::string_view kMapDataExtension = ".geojson";

// The formula operations the table structures call.
class TCalcFormulaOperations : public ITableFormulas {
 public:
  // An object that is not a TGClass_CalcFormulas is silently left alone; the other operations of
  // this class also tolerate a foreign type.
  void RemoveFPSFormulas(TG_Varnik& formulas) override {
    if (auto* collection = dynamic_cast<TGClass_CalcFormulas*>(&formulas)) collection->RemoveFPSFormulas();
  }
  TFormulaEditLimits EditLimits(const TG_Varnik& formula) override {
    const auto* calcFormula = dynamic_cast<const TGClass_CalcFormula*>(&formula);
    // A foreign object gets value-initialised limits.
    if (calcFormula == nullptr) return {};
    return {calcFormula->ObjectChangeOnly(), calcFormula->ObjectEditOnly(), calcFormula->ObjectCreateOnly()};
  }
  void RequiredFileNamesInstall(const TG_Varnik& formulas, TStringList& AList) override {
    if (const auto* collection = dynamic_cast<const TGClass_CalcFormulas*>(&formulas))
      collection->GetRequiredFileNamesInstall(AList);
  }
};

}  // namespace

// Has to run before table structures call their formula operations, because this installs the
// implementation behind them.
void RegisterFormulaServices() { RegisterTableFormulas(std::make_unique<TCalcFormulaOperations>()); }

bool BuildRuleParameterTree(const TG_Varnik& rule, TG_Varnik* propVarnik, std::int32_t propID,
                            TGClass_VarnikTree& tree, std::string& hint) {
  // The measurement description is asked before the table structure, so it wins when a rule has
  // both as parents. The first parent found gives the final answer, even if that is false.
  for (const std::uint16_t classID : {kMeasurementDescriptionClassID, kTableStructureClassID})
    if (TG_Varnik* owner = rule.GetParentClass(classID))
      return owner->BuildParameterTree(propVarnik, propID, tree, hint);
  // Without either parent there is nothing to offer: the tree stays untouched, the hint is emptied
  // and the call still counts as a success.
  hint.clear();
  return true;
}

// Both conditions must hold: the system definitions are editable and a parent supporting the data
// type interface permits it. A rule without such a parent cannot be edited.
bool RuleFrameCanEdit(const TG_Varnik& rule) {
  if (!SystemDefinitionsEditable()) return false;
  IVarnikMeasurementDataType* dataType = nullptr;
  return rule.ParentSupports(dataType) && dataType->INFO_FrameCanEdit();
}

// ---- Formula ----

VARNIK_CLASS_DEFINE(TGClass_CalcFormula, TG_Varnik, "TGClass_CalcFormula")

TGClass_CalcFormula::TGClass_CalcFormula() = default;
TGClass_CalcFormula::~TGClass_CalcFormula() = default;

void TGClass_CalcFormula::InitProperties() {
  InitProperty(TPropertyKind::String, NameIdent);
  InitProperty(TPropertyKind::String, FormulaIdent);
  InitProperty(TPropertyKind::String, ConditionIdent);
  InitProperty(TPropertyKind::Int32, OptionsIdent);
  InitProperty(TPropertyKind::String, DestinationIdent);
  InitProperty(TPropertyKind::Byte, ProvideTextIdent);
  InitProperty(TPropertyKind::Byte, ExecOnCondResChangeIdent);
  InitProperty(TPropertyKind::String, DestinationDataTypeIdent);
  InitProperty(TPropertyKind::Int16, ActionItemIdent);
  InitProperty(TPropertyKind::String, EventFieldIdent);
  InitProperty(TPropertyKind::String, DetectionLimitValueIdent);
  InitProperty(TPropertyKind::String, CommentIdent);
}

// Puts the evaluation's working data into the state before any calculation. These values are kept
// apart from the items of InitProperties.
void TGClass_CalcFormula::InitRuntime() {
  ForExport = false;
  DestinationField = TG_Varnik::CreateRuntime<TGClass_FieldDef>(this);
  // -1 marks that no destination field has been determined yet; 0 would be a valid index.
  DestinationFieldIndex = -1;
  CalculationResult.clear();
  CalculationError.clear();
  CalculationState = tfcalcs_Unknown;
  ConditionState = tfcnds_WithoutCondition;
}

void TGClass_CalcFormula::FreeRuntime() { DestinationField.reset(); }

// Copies the evaluation state along with the destination field definition. ForExport is not taken
// over, and a source of another class changes nothing.
void TGClass_CalcFormula::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TGClass_CalcFormula*>(&source);
  if (other == nullptr) return;
  CheckAssignRuntimeClass<TGClass_FieldDef>(other->DestinationField.get(), DestinationField);
  DestinationFieldIndex = other->DestinationFieldIndex;
  CalculationResult = other->CalculationResult;
  CalculationError = other->CalculationError;
  CalculationState = other->CalculationState;
  ConditionState = other->ConditionState;
}

// The same class serves table structures and measurement data types, so the help topic depends on
// where the formula hangs.
void TGClass_CalcFormula::InitHelp() { FHelpClassID = HasAsParent(kTableStructureClassID) ? 10863 : 8072; }

std::string TGClass_CalcFormula::GetUserClassName() const { return NameOrResourceText(Name(), kMsgFormula); }

// Three option bits encode four choices: no bit set means tcfdtl_max. Should several bits be set,
// zero goes before min and min before value.
TCalcFormulaDTL TGClass_CalcFormula::DTLType() const {
  if (GetItemOption(OptionsIdent, optDTLZero)) return tcfdtl_zero;
  if (GetItemOption(OptionsIdent, optDTLMin)) return tcfdtl_min;
  if (GetItemOption(OptionsIdent, optDTLValue)) return tcfdtl_value;
  return tcfdtl_max;
}

// Writes all three bits each time, so at most one remains set. Choosing tcfdtl_max clears them
// all, which is how DTLType recognises it.
void TGClass_CalcFormula::SetDTLType(TCalcFormulaDTL value) {
  SetItemOption(OptionsIdent, optDTLZero, value == tcfdtl_zero);
  SetItemOption(OptionsIdent, optDTLMin, value == tcfdtl_min);
  SetItemOption(OptionsIdent, optDTLValue, value == tcfdtl_value);
}

std::string TGClass_CalcFormula::MacroForParser() const {
  return ProvideText() ? std::string(kTextResultPrefix) + Formula() : Formula();
}

// Looks only at the characters: "A+B" counts as a sum, "A" does not for lack of a plus, and
// "A+B*2" does not because of the asterisk. A minus inside a name or number also rules a formula
// out.
bool TGClass_CalcFormula::IsSumFormula() const {
  const std::string formula = Formula();
  return formula.find('+') != std::string::npos && formula.find_first_of("-*/") == std::string::npos;
}

// An action with number 2 and the data type "X" gives "2|X"; without an action the text is empty,
// whatever the data type.
std::string TGClass_CalcFormula::ActionIdent() const {
  const TCalcFormulaAction action = Action();
  if (action == tcfa_Nothing) return {};
  return std::to_string(static_cast<int>(action)) + "|" + DestinationDataType();
}

bool TGClass_CalcFormula::IsEGISFormula() const { return StartsTextAscii(Formula(), "$EGIS"); }

// Destination + ".geojson" for a map formula whose parameters name no "Source"; else empty.
std::string TGClass_CalcFormula::RequiredFileBaseName() const {
  if (!IsEGISFormula()) return {};
  TStringList parameters;
  std::string pair;
  // Splits the bracket content at blanks. The blank appended here closes the last parameter, which
  // would otherwise be lost. For "Layer=a Source=b" the list holds both pairs, so no file is
  // required; for "Layer=a" and destination "Roads" the name is "Roads.geojson".
  for (const char ch : GetLastBracketContent(Formula(), U'(', U')') + " ") {
    if (ch != ' ') {
      pair += ch;
    } else if (!pair.empty()) {
      // std::exchange hands over the finished pair and leaves an empty one for the next.
      parameters.Add(std::exchange(pair, {}));
    }
  }
  if (!parameters.Values("Source").empty()) return {};
  return Destination() + std::string(kMapDataExtension);
}

// Gives the full path in the library folder, while GetRequiredFileNameInstall gives the bare file
// name. Both are empty when the formula needs no file.
std::string TGClass_CalcFormula::GetRequiredFileName() const {
  const std::string name = RequiredFileBaseName();
  if (name.empty()) return {};
  const std::string fileName = SystemLibraryFolder() + name;
  // The destination is a stored name: it must not lead out of the library folder.
  CheckPlainFileNamePart(name, fileName);
  return fileName;
}

std::string TGClass_CalcFormula::GetRequiredFileNameInstall() const {
  const std::string name = RequiredFileBaseName();
  if (!name.empty()) CheckPlainFileNamePart(name, name);
  return name;
}

// The switch names every state without a default, so that a compiler can point out a newly added
// one. Unknown and started calculations fall through to the image the class itself is registered
// with.
std::int32_t TGClass_CalcFormula::GetCalculationStateImage() const {
  switch (CalculationState) {
    case tfcalcs_NotCalculatedOnlyComplete:
    case tfcalcs_NotCalculatedNoRecordValues:
      return 264;
    case tfcalcs_NotCalculatedConditionFalse:
    case tfcalcs_NotCalculatedConditionNotChanged:
    case tfcalcs_CalculatedNotLastValid:
      return 432;
    case tfcalcs_Calculated:
      return 46;
    case tfcalcs_CalculatedError:
      return 93;
    case tfcalcs_CalculatedNoOverwrite:
      return 38;
    case tfcalcs_Unknown:
    case tfcalcs_CalculatedStarted:
      break;
  }
  return 382;
}

std::string TGClass_CalcFormula::GetCalculationStateHint() const {
  switch (CalculationState) {
    case tfcalcs_NotCalculatedOnlyComplete:
      return GetResourceText(5297);
    case tfcalcs_NotCalculatedNoRecordValues:
      return GetResourceText(5298);
    case tfcalcs_NotCalculatedConditionFalse:
      return GetResourceText(5299);
    case tfcalcs_NotCalculatedConditionNotChanged:
      return GetResourceText(5300);
    // Here the text comes from the evaluation itself rather than from a resource, so it is only as
    // informative as the stored error.
    case tfcalcs_CalculatedError:
      return CalculationError;
    case tfcalcs_CalculatedNoOverwrite:
      return GetResourceText(8801);
    case tfcalcs_CalculatedNotLastValid:
      return GetResourceText(8802);
    case tfcalcs_Unknown:
    case tfcalcs_CalculatedStarted:
    case tfcalcs_Calculated:
      break;
  }
  return {};
}

// Only a result for a floating-point destination field is converted from the basic unit to the
// user's and given a unit symbol. Empty results and those without a destination field are returned
// unchanged. CalculationResult itself stays in the basic unit.
std::string TGClass_CalcFormula::UICalculationResult() const {
  if (CalculationResult.empty() || !DestinationField || !DestinationField->IsDouble()) return CalculationResult;
  const std::string unitSystem = CurrentUnitSystem();
  constexpr auto kUserUnit = TGClass_FieldDef::FieldAllowUserEditUnit;
  return DestinationField->UnitConvertFromBasic(CalculationResult, kUserUnit, unitSystem, false) + " " +
         DestinationField->GetFieldUnitSymbol(kUserUnit, unitSystem, BuildLocalizeDataInputString, gstr_automatic);
}

bool TGClass_CalcFormula::FRAME_CanEdit() const { return RuleFrameCanEdit(*this); }

// Marks the formula for export and agrees to it; nothing is written here, and the mark stays set
// until InitRuntime clears it.
bool TGClass_CalcFormula::ExportVarnikClass() {
  ForExport = true;
  return true;
}

void TGClass_CalcFormula::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  for (const char* name : {"Name", "Formula", "Condition", "Options", "Destination", "ProvideText",
                           "ExecOnCondResChange", "DestinationDataType", "Action", "EventField",
                           "DetectionLimitValue", "Comment"})
    list.Add(name);
}

void TGClass_CalcFormula::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The helpers capture ident by value because the getters run after this method has returned.
  // They also capture this, so the published properties must not outlive the formula.
  auto text = [&](const char* name, std::int32_t ident) {
    properties.Add(name, TPublishedType::Text, [this, ident] { return TVarValue(GetPVString(ident)); });
  };
  auto boolean = [&](const char* name, std::int32_t ident) {
    properties.Add(name, TPublishedType::Boolean, [this, ident] { return TVarValue(GetPVBoolean(ident)); });
  };
  text("Name", NameIdent);
  text("Formula", FormulaIdent);
  text("Condition", ConditionIdent);
  properties.Add("Options", TPublishedType::Integer, [this] { return TVarValue(Options()); });
  text("Destination", DestinationIdent);
  boolean("ProvideText", ProvideTextIdent);
  boolean("ExecOnCondResChange", ExecOnCondResChangeIdent);
  text("DestinationDataType", DestinationDataTypeIdent);
  properties.Add("Action", TPublishedType::Enumeration,
                 [this] { return TVarValue(static_cast<std::int32_t>(Action())); });
  text("EventField", EventFieldIdent);
  text("DetectionLimitValue", DetectionLimitValueIdent);
  text("Comment", CommentIdent);
}

// Comparing collections matches formulas by name, which is why ClassIsValid insists on a name that
// is present and unique.
bool TGClass_CalcFormula::CollectionCompareItemID(std::string& id) const {
  id = Name();
  return true;
}

bool TGClass_CalcFormula::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  // The empty name is tested first, so that several unnamed formulas are reported as unnamed and
  // not as duplicates.
  if (Name().empty()) return MarkInvalid(validInfo, this, kMsgNameEmpty);
  if (CollectionItemNameDuplicate(NameIdent, true)) return MarkInvalid(validInfo, this, kMsgNameExists);
  return true;
}

bool TGClass_CalcFormula::BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                                             std::string& hint) {
  return BuildRuleParameterTree(*this, propVarnik, propID, tree, hint);
}

// ---- Formulas ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_CalcFormulas, TG_Varnik, "TGClass_CalcFormulas",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kStreamID)})

void TGClass_CalcFormulas::InitProperties() { LoadClassCollection(TGClass_CalcFormula::StaticVarnikClass()); }

std::string TGClass_CalcFormulas::GetUserClassName() const { return GetResourceText(kMsgFormulas); }

void TGClass_CalcFormulas::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_CalcFormula::StaticVarnikClass();
  options.OrderImportant = false;
  options.MinItemCount = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.PropsMsg = 0;
  // The buttons are replaced only when the system definitions are editable; otherwise the base
  // class's choice stands.
  const bool editable = SystemDefinitionsEditable();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(editable ? 64 : 4);
  if (editable) options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(1599);
}

TGClass_CalcFormula* TGClass_CalcFormulas::Formula(std::int32_t index) const {
  return MemberAs<TGClass_CalcFormula>(*this, index);
}

// Does not check the name against existing formulas; a duplicate shows up only in ClassIsValid.
// The collection keeps the new formula.
TGClass_CalcFormula* TGClass_CalcFormulas::AddFormula(std::string_view name) {
  auto* formula = static_cast<TGClass_CalcFormula*>(AddClassToCollection(TGClass_CalcFormula::StaticVarnikClass()));
  formula->SetName(name);
  return formula;
}

bool TGClass_CalcFormulas::HasDestinationActive(std::string_view AFieldName) const {
  return AnyFormula([AFieldName](const TGClass_CalcFormula& f) { return f.Destination() == AFieldName && f.Active(); });
}

bool TGClass_CalcFormulas::HasActiveFormulas() const {
  return AnyFormula([](const TGClass_CalcFormula& f) { return f.Active(); });
}

// AAlsoActive narrows the search: true accepts only active map formulas, false accepts inactive
// ones too.
bool TGClass_CalcFormulas::HasEGISFormulas(bool AAlsoActive) const {
  return AnyFormula([AAlsoActive](const TGClass_CalcFormula& f) {
    return f.IsEGISFormula() && (!AAlsoActive || f.Active());
  });
}

bool TGClass_CalcFormulas::HasFieldDestination(std::string_view AField_Name) const {
  return AnyFormula([AField_Name](const TGClass_CalcFormula& f) { return f.Destination() == AField_Name; });
}

void TGClass_CalcFormulas::DeaktivateAll() {
  for (std::int32_t i = 0; i < FormulaCount(); ++i)
    if (TGClass_CalcFormula* formula = Formula(i)) formula->SetActive(false);
}

void TGClass_CalcFormulas::RemoveFPSFormulas() {
  // Runs from the end because AtFree moves later members down; counting upwards would skip the
  // member after each removed one.
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (const TGClass_CalcFormula* formula = Formula(i); formula != nullptr && formula->FPSUnits()) AtFree(i);
}

void TGClass_CalcFormulas::GetRequiredFileNames(TStringList& AList) const {
  for (std::int32_t i = 0; i < FormulaCount(); ++i)
    if (const TGClass_CalcFormula* formula = Formula(i))
      if (std::string name = formula->GetRequiredFileName(); !name.empty()) AList.Add(std::move(name));
}

void TGClass_CalcFormulas::GetRequiredFileNamesInstall(TStringList& AList) const {
  for (std::int32_t i = 0; i < FormulaCount(); ++i)
    if (const TGClass_CalcFormula* formula = Formula(i))
      if (std::string name = formula->GetRequiredFileNameInstall(); !name.empty()) AList.Add(std::move(name));
}

// Without a file dialog, or when the user cancels it, the export ends here without writing
// anything.
void TGClass_CalcFormulas::AfterExportVarnikClass() {
  const TVarnikUIBridge& bridge = VarnikUIBridge();
  if (!bridge.UIOnGetSaveFileName) return;
  std::string fileName;
  if (bridge.UIOnGetSaveFileName(GetResourceText(kMsgFormulaFileFilter), fileName, "", false) && !fileName.empty())
    SaveVarnikClassToFile(fileName);
}

bool TGClass_CalcFormulas::ImportCollectionClass() {
  const TVarnikUIBridge& bridge = VarnikUIBridge();
  // Both callbacks are checked before anything is loaded, since an import without the comparison
  // step could not be completed.
  if (!bridge.UIOnGetOpenFileName || !bridge.UIOnCompareClasses) return false;
  std::string fileName;
  if (!bridge.UIOnGetOpenFileName(GetResourceText(kMsgFormulaFileFilter), fileName, "") || fileName.empty())
    return false;
  auto imported = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  imported->LoadVarnikClassFromFile(fileName, true);
  // The temporary collection takes over this one's ident and parent, so that lookups through the
  // parents work for its formulas during the comparison.
  imported->SetIdent(Ident());
  imported->ParentVarnik = ParentVarnik;
  const bool accepted = bridge.UIOnCompareClasses(
      this, imported.get(), GetResourceText(1398), GetResourceText(1399),
      GetResourceText(1404) + " " + GetResourceText(1411), GetResourceText(1413), GetResourceText(1414), 9029);
  // This method copies no formulas itself; taking them over is left to the comparison callback.
  // Only an accepted comparison refreshes the tree, and the temporary collection is released on
  // return either way.
  if (!accepted) return false;
  TreeViewUI_RefreshChildNodes(false);
  return true;
}

}  // namespace varnik
