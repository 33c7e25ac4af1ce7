// Sets of input property values: preparation from definitions and references, record fields,
// dependencies, variation products, formula placeholders, the kernel "parameter" elements and
// their read-back, the input tables, the collection's owner answers, and the layer-query slots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analyses/tests/support/InputValuesSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/values/InputValueServices.h"
#include "analyses/values/InputValuesXml.h"
#include "core/model/CollectionOptions.h"
#include "catalogues/evaluation/FormelTree.h"
#include "core/model/ClassRegistry.h"
#include "core/model/NamedTree.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

using TAttributes = std::vector<std::pair<std::string, std::string>>;

class InputPropertiesValuesTest : public TKorvelTest {
 protected:
  // Dependencies are conditions: the evaluator the service registers at start-up.
  InputPropertiesValuesTest() : TKorvelTest("InputPropertiesValuesTest") { RegisterFormelTreeEvaluator(); }
  ~InputPropertiesValuesTest() override {
    RegisterGeothermicFormulaParams(nullptr);
    RegisterInputPropertiesPreparation(nullptr);
  }

  std::unique_ptr<TGClass_InputPropertiesValues> Prepared(const TGClass_InputPropertyRefs* ARefs = nullptr,
                                                          TIpvPrepareOptions AOptions = {tipvpo_RemoveNotUsed}) {
    auto values = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
    values->PrepareFromConfig(&S.Properties(), ARefs, "", AOptions);
    return values;
  }
  static TGClass_InputPropertyValue& Of(const TGClass_InputPropertiesValues& AValues, const TGClass_InputProperty* AP) {
    TGClass_InputPropertyValue* value = AValues.GetPropertyValueByGUID(AP->PropertyGUID());
    EXPECT_NE(value, nullptr);
    return *value;
  }
  static TAttributes Written(const TGClass_InputPropertyValue& AValue) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("input");
    KorvelXML(AValue, root);
    TAttributes attributes;
    for (const pugi::xml_attribute attribute : root.child("parameter").attributes())
      attributes.emplace_back(attribute.name(), attribute.value());
    return attributes;
  }
  static void ReadBack(TGClass_InputPropertyValue& AValue, const TAttributes& AAttributes) {
    auto node = TG_Varnik::CreateRoot<TGClass_VarnikTreeNode>();
    for (const auto& [name, value] : AAttributes) node->AttributesNeeded().Add(name + "=" + value);
    AValue.ContentFromXMLValue(*node);
  }

  TInputValuesSample S;
};

TEST_F(InputPropertiesValuesTest, PreparationRemovesBeforeItHidesAndSortsTheUnusedLast) {
  auto values = Prepared();
  ASSERT_EQ(values->Count(), S.Properties().Count());
  values->PrepareFromConfig(nullptr, nullptr, "", {tipvpo_RemoveNotUsed});
  EXPECT_EQ(values->Count(), 0);

  // Two neighbours whose definitions are gone: the second moves up and is examined as well.
  auto refs = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  AddSampleMember<TGClass_InputPropertyRef>(*refs)->SetGUID(S.Member->PropertyGUID());
  auto both = Prepared();
  both->PrepareFromConfig(&S.Properties(), refs.get(), "", {tipvpo_RemoveNotUsed, tipvpo_UnvisibleNotUsed});
  ASSERT_EQ(both->Count(), 1);
  EXPECT_EQ(both->Value(0)->PropertyGUID(), S.Member->PropertyGUID());

  auto hidden = Prepared();
  hidden->PrepareFromConfig(&S.Properties(), refs.get(), "", {tipvpo_UnvisibleNotUsed});
  ASSERT_EQ(hidden->Count(), S.Properties().Count());
  const TGClass_InputPropertyValue& member = *hidden->Value(0);
  EXPECT_EQ(member.PropertyGUID(), S.Member->PropertyGUID());
  EXPECT_TRUE(member.Visible);
  EXPECT_FALSE(hidden->Value(1)->Visible);
  EXPECT_EQ(hidden->Value(1)->InputPropertySortID, kUnusedValueSortID);
}

TEST_F(InputPropertiesValuesTest, ReferencesBringTheirChecksAndOnlyNewValuesTheirAutomaticDefault) {
  auto refs = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  const auto addRef = [&](const std::string& AGUID, TPropRefSeriesValueCheck ACheck, bool AAutomatic) {
    auto* ref = AddSampleMember<TGClass_InputPropertyRef>(*refs);
    ref->SetGUID(AGUID);
    ref->SetSeriesValueCheck(ACheck);
    ref->SetAllowAutomaticValue(AAutomatic);
    ref->SetPVBoolean(TGClass_InputPropertyRef::AutomaticValueIsDefaultIdent, AAutomatic);
  };
  addRef(S.Soil->PropertyGUID(), prrsvch_none, true);
  addRef("{00000000-0000-0000-0000-000000000000}", prrsvch_increase, false);
  addRef(S.Force->PropertyGUID(), prrsvch_decrease, false);
  refs->CalculateAutomaticType(*refs);
  auto values = Prepared(refs.get());
  ASSERT_EQ(values->Count(), 2);
  // Sorted by the definitions' sort IDs, not by the references' order.
  EXPECT_EQ(values->Value(0)->PropertyGUID(), S.Force->PropertyGUID());
  EXPECT_EQ(values->Value(0)->SeriesValueCheck, prrsvch_decrease);
  const TGClass_InputPropertyValue& soil = Of(*values, S.Soil);
  EXPECT_TRUE(soil.AutomaticValue());
  EXPECT_EQ(soil.CurrentAutomaticType, prautot_all);
  EXPECT_TRUE(soil.ShowAutomaticType);
  Of(*values, S.Soil).SetAutomaticValue(false);
  values->PrepareFromConfig(&S.Properties(), refs.get(), "", {tipvpo_RemoveNotUsed});
  EXPECT_FALSE(Of(*values, S.Soil).AutomaticValue());
}

TEST_F(InputPropertiesValuesTest, RecordFieldsCarryResultValuesAndUnits) {
  auto values = Prepared();
  Of(*values, S.Force).SetVariationType(ipnt_list);
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  values->AddToStructure(*structure, "P_", "Eingabe ");
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const TGClass_FieldDef* force = fields.FindFieldDef("%p_f");
  ASSERT_NE(force, nullptr);
  EXPECT_EQ(force->GetPVInt32(TGClass_FieldDef::Field_LenIdent), 254);
  EXPECT_EQ(force->Field_Long(), "Eingabe Last");
  const TGClass_FieldDef* unit = fields.FindFieldDef("%P_F_UNIT");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Field_Long(), "Eingabe Last " + GetResourceText(kMsgMeasurementUnit));
  EXPECT_EQ(fields.FindFieldDef("%P_G2_UNIT"), nullptr);  // no unit GUID
  const TGClass_FieldDef* plain = fields.FindFieldDef("%P_G2");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->FieldTypeType(), varnft_Double);
  const std::int32_t before = fields.FieldCount();
  values->AddToStructure(*structure, "P_", "");
  EXPECT_EQ(fields.FieldCount(), before);

  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  values->AddToRecord(*record, *structure, "P_");
  EXPECT_EQ(record->GetValue(fields.FindFieldIndex("%P_F")), "10.00");  // the result, not the list
  EXPECT_EQ(record->GetValue(fields.FindFieldIndex("%P_F_UNIT")), "kN");
}

TEST_F(InputPropertiesValuesTest, DependenciesHideButHiddenValuesStillMultiply) {
  auto values = Prepared();
  TGClass_InputPropertyValue& hidden = Of(*values, S.Hidden);
  EXPECT_FALSE(hidden.DependenceUnvisible);
  hidden.SetVariationType(ipnt_list);
  hidden.SetInputValueList("1,2,3,4");
  Of(*values, S.Force).SetInputValue("60");
  values->CheckDependencies();
  EXPECT_TRUE(hidden.DependenceUnvisible);
  EXPECT_EQ(values->VariationCount(), 4);

  TGClass_InputPropertyValue& force = Of(*values, S.Force);
  force.SetVariationType(ipnt_list);
  force.SetInputValueList("1,2,3");
  EXPECT_EQ(values->VariationCount(), 12);
  hidden.Visible = false;  // not used: no longer counted
  force.SetVariationType(ipnt_increment);
  force.SetIncrementStart(0);
  force.SetIncrementEnd(10);
  force.SetIncrement(2.5);
  EXPECT_EQ(values->VariationCount(), 5);

  // A hidden group leader hides its members too.
  auto group = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
  TGClass_InputPropertyValue* leader = group->AddProperty(*S.Leader, "", false);
  TGClass_InputPropertyValue* member = group->AddProperty(*S.Member, "", false);
  leader->SetSubValuesDependenceUnvisible();
  EXPECT_TRUE(member->DependenceUnvisible);
}

TEST_F(InputPropertiesValuesTest, FiveLongListsSaturateTheSetsCount) {
  std::string list = "0";
  for (int i = 1; i < 1000; ++i) list += "," + std::to_string(i);
  auto values = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
  for (int i = 0; i < 5; ++i) {
    TGClass_InputPropertyValue* value = values->AddProperty(*S.Force, "", false);
    value->SetVariationType(ipnt_list);
    value->SetInputValueList(list);
  }
  EXPECT_EQ(values->VariationCount(), kMaxVariationCount);
  auto sections = TG_Varnik::CreateRoot<TGClass_InputPropertiesValuesCollection>();
  EXPECT_EQ(sections->VariationCount(), 1);
}

// A set of numeric A and B and text values T, O, built outside any configuration.
struct TFormulaSet {
  std::unique_ptr<TGClass_InputProperties> Properties = TG_Varnik::CreateRoot<TGClass_InputProperties>();
  std::unique_ptr<TGClass_InputPropertiesValues> Values = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();

  TGClass_InputPropertyValue& Add(std::string_view AMacro, TInputPropertyType AType, std::string_view AInput) {
    auto* property = AddSampleMember<TGClass_InputProperty>(*Properties);
    property->SetMacroName(AMacro);
    property->SetPropertyType(AType);
    TGClass_InputPropertyValue* value = Values->AddProperty(*property, "", false);
    value->SetInputValue(AInput);
    return *value;
  }
};

TEST_F(InputPropertiesValuesTest, FormulaPlaceholdersAreReplacedInOnePass) {
  TFormulaSet set;
  set.Add("A", iptp_numeric, "2");
  set.Add("B", iptp_numeric, "3,5");
  set.Add("T", iptp_text, "$B$");
  set.Add("O", iptp_text, "O'Brien");
  struct TCase {
    const char* Formula;
    const char* Result;
  };
  for (const TCase& c : {TCase{"$A$+$b$", "2+3.5"}, TCase{"$T$+$B$", "$B$+3.5"}, TCase{"'$o$'", "'O''Brien'"},
                         TCase{"$Z$*$A$", "$Z$*2"}, TCase{"$A", "$A"}, TCase{"Länge $a$ ä", "Länge 2 ä"}}) {
    SCOPED_TRACE(c.Formula);
    EXPECT_EQ(set.Values->ReplaceFormelParams(c.Formula), c.Result);
  }
  TFormulaSet notANumber;
  notANumber.Add("A", iptp_numeric, "x");
  EXPECT_EQ(notANumber.Values->ReplaceFormelParams("$A$+1"), "$A$+1");
}

TEST_F(InputPropertiesValuesTest, ValuesHoldingLaterPlaceholdersNeverGrowTheFormula) {
  TFormulaSet set;
  std::size_t total = 0;
  for (int i = 0; i < 40; ++i) {
    const std::string next = "$V" + std::to_string(i + 1) + "$";
    total += set.Add("V" + std::to_string(i), iptp_text, next + next).InputValue().size();
  }
  const std::string formula = "$V0$+$V39$";
  const std::string result = set.Values->ReplaceFormelParams(formula);
  EXPECT_LE(result.size(), formula.size() + total);
  EXPECT_EQ(result, "$V1$$V1$+$V40$$V40$");
}

TEST_F(InputPropertiesValuesTest, ParameterElementsEqualTheKernelsAttributeOrder) {
  auto values = Prepared();
  TGClass_InputPropertyValue& force = Of(*values, S.Force);
  const std::string guid = S.Force->PropertyGUID();
  force.SetUseInAnalysisName(true);
  EXPECT_EQ(Written(force), (TAttributes{{"guid", guid}, {"name", "F_XML"}, {"use-in-object-ids", "yes"},
                                         {"auto", "false"}, {"value", "10.00"}, {"type", "float"}, {"unit", "kN"}}));
  force.SetUseInAnalysisName(false);
  force.SetAutomaticValue(true);
  force.SetVariationType(ipnt_list);
  force.SetInputValueList("7.5");
  const TAttributes oneList = Written(force);
  EXPECT_EQ(oneList, (TAttributes{{"guid", guid}, {"name", "F_XML"}, {"auto", "true"}, {"value", "7.5"},
                                  {"type", "float"}, {"unit", "kN"}}));
  force.SetInputValueList("1,2");
  EXPECT_EQ(Written(force)[3], (std::pair<std::string, std::string>{"variation", "values"}));
  force.SetVariationType(ipnt_increment);
  force.SetIncrementStart(0);
  force.SetIncrementEnd(10);
  force.SetIncrement(2.5);
  EXPECT_EQ(Written(force), (TAttributes{{"guid", guid}, {"name", "F_XML"}, {"auto", "true"}, {"variation", "range"},
                                         {"min-value", "0.00"}, {"max-value", "10.00"}, {"inc-value", "2.50"},
                                         {"type", "float"}, {"unit", "kN"}}));
  // Read back, a one-part list is a constant.
  TGClass_InputPropertyValue& copy = *values->AddProperty(*S.Force, "", false);
  ReadBack(copy, oneList);
  EXPECT_EQ(copy.VariationType(), ipnt_constant);
  EXPECT_EQ(copy.InputValue(), "7.5");
  ReadBack(copy, {{"variation", "RANGE"}, {"min-value", "1"}, {"inc-value", "0.5"}});
  EXPECT_EQ(copy.VariationType(), ipnt_increment);
  EXPECT_TRUE(std::isnan(copy.IncrementEnd()));

  TGClass_InputPropertyValue& soil = Of(*values, S.Soil);
  soil.SetInputValue("kies");
  const TAttributes code = Written(soil);
  EXPECT_EQ(code, (TAttributes{{"guid", S.Soil->PropertyGUID()}, {"name", "Boden_XML"}, {"auto", "false"},
                               {"type", "enum"}, {"value", "G"}}));
  soil.SetInputValue("");
  ReadBack(soil, code);
  EXPECT_EQ(soil.InputValue(), "Kies");
  soil.SetVariationType(ipnt_list);
  soil.SetInputValueList("Kies,Sand");
  const TAttributes codes = Written(soil);
  EXPECT_EQ(codes.back(), (std::pair<std::string, std::string>{"values", "G,S"}));
  ReadBack(soil, codes);
  EXPECT_EQ(soil.InputValueList(), "G,S");  // list entries stay codes

  TGClass_InputPropertyValue& file = Of(*values, S.File);
  EXPECT_EQ(Written(file), (TAttributes{{"guid", S.File->PropertyGUID()}, {"name", "Datei_XML"}, {"auto", "false"},
                                        {"variation", "noValue"}}));
}

TEST_F(InputPropertiesValuesTest, TheSetWritesOnlyVisibleValuesThatNoDependencyHides) {
  auto values = Prepared();
  Of(*values, S.Force).SetInputValue("60");
  values->CheckDependencies();
  Of(*values, S.Soil).Visible = false;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("input");
  KorvelXML(*values, root);
  std::vector<std::string> names;
  for (const pugi::xml_node node : root.children("parameter")) names.emplace_back(node.attribute("name").value());
  EXPECT_EQ(names, (std::vector<std::string>{"F_XML", "Wert_XML", "Tiefe_XML", "G1_XML", "G2_XML", "Datei_XML"}));
}

TEST_F(InputPropertiesValuesTest, ProfileAndGroupTablesFollowTheirLeader) {
  auto values = Prepared();
  TGClass_InputPropertyValue& depth = Of(*values, S.Depth);
  depth.SetVariationType(ipnt_increment);
  depth.SetIncrementStart(0);
  depth.SetIncrementEnd(100);
  depth.SetIncrement(0.1);
  TStringList depths;
  depth.GetProfileDepthValues(depths);
  EXPECT_EQ(depths.Count(), 52);
  EXPECT_EQ(depths[0], "0");

  Of(*values, S.Profile).SetInputValueList("5,x");
  depth.SetVariationType(ipnt_list);
  depth.SetInputValueList("1,y,3");
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  ASSERT_NE(table->OwnTableStructure(), nullptr);
  for (const char* name : {"ROW", "DEPTH", "VALUE"}) table->OwnTableStructure()->GetFieldDefs()->AddTextFieldDef(name, 20, "");
  depth.BuildProfileInputTable(*table);
  ASSERT_EQ(table->RecordCount(), 2);  // "y" gives no row but uses its index
  EXPECT_EQ(table->GetRecord(0)->GetValueReal(1), 5);
  EXPECT_EQ(table->GetRecord(1)->GetValueReal(0), 3);
  EXPECT_EQ(table->GetRecord(1)->GetValueReal(1), 0);

  TGClass_InputPropertyValue& leader = Of(*values, S.Leader);
  TGClass_InputPropertyValue& member = Of(*values, S.Member);
  leader.SetVariationType(ipnt_list);
  leader.SetInputValueList("4,5");
  member.SetInputValueList("4,5,6,7");
  leader.AdjustParameterGroupValueCount(3);
  EXPECT_EQ(leader.InputValueList(), "4,5,0");
  EXPECT_EQ(member.InputValueList(), "4,5,6");
  leader.BuildParameterGroupInputTable(*table);
  EXPECT_EQ(member.VariationType(), ipnt_list);
  ASSERT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->GetRecord(2)->GetValue(0), "3");

  leader.SetIncrementStart(0);
  leader.SetIncrementEnd(10);
  leader.AdjustParameterIncrement(5);
  EXPECT_EQ(leader.Increment(), 2.5);
  leader.AdjustParameterIncrement(1);
  EXPECT_EQ(leader.Increment(), 0);
  leader.SetIncrement(2);
  leader.AdjustParameterIncrementEnd(4);
  EXPECT_EQ(leader.IncrementEnd(), 6);
}

TEST_F(InputPropertiesValuesTest, SectionsAskTheirFoundationAsOwner) {
  auto foundation = TG_Varnik::CreateRoot<TTestFoundation>();
  TG_Varnik* sections = foundation->InsertItem(TG_Varnik::CreateRoot<TGClass_InputPropertiesValuesCollection>());
  sections->ParentVarnik = foundation.get();
  auto* collection = static_cast<TGClass_InputPropertiesValuesCollection*>(sections);
  auto* section = static_cast<TGClass_InputPropertiesValues*>(
      collection->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass()));
  EXPECT_EQ(foundation->Preparations, 1);
  TGClass_InputPropertyValue* force = section->AddProperty(*S.Force, "", false);
  section->AddProperty(*S.Soil, "", false)->SetVariationType(ipnt_list);
  force->SetInputValue("12");
  EXPECT_EQ(section->GetUserClassName(), "Last = 12, Bodenart = values");

  TCollectionOptions options;
  collection->GetCollectionClassInfo(options);
  EXPECT_TRUE(options.CollectionFrameOption.Contains(tcfb_hidebuttons));
  foundation->Generator = true;
  collection->GetCollectionClassInfo(options);
  EXPECT_TRUE(options.CollectionFrameOption.Contains(tcfb_hideworkbutton));
  EXPECT_FALSE(options.CollectionFrameOption.Contains(tcfb_hidebuttons));
  EXPECT_EQ(options.MinItemCount, 1);
  EXPECT_EQ(collection->GetUserClassName(), GetResourceText(kMsgUntitled));

  // Sections outside a foundation have no owner: nothing is prepared, no generator.
  std::unique_ptr<TG_Varnik> plainRoot = CreateRootByClassID(kInputPropertiesValuesCollectionClassID);
  TG_Varnik* plain = plainRoot.get();
  EXPECT_EQ(AnalysisInputOwner(*plain, kKorvelO_FoundationClassID), nullptr);
  plain->AddClassToCollection(kInputPropertiesValuesClassID);
  plain->GetCollectionClassInfo(options);
  EXPECT_TRUE(options.CollectionFrameOption.Contains(tcfb_hidebuttons));
}

TEST_F(InputPropertiesValuesTest, KernelResultsKeepWhatWasReadAndAddNothing) {
  auto values = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
  values->AddProperty(*S.Soil, "", false)->SetInputValue("Sand");
  TGClass_InputPropertyValue* gone = values->AddProperty(*S.Force, "", false);
  gone->SetPropertyGUID("{11111111-1111-1111-1111-111111111111}");
  values->PrepareKorvelResultValues(&S.Properties());
  ASSERT_EQ(values->Count(), 2);  // nothing added, nothing removed
  EXPECT_EQ(Of(*values, S.Soil).InputValue(), "Sand");
  EXPECT_FALSE(gone->Visible);
  for (const TGClass_InputPropertyValue* value : {values->Value(0), values->Value(1)}) {
    EXPECT_FALSE(value->AllowEdit);
    EXPECT_FALSE(value->ShowVariations);
    EXPECT_FALSE(value->ShowUseInAnalysisName);
  }
  EXPECT_EQ(values->Value(1), gone);  // the unused one sorts last
  EXPECT_TRUE(values->HorizontalInputProperties());
}

TEST_F(InputPropertiesValuesTest, SectionsBecomeRowsAndTakeTheFoundationTypesName) {
  auto* foundationClass = AddSampleMember<TGClass_Korvel_FoundationClass>(*S.Config->Korvel_FoundationClasses());
  auto* type = AddSampleMember<TGClass_Korvel_FoundationType>(*foundationClass->FoundationTypes());
  type->SetPVString(TGClass_Korvel_FoundationType::SectionsNameIdent, "Abschnitte");
  auto foundation = TG_Varnik::CreateRoot<TTestFoundation>();
  foundation->TypeGUID = type->GUID();
  auto* collection = static_cast<TGClass_InputPropertiesValuesCollection*>(
      foundation->InsertItem(TG_Varnik::CreateRoot<TGClass_InputPropertiesValuesCollection>()));
  collection->ParentVarnik = foundation.get();
  EXPECT_EQ(collection->GetUserClassName(), "Abschnitte");
  for (const char* input : {"1", "2"}) {
    auto* section = static_cast<TGClass_InputPropertiesValues*>(
        collection->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass()));
    section->AddProperty(*S.Force, "", false)->SetInputValue(input);
  }
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  collection->Values(0)->AddToStructure(*table->OwnTableStructure(), "S_", "");
  collection->AddToTable(*table, "S_");
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetRecord(1)->GetValue(table->OwnTableStructure()->GetFieldDefs()->FindFieldIndex("%S_F")), "2");
}

TEST_F(InputPropertiesValuesTest, TheLayerQuerySlotsAlignAndFillAGeothermicFormula) {
  auto geothermic = TG_Varnik::CreateRoot<TGClass_SVQ_Geothermic>();
  auto* definitions = dynamic_cast<TGClass_InputProperties*>(geothermic->InputProperties());
  ASSERT_NE(definitions, nullptr);
  auto* lambda = AddSampleMember<TGClass_InputProperty>(*definitions);
  lambda->SetMacroName("Lambda");
  lambda->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 1);
  lambda->NumericDefinitions()->SetPVReal(TGClass_InputPropertyNumeric::DefaultValueIdent, 2.5);

  auto params = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
  params->AddProperty(*S.Force, "", false);  // no definition of the operation: removed
  auto layer = TG_Varnik::CreateRoot<TGClass_SVQ_Layer>();
  bool failed = false;
  InputPropertiesPreparation().PrepareFromConfig(*params, geothermic.get(), true);
  EXPECT_EQ(params->Count(), 1);  // the neutral slot aligns nothing
  layer->CalculateFormel("$Lambda$*2", params.get(), failed);
  EXPECT_TRUE(failed);

  RegisterInputValueServices();
  InputPropertiesPreparation().PrepareFromConfig(*params, geothermic.get(), true);
  ASSERT_EQ(params->Count(), 1);
  EXPECT_EQ(params->Value(0)->PropertyGUID(), lambda->PropertyGUID());
  EXPECT_DOUBLE_EQ(layer->CalculateFormel("$Lambda$*2", params.get(), failed), 5.0);
  EXPECT_FALSE(failed);

  RegisterGeothermicFormulaParams(nullptr);
  layer->CalculateFormel("$Lambda$*2", params.get(), failed);
  EXPECT_TRUE(failed);
  InputPropertiesPreparation().PrepareFromConfig(*params, nullptr, true);
  EXPECT_EQ(params->Count(), 0);
}

}  // namespace
}  // namespace varnik
