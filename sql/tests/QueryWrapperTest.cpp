// The query wrapper on SQLite (record number, moving, field values, bindings and lookup lists
// from dictionaries) and the two persistent classes of a dictionary registration.
#include "sql/QueryWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "sql/SqlClasses.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {
namespace {

// A dictionary as the lookup link sees it: code and text pairs, exported afresh on each call.
class TTestDictionary : public IVarnikDictionaryTableExport {
 public:
  explicit TTestDictionary(std::vector<std::pair<std::string, std::string>> entries) : FEntries(std::move(entries)) {}

  // The caller names the code column, so the same dictionary can serve links on different fields,
  // while the text column is always DisplayName. The table is rebuilt completely: closed, stripped
  // of its old fields, defined, opened, and only then filled.
  void GetDictionaryAsTable(TVarnikMemTable& ATable, std::string_view AValueFieldName) const override {
    ++ExportCount;
    ATable.Close();
    ATable.ClearFieldDefs();
    ATable.AddFieldDef(AValueFieldName, TVarnikMemFieldType::String, 20);
    ATable.AddFieldDef("DisplayName", TVarnikMemFieldType::String, 80);
    ATable.Open();
    // The values stand in the order of the field definitions, code first and text second.
    for (const auto& [code, text] : FEntries) ATable.AppendRecord({TVarValue(code), TVarValue(text)});
  }

  // Mutable because the export is const. The tests read it to see how often a link asks for the
  // dictionary.
  mutable int ExportCount = 0;

 private:
  std::vector<std::pair<std::string, std::string>> FEntries;
};

// Each test gets a fresh database in memory with three layers, so a change made in one test cannot
// reach another.
class QueryWrapperTest : public ::testing::Test {
 protected:
  QueryWrapperTest() {
    // An SQLite database in memory lives only as long as its connection, so all queries must go
    // through FDatabase.
    FDatabase.VDO_OpenConnection("DriverID=SQLite;Database=:memory:", "", true);
    FDatabase.VDO_ExecuteSQL("CREATE TABLE VARNIK_SCHICHT (NR INTEGER, BODENART VARCHAR(10), FARBE VARCHAR(10))");
    for (const auto& [nr, soil, colour] : std::vector<std::tuple<std::int64_t, std::string, std::string>>{
             {1, "G", "br"}, {2, "S", "gr"}, {3, "Ton", "rö"}}) {
      FDatabase.VDO_ExecuteSQL("INSERT INTO VARNIK_SCHICHT (NR, BODENART, FARBE) VALUES (:P0, :P1, :P2)",
                               {{"P0", nr}, {"P1", soil}, {"P2", colour}});
    }
  }

  // The default text sorts by NR because the tests tie record numbers to rows, and SQL promises no
  // order without ORDER BY. A statement that fails throws from Open, so a returned query is open.
  std::unique_ptr<TGFDQuery> OpenQuery(
      std::string_view sql = "SELECT NR, BODENART, FARBE FROM VARNIK_SCHICHT ORDER BY NR") {
    auto query = std::make_unique<TGFDQuery>(FDatabase);
    query->SQL = sql;
    query->Open();
    return query;
  }

  // The classes are registered before the connection makes its settings.
  bool FRegistered = (RegisterCoreClassesOnce(&ProvideSqlClasses), true);
  // Must stay declared after FRegistered: members are initialised in the order of their
  // declaration, and both are ready before the constructor body opens the connection.
  TVDODatabase FDatabase{FDC_DataBase, "Schichten"};
};

TEST_F(QueryWrapperTest, RecNoIsZeroBasedAndMovesThroughTheRows) {
  auto query = OpenQuery();
  ASSERT_TRUE(query->Active());
  ASSERT_EQ(query->RecordCount(), 3);
  EXPECT_EQ(query->RecNo(), 0);
  EXPECT_TRUE(query->Bof());

  struct Step {
    const char* Action;
    std::int32_t Argument;
    std::int32_t RecNo;
    bool Eof;
    std::int64_t Nr;
  };
  // The steps form one sequence, each starting where the last one ended. Reaching record 2 with
  // next leaves Eof false; only the further next sets it, with the record unchanged. A record
  // number out of range is drawn to the nearest row, 7 to 2 and -4 to 0, without setting Eof,
  // whereas last sets it at once.
  const std::vector<Step> steps{
      {"next", 0, 1, false, 2},  {"next", 0, 2, false, 3},  {"next", 0, 2, true, 3},
      {"recno", 0, 0, false, 1}, {"recno", 2, 2, false, 3}, {"recno", 7, 2, false, 3},
      {"recno", -4, 0, false, 1}, {"last", 0, 2, true, 3},  {"prior", 0, 1, false, 2},
      {"first", 0, 0, false, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.Action) + " " + std::to_string(s.Argument));
    const std::string action = s.Action;
    if (action == "next") query->Next();
    if (action == "prior") query->Prior();
    if (action == "first") query->First();
    if (action == "last") query->Last();
    if (action == "recno") query->SetRecNo(s.Argument);
    EXPECT_EQ(query->RecNo(), s.RecNo);
    EXPECT_EQ(query->Eof(), s.Eof);
    // The column is NR, so this also shows that field names are found without regard to case.
    EXPECT_EQ(query->FieldValue("nr").AsInt64(), s.Nr);
  }
  query->SetRecNo(2);
  EXPECT_EQ(query->FieldValue("FARBE").AsString(), "rö");
  // An unknown field is an error and not a null value, so a misspelt name cannot pass for an empty
  // field.
  EXPECT_THROW(query->FieldValue("TIEFE"), EVarnikError);

  query->Close();
  EXPECT_FALSE(query->Active());
  // Without an open result there is no record, and -1 says so because 0 is the first row.
  EXPECT_EQ(query->RecNo(), -1);
}

TEST_F(QueryWrapperTest, EmptyResultHasNoRecordAndAFailingQueryStaysClosed) {
  auto query = OpenQuery("SELECT NR FROM VARNIK_SCHICHT WHERE NR > 10");
  EXPECT_EQ(query->RecordCount(), 0);
  EXPECT_EQ(query->RecNo(), -1);
  EXPECT_TRUE(query->Eof());
  // With no rows there is nothing to draw the number to, so it stays -1.
  query->SetRecNo(0);
  EXPECT_EQ(query->RecNo(), -1);
  // The field is known but has no record, which gives null, unlike the unknown field that throws.
  EXPECT_TRUE(query->FieldValue("NR").IsNull());

  TGFDQuery failing(FDatabase);
  failing.SQL = "SELECT * FROM VARNIK_FEHLT";
  EXPECT_THROW(failing.Open(), EVarnikError);
  EXPECT_FALSE(failing.Active());
}

TEST_F(QueryWrapperTest, ComponentLinkFollowsTheRecordAndTracksChanges) {
  auto query = OpenQuery();
  // The binding source is made with the first link, so a query without links has none.
  EXPECT_EQ(query->BindSourceDB(), nullptr);
  TVarnikControl edit("EditBodenart");
  query->AddComponentLink(edit, "BODENART");
  ASSERT_NE(query->BindSourceDB(), nullptr);
  // Adding the link already shows the current record; no move is needed first.
  EXPECT_EQ(edit.Value().AsString(), "G");
  query->SetRecNo(2);
  EXPECT_EQ(edit.Value().AsString(), "Ton");

  // The link works both ways: a value set in the control goes into the field of the current
  // record.
  edit.SetValue(TVarValue("Schluff Ä"));
  EXPECT_EQ(query->FieldValue("BODENART").AsString(), "Schluff Ä");
  // Leaving the record and coming back shows that the change sits in the row of the query and not
  // just in the control.
  query->First();
  EXPECT_EQ(edit.Value().AsString(), "G");
  query->Last();
  EXPECT_EQ(edit.Value().AsString(), "Schluff Ä");
}

TEST_F(QueryWrapperTest, TwoLookupLinksKeepTheirOwnDictionaryCopies) {
  // Dictionaries and controls are declared outside the block so that they outlive the query and
  // its links.
  TTestDictionary soils({{"G", "Kies"}, {"S", "Sand"}, {"Ton", "Ton (bindig)"}});
  TTestDictionary colours({{"br", "braun"}, {"gr", "grau"}, {"rö", "rötlich"}});
  TVarnikControl soilBox("ComboBodenart");
  TVarnikControl colourBox("ComboFarbe");
  {
    auto query = OpenQuery();
    query->AddLookupComponentLink(soilBox, "BODENART", soils);
    query->AddLookupComponentLink(colourBox, "FARBE", colours);
    ASSERT_EQ(query->DictionaryHelperCount(), 2);
    EXPECT_EQ(query->BindSourceDB()->LinkCount(), 2);
    // One export for each link: the helper fills its table once and later moves read that copy.
    EXPECT_EQ(soils.ExportCount, 1);
    EXPECT_EQ(colours.ExportCount, 1);
    // Each helper holds its dictionary under the link's value column.
    const TVarnikMemTable& soilTable = query->DictionaryHelper(0).BindingTable();
    const TVarnikMemTable& colourTable = query->DictionaryHelper(1).BindingTable();
    EXPECT_NE(&soilTable, &colourTable);
    EXPECT_GE(soilTable.FindField("BODENART"), 0);
    // FindField gives -1 for a missing field. Had the links shared a table, the second export
    // would have replaced the column of the first.
    EXPECT_EQ(soilTable.FindField("FARBE"), -1);
    EXPECT_GE(colourTable.FindField("FARBE"), 0);
    EXPECT_EQ(colourTable.RecordCount(), 3);

    ASSERT_EQ(colourBox.Items().size(), 3u);
    EXPECT_EQ(colourBox.Items()[2].DisplayName, "rötlich");
    // The row holds the code G, and the box shows the text its dictionary has for it.
    EXPECT_EQ(soilBox.DisplayText(), "Kies");
    // One move refreshes both boxes, each through its own dictionary: Ton becomes Ton (bindig) and
    // rö becomes rötlich.
    query->SetRecNo(2);
    EXPECT_EQ(soilBox.DisplayText(), "Ton (bindig)");
    EXPECT_EQ(colourBox.DisplayText(), "rötlich");
    // The control takes the code and not the text: gr is written to FARBE, while the box shows
    // grau.
    colourBox.SetValue(TVarValue("gr"));
    EXPECT_EQ(query->FieldValue("FARBE").AsString(), "gr");
    EXPECT_EQ(colourBox.DisplayText(), "grau");
  }
  // The query is gone with its links: the controls stay usable on their own.
  soilBox.SetValue(TVarValue("S"));
  EXPECT_EQ(soilBox.DisplayText(), "Sand");
}

TEST_F(QueryWrapperTest, AControlFreedBeforeTheQueryLeavesItsLinkIdle) {
  auto query = OpenQuery();
  auto edit = std::make_unique<TVarnikControl>("EditNr");
  query->AddComponentLink(*edit, "NR");
  // The control goes first here, so its link has to forget it; otherwise the move below would
  // write to a destroyed object.
  edit.reset();
  query->Next();
  EXPECT_EQ(query->BindSourceDB()->Link(0).Control(), nullptr);
  // The query moves on even though the link has no control left to fill.
  EXPECT_EQ(query->RecNo(), 1);
}

TEST(VarnikValueConversionTest, AccessLayerValuesAndVariantsConvertBothWays) {
  EXPECT_TRUE(VarValueOfVDOValue(std::monostate{}).IsNull());
  EXPECT_EQ(VarValueOfVDOValue(std::int64_t{-7}).AsInt64(), -7);
  EXPECT_DOUBLE_EQ(VarValueOfVDOValue(2.5).AsDouble(), 2.5);
  EXPECT_EQ(VarValueOfVDOValue(std::string("Größe")).AsString(), "Größe");
  EXPECT_EQ(VDOValueOfVarValue(TVarValue::Null()), TVDOValue(std::monostate{}));
  // True arrives as the integer 1, so the way back would give a number and not a truth value. The
  // 32-bit integer below is likewise widened to 64 bits.
  EXPECT_EQ(VDOValueOfVarValue(TVarValue(true)), TVDOValue(std::int64_t{1}));
  EXPECT_EQ(VDOValueOfVarValue(TVarValue(std::int32_t{12})), TVDOValue(std::int64_t{12}));
  EXPECT_EQ(VDOValueOfVarValue(TVarValue(0.25)), TVDOValue(0.25));
  EXPECT_EQ(VDOValueOfVarValue(TVarValue("Öl")), TVDOValue(std::string("Öl")));
}

class DictionaryDBOptionTest : public ::testing::Test {
 protected:
  DictionaryDBOptionTest() { RegisterCoreClassesOnce(&ProvideSqlClasses); }
};

TEST_F(DictionaryDBOptionTest, LinkInfoBuildsTheAddressFromTheValuesAsTheyStand) {
  auto info = TG_Varnik::CreateRoot<TGClass_DRIL_LinkInfo>();
  struct Case {
    std::string_view Base, Dictionary, Code, Expected;
  };
  // The base is put in front exactly as given: B/ brings its own slash, and an empty base leaves a
  // relative address. An empty code still keeps its Code= part.
  const std::vector<Case> cases{
      {"B/", "SEP3", "Ton", "B/DictionaryItemInfo?Dictionary=SEP3&Code=Ton"},
      {"", "SEP3", "", "DictionaryItemInfo?Dictionary=SEP3&Code="},
      {"https://info.example/", "BODEN ART", "Ä&Ö",
       "https://info.example/DictionaryItemInfo?Dictionary=BODEN ART&Code=Ä&Ö"},
  };
  for (const Case& c : cases) {
    info->SetLinkInfoBaseURL(c.Base);
    EXPECT_EQ(info->GetURL(c.Dictionary, c.Code), c.Expected);
  }
}

TEST_F(DictionaryDBOptionTest, ClassesKeepTheirItemsAndDescribeThemselves) {
  // Compares addresses: the registry must return the one static class object for the number, not
  // an equal copy.
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(1429), &TGClass_DRI_DBOption::StaticVarnikClass());
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(1431), &TGClass_DRIL_LinkInfo::StaticVarnikClass());

  auto option = TG_Varnik::CreateRoot<TGClass_DRI_DBOption>();
  // The condition object comes with the option itself; nothing in the test creates it.
  ASSERT_NE(option->GetGQWhere(), nullptr);
  EXPECT_EQ(option->GetGQWhere()->ClassName(), "TGClass_GQWhere");
  option->SetVisibleCondition("[ART] = 'Bohrung Ü'");
  option->SetReloadTableStructureName("SCHICHTEN_Ä");
  // The round trip gives a second object, so the values and the condition object checked below
  // were carried by the stream.
  const auto loadedOption = StreamRoundTrip(*option);
  EXPECT_EQ(loadedOption->VisibleCondition(), "[ART] = 'Bohrung Ü'");
  EXPECT_EQ(loadedOption->ReloadTableStructureName(), "SCHICHTEN_Ä");
  ASSERT_NE(loadedOption->GetGQWhere(), nullptr);
  EXPECT_EQ(loadedOption->GetGQWhere()->ClassName(), "TGClass_GQWhere");

  // Set before the class name is asked for, because the expected text is the English one.
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  auto info = TG_Varnik::CreateRoot<TGClass_DRIL_LinkInfo>();
  EXPECT_FALSE(info->UseLinkInfo());
  EXPECT_EQ(info->GetUserClassName(), "linked additional information");
  EXPECT_EQ(info->GetImageIndex(), 190);
  EXPECT_EQ(info->HelpClassID(), 11315);
  info->SetUseLinkInfo(true);
  info->SetLinkInfoBaseURL("https://geo.example/info/");
  const auto loadedInfo = StreamRoundTrip(*info);
  EXPECT_TRUE(loadedInfo->UseLinkInfo());
  EXPECT_EQ(loadedInfo->GetURL("SEP3", "Ton"), "https://geo.example/info/DictionaryItemInfo?Dictionary=SEP3&Code=Ton");
  auto fromJson = TG_Varnik::CreateRoot<TGClass_DRIL_LinkInfo>();
  // The new object starts with UseLinkInfo false, as checked above for a fresh one, so true can
  // only come from the JSON text.
  fromJson->LoadFromClassJSONString(info->SaveToClassJSONString());
  EXPECT_TRUE(fromJson->UseLinkInfo());
}

}  // namespace
}  // namespace varnik
