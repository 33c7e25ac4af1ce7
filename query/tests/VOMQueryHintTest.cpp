// The hint text of a single query: its road by query and result type, the object types and
// tables it uses and the fields it may ask, from definitions made up by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "database/DatabaseClasses.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/VOMQuery.h"

namespace varnik {
namespace {

// Checks the hint text of a single query line by line, against small definitions built by the
// fixture. The constructor registers the classes, provides the system structures and adds two
// object types and two tables; each case then builds a query, asks GetHint and compares the split
// lines. Expected lines are put together from message texts, table names and field lists read at
// run time, so the test fixes their choice and order and not the wording of the messages.
void ProvideHintTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideQueryClasses();
}

using Lines = std::vector<std::string>;

// Cuts at CR LF and keeps what follows the last one, so there is at least one line: an empty text
// gives one empty line, and "A\r\n\r\nB" gives "A", "" and "B". A line break at the end would show
// up as an extra empty line.
Lines Split(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Looks the text up when called, so expected and actual lines both come from the message table
// that FMessages has set.
std::string M(std::uint16_t id) { return GetResourceText(id); }

class VOMQueryHintTest : public ::testing::Test {
 protected:
  // Object types Bohrung (T1, T2) and Pegel (T2); T1 and T2 have one field each.
  VOMQueryHintTest() {
    RegisterCoreClassesOnce(&ProvideHintTestClasses);
    // Remembers whether the structures were missing, so that the destructor frees them only if
    // this fixture created them.
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    AddObjectType("BOHRUNG", "Bohrung", {"T1", "T2"});
    AddObjectType("PEGEL", "Pegel", {"T2"});
    AddTable("T1", "Schichten")->GetFieldDefs()->AddTextFieldDef("STRAT", 8, "Stratigraphie");
    AddTable("T2", "Ausbau")->GetFieldDefs()->AddDoubleFieldDef("DURCHM", "Durchmesser");
  }
  ~VOMQueryHintTest() override {
    // Members are destroyed after the destructor body, so the definitions are released by hand
    // here, while the system structures still exist.
    FDefinitions.reset();
    if (FCreatedStructures) FreeSystemStructures();
  }

  void AddObjectType(std::string_view descriptor, std::string_view name, std::initializer_list<const char*> tables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetDisplayName(name);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  }
  // The descriptor (T1) is what the hint prints in its table list, the name (Schichten) what it
  // prints in the " - " lines.
  TGClass_TableStructure* AddTable(std::string_view descriptor, std::string_view name) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(2);
    structure->GetDescription()->SetTab_Name(name);
    return structure;
  }

  // The field lines of a register's system structure.
  static Lines RegisterFields(std::string_view table) {
    // Each line has the form name[field], as in "Durchmesser[DURCHM]"; register fields are read
    // from the structure instead of being written out.
    TStringList names;
    GetSystemStructure(table)->GetFieldDefs()->GetFieldNamesExt(names, {});
    return names.Lines();
  }

  static Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  // Declared first, so it is built before the definitions and destroyed after them.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  bool FCreatedStructures = false;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
};

TEST_F(VOMQueryHintTest, HintLinesByQueryAndResultType) {
  const std::string locreg = FDefinitions->GetTableDisplayName("LOCREG");
  const std::string filreg = FDefinitions->GetTableDisplayName("FILREG");
  // Without distinct, non-empty names and a real field list, a hint showing the wrong register
  // could still pass.
  ASSERT_FALSE(locreg.empty());
  ASSERT_NE(locreg, filreg);
  ASSERT_GT(RegisterFields("FILREG").size(), 1u);
  struct TCase {
    const char* Name;
    TGQ_QueryResultType Result;
    TGQ_SingleQueryType Type;
    std::vector<const char*> Tables;
    Lines Expected;
  };
  // In the location joins the object types are those holding every table after LOCREG: T2 alone
  // gives Bohrung and Pegel, T1 with T2 only Bohrung. One such table takes text 1963, two take
  // 1965. The measurement-point default joins also name the first table, so two tables already
  // take 1965. A hint of {""} is an empty text after Split.
  const std::vector<TCase> cases{
      {"user SQL", gqqrt_loc, gqsqt_UserSQL, {"T1"}, {M(3490)}},
      {"user template", gqqrt_mes, gqsqt_UserTemplate, {"T1"}, {"Eigene Beschreibung"}},
      {"location, one table", gqqrt_loc, gqsqt_DefaultJoin, {"LOCREG"},
       Join({{M(1961), M(1962), "", " - Bohrung", " - Pegel", "", M(1967), "", "LOCREG", "", M(1968), ""},
             RegisterFields("LOCREG")})},
      {"location, user join", gqqrt_loc, gqsqt_UserJoin, {"LOCREG", "T1"}, {M(2413), "", " - " + locreg, " - Schichten"}},
      {"location, default join of two", gqqrt_loc, gqsqt_DefaultJoin, {"LOCREG", "T2"},
       Join({{M(1963), "", " - Ausbau", "", M(1964), M(1966), "", " - Bohrung", " - Pegel", "", M(1969), "", "LOCREG",
              "T2", "", M(1968), ""},
             RegisterFields("LOCREG"), {"Durchmesser[DURCHM]"}})},
      {"location, default join of three", gqqrt_loc, gqsqt_DefaultJoin, {"LOCREG", "T1", "T2"},
       Join({{M(1965), "", " - Schichten", " - Ausbau", "", M(1964), M(1966), "", " - Bohrung", "", M(1969), "",
              "LOCREG", "T1", "T2", "", M(1968), ""},
             RegisterFields("LOCREG"), {"Stratigraphie[STRAT]", "Durchmesser[DURCHM]"}})},
      {"measurement points of FILREG", gqqrt_mes, gqsqt_DefaultJoin, {"FILREG"},
       Join({{M(1971), "", M(1967), "", "FILREG", "", M(1968), ""}, RegisterFields("FILREG")})},
      {"measurement points of LOCREG", gqqrt_mes, gqsqt_DefaultJoin, {"LOCREG"},
       Join({{M(1973), "", M(1967), "", "LOCREG", "", M(1968), ""}, RegisterFields("LOCREG")})},
      {"measurement points of another single table", gqqrt_mes, gqsqt_DefaultJoin, {"T1"}, {""}},
      {"measurement points, user join", gqqrt_mes, gqsqt_UserJoin, {"FILREG", "T1"}, {M(2413), "", " - Schichten"}},
      // LOCREG first is in every object type: the types are those of the tables after it.
      {"measurement points, default join from LOCREG", gqqrt_mes, gqsqt_DefaultJoin, {"LOCREG", "T1"},
       Join({{M(1965), "", " - " + locreg, " - Schichten", "", M(1974), M(1975), "", " - Bohrung", "", M(1967), "",
              "LOCREG", "T1", "", M(1968), ""},
             RegisterFields("LOCREG"), {"Stratigraphie[STRAT]"}})},
      // Another first table is tested too: no object type has FILREG among its core tables.
      {"measurement points, default join from FILREG", gqqrt_mes, gqsqt_DefaultJoin, {"FILREG", "T2"},
       Join({{M(1965), "", " - " + filreg, " - Ausbau", "", M(1974), M(1975), "", "", M(1967), "", "FILREG", "T2", "",
              M(1968), ""},
             RegisterFields("FILREG"), {"Durchmesser[DURCHM]"}})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TGClass_GQQuery> query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->SetQueryResultType(c.Result);
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    single->SetQueryType(c.Type);
    // Set for every case, though only the user template may show it; in the other cases the text
    // would appear as an unexpected line.
    single->SetQueryDescription("Eigene Beschreibung");
    for (const char* table : c.Tables) single->Tables()->AddTable(table);
    EXPECT_EQ(Split(TGClass_GQVOMQuery::GetHint(*single, *FDefinitions)), c.Expected);
  }
  // Without parent query there is no hint.
  auto loose = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  // With a parent this type gives text 3490, so the empty result can only come from the missing
  // parent.
  loose->SetQueryType(gqsqt_UserSQL);
  EXPECT_EQ(TGClass_GQVOMQuery::GetHint(*loose, *FDefinitions), "");
}

}  // namespace
}  // namespace varnik
