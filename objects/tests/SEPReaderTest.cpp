// A SEP text read into an object: head fields by the filter, layer texts and their samples, and
// the text the writer makes read back into a new object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "objects/tests/support/SEPTestObject.h"

namespace varnik {
namespace {

class SEPReaderTest : public TDefinitionsTest {
 protected:
  SEPReaderTest() : TDefinitionsTest("sepreader", &ProvideGeneralDataObjectClasses) {}

  // Each call makes a definitions set of its own, so changing the fields for one object does not
  // touch another. The set goes into FDefinitions first and stays there until the fixture ends,
  // after the test's local objects are gone.
  std::unique_ptr<TGClass_VarnikObject> NewSEPObject(std::uint32_t ALocationID = 12) {
    FDefinitions.push_back(SEPTestDefinitions());
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", ALocationID, *FDefinitions.back(), kSEPType);
    return object;
  }

  // A missing table gives an empty list, so it shows up as a failed comparison and not as a null
  // access.
  static std::vector<std::string> Column(const TGClass_Table* ATable, std::int32_t AField) {
    std::vector<std::string> values;
    if (ATable == nullptr) return values;
    for (std::int32_t i = 0; i < ATable->RecordCount(); ++i) values.push_back(ATable->FindRecord(i)->GetValue(AField));
    return values;
  }

  std::vector<std::unique_ptr<TGClass_ObjectTypeDefinitions>> FDefinitions;
  TSEPFilterListScope FFilters;
};

TEST_F(SEPReaderTest, WhatTheWriterWritesReadsBack) {
  auto source = NewSEPObject();
  AddTestRecord(*source, kSEPGeneral,
                {{"LONGNAME", "Kurz"}, {"TK25", "5312"}, {"ARFACH", "HY"}, {"ARNUM", "12"}, {"BOHRDAT", "05.03.2015"},
                 {"ZCOORDE", "12.5"}});
  AddSEPLayer(*source, "2", {{3, "T"}, {4, "fs"}});
  AddSEPLayer(*source, "4.5", {{3, "S"}});
  AddSEPLayer(*source, "7", {{3, "G"}, {7, "k"}});
  AddTestRecord(*source, kSEPSamples, {{"INVZBEG", "0.5"}, {"INVZEND", "1"}, {"S5", "GP"}});
  AddTestRecord(*source, kSEPSamples, {{"INVZBEG", "3"}, {"INVZEND", "4"}});
  // The writer gets no filter in its call and takes the one listed here under the object's type,
  // so this must be set before the export. The reader is handed the same entries directly.
  FFilters.List().FFilters = {{std::string(kSEPType), SEPTestFilterEntries()}};
  TStringList text;
  ASSERT_EQ(source->EXPORT_WriteSEPToStrings(text), sepw_Done);

  // Location 31 instead of the source's 12 shows whose number ends up in the sample idents.
  auto read = NewSEPObject(31);
  ASSERT_EQ(read->IMPORT_ReadSEP1(text, SEPTestFilterEntries()), 0);
  EXPECT_EQ(read->GENDATA_GetFieldContent("LONGNAME"), "Kurz");
  EXPECT_EQ(read->GENDATA_GetFieldContent("BOHRDAT"), "05.03.2015");
  EXPECT_EQ(read->GENDATA_GetFieldContentReal("ZCOORDE"), 12.5);
  const TGClass_Table* layers = read->TABLES_FindTable(kSEPLayers);
  // Depths come back with two decimals: the stored "2" reads as "2.00" and "4.5" as "4.50".
  EXPECT_EQ(Column(layers, 2), (std::vector<std::string>{"2.00", "4.50", "7.00"}));
  EXPECT_EQ(Column(layers, 3), (std::vector<std::string>{"T", "S", "G"}));
  EXPECT_EQ(Column(layers, 4), (std::vector<std::string>{"fs", "", ""}));
  const TGClass_Table* samples = read->TABLES_FindTable(kSEPSamples);
  EXPECT_EQ(Column(samples, 3), (std::vector<std::string>{"0.50", "3.00"}));
  EXPECT_EQ(Column(samples, 4), (std::vector<std::string>{"1.00", "4.00"}));
  // The second sample was stored without a kind; its place stays empty and does not shift the
  // others.
  EXPECT_EQ(Column(samples, 5), (std::vector<std::string>{"GP", ""}));
  // The idents are made for the reading object: project, location in four digits, PRB and a
  // running number in three digits.
  EXPECT_EQ(Column(samples, 2), (std::vector<std::string>{"PRJ0010031PRB001", "PRJ0010031PRB002"}));
}

TEST_F(SEPReaderTest, ATextEndingInTheHeadKeepsWhatWasRead) {
  auto object = NewSEPObject();
  // An old value is set beforehand, to show that the head line replaces it although the reading
  // then breaks off.
  AddTestRecord(*object, kSEPGeneral, {{"LONGNAME", "alt"}});
  // Line 2 only: the long name is read, line 3 is missing.
  TStringList text{"comment", "5312HY0012001Neu" + std::string(60, ' ')};
  EXPECT_EQ(object->IMPORT_ReadSEP1(text, SEPTestFilterEntries()), 2);
  // The blanks that pad the line are not part of the name.
  EXPECT_EQ(object->GENDATA_GetFieldContent("LONGNAME"), "Neu");
}

TEST_F(SEPReaderTest, SampleDepthsAndPieces) {
  struct TCase {
    const char* Sample;
    const char* From;
    const char* To;
    const char* Kind;
  };
  // The text before "=" in the brackets is the kind, so "KP=x" gives KP. Without brackets the kind
  // stays empty.
  const TCase cases[] = {
      {"1.5-0(KP=x)", "1.50", "1.50", "KP"},  // a written 0 takes the from-depth
      {"2.25(GP)", "2.25", "2.25", "GP"},     // no "-": no to-depth of its own
      {"3-4", "3.00", "4.00", ""},
  };
  for (const TCase& c : cases) {
    auto object = NewSEPObject();
    // The layer text follows the 13 characters of the line's prefix. Six slashes separate the
    // depth 2.00, T and four empty parts from the samples, commas part the pieces of the sample,
    // and "$" ends the layer.
    TStringList text{"comment", "5312HY0012001Kurz", "5312HY0012002",
                     std::string("5312HY0012100") + "2.00/T/////" + c.Sample + ",a(b),c(l:r),z$"};
    ASSERT_EQ(object->IMPORT_ReadSEP1(text, SEPTestFilterEntries()), 0) << c.Sample;
    const TGClass_Table* samples = object->TABLES_FindTable(kSEPSamples);
    ASSERT_NE(samples, nullptr);
    ASSERT_EQ(samples->RecordCount(), 1) << c.Sample;
    const TGClass_Record* sample = samples->FindRecord(0);
    EXPECT_EQ(sample->GetValue(3), c.From) << c.Sample;
    EXPECT_EQ(sample->GetValue(4), c.To) << c.Sample;
    EXPECT_EQ(sample->GetValue(5), c.Kind) << c.Sample;
    // The pieces after the depths go by place: "a(b)" puts a into field 7 and b into field 6,
    // "c(l:r)" is split at the colon into fields 8, 9 and 10, and z goes into field 11.
    EXPECT_EQ(sample->GetValue(7), "a");
    EXPECT_EQ(sample->GetValue(6), "b");
    EXPECT_EQ(sample->GetValue(8), "c");
    EXPECT_EQ(sample->GetValue(9), "l");
    EXPECT_EQ(sample->GetValue(10), "r");
    EXPECT_EQ(sample->GetValue(11), "z");
  }
}

TEST_F(SEPReaderTest, LayerTextsRunOverLinesUpToTheirEnd) {
  auto object = NewSEPObject();
  TStringList text{"comment",
                   "5312HY0012001Kurz",
                   "5312HY0012002",
                   "5312HY0012050not a layer$",
                   "short",
                   "5312HY00121001.00/U/",
                   "5312HY0012101fs/'frei'$$",
                   "5312HY0012102 2.50/S/a/b/c/d,'Rest text',e$"};
  ASSERT_EQ(object->IMPORT_ReadSEP1(text, SEPTestFilterEntries()), 0);
  const TGClass_Table* layers = object->TABLES_FindTable(kSEPLayers);
  EXPECT_EQ(Column(layers, 2), (std::vector<std::string>{"1.00", "2.50"}));
  EXPECT_EQ(Column(layers, 3), (std::vector<std::string>{"U", "S"}));
  EXPECT_EQ(Column(layers, 4), (std::vector<std::string>{"fs", "a"}));
  // The sixth part's quoted pieces go into field 13, the rest stays in its field.
  EXPECT_EQ(Column(layers, 7), (std::vector<std::string>{"", "d,e"}));
  // From "d,'Rest text',e" the quoted piece lands here and "d,e" is left in field 7. The first
  // layer has its quoted text in the fourth part, so its field 13 stays empty.
  EXPECT_EQ(Column(layers, 13), (std::vector<std::string>{"", "Rest text"}));
}

TEST_F(SEPReaderTest, CodesMoveIntoTheirGroupFields) {
  // The registration is shared by the whole program, so it must be freed at the end of the test.
  // An ASSERT in between would return early and leave it behind; the checks here are EXPECT for
  // that matter.
  CreateSystemDictionaryRegistration();
  TStringList codes{"S\tSand", "G\tKies", "x\tExtra"};
  TGClass_Dictionary* petro = SystemDictionaryRegistration()->CreateInMemDic("SGPETRO", "Petro", 0, &codes);
  petro->Description()->SetPVString(TGClass_DictionaryDescription::DelimitersIdent, ",;");
  petro->Description()->PrepareDelimiters();
  // The group bit picks the target field: bit 0 sends G to field 9, and bit 2, set for x below,
  // sends that code to field 11.
  petro->Codes()->SEARCH_SearchCode("G", false)->SetCodeGroupOptions(1u << 0);
  TGClass_DictionaryCode* extra = petro->Codes()->SEARCH_SearchCode("x", false);
  extra->SetCodeGroupOptions(1u << 2);
  // A code with a norm text arrives in its group field as that text: x becomes NX, while G,
  // without one, stays G.
  extra->SetDefaultNormText("NX");

  auto object = NewSEPObject();
  TGClass_TableStructure* layers = object->TABLES_FindDataStructure(kSEPLayers);
  // Three cases side by side: field 4 has a loaded dictionary, field 5 names one that is not
  // registered, and field 3 is left without any.
  layers->GetFieldDefs()->FieldDef(4)->SetField_Dic("SGPETRO");
  layers->GetFieldDefs()->FieldDef(5)->SetField_Dic("NOTLOADED");
  // Fields 8 and 10 start with old contents, to show that group fields are emptied even when no
  // code moves into them.
  TGClass_Record* layer = AddSEPLayer(*object, "2", {{3, "qh"}, {4, "S,G,Q,x,'frei'"}, {5, "a,b"}, {8, "old"}, {10, "old"}});
  object->IMPORT_RecodeSEPRecord(*layer, *layers);
  EXPECT_EQ(layer->GetValue(3), "qh");  // no dictionary: kept
  // Codes that stay carry the marker of the field's part kind; a code the dictionary lacks too.
  EXPECT_EQ(layer->GetValue(4), "P:S,P:Q,'frei'");
  EXPECT_EQ(layer->GetValue(5), "a,b");  // the dictionary is not loaded: nothing to parse
  EXPECT_EQ(layer->GetValue(8), "");
  EXPECT_EQ(layer->GetValue(9), "G");
  EXPECT_EQ(layer->GetValue(10), "");
  EXPECT_EQ(layer->GetValue(11), "NX");
  FreeSystemDictionaryRegistration();
}

// A line of 80 blanks with texts placed at their columns (from 1).
std::string Placed(const std::vector<std::pair<int, std::string>>& ATexts) {
  // 13 characters of prefix and 67 blanks make 80. The prefix is the same for each line, so the
  // head lines are told apart by their position in the text and not by the number in them.
  std::string line = "5312HY0012000" + std::string(67, ' ');
  // Columns count from 1 and string positions from 0. As many characters are replaced as are put
  // in, so the later columns keep their place.
  for (const auto& [column, text] : ATexts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return line;
}

TEST_F(SEPReaderTest, TheFixedWellAndBackfillLines) {
  FDefinitions.push_back(SEPTestDefinitions());
  TGClass_ObjectTypeDefinitions& definitions = *FDefinitions.back();
  TGClass_ObjectType* type = definitions.FindObjectType(kSEPType);
  // The type must list the tables as well as the definitions contain them, and both happen before
  // the object is initialised from them.
  for (const char* table : {"BORE", "FILL", "ELEM", "POINTS"}) type->AddCoreTableDescriptor(table);
  AddTable(definitions, "BORE", 4, {"LOCID", "RECID", "BLBEG", "BLEND", "BLWIDE"});
  AddTable(definitions, "FILL", 5, {"LOCID", "RECID", "VFBEG", "VFEND", "VFCODE", "VFTYP"});
  // The investigation type set here returns in the idents of the elements, as in PRJ0010012FIL001.
  AddTable(definitions, "ELEM", 6,
           {"LOCID", "RECID", "TOURID", "ELCODE", "ELTYP", "ELMAT", "ELBEG", "ELEND", "ELWIDE", "INVID"})
      ->GetDescription()
      ->SetTab_InvestigationType("FIL");
  AddTable(definitions, "POINTS", 8, {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND"});
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 12, definitions, kSEPType);

  // An entry on every head line up to 18, none of them a field.
  std::vector<TSEPFilterEntry> entries = SEPTestFilterEntries();
  for (std::uint8_t line = 4; line <= 18; ++line) entries.push_back({line, 14, 1, 0, 0});
  TStringList text{"comment"};
  for (int line = 2; line <= 18; ++line) {
    std::vector<std::pair<int, std::string>> placed;
    if (line == 14) placed = {{62, "150"}};
    if (line == 15) placed = {{52, "10.0"}, {57, "12.0"}, {62, "125"}, {66, "PVC"}};
    if (line == 16) placed = {{15, "12"}, {21, "14.5"}, {27, "x"}, {32, "Stahl"}};
    if (line == 17) placed = {{15, "14.5"}, {21, "16"}};  // no width: no element
    // Two depth pairs in one line, 0.0 to 1.0 and 1.0 to 9.5, make two backfill records: the first
    // is the Wassersperre, the second the Kiesschüttung.
    if (line == 18) placed = {{15, "0.0"}, {20, "1.0"}, {25, "1.0"}, {30, "9.5"}, {36, "a"}, {41, "b"}};
    text.Add(Placed(placed));
  }
  ASSERT_EQ(object->IMPORT_ReadSEP1(text, entries), 0);

  const TGClass_Table* bore = object->TABLES_FindTable("BORE");
  EXPECT_EQ(Column(bore, 2), std::vector<std::string>{"0.00"});
  EXPECT_EQ(Column(bore, 4), std::vector<std::string>{"150"});
  const TGClass_Table* elements = object->TABLES_FindTable("ELEM");
  EXPECT_EQ(Column(elements, 2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Column(elements, 3), (std::vector<std::string>{"fir", "fir"}));
  EXPECT_EQ(Column(elements, 5), (std::vector<std::string>{"PVC", "Stahl"}));
  EXPECT_EQ(Column(elements, 7), (std::vector<std::string>{"12.00", "14.50"}));
  EXPECT_EQ(Column(elements, 8), (std::vector<std::string>{"125", "0"}));
  EXPECT_EQ(Column(elements, 9), (std::vector<std::string>{"PRJ0010012FIL001", "PRJ0010012FIL002"}));
  const TGClass_Table* points = object->TABLES_FindTable("POINTS");
  // Each element has its own points record with the same ident, and that record holds the
  // from-depth: 10.00 and 12.00.
  EXPECT_EQ(Column(points, 2), (std::vector<std::string>{"PRJ0010012FIL001", "PRJ0010012FIL002"}));
  EXPECT_EQ(Column(points, 3), (std::vector<std::string>{"10.00", "12.00"}));
  const TGClass_Table* backfill = object->TABLES_FindTable("FILL");
  EXPECT_EQ(Column(backfill, 3), (std::vector<std::string>{"1.00", "9.50"}));
  EXPECT_EQ(Column(backfill, 4), (std::vector<std::string>{"ts", "fik"}));
  EXPECT_EQ(Column(backfill, 5), (std::vector<std::string>{"Wassersperre", "Kiesschüttung"}));
}

TEST_F(SEPReaderTest, WithoutGeneralDataNothingIsRead) {
  auto definitions = NewDefinitions();
  AddTable(*definitions, "ONLYLAYERS", 2, {"LOCID", "RECID", "DEPTH"});
  AddType(*definitions, "NOGEN", {"ONLYLAYERS"});
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 1, *definitions, "NOGEN");
  // The answer is 1, not the 2 of a text that ends in its head, although this text has one line
  // only: the missing general data are noticed first.
  EXPECT_EQ(object->IMPORT_ReadSEP1(TStringList{"comment"}, SEPTestFilterEntries()), 1);
}

}  // namespace
}  // namespace varnik
