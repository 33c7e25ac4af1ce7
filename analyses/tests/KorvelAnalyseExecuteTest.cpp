// The analysis execution object: stored forms, the name switches after every load, the chosen
// GUID lists, the values its analyses and norms offer, the count text, the start check and the
// single analysis of older data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

using TSample = TAnalysisObjectsSample;

class KorvelAnalyseExecuteTest : public TKorvelTest {
 protected:
  KorvelAnalyseExecuteTest() : TKorvelTest("KorvelAnalyseExecuteTest") {}

  static std::vector<std::uint8_t> StreamBytes(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
  static std::unique_ptr<TGClass_KorvelO_AnalyseExecute> Loaded(const std::vector<std::uint8_t>& bytes) {
    TVarnikStream stream(bytes);
    auto loaded = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  }
  static TGClass_KorvelO_Analyse* AddAnalysis(TGClass_KorvelO_AnalyseExecute& execution, std::string_view guid) {
    auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
        execution.KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
    analysis->SetGUID(guid);
    analysis->PrepareModelNorms(false);
    return analysis;
  }
  TGClass_InputProperty* AddProperty(std::string_view macro) const {
    auto* property = AddSampleMember<TGClass_InputProperty>(*S.Config->InputProperties());
    property->SetMacroName(macro);
    return property;
  }

  TSample S;
};

TEST_F(KorvelAnalyseExecuteTest, AnExecutionRoundTripsAndTurnsItsNameSwitchesOnAfterEveryLoad) {
  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  EXPECT_EQ(execution->GUID().size(), 38U);
  EXPECT_EQ(execution->UnitSystemGUID(), kBuiltInDefaultUnitSystemGUID);
  EXPECT_TRUE(execution->UseActionInAnalysisName());
  EXPECT_TRUE(execution->UseGroundMassInAnalysisName());
  EXPECT_TRUE(execution->IsGenerator());
  EXPECT_EQ(execution->AnalysisProcessType(), ganltp_basic);
  EXPECT_EQ(execution->GetImageIndex(), 265);
  execution->SetName("Lauf Ö");
  execution->SetActionGUIDs("{F}");
  AddAnalysis(*execution, TSample::A);
  const std::vector<std::uint8_t> bytes = StreamBytes(*execution);
  EXPECT_EQ(StreamBytes(*Loaded(bytes)), bytes);
  const std::string text = execution->SaveToClassXMLString();
  auto fromXML = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  fromXML->LoadFromClassXMLString(text);
  EXPECT_EQ(fromXML->SaveToClassXMLString(), text);

  execution->SetPVBoolean(TGClass_KorvelO_AnalyseExecute::UseActionInAnalysisNameIdent, false);
  execution->SetPVBoolean(TGClass_KorvelO_AnalyseExecute::UseGroundMassInAnalysisNameIdent, false);
  const std::unique_ptr<TGClass_KorvelO_AnalyseExecute> again = Loaded(StreamBytes(*execution));
  EXPECT_TRUE(again->UseActionInAnalysisName());
  EXPECT_TRUE(again->UseGroundMassInAnalysisName());
  EXPECT_FALSE(again->AnalysesAdded);
}

TEST_F(KorvelAnalyseExecuteTest, TheChosenGUIDsAreSplitTrimmedAndWithoutEmptyParts) {
  struct TCase {
    std::string Text;
    std::vector<std::string> List;
    std::string First;
  };
  for (const TCase& c : {TCase{"a, b,,c", {"a", "b", "c"}, "a"}, TCase{"", {}, ""}, TCase{"{X}", {"{X}"}, "{X}"}}) {
    SCOPED_TRACE(c.Text);
    auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
    execution->SetActionGUIDs(c.Text);
    execution->SetGroundMassGUIDs(c.Text);
    for (const bool actions : {true, false}) {
      TStringList list;
      if (actions)
        execution->GetActionGUIDList(list);
      else
        execution->GetGroundMassGUIDList(list);
      std::vector<std::string> parts;
      for (std::int32_t i = 0; i < list.Count(); ++i) parts.push_back(list[i]);
      EXPECT_EQ(parts, c.List);
      EXPECT_EQ(actions ? execution->GetActionGUIDCount() : execution->GetGroundMassGUIDCount(),
                static_cast<std::int32_t>(c.List.size()));
      EXPECT_EQ(actions ? execution->FirstActionGUID() : execution->FirstGroundMassGUID(), c.First);
    }
  }
}

TEST_F(KorvelAnalyseExecuteTest, AGeneratorTakesTheAnalysesReferencesThenTheNormsParameters) {
  const TGClass_InputProperty* fromAnalysis = AddProperty("fromAnalysis");
  const TGClass_InputProperty* fromNorm = AddProperty("fromNorm");
  AddProperty("unused");
  TGClass_Korvel_Analyse* a = S.Config->Korvel_Analyses()->FindAnalysis(TSample::A);
  AddSampleMember<TGClass_InputPropertyRef>(*a->PropertyRefs())->SetGUID(fromAnalysis->PropertyGUID());
  TGClass_Korvel_Analyse_Norm* ec7 = a->Models()->FindModel(TSample::M1)->Korvel_Norms()->FindNorm(TSample::N1);
  AddSampleMember<TGClass_InputPropertyRef>(*ec7->AnalysisParameters())->SetGUID(fromNorm->PropertyGUID());
  AddSampleMember<TGClass_InputPropertyRef>(*ec7->AnalysisParameters())->SetGUID(fromAnalysis->PropertyGUID());
  S.Config->BuildIndexes();

  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  AddAnalysis(*execution, TSample::A);
  execution->PrepareProperties();
  const TGClass_InputPropertiesValues* values = execution->InputPropertiesValues();
  ASSERT_EQ(values->Count(), 2);
  EXPECT_EQ(values->Value(0)->PropertyGUID(), fromAnalysis->PropertyGUID());
  EXPECT_EQ(values->Value(1)->PropertyGUID(), fromNorm->PropertyGUID());
}

TEST_F(KorvelAnalyseExecuteTest, TheCountTextAndCountsWithoutADatabase) {
  EXPECT_EQ(VariationCountText({4, 6}), "4 + 6 = 10");
  EXPECT_EQ(VariationCountText({3, 5}), "3 + 5 = 8");
  EXPECT_EQ(VariationCountText({4}), "4");
  EXPECT_EQ(VariationCountText({}), "");
  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  EXPECT_EQ(execution->VariationCount(), "");
  AddAnalysis(*execution, TSample::A);
  AddAnalysis(*execution, TSample::C);
  // Without a database nothing is loaded and every analysis counts 0; the caches stay unset.
  EXPECT_EQ(execution->VariationCountRefreshed(), "0 + 0 = 0");
  EXPECT_EQ(execution->CurrentFoundationVarCount, -1);
  auto target = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  EXPECT_FALSE(execution->LoadFoundationByGUID(nullptr, "{F}", *target));
}

TEST_F(KorvelAnalyseExecuteTest, TheStartCheckNamesTheFoundationFirst) {
  const std::string required = "\r\n\r\n" + GetResourceText(kMsgInputRequired);
  struct TCase {
    std::string Actions;
    std::string GroundMasses;
    bool Expected;
    std::string Message;
  };
  for (const TCase& c : {TCase{"", "", false, GetResourceTextWithColon(kMsgFoundation) + required},
                         TCase{"", "{G}", false, GetResourceTextWithColon(kMsgFoundation) + required},
                         TCase{"{F}", "", false, GetResourceTextWithColon(kMsgGroundModel) + required},
                         TCase{"{F}", "{G}", true, ""}}) {
    SCOPED_TRACE(c.Actions + "/" + c.GroundMasses);
    auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
    execution->SetActionGUIDs(c.Actions);
    execution->SetGroundMassGUIDs(c.GroundMasses);
    std::string message;
    std::string caption;
    EXPECT_EQ(execution->CanExecute(message, caption), c.Expected);
    EXPECT_EQ(message, c.Message);
    EXPECT_EQ(caption, c.Expected ? "" : GetResourceText(kMsgErrorCaption));
  }
}

TEST_F(KorvelAnalyseExecuteTest, TheSingleAnalysisOfOlderDataJoinsTheAnalysesOnce) {
  struct TCase {
    std::string Name;
    std::string SingleGUID;
    bool DropAnalyses;
    std::vector<std::string> Expected;
  };
  for (const TCase& c : {TCase{"older data", std::string(TSample::C), true, {std::string(TSample::C)}},
                         TCase{"analyses stored", std::string(TSample::C), false, {std::string(TSample::A)}},
                         TCase{"unknown analysis", "{00000000-0000-0000-0000-000000000001}", true, {}},
                         TCase{"no single analysis", "", true, {}}}) {
    SCOPED_TRACE(c.Name);
    auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
    execution->SetPVString(TGClass_KorvelO_AnalyseExecute::SingleAnalyseConfGUIDIdent, c.SingleGUID);
    // The single analysis's norms: those of C's model.
    TGClass_KorvelO_Analyse* template_ = AddAnalysis(*execution, TSample::C);
    execution->SingleModelNorms()->AssignClass(template_->ModelNorms());
    execution->KorvelO_Analyses()->Analyse(0)->SetGUID(TSample::A);
    if (c.DropAnalyses) execution->FreeObject(TGClass_KorvelO_AnalyseExecute::KorvelO_AnalysesIdent);
    const std::unique_ptr<TGClass_KorvelO_AnalyseExecute> loaded = Loaded(StreamBytes(*execution));
    std::vector<std::string> guids;
    for (std::int32_t i = 0; i < loaded->KorvelO_Analyses()->Count(); ++i)
      guids.push_back(loaded->KorvelO_Analyses()->Analyse(i)->GUID());
    EXPECT_EQ(guids, c.Expected);
    if (c.Name == "older data") {
      EXPECT_EQ(StreamBytes(*loaded->KorvelO_Analyses()->Analyse(0)->ModelNorms()->CreateRootClassCopy()),
                StreamBytes(*execution->SingleModelNorms()->CreateRootClassCopy()));
    }
  }
}

}  // namespace
}  // namespace varnik
