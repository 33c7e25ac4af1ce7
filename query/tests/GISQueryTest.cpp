// The map query's select names for the structure read, and the open-parameter list classes
// (their IDs, items and collection).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "query/GISQuery.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

class GISQueryTest : public TTempFolderTest {
 protected:
  GISQueryTest() : TTempFolderTest("gis-query") { RegisterCoreClassesOnce(&ProvideQueryClasses); }
};

TEST_F(GISQueryTest, SelectNamesAreCutBehindTheirFirstAsAndJoinedWithCommas) {
  struct TCase {
    std::vector<std::string> Names;
    std::string Expected;
  };
  const std::vector<TCase> cases{
      {{}, ""},
      {{"VARNIK_LOC_LOCREG.INVID"}, "VARNIK_LOC_LOCREG.INVID"},
      {{"VARNIK_LOC_LOCREG.INVID", "VARNIK_LOC_LOCREG.XCOORD"}, "VARNIK_LOC_LOCREG.INVID,VARNIK_LOC_LOCREG.XCOORD"},
      {{"VARNIK_LOC_LOCREG.LONGNAME AS NAME"}, "NAME"},
      {{"VARNIK_LOC_LOCREG.LONGNAME as Name"}, "Name"},
      {{"A.X As B AS C"}, "B AS C"},
      // Only the word with its blanks counts.
      {{"A.BASIS", "A.ASX"}, "A.BASIS,A.ASX"},
      {{"Länge AS Größe", "A.X"}, "Größe,A.X"},
  };
  for (const TCase& c : cases) {
    TStringList names;
    for (const std::string& name : c.Names) names.Add(name);
    EXPECT_EQ(TGClass_GQGISQuery::SelectNamesForStructure(names), c.Expected) << c.Expected;
  }
}

TEST_F(GISQueryTest, ClassesAreOfferedUnderTheirIDs) {
  for (const auto& [id, name] : std::vector<std::pair<std::uint16_t, std::string>>{
           {1333, "TGClass_GQGISQuery"}, {1695, "TGClass_QueryParameterInfo"}, {1696, "TGClass_QueryParameterInfos"}}) {
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(id);
    ASSERT_NE(object, nullptr) << id;
    EXPECT_EQ(object->ClassName(), name);
  }
  // The map query is an SQL builder.
  EXPECT_NE(dynamic_cast<TGClass_GQQueryHelper*>(CreateRootByClassID(1333).get()), nullptr);
}

TEST_F(GISQueryTest, ParameterInfosKeepTheirItemsThroughTheClassStream) {
  auto infos = TG_Varnik::CreateRoot<TGClass_QueryParameterInfos>();
  TCollectionOptions options;
  infos->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_QueryParameterInfo::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions{tcfb_onlymovedeletebuttons});
  EXPECT_EQ(options.HintRes, 0);
  EXPECT_EQ(options.PropsMsg, 0);
  EXPECT_EQ(options.MinItemCount, 0);

  TGClass_QueryParameterInfo* info = infos->AddParameterInfo();
  info->SetDataType("N");
  info->SetName("VARNIK_LOC_LOCREG.LOCID");
  info->SetDisplayName("Objekt-Nr.");
  info->SetDefaultValue("5");
  info->SetFilterOperator(">=");
  infos->AddParameterInfo()->SetName("VARNIK_LOC_LOCREG.LONGNAME");

  TVarnikStream stream;
  infos->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_QueryParameterInfos>();
  TVarnikStream input(stream.Bytes());
  loaded->LoadVarnikClassFromStream(input);
  ASSERT_EQ(loaded->Count(), 2);
  const TGClass_QueryParameterInfo* first = loaded->ParameterInfo(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->DataType(), "N");
  EXPECT_EQ(first->Name(), "VARNIK_LOC_LOCREG.LOCID");
  EXPECT_EQ(first->DisplayName(), "Objekt-Nr.");
  EXPECT_EQ(first->DefaultValue(), "5");
  EXPECT_EQ(first->FilterOperator(), ">=");
  EXPECT_EQ(loaded->ParameterInfo(1)->Name(), "VARNIK_LOC_LOCREG.LONGNAME");
  EXPECT_EQ(loaded->ParameterInfo(1)->DataType(), "");
  EXPECT_EQ(loaded->ParameterInfo(2), nullptr);
}

}  // namespace
}  // namespace varnik
