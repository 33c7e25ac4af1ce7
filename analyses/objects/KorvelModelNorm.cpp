// Model norms: the norm selection of one configured model, its editing input, the context that
// makes a norm exclusive, validation and the variation count of a collection.
#include "analyses/objects/KorvelModelNorm.h"

#include <initializer_list>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Commas go only between parts, so "A" and then "B" gives "A,B". The text so far decides this: an
// empty first part leaves no mark, while an empty later part leaves a trailing comma, which
// GetNormGUIDsList skips when the text is GUIDs.
void AppendJoined(std::string& list, std::string_view part) {
  if (!list.empty()) list += ',';
  list += part;
}

// Passes a missing model on as missing norms, so callers can chain it onto ModelConfig() and test
// only the result.
TGClass_Korvel_Analyse_Norms* NormsOf(const TGClass_Korvel_Analyse_Model* model) {
  return model != nullptr ? model->Korvel_Norms() : nullptr;
}

}  // namespace

// The climb starts at the parent, so an object that is itself one of the three kinds is not its
// own answer. Distance decides here, unlike in IsInAnalysisGenerator, where the kind does.
TG_Varnik* NearestAnalysisObject(const TG_Varnik& AObject) {
  for (TG_Varnik* parent = AObject.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik) {
    for (const std::uint16_t id : {kKorvelO_GroundMassClassID, kKorvelO_FoundationClassID, kKorvelO_AnalyseExecuteClassID})
      if (parent->IsClassType(id)) return parent;
  }
  return nullptr;
}

// The kinds are tried in a fixed order, however near each one lies. The first kind found settles
// the answer even when it says no; the remaining kinds are not asked.
bool IsInAnalysisGenerator(const TG_Varnik& AObject) {
  for (const std::uint16_t id : {kKorvelO_AnalyseExecuteClassID, kKorvelO_GroundMassClassID, kKorvelO_FoundationClassID}) {
    TG_Varnik* owner = AObject.GetParentClass(id);
    if (owner == nullptr) continue;
    // The owner arrives as a TG_Varnik, and IAnalysisInputOwner is a second base beside it, so the
    // dynamic cast is needed to get across. An owner without that interface counts as no
    // generator.
    const auto* input = dynamic_cast<const IAnalysisInputOwner*>(owner);
    return input != nullptr && input->IsGenerator();
  }
  return false;
}

// ---- Model norm ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_ModelNorm, TG_Varnik, "TGClass_KorvelO_ModelNorm")

TGClass_KorvelO_ModelNorm::TGClass_KorvelO_ModelNorm() = default;
// Defined here and not in the header, because the unique_ptr member needs the complete
// TGClass_InputPropertyValue to destroy it and the header only declares that class.
TGClass_KorvelO_ModelNorm::~TGClass_KorvelO_ModelNorm() = default;

// The name switch is held as a byte property, although its accessors read and write it as a
// Boolean.
void TGClass_KorvelO_ModelNorm::InitProperties() {
  InitProperty<TG_PropertyString>(ModelGUIDIdent);
  InitProperty<TG_PropertyString>(NormGUIDsIdent);
  InitProperty<TG_PropertyByte>(UseNormInAnalysisNameIdent);
}

// Makes the input value and ties its events to this norm. The handlers capture a bare this, which
// holds because the norm owns the input value and drops it in FreeRuntime.
void TGClass_KorvelO_ModelNorm::InitRuntime() {
  // From here until PrepareInputModelNorm or SetCurrentNormConfigs fills it, the kept list is
  // empty, and a list change arriving at PropertyValueChange would store an empty selection.
  SaveInputValueList.clear();
  FInputModelNorm = TG_Varnik::CreateRuntime<TGClass_InputPropertyValue>(this);
  auto definition = TG_Varnik::CreateRoot<TGClass_InputProperty>();
  definition->PrepareStringEnumInput(true);
  FInputModelNorm->AssignInputPropertyDefinitions(*definition, "");
  FInputModelNorm->OnGetPossiblePickupItems = [this](TGClass_VarnikCollection& Items,
                                                     TInputPropertyVariationType VariationType) {
    GetPossibleNormConfigs(Items, VariationType);
  };
  FInputModelNorm->OnGetDefaultPickupItems = [this](TGClass_VarnikCollection& Items) { GetDefaultNormConfigs(Items); };
  FInputModelNorm->OnGetCurrentPickupItems = [this](TGClass_VarnikCollection& Items) { GetCurrentNormConfigs(Items); };
  FInputModelNorm->OnSetCurrentPickupItems = [this](TGClass_VarnikCollection& Items) { SetCurrentNormConfigs(Items); };
  FInputModelNorm->OnPropertyValueChange = [this](TG_Varnik* Sender, TG_Varnik* SelectedObject) {
    PropertyValueChange(Sender, SelectedObject);
  };
}

// Afterwards InputModelNorm() gives null; PrepareInputModelNorm and PropertyValueChange both test
// for that.
void TGClass_KorvelO_ModelNorm::FreeRuntime() { FInputModelNorm.reset(); }

// Runs once the properties are there, so a selection is matched with the configuration before it
// is used.
void TGClass_KorvelO_ModelNorm::AfterInitProperties() { RemoveInvalidModelNorms(); }

TGClass_KorvelO_Analyse* TGClass_KorvelO_ModelNorm::EnclosingAnalyse() const {
  return GetParentClass<TGClass_KorvelO_Analyse>();
}

// Looked up anew on each call, from the analysis to its configuration to the models, and nothing
// is cached. Any link may be null, so callers have to expect null.
TGClass_Korvel_Analyse_Model* TGClass_KorvelO_ModelNorm::ModelConfig() const {
  const TGClass_KorvelO_Analyse* analyse = EnclosingAnalyse();
  const TGClass_Korvel_Analyse* config = analyse != nullptr ? analyse->AnalyseConfig() : nullptr;
  const TGClass_Korvel_Analyse_Models* models = config != nullptr ? config->Models() : nullptr;
  return models != nullptr ? models->FindModel(ModelGUID()) : nullptr;
}

std::string TGClass_KorvelO_ModelNorm::ModelName() const {
  const TGClass_Korvel_Analyse_Model* model = ModelConfig();
  return model != nullptr ? model->GetUserClassName() : std::string();
}

std::string TGClass_KorvelO_ModelNorm::ModelNameXML() const {
  const TGClass_Korvel_Analyse_Model* model = ModelConfig();
  return model != nullptr ? model->ModelXMLTagName() : std::string();
}

// GUIDs the model does not know yield no name, so there can be fewer names than NormCount()
// reports.
std::string TGClass_KorvelO_ModelNorm::NormNames() const {
  std::string names;
  for (const TGClass_Korvel_Analyse_Norm* norm : SelectedNorms()) AppendJoined(names, norm->Name());
  return names;
}

std::string TGClass_KorvelO_ModelNorm::NormNamesXML() const {
  std::string names;
  for (const TGClass_Korvel_Analyse_Norm* norm : SelectedNorms()) AppendJoined(names, norm->XMLName());
  return names;
}

void TGClass_KorvelO_ModelNorm::GetNormGUIDsList(TStringList& GUIDList) const {
  SplitAtChar(NormGUIDs(), U',', GUIDList, true, true);
}

// Counts the GUIDs in the text without asking the configuration: "A, ,B" counts 2, even if the
// model only has A. SelectedNorms would return one norm in that case.
std::int32_t TGClass_KorvelO_ModelNorm::NormCount() const {
  TStringList guids;
  GetNormGUIDsList(guids);
  return guids.Count();
}

// Compares whole items of the split list; a search in the joined text would also match a part of a
// GUID.
bool TGClass_KorvelO_ModelNorm::HasNormGUID(std::string_view NormGUID) const {
  TStringList guids;
  GetNormGUIDsList(guids);
  for (const std::string& guid : guids)
    if (SameTextAscii(guid, NormGUID)) return true;
  return false;
}

// Without a configured model the result is empty even when NormGUIDs holds entries. IsActive is
// not asked here, unlike in PossibleNorms, which decides what is offered for a new choice.
std::vector<TGClass_Korvel_Analyse_Norm*> TGClass_KorvelO_ModelNorm::SelectedNorms() const {
  std::vector<TGClass_Korvel_Analyse_Norm*> selected;
  const TGClass_Korvel_Analyse_Norms* norms = NormsOf(ModelConfig());
  if (norms == nullptr) return selected;
  TStringList guids;
  GetNormGUIDsList(guids);
  for (const std::string& guid : guids)
    if (TGClass_Korvel_Analyse_Norm* norm = norms->FindNorm(guid)) selected.push_back(norm);
  return selected;
}

// A norm marked exclusive for foundations only is exclusive below a foundation and an ordinary one
// in a ground model.
bool TGClass_KorvelO_ModelNorm::IsExclusiveInContext(const TGClass_Korvel_Analyse_Norm& Norm) const {
  // The nearest kind of place decides which of the norm's three switches counts.
  if (GetParentClass(kKorvelO_FoundationClassID) != nullptr) return Norm.UseForExclusiveFoundation();
  if (GetParentClass(kKorvelO_GroundMassClassID) != nullptr) return Norm.UseForExclusiveGroundModel();
  // Has to come last: an analysis may itself lie in a foundation or ground model, and testing it
  // first would hide their switches.
  if (EnclosingAnalyse() != nullptr) return Norm.UseForExclusiveAnalysis();
  return false;
}

std::string TGClass_KorvelO_ModelNorm::ExclusiveNorms() const {
  std::string names;
  for (const TGClass_Korvel_Analyse_Norm* norm : SelectedNorms())
    if (IsExclusiveInContext(*norm)) AppendJoined(names, norm->Name());
  return names;
}

bool TGClass_KorvelO_ModelNorm::IsInGenerator() const { return IsInAnalysisGenerator(*this); }

// Keeps the order of the remaining GUIDs: "A,B,C" with B no longer valid becomes "A,C", and a
// selection with nothing valid left becomes empty.
void TGClass_KorvelO_ModelNorm::RemoveInvalidModelNorms() {
  const TGClass_KorvelO_Analyse* analyse = EnclosingAnalyse();
  const TGClass_Korvel_Analyse* config = analyse != nullptr ? analyse->AnalyseConfig() : nullptr;
  const TGClass_Korvel_Analyse_Models* models = config != nullptr ? config->Models() : nullptr;
  // A model the configured analysis no longer has is left to the analysis: it may hand its
  // selection to the model that replaced it before it goes.
  if (models == nullptr || models->FindModel(ModelGUID()) == nullptr) return;
  TStringList guids;
  GetNormGUIDsList(guids);
  std::string kept;
  for (const std::string& guid : guids)
    if (models->IsValidModelNorm(ModelGUID(), guid)) AppendJoined(kept, guid);
  // Written only when the text differs. Since the kept text is joined afresh, "A, B" is also
  // rewritten as "A,B" when both are valid.
  if (kept != NormGUIDs()) SetNormGUIDs(kept);
}

// Carries the stored selection into the input value; PropertyValueChange is the way back. It must
// run again after the selection has been changed from elsewhere, or the input shows the former
// state.
void TGClass_KorvelO_ModelNorm::PrepareInputModelNorm() {
  TGClass_InputPropertyValue* input = FInputModelNorm.get();
  if (input == nullptr) return;
  const bool inGroundModel = GetParentClass(kKorvelO_GroundMassClassID) != nullptr;
  const bool inFoundation = GetParentClass(kKorvelO_FoundationClassID) != nullptr;
  if (TGClass_InputProperty* definition = input->PropertyDefinitions()) {
    const std::string model = ModelName();
    definition->SetDescription(inGroundModel || inFoundation
                                   ? GetResourceText(kMsgApplicable) + " " + LowerFirstChar(model)
                                   : model);
  }
  const std::vector<TGClass_Korvel_Analyse_Norm*> selected = SelectedNorms();
  const std::string names = NormNames();
  // The input shows names, while the GUIDs stay in NormGUIDs and SaveInputValueList.
  input->SetInputValue(names);
  bool exclusive = false;
  for (const TGClass_Korvel_Analyse_Norm* norm : selected) exclusive = exclusive || IsExclusiveInContext(*norm);
  // One exclusive norm in the selection is enough to empty both the shown list and the kept GUIDs.
  // The two are set as a pair so that the list on display matches what PropertyValueChange would
  // store.
  if (exclusive) {
    input->SetInputValueList("");
    SaveInputValueList.clear();
  } else {
    input->SetInputValueList(names);
    // GUIDs are kept here and not the names shown, because PropertyValueChange writes this text
    // straight into NormGUIDs.
    SaveInputValueList = NormGUIDs();
  }
  // No norm or one norm is a constant, two or more are a list: "A" gives ipnt_constant, "A,B"
  // gives ipnt_list.
  input->SetVariationType(NormCount() < 2 ? ipnt_constant : ipnt_list);
  input->SetUseInAnalysisName(UseNormInAnalysisName());
  const bool generator = IsInGenerator();
  // In a ground model the name switch stays hidden even for a generator, though its value has been
  // handed over above.
  input->ShowUseInAnalysisName = generator && !inGroundModel;
  input->ShowVariations = generator;
  // Outside a generator the input only displays the selection.
  input->AllowEdit = generator;
}

// ---- Pickups ----

std::vector<TGClass_Korvel_Analyse_Norm*> TGClass_KorvelO_ModelNorm::PossibleNorms(
    TInputPropertyVariationType VariationType) const {
  // Example with active norms A, B and C, of which B is exclusive here: a constant is offered all
  // three. ipnt_list is offered A and C, or B alone once B is selected. ipnt_listAllButton is
  // offered A and C in either case.
  std::vector<TGClass_Korvel_Analyse_Norm*> possible;
  const TGClass_Korvel_Analyse_Norms* norms = NormsOf(ModelConfig());
  if (norms == nullptr) return possible;
  if (VariationType == ipnt_list) {
    // An exclusive norm in a list stands alone.
    for (TGClass_Korvel_Analyse_Norm* norm : SelectedNorms()) {
      // The first exclusive norm in selection order ends the search, before the loop below tests
      // for active norms.
      if (!IsExclusiveInContext(*norm)) continue;
      possible.push_back(norm);
      return possible;
    }
  }
  // Any other variation type, such as a constant, may take an exclusive norm, since only one norm
  // is chosen then.
  const bool withoutExclusive = VariationType == ipnt_list || VariationType == ipnt_listAllButton;
  for (std::int32_t i = 0; i < norms->Count(); ++i) {
    TGClass_Korvel_Analyse_Norm* norm = norms->Norm(i);
    if (norm == nullptr || !norm->IsActive() || (withoutExclusive && IsExclusiveInContext(*norm))) continue;
    possible.push_back(norm);
  }
  return possible;
}

void TGClass_KorvelO_ModelNorm::AddCopies(TGClass_VarnikCollection& Items,
                                          const std::vector<TGClass_Korvel_Analyse_Norm*>& Norms) {
  for (const TGClass_Korvel_Analyse_Norm* norm : Norms) Items.AddClassCopyToCollection(norm);
}

void TGClass_KorvelO_ModelNorm::GetPossibleNormConfigs(TGClass_VarnikCollection& Items,
                                                       TInputPropertyVariationType VariationType) const {
  AddCopies(Items, PossibleNorms(VariationType));
}

// Exclusiveness plays no part here: each active norm marked as default is given, in the order of
// the configuration.
void TGClass_KorvelO_ModelNorm::GetDefaultNormConfigs(TGClass_VarnikCollection& Items) const {
  const TGClass_Korvel_Analyse_Norms* norms = NormsOf(ModelConfig());
  if (norms == nullptr) return;
  std::vector<TGClass_Korvel_Analyse_Norm*> defaults;
  for (std::int32_t i = 0; i < norms->Count(); ++i) {
    TGClass_Korvel_Analyse_Norm* norm = norms->Norm(i);
    if (norm != nullptr && norm->IsActive() && norm->UseAsDefault()) defaults.push_back(norm);
  }
  AddCopies(Items, defaults);
}

void TGClass_KorvelO_ModelNorm::GetCurrentNormConfigs(TGClass_VarnikCollection& Items) const {
  AddCopies(Items, SelectedNorms());
}

// Replaces the whole selection; an empty collection clears it. The GUID is read through
// TKorvelGUIDMember::GUIDIdent, so the items must be of a class that has its GUID under that
// ident.
void TGClass_KorvelO_ModelNorm::SetCurrentNormConfigs(const TGClass_VarnikCollection& Items) {
  std::string guids;
  for (std::int32_t i = 0; i < Items.Count(); ++i) {
    const TG_Varnik* item = Items.CollectionItemClass(i);
    if (item != nullptr) AppendJoined(guids, item->GetPVString(TKorvelGUIDMember::GUIDIdent));
  }
  SetNormGUIDs(guids);
  // Kept in step with NormGUIDs, because a list change reported afterwards makes
  // PropertyValueChange store this text; an older one would undo the choice.
  SaveInputValueList = guids;
}

// Takes an edit of the input value back into the stored properties. The variation type decides the
// source: the kept GUID list for variations, the selected object for a constant.
void TGClass_KorvelO_ModelNorm::PropertyValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject) {
  const auto* value = dynamic_cast<const TGClass_InputPropertyValue*>(Sender);
  // A sender of another class, or none, falls back to the norm's own input value.
  if (value == nullptr) value = FInputModelNorm.get();
  if (value == nullptr) return;
  if (value->VariationType() != ipnt_constant) {
    // SelectedObject is ignored here. With "A,B" kept, choosing C as a constant stores "C" and
    // leaves the kept list alone, so going back to a list restores "A,B" unless
    // PrepareInputModelNorm ran in between.
    SetNormGUIDs(SaveInputValueList);
  } else if (const auto* norm = dynamic_cast<const TGClass_Korvel_Analyse_Norm*>(SelectedObject)) {
    SetNormGUIDs(norm->GUID());
  } else {
    // A constant without a norm object clears the selection, which ClassIsValid then reports in a
    // generator.
    SetNormGUIDs("");
  }
  SetUseNormInAnalysisName(value->UseInAnalysisName());
  // Comes after the properties are written, since GetUserClassName builds its text from the
  // selection.
  TreeViewUI_RefreshNodeName();
}

void TGClass_KorvelO_ModelNorm::SetFromXMLValue(std::string_view XMLValue) {
  // Cleared first, so a value that matches no norm leaves an empty selection and not the former
  // one. The search below is unaffected, as the norms possible for a constant do not depend on the
  // selection.
  SetNormGUIDs("");
  for (const TGClass_Korvel_Analyse_Norm* norm : PossibleNorms(ipnt_constant)) {
    if (!SameTextAscii(norm->XMLName(), XMLValue)) continue;
    SetNormGUIDs(norm->GUID());
    return;
  }
}

// ---- Display and validation ----

std::string TGClass_KorvelO_ModelNorm::GetUserClassName() const {
  if (ModelConfig() == nullptr) return " : ???";
  const std::string names = NormNames();
  return ModelName() + " : " + (names.empty() ? std::string("???") : names);
}

// Returns false in every case so that a check can report and leave in one return statement.
bool TGClass_KorvelO_ModelNorm::Invalid(TTG_ValidInfo& validInfo, std::string message) {
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = std::move(message);
  return false;
}

// Stops at the first failing check, so validInfo carries a single message. Outside a generator
// nothing is checked.
bool TGClass_KorvelO_ModelNorm::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (!IsInGenerator()) return true;
  // A text of blanks and commas selects nothing either.
  if (NormCount() == 0) return Invalid(validInfo, ModelName() + ":\r\n\r\n" + GetResourceText(kMsgInputRequired));
  const TGClass_KorvelO_Analyse* analyse = EnclosingAnalyse();
  const TGClass_Korvel_Analyse* config = analyse != nullptr ? analyse->AnalyseConfig() : nullptr;
  // Without a configuration the remaining checks have nothing to compare with, and the norm
  // passes. Past this line analyse is not null either, because config could only come from it; the
  // use of analyse below relies on that.
  if (config == nullptr) return true;
  if (GetParentClass(kKorvelO_FoundationClassID) != nullptr && config->Models() != nullptr) {
    const IAnalysisInputOwner* foundation = AnalysisInputOwner(*this, kKorvelO_FoundationClassID);
    // Without an owner to ask, the type is empty and is passed to the check as such.
    const std::string type = foundation != nullptr ? foundation->FoundationTypeGUID() : std::string();
    TStringList guids;
    GetNormGUIDsList(guids);
    for (const std::string& guid : guids) {
      // Filled by the check below and used in the message, so the user sees which norm does not
      // fit.
      std::string normName;
      if (config->Models()->IsValidForNormAndFoundation(ModelGUID(), guid, type, normName)) continue;
      return Invalid(validInfo, config->Name() + "\r\n" + ModelName() + "\r\n" + normName + "\r\n\r\n" +
                                    GetResourceText(kMsgNormNotForFoundation));
    }
  }
  // Exclusiveness is judged by IsExclusiveInContext, so the same selection may pass in one place
  // and fail in another.
  if (!analyse->ExclusiveModelsAllowed()) {
    const std::string exclusive = ExclusiveNorms();
    if (!exclusive.empty())
      return Invalid(validInfo, config->Name() + "\r\n\r\n" + GetResourceText(kMsgExclusiveModelsNotAllowed) +
                                    ":\r\n\r\n" + ModelName() + ": " + exclusive);
  }
  return true;
}

// ---- Model norms ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_ModelNorms, TG_Varnik, "TGClass_KorvelO_ModelNorms")

void TGClass_KorvelO_ModelNorms::InitProperties() {
  LoadClassCollection(TGClass_KorvelO_ModelNorm::StaticVarnikClass());
}

TGClass_KorvelO_ModelNorm* TGClass_KorvelO_ModelNorms::ModelNorm(std::int32_t index) const {
  return MemberAs<TGClass_KorvelO_ModelNorm>(*this, index);
}

TGClass_KorvelO_ModelNorm* TGClass_KorvelO_ModelNorms::FindModelNorm(std::string_view AModelGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_KorvelO_ModelNorm* norm = ModelNorm(i);
    if (norm != nullptr && norm->ModelGUID() == AModelGUID) return norm;
  }
  return nullptr;
}

// A model without norms or defaults gets an empty selection, which ClassIsValid reports in a
// generator until a norm is chosen.
TGClass_KorvelO_ModelNorm* TGClass_KorvelO_ModelNorms::AddModelNorm(const TGClass_Korvel_Analyse_Model& ConfigModel) {
  // The cast holds because the class passed in is the one the new item is made from.
  auto* norm = static_cast<TGClass_KorvelO_ModelNorm*>(AddClassToCollection(TGClass_KorvelO_ModelNorm::StaticVarnikClass()));
  norm->SetModelGUID(ConfigModel.GUID());
  const TGClass_Korvel_Analyse_Norms* norms = ConfigModel.Korvel_Norms();
  norm->SetNormGUIDs(norms != nullptr ? norms->GetDefaultNorms() : std::string());
  return norm;
}

// Can be repeated: model norms already present keep their selection, and a second run adds
// nothing. With M1 present and M1 and M2 configured, only M2 is added. Nothing is removed here for
// models that are no longer configured.
void TGClass_KorvelO_ModelNorms::BuildupModelNorms(const TGClass_Korvel_Analyse& AnalyseConfig) {
  const TGClass_Korvel_Analyse_Models* models = AnalyseConfig.Models();
  if (models == nullptr) return;
  for (std::int32_t i = 0; i < models->Count(); ++i) {
    const TGClass_Korvel_Analyse_Model* model = models->Model(i);
    if (model != nullptr && FindModelNorm(model->GUID()) == nullptr) AddModelNorm(*model);
  }
}

void TGClass_KorvelO_ModelNorms::PrepareInputModelNorms() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_KorvelO_ModelNorm* norm = ModelNorm(i)) norm->PrepareInputModelNorm();
}

bool TGClass_KorvelO_ModelNorms::HasExclusiveModels(std::string& ModelList) const {
  // Emptied first, because the result is read from this text at the end and earlier content would
  // count as a find.
  ModelList.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_KorvelO_ModelNorm* norm = ModelNorm(i);
    const std::string exclusive = norm != nullptr ? norm->ExclusiveNorms() : std::string();
    if (exclusive.empty()) continue;
    if (!ModelList.empty()) ModelList += "\r\n";
    // norm cannot be null here: a null one gave an empty text above and was skipped.
    ModelList += norm->ModelName() + ": " + exclusive;
  }
  return !ModelList.empty();
}

std::int32_t TGClass_KorvelO_ModelNorms::VariationCount() const {
  // Starts at 1, the neutral factor, so an empty collection counts as one variation. Model norms
  // with 2 and 3 norms give 1 * 2 * 3 = 6.
  std::int32_t count = 1;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_KorvelO_ModelNorm* norm = ModelNorm(i)) count = MultiplyVariationCounts(count, norm->NormCount());
  return count;
}

std::string TGClass_KorvelO_ModelNorms::GetUserClassName() const { return GetResourceText(kMsgModelNorms); }

void TGClass_KorvelO_ModelNorms::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class goes first so that the settings below override what it put in.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_KorvelO_ModelNorm::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.PropsMsg = kMsgAnalysisChanged;
  // The collection may be empty; BuildupModelNorms fills it from the configuration.
  options.MinItemCount = 0;
}

}  // namespace varnik
