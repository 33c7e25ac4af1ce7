// Samples of a location object: by depth interval and kind, by layer, by INVID condition, and
// the default text macro.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "objects/tests/support/LayerTestObject.h"

using namespace varnik;

namespace {

class ObjectSamplesTest : public TLayerObjectTest {
 protected:
  ObjectSamplesTest() : TLayerObjectTest("ObjectSamples") {}

  void SetUp() override {
    FObject = NewLayerObject();
    const std::vector<std::vector<std::string>> samples = {
        {"PRJ0010007PRB001", "0", "0", "KP", "3"},     {"PRJ0010007PRB002", "1", "1.5", "SP", ""},
        {"PRJ0010007PRB003", "1.5", "2", "kp", "x"},   {"PRJ0010007PRB004", "2", "4", "KP", "1"},
        {"PRJ0010007PRB005", "4", "", "KP", ""},
    };
    for (const auto& s : samples)
      AddTestRecord(*FObject, kSampleTable,
                    {{"INVID", s[0]}, {"INVZBEG", s[1]}, {"INVZEND", s[2]}, {"KIND", s[3]}, {"SMP_COND", s[4]}});
  }

  static std::vector<std::string> Invids(const TGClass_Table* ATable) {
    std::vector<std::string> result;
    if (ATable == nullptr) return result;
    for (std::int32_t i = 0; i < ATable->RecordCount(); ++i) result.push_back(ATable->FindRecord(i)->GetValue(2));
    return result;
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(ObjectSamplesTest, IntervalHoldsItsBottomButNotItsTopAndFiltersKindsExactly) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double Von, Bis;
    const char* Kinds;
    std::vector<std::string> Expected;  // running numbers of the INVIDs
  };
  const Case cases[] = {
      {0, 2, "", {"002", "003"}},            // 0 at the top is outside, 2 at the bottom inside
      {1.5, 4, "", {"003", "004"}},          // 1.5 exactly at the top is outside
      {-1, 0, "", {"001"}},                  // depth-to 0 lies in an interval from below 0
      {0, 10, "KP", {"004"}},                // "kp" differs in case
      {0, 10, " SP , ,kp ", {"002", "003"}}, // parts trimmed, empty parts dropped
      {0, 10, ",", {"002", "003", "004"}},   // no kind left: every sample
      {4, 10, "", {}},                       // nothing: nil
      {0, 10, "XX", {}},
      {kNaN, 1.5, "", {"001", "002"}},       // a missing top lies below every number
  };
  for (const Case& c : cases) {
    std::unique_ptr<TGClass_Table> list = FObject->SAMPLES_CreateSampleList(c.Von, c.Bis, c.Kinds);
    std::vector<std::string> expected;
    for (const std::string& number : c.Expected) expected.push_back("PRJ0010007PRB" + number);
    EXPECT_EQ(Invids(list.get()), expected) << c.Von << ".." << c.Bis << " [" << c.Kinds << "]";
    if (list != nullptr) {
      EXPECT_GT(list->RecordCount(), 0);
      // Copies with the sample structure: the object's rows stay where they are.
      EXPECT_NE(list->FindRecord(0), FObject->TABLES_FindTable(kSampleTable)->FindRecord(0));
      EXPECT_EQ(list->FindFieldIndex("KIND"), 5);
    }
  }
}

TEST_F(ObjectSamplesTest, LayerCollectsFromThePreviousLayersDepth) {
  AddLayers(*FObject, kLayerTable, {{"1.5", "S"}, {"4", "T"}});
  struct Case {
    std::int32_t Index;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {0, {"PRJ0010007PRB002"}},  // from 0: the sample ending at 0 belongs to no layer
      {1, {"PRJ0010007PRB003", "PRJ0010007PRB004"}},
      {2, {}},  // no such layer
  };
  for (const Case& c : cases)
    EXPECT_EQ(Invids(FObject->SAMPLES_CreateSampleList(kLayerTable, c.Index, -1).get()), c.Expected) << c.Index;
  EXPECT_EQ(FObject->SAMPLES_CreateSampleList("NOTABLE", 0, -1), nullptr);
}

TEST_F(ObjectSamplesTest, WithoutSamplesEveryListIsNil) {
  auto object = NewLayerObject();
  EXPECT_EQ(object->SAMPLES_CreateSampleList(-100, 100, ""), nullptr);
  object->TABLES_TableNeeded(kSampleTable);
  EXPECT_EQ(object->SAMPLES_CreateSampleList(-100, 100, ""), nullptr);
}

TEST_F(ObjectSamplesTest, ConditionOfASampleByINVID) {
  struct Case {
    const char* Invid;
    bool Found;
    std::int32_t Value;
  };
  const Case cases[] = {{"PRJ0010007PRB001", true, 3}, {"PRJ0010007PRB004", true, 1}, {"PRJ0010007PRB009", false, -7}};
  for (const Case& c : cases) {
    TGClass_Record* record = nullptr;
    std::int32_t field = 0;
    std::int32_t value = -7;
    EXPECT_EQ(FObject->SAMPLES_GetSampleCondition(c.Invid, record, field, value), c.Found) << c.Invid;
    EXPECT_EQ(field, 6);
    EXPECT_EQ(value, c.Value) << c.Invid;
    EXPECT_EQ(record != nullptr, c.Found);
  }
}

TEST_F(ObjectSamplesTest, DefaultTranslationNamesTheFifthField) {
  EXPECT_EQ(FObject->SAMPLES_CreateDefaultTranslation(), "$INVZEND$");
  auto object = TGClass_VarnikObject::Empty_Create();
  EXPECT_EQ(object->SAMPLES_CreateDefaultTranslation(), "");
}

TEST_F(ObjectSamplesTest, WithoutGroundDescriptionTheDescriptionTypesStayAsTheyAre) {
  TStringList list;
  list.Add("given");
  FObject->UGL_AddDescriptionTypesListToSamples(list, "BOD");
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"given"});
}

}  // namespace
