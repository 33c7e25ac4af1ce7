// Analyses of an object: stored form, alignment with the configured models, rebuilding with the
// spudcan norms, dependencies added and guarding deletion, the series, the offers of the four
// places, the needed norms of an execution, validation and display texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/Clipboard.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/PassThrough.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

using TSample = TAnalysisObjectsSample;
// Model GUID and norm GUIDs of each model norm, in order.
using TNormRows = std::vector<std::pair<std::string, std::string>>;

class KorvelAnalyseTest : public TKorvelTest {
 protected:
  KorvelAnalyseTest() : TKorvelTest("KorvelAnalyseTest") {}

  static TGClass_KorvelO_Analyse* Added(TGClass_KorvelO_Analyses& AAnalyses, std::string_view AGUID) {
    auto* analyse = static_cast<TGClass_KorvelO_Analyse*>(
        AAnalyses.AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
    analyse->SetGUID(AGUID);
    analyse->AfterUserAddCollectionItem();
    return analyse;
  }
  // An analysis as a file holds it, its model norms set by hand.
  static std::unique_ptr<TGClass_KorvelO_Analyse> Stored(std::string_view AGUID, const TNormRows& ANorms) {
    auto analyse = TG_Varnik::CreateRoot<TGClass_KorvelO_Analyse>();
    for (const auto& [model, norms] : ANorms) {
      auto* norm = static_cast<TGClass_KorvelO_ModelNorm*>(
          analyse->ModelNorms()->AddClassToCollection(TGClass_KorvelO_ModelNorm::StaticVarnikClass()));
      norm->SetModelGUID(model);
      norm->SetNormGUIDs(norms);
    }
    analyse->SetGUID(AGUID);
    return analyse;
  }
  static std::vector<std::uint8_t> StreamBytes(TG_Varnik& AObject) {
    TVarnikStream stream;
    AObject.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
  static std::unique_ptr<TG_Varnik> Loaded(std::uint16_t AClassID, const std::vector<std::uint8_t>& ABytes) {
    TVarnikStream stream;
    stream.Write(ABytes.data(), static_cast<std::int64_t>(ABytes.size()));
    stream.SetPosition(0);
    std::unique_ptr<TG_Varnik> again = CreateRootByClassID(AClassID);
    again->LoadVarnikClassFromStream(stream);
    return again;
  }
  static TNormRows Rows(const TGClass_KorvelO_Analyse& AAnalyse) {
    TNormRows rows;
    const TGClass_KorvelO_ModelNorms& norms = *AAnalyse.ModelNorms();
    for (std::int32_t i = 0; i < norms.Count(); ++i)
      rows.emplace_back(norms.ModelNorm(i)->ModelGUID(), norms.ModelNorm(i)->NormGUIDs());
    return rows;
  }
  static std::vector<std::string> GUIDs(const TGClass_KorvelO_Analyses& AAnalyses) {
    std::vector<std::string> guids;
    for (std::int32_t i = 0; i < AAnalyses.Count(); ++i) guids.push_back(AAnalyses.Analyse(i)->GUID());
    return guids;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSample S;
};

TEST_F(KorvelAnalyseTest, ClassesRoundTripByteForByteAloneAndInsideTheirFoundation) {
  std::unique_ptr<TG_Varnik> owner = CreateRootByClassID(kKorvelO_FoundationClassID);
  // The foundation's analyses (item 8).
  auto* analyses = static_cast<TGClass_KorvelO_Analyses*>(ChildOf(*owner, 8));
  ASSERT_NE(analyses, nullptr);
  Added(*analyses, TSample::B);
  analyses->Analyse(0)->ModelNorms()->ModelNorm(0)->SetUseNormInAnalysisName(true);
  // An analysis the configuration does not know keeps what it holds.
  analyses->InsertClassCopyToCollection(0, Stored("{99999999-0000-0000-0000-000000000000}",
                                                  {{"{B0000000-0000-0000-0000-000000000099}", "{X}, Ölnorm"}})
                                               .get());
  ASSERT_EQ(GUIDs(*analyses), (std::vector<std::string>{"{99999999-0000-0000-0000-000000000000}", TSample::A.data(),
                                                         TSample::B.data()}));
  TGClass_KorvelO_Analyse& a = *analyses->Analyse(1);
  const std::vector<std::pair<std::uint16_t, TG_Varnik*>> objects = {
      {kKorvelO_AnalyseClassID, &a},
      {kKorvelO_AnalysesClassID, analyses},
      {kKorvelO_ModelNormClassID, a.ModelNorms()->ModelNorm(1)},
      {kKorvelO_ModelNormsClassID, a.ModelNorms()},
      {kKorvelO_FoundationClassID, owner.get()}};
  for (const auto& [id, object] : objects) {
    SCOPED_TRACE(id);
    // As a root: a child stores its ident, a reloaded root has none.
    const std::vector<std::uint8_t> bytes = StreamBytes(*object->CreateRootClassCopy());
    EXPECT_EQ(StreamBytes(*Loaded(id, bytes)), bytes);
  }
  std::unique_ptr<TG_Varnik> again = Loaded(kKorvelO_FoundationClassID, StreamBytes(*owner));
  EXPECT_NE(dynamic_cast<IAnalysisInputOwner*>(again.get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_KorvelO_Analyses*>(ChildOf(*again, 8)), nullptr);

  // Without a configuration nothing is aligned either.
  std::unique_ptr<TGClass_Korvel_Config> config = InstallKorvelConfig(nullptr);
  const std::vector<std::uint8_t> bytes = StreamBytes(*analyses->CreateRootClassCopy());
  EXPECT_EQ(StreamBytes(*Loaded(kKorvelO_AnalysesClassID, bytes)), bytes);
  InstallKorvelConfig(std::move(config));
}

TEST_F(KorvelAnalyseTest, LoadingAlignsTheModelNormsWithTheConfiguredModels) {
  const std::string n1 = std::string(TSample::N1);
  const std::string n2 = std::string(TSample::N2);
  const std::string m1 = std::string(TSample::M1);
  const std::string m2 = std::string(TSample::M2);
  const std::string old = std::string(kReplacedModelGUID);
  const std::string e1 = std::string(TSample::E1);
  struct TCase {
    const char* Name;
    TNormRows Stored;
    TNormRows Loaded;
  };
  const TCase cases[] = {
      {"the replaced model hands its norms on", {{m2, e1}, {old, n2}}, {{m1, n2}, {m2, e1}}},
      {"an empty replaced selection leaves the defaults", {{old, ""}}, {{m1, n1}, {m2, e1}}},
      {"reordered by the configuration", {{m2, e1}, {m1, n2}}, {{m1, n2}, {m2, e1}}},
      {"a missing model takes its defaults", {{m2, ""}}, {{m1, n1}, {m2, ""}}},
      {"norms the model lacks go, the order stays", {{m1, n2 + " , {FFFF}," + n1}, {m2, e1}}, {{m1, n2 + "," + n1}, {m2, e1}}},
      {"a model no longer configured goes", {{"{B0000000-0000-0000-0000-0000000000AA}", n1}, {m1, n1}, {m2, e1}},
       {{m1, n1}, {m2, e1}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TG_Varnik> loaded = Loaded(kKorvelO_AnalyseClassID, StreamBytes(*Stored(TSample::A, c.Stored)));
    EXPECT_EQ(Rows(static_cast<TGClass_KorvelO_Analyse&>(*loaded)), c.Loaded);
  }
  // An analysis the configuration does not know keeps its model norms as stored.
  const TNormRows unknown = {{old, n1}, {m2, "{FFFF}"}};
  std::unique_ptr<TG_Varnik> loaded = Loaded(kKorvelO_AnalyseClassID, StreamBytes(*Stored("{0}", unknown)));
  EXPECT_EQ(Rows(static_cast<TGClass_KorvelO_Analyse&>(*loaded)), unknown);
}

TEST_F(KorvelAnalyseTest, PreparedModelNormsTakeTheDefaultsOrTheSpudcanNorms) {
  auto owner = TG_Varnik::CreateRoot<TTestGroundModel>();
  TGClass_KorvelO_Analyse* spudcan = Added(owner->Analyses(), TSample::S);
  EXPECT_EQ(owner->Preparations, 1);
  EXPECT_EQ(Rows(*spudcan), (TNormRows{{std::string(kSpudcanModelAGUID), "{CCE88892-D789-40B4-AFE9-FC70D4459A66}"},
                                       {std::string(kSpudcanModelBGUID), ""},
                                       {std::string(TSample::M5), "{C0000000-0000-0000-0000-0000000000F5}"}}));
  spudcan->PrepareModelNorms(true);
  EXPECT_EQ(owner->Preparations, 2);
  EXPECT_EQ(Rows(*spudcan), (TNormRows{{std::string(kSpudcanModelAGUID), std::string(kSpudcanModelANorms)},
                                       {std::string(kSpudcanModelBGUID), std::string(kSpudcanModelBNorms)},
                                       {std::string(TSample::M5), ""}}));
  // Without a configured analysis the model norms go and the owner is not asked.
  spudcan->SetGUID("{0}");
  spudcan->PrepareModelNorms(false);
  EXPECT_EQ(spudcan->ModelNorms()->Count(), 0);
  EXPECT_EQ(owner->Preparations, 2);

  // A pre-defined foundation completes its model norms without touching the existing ones.
  TGClass_KorvelO_Analyse* a = Added(owner->Analyses(), TSample::A);
  a->ModelNorms()->AtDelete(0);
  a->ModelNorms()->ModelNorm(0)->SetNormGUIDs(TSample::X1);
  a->ModelNorms()->BuildupModelNorms(*a->AnalyseConfig());
  EXPECT_EQ(Rows(*a), (TNormRows{{std::string(TSample::M2), std::string(TSample::X1)},
                                 {std::string(TSample::M1), std::string(TSample::N1)}}));
}

TEST_F(KorvelAnalyseTest, AddingAnAnalysisInsertsWhatItDependsOnOnceAndTheSeriesFollowsIt) {
  auto owner = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_Analyses& analyses = owner->Analyses();
  TGClass_KorvelO_Analyse* b = Added(analyses, TSample::B);
  EXPECT_EQ(GUIDs(analyses), (std::vector<std::string>{TSample::A.data(), TSample::B.data()}));
  EXPECT_EQ(analyses.Analyse(0)->ModelNorms()->Count(), 2);
  Added(analyses, TSample::B);
  EXPECT_EQ(GUIDs(analyses), (std::vector<std::string>{TSample::A.data(), TSample::B.data(), TSample::B.data()}));

  std::vector<TGClass_KorvelO_Analyse*> serie;
  analyses.GetAnalysisSerie(b, serie);
  EXPECT_EQ(serie, (std::vector<TGClass_KorvelO_Analyse*>{b, analyses.Analyse(0)}));
  EXPECT_EQ(analyses.FindSubAnalysis(*analyses.Analyse(0)), nullptr);

  // Two analyses depending on each other: one insertion, a series of two.
  auto circle = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_Analyse* y1 = Added(circle->Analyses(), TSample::Y1);
  ASSERT_EQ(GUIDs(circle->Analyses()), (std::vector<std::string>{TSample::Y2.data(), TSample::Y1.data()}));
  serie.clear();
  circle->Analyses().GetAnalysisSerie(y1, serie);
  EXPECT_EQ(serie, (std::vector<TGClass_KorvelO_Analyse*>{y1, circle->Analyses().Analyse(0)}));
}

TEST_F(KorvelAnalyseTest, AnAnalysisAnotherPresentOneNeedsCannotBeDeleted) {
  auto owner = TG_Varnik::CreateRoot<TTestGroundModel>();
  TGClass_KorvelO_Analyses& analyses = owner->Analyses();
  TGClass_KorvelO_Analyse* a = Added(analyses, TSample::A);
  std::string message = "old";
  EXPECT_TRUE(analyses.CanDeleteCollectionItem(a, message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(analyses.IsDependedOnAnalysis(TSample::A));
  TGClass_KorvelO_Analyse* b = Added(analyses, TSample::B);
  EXPECT_FALSE(analyses.CanDeleteCollectionItem(a, message));
  EXPECT_EQ(message, "The analysis 'Grundbruch' is required to perform the analysis 'Setzung' and can not be deleted.");
  EXPECT_TRUE(analyses.IsDependedOnAnalysis(TSample::A));
  EXPECT_TRUE(analyses.CanDeleteCollectionItem(b, message));
  EXPECT_EQ(message, "");
  // An analysis without a GUID is needed by none, though configured analyses depend on nothing.
  TGClass_KorvelO_Analyse* blank = Added(analyses, "");
  EXPECT_TRUE(analyses.CanDeleteCollectionItem(blank, message));
  const int before = owner->Preparations;
  analyses.AfterDeleteCollectionItem(kKorvelO_AnalyseClassID);
  b->BeforeLeaveNode();
  EXPECT_EQ(owner->Preparations, before + 2);
}

TEST_F(KorvelAnalyseTest, EachPlaceOffersItsConfiguredAnalyses) {
  const auto offered = [](const TGClass_KorvelO_Analyses& AAnalyses) {
    std::vector<std::unique_ptr<TG_Varnik>> classes;
    EXPECT_EQ(AAnalyses.SelectNewClasses(classes), GetResourceText(kMsgAnalysisTypes));
    std::vector<std::string> guids;
    for (const auto& cls : classes) guids.push_back(static_cast<TGClass_KorvelO_Analyse&>(*cls).GUID());
    return guids;
  };
  using TGUIDs = std::vector<std::string>;
  const TGUIDs basic = {TSample::A.data(), TSample::B.data(), TSample::C.data(), TSample::D.data(),
                        TSample::S.data(), TSample::Y1.data(), TSample::Y2.data()};

  auto foundation = TG_Varnik::CreateRoot<TTestFoundationOwner>();
  EXPECT_EQ(offered(foundation->Analyses()), TGUIDs{});
  foundation->TypeGUID = TSample::T2;
  EXPECT_EQ(offered(foundation->Analyses()), (TGUIDs{TSample::A.data(), TSample::D.data()}));
  foundation->TypeGUID = TSample::T1;
  Added(foundation->Analyses(), TSample::A);
  EXPECT_EQ(offered(foundation->Analyses()), (TGUIDs{TSample::B.data()}));
  // A foundation without a type is offered nothing.
  std::unique_ptr<TG_Varnik> untyped = CreateRootByClassID(kKorvelO_FoundationClassID);
  EXPECT_EQ(offered(*static_cast<TGClass_KorvelO_Analyses*>(ChildOf(*untyped, 8))), TGUIDs{});

  auto groundModel = TG_Varnik::CreateRoot<TTestGroundModel>();
  EXPECT_EQ(offered(groundModel->Analyses()), basic);

  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  execution->ProcessType = ganltp_postprocessing;
  EXPECT_EQ(offered(execution->Analyses()), (TGUIDs{TSample::P.data()}));
  execution->ProcessType = ganltp_basic;
  EXPECT_EQ(offered(execution->Analyses()), basic);
  // With analyses present: the same first foundation class; with exclusive norms selected only
  // those depending on a present analysis.
  TGClass_KorvelO_Analyse* a = Added(execution->Analyses(), TSample::A);
  EXPECT_EQ(offered(execution->Analyses()), (TGUIDs{TSample::B.data(), TSample::D.data()}));
  a->ModelNorms()->ModelNorm(1)->SetNormGUIDs(TSample::X1);
  EXPECT_EQ(offered(execution->Analyses()), (TGUIDs{TSample::B.data()}));
  a->SetGUID("{0}");
  EXPECT_EQ(offered(execution->Analyses()), TGUIDs{});
}

TEST_F(KorvelAnalyseTest, AnExecutionSuitsObjectsHoldingEveryAnalysisAndSelectedNorm) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  auto groundModel = TG_Varnik::CreateRoot<TTestGroundModel>();
  TGClass_KorvelO_Analyses& needed = execution->Analyses();
  TGClass_KorvelO_Analyses& object = groundModel->Analyses();
  EXPECT_FALSE(needed.HasNeededParams(object));
  Added(needed, TSample::A);
  EXPECT_FALSE(needed.HasNeededParams(object));
  TGClass_KorvelO_Analyse* held = Added(object, TSample::A);
  EXPECT_TRUE(needed.HasNeededParams(object));
  TGClass_KorvelO_ModelNorm& heldNorm = *held->ModelNorms()->ModelNorm(0);
  struct TCase {
    std::string Held;
    std::string Needed;
    bool Suits;
  };
  const std::string n1 = std::string(TSample::N1);
  const std::string n2 = std::string(TSample::N2);
  const TCase cases[] = {
      {n1 + "," + n2, n1, true},
      {"{c0000000-0000-0000-0000-0000000000a1}", n1, true},  // norms compared ignoring case
      {n1, n1 + "," + n2, false},
      {n1, "", false},  // every needed model norm needs a norm
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Held + " / " + c.Needed);
    heldNorm.SetNormGUIDs(c.Held);
    needed.Analyse(0)->ModelNorms()->ModelNorm(0)->SetNormGUIDs(c.Needed);
    EXPECT_EQ(needed.HasNeededParams(object), c.Suits);
  }
  // The model GUID is compared exactly.
  EXPECT_FALSE(object.HasModelNorm("{1f6e8c9c-5ed6-4657-9aa8-97e023114cd2}", n1));
  EXPECT_TRUE(object.HasModelNorm(TSample::M1, n1));
}

// The norms an execution hands on: copies of every selection, analysis by analysis, model by model.
TEST_F(KorvelAnalyseTest, SelectedNormsAreCopiedAnalysisByAnalysis) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_Analyses& analyses = execution->Analyses();
  Added(analyses, TSample::B);
  analyses.Analyse(0)->ModelNorms()->ModelNorm(0)->SetNormGUIDs(std::string(TSample::N2) + ",{FFFF}," +
                                                                std::string(TSample::N1));
  auto configs = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  analyses.GetNormConfigs(*configs);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < configs->Count(); ++i) {
    const auto* norm = dynamic_cast<const TGClass_Korvel_Analyse_Norm*>(configs->CollectionItemClass(i));
    ASSERT_NE(norm, nullptr);
    EXPECT_EQ(norm->ParentVarnik, configs.get());  // a copy, not the configured norm
    names.push_back(norm->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"DIN 1054", "EC 7", "Mohr", "Steinbrenner"}));

  TGClass_KorvelO_Analyse& analyse = *analyses.Analyse(1);
  analyse.SetGUIDByConfigItem(S.Config->Korvel_Analyses()->FindAnalysis(TSample::C));
  EXPECT_EQ(analyse.GUID(), TSample::C);
  analyse.SetGUIDByConfigItem(nullptr);
  EXPECT_EQ(analyse.GUID(), TSample::C);
}

TEST_F(KorvelAnalyseTest, ValidationDisplayTextsAndEditorAnswers) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_Analyses& analyses = execution->Analyses();
  TTG_ValidInfo info;
  EXPECT_FALSE(analyses.ClassIsValid(nullptr, info));
  EXPECT_EQ(info.ErrorMessage, "Please add an analysis and select the desired standards on the models.");
  execution->Generator = false;
  EXPECT_TRUE(analyses.ClassIsValid(nullptr, info));
  EXPECT_EQ(analyses.GetUserClassName(), "Analysis types");
  execution->ProcessType = ganltp_postprocessing;
  EXPECT_EQ(analyses.GetUserClassName(), "Post processing analysis types");

  TGClass_KorvelO_Analyse* p = Added(analyses, TSample::P);
  EXPECT_EQ(p->GetUserClassName(), "Auswertung");
  EXPECT_EQ(&p->GetFrameClass(), &TGFrame_KorvelO_AnalysePostProcessing::StaticVarnikClass());
  TStringList results;
  analyses.GetPostProcessingResultAnalysisTypesGuids(results);
  EXPECT_EQ(results, TStringList{std::string(TSample::A)});
  EXPECT_TRUE(analyses.HasPostProcessingResultAnalysisTypesGuids());
  TGClass_KorvelO_Analyse* unknown = Added(analyses, "{0}");
  EXPECT_EQ(unknown->GetUserClassName(), "Analysis");
  EXPECT_EQ(&unknown->GetFrameClass(), &TGClass_KorvelO_Analyse::StaticVarnikClass());
  EXPECT_FALSE(unknown->ClassIsValid(nullptr, info));
  EXPECT_EQ(info.ErrorMessage, "Please add an analysis and select the desired standards on the models.");

  TCollectionOptions options;
  analyses.GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_KorvelO_Analyse::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption, (TCollectionFrameOptions{tcfb_addnewclassinstance, tcfb_SpecialButtonSet}));
  EXPECT_EQ(options.CollectionFrameButton, (TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Delete}));
  EXPECT_EQ(options.PropsMsg, 296);
  EXPECT_TRUE(options.NeedFullRefresh);
  TTG_ClipboardInfo clipboard;
  analyses.GetClipboardInfo(TGClass_KorvelO_Analyse::StaticVarnikClass(), clipboard);
  EXPECT_EQ(clipboard.ClipboardInfo, TClipInsertOptions::FromUInt(16));
  p->GetClipboardInfo(TGClass_KorvelO_Analyse::StaticVarnikClass(), clipboard);
  EXPECT_EQ(clipboard.ClipboardInfo, TClipInsertOptions{});
}

}  // namespace
}  // namespace varnik
