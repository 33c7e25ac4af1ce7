// Connecting the objects of the comparison's two lists by their identifying fields.
#include <gtest/gtest.h>

#include <memory>

#include "objects/compare/CompareProcessing.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

class CompareConnectTest : public TGeneralDataObjectTest {
 protected:
  CompareConnectTest() : TGeneralDataObjectTest("compare-connect") {
    Processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  }

  TGClass_VarnikObject* Object(std::string_view ALongName, std::string_view AShortName, std::string_view AGuid) {
    FObjects.push_back(NewObject("PRJ001", static_cast<std::uint32_t>(FObjects.size() + 1)));
    TGClass_VarnikObject* object = FObjects.back().get();
    object->GENDATA_SetFieldContent("LONGNAME", ALongName, true, false);
    object->GENDATA_SetFieldContent("SHORTNAME", AShortName, true, false);
    object->GENDATA_SetFieldContent("VARNIKGUID", AGuid, true, false);
    return object;
  }
  std::vector<std::string> Pairs() const {
    std::vector<std::string> pairs;
    TCollectionSyncItems& items = Processing->SyncObjects();
    for (std::int32_t i = 0; i < items.Count(); ++i) {
      const auto* destination = static_cast<TGClass_VarnikObject*>(items[i].FDestinationItem);
      const auto* source = static_cast<TGClass_VarnikObject*>(items[i].FSourceItem);
      pairs.push_back(std::to_string(destination->ObjectID()) + "-" + std::to_string(source->ObjectID()) + " " +
                      items[i].FDisplayName + " " + items[i].FCompareIdent);
    }
    return pairs;
  }

  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TGClass_VarnikCompareProcessing> Processing;
};

TEST_F(CompareConnectTest, RoundsByIdentifyingFields) {
  // Destinations 1-4, sources 5-9.
  std::vector<TGClass_VarnikObject*> destination = {Object("B 1", "b1", "{G1}"), Object("B 2", "b2", "{G2}"),
                                                    Object("B 2", "x", ""), Object("", "b4", "")};
  std::vector<TGClass_VarnikObject*> source = {Object("other", "o", "{G1}"), Object("B 2", "", ""),
                                               Object("B 2", "", ""), Object("b 1", "", ""), Object("", "b4", "")};
  struct TCase {
    bool TwoDatabases;
    std::vector<std::string> Pairs;
  };
  const TCase cases[] = {
      // One database: no GUID round; the second "B 2" destination is never linked by name, and
      // the second "B 2" source finds its destination taken; names are compared exactly.
      {false, {"2-6 LONGNAME BOHRUNG:B 2", "4-9 SHORTNAME BOHRUNG:b4"}},
      {true, {"1-5 VARNIKGUID BOHRUNG:{G1}", "2-6 LONGNAME BOHRUNG:B 2", "4-9 SHORTNAME BOHRUNG:b4"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.TwoDatabases);
    Processing->SyncObjects().Clear();
    EXPECT_TRUE(Processing->ConnectByIdentifyingFields(destination, source, c.TwoDatabases));
    EXPECT_EQ(Pairs(), c.Pairs);
    // A second run leaves the pairs made: the other "B 2" objects now meet, and a third finds
    // nothing left.
    EXPECT_TRUE(Processing->ConnectByIdentifyingFields(destination, source, c.TwoDatabases));
    std::vector<std::string> more = c.Pairs;
    more.push_back("3-7 LONGNAME BOHRUNG:B 2");
    EXPECT_EQ(Pairs(), more);
    EXPECT_FALSE(Processing->ConnectByIdentifyingFields(destination, source, c.TwoDatabases));
  }
}

}  // namespace
}  // namespace varnik
