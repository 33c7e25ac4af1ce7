// The analysis module's units and unit systems: display names, the GUID lists, the unit systems
// valid for a kind of input, and their GUIDs on creation, addition, copy and load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

class KorvelUnitsTest : public TKorvelTest {
 protected:
  KorvelUnitsTest() : TKorvelTest("KorvelUnitsTest") { LoadDataFileMessagesOnce(); }

  TGClass_Korvel_UnitSystem* AddSystem(const char* name, bool forFoundation = false) {
    auto* system = static_cast<TGClass_Korvel_UnitSystem*>(
        FSystems->AddClassToCollection(TGClass_Korvel_UnitSystem::StaticVarnikClass()));
    system->SetName(name);
    system->SetValidForFoundation(forFoundation);
    return system;
  }

  std::unique_ptr<TGClass_Korvel_UnitSystems> FSystems = TG_Varnik::CreateRoot<TGClass_Korvel_UnitSystems>();
};

TEST_F(KorvelUnitsTest, AUnitShowsItsLongAndShortName) {
  auto unit = TG_Varnik::CreateRoot<TGClass_Korvel_Unit>();
  struct Case {
    const char* longName;
    const char* shortName;
    std::string expected;
  } cases[] = {{"Kilonewton", "kN", "Kilonewton [kN]"},
               {"Kilonewton", "", "Kilonewton [???]"},
               {"", "", GetResourceText(kMsgNotDefined) + " [???]"}};
  for (const Case& c : cases) {
    unit->SetLongName(c.longName);
    unit->SetShortName(c.shortName);
    EXPECT_EQ(unit->GetUserClassName(), c.expected);
  }
  auto units = TG_Varnik::CreateRoot<TGClass_Korvel_Units>();
  auto* added = static_cast<TGClass_Korvel_Unit*>(units->AddClassCopyToCollection(unit.get()));
  EXPECT_EQ(added->GUID(), unit->GUID());
  added->SetShortName("kPa");
  EXPECT_EQ(units->GetUnitSymbol(unit->GUID()), "kPa");
  EXPECT_EQ(units->GetUnitSymbol("{none}"), "");
}

TEST_F(KorvelUnitsTest, GUIDListsAreSplitTrimmedAndJoinedWithoutBlanks) {
  TGClass_Korvel_UnitSystem* si = AddSystem("SI");
  TGClass_Korvel_UnitSystem* us = AddSystem("US");
  const std::string list = " " + si->GUID() + ", ," + us->GUID() + ",{unknown}";
  EXPECT_EQ(FSystems->GetKorvelUnitSystemsNames(list), "SI,US");
  EXPECT_EQ(FSystems->GetKorvelUnitSystemsNames(""), "");
  auto copies = TG_Varnik::CreateRoot<TGClass_Korvel_UnitSystems>();
  FSystems->GetKorvelUnitSystems(us->GUID() + "," + si->GUID(), *copies);
  ASSERT_EQ(copies->Count(), 2);
  EXPECT_EQ(TGClass_Korvel_UnitSystems::GetKorvelUnitSystemsGUIDs(*copies), us->GUID() + "," + si->GUID());
  FSystems->GetKorvelUnitSystems(*copies);
  EXPECT_EQ(copies->Count(), 4);
}

TEST_F(KorvelUnitsTest, TheValidUnitSystemsAreAppendedWithTheirObjects) {
  AddSystem("SI", true);
  TGClass_Korvel_UnitSystem* us = AddSystem("US");
  TGClass_Korvel_UnitSystem* metric = AddSystem("", true);
  us->SetValidForAnalysis(true);
  TStringList list = TestLines({"before"});
  std::vector<TG_Varnik*> objects{nullptr};
  FSystems->GetValidUnitSystems(list, objects, 2);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"before", "SI", GetResourceText(kMsgNotDefined)}));
  EXPECT_EQ(objects, (std::vector<TG_Varnik*>{nullptr, FSystems->UnitSystem(0), metric}));
  for (const std::uint8_t validFor : {0, 4}) {
    TStringList none;
    std::vector<TG_Varnik*> noObjects;
    FSystems->GetValidUnitSystems(none, noObjects, validFor);
    EXPECT_EQ(none.Count(), 0) << int{validFor};
  }
  TStringList analyses;
  std::vector<TG_Varnik*> analysisObjects;
  FSystems->GetValidUnitSystems(analyses, analysisObjects, 3);
  EXPECT_EQ(LinesOf(analyses), (std::vector<std::string>{"US"}));
}

TEST_F(KorvelUnitsTest, AUnitSystemKeepsItsStoredGUIDAndACopyItsSourcesGUID) {
  auto created = TG_Varnik::CreateRoot<TGClass_Korvel_UnitSystem>();
  const std::string source = created->GUID();
  EXPECT_FALSE(source.empty());
  TG_Varnik* added = FSystems->AddClassToCollection(TGClass_Korvel_UnitSystem::StaticVarnikClass());
  EXPECT_NE(added->GetPVString(1), source);
  EXPECT_EQ(FSystems->AddClassCopyToCollection(created.get())->GetPVString(1), source);
  std::vector<std::uint8_t> bytes;
  auto loaded = StreamRoundTrip(*created, &bytes);
  EXPECT_EQ(loaded->GUID(), source);
  EXPECT_EQ(FSystems->FindUnitSystem(source), FSystems->UnitSystem(1));
}

}  // namespace
}  // namespace varnik
