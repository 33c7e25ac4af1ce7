// The SQL builder's structure look-ups on SQLite and PostgreSQL: table structures by name in the
// order of the prefixes, field definitions behind "table.field", the cache of external and
// data-type tables, and the measurement-point FROM tables through the definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/NamedTree.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"  // engine tests: run under the servers' lock
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryHelper.h"
#include "query/SingleQuery.h"
#include "query/tests/support/QueryEngineFixture.h"

namespace varnik {
namespace {

const TGQ_DetectTableStructureOptions kLong{dtsopt_LongTableNames};
const TGQ_DetectTableStructureOptions kLongVarnikOnly{dtsopt_LongTableNames, dtsopt_DetectVarnikTablesOnly};

class QueryStructureLookupTest : public TQueryEngineTest {
 protected:
  QueryStructureLookupTest() : TQueryEngineTest("query-lookup") {}

  // The object tables, an external table, a data-type table of an unknown data type; the
  // definitions know T1 (table type 2) and PEGDAT (type 6, a FILREG-type table); data type ABC.
  static void Prepare(TGClass_Database& ADatabase) {
    CreateObjectTables(ADatabase);
    Execute(ADatabase, "CREATE TABLE TEST_EXTERN (WERT DOUBLE PRECISION, NAME VARCHAR(20))");
    Execute(ADatabase, "CREATE TABLE VARNIK_MES_XYZTAB01 (INVID VARCHAR(16), XVAL DOUBLE PRECISION)");
    AddObjectType(ADatabase, "BOHRUNG", "Bohrung", {"T1", "PEGDAT"});
    AddCoreTable(ADatabase, "T1", 2, "Schichten")->GetFieldDefs()->AddTextFieldDef("STRAT", 8, "Stratigraphie");
    AddCoreTable(ADatabase, "PEGDAT", 6, "Pegeldaten");
    AddDataType(ADatabase, "ABC", "Säure", {"PH"});
  }

  void OnFixture(const std::function<void(TGClass_Database&)>& ABody) { OnQueryEngines(&Prepare, ABody); }

  static std::vector<std::string> FieldNames(const TGClass_TableStructure& AStructure) {
    std::vector<std::string> names;
    const TGClass_FieldDefs& fields = *AStructure.GetFieldDefs();
    for (std::int32_t i = 0; i < fields.GetFieldCount(); ++i) names.push_back(fields.FieldDef(i)->Field_Name());
    return names;
  }

  static bool HasField(const TGClass_TableStructure& AStructure, const std::string& AName) {
    return AStructure.GetFieldDefs()->FindFieldDef(AName) != nullptr;
  }

  std::unique_ptr<TGClass_GQQueryHelper> FHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
};

TEST_F(QueryStructureLookupTest, TableStructuresByNameInThePrefixOrder) {
  struct TCase {
    const char* Name;
    TGQ_DetectTableStructureOptions Options;
    bool Found;
    const char* DisplayName;
    const char* DatType;
    const char* Field;  // a field the structure has
  };
  const std::vector<TCase> cases{
      {"LOCREG", {}, true, "", "", "LONGNAME"},
      {"locreg", {}, true, "", "", "LONGNAME"},
      {"T1", {}, true, "", "", "STRAT"},
      {"VARNIK_LOC_LOCREG", kLong, true, "", "", "LONGNAME"},
      {"VARNIK_LOC_FILREG", kLong, true, "", "", "INVID"},
      {"VARNIK_LOC_T1", kLong, true, "", "", "PRJ_ID"},  // an object table gets the project field
      {"VARNIK_LOC_PEGDAT", kLong, true, "", "", "LOCID"},
      {"VARNIK_MES_ABCTAB01", kLong, true, "Säure", "ABC", "PH"},
      {"varnik_mes_abctab01", kLong, true, "Säure", "ABC", "PH"},
      // An unknown data type: the table is external, the three letters stay.
      {"VARNIK_MES_XYZTAB01", kLong, true, "VARNIK_MES_XYZTAB01", "XYZ", "XVAL"},
      {"VARNIK_MES_XYZTAB01", kLongVarnikOnly, false, "", "XYZ", ""},
      {"test_extern", kLong, true, "TEST_EXTERN", "", "WERT"},
      {"TEST_EXTERN", kLongVarnikOnly, false, "", "", ""},
      {"VARNIK_LOC_NOSUCH", kLongVarnikOnly, false, "", "", ""},
      {"TEST_EXTERN", {}, false, "", "", ""},  // a short name is a descriptor of the definitions
  };
  OnFixture([&](TGClass_Database& database) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
      std::string display = "old", datType = "old";
      EXPECT_EQ(FHelper->FindQueryTableStructure(&database, c.Name, c.Options, display, datType, *structure), c.Found);
      EXPECT_EQ(display, c.DisplayName);
      EXPECT_EQ(datType, c.DatType);
      if (c.Found) {
        EXPECT_TRUE(HasField(*structure, c.Field)) << testing::PrintToString(FieldNames(*structure));
      }
      // The same without the display name.
      auto again = TG_Varnik::CreateRoot<TGClass_TableStructure>();
      datType = "old";
      EXPECT_EQ(FHelper->TableStructureNeeded(&database, c.Name, c.Options, datType, *again), c.Found);
      EXPECT_EQ(datType, c.DatType);
      if (c.Found) {
        EXPECT_EQ(FieldNames(*again), FieldNames(*structure));
      }
    }
  });
}

// External and data-type structures are read once and go out as copies; only
// ClearExternalTableStrucs drops them.
TEST_F(QueryStructureLookupTest, CachedStructuresGoOutAsCopies) {
  OnFixture([&](TGClass_Database& database) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    std::string display, datType;
    ASSERT_TRUE(FHelper->FindQueryTableStructure(&database, "TEST_EXTERN", kLong, display, datType, *structure));
    ASSERT_TRUE(FHelper->FindQueryTableStructure(&database, "VARNIK_MES_ABCTAB01", kLong, display, datType, *structure));
    EXPECT_EQ(FHelper->ExternalTableStrucs()->Count(), 2);
    structure->GetFieldDefs()->AddDoubleFieldDef("EXTRA", "changed by the caller");

    // Served from the cache: the engine's table is gone, the caller's change is not in it.
    Execute(database, "DROP TABLE TEST_EXTERN");
    for (const char* name : {"TEST_EXTERN", "VARNIK_MES_ABCTAB01"}) {
      SCOPED_TRACE(name);
      auto copy = TG_Varnik::CreateRoot<TGClass_TableStructure>();
      EXPECT_TRUE(FHelper->FindQueryTableStructure(&database, name, kLong, display, datType, *copy));
      EXPECT_FALSE(HasField(*copy, "EXTRA"));
    }
    EXPECT_EQ(FHelper->ExternalTableStrucs()->Count(), 2);

    FHelper->ClearExternalTableStrucs();
    EXPECT_EQ(FHelper->ExternalTableStrucs()->Count(), 0);
    auto reread = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    EXPECT_TRUE(FHelper->FindQueryTableStructure(&database, "VARNIK_MES_ABCTAB01", kLong, display, datType, *reread));
  });
}

// Table parts from outside never reach the engine: the connection's name check refuses them.
TEST_F(QueryStructureLookupTest, UnsafeTableNamesAreRefused) {
  OnFixture([&](TGClass_Database& database) {
    for (const char* name : {"AB'", "X;DROP TABLE TEST_EXTERN"}) {
      SCOPED_TRACE(name);
      auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
      std::string display, datType;
      EXPECT_THROW(FHelper->FindQueryTableStructure(&database, name, kLong, display, datType, *structure),
                   EVarnikError);
    }
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM TEST_EXTERN"), std::vector<std::string>{"0"});
  });
}

TEST_F(QueryStructureLookupTest, FieldDefinitionsBehindTableAndFieldNames) {
  struct TCase {
    const char* Name;
    TGQ_DetectTableStructureOptions Options;
    bool Found;
    const char* Type;
  };
  const std::vector<TCase> cases{
      {"VARNIK_LOC_LOCREG.LONGNAME", kLong, true, "C"},
      {"VARNIK_LOC_T1.STRAT", kLong, true, "C"},
      {"VARNIK_MES_ABCTAB01.PH", kLong, true, "N"},
      {"TEST_EXTERN.WERT", kLong, true, "N"},
      {"LOCREG.LONGNAME", {}, true, "C"},
      {"VARNIK_LOC_LOCREG.NOSUCH", kLong, false, ""},
      {"TEST_EXTERN.WERT", kLongVarnikOnly, false, ""},
      {"LONGNAME", kLong, false, ""},  // no table part: no external table of an empty name
  };
  OnFixture([&](TGClass_Database& database) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
      EXPECT_EQ(FHelper->FieldDefNeeded(&database, c.Name, c.Options, *field), c.Found);
      if (c.Found) {
        EXPECT_EQ(field->Field_Type(), c.Type);
      }
    }

    // Through a single query: its options, and a field function stripped first.
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    single->SetQueryType(gqsqt_UserTemplate);
    single->Tables()->AddTable("TEST_EXTERN");
    auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    bool function = false;
    EXPECT_TRUE(FHelper->FieldDefNeeded(&database, *single, "MAX(TEST_EXTERN.WERT)", *field, function));
    EXPECT_TRUE(function);
    EXPECT_EQ(field->Field_Name(), "WERT");
    EXPECT_TRUE(FHelper->FieldDefNeeded(&database, *single, "TEST_EXTERN.NAME", *field));
    single->SetQueryType(gqsqt_DefaultJoin);  // short names: a descriptor of the definitions
    EXPECT_FALSE(FHelper->FieldDefNeeded(&database, *single, "TEST_EXTERN.NAME", *field));
  });
}

// Each node's text, children indented by two blanks, in tree order.
void TreeLines(const TGClass_VarnikTreeNodes& ANodes, const std::string& AIndent, std::vector<std::string>& ALines) {
  for (std::int32_t i = 0; i < ANodes.Count(); ++i) {
    const TGClass_VarnikTreeNode* node = ANodes.NodeAt(i);
    ALines.push_back(AIndent + node->Text());
    if (node->Items() != nullptr) TreeLines(*node->Items(), AIndent + "  ", ALines);
  }
}

// The field tree of a single query: a node per table that resolves (named by its display name),
// its fields sorted on their long names, data-type tables kept or left out by the options, and
// the field names prefixed by table or data type.
TEST_F(QueryStructureLookupTest, FieldTreeOfTheQueryTables) {
  struct TCase {
    const char* Name;
    TLTO_BuildFieldListOptions Options;
    std::vector<std::string> Expected;
  };
  // The fields of each table in long-name order, with a prefix before their names.
  const auto t1 = [](const std::string& p) {
    return std::vector<std::string>{"Schichten   [VARNIK_LOC_T1]", "  Location ID   [" + p + "LOCID]",
                                    "  Stratigraphie   [" + p + "STRAT]", "  Varnik Project ID   [" + p + "PRJ_ID]"};
  };
  const auto abc = [](const std::string& p) {
    return std::vector<std::string>{"Säure   [VARNIK_MES_ABCTAB01]",   "  Investigation type   [" + p + "INVTYPE]",
                                    "  Monitoring point ID   [" + p + "INVID]", "  PH   [" + p + "PH]",
                                    "  Sample date   [" + p + "SMPDATE]",        "  Sample name   [" + p + "SMPNAME]",
                                    "  Sample number   [" + p + "SMPID]",        "  Sample time   [" + p + "SMPTIME]"};
  };
  const auto external = [](const std::string& p) {
    return std::vector<std::string>{"TEST_EXTERN   [TEST_EXTERN]", "  NAME   [" + p + "NAME]", "  WERT   [" + p + "WERT]"};
  };
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<TCase> cases{
      {"no options", {}, join({t1(""), abc(""), external("")})},
      {"data-type tables only", {lbtvo_DatTypeTabsOnly}, abc("")},
      {"data-type tables left out", {lbtvo_DatTypeTabsExcluse}, join({t1(""), external("")})},
      {"table prefix", {lbtvo_AppendTabDesc},
       join({t1("VARNIK_LOC_T1:"), abc("VARNIK_MES_ABCTAB01:"), external("TEST_EXTERN:")})},
      {"data-type prefix", {lbtvo_AppendDatTypeDesc}, join({t1(""), abc("ABC:"), external("")})},
      {"both prefixes", {lbtvo_AppendDatTypeDesc, lbtvo_AppendTabDesc},
       join({t1("VARNIK_LOC_T1:"), abc("ABC:"), external("TEST_EXTERN:")})},
  };
  OnFixture([&](TGClass_Database& database) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    single->SetQueryType(gqsqt_UserTemplate);
    for (const char* table : {"VARNIK_LOC_T1", "VARNIK_MES_ABCTAB01", "TEST_EXTERN"})
      single->Tables()->AddTable(table);
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
      FHelper->BuildTableParameters(&database, *single, *tree, c.Options, "");
      std::vector<std::string> lines;
      TreeLines(*tree->Items(), "", lines);
      EXPECT_EQ(lines, c.Expected);
    }
    // Short names of a join: a table the definitions do not know is left out.
    single->SetQueryType(gqsqt_DefaultJoin);
    single->Tables()->Clear();
    single->Tables()->AddTable("NOSUCH");
    single->Tables()->AddTable("T1");
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    FHelper->BuildTableParameters(&database, *single, *tree, {}, "");
    std::vector<std::string> lines;
    TreeLines(*tree->Items(), "", lines);
    std::vector<std::string> expected = t1("");
    expected[0] = "Schichten   [T1]";
    EXPECT_EQ(lines, expected);
  });
}

// A measurement-point query needs a table carrying INVID: a register or a core table of type 6,
// 8 or 9 moves to the front; T1 (type 2) alone raises 2414.
TEST_F(QueryStructureLookupTest, MeasurementPointTablesThroughTheDefinitions) {
  struct TCase {
    std::vector<std::string> Tables;
    std::vector<std::string> Expected;  // empty: message 2414
  };
  const std::vector<TCase> cases{
      {{"T1", "FILREG"}, {"FILREG", "T1"}},
      {{"T1", "PEGDAT"}, {"PEGDAT", "T1"}},
      {{"T1", "NOSUCH", "PEGDAT", "FILREG"}, {"PEGDAT", "NOSUCH", "T1", "FILREG"}},
      {{"T1"}, {}},
  };
  OnFixture([&](TGClass_Database& database) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::PrintToString(c.Tables));
      auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
      single->SetQueryType(gqsqt_DefaultJoin);
      for (const std::string& table : c.Tables) single->Tables()->AddTable(table);
      TStringList names;
      if (c.Expected.empty()) {
        try {
          FHelper->GetFromTables(&database, *single, gqqrt_mes, names);
          ADD_FAILURE() << "no error";
        } catch (const EVarnikError& e) {
          EXPECT_EQ(e.GDError(), 2414);
        }
        continue;
      }
      FHelper->GetFromTables(&database, *single, gqqrt_mes, names);
      EXPECT_EQ(names.Lines(), c.Expected);
    }
  });
}

}  // namespace
}  // namespace varnik
