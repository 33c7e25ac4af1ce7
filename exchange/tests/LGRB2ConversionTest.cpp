// The conversions to the LGRB2 key: the recode list, the general data, the layer version, the
// fix-ups with their pairing by record ID, the transformers, and the LGRB1 conversion.
#include <gtest/gtest.h>

#include <system_error>

#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/util/FileFunctions.h"
#include "exchange/conversion/LGRB2RecodeList.h"
#include "exchange/tests/support/KeyConversionTestTypes.h"

namespace varnik {
namespace {

// Each case loads its text into a fresh list and looks up one code. The cases fix the parsing
// rules a change to the list must keep, including the ones for blanks, empty translations, section
// lines and bytes outside ASCII.
TEST(LGRB2RecodeListTest, NamesMatchIgnoringCaseUntrimmedFirstLineWins) {
  // A line is split at its first equals sign, so "A=B=C" translates A to "B=C". The blank in "Holz
  // =HO" stays part of the name, so "Holz" misses and "Holz " hits. The first matching line
  // decides even when its translation is empty, and across sections: DR gives DB from the first
  // section, not XX from the second.
  const struct {
    const char* File;
    const char* Code;
    const char* Expected;  // null: no translation
  } cases[] = {
      {"holz=HO", "Holz", "HO"},
      {"holz=HO", "HOLZ", "HO"},
      {"holz=HO", "holz", "HO"},
      {"Holz =HO", "Holz", nullptr},
      {"Holz =HO", "Holz ", "HO"},
      {"Holz=", "Holz", nullptr},
      {"Holz=\nHolz=HO", "Holz", nullptr},
      {"[Bohrverfahren]\nDR=DB\n[Werkzeug]\nDR=XX", "dr", "DB"},
      {"; comment\r\n\r\nKB=KE\r\nSB=SE", "SB", "SE"},
      {"A=B=C", "A", "B=C"},
      {"=leer", "", "leer"},
      {"[Section]", "[Section]", nullptr},
      // Windows-1252: ü is one byte.
      {"P\xfcrckhauer=PH", "PÜRCKHAUER", "PH"},
      {"Ton=T\xf6", "Ton", "Tö"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " / " + c.Code);
    TLGRB2RecodeList list;
    list.LoadFromBytes(c.File);
    // The start value shows that a failed lookup leaves the caller's string alone. A translation
    // cleared on a miss would fail the second comparison below.
    std::string translation = "unchanged";
    const bool found = list.Translate(c.Code, translation);
    EXPECT_EQ(found, c.Expected != nullptr);
    EXPECT_EQ(translation, c.Expected != nullptr ? c.Expected : "unchanged");
  }
}

// Fixture for the conversion from a SEP source. A test writes the recode list into the test
// folder, fills a source, converts it and compares the target tables as text lines.
class LGRB2ConversionTest : public TKeyConversionTest {
 protected:
  // The system library folder is pointed at the test's own folder, so the conversion reads the
  // list RecodeFile writes there. The switch is set first because the configuration it starts is
  // the one the next line changes.
  LGRB2ConversionTest() : TKeyConversionTest("lgrb2conv") {
    SetCustomerSwitch(kMapSeriesFormulasSwitch, false);  // starts a configuration
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(Folder().string() + "/");
  }
  // An empty text still creates the file, which is enough for tests without codes. A test that
  // leaves out this call has no list, and the conversion raises.
  void RecodeFile(std::string_view AText) { PutFileText(Folder() / "SEPTOLGRB2.INI", std::string(AText)); }

  // The general data go into the table that belongs to the object type: "WWBRUSTM" for a well,
  // "SSGKRZT1" otherwise.
  std::unique_ptr<TGClass_VarnikObject> SepSource(std::string_view AType = "SSGKRZV1") {
    auto source = Source(AType);
    // Editor and author carry different names and dates, so a test can tell which pair was copied:
    // the layer version must show Kurz and 01.02.2003, not Lang and 04.05.2006.
    Row(*source, SameTextAscii(AType, "WWKBRUNN") ? "WWBRUSTM" : "SSGKRZT1",
        {{"LONGNAME", "Bohrung 7"},
         {"BOHRZ_VON", "05.03.1998"},
         {"XCOORD", "3500000"},
         {"YCOORD", "5800000"},
         {"BEARBEITER", "Kurz"},
         {"BEARB_DAT", "01.02.2003"},
         {"AUTOR0", "Lang"},
         {"AUFDAT0", "04.05.2006"},
         {"KOORDSYS", "GK3"}});
    return source;
  }
};

// No recode list is written here. The drilling row gives the conversion something to copy, so the
// absent "LGR2BOHR" shows that the exception comes before the first table is made.
TEST_F(LGRB2ConversionTest, AMissingRecodeListRaisesBeforeAnythingChanges) {
  auto source = SepSource();
  Row(*source, "ASBBOHRL", {{"BLVERF", "DR"}});
  auto converter = NewConverter("LGRBSTV2");
  EXPECT_THROW(converter->CONVERT_SEPToLGRB2(*source, nullptr), std::system_error);
  EXPECT_EQ(converter->TABLES_GetRecordCount("LGR2STAM"), 0);
  EXPECT_EQ(converter->TABLES_FindTable("LGR2BOHR"), nullptr);
}

TEST_F(LGRB2ConversionTest, GeneralDataAndTheLayerVersion) {
  RecodeFile("");
  // The second and third pair each move one coordinate out of range, so both limits are tested
  // separately. The sheet number in "TK25" must then stay empty, while the other expectations hold
  // for all three pairs.
  const struct {
    const char* X;
    const char* Y;
    bool InRange;
  } coordinates[] = {{"3500000", "5800000", true}, {"2385929", "5800000", false}, {"3500000", "6208936", false}};
  for (const auto& c : coordinates) {
    SCOPED_TRACE(std::string(c.X) + "/" + c.Y);
    auto source = SepSource();
    // These replace the coordinates SepSource has already set.
    source->GENDATA_SetFieldContent("XCOORD", c.X, true, false);
    source->GENDATA_SetFieldContent("YCOORD", c.Y, true, false);
    Layer(*source, "SSGSVGEO", "1.5", "mS", "qh");
    Layer(*source, "SSGSVGEO", "3", "gS", "t");
    auto converter = NewConverter("LGRBSTV2");
    converter->CONVERT_SEPToLGRB2(*source, nullptr);
    const std::string tk25 = converter->GENDATA_GetFieldContent("TK25");
    EXPECT_EQ(tk25.empty(), !c.InRange) << tk25;
    // The drilling date is cut by position: 05.03.1998 gives 05, 03 and 1998. STRAT takes the "t"
    // of the second, deeper layer. Dump leaves out empty fields, so AUTOR and AUFDAT are asked for
    // to show that they stay empty.
    EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2STAM"),
                   {"LONGNAME", "ORIGNAME", "BZEITA_T", "BZEITA_M", "BZEITA_J", "KOORDFIN", "HFIND", "VERTR",
                    "UEBERVON", "STRAT", "AUTOR", "AUFDAT"}),
              std::vector<std::string>{"1: LONGNAME=Bohrung 7 ORIGNAME=Bohrung 7 BZEITA_T=05 BZEITA_M=03 "
                                       "BZEITA_J=1998 KOORDFIN=F HFIND=F VERTR=2 UEBERVON=FR STRAT=t"});
    // The master record: positions 3 to 5 replaced by the editor, the date and "FR".
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHTIT"), {"INTV", "AUTOR", "AUFDAT", "UEBERVON"}),
              std::vector<std::string>{"1: INTV=1 AUTOR=Kurz AUFDAT=01.02.2003 UEBERVON=FR"});
    // The rows one position on (depth at 3, stratigraphy at 4, petrography at 5).
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "DEPTHFROM", "DEPTHTO", "LAYERID"}),
              (std::vector<std::string>{"1: INTV=1 DEPTHFROM=1.5 DEPTHTO=qh LAYERID=mS",
                                        "2: INTV=1 DEPTHFROM=3 DEPTHTO=t LAYERID=gS"}));
  }
}

// KOORDFIN is preset to G, which must win over the F that is filled in otherwise.
TEST_F(LGRB2ConversionTest, ACopiedCoordinateFinenessStays) {
  RecodeFile("");
  auto source = SepSource();
  source->GENDATA_SetFieldContent("KOORDFIN", "G", true, false);
  source->GENDATA_SetFieldContent("BOHRZ_VON", "1998", true, false);
  auto converter = NewConverter("LGRBSTV2");
  converter->CONVERT_SEPToLGRB2(*source, nullptr);
  // The bare year is cut at the same positions as a full date: characters 1 and 2 of "1998" give
  // 19, character 4 gives 8, and nothing is left for the year. The output follows the field order
  // of the table, not the order asked for here.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2STAM"), {"KOORDFIN", "BZEITA_T", "BZEITA_M", "BZEITA_J"}),
            std::vector<std::string>{"1: BZEITA_T=19 BZEITA_M=8 KOORDFIN=G"});
}

// The second source record holds nothing and is not copied: the later records keep their own
// codes and remarks.
TEST_F(LGRB2ConversionTest, FixUpsPairRecordsByRecordID) {
  RecodeFile("[Verfahren]\nDR=DB\nSchnecke=SN\nholz=HO\nFlow=FL\n");
  auto source = SepSource();
  // The drilling remark is rebuilt from the untranslated codes. Record 1 has two of them and gets
  // "V:X1 W:Y2" in place of "alt". Record 4 has both translated, so its "alt" disappears and
  // nothing replaces it.
  const std::vector<std::vector<std::pair<std::string, std::string>>> drilling = {
      {{"BLBEG", "0"}, {"BLVERF", "X1"}, {"BLWERK", "Y2"}, {"BLBEM", "alt"}},
      {},
      {{"BLBEG", "2"}, {"BLVERF", "DR"}, {"BLWERK", "Y2"}},
      {{"BLBEG", "3"}, {"BLVERF", "dr"}, {"BLWERK", "schnecke"}, {"BLBEM", "alt"}},
      {{"BLBEG", "4"}, {"BLWERK", "Z3"}}};
  for (const auto& values : drilling) Row(*source, "ASBBOHRL", values);
  // A casing remark is replaced only when the material has no translation. It stays with no
  // material in record 1 and with the translated Holz in record 3, and becomes "M:Blei" in record
  // 4.
  Row(*source, "ASBROHRE", {{"ELBEG", "0"}, {"AB_BEM", "kept"}});
  Row(*source, "ASBROHRE", {});
  Row(*source, "ASBROHRE", {{"ELBEG", "1"}, {"ELMAT", "Holz"}, {"AB_BEM", "kept"}});
  Row(*source, "ASBROHRE", {{"ELBEG", "2"}, {"ELMAT", "Blei"}, {"AB_BEM", "replaced"}});
  // Filters change field names as well: MESART becomes M_ART and GWLNR becomes GWL. The
  // untranslated Q goes to the remark as "A:Q" and leaves M_ART empty.
  Row(*source, "ASBFILTR", {{"INVZBEG", "5"}, {"MESART", "Flow"}, {"GWLNR", "1"}, {"SCHLITZW", "0.5"}});
  Row(*source, "ASBFILTR", {});
  Row(*source, "ASBFILTR", {{"INVZBEG", "6"}, {"MESART", "Q"}, {"GWLNR", "2"}});
  Row(*source, "SSGPROBE", {{"INVZBEG", "1"}, {"KIND", "GP"}});
  auto converter = NewConverter("LGRBSTV2");
  converter->CONVERT_SEPToLGRB2(*source, nullptr);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2BOHR")),
            (std::vector<std::string>{"1: BLBEG=0 BLBEM=V:X1 W:Y2", "3: BLBEG=2 BLVERF=DB BLBEM=W:Y2",
                                      "4: BLBEG=3 BLVERF=DB BLWERK=SN", "5: BLBEG=4 BLBEM=W:Z3"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2ROHR")),
            (std::vector<std::string>{"1: ELBEG=0 AB_BEM=kept", "3: ELBEG=1 ELMAT=HO AB_BEM=kept",
                                      "4: ELBEG=2 AB_BEM=M:Blei"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2FILT")),
            (std::vector<std::string>{"1: INVZBEG=5 M_ART=FL GWL=1 SCHLITZW=0.5", "3: INVZBEG=6 BEMERK=A:Q GWL=2"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2PROB")),
            std::vector<std::string>{"1: INVZBEG=1 KIND=GP UEBERVON=FR"});
}

// The object-type tests ignore case; a well takes its filters from "WWKFILTR".
TEST_F(LGRB2ConversionTest, AWellTakesItsFiltersFromTheWellTable) {
  RecodeFile("Flow=FL");
  auto source = SepSource("WWKBRUNN");
  Row(*source, "WWKFILTR", {{"INVZBEG", "7"}, {"MESART", "Flow"}, {"GWLNR", "3"}});
  // This row must not appear in the result. Its depth of 1 differs from the well filter's 7, so a
  // wrong source table would show.
  Row(*source, "ASBFILTR", {{"INVZBEG", "1"}, {"MESART", "Flow"}});
  auto converter = NewConverter("LGRBSTV2");
  converter->CONVERT_SEPToLGRB2(*source, nullptr);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2FILT")), std::vector<std::string>{"1: INVZBEG=7 M_ART=FL GWL=3"});
}

// The general data through the converter's transformer; the tables through the conversion's
// per-table transformers, a table without one keeping the one before current.
TEST_F(LGRB2ConversionTest, TransformersRunOnlyWhenTheConverterHoldsOne) {
  RecodeFile("");
  auto conversion = TG_Varnik::CreateRoot<TGClass_ObjectConversion>();
  // The conversion object holds the transformer for the drilling table only. The table filled from
  // "ASBSEINB" has none, which is the case the last check needs.
  TGClass_DictCodeTransformer& drilling = *conversion->GetDictTransformers()->AddTransformer();
  drilling.SetDstTabName("LGR2BOHR");
  Rule(drilling, "LGR2BOHR", "WERKZ", "BLBEM", {{"s", "Schappe"}});
  auto general = NewTransformer("LGR2STAM");
  Rule(*general, "LGR2STAM", "KOORDSYS", "KSYS", {{"GK3", "G3"}});
  // The same conversion object is passed in both rounds, so the only difference is whether the
  // converter was given a transformer. Without one, the drilling rule must not run either.
  for (bool holdsOne : {false, true}) {
    SCOPED_TRACE(holdsOne);
    auto source = SepSource();
    Row(*source, "ASBBOHRL", {{"BLBEG", "0"}, {"WERKZ", "s"}});
    Row(*source, "ASBSEINB", {{"SBBEG", "0"}, {"SBCODE", "s"}});
    auto converter = NewConverter("LGRBSTV2");
    // The converter gets a bare pointer. The test keeps ownership, and the transformer is declared
    // outside the loop so that it outlives the converter.
    if (holdsOne) converter->CONVERT_InitTransformer(general.get());
    converter->CONVERT_SEPToLGRB2(*source, conversion.get());
    EXPECT_EQ(converter->GENDATA_GetFieldContent("KSYS"), holdsOne ? "G3" : "");
    EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2BOHR"), {"BLBEM"}),
              std::vector<std::string>{holdsOne ? "1: BLBEM=Schappe" : "1:"});
    // The assertion also guards the pointer used below. After the run it no longer names
    // "LGR2STAM", the table of the transformer handed in, but the last table that had its own.
    ASSERT_EQ(converter->DictTransformer() != nullptr, holdsOne);
    if (holdsOne) {
      EXPECT_EQ(converter->DictTransformer()->DstTabName(), "LGR2BOHR") << "the last one found stays";
    }
  }
}

// Fixture for the LGRB1 source. It sets up no recode list, because this conversion takes the codes
// over as they are.
class LGRB1ConversionTest : public TKeyConversionTest {
 protected:
  LGRB1ConversionTest() : TKeyConversionTest("lgrb1conv") {}
};

// A real calendar date goes whole into F4. Otherwise its pieces go by position into F9, F10 and
// F11: 31.02.1987 is no date and gives 31, 02 and 1987, while "1987" gives 19 and 7 and leaves F11
// empty. An empty date fills none of them.
TEST_F(LGRB1ConversionTest, GroundWaterRestDateWholeOrInParts) {
  const struct {
    const char* Date;
    std::string Expected;
  } cases[] = {{"12.07.1987", "1: F2=1.2 F3=3.4 F4=12.07.1987"},
               {"00.07.1987", "1: F2=1.2 F3=3.4 F9=00 F10=07 F11=1987"},
               {"31.02.1987", "1: F2=1.2 F3=3.4 F9=31 F10=02 F11=1987"},
               {"1987", "1: F2=1.2 F3=3.4 F9=19 F10=7"},
               {"", "1: F2=1.2 F3=3.4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Date);
    auto source = Source("LGRBSTV1");
    Row(*source, "LGRBSTAM", {{"LONGNAME", "L1"}, {"GWM_AN", "1.2"}, {"GWM_RU", "3.4"}, {"GWM_RUDAT", c.Date}});
    auto converter = NewConverter("LGRBSTV2");
    converter->CONVERT_LGRB1ToLGRB2(*source);
    EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2GRDW")), std::vector<std::string>{c.Expected});
  }
  // Without measured values the groundwater table must not be created at all, which differs from
  // an existing table with no rows.
  auto source = Source("LGRBSTV1");
  Row(*source, "LGRBSTAM", {{"LONGNAME", "L1"}});
  auto converter = NewConverter("LGRBSTV2");
  converter->CONVERT_LGRB1ToLGRB2(*source);
  EXPECT_EQ(converter->TABLES_FindTable("LGR2GRDW"), nullptr) << "no measurement, no table";
  EXPECT_EQ(converter->GENDATA_GetFieldContent("ORIGNAME"), "L1");
}

TEST_F(LGRB1ConversionTest, LayerVersionsTablesAndSamples) {
  auto source = Source("LGRBSTV1");
  Row(*source, "LGRBSTAM", {{"LONGNAME", "L1"}, {"BOHRZ_VON", "05.03.1998"}, {"AUTOR1", "Ott"}});
  // Only "LGRBSVV2" gets a layer, so the version number has to come from counting filled tables,
  // not from the digit in the table name.
  Layer(*source, "LGRBSVV2", "2", "mS", "qh");
  Row(*source, "LGRBBOHR", {{"BLBEG", "0"}, {"BLVERF", "DR"}});
  // PART arrives as PENTA in the target, so this row drives the field renaming checked at the end.
  Row(*source, "LGRBPROB", {{"INVZBEG", "1"}, {"PART", "Kern"}});
  Row(*source, "SONDREG", {{"SNDMESS", "M1"}});
  auto converter = NewConverter("LGRBSTV2");
  converter->CONVERT_LGRB1ToLGRB2(*source);
  // Only the second table filled: it becomes version 1, its codes unchanged.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHTIT"), {"INTV", "AUTOR", "AUFDAT", "UEBERVON"}), std::vector<std::string>{"1: INTV=1 AUTOR=Ott"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "DEPTHFROM", "DEPTHTO", "LAYERID"}),
            std::vector<std::string>{"1: INTV=1 DEPTHFROM=2 DEPTHTO=qh LAYERID=mS"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2BOHR")), std::vector<std::string>{"1: BLBEG=0 BLVERF=DR"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2PROB")), std::vector<std::string>{"1: INVZBEG=1 PENTA=Kern"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("LGR2SNDR")), std::vector<std::string>{"1: SNDMESS=M1"});
  EXPECT_EQ(converter->GENDATA_GetFieldContent("BZEITA_J"), "1998");
  // The shared definitions are never renamed.
  const TGClass_FieldDefs* sample = FDefinitions->FindDefinitionsCoreStructure("LGRBPROB")->GetFieldDefs();
  EXPECT_GE(sample->FindFieldIndex("PART"), 0);
  EXPECT_LT(sample->FindFieldIndex("PENTA"), 0);
}

}  // namespace
}  // namespace varnik
