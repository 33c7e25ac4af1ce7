// Tests of the system table structures: every structure walked against the table list (count,
// display name and its last field in full), look-up, language fallback, the structure
// definition and the process-wide pair.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/util/Messages.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The fixture's constructor passes this function by address to RegisterCoreClassesOnce, so it
// takes no arguments and names the field, description, structure and system-structure classes in
// one place. A test that creates an object of a further class family needs that family's Provide
// call here.
void ProvideSystemStructureTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideSystemStructureClasses();
}

// The set bits of Field_Opt in the list's form: "0, 1", empty for none.
std::string OptionBitsText(std::uint32_t options) {
  std::string text;
  for (int bit = 0; bit < 32; ++bit) {
    // The shifted 1 is an unsigned 32-bit value, so bit 31 is tested like the others without
    // shifting into a sign bit.
    if ((options & (std::uint32_t{1} << bit)) == 0) continue;
    // The separator goes in front of each bit except the first one found, so nothing has to be
    // trimmed at the end.
    if (!text.empty()) text += ", ";
    text += std::to_string(bit);
  }
  return text;
}

// The non-empty further items in the list's form: Field_Dic "X", Field_Fmt "Y".
std::string FurtherItemsText(const TGClass_FieldDef& field) {
  // Collects up to five items in a fixed order: dictionary, group, unit, format, default. The
  // order matters because the result is compared as one string. For the last field of LOCVARS it
  // yields Field_Dic "%IMDVTL", Field_Fmt "5"; a field with none of the five set yields an empty
  // string.
  std::string text;
  auto add = [&text](std::string_view name, const std::string& value) {
    // An empty item leaves no trace, not even a separator, so an expected text of "" asserts that
    // all five stored items are empty.
    if (value.empty()) return;
    if (!text.empty()) text += ", ";
    // The string_view is turned into a std::string first because the concatenation with + needs a
    // string operand. Quotes inside a value are not escaped, so they would appear as they are.
    text += std::string(name) + " \"" + value + "\"";
  };
  // The stored items: the getters of format and unit derive a text when the item is empty.
  add("Field_Dic", field.GetPVString(TGClass_FieldDef::Field_DicIdent));
  add("Field_Grp", field.GetPVString(TGClass_FieldDef::Field_GrpIdent));
  add("Field_Unit", field.GetPVString(TGClass_FieldDef::Field_UnitIdent));
  add("Field_Fmt", field.GetPVString(TGClass_FieldDef::Field_FmtIdent));
  add("Field_Def", field.GetPVString(TGClass_FieldDef::Field_DefIdent));
  return text;
}

// Expected values of one field, filled by position in the case tables, so reordering or inserting
// a member changes the meaning of every row. The pointers refer to string literals. Use "" for no
// options or no further items and not a null pointer, since both are compared with std::string
// results.
struct FieldCase {
  const char* Name;
  const char* Type;
  int Len;
  int Dec;
  // The expected Field_Cnt, which is stored with the field and is not its position. The last of
  // the eight fields of EXPG1GD has counter 7, and the last of the seven fields of DATRELAT has
  // counter 0.
  int Cnt;
  // Must be written as OptionBitsText prints it: ascending bit numbers separated by a comma and a
  // blank.
  const char* OptionBits;
  const char* LongName;  // in an English user interface
  const char* Further;
};

// One expected structure. FieldCount and LastField belong together: the last field is read at
// index FieldCount - 1, so a field appended to a structure needs both changed.
struct StructureCase {
  const char* Descriptor;
  const char* DisplayName;  // in an English user interface
  int FieldCount;
  // Last by position in the field list, not by counter. In GRAINCONFIDENTRANGE the last field has
  // counter 3 while the first one has counter 4.
  FieldCase LastField;
};

// Common set-up for the tests below: registered classes, an English message table with some added
// texts in other languages, and a comparison of one field with its expected row. Each test gets
// its own fixture object, so the message guard is constructed anew for each of them.
class SystemStructuresTest : public ::testing::Test {
 protected:
  // FMessages is a member and is therefore constructed before this body runs, so the message texts
  // are in place by the time the classes are registered.
  SystemStructuresTest() { RegisterCoreClassesOnce(&ProvideSystemStructureTestClasses); }

  // Compares one field with its row. It returns void because the ASSERT macro below needs that.
  // The checks after the null test are EXPECTs, so one run reports every differing item of the
  // field and not just the first.
  static void ExpectField(const TGClass_FieldDef* field, const FieldCase& expected) {
    // Stops before the pointer is used. The return leaves just this helper: the calling test is
    // marked as failed but carries on with its next field.
    ASSERT_NE(field, nullptr) << expected.Name;
    // Adds the field name to the messages of the checks that follow, which otherwise would show
    // two values without saying whose they are.
    SCOPED_TRACE(expected.Name);
    EXPECT_EQ(field->Field_Name(), expected.Name);
    EXPECT_EQ(field->Field_Type(), expected.Type);
    EXPECT_EQ(field->Field_Len(), expected.Len);
    EXPECT_EQ(field->Field_Dec(), expected.Dec);
    EXPECT_EQ(field->Field_Cnt(), expected.Cnt);
    // Comparing the text instead of the number makes a failure show bit numbers, such as "0, 1"
    // against "0", in the notation of the table.
    EXPECT_EQ(OptionBitsText(field->Field_Opt()), expected.OptionBits);
    // Field_Long gives the name as shown in the current language, English here, including any
    // fallback. The texts stored per language are checked separately through
    // Field_LongLocalizeStrings.
    EXPECT_EQ(field->Field_Long(), expected.LongName);
    EXPECT_EQ(FurtherItemsText(*field), expected.Further);
  }

  // Texts in further languages, so that the set-up in every language shows.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english,
                               "2527\t1\tObjektregistrierung\n"
                               "2527\t4\tEnregistrement d'objet\n"
                               "2524\t1\tMessstellen-Kennung\n"};
};

// The rows stand in the order in which the system object holds its structures, because the walk
// reads both lists with the same index. A new structure has to be inserted at its own position; a
// row in the wrong place makes the rows behind it fail too. The list is built on the first call
// and handed out by reference.
const std::vector<StructureCase>& StructureCases() {
  static const std::vector<StructureCase> cases = {
      {"ADCALIAS",
       "Additional Document Aliasnames",
       3,
       {"ALIAS_TEXT", "C", 254, 0, 3, "5", "Alias text", "Field_Fmt \"50\""}},
      {"ADCDATA",
       "Additional Document Data",
       10,
       {"ADC_DATA", "B", 0, 0, 10, "", "Document files", ""}},
      {"ADCDATASYSEXTSTR",
       "Additional Document Data",
       1,
       {"VARNIKGUID", "C", 40, 0, 0, "0", "VARNIKGUID", ""}},
      {"ADCDESC",
       "Additional Document Description",
       1,
       {"ADC_ID", "N", 10, 0, 1, "0, 1", "Document ID", ""}},
      {"ADCLINK",
       "Additional Document Link",
       3,
       {"INVID", "C", 16, 0, 3, "0", "Monitoring point ID", ""}},
      {"ADCSTRUC",
       "Additional Document Structure",
       3,
       {"STRUCDEF", "B", 0, 0, 3, "", "Dokument structure", ""}},
      {"ASBBOHRL", "Ausbau Bohrloch", 5, {"BLWIDE", "N", 4, 0, 5, "5", "Diameter", ""}},
      {"ASBFILTR",
       "Meßstellen Grundwasser",
       6,
       {"INVNAME", "C", 20, 0, 6, "", "Measurement point name", ""}},
      {"ASBRTOUR", "Ausbau Rohre und Einbau", 8, {"ELWIDE", "N", 4, 0, 8, "", "Diameter", ""}},
      {"ASBSEINB", "Ausbau Sondereinbauten", 6, {"ELWIDE", "N", 4, 0, 6, "5", "Diameter", ""}},
      {"ASBSPUEL", "Ausbau Spülungsart", 4, {"SPEND", "N", 8, 2, 4, "5", "Depth to", ""}},
      {"ASBSTAMM",
       "Stammdaten Grundwassermeßstelle",
       2,
       {"RECID", "N", 4, 0, 2, "", "Data set ID", ""}},
      {"ASBVBL", "Ausbau Bohrloch Versionen", 6, {"BLWIDE", "N", 4, 0, 6, "5", "Diameter", ""}},
      {"ASBVERFL", "Ausbau Verfüllung", 5, {"VFEND", "N", 8, 2, 5, "5", "to [m]", ""}},
      {"ASBVFI",
       "Ausbau Filterangaben Versionen",
       7,
       {"INVNAME", "C", 20, 0, 7, "", "Measurement point name", ""}},
      {"ASBVRT",
       "Ausbau Rohre und Einbau Versionen",
       9,
       {"ELWIDE", "N", 4, 0, 9, "", "Diameter", ""}},
      {"ASBVSE",
       "Ausbau Sondereinbauten Versionen",
       7,
       {"ELWIDE", "N", 4, 0, 7, "5", "Diameter", ""}},
      {"ASBVSP", "Ausbau Spülungsart Versionen", 5, {"SPEND", "N", 8, 2, 5, "5", "Depth to", ""}},
      {"ASBVTI", "Ausbau Titeldaten Versionen", 5, {"INTCNT", "N", 8, 0, 5, "", "Counter", ""}},
      {"ASBVVF", "Ausbau Verfüllung Versionen", 6, {"VFEND", "N", 8, 2, 6, "5", "to [m]", ""}},
      {"COMPLISTFIELD", "", 4, {"CLF_UNIT", "C", 50, 0, 4, "14", "Unit", ""}},
      {"DATRELAT", "Datentyp-Relationen", 7, {"VARNIKGUID", "C", 38, 0, 0, "", "Data type", ""}},
      {"DATTABS", "Untersuchungsdatentabelle", 6, {"SMPTIME", "C", 5, 0, 6, "", "Sample time", ""}},
      {"DATTYPES", "Datentypen", 3, {"DAT_OPT", "N", 10, 0, 3, "", "Optional parameter", ""}},
      {"DICSIGN", "Signaturtabelle", 1, {"SIGNCODE", "C", 24, 0, 1, "", "Fill pattern code", ""}},
      {"DICTABLE", "Wörterbuch", 3, {"CODE_OPT", "N", 10, 0, 3, "", "Optional parameter", ""}},
      {"EGISGEOM", "EGIS-Geometrie", 3, {"GEOWKT", "M", 0, 0, 3, "", "Geometry", ""}},
      {"EXPG1GD",
       "Ground description export",
       8,
       {"GEOLDESC", "M", 0, 0, 7, "", "Geological description", ""}},
      {"FILREG",
       "Groundwater monitoring point registration",
       7,
       {"INVNAME", "C", 20, 0, 7, "", "Measurement point name", ""}},
      {"VARNIKCL", "", 5, {"GCLASSDATA", "B", 0, 0, 5, "", "Class data", ""}},
      {"VLQDESC",
       "Schichtabfragen Erläuterung",
       5,
       {"RES_GUID", "N", 20, 0, 5, "", "Result GUID", ""}},
      {"VLQEXEC",
       "Schichtabfragen ausgeführt",
       9,
       {"OP_TIME", "C", 5, 0, 9, "", "Time carried out", ""}},
      {"VLQLAYER", "Layer query", 10, {"RES_ERR", "N", 1, 0, 10, "", "Result error", ""}},
      {"GRAINAREOMETER",
       "",
       11,
       {"GAr_PassPercAll", "N", 10, 2, 11, "11, 14, 19", "Share of total sample",
        "Field_Fmt \"10.2\""}},
      {"GRAINCONFAREA", "", 3, {"GCA_To", "N", 10, 4, 3, "5", "to", ""}},
      {"GRAINCONFAREOMETERDEFAULTTIME", "", 5, {"GCADT_DateTimeValue", "N", 20, 10, 5, "", "", ""}},
      {"GRAINCONFFILTER", "", 2, {"GCF_Diam", "N", 20, 4, 2, "5", "Mesh size (mm)", ""}},
      {"GRAINCONFIDENTRANGE", "", 4, {"GCIR_Name", "C", 20, 0, 3, "", "Long name", ""}},
      {"GRAINFILTER",
       "",
       6,
       {"GFI_PassAll", "N", 20, 15, 6, "11, 14, 19", "Share of total sample",
        "Field_Fmt \"20.2\""}},
      {"GRAINFILTERKOEHN",
       "",
       5,
       {"GFI_PassPerK", "N", 20, 15, 5, "11, 14", "Passing (%)", "Field_Fmt \"20.2\""}},
      {"INVTABS",
       "Datentypen der Untersuchungstypen",
       2,
       {"DAT_TYPE", "C", 3, 0, 2, "", "Data type", ""}},
      {"INVTYPES",
       "Untersuchungstypen",
       3,
       {"INV_OPT", "N", 10, 0, 3, "", "Optional parameter", ""}},
      {"LDMDAT", "Messergebnisse (LDM, Zeiten)", 5, {"MESOPT", "N", 10, 0, 5, "", "Options", ""}},
      {"LDMTXT", "Messergebnisse (LDM, Texte)", 5, {"MESOPT", "N", 10, 0, 5, "", "Options", ""}},
      {"LDMVAL",
       "Measurement results (numeric)",
       11,
       {"MESCOMMENT", "M", 0, 0, 11, "", "Remarks", ""}},
      {"LNKREG",
       "Messstellenzuordnung",
       6,
       {"LNKINVIDT", "C", 60, 0, 6, "", "Measurement point description assigned", ""}},
      {"LOCDEPNV",
       "Schichtentabelle Komponenten Versionen",
       7,
       {"DEPTHTO", "N", 20, 4, 7, "", "Depth to", ""}},
      {"LOCDEPTH", "Aufschlußschichtentabelle", 3, {"DEPTH", "N", 20, 4, 3, "", "Depth to", ""}},
      {"LOCDEPTN",
       "Schichtentabelle Komponenten",
       6,
       {"DEPTHTO", "N", 20, 4, 6, "", "Depth to", ""}},
      {"LOCDEPTV", "Schichtentabelle Versionen", 4, {"DEPTH", "N", 20, 4, 4, "", "Depth to", ""}},
      {"LOCHEAD", "Aufschlußstammdatentabelle", 2, {"RECID", "N", 4, 0, 2, "", "Data set ID", ""}},
      {"LOCHEADN",
       "Ergänzende Stammdatentabelle",
       2,
       {"RECID", "N", 4, 0, 2, "", "Data set ID", ""}},
      {"LOCHNM",
       "Ergänzende Stammdatentabelle SUBID",
       3,
       {"SUBID", "N", 4, 0, 3, "", "Varnik Sub Ident", ""}},
      {"LOCPRBS",
       "Sedimentproben",
       6,
       {"INVNAME", "C", 20, 0, 6, "", "Measurement point name", ""}},
      {"LOCREG",
       "Object registration",
       13,
       {"LOCKINFO", "C", 1, 0, 13, "", "Locked data record", ""}},
      {"LOCREGSYSEXTSTR",
       "Object registration",
       1,
       {"EPSG", "N", 5, 0, 0, "", "Coordinate system", ""}},
      {"LOCSTRS", "", 13, {"FIELD_DEF", "C", 120, 0, 13, "", "Default value", "Field_Fmt \"10\""}},
      {"LOCSVZN", "Stammdaten Schichtenverzeichnis", 3, {"INTV", "N", 3, 0, 3, "", "Version", ""}},
      {"LOCTABS", "Tabellen der Aufschlußtypen", 2, {"TAB_DESC", "C", 8, 0, 2, "", "Table ID", ""}},
      {"LOCTABTY",
       "Aufschlußtabellentypen",
       6,
       {"INV_TYPE", "C", 3, 0, 6, "", "Investigation type", ""}},
      {"LOCTYPES", "Objektarten", 3, {"GEN_OPT", "N", 10, 0, 3, "", "Options", ""}},
      {"LOCTYPESSYSEXTSTR", "Objektarten", 1, {"GEN_VERS", "C", 20, 0, 0, "", "Version", ""}},
      {"LOCVARS",
       "Aufschlußtypenvariablen",
       5,
       {"VAR_LANG", "C", 15, 0, 5, "", "Standard", "Field_Dic \"%IMDVTL\", Field_Fmt \"5\""}},
      {"MESREG", "Sample registration", 7, {"DAT_TYPE", "C", 3, 0, 7, "", "Data type", ""}},
      {"MESSTRS", "", 13, {"FIELD_DEF", "C", 120, 0, 13, "", "Default value", ""}},
      {"PRBREG",
       "Sample monitoring point registration",
       7,
       {"INVNAME", "C", 20, 0, 7, "", "Sample name", ""}},
      {"PRJDEFS", "Projektdefinitionen", 7, {"OBJ_DATA", "B", 0, 0, 7, "", "Object data", ""}},
      {"PRJMGR", "Projektverwaltung", 8, {"PRJ_PATH", "C", 80, 0, 8, "", "Project path", ""}},
      {"PRJMGR_OstraE",
       "Projektverwaltung",
       15,
       {"PRJ_ODLTP", "C", 80, 0, 15, "", "LTP Standard", "Field_Dic \"ODBBLTP\""}},
      {"SNDDATA", "Sondierungsdaten", 5, {"SNDVALUE", "C", 20, 0, 5, "", "Value", ""}},
      {"SNDREG",
       "Sondierungsverwaltung",
       4,
       {"SNDNAME", "C", 40, 0, 4, "", "Data sequence name", ""}},
      {"STFGRP",
       "Stoffgruppenverwaltung",
       6,
       {"TAB_DESC", "C", 8, 0, 6, "", "Table descriptor", ""}},
      {"LBGRGT", "DADO Wärmeleitfähigkeit", 10, {"DISTANCE", "N", 2, 0, 10, "", "Division", ""}},
      {"SURFERIN",
       "Surfer Datainput",
       3,
       {"PARAMVAL", "N", 20, 4, 3, "", "Value", "Field_Fmt \".2\""}},
      {"REGRPAIR", "Regression Pair Results", 8, {"FITVALUE", "N", 2, 8, 8, "14", "Fitting", ""}},
      {"MESIMPORTPARAMETERLINK",
       "Parameter Links",
       6,
       {"$%PARAMETERLINKSOURCEUNIT", "C", 50, 0, 6, "", "Unit", "Field_Fmt \"15\""}},
      {"GROUPIMPORTOBJECTLINK",
       "Object Links",
       3,
       {"$%OBJECTLINKSOURCE", "C", 255, 0, 3, "", "Data source", "Field_Fmt \"15\""}},
      {"SYSINFO", "Systeminformationen", 4, {"INFO_VAL", "C", 254, 0, 4, "", "Value", ""}},
      {"MESREGEXT", "MESREG Erweiterung", 2, {"VARNIKGUID", "C", 40, 0, 2, "", "VARNIKGUID", ""}},
      {"PARAMVIEW", "Display units", 3, {"DEF", "C", 20, 0, 3, "", "Default value", ""}},
      {"LOCREV", "Revisions", 3, {"REV_LAYER", "N", 10, 0, 3, "", "Version", ""}},
      {"USER", "Users", 3, {"CATEGORIE", "N", 10, 0, 3, "", "Version", ""}},
  };
  return cases;
}

// Compares position by position, so it covers the order of the structures as well as their
// content. Of each structure's fields just the last is compared in full; the count and the total
// at the end guard the number of the others.
TEST_F(SystemStructuresTest, WalksEveryStructureInOrderWithItsFieldsAndDisplayName) {
  auto system = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  const TGClass_TableStructures* structures = system->GetTableStructures();
  ASSERT_NE(structures, nullptr);
  const std::vector<StructureCase>& cases = StructureCases();
  // Both lists are checked against the same fixed number before the loop. This keeps the index
  // valid on both sides, and a structure added to one list alone is reported here as a count and
  // not as a long row of shifted names.
  ASSERT_EQ(cases.size(), 82u);
  ASSERT_EQ(structures->Count(), 82);
  // Sums the actual field counts: 3 after ADCALIAS, 13 after ADCDATA, and 438 after all rows.
  int totalFields = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const StructureCase& expected = cases[i];
    SCOPED_TRACE(expected.Descriptor);
    const TGClass_TableStructure* structure = structures->Structure(static_cast<int>(i));
    ASSERT_NE(structure, nullptr);
    // This comparison is exact, including case, unlike the look-up by descriptor: PRJMGR_OstraE
    // must keep its small letters.
    EXPECT_EQ(structure->GetStructureDescriptor(), expected.Descriptor);
    const TGClass_TableDescription* description = structure->GetDescription();
    // An empty expected name is a real expectation: structures such as COMPLISTFIELD or
    // GRAINCONFAREA have no display name, and nothing may be put in its place.
    EXPECT_EQ(description->DisplayNameCLDefault(), expected.DisplayName);
    EXPECT_EQ(description->Tab_Type(), 0);
    EXPECT_EQ(description->Tab_Opt(), 0u);
    // Descriptors are unique ignoring case, so the look-up finds this very structure.
    EXPECT_EQ(system->GetSystemStructure(expected.Descriptor), structure);
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    // A wrong count ends the test here, since the index of the last field is derived from it.
    // Every row expects at least one field, so Count() - 1 is not negative afterwards.
    ASSERT_EQ(fields->Count(), expected.FieldCount);
    totalFields += fields->Count();
    ExpectField(fields->FieldDef(fields->Count() - 1), expected.LastField);
  }
  // Because each count was already compared with its row, this total checks the rows themselves.
  // If a structure gains a field, its row and this number both have to change.
  EXPECT_EQ(totalFields, 438);
}

// Picks single fields whose position and counter do not agree, or whose type, options or format
// are unusual. In EXPG1GD the fields at index 3 and 4 share counter 5, index 6 has counter 8 and
// index 7 has counter 7. Sorting the fields by counter or renumbering them would break these rows.
TEST_F(SystemStructuresTest, FieldsOutOfCounterOrderAndSharedCountersStayAsListed) {
  auto system = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  struct Case {
    const char* Descriptor;
    // Zero-based position in the field list, while the counter inside Field mostly starts at 1.
    int Index;
    FieldCase Field;
  };
  const std::vector<Case> cases = {
      {"GRAINCONFIDENTRANGE", 0, {"GCIR_NameShort", "C", 20, 0, 4, "5", "Short name", ""}},
      {"EXPG1GD", 3, {"DEPTHFROM", "N", 20, 4, 5, "", "Depth from", ""}},
      {"EXPG1GD", 4, {"DEPTHTO", "N", 20, 4, 5, "", "Depth to", ""}},
      {"EXPG1GD", 6, {"UNITSYMBOL", "C", 50, 0, 8, "", "Unit symbol", ""}},
      {"DATRELAT", 5, {"DAT_TYPE", "C", 3, 0, 0, "", "Data type", ""}},
      {"GRAINAREOMETER", 0, {"GAr_Time", "S", 20, 10, 1, "", "Sample time", ""}},
      {"GRAINCONFAREOMETERDEFAULTTIME", 4, {"GCADT_DateTimeValue", "N", 20, 10, 5, "", "", ""}},
      {"REGRPAIR", 0, {"REGRID", "N", 4, 0, 1, "14", "", ""}},
      {"REGRPAIR",
       3,
       {"FITCURVE", "C", 4, 0, 4, "6, 17, 20", "Type of fitting", "Field_Dic \"%IMDRGFT\""}},
      {"GRAINFILTER",
       3,
       {"GFI_RemPer", "N", 20, 15, 4, "11, 14, 19", "Residue (%)", "Field_Fmt \"20.2\""}},
      {"LOCSTRS", 1, {"FIELD_NAME", "C", 10, 0, 2, "", "Database field name", "Field_Fmt \"7\""}},
      {"MESIMPORTPARAMETERLINK",
       0,
       {"$%PARAMETERLINKLONG", "C", 128, 0, 1, "", "Parameter", "Field_Fmt \"15\""}},
      {"EGISGEOM", 2, {"GEOWKT", "M", 0, 0, 3, "", "Geometry", ""}},
      {"ADCDATA", 0, {"ADC_ID", "N", 10, 0, 1, "0, 1", "Document ID", ""}},
  };
  for (const Case& c : cases) {
    const TGClass_TableStructure* structure = system->GetSystemStructure(c.Descriptor);
    // A descriptor that is not found ends the whole test, as this assertion stands in the test
    // body. A missing field, in contrast, is reported by ExpectField and the loop goes on.
    ASSERT_NE(structure, nullptr) << c.Descriptor;
    ExpectField(structure->GetFieldDefs()->FieldDef(c.Index), c.Field);
  }
}

// Covers the look-up from both sides: other spellings in case find the structure, while near
// misses answer a null pointer. It also checks LOCREG field by field, where the big walk looks at
// the last field alone.
TEST_F(SystemStructuresTest, LooksUpIgnoringCaseAndAnswersNoneForUnknownDescriptors) {
  auto system = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  const TGClass_TableStructure* locreg = system->GetSystemStructure("locreg");
  ASSERT_NE(locreg, nullptr);
  // The structure answers with its own stored descriptor and not with the spelling that was asked
  // for.
  EXPECT_EQ(locreg->GetStructureDescriptor(), "LOCREG");
  const std::vector<std::string> names = {"PRJ_ID",   "LOCID",    "LOCTYPE", "INVID",   "OPT_PARAM",
                                          "XCOORD",   "YCOORD",   "ZCOORDB", "ZCOORDE", "SHORTNAME",
                                          "LONGNAME", "PHYSFILE", "LOCKINFO"};
  const TGClass_FieldDefs* fields = locreg->GetFieldDefs();
  // Has to hold before the loop, which indexes names with the field count of the structure.
  ASSERT_EQ(fields->Count(), static_cast<int>(names.size()));
  for (int i = 0; i < fields->Count(); ++i) {
    EXPECT_EQ(fields->GetFieldName(i), names[i]);
    // In LOCREG the counters run without gaps from 1 for PRJ_ID to 13 for LOCKINFO, so here the
    // counter is the index plus one.
    EXPECT_EQ(fields->FieldDef(i)->Field_Cnt(), i + 1);
  }
  // PRJMGR is the beginning of PRJMGR_OstraE, yet each finds its own structure, with 15 and 8
  // fields. The look-up must compare whole descriptors and not prefixes.
  EXPECT_EQ(system->GetSystemStructure("prjmgr_ostrae")->GetFieldDefs()->Count(), 15);
  EXPECT_EQ(system->GetSystemStructure("PRJMGR")->GetFieldDefs()->Count(), 8);
  // In turn: an empty text, a descriptor with a letter too many, a mere prefix, the display name
  // of DICTABLE instead of its descriptor, and a descriptor with a trailing blank, which must not
  // be trimmed away.
  for (const char* unknown : {"", "LOCREGX", "LOC", "Wörterbuch", "DICTABLE "})
    EXPECT_EQ(system->GetSystemStructure(unknown), nullptr) << unknown;
}

// Three sources of a display name are told apart: a message with texts in several languages, a
// fixed name without a language, and no name at all.
TEST_F(SystemStructuresTest, DisplayNamesComeFromTheMessageInEveryLanguageOrFromTheName) {
  auto system = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  const TGClass_TableDescription* locreg = system->GetSystemStructure("LOCREG")->GetDescription();
  const TGClass_TableDescription* extension =
      system->GetSystemStructure("LOCREGSYSEXTSTR")->GetDescription();
  EXPECT_EQ(locreg->DisplayNameCLDefault(), "Object registration");
  // The extension structure shows the same name as the structure it extends, so a user sees one
  // title for both.
  EXPECT_EQ(extension->DisplayNameCLDefault(), locreg->DisplayNameCLDefault());
  // One entry per language that has a text of message 2527, none of language 0.
  const TGClass_LocalizeStrings* names = locreg->DisplayName_LocalizeStrings();
  int languagesWithText = 0;
  // Every language number is compared, including those without a text, where both sides must be
  // empty. A text of another language put in as a substitute would therefore fail.
  for (int language = 1; language <= 11; ++language) {
    const auto lang = static_cast<TResourceLanguage>(language);
    // The expected text is read from the message table and not written out, so the check follows
    // whatever texts the fixture has loaded.
    const std::string text = GetResourceTextInLanguage(2527, lang);
    if (!text.empty()) ++languagesWithText;
    EXPECT_EQ(names->GetString(lang), text) << language;
  }
  // Languages 1 and 4 come from the fixture and the third is English. Without this fixed number
  // the loop would also pass with a message table that has no texts at all.
  EXPECT_EQ(languagesWithText, 3);
  EXPECT_EQ(names->GetString(gstr_german), "Objektregistrierung");
  // Three entries for three texts means that languages without a text get no empty entry.
  EXPECT_EQ(names->Count(), languagesWithText);
  EXPECT_EQ(names->GetString(gstr_automatic), "");

  const TGClass_LocalizeStrings* plain =
      system->GetSystemStructure("ASBVERFL")->GetDescription()->DisplayName_LocalizeStrings();
  // A name that does not come from a message is stored once, under gstr_automatic, the very key
  // that stays empty for LOCREG.
  ASSERT_EQ(plain->Count(), 1);
  EXPECT_EQ(plain->GetString(gstr_automatic), "Ausbau Verfüllung");
  EXPECT_EQ(system->GetSystemStructure("USER")->GetDescription()->DisplayNameCLDefault(), "Users");
  // These structures have no name in the list. They must hold no entry at all, not an entry with
  // an empty text, and Tab_Name must be empty as well.
  for (const char* noName : {"COMPLISTFIELD", "VARNIKCL", "LOCSTRS", "MESSTRS", "GRAINFILTER"}) {
    const TGClass_TableDescription* description =
        system->GetSystemStructure(noName)->GetDescription();
    EXPECT_EQ(description->DisplayName_LocalizeStrings()->Count(), 0) << noName;
    EXPECT_EQ(description->Tab_Name(), "") << noName;
  }
  // The extension table carries only its own column.
  const TGClass_FieldDefs* extensionFields =
      system->GetSystemStructure("LOCREGSYSEXTSTR")->GetFieldDefs();
  ASSERT_EQ(extensionFields->Count(), 1);
  EXPECT_EQ(extensionFields->GetFieldName(0), "EPSG");
}

// Here the stored texts and the shown text differ on purpose. The English entry is empty and the
// German one filled, and Field_Long still answers a text in an English user interface, so the
// fallback happens when the name is read and not when it is stored.
TEST_F(SystemStructuresTest, LongNamesWithoutEnglishTextShowTheGermanTextInEnglish) {
  auto system = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  struct Case {
    const char* Descriptor;
    const char* Field;
    const char* Shown;
  };
  const std::vector<Case> cases = {
      {"ADCDATASYSEXTSTR", "VARNIKGUID", "VARNIKGUID"},
      {"EXPG1GD", "GROUNDUNIT", "Ground unit"},
      {"EXPG1GD", "GEOLDESC", "Geological description"},
      {"PRJMGR_OstraE", "PRJ_ODLTP", "LTP Standard"},
      {"MESREGEXT", "PARSMPID", "PARSMPID"},
  };
  for (const Case& c : cases) {
    const TGClass_FieldDef* field =
        system->GetSystemStructure(c.Descriptor)->GetFieldDefs()->FindFieldDef(c.Field);
    ASSERT_NE(field, nullptr) << c.Field;
    EXPECT_EQ(field->Field_Long(), c.Shown) << c.Field;
    const TGClass_LocalizeStrings* names = field->Field_LongLocalizeStrings();
    // This separates the fallback from a copy: if the German text were also stored as English, the
    // shown name would be right but this check would fail.
    EXPECT_EQ(names->GetString(gstr_english), "") << c.Field;
    EXPECT_EQ(names->GetString(gstr_german), c.Shown) << c.Field;
  }
  // A long name with texts keeps one entry per language that has one.
  const TGClass_FieldDef* invid =
      system->GetSystemStructure("LOCREG")->GetFieldDefs()->FindFieldDef("INVID");
  EXPECT_EQ(invid->Field_LongLocalizeStrings()->GetString(gstr_english), "Monitoring point ID");
  EXPECT_EQ(invid->Field_LongLocalizeStrings()->GetString(gstr_german), "Messstellen-Kennung");
  // German from the fixture's text of message 2524 and English; the fixture adds no French text
  // for this message, unlike 2527 with its three entries.
  EXPECT_EQ(invid->Field_LongLocalizeStrings()->Count(), 2);
}

// The structure definition is an object of its own beside the system structures. Its columns cover
// the items that ExpectField compares, plus the descriptor of the structure they belong to, which
// comes first.
TEST_F(SystemStructuresTest, StructureDefinitionHoldsTheThirteenStoredColumns) {
  auto definition = TG_Varnik::CreateRoot<TGClass_StructureDefinition>();
  const TGClass_FieldDefs* fields = definition->GetFieldDefs();
  // Counters and options are 0 and "" in every row, so these columns are identified by position
  // and name and not by a counter.
  const std::vector<FieldCase> expected = {
      {"TAB_DESC", "C", 8, 0, 0, "", "Descriptor", ""},
      {"FIELD_NAME", "C", 10, 0, 0, "", "Database field name", ""},
      {"FIELD_TYPE", "C", 1, 0, 0, "", "Field format", ""},
      {"FIELD_LEN", "N", 4, 0, 0, "", "Field length", ""},
      {"FIELD_DEC", "N", 1, 0, 0, "", "Decimal places", ""},
      {"FIELD_CNT", "N", 4, 0, 0, "", "Counter", ""},
      {"FIELD_OPT", "N", 10, 0, 0, "", "Field options", ""},
      {"FIELD_LONG", "C", 140, 0, 0, "", "Name", ""},
      {"FIELD_DIC", "C", 8, 0, 0, "", "Dictionary", ""},
      {"FIELD_GRP", "C", 3, 0, 0, "", "Group", ""},
      {"FIELD_UNIT", "C", 40, 0, 0, "", "Measurement unit", ""},
      {"FIELD_FMT", "C", 40, 0, 0, "", "Output format", ""},
      {"FIELD_DEF", "C", 120, 0, 0, "", "Default value", ""},
  };
  ASSERT_EQ(fields->Count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    ExpectField(fields->FieldDef(static_cast<int>(i)), expected[i]);
}

// Guards against content that is built when an object is created and then added again by a copy or
// an assignment. In that case the counts would double, to 164 structures and to 26 fields of
// LOCREG.
TEST_F(SystemStructuresTest, CopiesAndReassignmentsDoNotBuildTheContentTwice) {
  auto system = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  auto copy = system->CreateRootClassCopy();
  // The copy arrives under a more general type, so the cast also proves that the copy kept the
  // class of its source. The result merely borrows the object; the variable copy has to live as
  // long as it is used.
  auto* copied = dynamic_cast<TGClass_SystemStructures*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetTableStructures()->Count(), 82);
  EXPECT_EQ(copied->GetSystemStructure("LOCREG")->GetFieldDefs()->Count(), 13);
  // The target is already full at this point, so the assignment must replace its structures and
  // not append to them.
  copied->AssignClass(system.get());
  EXPECT_EQ(copied->GetTableStructures()->Count(), 82);

  auto definition = TG_Varnik::CreateRoot<TGClass_StructureDefinition>();
  auto definitionCopy = definition->CreateRootClassCopy();
  EXPECT_EQ(
      dynamic_cast<TGClass_StructureDefinition*>(definitionCopy.get())->GetFieldDefs()->Count(),
      13);
}

// Follows the two shared objects through one full cycle. They are state of the whole process and
// not of the fixture, so the order of the calls in this test matters.
TEST_F(SystemStructuresTest, ProcessWidePairLivesFromCreationToFreeing) {
  // Starts from a known state, as earlier code in the same process may have created the pair.
  // Afterwards both accessors answer null, and the free look-up function answers null too instead
  // of failing on the absent object.
  FreeSystemStructures();
  EXPECT_EQ(SystemStructures(), nullptr);
  EXPECT_EQ(StructureDefinition(), nullptr);
  EXPECT_EQ(GetSystemStructure("LOCREG"), nullptr);
  CreateSystemStructures();
  TGClass_SystemStructures* first = SystemStructures();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(StructureDefinition(), nullptr);
  // A second creation must keep the existing object. The comparison is by address, so pointers
  // handed out after the first call stay usable.
  CreateSystemStructures();
  EXPECT_EQ(SystemStructures(), first);
  const TGClass_TableStructure* ldmval = GetSystemStructure("ldmval");
  ASSERT_NE(ldmval, nullptr);
  EXPECT_EQ(ldmval->GetDescription()->DisplayNameCLDefault(), "Measurement results (numeric)");
  EXPECT_EQ(StructureDefinition()->GetFieldDefs()->Count(), 13);
  // From here on first and ldmval are not used any more, since they were obtained from the pair
  // that is being freed. The test ends without a pair, so a later user has to create it again.
  FreeSystemStructures();
  EXPECT_EQ(SystemStructures(), nullptr);
  EXPECT_EQ(GetSystemStructure("LDMVAL"), nullptr);
}

}  // namespace
}  // namespace varnik
