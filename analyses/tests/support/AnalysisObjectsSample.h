// A configuration for the tests of the analyses of an object: two foundation classes (one type
// with sections), an analysis with the replacing model and an exclusive norm, one depending on
// it, an independent one, a post-processing one, the spudcan models, an inactive one and two
// depending on each other; and test owners under the classes of ground model, foundation and
// execution.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/tests/support/KorvelSample.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/VarnikClass.h"

namespace varnik {

// An analysis object under one of the three owner class IDs (placeholders there): it counts the
// preparations asked of it and answers what the test sets.
template <std::uint16_t ClassID>
class TTestAnalysisOwner : public TG_Varnik, public IAnalysisInputOwner {
 public:
  // Each class ID gives its own template instance with its own static description, and the ID in
  // the name keeps the names apart. The base class is looked up in the registry once, at the first
  // call, and then kept, so the core and analysis classes must be registered before that.
  static const TVarnikClass& StaticVarnikClass() {
    static const TVarnikClass info("TTestAnalysisOwner" + std::to_string(ClassID),
                                   VarnikClassRegistry().GetVarnikClass(ClassID),
                                   [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                     return std::make_unique<TTestAnalysisOwner>();
                                   });
    return info;
  }
  const TVarnikClass& VarnikClass() const override { return StaticVarnikClass(); }

  // Counts calls instead of preparing anything, so a test can tell whether and how often the code
  // under test asked for it.
  void PrepareProperties() override { ++Preparations; }
  bool IsGenerator() const override { return Generator; }
  std::string FoundationTypeGUID() const override { return TypeGUID; }
  TKorvelAnalysisProcessType AnalysisProcessType() const override { return ProcessType; }

  // The collection is made at the first call and remembered; later calls return the same one, so a
  // test can call this repeatedly without adding a second collection.
  TGClass_KorvelO_Analyses& Analyses() {
    if (FAnalyses == nullptr)
      FAnalyses = static_cast<TGClass_KorvelO_Analyses*>(AddClassToCollection(kKorvelO_AnalysesClassID));
    return *FAnalyses;
  }

  // The four public fields are the switches and the counter of the test. Untouched, the owner is a
  // generator with basic processing and an empty foundation type GUID.
  int Preparations = 0;
  bool Generator = true;
  std::string TypeGUID;
  TKorvelAnalysisProcessType ProcessType = ganltp_basic;

 private:
  // A plain pointer to the collection added to this object; nothing here deletes it.
  TGClass_KorvelO_Analyses* FAnalyses = nullptr;
};

using TTestGroundModel = TTestAnalysisOwner<kKorvelO_GroundMassClassID>;
using TTestFoundationOwner = TTestAnalysisOwner<kKorvelO_FoundationClassID>;
using TTestExecution = TTestAnalysisOwner<kKorvelO_AnalyseExecuteClassID>;

// Constructing one replaces the installed configuration with this sample. Tests name its members
// by the GUID constants, which are fixed so that expected orders and references can be written
// down. The objects themselves are reached through Config.
struct TAnalysisObjectsSample {
  // Foundation classes and types.
  static constexpr std::string_view FC1 = "{F0000000-0000-0000-0000-000000000001}";
  static constexpr std::string_view FC2 = "{F0000000-0000-0000-0000-000000000002}";
  static constexpr std::string_view T1 = "{F1000000-0000-0000-0000-000000000001}";
  static constexpr std::string_view T2 = "{F1000000-0000-0000-0000-000000000002}";
  static constexpr std::string_view T3 = "{F1000000-0000-0000-0000-000000000003}";
  // Analyses.
  static constexpr std::string_view A = "{A0000000-0000-0000-0000-00000000000A}";
  static constexpr std::string_view B = "{A0000000-0000-0000-0000-00000000000B}";
  static constexpr std::string_view C = "{A0000000-0000-0000-0000-00000000000C}";
  static constexpr std::string_view D = "{A0000000-0000-0000-0000-00000000000D}";
  static constexpr std::string_view P = "{A0000000-0000-0000-0000-0000000000FF}";
  static constexpr std::string_view S = "{A0000000-0000-0000-0000-0000000000EE}";
  static constexpr std::string_view I = "{A0000000-0000-0000-0000-0000000000DD}";
  static constexpr std::string_view Y1 = "{A0000000-0000-0000-0000-0000000000C1}";
  static constexpr std::string_view Y2 = "{A0000000-0000-0000-0000-0000000000C2}";
  // Models and norms of A: M1 replaces the old model; M2 holds the exclusive norms.
  static constexpr std::string_view M1 = kReplacingModelGUID;
  // M2 belongs to A together with M1. E1 is its plain default norm, while X1 and X2 carry the
  // exclusive flags.
  static constexpr std::string_view M2 = "{B0000000-0000-0000-0000-000000000002}";
  static constexpr std::string_view N1 = "{C0000000-0000-0000-0000-0000000000A1}";
  static constexpr std::string_view N2 = "{C0000000-0000-0000-0000-0000000000A2}";
  static constexpr std::string_view N3 = "{C0000000-0000-0000-0000-0000000000A3}";
  static constexpr std::string_view E1 = "{C0000000-0000-0000-0000-0000000000E1}";
  static constexpr std::string_view X1 = "{C0000000-0000-0000-0000-0000000000E2}";
  static constexpr std::string_view X2 = "{C0000000-0000-0000-0000-0000000000E3}";
  // The exclusive norm of C, so that exclusiveness can be tested in an analysis other than A.
  static constexpr std::string_view CX = "{C0000000-0000-0000-0000-0000000000C2}";
  static constexpr std::string_view M5 = "{B0000000-0000-0000-0000-000000000005}";

  TGClass_Korvel_Config* Config = nullptr;

  TAnalysisObjectsSample() {
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    // The pointer is taken before the move, since the local owner is empty afterwards. Config does
    // not own the object; it is valid as long as the installed configuration stays in place.
    Config = config.get();
    InstallKorvelConfig(std::move(config));
    // T1 and T2 share the class FC1, while T3 stands alone in FC2. A selection by class and a
    // selection by type thus give different results.
    auto* fc1 = Member<TGClass_Korvel_FoundationClass>(*Config->Korvel_FoundationClasses(), FC1);
    auto* t1 = Member<TGClass_Korvel_FoundationType>(*fc1->FoundationTypes(), T1);
    t1->SetName("Streifen");
    // T1 gets sections and a name for them; T2 and T3 keep the defaults, so both cases are
    // present.
    t1->SetPVBoolean(TGClass_Korvel_FoundationType::HasSectionsIdent, true);
    t1->SetPVString(TGClass_Korvel_FoundationType::SectionsNameIdent, "Abschnitte");
    Member<TGClass_Korvel_FoundationType>(*fc1->FoundationTypes(), T2)->SetName("Einzel");
    auto* fc2 = Member<TGClass_Korvel_FoundationClass>(*Config->Korvel_FoundationClasses(), FC2);
    Member<TGClass_Korvel_FoundationType>(*fc2->FoundationTypes(), T3)->SetName("Pfahl");

    TGClass_Korvel_Analyse* a = Analysis(A, "Grundbruch");
    TGClass_Korvel_Analyse_Model* m1 = Model(*a, M1, "Sicherheitskonzept", "safety");
    // N1 is the default and serves T1; N2 is not a default and serves T2. Choosing by default flag
    // and choosing by foundation type can therefore be told apart.
    Norm(*m1, N1, "EC 7", "EC7", true, T1);
    Norm(*m1, N2, "DIN 1054", "DIN1054", false, T2);
    // N3 has the same default flag and foundation type as N1 and differs in being inactive. Code
    // that skipped the activity check would find two defaults for T1 in this model.
    Norm(*m1, N3, "Alt", "old", true, T1)->SetIsActive(false);
    TGClass_Korvel_Analyse_Model* m2 = Model(*a, M2, "Bodenmodell", "soil");
    Norm(*m2, E1, "Mohr", "mohr", true, T1);
    // X1 is exclusive for the analysis and for the ground model, X2 for the foundation alone.
    // Neither is a default, so they do not compete with E1 as the starting norm.
    TGClass_Korvel_Analyse_Norm* x1 = Norm(*m2, X1, "Exklusiv", "excl", false, T1);
    x1->SetPVBoolean(TGClass_Korvel_Analyse_Norm::UseForExclusiveAnalysisIdent, true);
    x1->SetPVBoolean(TGClass_Korvel_Analyse_Norm::UseForExclusiveGroundModelIdent, true);
    Norm(*m2, X2, "Nur Gründung", "fdonly", false, T1)
        ->SetPVBoolean(TGClass_Korvel_Analyse_Norm::UseForExclusiveFoundationIdent, true);

    TGClass_Korvel_Analyse* b = Analysis(B, "Setzung");
    // B refers to A by GUID, which makes A the analysis that has to come first when the two are
    // put in order.
    b->SetDependOnAnalysisGUID(A);
    Norm(*Model(*b, "{B0000000-0000-0000-0000-000000000003}", "Setzungsmodell", "settle"),
         "{C0000000-0000-0000-0000-0000000000B1}", "Steinbrenner", "stb", true, T1);
    TGClass_Korvel_Analyse* c = Analysis(C, "Gleiten");
    TGClass_Korvel_Analyse_Model* slide = Model(*c, "{B0000000-0000-0000-0000-000000000004}", "Gleitmodell", "slide");
    // Both norms of C serve T3, so C is tied to the foundation class FC2, unlike A, B and D, whose
    // norms serve T1 or T2.
    Norm(*slide, "{C0000000-0000-0000-0000-0000000000C1}", "Reibung", "fric", true, T3);
    Norm(*slide, CX, "Exklusiv C", "exclc", false, T3)
        ->SetPVBoolean(TGClass_Korvel_Analyse_Norm::UseForExclusiveAnalysisIdent, true);
    TGClass_Korvel_Analyse* d = Analysis(D, "Kippen");
    Norm(*Model(*d, "{B0000000-0000-0000-0000-000000000006}", "Kippmodell", "tilt"),
         "{C0000000-0000-0000-0000-0000000000D1}", "Kante", "edge", true, T2);
    // P has no models or norms. Its link to A runs through a result type that holds A's GUID, not
    // through a dependency as in B.
    TGClass_Korvel_Analyse* p = Analysis(P, "Auswertung");
    p->SetAnalysisProcessType(ganltp_postprocessing);
    p->ExeResultTypes()
        ->AddClassToCollection(TGClass_Korvel_Analyse_ExeResultType::StaticVarnikClass())
        ->SetPVString(TGClass_Korvel_Analyse_ExeResultType::ResultAnalysisTypeGUIDIdent, A);
    TGClass_Korvel_Analyse* s = Analysis(S, "Spudcan");
    // The empty foundation type leaves this norm without a foundation entry, so it is bound to no
    // type.
    Norm(*Model(*s, kSpudcanModelAGUID, "Eindringung", "pen"), "{CCE88892-D789-40B4-AFE9-FC70D4459A66}", "SNAME",
         "sname", true, "");
    // This model gets no norm, which gives the tests a model with an empty norm list.
    Model(*s, kSpudcanModelBGUID, "Stabilität", "stab");
    // An ordinary model beside the two spudcan models, so that code treating those two specially
    // has something to tell them from.
    Norm(*Model(*s, M5, "Sonstiges", "misc"), "{C0000000-0000-0000-0000-0000000000F5}", "Rest", "rest", true, "");
    Analysis(I, "Inaktiv")->SetIsActive(false);
    // Y1 names Y2 before Y2 exists, which works because the dependency is set as a GUID. Following
    // it goes from Y1 to Y2 and back to Y1, so a walk along dependencies ends here only if it
    // notices the circle.
    Analysis(Y1, "Kreis 1")->SetDependOnAnalysisGUID(Y2);
    Analysis(Y2, "Kreis 2")->SetDependOnAnalysisGUID(Y1);
    // Comes last, when every member has its final GUID, so that the indexes cover the whole
    // sample.
    Config->BuildIndexes();
  }

  // Adds a member of class T and gives it the fixed GUID. The GUID is set before the pointer is
  // returned, so callers can refer to the member at once.
  template <class T>
  static T* Member(TG_Varnik& ACollection, std::string_view AGUID) {
    T* member = AddSampleMember<T>(ACollection);
    member->SetGUID(AGUID);
    return member;
  }
  // Const although it adds to the configuration: Config is a pointer to a non-const object, and
  // the pointer itself does not change.
  TGClass_Korvel_Analyse* Analysis(std::string_view AGUID, std::string_view AName) const {
    auto* analysis = Member<TGClass_Korvel_Analyse>(*Config->Korvel_Analyses(), AGUID);
    analysis->SetName(AName);
    return analysis;
  }
  static TGClass_Korvel_Analyse_Model* Model(TGClass_Korvel_Analyse& AAnalysis, std::string_view AGUID,
                                             std::string_view AName, std::string_view AXMLName) {
    auto* model = Member<TGClass_Korvel_Analyse_Model>(*AAnalysis.Models(), AGUID);
    model->SetPVString(TGClass_Korvel_Analyse_Model::ModelNameIdent, AName);
    model->SetPVString(TGClass_Korvel_Analyse_Model::ModelXMLTagNameIdent, AXMLName);
    return model;
  }
  // Returns the norm so that a caller can chain the rarer settings, such as inactive or exclusive,
  // instead of passing more parameters.
  static TGClass_Korvel_Analyse_Norm* Norm(TGClass_Korvel_Analyse_Model& AModel, std::string_view AGUID,
                                           std::string_view AName, std::string_view AXMLName, bool ADefault,
                                           std::string_view AFoundationType) {
    auto* norm = Member<TGClass_Korvel_Analyse_Norm>(*AModel.Korvel_Norms(), AGUID);
    norm->SetName(AName);
    norm->SetPVString(TGClass_Korvel_Analyse_Norm::XMLNameIdent, AXMLName);
    norm->SetUseAsDefault(ADefault);
    // With T1, for example, the norm gets one foundation entry naming T1; with an empty string
    // Foundations stays as created.
    if (!AFoundationType.empty())
      AddSampleMember<TGClass_Korvel_Analyse_FD_Type>(*norm->Foundations())->SetFoundationTypeGUID(AFoundationType);
    return norm;
  }
};

}  // namespace varnik
