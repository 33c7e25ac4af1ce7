// A configuration with one member of every class of the catalogue and of the input property
// definitions, foreign items in the placeholders of the foundations, and texts that are no ASCII:
// for the tests and the fuzz target's seeds.
#pragma once

#include <memory>
#include <string_view>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/objects/KorvelFoundation.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "core/model/ClassIds.h"
#include "core/model/Property.h"

namespace varnik {

// Builds a whole configuration tree in memory, owned by the root that FilledKorvelConfig returns;
// the raw pointers used on the way only point into that tree. AddSampleMember appends one member
// to a collection and hands it back typed, and AddSampleInputProperties fills the list of
// definitions with it. FilledKorvelConfig calls that first, then adds the analysis branch, the
// foundation classes and the units. The branches refer to each other by GUID, so a link is set
// only once its target exists.
template <class T>
T* AddSampleMember(TG_Varnik& ACollection) {
  // The cast is not checked at run time; it holds because the same T names the class to create and
  // the type to return.
  return static_cast<T*>(ACollection.AddClassToCollection(T::StaticVarnikClass()));
}

// A numeric definition with a unit, a further unit and a dependency; a text definition with a
// dictionary; a file name; the first groups the second. The numeric ones take their unit later.
inline void AddSampleInputProperties(TG_Varnik& AProperties) {
  // Has to stay the first member added to an empty collection: FilledKorvelConfig fetches this
  // definition again as item 0.
  auto* numeric = AddSampleMember<TGClass_InputProperty>(AProperties);
  numeric->SetMacroName("phi");
  numeric->SetDescription("Reibungswinkel");
  numeric->SetPVString(TGClass_InputProperty::XMLNameIdent, "Reibungswinkel φ");
  TGClass_InputPropertyNumeric& main = *numeric->NumericDefinitions();
  main.SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 2);
  main.SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 45.5);
  // One string holds both entries, 10 and 20, parted by CR LF, so a line break inside a stored
  // value is covered too.
  main.SetPVString(TGClass_InputPropertyNumeric::EnumerationIdent, "10\r\n20");
  // The further unit goes into the separate list NumericsDefinitions, not into the single
  // NumericDefinitions filled above.
  AddSampleMember<TGClass_InputPropertyNumeric>(*numeric->NumericsDefinitions())
      ->SetPVString(TGClass_InputPropertyNumeric::PropertyUnitIdent, "°");
  AddSampleMember<TGClass_InputPropertyDependence>(*numeric->Dependencies())
      ->SetPVString(TGClass_InputPropertyDependence::ExpressionIdent, "c > 0");
  auto* text = AddSampleMember<TGClass_InputProperty>(AProperties);
  text->SetMacroName("Bodenart");
  // The type is set on two levels: iptp_text on the property, then tipt_Dict on its string
  // definitions, whose dictionary receives the code.
  text->SetPropertyType(iptp_text);
  text->StringDefinitions()->SetPropertyType(tipt_Dict);
  text->StringDefinitions()->Dictionary()->Codes()->CODE_Add("G", "Kies", "");
  auto* file = AddSampleMember<TGClass_InputProperty>(AProperties);
  file->SetMacroName("Ergebnisdatei");
  file->SetPropertyType(iptp_filename);
  file->FileNameDefinitions()->SetFileType(ipfnt_Out);
  // The grouping comes last because it stores the GUID of the text definition, which must have
  // been created by then.
  numeric->SetPVBoolean(TGClass_InputProperty::EditParameterGroupIdent, true);
  numeric->SetPVString(TGClass_InputProperty::ParameterGroupParamsIdent, text->PropertyGUID());
}

// One member of every class of the configuration, with texts that are no ASCII.
inline std::unique_ptr<TGClass_Korvel_Config> FilledKorvelConfig() {
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  config->SetPVString(TGClass_Korvel_Config::ConfigFileVersionIdent, "2.4 Ölsand");
  // Must run before the parameter reference and the unit assignment below, which both read item 0
  // of this list without a null check.
  AddSampleInputProperties(*config->InputProperties());
  config->DictionaryGroundBehaviour()->Codes()->CODE_Add("f", "fest", "");
  config->DictionaryGroundType()->Codes()->CODE_Add("T", "Ton", "");

  auto* analysis = static_cast<TGClass_Korvel_Analyse*>(
      config->Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass()));
  analysis->SetName("Grundbruch");
  analysis->SetExecuteApplication("$%VARNIKROOT$KERNEL/gb.exe");
  auto* model = static_cast<TGClass_Korvel_Analyse_Model*>(
      analysis->Models()->AddClassToCollection(TGClass_Korvel_Analyse_Model::StaticVarnikClass()));
  model->SetPVString(TGClass_Korvel_Analyse_Model::ModelNameIdent, "Modell A");
  auto* norm = static_cast<TGClass_Korvel_Analyse_Norm*>(
      model->Korvel_Norms()->AddClassToCollection(TGClass_Korvel_Analyse_Norm::StaticVarnikClass()));
  norm->SetName("DIN 4017");
  norm->GroundModel()->GroundBehaviours()->AddClassToCollection(
      TGClass_Korvel_Analyse_GM_GBehaviour::StaticVarnikClass());
  // The entry has no foundation type yet; its GUID is filled in further down, once the type has
  // been created.
  auto* entry = static_cast<TGClass_Korvel_Analyse_FD_Type*>(
      norm->Foundations()->AddClassToCollection(TGClass_Korvel_Analyse_FD_Type::StaticVarnikClass()));
  auto* ref = AddSampleMember<TGClass_InputPropertyRef>(*norm->AnalysisParameters());
  // The reference holds only the GUID of the numeric definition, not a pointer to it.
  ref->SetGUID(config->InputProperties()->CollectionItemClass(0)->GetPVString(TGClass_InputProperty::PropertyGUIDIdent));
  ref->SetAllowAutomaticValue(true);
  auto* translation = analysis->ParameterTranslations()->AddClassToCollection(
      TGClass_Korvel_ParameterTranslation::StaticVarnikClass());
  translation->SetPVString(TGClass_Korvel_ParameterTranslation::XMLNameIdent, "PHI");
  analysis->ExeResultTypes()->AddClassToCollection(TGClass_Korvel_Analyse_ExeResultType::StaticVarnikClass());

  auto* foundationClass = static_cast<TGClass_Korvel_FoundationClass*>(
      config->Korvel_FoundationClasses()->AddClassToCollection(TGClass_Korvel_FoundationClass::StaticVarnikClass()));
  foundationClass->SetName("Flachgründung");
  auto* type = static_cast<TGClass_Korvel_FoundationType*>(
      foundationClass->FoundationTypes()->AddClassToCollection(TGClass_Korvel_FoundationType::StaticVarnikClass()));
  type->SetName("Streifen");
  // Closes the link from the norm's entry to the type in the other branch of the tree.
  entry->SetFoundationTypeGUID(type->GUID());
  AddSampleMember<TGClass_KorvelO_Foundation>(*type->PreDefinedFoundations())->SetName("Streifen 1 m");

  auto* unit = static_cast<TGClass_Korvel_Unit*>(config->Korvel_UnitConfig()->KorvelUnits()->AddClassToCollection(
      TGClass_Korvel_Unit::StaticVarnikClass()));
  unit->SetLongName("Kilonewton");
  unit->SetShortName("kN");
  auto* system = static_cast<TGClass_Korvel_UnitSystem*>(
      config->Korvel_UnitConfig()->KorvelUnitSystems()->AddClassToCollection(
          TGClass_Korvel_UnitSystem::StaticVarnikClass()));
  system->SetName("SI");
  // Fetched again by position, since AddSampleInputProperties returns nothing. The cast relies on
  // item 0 being the numeric definition.
  auto* numeric = static_cast<TGClass_InputProperty*>(config->InputProperties()->CollectionItemClass(0));
  numeric->NumericDefinitions()->SetPropertyUnitGUID(unit->GUID());
  // The property takes its GUIDs as text; here that text is the single GUID of the system created
  // above.
  numeric->NumericDefinitions()->SetPVString(TGClass_InputPropertyNumeric::PropertyUnitSystemGUIDsIdent, system->GUID());
  return config;
}

}  // namespace varnik
