// The log column's layer-query settings: defaults and stored forms, the file name with the root
// macro, the field name of a single condition, which kinds keep their parameter values when
// stored, and when the analyses are asked to prepare them.
#include "drawings/layerqueries/LogLayerQuerySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/AxisClassesTestSupport.h"

namespace varnik {
namespace {

constexpr std::uint16_t kSettingsClassIDs[] = {187, 188, 189};

// Records what the settings ask of the analyses.
class TPreparationSpy final : public IInputPropertiesPreparation {
 public:
  // WithDefinitions tells only whether a definitions object was passed, not what it held.
  struct TCall {
    bool WithDefinitions;
    bool RemoveNotUsed;
  };
  explicit TPreparationSpy(std::vector<TCall>& ACalls) : FCalls(ACalls) {}
  // The values are left untouched, so with the spy registered a call is recorded but no parameter
  // value is ever removed. The method can be const and still record, because FCalls is a reference
  // to a vector outside the spy.
  void PrepareFromConfig(TG_Varnik& /*AValues*/, const TG_Varnik* AGeothermic, bool RemoveNotUsed) const override {
    FCalls.push_back({AGeothermic != nullptr, RemoveNotUsed});
  }

 private:
  std::vector<TCall>& FCalls;
};

class LogLayerQuerySettingsTest : public TDrawingTest {
 protected:
  LogLayerQuerySettingsTest() : TDrawingTest("log-layer-query-settings") {}
  // The spy holds a reference to FCalls. The destructor's body runs before the members are
  // destroyed, so the registration is replaced by null while the vector still exists, and no later
  // test reports into a dead one.
  ~LogLayerQuerySettingsTest() override { RegisterInputPropertiesPreparation(nullptr); }

  void SpyOnPreparation() { RegisterInputPropertiesPreparation(std::make_unique<TPreparationSpy>(FCalls)); }

  // An operation as stored with two parameter values (the analyses' class is not built here).
  static std::unique_ptr<TGClass_LogLayerQueryOperation> StoredOperation(TLayerQueryOperationType AType) {
    // The record is written by hand: object 188 with two items, the type under 1 and object 867
    // under 4, which in turn holds two values, a text and a real. Callers count on these two
    // values before they store the operation again.
    TRecordWriter record;
    record.Object(0, 188, 2).Byte(1, AType).Object(4, 867, 2).Text(1, "GRADIENT=3").Real(2, 0.5);
    TVarnikStream in(record.Result());
    auto operation = TG_Varnik::CreateRoot<TGClass_LogLayerQueryOperation>();
    operation->LoadVarnikClassFromStream(in);
    return operation;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::vector<TPreparationSpy::TCall> FCalls;
};

TEST_F(LogLayerQuerySettingsTest, ClassesAreBuiltRoundTripAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kSettingsClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_LogLayerQuery", "TGClass_LogLayerQueryOperation", "TGClass_LogLayerSingleQuery"},
                                  {}, true);
  const TClassNameCase names[] = {
      {187, "Layer query", 22, 203}, {188, "Layer query file", 37, 203}, {189, "Single condition", 38, 203}};
  ExpectClassNames(names);
}

TEST_F(LogLayerQuerySettingsTest, ANewSettingsObjectIsAClassificationOfNoFile) {
  const auto settings = TG_Varnik::CreateRoot<TGClass_LogLayerQuery>();
  EXPECT_EQ(settings->LayerQueryType(), dloglqt_operation);
  const TGClass_LogLayerQueryOperation* operation = settings->LayerQueryOperation();
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(operation->OperationType(), dloglct_classification);
  EXPECT_EQ(operation->OperationFile(), "");
  EXPECT_EQ(operation->OperationID(), 0);
  ASSERT_NE(operation->OperationParams(), nullptr);
  // The object is checked by its registered number, the same 867 that StoredOperation writes for
  // the parameter values.
  EXPECT_EQ(operation->OperationParams()->GetVarnikClassRegGUID(), 867);
  ASSERT_NE(operation->GeothermicOptions(), nullptr);
  EXPECT_EQ(operation->GeothermicOptions()->GetVarnikClassRegGUID(), 869);
  const TGClass_LogLayerSingleQuery* single = settings->LayerSingleQuery();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->QueryField(), "");
  EXPECT_EQ(single->QueryDefinition(), "");
  ASSERT_NE(single->QuerySign(), nullptr);
  EXPECT_EQ(single->QuerySign()->SortID, 1);
}

TEST_F(LogLayerQuerySettingsTest, OperationFileNameExpandsTheRootMacro) {
  // The program data folder is shared by the whole process, so the former one is put back at the
  // end. The checks in the loop are EXPECTs, which do not leave the test early, so the restoring
  // line is reached even after a mismatch.
  const std::string formerFolder = ProgramDataFolder();
  SetProgramDataFolder("/srv/varnik/");
  const struct {
    const char* Stored;
    const char* Expected;
  } cases[] = {
      {"$%VARNIKROOT$\\QUERYDEF\\Sande.VLQ", "/srv/varnik\\QUERYDEF\\Sande.VLQ"},  // one delimiter
      {"$%varnikroot$/QUERYDEF/Sande.VLQ", "/srv/varnik/QUERYDEF/Sande.VLQ"},
      {"$%VARNIKROOT$Sande.VLQ", "/srv/varnik/Sande.VLQ"},
      {"Q:\\Abfragen\\Sande.VLQ", "Q:\\Abfragen\\Sande.VLQ"},
      {"", ""},
  };
  auto operation = TG_Varnik::CreateRoot<TGClass_LogLayerQueryOperation>();
  for (const auto& c : cases) {
    // The macro is found in either case of letters. The folder's closing slash gives way when the
    // rest begins with a slash or backslash, and stays when it does not: "$%VARNIKROOT$Sande.VLQ"
    // becomes "/srv/varnik/Sande.VLQ". A path without the macro passes unchanged.
    operation->SetOperationFile(c.Stored);
    EXPECT_EQ(operation->OperationFileName(), c.Expected) << c.Stored;
    // The expansion is worked out on request and not written back, so the stored text keeps its
    // macro and still fits after the folder changes.
    EXPECT_EQ(operation->OperationFile(), c.Stored);
  }
  SetProgramDataFolder(formerFolder);
}

TEST_F(LogLayerQuerySettingsTest, TheFieldNameIsTheTextAfterTheFirstDot) {
  const struct {
    const char* QueryField;
    const char* FieldName;
  } cases[] = {{"table.PETRO", "PETRO"}, {"PETRO", "PETRO"}, {"a.b.c", "b.c"}, {".PETRO", "PETRO"}, {"", ""}};
  auto single = TG_Varnik::CreateRoot<TGClass_LogLayerSingleQuery>();
  // Only the first dot separates: "a.b.c" gives "b.c", not "c". Without a dot the whole text is
  // the field name, and a leading dot is dropped.
  for (const auto& c : cases) {
    single->SetQueryField(c.QueryField);
    EXPECT_EQ(single->QueryFieldName(), c.FieldName) << c.QueryField;
  }
}

TEST_F(LogLayerQuerySettingsTest, OnlyAGeothermicOperationKeepsItsParameterValuesWhenStored) {
  const struct {
    TLayerQueryOperationType Type;
    bool Keeps;
  } cases[] = {{dloglct_classification, false},
               {dloglct_generalisation, false},
               {dloglct_profiletype, false},
               {dloglct_geothermic, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    auto operation = StoredOperation(c.Type);
    // Both values must be there after loading; otherwise a count of 0 after the round trip would
    // say nothing about the storing.
    ASSERT_EQ(operation->OperationParams()->Count(), 2);
    const auto stored = StreamRoundTrip(*operation);
    EXPECT_EQ(stored->OperationType(), c.Type);
    EXPECT_EQ(stored->OperationParams()->Count(), c.Keeps ? 2 : 0);
    // Only the values are dropped. The object that holds them is still there after the round trip,
    // with its class unchanged.
    EXPECT_EQ(stored->OperationParams()->GetVarnikClassRegGUID(), 867);
  }
}

TEST_F(LogLayerQuerySettingsTest, TheAnalysesAreAskedOnlyForGeothermicOperations) {
  SpyOnPreparation();
  for (const TLayerQueryOperationType type : {dloglct_classification, dloglct_geothermic}) {
    SCOPED_TRACE(static_cast<int>(type));
    FCalls.clear();
    auto operation = StoredOperation(type);
    // The bytes are not used; the operation is stored only for the calls this triggers in the spy.
    SavedBytes(*operation);
    // Storing a non-geothermic kind removes everything: no definitions, the remove option.
    ASSERT_EQ(FCalls.size(), type == dloglct_geothermic ? 0u : 1u);
    if (!FCalls.empty()) {
      EXPECT_FALSE(FCalls[0].WithDefinitions);
      EXPECT_TRUE(FCalls[0].RemoveNotUsed);
    }
    // Without a registry, and with one that finds no such file, the values stay unchanged.
    FCalls.clear();
    operation->SetOperationFile("/no/such/folder/Geo.VLQ");
    // The first pass needs a state without a registry, the second installs an empty one. The
    // registry is global, so it is removed after the loop and the next type starts without one
    // again.
    for (const bool withRegistry : {false, true}) {
      if (withRegistry) ReplaceLayerQueriesForTests(std::make_unique<TSVQ_LayerQueries>());
      operation->PrepareOperationParams();
      EXPECT_TRUE(FCalls.empty()) << withRegistry;
      // This holds for the classification too, although it was stored above, since the spy removes
      // nothing from the values it is given.
      EXPECT_EQ(operation->OperationParams()->Count(), 2) << withRegistry;
    }
    ReplaceLayerQueriesForTests(nullptr);
  }
}

TEST_F(LogLayerQuerySettingsTest, TheTreeShowsThePartOfTheChosenType) {
  auto settings = TG_Varnik::CreateRoot<TGClass_LogLayerQuery>();
  TGClass_LogLayerQueryOperation& operation = *settings->LayerQueryOperation();
  // The children are compared by address, so the tree must show the settings' own parts and not
  // copies of them.
  EXPECT_EQ(ShownChildren(*settings), (std::vector<const TG_Varnik*>{&operation}));
  EXPECT_TRUE(ShownChildren(operation).empty());
  operation.SetOperationType(dloglct_geothermic);
  // The same operation showed no children as a classification; the change of type alone brings out
  // both parts, the parameter values before the options.
  EXPECT_EQ(ShownChildren(operation),
            (std::vector<const TG_Varnik*>{operation.OperationParams(), operation.GeothermicOptions()}));
  settings->SetLayerQueryType(dloglqt_singlequery);
  TGClass_LogLayerSingleQuery& single = *settings->LayerSingleQuery();
  // Changing the query type replaces the shown part: the operation still exists but is no longer
  // listed.
  EXPECT_EQ(ShownChildren(*settings), (std::vector<const TG_Varnik*>{&single}));
  EXPECT_EQ(ShownChildren(single), (std::vector<const TG_Varnik*>{single.QuerySign()}));
}

}  // namespace
}  // namespace varnik
