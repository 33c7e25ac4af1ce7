// A layer table edited as text: whether the editor may be used, the text it shows, and the
// edited text written back row by row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Turns layer rows into lines of text with LAYERS_CreateFullTextEditor and writes edited lines
// back with LAYERS_UpdateFullText, checking values and record states on the way. NewObject sets up
// the definitions and a fresh object, AddRow fills its tables, and Lines and States reduce text
// and table to vectors that can be compared whole. The update receives only the table name and the
// text, so it has to find the row of each line again by itself. Record states show whether a row
// was really changed or merely rewritten with an equal value.
constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;

class LayerFullTextEditorTest : public TDefinitionsTest {
 protected:
  LayerFullTextEditorTest() : TDefinitionsTest("layer-full-text-editor", &ProvideGeneralDataObjectClasses) {}

  // "SCHICHT" plain layers (DEPTH numeric, two decimals); "GSASCHS3" and "KOMPLEX" with
  // components; the text fields of "GSASCHS3" end before "INTGRUPPE".
  std::unique_ptr<TGClass_VarnikObject> NewObject(std::uint32_t APlainOptions = 0) {
    // Each call replaces the definitions held by the fixture and so destroys the former ones.
    // Finish working with one object before asking for the next.
    FDefinitions = NewDefinitions();
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "SCHICHT", "GSASCHS3", "KOMPLEX"});
    AddTable(*FDefinitions, "GEN", 1, {"LOCID", "RECID", "NAME"}, kTestMainTab);
    AddLayerTable("SCHICHT", {"LOCID", "RECID", "DEPTH", "PETRO", "FARBE"}, APlainOptions);
    const std::vector<std::string> withComponents = {"LOCID",   "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM",
                                                     "DEPTHTO", "SART",  "PETRO",   "INTGRUPPE", "INTV"};
    // GSASCHS3 and KOMPLEX get the same fields and options, so any difference in how the editor
    // treats them comes from the table name.
    AddLayerTable("GSASCHS3", withComponents, kComponents);
    AddLayerTable("KOMPLEX", withComponents, kComponents);
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, "BOHRUNG");
    return object;
  }

  TGClass_TableStructure* AddLayerTable(const char* ADescriptor, const std::vector<std::string>& AFields,
                                        std::uint32_t AOptions) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(ADescriptor);
    structure->GetDescription()->SetTab_Type(2);
    structure->GetDescription()->SetTab_Opt(AOptions);
    std::uint16_t number = 1;
    for (const std::string& field : AFields) {
      // The name prefix alone decides the field type: DEPTH, DEPTHFROM and DEPTHTO become numeric
      // with two decimals, the rest text. The two decimals are why a stored 2 appears as 2.00 in
      // the text.
      const bool depth = field.starts_with("DEPTH");
      structure->GetFieldDefs()->AddField(field, depth ? "N" : "C", 20, depth ? 2 : 0, number++, 0, "");
    }
    return structure;
  }

  // Values are set by field name, so callers may leave fields out. Rows filled this way are
  // expected to count as trst_read, which lets the tests see later changes made by the editor.
  static TGClass_Record* AddRow(TGClass_Table& ATable, const std::vector<std::pair<const char*, const char*>>& AValues) {
    TGClass_Record* row = ATable.GetTableData()->AppendRecord(ATable.RecordCount() + 1, false);
    for (const auto& [field, value] : AValues) row->SetValue(ATable.FindFieldIndex(field), value);
    return row;
  }

  // A SEP3 layer 0-2 m with two components, and a second layer 2-4 m without.
  static void AddSep3Layers(TGClass_VarnikObject& AObject) {
    TGClass_Table* table = AObject.TABLES_TableNeeded("GSASCHS3");
    AddRow(*table, {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "2"}, {"SART", "u"},
                    {"PETRO", "U,fs"}, {"INTGRUPPE", "ERST"}});
    AddRow(*table, {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "1.5"}, {"SART", "k"},
                    {"PETRO", "S"}});
    AddRow(*table, {{"LAYERID", "1"}, {"LAYERCNTR", "2"}, {"DEPTHFROM", "1.5"}, {"DEPTHTO", "2"}, {"SART", "b"},
                    {"PETRO", "G"}});
    AddRow(*table, {{"LAYERID", "2"}, {"LAYERCNTR", "0"}, {"DEPTHFROM", "2"}, {"DEPTHTO", "4"}, {"PETRO", "T"}});
  }

  // Copies the list into a vector so that one comparison covers the number, order and content of
  // the lines.
  static std::vector<std::string> Lines(const TStringList& AText) {
    std::vector<std::string> lines;
    for (int i = 0; i < AText.Count(); ++i) lines.push_back(AText[i]);
    return lines;
  }

  static std::vector<TRecordState> States(const TGClass_Table& ATable) {
    std::vector<TRecordState> states;
    for (std::int32_t i = 0; i < ATable.RecordCount(); ++i) states.push_back(ATable.FindRecord(i)->RecordState());
    return states;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

TEST_F(LayerFullTextEditorTest, WhetherTheEditorMayBeUsed) {
  struct TCase {
    const char* Name;
    const char* Table;
    std::uint32_t Options;
    const char* ReadOnlyField;  // empty: none
    const char* Petro;          // a layer row's text, empty: no row
    std::uint8_t Expected;
  };
  const std::uint32_t noDelete = 1u << TGClass_TableDescription::tob_NoDeleteRecord;
  // The slash separates the parts of a line, so a slash inside a value could not be told from a
  // separator. Lines can also remove rows, so a table that forbids deleting is refused. The case
  // with a read-only FARBE, no delete and a slash fixes the precedence: it yields 6, not 4 or 3. A
  // read-only RECID does no harm.
  const TCase cases[] = {
      {"usable without rows", "SCHICHT", 0, "", "", 0},
      {"usable", "SCHICHT", 0, "", "Sand", 0},
      {"no structure", "NOSUCH", 0, "", "", 1},
      {"a slash in a field", "SCHICHT", 0, "", "S/G", 3},
      {"insert but no delete", "SCHICHT", noDelete, "", "Sand", 4},
      {"read-only before the rest", "SCHICHT", noDelete, "FARBE", "S/G", 6},
      {"the keys may be read-only", "SCHICHT", 0, "RECID", "Sand", 0},
      {"components outside SEP3", "KOMPLEX", 0, "", "", 5},
      {"SEP3 components", "GSASCHS3", 0, "", "", 0},
  };
  for (const TCase& c : cases) {
    auto object = NewObject(c.Options);
    // The read-only flag is set in SCHICHT whichever table the case asks about, so it only matters
    // for the SCHICHT cases.
    if (*c.ReadOnlyField)
      object->TABLES_FindDataStructure("SCHICHT")->GetFieldDefs()->FindFieldDef(c.ReadOnlyField)->SetIsReadOnly(true);
    if (*c.Petro) AddRow(*object->TABLES_TableNeeded("SCHICHT"), {{"DEPTH", "1"}, {"PETRO", c.Petro}});
    EXPECT_EQ(object->LAYERS_CanUseFullEditor(c.Table), c.Expected) << c.Name;
  }
}

TEST_F(LayerFullTextEditorTest, ComponentsAreIndentedBelowTheirLayer) {
  auto object = NewObject();
  AddSep3Layers(*object);
  TStringList text;
  bool hasComponents = false;
  auto main = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  auto sub = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // The separator argument applies to depths only: 2 becomes 2,00, while the comma in U,fs is
  // plain text. Component 1 (0 to 1.5, k, S) becomes an indented line with both depths, whereas a
  // main line shows only its depth-to. The ERST in INTGRUPPE does not appear, as the text fields
  // end before that column. The last two arguments receive the field layout of main lines and of
  // component lines.
  object->LAYERS_CreateFullTextEditor("GSASCHS3", text, U',', hasComponents, main.get(), sub.get());
  EXPECT_TRUE(hasComponents);
  // Main lines leave out the soil kind; component lines carry it after their depths.
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"2,00/U,fs", "  >0,00-1,50/k/S", "  >1,50-2,00/b/G", "4,00/T"}));
  // Asserted rather than expected, because the lines below read fields by index and need them to
  // exist.
  ASSERT_EQ(main->GetFieldDefs()->FieldCount(), 2);
  EXPECT_EQ(main->GetFieldDefs()->GetFieldName(0), "DEPTHTO");
  EXPECT_EQ(main->GetFieldDefs()->GetFieldName(1), "PETRO");
  ASSERT_EQ(sub->GetFieldDefs()->FieldCount(), 3);
  EXPECT_EQ(sub->GetFieldDefs()->GetFieldName(1), "SART");
  EXPECT_TRUE(main->GetDescription()->LayerHasComponents());
}

TEST_F(LayerFullTextEditorTest, AnUnchangedTextLeavesEveryRowUnchanged) {
  auto object = NewObject();
  AddSep3Layers(*object);
  TStringList text;
  bool hasComponents = false;
  // The two layout structures are optional; null skips them.
  object->LAYERS_CreateFullTextEditor("GSASCHS3", text, U'.', hasComponents, nullptr, nullptr);
  // Depths have to be compared as numbers: the text says 2.00 where the row holds 2, and a
  // comparison of strings would mark the row as updated. The soil kind u of row 0 is missing from
  // its line and must survive the update, since a field that is not shown is not an emptied field.
  object->LAYERS_UpdateFullText("GSASCHS3", text);
  const TGClass_Table* table = object->TABLES_FindTable("GSASCHS3");
  EXPECT_EQ(States(*table), std::vector<TRecordState>(4, trst_read));
  EXPECT_EQ(table->FindRecord(1)->GetValue("SART"), "k");
  EXPECT_EQ(table->FindRecord(0)->GetValue("SART"), "u");

  // An edited component line writes back into the fields it was written from.
  text.Put(2, "  >1.20-2.00/s/G,x");
  object->LAYERS_UpdateFullText("GSASCHS3", text);
  EXPECT_EQ(States(*table), (std::vector<TRecordState>{trst_read, trst_read, trst_update, trst_read}));
  EXPECT_EQ(table->FindRecord(2)->GetValue("DEPTHFROM"), "1.20");
  EXPECT_EQ(table->FindRecord(2)->GetValue("SART"), "s");
  EXPECT_EQ(table->FindRecord(2)->GetValue("PETRO"), "G,x");
}

TEST_F(LayerFullTextEditorTest, RowsStoredByDepthRoundTripToo) {
  auto object = NewObject();
  TGClass_Table* table = object->TABLES_TableNeeded("GSASCHS3");
  // Sorted by depth-to, a component comes before its main layer.
  AddRow(*table, {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "1.5"}, {"SART", "k"}});
  AddRow(*table, {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "2"}, {"PETRO", "U"}});
  AddRow(*table, {{"LAYERID", "1"}, {"LAYERCNTR", "2"}, {"DEPTHFROM", "1.5"}, {"DEPTHTO", "2"}, {"SART", "b"}});
  TStringList text;
  bool hasComponents = false;
  object->LAYERS_CreateFullTextEditor("GSASCHS3", text, U'.', hasComponents, nullptr, nullptr);
  // The text puts the main layer first although it is stored as row 1, between its two components.
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"2.00/U", "  >0.00-1.50/k", "  >1.50-2.00/b"}));
  object->LAYERS_UpdateFullText("GSASCHS3", text);
  EXPECT_EQ(States(*table), std::vector<TRecordState>(3, trst_read));
  // Dropping the last line removes the row it was written from.
  text.Delete(2);
  object->LAYERS_UpdateFullText("GSASCHS3", text);
  // Row 2 is gone, and the other two keep their stored order, component before main layer.
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->FindRecord(0)->GetValue("SART"), "k");
  EXPECT_EQ(table->FindRecord(1)->GetValue("PETRO"), "U");
}

TEST_F(LayerFullTextEditorTest, LinesWriteBackRowByRow) {
  auto object = NewObject();
  TGClass_Table* table = object->TABLES_TableNeeded("SCHICHT");
  for (const char* depth : {"1", "2", "3", "4", "5"}) AddRow(*table, {{"DEPTH", depth}, {"PETRO", "S"}, {"FARBE", "gr"}});
  // Three lines for five rows: the surplus rows are removed. 1.00 equals the stored 1, so row 0
  // stays unread by the change; the spaces around G are trimmed; the bare 3 keeps its depth but
  // empties PETRO and FARBE, which makes row 2 an update.
  TStringList text{"1.00/S/gr", "2.5/ G ", "3"};
  object->LAYERS_UpdateFullText("SCHICHT", text);
  ASSERT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(States(*table), (std::vector<TRecordState>{trst_read, trst_update, trst_update}));
  EXPECT_EQ(table->FindRecord(1)->GetValue("DEPTH"), "2.5");
  EXPECT_EQ(table->FindRecord(1)->GetValue("PETRO"), "G");
  EXPECT_EQ(table->FindRecord(1)->GetValue("FARBE"), "");  // fewer parts empty the rest
  EXPECT_EQ(table->FindRecord(2)->GetValue("PETRO"), "");

  // More lines than rows append rows; a missing table is made.
  TStringList more{"1/S", "2/G", "3/T", "4/U"};
  object->LAYERS_UpdateFullText("SCHICHT", more);
  EXPECT_EQ(table->RecordCount(), 4);
  EXPECT_EQ(table->FindRecord(3)->GetValue("PETRO"), "U");
  // A new object has had no SCHICHT table requested yet, so the update itself has to create it
  // before appending the four rows.
  auto fresh = NewObject();
  fresh->LAYERS_UpdateFullText("SCHICHT", more);
  ASSERT_NE(fresh->TABLES_FindTable("SCHICHT"), nullptr);
  EXPECT_EQ(fresh->TABLES_FindTable("SCHICHT")->RecordCount(), 4);
}

TEST_F(LayerFullTextEditorTest, ADecimalCommaReadsAsTheStoredNumber) {
  const LocaleSettings former = CurrentLocaleSettings();
  LocaleSettings comma = former;
  comma.DecimalSeparator = U',';
  // The installed settings outlive this function, which is why the former ones are kept and put
  // back below.
  InstallLocaleSettings(comma);
  auto object = NewObject();
  TGClass_Table* table = object->TABLES_TableNeeded("SCHICHT");
  AddRow(*table, {{"DEPTH", "1.5"}, {"PETRO", "S"}});
  AddRow(*table, {{"DEPTH", "2.5"}, {"PETRO", "G"}});
  // Depths are read with the installed decimal separator. 1,50 equals the stored 1.5 and leaves
  // row 0 as it was; 2,75 differs from 2.5 and is stored with a point, as 2.75.
  object->LAYERS_UpdateFullText("SCHICHT", TStringList{"1,50/S", "2,75/G"});
  InstallLocaleSettings(former);
  EXPECT_EQ(States(*table), (std::vector<TRecordState>{trst_read, trst_update}));
  EXPECT_EQ(table->FindRecord(0)->GetValue("DEPTH"), "1.5");
  EXPECT_EQ(table->FindRecord(1)->GetValue("DEPTH"), "2.75");
}

}  // namespace
}  // namespace varnik
