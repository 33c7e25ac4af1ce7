// A configuration for the input value tests: kN and MN in two unit systems, a force with both
// units, a dictionary text, a profile input with its profile value, a parameter group, a value
// a dependency hides and a file name; and a test foundation that answers as an analysis input
// owner under the foundation's class ID.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/tests/support/KorvelSample.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/VarnikClass.h"

namespace varnik {

// Installed as the process-wide configuration, where values outside one find their units.
struct TInputValuesSample {
  // The pointers below refer to objects inside the installed configuration and own nothing; they
  // are valid as long as it stays installed.
  TGClass_Korvel_Config* Config = nullptr;
  TGClass_Korvel_Unit* KN = nullptr;
  TGClass_Korvel_Unit* MN = nullptr;
  // GUIDs of the two unit systems: kN is used in SI, MN in Big.
  std::string SI;
  std::string Big;
  TGClass_InputProperty* Force = nullptr;
  TGClass_InputProperty* Soil = nullptr;
  TGClass_InputProperty* Depth = nullptr;
  TGClass_InputProperty* Profile = nullptr;
  TGClass_InputProperty* Leader = nullptr;
  TGClass_InputProperty* Member = nullptr;
  TGClass_InputProperty* Hidden = nullptr;
  TGClass_InputProperty* File = nullptr;

  TGClass_InputProperties& Properties() const { return *Config->Properties(); }

  TInputValuesSample() {
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    // Taken before the move, which leaves the local owner empty.
    Config = config.get();
    InstallKorvelConfig(std::move(config));
    TGClass_Korvel_UnitConfig& units = *Config->Korvel_UnitConfig();
    KN = AddSampleMember<TGClass_Korvel_Unit>(*units.KorvelUnits());
    KN->SetLongName("Kilonewton");
    KN->SetShortName("kN");
    MN = AddSampleMember<TGClass_Korvel_Unit>(*units.KorvelUnits());
    MN->SetLongName("Meganewton");
    MN->SetShortName("MN");
    SI = AddSampleMember<TGClass_Korvel_UnitSystem>(*units.KorvelUnitSystems())->GUID();
    Big = AddSampleMember<TGClass_Korvel_UnitSystem>(*units.KorvelUnitSystems())->GUID();

    Force = AddProperty("F", "Last", iptp_numeric);
    TGClass_InputPropertyNumeric& kn = *Force->NumericDefinitions();
    // The two definitions describe the same load in different units. The default of 10 kN equals
    // 0.01 MN, and the list 1,2 in kN equals 0.001,0.002 in MN, so a change of unit system should
    // show matching values. MN needs three decimals because 0.001 would be lost with two.
    SetNumeric(kn, KN->GUID(), SI, 2, 10, "1,2");
    // The limits are nested: 0 to 100 is the permitted range, and 5 to 50 the range without a
    // warning. A load of 3, for example, is permitted but lies below the warning limit. They are
    // set for kN; the MN definition is given none.
    kn.SetPVReal(TGClass_InputPropertyNumeric::MinValueIdent, 0);
    kn.SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 100);
    kn.SetPVReal(TGClass_InputPropertyNumeric::MinValueWarningIdent, 5);
    kn.SetPVReal(TGClass_InputPropertyNumeric::MaxValueWarningIdent, 50);
    // Switches on choosing from the list, stepping and leaving the value out, so one property
    // serves the tests of these input kinds.
    for (const std::int32_t ident : {TGClass_InputPropertyNumeric::AllowInputTypeListIdent,
                                     TGClass_InputPropertyNumeric::AllowInputTypeIncrementIdent,
                                     TGClass_InputPropertyNumeric::AllowInputTypeNoValueIdent})
      kn.SetPVBoolean(ident, true);
    SetNumeric(*AddSampleMember<TGClass_InputPropertyNumeric>(*Force->NumericsDefinitions()), MN->GUID(), Big, 3, 0.01,
               "0.001,0.002");

    Soil = AddProperty("Boden", "Bodenart", iptp_text);
    // Makes the text a dictionary choice with two codes: G stands for Kies and S for Sand.
    Soil->StringDefinitions()->SetPropertyType(tipt_Dict);
    Soil->StringDefinitions()->Dictionary()->Codes()->CODE_Add("G", "Kies", "");
    Soil->StringDefinitions()->Dictionary()->Codes()->CODE_Add("S", "Sand", "");

    // Created before Depth, which stores this property's GUID as its profile parameter.
    Profile = AddProperty("Wert", "Wert", iptp_numeric);
    Depth = AddProperty("Tiefe", "Tiefe", iptp_numeric);
    Depth->NumericDefinitions()->SetPVBoolean(TGClass_InputPropertyNumeric::EditProfileIdent, true);
    Depth->NumericDefinitions()->SetPVString(TGClass_InputPropertyNumeric::ProfileParamIdent, Profile->PropertyGUID());

    Leader = AddProperty("G1", "Gruppe", iptp_numeric);
    Member = AddProperty("G2", "Mitglied", iptp_numeric);
    // Leader opens the group and lists its parameters by GUID; Member is the single entry, so it
    // must exist by now.
    Leader->SetPVBoolean(TGClass_InputProperty::EditParameterGroupIdent, true);
    Leader->SetPVString(TGClass_InputProperty::ParameterGroupParamsIdent, Member->PropertyGUID());

    Hidden = AddProperty("H", "Versteckt", iptp_numeric);
    // The expression refers to Force by its macro name F. With the default of 10 the comparison 10
    // > 50 is false, and at exactly 50 it is still false; 51 makes it true. Renaming the macro of
    // Force would break this link.
    AddSampleMember<TGClass_InputPropertyDependence>(*Hidden->Dependencies())
        ->SetPVString(TGClass_InputPropertyDependence::ExpressionIdent, "$%F$ > 50");

    File = AddProperty("Datei", "Datei", iptp_filename);
    // Built after the last property is added, so that the index covers all eight.
    Properties().BuildIndex();
  }

  TGClass_InputProperty* AddProperty(std::string_view AMacro, std::string_view ADescription, TInputPropertyType AType) {
    auto* property = AddSampleMember<TGClass_InputProperty>(Properties());
    property->SetMacroName(AMacro);
    property->SetDescription(ADescription);
    // The XML name is derived from the macro name, so F becomes F_XML and the two can never be
    // confused in a test.
    property->SetPVString(TGClass_InputProperty::XMLNameIdent, std::string(AMacro) + "_XML");
    property->SetPropertyType(AType);
    // The new property is already counted, so the numbers start at 1 and follow the order of
    // creation: F gets 1, Boden 2, Wert 3, Tiefe 4. Moving an AddProperty call changes the sort
    // order.
    property->SortID = Properties().Count();
    return property;
  }

  // Sets what both definitions of Force need. Limits and permitted input kinds are left to the
  // caller, since they differ between the two.
  static void SetNumeric(TGClass_InputPropertyNumeric& ANumeric, const std::string& AUnit, const std::string& ASystem,
                         std::uint8_t ADecimals, double ADefault, std::string_view AList) {
    ANumeric.SetPropertyUnitGUID(AUnit);
    ANumeric.SetPVString(TGClass_InputPropertyNumeric::PropertyUnitSystemGUIDsIdent, ASystem);
    ANumeric.SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, ADecimals);
    ANumeric.SetPVReal(TGClass_InputPropertyNumeric::DefaultValueIdent, ADefault);
    ANumeric.SetPVString(TGClass_InputPropertyNumeric::DefaultValueListIdent, AList);
  }
};

// An analysis object under the foundation's class ID (a placeholder there): it counts the
// preparations asked of it.
class TTestFoundation : public TG_Varnik, public IAnalysisInputOwner {
 public:
  // The description is built at the first call from the registered foundation class and then kept,
  // so the classes must be registered before a test creates this object.
  static const TVarnikClass& StaticVarnikClass() {
    static const TVarnikClass info("TTestFoundation", VarnikClassRegistry().GetVarnikClass(kKorvelO_FoundationClassID),
                                   [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                     return std::make_unique<TTestFoundation>();
                                   });
    return info;
  }
  const TVarnikClass& VarnikClass() const override { return StaticVarnikClass(); }

  // Counts the request and does nothing else, so tests can check that values ask their owner to
  // prepare.
  void PrepareProperties() override { ++Preparations; }
  bool IsGenerator() const override { return Generator; }
  std::string FoundationTypeGUID() const override { return TypeGUID; }
  TKorvelAnalysisProcessType AnalysisProcessType() const override { return ganltp_basic; }

  int Preparations = 0;
  // Not a generator unless a test says so, and the foundation type is empty; the process type is
  // fixed to basic.
  bool Generator = false;
  std::string TypeGUID;
};

}  // namespace varnik
