// Type defaults: the defaults key per project or user, the project data of first-object
// defaults, and general-data records turned into field defaults.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

using TFieldValues = std::vector<std::pair<std::string, std::string>>;

// The expected keys show two steps for the per-user form: the name is put in upper case, then
// limited to six characters. With the flag off, the project ID comes back as it is and the user
// has no influence. "jürgen" takes seven bytes in UTF-8, so a cut by bytes would end in "JÜRGE"
// and lose the last letter.
TEST(ObjectDefaultsKeyTest, ProjectOrUserCutToSixCharacters) {
  struct TCase {
    bool unique;
    std::string project, user, expected;
  };
  const std::vector<TCase> cases = {
      {false, "P00001", "anna", "P00001"},      // the project, whoever acts
      {true, "P00001", "anna", "ANNA"},         // per user in unique-location-ID databases
      {true, "P00001", "bernhard", "BERNHA"},   // PRJ_ID holds six characters
      {true, "P00001", "jürgen", "JÜRGEN"},     // characters, not bytes
      {true, "P00001", "", "000000"},           // no user
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_DBData_Object::LOCDEF_DefaultsKey(c.unique, c.project, c.user), c.expected) << c.user;
}

// The position of a line in ALines decides which field it fills later, so tests must pass the
// lines in order. Name, author and alias are fixed. Callers dereference the returned pointer
// inside one full expression, which keeps the parameters alive until the call under test has
// returned.
std::unique_ptr<TGClass_ProjectParams> ProjectWithLines(const std::vector<std::string>& ALines) {
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  params->SetPrjName("North");
  params->SetPrjAuthor("Meier");
  params->SetPrjAlias("N-1");
  for (const std::string& line : ALines) params->EnhancedProjectParams()->AddString(line);
  return params;
}

class ObjectDefaultsProjectTest : public TGeneralDataObjectTest {
 protected:
  ObjectDefaultsProjectTest() : TGeneralDataObjectTest("ObjectDefaultsProject") {}
};

// Name and author come first from the project itself, then one pair per line. Two lines therefore
// give 2 + 2 = 4 pairs.
TEST_F(ObjectDefaultsProjectTest, FirstObjectValuesStopAtTheFirstMissingLine) {
  const TFieldValues expected = {
      {"PROJNAME", "North"}, {"AUTHOR", "Meier"}, {"REPORTNO", "R-7"}, {"PROJTITLE", "Dam"}};
  EXPECT_EQ(TGClass_DBData_Object::LOCDEF_FirstG1BORLOGValues(*ProjectWithLines({"R-7", "Dam"})), expected);
  // Five lines give 2 + 4 = 6 pairs, because the fifth line has no field. The fourth line lands at
  // index 5.
  const auto all = TGClass_DBData_Object::LOCDEF_FirstG1BORLOGValues(
      *ProjectWithLines({"R-7", "Dam", "City", "Zone 3", "ignored"}));
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[5], (std::pair<std::string, std::string>{"GEOGRZONE", "Zone 3"}));
}

// Here the alias leads, followed by one pair per line, so line i sits at index i + 1. Eleven lines
// give 1 + 11 = 12 pairs, with L5 at index 6 and L10 at index 11.
TEST_F(ObjectDefaultsProjectTest, ProjectParamValuesTakeTheLinesThereAre) {
  const TFieldValues two = {{"PROJECTID", "N-1"}, {"Project", "R-7"}, {"SUBTITLE", "Dam"}};
  EXPECT_EQ(TGClass_DBData_Object::LOCDEF_ProjectParamValues(*ProjectWithLines({"R-7", "Dam"})), two);
  std::vector<std::string> lines;
  for (int i = 0; i < 11; ++i) lines.push_back("L" + std::to_string(i));
  const auto all = TGClass_DBData_Object::LOCDEF_ProjectParamValues(*ProjectWithLines(lines));
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all[6], (std::pair<std::string, std::string>{"CLIENT", "L5"}));
  EXPECT_EQ(all[11], (std::pair<std::string, std::string>{"PROJECTASS", "L10"}));
}

// The object supplies the values and the definitions held by the database receive them. LOCID
// holds "12" in the GEN1 record, yet its default must stay empty.
TEST_F(ObjectDefaultsProjectTest, GeneralDataRecordsBecomeFieldDefaultsFromIndexTwo) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->ObjectTypeDefinitions = GeneralDataDefinitions();
  auto object = NewObject();
  AddTestRecord(*object, "GEN1", {{"LOCID", "12"}, {"LONGNAME", "Well 1"}, {"SHORTNAME", ""}});
  AddTestRecord(*object, "GEN2", {{"ALIAS", "A-1"}});

  TGClass_DBData_Object::LOCDEF_ApplyDefaults(*database, *object);

  // Reads the default back from the database's definitions, not from the object. The lookups are
  // chained without a null check, so table and field must both exist in the set.
  const auto defaultOf = [&](std::string_view table, std::string_view field) {
    return database->ObjectTypeDefinitions->FindDefinitionsCoreStructure(table)
        ->GetFieldDefs()
        ->FindFieldDef(field)
        ->Field_Def();
  };
  EXPECT_EQ(defaultOf("GEN1", "LONGNAME"), "Well 1");
  EXPECT_EQ(defaultOf("GEN1", "SHORTNAME"), "");  // an empty value clears the old default "KB"
  EXPECT_EQ(defaultOf("GEN1", "LOCID"), "");      // the two key fields carry no default
  EXPECT_EQ(defaultOf("GEN2", "ALIAS"), "A-1");
  EXPECT_EQ(defaultOf("FILTER", "INVNAME"), "");  // only general data
}

}  // namespace
}  // namespace varnik
