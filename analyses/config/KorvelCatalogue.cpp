// The analysis catalogue: declarations, display names, collection options and look-ups of the
// analyses and the foundation classes. Missing references give null, false or empty texts.
#include "analyses/config/KorvelCatalogue.h"

#include "analyses/config/KorvelConfig.h"
#include "analyses/config/PreDefinedFoundation.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// FinalExecuteApplication replaces this text with the application folder. The replacement ignores
// case, so a stored path may spell the word differently, but the dollar and percent signs must be
// there as written.
constexpr std::string_view kVarnikRootPlaceholder = "$%VARNIKROOT$";

// A child of another subsystem's class (input property references, foundations): declared by its
// registered class, the placeholder until that class is built, so every stored child comes back.
void InitRegisteredChild(TG_Varnik& owner, std::uint16_t classID, std::int32_t ident, std::int32_t sortID = -1) {
  // The class is looked up by ID at run time, so the catalogue needs no header of the other
  // subsystem. If the registry returns null, nothing is declared under ident.
  if (const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID)) owner.InitVarnikClass(*cls, ident, sortID);
}

// The child arrives as whatever class the registry has for this ID, which is why the getters for
// it return a plain TG_Varnik through ChildOf and not a concrete type.
void InitPropertyRefs(TG_Varnik& owner, std::int32_t ident, std::int32_t sortID = -1) {
  InitRegisteredChild(owner, kInputPropertyRefsClassID, ident, sortID);
}

// The message text is looked up only for an empty name. A name made of blanks is not empty and is
// returned as it stands.
std::string NameOr(std::string name, std::uint16_t fallbackMessage) {
  return name.empty() ? GetResourceText(fallbackMessage) : name;
}

}  // namespace

// ---- Parameter translations ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_ParameterTranslation, TG_Varnik, "TGClass_Korvel_ParameterTranslation")

void TGClass_Korvel_ParameterTranslation::InitProperties() {
  InitProperty<TG_PropertyString>(XMLNameIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
}

// Shows the XML name, the key FindTranslation searches by, and not the display name. An entry that
// has only a display name therefore appears as untitled.
std::string TGClass_Korvel_ParameterTranslation::GetUserClassName() const { return NameOr(XMLName(), kMsgUntitled); }

VARNIK_CLASS_DEFINE(TGClass_Korvel_ParameterTranslations, TG_Varnik, "TGClass_Korvel_ParameterTranslations")

void TGClass_Korvel_ParameterTranslations::InitProperties() {
  LoadClassCollection(TGClass_Korvel_ParameterTranslation::StaticVarnikClass());
}

std::string TGClass_Korvel_ParameterTranslations::GetUserClassName() const {
  return GetResourceText(kMsgParameterTranslations);
}

// The base class fills the options first and SetCollectionOptions then sets the values of this
// collection. The other overrides in this catalogue keep the same order, because a later base call
// could overwrite their settings.
void TGClass_Korvel_ParameterTranslations::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_ParameterTranslation::StaticVarnikClass(), false, 0);
}

// A linear search in which the first match wins, so a second entry with the same XML name is never
// returned. Names are compared with SameTextAscii, while GUIDs in this catalogue are compared
// exactly. Members of another class come back as null from MemberAs and are skipped.
TGClass_Korvel_ParameterTranslation* TGClass_Korvel_ParameterTranslations::FindTranslation(
    std::string_view AXMLName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    auto* translation = MemberAs<TGClass_Korvel_ParameterTranslation>(*this, i);
    if (translation != nullptr && SameTextAscii(translation->XMLName(), AXMLName)) return translation;
  }
  return nullptr;
}

// ---- Result types ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_ExeResultType, TG_Varnik, "TGClass_Korvel_Analyse_ExeResultType")

void TGClass_Korvel_Analyse_ExeResultType::InitProperties() {
  InitProperty<TG_PropertyString>(ResultAnalysisTypeGUIDIdent);
  InitProperty<TG_PropertyInt32>(MinSelectedResultsIdent);
  InitProperty<TG_PropertyInt32>(MaxSelectedResultsIdent);
}

// The entry stores only a GUID, so the name is resolved again at each call and follows a renamed
// analysis. A missing configuration, analysis collection or analysis gives the "not defined"
// message. An analysis that is found but has no name gives an empty text, since the fallback
// depends on the pointer and not on the name.
std::string TGClass_Korvel_Analyse_ExeResultType::GetUserClassName() const {
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_Korvel_Analyses* analyses = config != nullptr ? config->Korvel_Analyses() : nullptr;
  const TGClass_Korvel_Analyse* analysis = analyses != nullptr ? analyses->FindAnalysis(ResultAnalysisTypeGUID()) : nullptr;
  return analysis != nullptr ? analysis->Name() : GetResourceText(kMsgNotDefined);
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_ExeResultTypes, TG_Varnik, "TGClass_Korvel_Analyse_ExeResultTypes")

void TGClass_Korvel_Analyse_ExeResultTypes::InitProperties() {
  LoadClassCollection(TGClass_Korvel_Analyse_ExeResultType::StaticVarnikClass());
}

std::string TGClass_Korvel_Analyse_ExeResultTypes::GetUserClassName() const {
  return GetResourceText(kMsgResultAnalysisTypes);
}

void TGClass_Korvel_Analyse_ExeResultTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Analyse_ExeResultType::StaticVarnikClass(), true,
                       TGClass_Korvel_Analyse_ExeResultType::ResultAnalysisTypeGUIDIdent);
}

// ---- Ground model ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_GM_GBehaviour, TG_Varnik, "TGClass_Korvel_Analyse_GM_GBehaviour")

void TGClass_Korvel_Analyse_GM_GBehaviour::InitProperties() {
  // InitProperty returns true only when it had to make the property. The default code is therefore
  // written for a new entry, or a loaded one without this item, and a stored code is not
  // overwritten.
  if (InitProperty<TG_PropertyString>(GBehaviourCodeIdent)) SetPVString(GBehaviourCodeIdent, "f");
  InitPropertyRefs(*this, InputPropertyRefsIdent, 1);
  InitProperty<TG_PropertyInt16>(DisplayOrderIdent);
}

TG_Varnik* TGClass_Korvel_Analyse_GM_GBehaviour::InputPropertyRefs() const { return ChildOf(*this, InputPropertyRefsIdent); }

// The code is translated through the configuration's ground behaviour dictionary. No
// configuration, no dictionary and no text for the code all end in "?", so the entry stays visible
// in lists instead of showing a blank line.
std::string TGClass_Korvel_Analyse_GM_GBehaviour::GetUserClassName() const {
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_Dictionary* dictionary = config != nullptr ? config->DictionaryGroundBehaviour() : nullptr;
  const std::string text = dictionary != nullptr ? dictionary->SEARCH_DefaultLong(GBehaviourCode(), false) : std::string();
  return text.empty() ? std::string("?") : text;
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_GM_GBehaviours, TG_Varnik, "TGClass_Korvel_Analyse_GM_GBehaviours")

void TGClass_Korvel_Analyse_GM_GBehaviours::InitProperties() {
  LoadClassCollection(TGClass_Korvel_Analyse_GM_GBehaviour::StaticVarnikClass());
}

std::string TGClass_Korvel_Analyse_GM_GBehaviours::GetUserClassName() const { return GetResourceText(kMsgGroundBehaviours); }

void TGClass_Korvel_Analyse_GM_GBehaviours::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Analyse_GM_GBehaviour::StaticVarnikClass(), true, 0);
}

// Holds the parameters of the ground model as a whole next to the collection of ground behaviours,
// where each behaviour brings its own parameter references.
// TGClass_Korvel_Analyse_Norms::AddBehaviours reaches the behaviours through this class.
VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_GM, TG_Varnik, "TGClass_Korvel_Analyse_GM")

void TGClass_Korvel_Analyse_GM::InitProperties() {
  InitPropertyRefs(*this, GMInputPropertyRefsIdent, 1);
  InitVarnikClass<TGClass_Korvel_Analyse_GM_GBehaviours>(GroundBehavioursIdent, 2);
}

TG_Varnik* TGClass_Korvel_Analyse_GM::GMInputPropertyRefs() const { return ChildOf(*this, GMInputPropertyRefsIdent); }

TGClass_Korvel_Analyse_GM_GBehaviours* TGClass_Korvel_Analyse_GM::GroundBehaviours() const {
  return ChildAs<TGClass_Korvel_Analyse_GM_GBehaviours>(*this, GroundBehavioursIdent);
}

std::string TGClass_Korvel_Analyse_GM::GetUserClassName() const { return GetResourceText(kMsgGroundModel); }

// ---- Foundation entries ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_FD_Type, TG_Varnik, "TGClass_Korvel_Analyse_FD_Type")

void TGClass_Korvel_Analyse_FD_Type::InitProperties() {
  InitProperty<TG_PropertyString>(FoundationTypeGUIDIdent);
  InitPropertyRefs(*this, FoundationPropertyRefsIdent, 1);
  InitPropertyRefs(*this, FoundationSectionPropertyRefsIdent, 2);
}

TG_Varnik* TGClass_Korvel_Analyse_FD_Type::FoundationPropertyRefs() const {
  return ChildOf(*this, FoundationPropertyRefsIdent);
}

TG_Varnik* TGClass_Korvel_Analyse_FD_Type::FoundationSectionPropertyRefs() const {
  return ChildOf(*this, FoundationSectionPropertyRefsIdent);
}

// Goes up to the enclosing configuration and from there down through its foundation classes. The
// result is not stored, so it follows changes in the catalogue. It is null outside a configuration
// or when no class contains the GUID.
TGClass_Korvel_FoundationType* TGClass_Korvel_Analyse_FD_Type::GetFoundationType() const {
  const auto* config = GetParentClass<TGClass_Korvel_Config>();
  const TGClass_Korvel_FoundationClasses* classes = config != nullptr ? config->Korvel_FoundationClasses() : nullptr;
  return classes != nullptr ? classes->FoundFoundationType(FoundationTypeGUID()) : nullptr;
}

// The fallback text stands for an unresolved reference only. A foundation type that exists without
// a name gives an empty text here, although the type itself would show the untitled message.
std::string TGClass_Korvel_Analyse_FD_Type::GetUserClassName() const {
  const TGClass_Korvel_FoundationType* type = GetFoundationType();
  return type != nullptr ? type->Name() : GetResourceText(kMsgNotDefined);
}

// The foundation types one norm lists. The members hold the GUID of a type and their own parameter
// references, while the type itself stays in the foundation classes of the configuration.
VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_FD, TG_Varnik, "TGClass_Korvel_Analyse_FD")

void TGClass_Korvel_Analyse_FD::InitProperties() {
  LoadClassCollection(TGClass_Korvel_Analyse_FD_Type::StaticVarnikClass());
}

std::string TGClass_Korvel_Analyse_FD::GetUserClassName() const { return GetResourceText(kMsgFoundationTypes); }

void TGClass_Korvel_Analyse_FD::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Analyse_FD_Type::StaticVarnikClass(), true,
                       TGClass_Korvel_Analyse_FD_Type::FoundationTypeGUIDIdent);
}

// ---- Norms ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_Norm, TG_Varnik, "TGClass_Korvel_Analyse_Norm")

void TGClass_Korvel_Analyse_Norm::InitProperties() {
  // The entry's own GUID is declared with InitGUIDProperty. GUIDs that point to another entry,
  // such as FoundationTypeGUID or DependOnAnalysisGUID, are plain string properties.
  InitGUIDProperty(GUIDIdent);
  // Must be declared before XMLName, whose initial value is read through Name().
  InitProperty<TG_PropertyString>(NameIdent);
  // Made new also for a loaded norm without the item: it then takes the stored name.
  if (InitProperty<TG_PropertyString>(XMLNameIdent)) SetPVString(XMLNameIdent, Name());
  // The last argument is the sort ID, which does not follow the order of declaration: the ground
  // model has 2, the foundations have 3, and the analysis parameters declared below have 1.
  InitVarnikClass<TGClass_Korvel_Analyse_GM>(GroundModelIdent, 2);
  InitVarnikClass<TGClass_Korvel_Analyse_FD>(FoundationsIdent, 3);
  InitProperty<TG_PropertyByte>(UseAsDefaultIdent);
  InitPropertyRefs(*this, AnalysisParametersIdent, 1);
  InitProperty<TG_PropertyByte>(UseForExclusiveAnalysisIdent);
  // A norm stored without this item becomes active on loading, while a stored value, including
  // false, is kept. GetDefaultNorms depends on the flag.
  if (InitProperty<TG_PropertyByte>(IsActiveIdent)) SetIsActive(true);
  InitProperty<TG_PropertyByte>(UseForExclusiveGroundModelIdent);
  InitProperty<TG_PropertyByte>(UseForExclusiveFoundationIdent);
}

TGClass_Korvel_Analyse_GM* TGClass_Korvel_Analyse_Norm::GroundModel() const {
  return ChildAs<TGClass_Korvel_Analyse_GM>(*this, GroundModelIdent);
}

TGClass_Korvel_Analyse_FD* TGClass_Korvel_Analyse_Norm::Foundations() const {
  return ChildAs<TGClass_Korvel_Analyse_FD>(*this, FoundationsIdent);
}

TG_Varnik* TGClass_Korvel_Analyse_Norm::AnalysisParameters() const { return ChildOf(*this, AnalysisParametersIdent); }

// Compares GUIDs character by character, so a difference in case is no match. The norm's IsActive
// flag is not looked at: an inactive norm still reports its foundation types.
bool TGClass_Korvel_Analyse_Norm::HasFoundationType(std::string_view FDGUID) const {
  const TGClass_Korvel_Analyse_FD* foundations = Foundations();
  if (foundations == nullptr) return false;
  for (std::int32_t i = 0; i < foundations->Count(); ++i) {
    const auto* entry = MemberAs<TGClass_Korvel_Analyse_FD_Type>(*foundations, i);
    if (entry != nullptr && entry->FoundationTypeGUID() == FDGUID) return true;
  }
  return false;
}

std::string TGClass_Korvel_Analyse_Norm::GetUserClassName() const { return NameOr(Name(), kMsgNameOfStandard); }

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_Norms, TG_Varnik, "TGClass_Korvel_Analyse_Norms")

void TGClass_Korvel_Analyse_Norms::InitProperties() {
  LoadClassCollection(TGClass_Korvel_Analyse_Norm::StaticVarnikClass());
}

// Gives null when the member at the index is not a norm, for example a placeholder. The loops over
// this collection test for that before they use the result.
TGClass_Korvel_Analyse_Norm* TGClass_Korvel_Analyse_Norms::Norm(std::int32_t index) const {
  return MemberAs<TGClass_Korvel_Analyse_Norm>(*this, index);
}

// Searches the members one after the other through FirstMemberWithGUID, without an index like the
// one TGClass_Korvel_Analyses keeps. With duplicate GUIDs the first norm is the one found.
TGClass_Korvel_Analyse_Norm* TGClass_Korvel_Analyse_Norms::FindNorm(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_Korvel_Analyse_Norm>(FirstMemberWithGUID(*this, AGUID));
}

// Hands both containers on to the behaviour collection of each norm and does not clear them, so
// the caller can gather several models in one list. Nothing here removes duplicates: a behaviour
// listed under two norms is passed on twice. Norms without a ground model are skipped.
void TGClass_Korvel_Analyse_Norms::AddBehaviours(TStringList& List, std::vector<TG_Varnik*>& Objects) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_Analyse_Norm* norm = Norm(i);
    const TGClass_Korvel_Analyse_GM* groundModel = norm != nullptr ? norm->GroundModel() : nullptr;
    const TG_Varnik* behaviours = groundModel != nullptr ? groundModel->GroundBehaviours() : nullptr;
    if (behaviours != nullptr) behaviours->GetCollectionItemNames(List, Objects);
  }
}

// Builds a comma-separated list of GUIDs in collection order, without spaces. If A and C are
// active defaults and B is a default but inactive, the result is "A,C". Without an active default
// norm it is empty.
std::string TGClass_Korvel_Analyse_Norms::GetDefaultNorms() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_Analyse_Norm* norm = Norm(i);
    if (norm == nullptr || !norm->IsActive() || !norm->UseAsDefault()) continue;
    // The separator is written before an entry and only when something is already there, so the
    // text does not begin or end with a comma.
    if (!result.empty()) result += ',';
    result += norm->GUID();
  }
  return result;
}

std::string TGClass_Korvel_Analyse_Norms::GetUserClassName() const { return GetResourceText(kMsgCalculationStandards); }

void TGClass_Korvel_Analyse_Norms::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Analyse_Norm::StaticVarnikClass(), true,
                       TGClass_Korvel_Analyse_Norm::NameIdent);
}

// ---- Models ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_Model, TG_Varnik, "TGClass_Korvel_Analyse_Model")

void TGClass_Korvel_Analyse_Model::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitVarnikClass<TGClass_Korvel_Analyse_Norms>(Korvel_NormsIdent, 1);
  InitProperty<TG_PropertyString>(ModelNameIdent);
  InitProperty<TG_PropertyString>(ModelXMLTagNameIdent);
}

// A model owns its norms. The same standard used by two models is therefore two separate entries,
// which is why the checks below look for a norm inside one given model.
TGClass_Korvel_Analyse_Norms* TGClass_Korvel_Analyse_Model::Korvel_Norms() const {
  return ChildAs<TGClass_Korvel_Analyse_Norms>(*this, Korvel_NormsIdent);
}

std::string TGClass_Korvel_Analyse_Model::GetUserClassName() const { return NameOr(ModelName(), kMsgModelName); }

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse_Models, TG_Varnik, "TGClass_Korvel_Analyse_Models")

void TGClass_Korvel_Analyse_Models::InitProperties() {
  LoadClassCollection(TGClass_Korvel_Analyse_Model::StaticVarnikClass());
}

TGClass_Korvel_Analyse_Model* TGClass_Korvel_Analyse_Models::Model(std::int32_t index) const {
  return MemberAs<TGClass_Korvel_Analyse_Model>(*this, index);
}

TGClass_Korvel_Analyse_Model* TGClass_Korvel_Analyse_Models::FindModel(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_Korvel_Analyse_Model>(FirstMemberWithGUID(*this, AGUID));
}

// Finds a model by the tag used in XML, where FindModel uses the GUID. The comparison is
// SameTextAscii and the first match in collection order is returned.
TGClass_Korvel_Analyse_Model* TGClass_Korvel_Analyse_Models::ModelByXMLTagName(std::string_view XMLTagName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Korvel_Analyse_Model* model = Model(i);
    if (model != nullptr && SameTextAscii(model->ModelXMLTagName(), XMLTagName)) return model;
  }
  return nullptr;
}

// Collects over all models by passing the same two containers to the norms of each. A model
// without a norm collection adds nothing and does not end the loop.
void TGClass_Korvel_Analyse_Models::AddBehaviours(TStringList& List, std::vector<TG_Varnik*>& Objects) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_Analyse_Model* model = Model(i);
    if (const TGClass_Korvel_Analyse_Norms* norms = model != nullptr ? model->Korvel_Norms() : nullptr)
      norms->AddBehaviours(List, Objects);
  }
}

// Answers whether at least one norm of one model lists the foundation type, and stops at the first
// hit. It does not say which norm that was and does not consider whether the norm is active.
// IsValidForNormAndFoundation answers the same question for one norm.
bool TGClass_Korvel_Analyse_Models::HasFoundationType(std::string_view FDGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_Analyse_Model* model = Model(i);
    const TGClass_Korvel_Analyse_Norms* norms = model != nullptr ? model->Korvel_Norms() : nullptr;
    if (norms == nullptr) continue;
    for (std::int32_t n = 0; n < norms->Count(); ++n) {
      const TGClass_Korvel_Analyse_Norm* norm = norms->Norm(n);
      if (norm != nullptr && norm->HasFoundationType(FDGUID)) return true;
    }
  }
  return false;
}

// Walks models, norms and foundation entries in collection order and returns the class GUID of the
// first entry whose type belongs to a foundation class. If the first norm lists types X and Y, and
// only Y is found in a class K, the result is the GUID of K. Without foundation classes within
// reach, or without such an entry, it is empty.
std::string TGClass_Korvel_Analyse_Models::GetFirstFoundationClassGUID() const {
  // The static_cast relies on FindParentClassChild returning either null or an object of the class
  // it was asked for.
  const auto* classes = static_cast<const TGClass_Korvel_FoundationClasses*>(
      FindParentClassChild(TGClass_Korvel_FoundationClasses::StaticVarnikClass()));
  if (classes == nullptr) return {};
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_Analyse_Model* model = Model(i);
    const TGClass_Korvel_Analyse_Norms* norms = model != nullptr ? model->Korvel_Norms() : nullptr;
    if (norms == nullptr) continue;
    for (std::int32_t n = 0; n < norms->Count(); ++n) {
      const TGClass_Korvel_Analyse_Norm* norm = norms->Norm(n);
      const TGClass_Korvel_Analyse_FD* foundations = norm != nullptr ? norm->Foundations() : nullptr;
      if (foundations == nullptr) continue;
      for (std::int32_t f = 0; f < foundations->Count(); ++f) {
        const auto* entry = MemberAs<TGClass_Korvel_Analyse_FD_Type>(*foundations, f);
        if (entry == nullptr) continue;
        // An empty text means that no foundation class contains the type. The entry is then passed
        // over and the search goes on, so one outdated reference does not hide the valid ones
        // after it.
        std::string guid = classes->FoundFoundationClassGUID(entry->FoundationTypeGUID());
        if (!guid.empty()) return guid;
      }
    }
  }
  return {};
}

// The norm is searched only among the norms of the given model. A GUID that exists under another
// model gives false, as does an unknown model.
bool TGClass_Korvel_Analyse_Models::IsValidModelNorm(std::string_view ModelGUID, std::string_view NormGUID) const {
  const TGClass_Korvel_Analyse_Model* model = FindModel(ModelGUID);
  const TGClass_Korvel_Analyse_Norms* norms = model != nullptr ? model->Korvel_Norms() : nullptr;
  return norms != nullptr && norms->FindNorm(NormGUID) != nullptr;
}

bool TGClass_Korvel_Analyse_Models::IsValidForNormAndFoundation(std::string_view ModelGUID, std::string_view NormGUID,
                                                                std::string_view FoundationTypeGUID,
                                                                std::string& NormName) const {
  // Set first so that the caller has something to show when the model or norm is not found.
  // NormGUID is read again further down, so it must not be a view into the string passed as
  // NormName.
  NormName = std::string(NormGUID);
  const TGClass_Korvel_Analyse_Model* model = FindModel(ModelGUID);
  const TGClass_Korvel_Analyse_Norms* norms = model != nullptr ? model->Korvel_Norms() : nullptr;
  const TGClass_Korvel_Analyse_Norm* norm = norms != nullptr ? norms->FindNorm(NormGUID) : nullptr;
  if (norm == nullptr) return false;
  // The name is set before the foundation is checked. After a result of false, NormName tells the
  // two cases apart: it holds the GUID if the norm was not found, and the norm's name if the norm
  // exists but does not list the foundation type.
  NormName = norm->Name();
  return norm->HasFoundationType(FoundationTypeGUID);
}

std::string TGClass_Korvel_Analyse_Models::GetUserClassName() const { return GetResourceText(kMsgModels); }

void TGClass_Korvel_Analyse_Models::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Analyse_Model::StaticVarnikClass(), true,
                       TGClass_Korvel_Analyse_Model::ModelNameIdent);
}

// ---- Analyses ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyse, TG_Varnik, "TGClass_Korvel_Analyse")

void TGClass_Korvel_Analyse::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(ExecuteApplicationIdent);
  InitVarnikClass<TGClass_Korvel_Analyse_Models>(ModelsIdent);
  InitPropertyRefs(*this, PropertyRefsIdent);
  InitProperty<TG_PropertyString>(ExecuteApplicationVersionIdent);
  InitVarnikClass<TGClass_Korvel_ParameterTranslations>(ParameterTranslationsIdent);
  // As with the norms, only a newly made property is set to true. GetActiveAnalysis leaves out
  // analyses whose stored value is false.
  if (InitProperty<TG_PropertyByte>(IsActiveIdent)) SetIsActive(true);
  InitProperty<TG_PropertyString>(DefaultUserNameIdent);
  InitProperty<TG_PropertyString>(DependOnAnalysisGUIDIdent);
  InitProperty<TG_PropertyString>(XMLNameIdent);
  // The process type is kept as text, so the default is written through the setter, which produces
  // the number that AnalysisProcessType reads back.
  if (InitProperty<TG_PropertyString>(AnalysisProcessTypeIdent)) SetAnalysisProcessType(ganltp_basic);
  InitVarnikClass<TGClass_Korvel_Analyse_ExeResultTypes>(ExeResultTypesIdent);
}

// Replaces each occurrence of the root placeholder. With the folder "D:\App", the stored text
// "$%VARNIKROOT$\calc.exe" becomes "D:\App\calc.exe". Without an application configuration the
// folder is empty and the placeholder is simply removed. The stored property keeps the
// placeholder, so it does not depend on the place of installation.
std::string TGClass_Korvel_Analyse::FinalExecuteApplication() const {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const std::string folder = config != nullptr ? config->ConfigSystem()->ApplicationFolder() : std::string();
  return ReplaceAllIgnoreCase(ExecuteApplication(), kVarnikRootPlaceholder, folder);
}

TGClass_Korvel_Analyse_Models* TGClass_Korvel_Analyse::Models() const {
  return ChildAs<TGClass_Korvel_Analyse_Models>(*this, ModelsIdent);
}

TG_Varnik* TGClass_Korvel_Analyse::PropertyRefs() const { return ChildOf(*this, PropertyRefsIdent); }

TGClass_Korvel_ParameterTranslations* TGClass_Korvel_Analyse::ParameterTranslations() const {
  return ChildAs<TGClass_Korvel_ParameterTranslations>(*this, ParameterTranslationsIdent);
}

TKorvelAnalysisProcessType TGClass_Korvel_Analyse::AnalysisProcessType() const {
  // A stored text is never refused: what does not read as 1 is the default, basic.
  std::int32_t value = 0;
  // "abc" fails to parse, and "7" parses but is not the postprocessing value, so both read as
  // basic. The result is one of two values, which lets TreeViewUI_CreateChildNodes use a plain
  // else.
  return TryParseInt32(GetPVString(AnalysisProcessTypeIdent), value) && value == ganltp_postprocessing
             ? ganltp_postprocessing
             : ganltp_basic;
}

// Writes the enumerator as a decimal number. Storing its name instead would not parse in
// AnalysisProcessType and would read back as basic.
void TGClass_Korvel_Analyse::SetAnalysisProcessType(TKorvelAnalysisProcessType value) {
  SetPVString(AnalysisProcessTypeIdent, std::to_string(static_cast<int>(value)));
}

TGClass_Korvel_Analyse_ExeResultTypes* TGClass_Korvel_Analyse::ExeResultTypes() const {
  return ChildAs<TGClass_Korvel_Analyse_ExeResultTypes>(*this, ExeResultTypesIdent);
}

std::string TGClass_Korvel_Analyse::GetUserClassName() const { return NameOr(Name(), kMsgNameOfAssessment); }

// Creates the nodes in display order: parameters, then one of two branches, then translations. A
// basic analysis shows its models, a postprocessing one the result types it works on. Both
// children are declared in InitProperties for either type, so the branch not shown still exists
// and keeps its data.
void TGClass_Korvel_Analyse::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_AddChildClass(PropertyRefs());
  if (AnalysisProcessType() == ganltp_basic)
    TreeViewUI_AddChildClass(Models());
  else
    TreeViewUI_AddChildClass(ExeResultTypes());
  TreeViewUI_AddChildClass(ParameterTranslations());
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_Analyses, TG_Varnik, "TGClass_Korvel_Analyses")

void TGClass_Korvel_Analyses::InitProperties() {
  // The index is dropped before the members are loaded, so that a later FindAnalysis does not
  // answer from entries collected for the earlier contents.
  FIndex.Drop();
  LoadClassCollection(TGClass_Korvel_Analyse::StaticVarnikClass());
}

TGClass_Korvel_Analyse* TGClass_Korvel_Analyses::Analyse(std::int32_t index) const {
  return MemberAs<TGClass_Korvel_Analyse>(*this, index);
}

// Uses the GUID index and not a walk over the members. Result types and analysis references
// resolve their display names through this call, so it can run once for each line shown.
TGClass_Korvel_Analyse* TGClass_Korvel_Analyses::FindAnalysis(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_Korvel_Analyse>(FIndex.Find(*this, AGUID));
}

// Appends the active analyses of one process type. List and Objects gain one entry each per
// analysis, so a position in one fits the other if both came in with the same length. The text is
// the display name, so an analysis without a name appears with its fallback message.
void TGClass_Korvel_Analyses::GetActiveAnalysis(TStringList& List, std::vector<TG_Varnik*>& Objects,
                                               TKorvelAnalysisProcessType AnalysisProcessType) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Korvel_Analyse* analysis = Analyse(i);
    if (analysis == nullptr || !analysis->IsActive() || analysis->AnalysisProcessType() != AnalysisProcessType) continue;
    List.Add(analysis->GetUserClassName());
    Objects.push_back(analysis);
  }
}

// Looks for an analysis that names AnalysisGUID in its DependOnAnalysisGUID. The "parent" returned
// is thus the analysis holding that reference, not the one asked about. If B refers to A, asking
// for A gives the GUID and name of B. With several such analyses the first in the collection is
// returned.
bool TGClass_Korvel_Analyses::IsDependedAnalysis(std::string_view AnalysisGUID, std::string& ParentAnalysisGUID,
                                                 std::string& ParentAnalysisName) const {
  // Both outputs are emptied first, so they are empty after a result of false. AnalysisGUID must
  // therefore not be a view into either of them.
  ParentAnalysisGUID.clear();
  ParentAnalysisName.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_Analyse* analysis = Analyse(i);
    if (analysis == nullptr || analysis->DependOnAnalysisGUID() != AnalysisGUID) continue;
    ParentAnalysisGUID = analysis->GUID();
    ParentAnalysisName = analysis->Name();
    return true;
  }
  return false;
}

std::string TGClass_Korvel_Analyses::GetUserClassName() const { return GetResourceText(kMsgAssessments); }

void TGClass_Korvel_Analyses::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_Analyse::StaticVarnikClass(), false, TGClass_Korvel_Analyse::NameIdent);
}

// ---- Analysis references ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_AnalyseRef, TG_Varnik, "TGClass_Korvel_AnalyseRef")

void TGClass_Korvel_AnalyseRef::InitProperties() {
  InitProperty<TG_PropertyString>(GUIDIdent);
  if (InitProperty<TG_PropertyByte>(ModuleExecutionTypeIdent)) SetModuleExecutionType(met_Sequential);
}

// Any stored byte other than met_Simultan reads as sequential, so callers need not handle unknown
// values.
TModuleExecutionType TGClass_Korvel_AnalyseRef::ModuleExecutionType() const {
  return GetPVByte(ModuleExecutionTypeIdent) == met_Simultan ? met_Simultan : met_Sequential;
}

// Resolves the GUID through the analyses collection that encloses the reference. A reference that
// is not yet part of a catalogue has no such parent and gives null, even if its GUID is valid.
TGClass_Korvel_Analyse* TGClass_Korvel_AnalyseRef::GetKorvelAnalyse() const {
  const auto* analyses = GetParentClass<TGClass_Korvel_Analyses>();
  return analyses != nullptr ? analyses->FindAnalysis(GUID()) : nullptr;
}

// The current name of the analysis comes first, so a rename shows at once. The temporary name
// serves references that cannot be resolved, such as the candidates made by SelectNewClasses. With
// neither, the text says the reference is invalid.
std::string TGClass_Korvel_AnalyseRef::GetUserClassName() const {
  if (const TGClass_Korvel_Analyse* analysis = GetKorvelAnalyse()) return analysis->Name();
  return FTempDisplayName.empty() ? GetResourceText(kMsgInvalid) : FTempDisplayName;
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_AnalyseRefs, TG_Varnik, "TGClass_Korvel_AnalyseRefs")

void TGClass_Korvel_AnalyseRefs::InitProperties() {
  LoadClassCollection(TGClass_Korvel_AnalyseRef::StaticVarnikClass());
}

std::string TGClass_Korvel_AnalyseRefs::GetUserClassName() const {
  // One class serves two collections, and the sort ID given by the owner decides which title
  // applies. An owner that declares it with a sort ID other than 1 or 2 gets an empty title.
  switch (SortID) {
    case 1: return GetResourceText(kMsgDependentAssessments);
    case 2: return GetResourceText(kMsgCompatibleAssessments);
    default: return {};
  }
}

void TGClass_Korvel_AnalyseRefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // The options are set field by field here, because this collection uses its own frame settings:
  // new members are taken from the candidates of SelectNewClasses, and the buttons are limited to
  // add and delete. The collection may be empty, since the minimum count is 0.
  options.CollectionClass = &TGClass_Korvel_AnalyseRef::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_addnewclassinstance, tcfb_SpecialButtonSet};
  options.CollectionFrameButton = TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Delete};
  options.MinItemCount = 0;
  options.CheckUniqueProperty = 0;
}

std::string TGClass_Korvel_AnalyseRefs::ListViewUI_SelectNewClass() const { return GetResourceText(kMsgAnalysisTypes); }

// Appends one candidate per analysis of the enclosing catalogue and returns the title for the
// selection. The caller owns the candidates. Nothing is filtered: inactive analyses, analyses
// already referenced and the analysis that holds this collection are offered too. Outside a
// catalogue only the title is returned.
std::string TGClass_Korvel_AnalyseRefs::SelectNewClasses(std::vector<std::unique_ptr<TG_Varnik>>& NewClasses) const {
  if (const auto* analyses = GetParentClass<TGClass_Korvel_Analyses>()) {
    for (std::int32_t i = 0; i < analyses->Count(); ++i) {
      const TGClass_Korvel_Analyse* analysis = analyses->Analyse(i);
      if (analysis == nullptr) continue;
      // Created as a root, without a parent. Until it is added to a collection, GetKorvelAnalyse
      // cannot find the catalogue from it.
      auto reference = TG_Varnik::CreateRoot<TGClass_Korvel_AnalyseRef>();
      reference->SetGUID(analysis->GUID());
      // Without this name each candidate would show the "invalid" message in the selection,
      // because its GUID cannot be resolved yet.
      reference->SetTempDisplayName(analysis->Name());
      NewClasses.push_back(std::move(reference));
    }
  }
  return ListViewUI_SelectNewClass();
}

// ---- Foundation classes and types ----

VARNIK_CLASS_DEFINE(TGClass_Korvel_FoundationType, TG_Varnik, "TGClass_Korvel_FoundationType")

void TGClass_Korvel_FoundationType::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(GeneratorNameIdent);
  InitProperty<TG_PropertyString>(XMLParameterNameIdent);
  InitProperty<TG_PropertyString>(XMLNameIdent);
  InitProperty<TG_PropertyByte>(HasSectionsIdent);
  InitProperty<TG_PropertyString>(SectionsNameIdent);
  InitProperty<TG_PropertyByte>(DrawTypeIdent);
  // The predefined foundations belong to another subsystem, so they are declared through the
  // registry and are reached only as TG_Varnik or through IPreDefinedFoundation.
  InitRegisteredChild(*this, kKorvelO_FoundationsClassID, PreDefinedFoundationsIdent, 1);
}

// A stored byte that is not the spudcan value reads as none, so an unknown draw type is treated
// like a type without a drawing.
TKorvelFoundationDrawType TGClass_Korvel_FoundationType::DrawType() const {
  return GetPVByte(DrawTypeIdent) == korvfddt_spudcan ? korvfddt_spudcan : korvfddt_none;
}

TG_Varnik* TGClass_Korvel_FoundationType::PreDefinedFoundations() const {
  return ChildOf(*this, PreDefinedFoundationsIdent);
}

// The last step of a chain that starts at the foundation classes and passes through their types.
// The analyses are handed down as an argument, so the foundations need not search for them.
void TGClass_Korvel_FoundationType::PreparePreDefinedFoundations(const TGClass_Korvel_Analyses& AAnalyses) {
  TG_Varnik* foundations = PreDefinedFoundations();
  if (foundations == nullptr) return;
  for (std::int32_t i = 0; i < foundations->Count(); ++i) {
    // The cast goes to an interface, so this code does not need the concrete foundation class. A
    // member that does not implement it, such as a placeholder, gives null and is left as it is.
    if (auto* foundation = dynamic_cast<IPreDefinedFoundation*>(foundations->CollectionItemClass(i)))
      foundation->PrepareAsPreDefined(AAnalyses);
  }
}

std::string TGClass_Korvel_FoundationType::GetUserClassName() const { return NameOr(Name(), kMsgUntitled); }

VARNIK_CLASS_DEFINE(TGClass_Korvel_FoundationTypes, TG_Varnik, "TGClass_Korvel_FoundationTypes")

void TGClass_Korvel_FoundationTypes::InitProperties() {
  LoadClassCollection(TGClass_Korvel_FoundationType::StaticVarnikClass());
}

TGClass_Korvel_FoundationType* TGClass_Korvel_FoundationTypes::FoundationType(std::int32_t index) const {
  return MemberAs<TGClass_Korvel_FoundationType>(*this, index);
}

void TGClass_Korvel_FoundationTypes::PreparePreDefinedFoundations(const TGClass_Korvel_Analyses& AAnalyses) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_Korvel_FoundationType* type = FoundationType(i)) type->PreparePreDefinedFoundations(AAnalyses);
  }
}

std::string TGClass_Korvel_FoundationTypes::GetUserClassName() const { return GetResourceText(kMsgFoundationTypes); }

void TGClass_Korvel_FoundationTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_FoundationType::StaticVarnikClass(), true,
                       TGClass_Korvel_FoundationType::NameIdent);
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_FoundationClass, TG_Varnik, "TGClass_Korvel_FoundationClass")

void TGClass_Korvel_FoundationClass::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_Korvel_FoundationTypes>(FoundationTypesIdent, 1);
  if (InitProperty<TG_PropertyByte>(IsActiveIdent)) SetPVBoolean(IsActiveIdent, true);
}

TGClass_Korvel_FoundationTypes* TGClass_Korvel_FoundationClass::FoundationTypes() const {
  return ChildAs<TGClass_Korvel_FoundationTypes>(*this, FoundationTypesIdent);
}

std::string TGClass_Korvel_FoundationClass::GetUserClassName() const { return NameOr(Name(), kMsgUntitled); }

VARNIK_CLASS_DEFINE(TGClass_Korvel_FoundationClasses, TG_Varnik, "TGClass_Korvel_FoundationClasses")

void TGClass_Korvel_FoundationClasses::InitProperties() {
  LoadClassCollection(TGClass_Korvel_FoundationClass::StaticVarnikClass());
}

TGClass_Korvel_FoundationClass* TGClass_Korvel_FoundationClasses::FoundationClass(std::int32_t index) const {
  return MemberAs<TGClass_Korvel_FoundationClass>(*this, index);
}

// Joins the types of all foundation classes into one flat list, class by class. The class a type
// belongs to is not part of the result; FoundFoundationClassGUID gives it for a chosen type.
void TGClass_Korvel_FoundationClasses::GetFoundationTypesList(TStringList& List, std::vector<TG_Varnik*>& Objects) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_FoundationClass* foundationClass = FoundationClass(i);
    if (const TG_Varnik* types = foundationClass != nullptr ? foundationClass->FoundationTypes() : nullptr)
      types->GetCollectionItemNames(List, Objects);
  }
}

// This method and FoundFoundationClassGUID share FindFoundationType, which yields both the type
// and its class. This one keeps the type and drops the class.
TGClass_Korvel_FoundationType* TGClass_Korvel_FoundationClasses::FoundFoundationType(
    std::string_view FoundationTypeGUID) const {
  TGClass_Korvel_FoundationType* type = nullptr;
  FindFoundationType(FoundationTypeGUID, type);
  return type;
}

// Empty when no class contains the type. GetFirstFoundationClassGUID relies on that to go on to
// the next entry.
std::string TGClass_Korvel_FoundationClasses::FoundFoundationClassGUID(std::string_view FoundationTypeGUID) const {
  TGClass_Korvel_FoundationType* type = nullptr;
  const TGClass_Korvel_FoundationClass* foundationClass = FindFoundationType(FoundationTypeGUID, type);
  return foundationClass != nullptr ? foundationClass->GUID() : std::string();
}

// Returns the first class that contains the type and sets AType to the type itself. On failure the
// return value is null. AType is written only when a class with a type collection is searched, so
// callers set it to null beforehand.
const TGClass_Korvel_FoundationClass* TGClass_Korvel_FoundationClasses::FindFoundationType(
    std::string_view FoundationTypeGUID, TGClass_Korvel_FoundationType*& AType) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Korvel_FoundationClass* foundationClass = FoundationClass(i);
    const TGClass_Korvel_FoundationTypes* types = foundationClass != nullptr ? foundationClass->FoundationTypes() : nullptr;
    if (types == nullptr) continue;
    // Each class searched overwrites AType, with null when it does not have the GUID. The loop
    // ends at the first hit, so a later class cannot replace the type found.
    AType = CachedDynamicCast<TGClass_Korvel_FoundationType>(FirstMemberWithGUID(*types, FoundationTypeGUID));
    if (AType != nullptr) return foundationClass;
  }
  return nullptr;
}

// The entry point for preparing the predefined foundations of the whole catalogue. Classes without
// a type collection are skipped.
void TGClass_Korvel_FoundationClasses::PreparePreDefinedFoundations(const TGClass_Korvel_Analyses& AAnalyses) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Korvel_FoundationClass* foundationClass = FoundationClass(i);
    if (TGClass_Korvel_FoundationTypes* types = foundationClass != nullptr ? foundationClass->FoundationTypes() : nullptr)
      types->PreparePreDefinedFoundations(AAnalyses);
  }
}

std::string TGClass_Korvel_FoundationClasses::GetUserClassName() const { return GetResourceText(kMsgFoundationClasses); }

void TGClass_Korvel_FoundationClasses::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_FoundationClass::StaticVarnikClass(), true,
                       TGClass_Korvel_FoundationClass::NameIdent);
}

// ---- Registration ----

void ProvideKorvelCatalogueClasses() {
  // Ties each class ID to its class and its image index. Every class defined above has its call
  // here, and a new one needs its own so that the registry can supply it by ID. Classes of a
  // similar kind share an image: 342 stands for foundation types, foundation classes and the
  // entries referring to a type.
  ProvideVarnikClass(kKorvel_Analyse_GMClassID, TGClass_Korvel_Analyse_GM::StaticVarnikClass(), {.ImageIndex = 28});
  ProvideVarnikClass(kKorvel_FoundationTypeClassID, TGClass_Korvel_FoundationType::StaticVarnikClass(), {.ImageIndex = 342});
  ProvideVarnikClass(kKorvel_FoundationTypesClassID, TGClass_Korvel_FoundationTypes::StaticVarnikClass(), {.ImageIndex = 45});
  ProvideVarnikClass(kKorvel_FoundationClassClassID, TGClass_Korvel_FoundationClass::StaticVarnikClass(), {.ImageIndex = 342});
  ProvideVarnikClass(kKorvel_FoundationClassesClassID, TGClass_Korvel_FoundationClasses::StaticVarnikClass(),
                     {.ImageIndex = 45});
  ProvideVarnikClass(kKorvel_Analyse_FDClassID, TGClass_Korvel_Analyse_FD::StaticVarnikClass(), {.ImageIndex = 45});
  ProvideVarnikClass(kKorvel_Analyse_GM_GBehaviourClassID, TGClass_Korvel_Analyse_GM_GBehaviour::StaticVarnikClass(),
                     {.ImageIndex = 40});
  ProvideVarnikClass(kKorvel_Analyse_GM_GBehavioursClassID, TGClass_Korvel_Analyse_GM_GBehaviours::StaticVarnikClass(),
                     {.ImageIndex = 40});
  ProvideVarnikClass(kKorvel_Analyse_NormClassID, TGClass_Korvel_Analyse_Norm::StaticVarnikClass(), {.ImageIndex = 345});
  ProvideVarnikClass(kKorvel_Analyse_NormsClassID, TGClass_Korvel_Analyse_Norms::StaticVarnikClass(), {.ImageIndex = 344});
  ProvideVarnikClass(kKorvel_Analyse_ModelClassID, TGClass_Korvel_Analyse_Model::StaticVarnikClass(), {.ImageIndex = 167});
  ProvideVarnikClass(kKorvel_Analyse_ModelsClassID, TGClass_Korvel_Analyse_Models::StaticVarnikClass(), {.ImageIndex = 349});
  ProvideVarnikClass(kKorvel_AnalyseClassID, TGClass_Korvel_Analyse::StaticVarnikClass(), {.ImageIndex = 265});
  ProvideVarnikClass(kKorvel_AnalysesClassID, TGClass_Korvel_Analyses::StaticVarnikClass(), {.ImageIndex = 264});
  ProvideVarnikClass(kKorvel_ParameterTranslationClassID, TGClass_Korvel_ParameterTranslation::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kKorvel_ParameterTranslationsClassID, TGClass_Korvel_ParameterTranslations::StaticVarnikClass(),
                     {.ImageIndex = 169});
  ProvideVarnikClass(kKorvel_Analyse_FD_TypeClassID, TGClass_Korvel_Analyse_FD_Type::StaticVarnikClass(),
                     {.ImageIndex = 342});
  ProvideVarnikClass(kKorvel_Analyse_ExeResultTypeClassID, TGClass_Korvel_Analyse_ExeResultType::StaticVarnikClass(),
                     {.ImageIndex = 265});
  ProvideVarnikClass(kKorvel_Analyse_ExeResultTypesClassID, TGClass_Korvel_Analyse_ExeResultTypes::StaticVarnikClass(),
                     {.ImageIndex = 264});
  ProvideVarnikClass(kKorvel_AnalyseRefClassID, TGClass_Korvel_AnalyseRef::StaticVarnikClass(), {.ImageIndex = 469});
  ProvideVarnikClass(kKorvel_AnalyseRefsClassID, TGClass_Korvel_AnalyseRefs::StaticVarnikClass(), {.ImageIndex = 468});
}

}  // namespace varnik
