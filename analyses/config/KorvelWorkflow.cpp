// Workflows, input objects and driving systems: declarations, display names, collection options.
#include "analyses/config/KorvelWorkflow.h"

#include "analyses/config/KorvelCatalogue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// Builds the children and properties of five configuration classes, gives four of them a display
// text and registers all five with their IDs and images. InitProperties creates each child or
// property under an identifier, and the accessors look it up again by the same identifier. A
// driving system holds a whole analysis as its child, whereas an input object keeps just a GUID
// and resolves it in the enclosing analyses collection whenever it is asked. The two collection
// classes name their item class twice, once for loading and once for the collection options.
VARNIK_CLASS_DEFINE(TGClass_Korvel_Workflow, TG_Varnik, "TGClass_Korvel_Workflow")

void TGClass_Korvel_Workflow::InitProperties() {
  // The sort numbers give the two collections their names.
  InitVarnikClass<TGClass_Korvel_AnalyseRefs>(DependentAnalysesIdent, 1);
  InitVarnikClass<TGClass_Korvel_AnalyseRefs>(CompatibleAnalysesIdent, 2);
}

// The lookup uses the identifier that InitProperties created the child under, so the two must
// change together.
TGClass_Korvel_AnalyseRefs* TGClass_Korvel_Workflow::DependentAnalyses() const {
  return ChildAs<TGClass_Korvel_AnalyseRefs>(*this, DependentAnalysesIdent);
}

TGClass_Korvel_AnalyseRefs* TGClass_Korvel_Workflow::CompatibleAnalyses() const {
  return ChildAs<TGClass_Korvel_AnalyseRefs>(*this, CompatibleAnalysesIdent);
}

std::string TGClass_Korvel_Workflow::GetUserClassName() const { return GetResourceText(kMsgDependencies); }

VARNIK_CLASS_DEFINE(TGClass_Korvel_InputObject, TG_Varnik, "TGClass_Korvel_InputObject")

void TGClass_Korvel_InputObject::InitProperties() {
  InitProperty<TG_PropertyString>(AnalyseGUIDIdent);
  // tsf_project is written only when InitProperty returns true; otherwise the stored source is
  // left as it is.
  if (InitProperty<TG_PropertyByte>(SelectedFromIdent)) SetSelectedFrom(tsf_project);
}

// The source is held as a byte, and the cast does no range check: a number without an enumerator
// reaches the caller unchanged.
TSelectedFrom TGClass_Korvel_InputObject::SelectedFrom() const {
  return static_cast<TSelectedFrom>(GetPVByte(SelectedFromIdent));
}

// Nothing is cached: each call searches the parent collection again, so a changed GUID takes
// effect at the next call. Callers must be ready for null.
TGClass_Korvel_Analyse* TGClass_Korvel_InputObject::GetKorvelAnalyse() const {
  const auto* analyses = GetParentClass<TGClass_Korvel_Analyses>();
  return analyses != nullptr ? analyses->FindAnalysis(AnalyseGUID()) : nullptr;
}

std::string TGClass_Korvel_InputObject::GetUserClassName() const {
  const TGClass_Korvel_Analyse* analysis = GetKorvelAnalyse();
  return analysis != nullptr ? analysis->Name() : GetResourceText(kMsgInvalid);
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_InputObjects, TG_Varnik, "TGClass_Korvel_InputObjects")

void TGClass_Korvel_InputObjects::InitProperties() {
  LoadClassCollection(TGClass_Korvel_InputObject::StaticVarnikClass());
}

std::string TGClass_Korvel_InputObjects::GetUserClassName() const { return GetResourceText(kMsgInputObjects); }

// The base class fills the options first and this class then sets its own on top; the other order
// would let the base overwrite them.
void TGClass_Korvel_InputObjects::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_InputObject::StaticVarnikClass(), false, 0);
  // Plain assignment: both lists replace whatever the two calls above put there.
  options.CollectionFrameOption = {tcfb_addnewclassinstance, tcfb_SpecialButtonSet};
  options.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Delete};
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_DrivingSystem, TG_Varnik, "TGClass_Korvel_DrivingSystem")

void TGClass_Korvel_DrivingSystem::InitProperties() {
  InitVarnikClass<TGClass_Korvel_Analyse>(Korvel_AnalyseIdent);
}

TGClass_Korvel_Analyse* TGClass_Korvel_DrivingSystem::Korvel_Analyse() const {
  return ChildAs<TGClass_Korvel_Analyse>(*this, Korvel_AnalyseIdent);
}

VARNIK_CLASS_DEFINE(TGClass_Korvel_DrivingSystems, TG_Varnik, "TGClass_Korvel_DrivingSystems")

void TGClass_Korvel_DrivingSystems::InitProperties() {
  LoadClassCollection(TGClass_Korvel_DrivingSystem::StaticVarnikClass());
}

std::string TGClass_Korvel_DrivingSystems::GetUserClassName() const { return GetResourceText(kMsgDrivingSystems); }

// Unlike the input objects, this collection leaves the frame options and buttons as the base class
// and SetCollectionOptions set them.
void TGClass_Korvel_DrivingSystems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_Korvel_DrivingSystem::StaticVarnikClass(), false, 0);
}

// A class added to this group needs its own entry here, pairing its ID with its class object.
void ProvideKorvelWorkflowClasses() {
  ProvideVarnikClass(kKorvel_WorkflowClassID, TGClass_Korvel_Workflow::StaticVarnikClass(), {.ImageIndex = 12});
  ProvideVarnikClass(kKorvel_InputObjectClassID, TGClass_Korvel_InputObject::StaticVarnikClass(), {.ImageIndex = 97});
  ProvideVarnikClass(kKorvel_InputObjectsClassID, TGClass_Korvel_InputObjects::StaticVarnikClass(),
                     {.ImageIndex = 126});
  ProvideVarnikClass(kKorvel_DrivingSystemClassID, TGClass_Korvel_DrivingSystem::StaticVarnikClass(),
                     {.ImageIndex = 472});
  ProvideVarnikClass(kKorvel_DrivingSystemsClassID, TGClass_Korvel_DrivingSystems::StaticVarnikClass(),
                     {.ImageIndex = 471});
}

}  // namespace varnik
