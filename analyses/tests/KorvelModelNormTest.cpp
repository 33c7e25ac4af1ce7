// Model norms: the norm list, the context that makes a norm exclusive, the editing input and its
// pickups, the read-back of a kernel value, validation, variation counts, display texts and the
// kernel "parameter" elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/objects/ModelNormsXml.h"
#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

using TSample = TAnalysisObjectsSample;
using TAttributes = std::vector<std::pair<std::string, std::string>>;

class KorvelModelNormTest : public TKorvelTest {
 protected:
  KorvelModelNormTest() : TKorvelTest("KorvelModelNormTest") {}

  // Analysis A added by hand to the owner: model norms M1 (N1) and M2 (E1).
  template <class TOwner>
  static TGClass_KorvelO_Analyse& AddedTo(TOwner& AOwner, std::string_view AGUID = TSample::A) {
    auto* analyse = static_cast<TGClass_KorvelO_Analyse*>(
        AOwner.Analyses().AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
    analyse->SetGUID(AGUID);
    analyse->AfterUserAddCollectionItem();
    return *analyse;
  }
  static TGClass_KorvelO_ModelNorm& NormOf(const TGClass_KorvelO_Analyse& AAnalyse, std::int32_t AIndex) {
    return *AAnalyse.ModelNorms()->ModelNorm(AIndex);
  }
  static std::vector<std::string> Names(const TGClass_VarnikCollection& AItems) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < AItems.Count(); ++i) names.push_back(AItems.CollectionItemClass(i)->GetUserClassName());
    return names;
  }
  static std::vector<TAttributes> Written(const TGClass_KorvelO_ModelNorms& ANorms) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("analysis");
    KorvelXML(ANorms, root);
    std::vector<TAttributes> elements;
    for (const pugi::xml_node node : root.children()) {
      EXPECT_STREQ(node.name(), "parameter");
      TAttributes attributes;
      for (const pugi::xml_attribute attribute : node.attributes())
        attributes.emplace_back(attribute.name(), attribute.value());
      elements.push_back(std::move(attributes));
    }
    return elements;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSample S;
};

TEST_F(KorvelModelNormTest, TheNormListSkipsBlanksAndEmptyItemsAndNamesOnlyKnownNorms) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_ModelNorm& norm = NormOf(AddedTo(*execution), 0);
  norm.SetNormGUIDs("  " + std::string(TSample::N2) + " ,, {FFFF} , " + std::string(TSample::N1) + " ");
  EXPECT_EQ(norm.NormCount(), 3);
  EXPECT_EQ(norm.NormNames(), "DIN 1054,EC 7");
  EXPECT_EQ(norm.NormNamesXML(), "DIN1054,EC7");
  EXPECT_TRUE(norm.HasNormGUID("{c0000000-0000-0000-0000-0000000000a1}"));
  EXPECT_FALSE(norm.HasNormGUID(TSample::N3));
  EXPECT_EQ(norm.GetUserClassName(), "Sicherheitskonzept : DIN 1054,EC 7");
  norm.SetNormGUIDs("{FFFF}");
  EXPECT_EQ(norm.GetUserClassName(), "Sicherheitskonzept : ???");
  norm.SetModelGUID("{0}");
  EXPECT_EQ(norm.GetUserClassName(), " : ???");
  EXPECT_EQ(execution->Analyses().Analyse(0)->ModelNorms()->GetUserClassName(), "Models");
}

TEST_F(KorvelModelNormTest, TheNearestPlaceDecidesWhichNormsAreExclusive) {
  auto foundation = TG_Varnik::CreateRoot<TTestFoundationOwner>();
  auto groundModel = TG_Varnik::CreateRoot<TTestGroundModel>();
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  const std::string both = std::string(TSample::X1) + "," + std::string(TSample::X2) + "," + std::string(TSample::E1);
  struct TCase {
    TGClass_KorvelO_Analyse* Analyse;
    const char* Exclusive;
  };
  const TCase cases[] = {
      {&AddedTo(*foundation), "Nur Gründung"}, {&AddedTo(*groundModel), "Exklusiv"}, {&AddedTo(*execution), "Exklusiv"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Exclusive);
    TGClass_KorvelO_ModelNorm& norm = NormOf(*c.Analyse, 1);
    norm.SetNormGUIDs(both);
    EXPECT_EQ(norm.ExclusiveNorms(), c.Exclusive);
    std::string lines;
    EXPECT_TRUE(c.Analyse->ModelNorms()->HasExclusiveModels(lines));
    EXPECT_EQ(lines, std::string("Bodenmodell: ") + c.Exclusive);
  }
  // Two models with exclusive norms give two lines.
  TGClass_KorvelO_Analyse& a = *cases[2].Analyse;
  NormOf(a, 0).SetNormGUIDs(TSample::N1);
  S.Config->Korvel_Analyses()->FindAnalysis(TSample::A)->Models()->Model(0)->Korvel_Norms()->FindNorm(TSample::N1)
      ->SetPVBoolean(TGClass_Korvel_Analyse_Norm::UseForExclusiveAnalysisIdent, true);
  std::string lines;
  EXPECT_TRUE(a.ModelNorms()->HasExclusiveModels(lines));
  EXPECT_EQ(lines, "Sicherheitskonzept: EC 7\r\nBodenmodell: Exklusiv");
  NormOf(a, 0).SetNormGUIDs(TSample::N2);
  NormOf(a, 1).SetNormGUIDs(TSample::E1);
  EXPECT_FALSE(a.ModelNorms()->HasExclusiveModels(lines));
  EXPECT_EQ(lines, "");
}

TEST_F(KorvelModelNormTest, TheEditingInputFollowsSelectionPlaceAndGenerator) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  auto groundModel = TG_Varnik::CreateRoot<TTestGroundModel>();
  auto foundation = TG_Varnik::CreateRoot<TTestFoundationOwner>();
  TGClass_KorvelO_ModelNorm& inExecution = NormOf(AddedTo(*execution), 0);
  const TGClass_InputPropertyValue& input = *inExecution.InputModelNorm();
  EXPECT_EQ(input.PropertyDefinitions()->Description(), "Sicherheitskonzept");
  EXPECT_EQ(input.PropertyDefinitions()->PropertyType(), iptp_text);
  EXPECT_EQ(input.InputValue(), "EC 7");
  EXPECT_EQ(input.VariationType(), ipnt_constant);
  EXPECT_TRUE(input.ShowUseInAnalysisName && input.ShowVariations && input.AllowEdit);

  inExecution.SetNormGUIDs(std::string(TSample::N1) + "," + std::string(TSample::N2));
  inExecution.SetUseNormInAnalysisName(true);
  inExecution.PrepareInputModelNorm();
  EXPECT_EQ(input.VariationType(), ipnt_list);
  EXPECT_EQ(input.InputValueList(), "EC 7,DIN 1054");
  EXPECT_EQ(inExecution.SaveInputValueList, inExecution.NormGUIDs());
  EXPECT_TRUE(input.UseInAnalysisName());

  TGClass_KorvelO_ModelNorm& exclusive = NormOf(*execution->Analyses().Analyse(0), 1);
  exclusive.SetNormGUIDs(TSample::X1);
  exclusive.PrepareInputModelNorm();
  EXPECT_EQ(exclusive.InputModelNorm()->InputValue(), "Exklusiv");
  EXPECT_EQ(exclusive.InputModelNorm()->InputValueList(), "");
  EXPECT_EQ(exclusive.SaveInputValueList, "");

  TGClass_KorvelO_ModelNorm& inGroundModel = NormOf(AddedTo(*groundModel), 0);
  EXPECT_EQ(inGroundModel.InputModelNorm()->PropertyDefinitions()->Description(), "Applicable sicherheitskonzept");
  EXPECT_FALSE(inGroundModel.InputModelNorm()->ShowUseInAnalysisName);
  EXPECT_TRUE(inGroundModel.InputModelNorm()->AllowEdit);
  foundation->Generator = false;
  TGClass_KorvelO_ModelNorm& inFoundation = NormOf(AddedTo(*foundation), 0);
  const TGClass_InputPropertyValue& fixed = *inFoundation.InputModelNorm();
  EXPECT_EQ(fixed.PropertyDefinitions()->Description(), "Applicable sicherheitskonzept");
  EXPECT_FALSE(fixed.ShowUseInAnalysisName || fixed.ShowVariations || fixed.AllowEdit);
}

TEST_F(KorvelModelNormTest, PickupsOfferTheModelsNormsAndTheSelectionWritesBack) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_Analyse& a = AddedTo(*execution);
  TGClass_KorvelO_ModelNorm& norm = NormOf(a, 1);
  TGClass_InputPropertyValue& input = *norm.InputModelNorm();
  struct TCase {
    const char* Selected;
    TInputPropertyVariationType Variation;
    std::vector<std::string> Offered;
  };
  const std::vector<std::string> all = {"Mohr", "Exklusiv", "Nur Gründung"};
  const TCase cases[] = {
      {"", ipnt_constant, all},
      {"", ipnt_list, {"Mohr", "Nur Gründung"}},
      {"", ipnt_listAllButton, {"Mohr", "Nur Gründung"}},
      {"x", ipnt_list, {"Exklusiv"}},  // an exclusive selection stands alone in a list
      {"x", ipnt_constant, all},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Selected) + std::to_string(c.Variation));
    norm.SetNormGUIDs(*c.Selected != 0 ? TSample::X1 : TSample::E1);
    auto items = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
    input.GetPossiblePickupItems(*items, c.Variation);
    EXPECT_EQ(Names(*items), c.Offered);
  }
  auto defaults = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  NormOf(a, 0).InputModelNorm()->GetDefaultPickupItems(*defaults);
  EXPECT_EQ(Names(*defaults), std::vector<std::string>{"EC 7"});  // the inactive default is left out

  a.SelectAllOrDefaultNorms(false);
  EXPECT_EQ(norm.NormGUIDs(), std::string(TSample::E1) + "," + std::string(TSample::X2));
  EXPECT_EQ(norm.SaveInputValueList, norm.NormGUIDs());
  EXPECT_EQ(input.InputValueList(), "Mohr,Nur Gründung");
  auto current = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  input.GetCurrentPickupItems(*current);
  EXPECT_EQ(Names(*current), (std::vector<std::string>{"Mohr", "Nur Gründung"}));
  a.SelectAllOrDefaultNorms(true);
  EXPECT_EQ(NormOf(a, 0).NormGUIDs(), TSample::N1);
  EXPECT_EQ(norm.NormGUIDs(), TSample::E1);

  // The editor's change: a list takes the kept GUIDs, a constant the chosen norm.
  norm.SaveInputValueList = std::string(TSample::X2);
  input.SetVariationType(ipnt_list);
  input.SetUseInAnalysisName(true);
  input.OnPropertyValueChange(&input, nullptr);
  EXPECT_EQ(norm.NormGUIDs(), TSample::X2);
  EXPECT_TRUE(norm.UseNormInAnalysisName());
  input.SetVariationType(ipnt_constant);
  input.OnPropertyValueChange(&input, current->CollectionItemClass(0));
  EXPECT_EQ(norm.NormGUIDs(), TSample::E1);
  input.OnPropertyValueChange(&input, &input);
  EXPECT_EQ(norm.NormGUIDs(), "");

  // A kernel's value: the possible norm of that XML name, case ignored.
  norm.SetFromXMLValue("EXCL");
  EXPECT_EQ(norm.NormGUIDs(), TSample::X1);
  norm.SetFromXMLValue("old");
  EXPECT_EQ(norm.NormGUIDs(), "");
  NormOf(a, 0).SetFromXMLValue("old");  // inactive: not possible
  EXPECT_EQ(NormOf(a, 0).NormGUIDs(), "");
}

TEST_F(KorvelModelNormTest, ValidityInAGeneratorChecksInTheOrderOfItsMessages) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_ModelNorm& slide = NormOf(AddedTo(*execution, TSample::C), 0);
  TTG_ValidInfo info;
  slide.SetNormGUIDs(" , ");
  EXPECT_FALSE(slide.ClassIsValid(nullptr, info));
  EXPECT_EQ(info.ErrorMessage, "Gleitmodell:\r\n\r\nInput required!");
  EXPECT_EQ(info.InvalidClass, &slide);
  // Alone in its collection an exclusive norm is allowed; beside an independent analysis not.
  slide.SetNormGUIDs(TSample::CX);
  EXPECT_TRUE(slide.ClassIsValid(nullptr, info));
  AddedTo(*execution, TSample::D);
  EXPECT_FALSE(slide.ClassIsValid(nullptr, info));
  EXPECT_EQ(info.ErrorMessage,
            "Gleiten\r\n\r\nThe following exclusive models may not be used:\r\n\r\nGleitmodell: Exklusiv C");
  // An analysis another configured one depends on may use them.
  TGClass_KorvelO_ModelNorm& soil = NormOf(AddedTo(*execution, TSample::A), 1);
  soil.SetNormGUIDs(TSample::X1);
  EXPECT_TRUE(soil.ClassIsValid(nullptr, info));
  execution->Generator = false;
  slide.SetNormGUIDs("");
  EXPECT_TRUE(slide.ClassIsValid(nullptr, info));

  // In a foundation every selected norm must suit the foundation's type.
  auto foundation = TG_Varnik::CreateRoot<TTestFoundationOwner>();
  foundation->TypeGUID = TSample::T2;
  TGClass_KorvelO_ModelNorm& safety = NormOf(AddedTo(*foundation), 0);
  safety.SetNormGUIDs(std::string(TSample::N2) + ",{FFFF}," + std::string(TSample::N1));
  EXPECT_FALSE(safety.ClassIsValid(nullptr, info));
  EXPECT_EQ(info.ErrorMessage,
            "Grundbruch\r\nSicherheitskonzept\r\n{FFFF}\r\n\r\n"
            "This combination of analysis type, model and norm can not be carried out for this foundation.");
  safety.SetNormGUIDs(std::string(TSample::N2) + "," + std::string(TSample::N1));
  EXPECT_FALSE(safety.ClassIsValid(nullptr, info));
  EXPECT_NE(info.ErrorMessage.find("\r\nEC 7\r\n"), std::string::npos);
  safety.SetNormGUIDs(TSample::N2);
  EXPECT_TRUE(safety.ClassIsValid(nullptr, info));
}

TEST_F(KorvelModelNormTest, TheVariationCountMultipliesNormCountsAndSaturates) {
  auto norms = TG_Varnik::CreateRoot<TGClass_KorvelO_ModelNorms>();
  EXPECT_EQ(norms->VariationCount(), 1);
  const auto add = [&](std::string_view AGUIDs) {
    static_cast<TGClass_KorvelO_ModelNorm*>(norms->AddClassToCollection(TGClass_KorvelO_ModelNorm::StaticVarnikClass()))
        ->SetNormGUIDs(AGUIDs);
  };
  add("{1}, {2},,{3}");
  add("{1},{2}");
  EXPECT_EQ(norms->VariationCount(), 6);
  for (int i = 0; i < 31; ++i) add("{1},{2}");
  EXPECT_EQ(norms->VariationCount(), kMaxVariationCount);
  add(" ");
  EXPECT_EQ(norms->VariationCount(), 0);
}

TEST_F(KorvelModelNormTest, TheKernelParameterElementsEqualTheirGoldenAttributes) {
  auto execution = TG_Varnik::CreateRoot<TTestExecution>();
  TGClass_KorvelO_Analyse& a = AddedTo(*execution);
  NormOf(a, 0).SetNormGUIDs(std::string(TSample::N2) + ", " + std::string(TSample::N1));
  NormOf(a, 0).SetUseNormInAnalysisName(true);
  const std::vector<TAttributes> golden = {
      {{"guid", "{1F6E8C9C-5ED6-4657-9AA8-97E023114CD2}"},
       {"name", "safety"},
       {"use-in-object-ids", "yes"},
       {"variation", "values"},
       {"values", "DIN1054,EC7"},
       {"type", "enum"}},
      {{"guid", "{B0000000-0000-0000-0000-000000000002}"}, {"name", "soil"}, {"value", "mohr"}, {"type", "enum"}},
  };
  EXPECT_EQ(Written(*a.ModelNorms()), golden);
  NormOf(a, 1).SetNormGUIDs("");
  EXPECT_EQ(Written(*a.ModelNorms())[1],
            (TAttributes{{"guid", "{B0000000-0000-0000-0000-000000000002}"}, {"name", "soil"}, {"value", ""},
                         {"type", "enum"}}));
}

}  // namespace
}  // namespace varnik
