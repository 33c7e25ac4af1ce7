// The data-type collection: its class stream with groups, sub data types and load options,
// root and child conflicts, pasting, and the parameter differences between two data types.
#include "catalogues/measurements/DataTypeCollection.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/Clipboard.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

void ProvideCollectionTestClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
}

// Length units convert among themselves; nothing else converts.
class TLengthUnits : public TNoUnitCatalogue {
 public:
  bool IsConvertable(std::string_view source, std::string_view destination) override {
    auto isLength = [](std::string_view unit) { return unit == "m" || unit == "mm" || unit == "km"; };
    return isLength(source) && isLength(destination);
  }
};

struct TParameter {
  const char* Name;
  const char* Long;
  const char* Unit;
  const char* Type = "N";
  std::uint8_t Len = 20;
};

class DataTypeCollectionTest : public ::testing::Test {
 protected:
  DataTypeCollectionTest() {
    RegisterCoreClassesOnce(&ProvideCollectionTestClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    collection = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  }
  ~DataTypeCollectionTest() override { RegisterUnitCatalogue(std::move(savedUnits)); }

  static TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataType& parent, std::string_view groupName,
                                             std::string_view descriptor) {
    TGClass_MeasurementDataTypeGroups* groups = parent.MeasurementDataTypeGroups();
    TGClass_MeasurementDataTypeGroup* group = nullptr;
    for (std::int32_t i = 0; i < groups->Count(); ++i)
      if (groups->Group(i)->Name() == groupName) group = groups->Group(i);
    if (group == nullptr) group = groups->AddGroup(groupName);
    return group->MeasurementDataTypes()->AddDataType(descriptor);
  }

  static void AddParameters(TGClass_MeasurementDataType& dataType, std::initializer_list<TParameter> parameters) {
    for (const TParameter& p : parameters) {
      TGClass_FieldDef* def = dataType.ImportFromXLSGetFieldDefAndGroup("G1", p.Name);
      def->SetField_Name(p.Name);
      def->SetField_Type(p.Type);
      def->SetField_Len(p.Len);
      def->SetField_Long(p.Long);
      def->SetField_Unit(p.Unit);
    }
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<IUnitCatalogue> savedUnits = RegisterUnitCatalogue(std::make_unique<TLengthUnits>());
  std::unique_ptr<TGClass_MeasurementDataTypes> collection;
};

TEST_F(DataTypeCollectionTest, CollectionRoundTripsWithGroupsSubDataTypesAndLoadOptions) {
  TGClass_MeasurementDataType* root = collection->AddDataType("GWA");
  root->DisplayName_LocalizeStrings()->SetString(gstr_english, "Groundwater");
  root->SetOptions((1u << 2) | (1u << 17));
  root->LoadOptions()->SetInitiallyRecordCount(250);
  root->LoadOptions()->SetUseTimeLineRuler(false);
  AddParameters(*root, {{"PH", "pH value", ""}});
  // A formula list stands in as a placeholder: its stored items travel unchanged.
  TG_Varnik* formulas = ChildOf(*root, TGClass_MeasurementDataType::CalcFormulasIdent);
  formulas->InitProperty(TPropertyKind::String, 3);
  formulas->SetPVString(3, "PH * 2");
  TGClass_MeasurementDataType* sample = AddSub(*root, "Samples", "GWS");
  AddSub(*sample, "Fractions", "GWF");
  AddSub(*root, "Samples", "GWB");
  AddSub(*root, "Logs", "GWL");
  collection->AddDataType("SOI");
  EXPECT_EQ(root->INFO_COMPLEX_DataTypeCount(), 5);

  TVarnikStream stream;
  collection->SaveVarnikClassToStream(stream);
  // Header: the identifier's length and text, then the versions 1.0 (short) and 1.0 (long).
  const std::string identifier = "Varnik-MeasurementDataTypes";
  const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  const std::size_t at = bytes.find(identifier);
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(at, 8u);
  EXPECT_EQ(bytes.substr(at + identifier.size(), 4), std::string("\x01\x00\x01\x00", 4));

  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->DataTypeCount(), 2);
  TGClass_MeasurementDataType* again = loaded->FindByDescriptor("GWA");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GUID(), root->GUID());
  EXPECT_EQ(again->Options(), root->Options());
  EXPECT_EQ(again->DisplayNameCLDefault(), "Groundwater");
  EXPECT_EQ(again->LoadOptions()->InitiallyRecordCount(), 250);
  EXPECT_FALSE(again->LoadOptions()->UseTimeLineRuler());
  EXPECT_EQ(again->MESPARAM_DATTYPE_GetFieldLongDisplay("PH"), "pH value");
  EXPECT_EQ(ChildOf(*again, TGClass_MeasurementDataType::CalcFormulasIdent)->GetPVString(3), "PH * 2");
  TStringList descriptors;
  again->INFO_COMPLEX_GetDescriptors(descriptors, true);
  EXPECT_EQ(descriptors, (TStringList{"GWA", "GWS", "GWF", "GWB", "GWL"}));
  TGClass_MeasurementDataType* fraction = again->INFO_FindDirectChildDataType("GWS")->INFO_FindDirectChildDataType("GWF");
  ASSERT_NE(fraction, nullptr);
  EXPECT_EQ(fraction->INFO_GetRootDataType(), again);
  EXPECT_TRUE(fraction->INFO_IsSubDatType());
  EXPECT_TRUE(fraction->INFO_NeedMESREGExtension());
  EXPECT_EQ(again->INFO_FindDirectChildDataType("GWF"), nullptr);  // direct children only
  EXPECT_EQ(again->MeasurementDataTypeGroups()->Group(0)->GetUserClassName(), "Samples");

  // Once loaded, saving and loading again keeps every byte (placeholder children included;
  // the first load lets a double parameter take its default format).
  TVarnikStream second;
  loaded->SaveVarnikClassToStream(second);
  second.SetPosition(0);
  auto third = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  third->LoadVarnikClassFromStream(second);
  TVarnikStream last;
  third->SaveVarnikClassToStream(last);
  EXPECT_EQ(last.Bytes(), second.Bytes());
}

TEST_F(DataTypeCollectionTest, ModelChangeReachesEverySubDataType) {
  TGClass_MeasurementDataType* root = collection->AddDataType("GWA");
  TGClass_MeasurementDataType* sub = AddSub(*root, "Samples", "GWS");
  root->MODEL_COMPLEX_Set(mdmc_toLDM);
  EXPECT_TRUE(root->Option_LDM());
  EXPECT_TRUE(sub->Option_LDM());
  root->MODEL_COMPLEX_Set(mdmc_toSDM);
  EXPECT_TRUE(sub->Option_SDM());
}

TEST_F(DataTypeCollectionTest, RootAndChildConflicts) {
  TGClass_MeasurementDataType* first = collection->AddDataType("AAA");
  AddSub(*first, "G", "BBB");
  collection->AddDataType("CCC");

  auto target = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  target->AddDataType("BBB");
  TGClass_MeasurementDataType* incoming = target->AddDataType("DDD");
  AddSub(*incoming, "G", "CCC");
  AddSub(*incoming, "G", "EEE");
  target->AddDataType("FFF");

  struct TCase {
    TStringList Take;
    const char* Result;
  };
  for (const TCase& c : std::initializer_list<TCase>{{{"bbb"}, "bbb,"},       // already a sub data type
                                                     {{"DDD"}, "CCC,"},       // brings a present root
                                                     {{"BBB", "DDD"}, "BBB,CCC,"},
                                                     {{"FFF"}, ""},
                                                     {{"XYZ"}, ""}}) {     // unknown to the target
    SCOPED_TRACE(c.Result);
    EXPECT_EQ(collection->HasRootChildError(c.Take, *target), c.Result);
  }
  EXPECT_EQ(collection->HasRootChildError("BBB", *target), "BBB,");
}

TEST_F(DataTypeCollectionTest, PastingAddsOnlyANewDescriptor) {
  collection->AddDataType("AAA");
  auto clip = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  clip->SetDescriptor("AAA");
  collection->ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_AddItems);
  EXPECT_EQ(collection->DataTypeCount(), 1);
  clip->SetDescriptor("BBB");
  collection->ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(collection->DataTypeCount(), 1);
  collection->ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_AddItems);
  ASSERT_EQ(collection->DataTypeCount(), 2);
  EXPECT_EQ(collection->DataType(1)->Descriptor(), "BBB");
}

TEST_F(DataTypeCollectionTest, ParameterDifferences) {
  TGClass_MeasurementDataType* own = collection->AddDataType("OWN");
  own->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Water");
  AddParameters(*own, {{"NO3", "Nitrate", "mg/l_old"},
                       {"AREA", "Area", "m²"},
                       {"DEPTH", "Depth", "mm"},
                       {"WEIGHT", "Weight", "m"},
                       {"NAME", "Nitrate", ""},
                       {"ALL", "Total", "m", "C", 10}});
  auto source = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  AddParameters(*source, {{"no3", "Nitrate [NO3]", "mg/l"},
                          {"AREA", "Area", "m2"},
                          {"DEPTH", "Depth", "m"},
                          {"WEIGHT", "Weight", "kg"},
                          {"NAME", "Nitrite", ""},
                          {"MISSING", "Lost", "m"},
                          {"ALL", "Sum", "kg", "N", 20}});
  auto diffs = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypeDiffs>();
  own->CalculateDataTypeDiffs(*source, *diffs);

  struct TExpected {
    const char* Parameter;
    TMeasurementDataTypeDiffType Type;
    const char* Description;
  };
  // Sorted by parameter; the three differences of ALL keep their order unit, type, name.
  const std::vector<TExpected> expected{
      {"Lost [MISSING] [m]", measdtdt_ParameterMissing, "Parameter is missing"},
      {"Nitrite [NAME]", measdtdt_ParameterLongNameDiff, "Name of the parameter is 'Nitrate'"},
      {"Sum [ALL] [kg]", measdtdt_ParameterUnitDiff, "Measurement unit of the parameter is 'm'"},
      {"Sum [ALL] [kg]", measdtdt_ParameterUnitDiff, "The database field type is 'C (10:0)' instead of  'N (20:0)'"},
      {"Sum [ALL] [kg]", measdtdt_ParameterLongNameDiff, "Name of the parameter is 'Total'"},
      {"Weight [WEIGHT] [kg]", measdtdt_ParameterUnitDiff, "Measurement unit of the parameter is 'm'"}};
  ASSERT_EQ(diffs->Count(), static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TGClass_MeasurementDataTypeDiff* diff = diffs->Diff(static_cast<std::int32_t>(i));
    SCOPED_TRACE(i);
    EXPECT_EQ(diff->SourceParameterName(), expected[i].Parameter);
    EXPECT_EQ(diff->DataTypeDiffType(), expected[i].Type);
    EXPECT_EQ(diff->DiffDescription(), expected[i].Description);
    EXPECT_EQ(diff->DataTypeName(), "Water  [OWN]");
  }
}

}  // namespace
}  // namespace varnik
