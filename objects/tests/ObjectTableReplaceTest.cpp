// Search and replace in one field of an object table, with and without masks, its refusals, and
// the link rows of new objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Drives TABLES_SearchAndReplace on small FILTER and PROBE tables and checks its count, its
// read-only answer, the resulting column and the row states together. WithFilterNames fills the
// object from FDefinitions, and Column reads a field back in row order. Options that should cause
// a refusal have to be set in FDefinitions before the object is created. The last test covers
// TABLES_InsertLink, which writes a row into the table of the given type.
class ObjectTableReplaceTest : public TGeneralDataObjectTest {
 protected:
  ObjectTableReplaceTest() : TGeneralDataObjectTest("tablereplace") {}

  // Filter rows with these point names; the object is made after any change to the definitions.
  std::unique_ptr<TGClass_VarnikObject> WithFilterNames(const std::vector<std::string>& names) {
    auto object = NewObject();
    for (const std::string& name : names) AddTestRecord(*object, "FILTER", {{"INVNAME", name}});
    return object;
  }

  // A missing table gives an empty list, the same as a table without rows.
  static std::vector<std::string> Column(const TGClass_VarnikObject& object, std::string_view table,
                                         std::string_view field) {
    const TGClass_Table* found = object.TABLES_FindTable(table);
    std::vector<std::string> values;
    for (std::int32_t i = 0; found != nullptr && i < found->RecordCount(); ++i)
      values.push_back(found->GetRecord(i)->GetValue(found->FindFieldIndex(field)));
    return values;
  }
};

TEST_F(ObjectTableReplaceTest, ReplacesInEveryRowWithAndWithoutMasks) {
  struct TCase {
    const char* Search;
    const char* Replace;
    bool WildCard;
    std::vector<std::string> Expected;
    std::int32_t Count;
  };
  // Expected follows the row order and Count is the number of changed rows. Searching "AB" turns
  // ABC into ZC and XABX into XZX, so 2. The mask "A?C" has to cover the whole value, which XABX
  // does not satisfy.
  const std::vector<TCase> cases = {
      {"AB", "Z", false, {"ZC", "", "XZX", "Q"}, 2},
      // A mask that matches replaces the whole value; otherwise the mask itself is searched.
      {"A?C", "N", true, {"N", "", "XABX", "Q"}, 1},
      {"A?C", "N", false, {"ABC", "", "XABX", "Q"}, 0},
      // "*" with masks fills the empty value too; without masks empty values stay empty.
      {"*", "F", true, {"F", "F", "F", "F"}, 4},
      {"*", "F", false, {"ABC", "", "XABX", "Q"}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Search) + (c.WildCard ? " with masks" : ""));
    // A new object for each case, because a replacement changes both values and row states.
    auto object = WithFilterNames({"ABC", "", "XABX", "Q"});
    // Starts with the opposite of the expected answer, which shows that the call writes it.
    bool readOnly = true;
    EXPECT_EQ(object->TABLES_SearchAndReplace("FILTER", "INVNAME", c.Search, c.Replace, readOnly, c.WildCard), c.Count);
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(Column(*object, "FILTER", "INVNAME"), c.Expected);
    const TGClass_Table* table = object->TABLES_FindTable("FILTER");
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      // A row may be marked for update just when its value differs from the initial one. For "AB"
      // these are rows 0 and 2.
      const bool changed = table->GetRecord(i)->GetValue(table->FindFieldIndex("INVNAME")) !=
                           std::vector<std::string>{"ABC", "", "XABX", "Q"}[static_cast<std::size_t>(i)];
      EXPECT_EQ(table->GetRecord(i)->RecordState() == trst_update, changed) << i;
    }
  }
}

TEST_F(ObjectTableReplaceTest, RefusalsAndMissingPartsTouchNoRow) {
  // Two separate grounds for refusal: here a read-only field in an editable table, below a whole
  // table closed to editing.
  FDefinitions->FindDefinitionsCoreStructure("FILTER")->GetFieldDefs()->FindFieldDef("KIND")->SetIsReadOnly(true);
  FDefinitions->FindDefinitionsCoreStructure("PROBE")->GetDescription()->SetItemOption(
      TGClass_TableDescription::Tab_OptIdent, TGClass_TableDescription::tob_NoEdit, true);
  auto object = WithFilterNames({"ABC"});
  AddTestRecord(*object, "FILTER", {{"KIND", "ABC"}});
  AddTestRecord(*object, "PROBE", {{"INVNAME", "ABC"}});
  struct TCase {
    const char* Table;
    const char* Field;
    bool ReadOnly;
  };
  for (const TCase& c : {TCase{"FILTER", "KIND", true}, TCase{"PROBE", "INVNAME", true},
                         TCase{"FILTER", "NOSUCH", false}, TCase{"NOSUCH", "INVNAME", false}}) {
    SCOPED_TRACE(std::string(c.Table) + "." + c.Field);
    bool readOnly = !c.ReadOnly;
    // "*" with masks would replace even empty values, so a count of 0 cannot come from a search
    // that found nothing.
    EXPECT_EQ(object->TABLES_SearchAndReplace(c.Table, c.Field, "*", "Z", readOnly, true), 0);
    EXPECT_EQ(readOnly, c.ReadOnly);
  }
  // The first row came from WithFilterNames and has no KIND, hence the empty entry.
  EXPECT_EQ(Column(*object, "FILTER", "KIND"), (std::vector<std::string>{"", "ABC"}));
  EXPECT_EQ(Column(*object, "PROBE", "INVNAME"), (std::vector<std::string>{"ABC"}));
}

TEST_F(ObjectTableReplaceTest, ALinkRowNamesBothObjects) {
  auto object = NewObject();
  object->TABLES_InsertLink(12, "PRJ0070001PRB001", "PRB");
  const std::string own = object->INVID_GetLocationINVID();
  EXPECT_EQ(Column(*object, "LINKS", "OWNINV"), (std::vector<std::string>{own}));
  EXPECT_EQ(Column(*object, "LINKS", "LINKINV"), (std::vector<std::string>{"PRJ0070001PRB001"}));
  const TGClass_Table* links = object->TABLES_FindTable("LINKS");
  // The new row is marked for update at once, so the caller need not do it.
  EXPECT_EQ(links->GetRecord(0)->RecordState(), trst_update);
  // A type without a table of that kind gets nothing.
  object->TABLES_InsertLink(14, "X", "Y");
  EXPECT_EQ(object->TABLES_FindTableByType(14), nullptr);
}

}  // namespace
}  // namespace varnik
