// The SEP to SEP3 run on the test types of the older keys: master data, layer descriptions with
// versions, errors, sub-layers and the customers' outputs, and the tables beside them.
#include <gtest/gtest.h>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "core/app/CustomerSwitches.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "exchange/tests/support/ConverterTestTypes.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

// Holds what one conversion reads and writes beside its source: the options going in, the report
// and the layer counts coming out. The tests fill a source object, call Convert and compare the
// tables of the returned converter.
class SEP3ConversionTest : public TConverterTest {
 protected:
  // The default suits TEST_F, which needs a constructor without arguments; a derived fixture
  // passes false to run without the SEP3 titles.
  explicit SEP3ConversionTest(bool ADestinationHasTitles = true) : TConverterTest("sep3conv", ADestinationHasTitles) {}

  // Runs the conversion of the source into a new SEP3 converter holding the transformer.
  std::unique_ptr<TGClass_VarnikObjectConverter> Convert(TGClass_VarnikObject& ASource,
                                                         const TGClass_DictCodeTransformer* ATransformer = nullptr,
                                                         const TGClass_SvzCodeTransformer* ASvz = nullptr) {
    // The transformer is set before the run, since the conversion applies its rules while it fills
    // the tables. The source is not const: some conversions write into it, such as the
    // ground-water and the GSA ones.
    auto converter = NewConverter();
    converter->CONVERT_InitTransformer(ATransformer);
    converter->CONVERT_SEPToSEP3(ASource, report, statistic, convertOptions.get(), ASvz);
    return converter;
  }

  // Report and statistic belong to the fixture and not to a single run, so a test that converts in
  // a loop and checks them has to reset them after each pass.
  TStringList report;
  TLayerStatistic statistic;
  std::unique_ptr<TGClass_ObjectConvertOptions> convertOptions = TG_Varnik::CreateRoot<TGClass_ObjectConvertOptions>();
};

// ---- Master data ----

TEST_F(SEP3ConversionTest, LgrbDrillingDate) {
  // The text is year, month and day. An unusable month gives the middle of the year, an unusable
  // day the middle of the month: 19871340 has no month 13 and becomes 30.06.1987, 19870431 has no
  // 31 April and becomes 15.04.1987. A shortened text is treated like one with zeros. The years
  // 1799 and 2016, a zero year and letters give no date at all.
  const struct {
    const char* Text;
    const char* Date;
  } cases[] = {
      {"19870000", "30.06.1987"},
      {"19870500", "15.05.1987"},
      {"19871340", "30.06.1987"},
      {"19870431", "15.04.1987"},
      {"1987", "30.06.1987"},
      {"198705", "15.05.1987"},
      {"17990101", ""},
      {"20160101", ""},
      {"00000000", ""},
      {"1987ab", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    auto source = Source("LGRBSTV2");
    Row(*source, "LGR2STAM", {{"LONGNAME", "L1"}, {"BOHRZ_VON", c.Text}});
    auto converter = Convert(*source);
    EXPECT_EQ(converter->GENDATA_GetFieldContent("BZEITA"), c.Date);
  }
}

TEST_F(SEP3ConversionTest, SepMasterDataWithAndWithoutATransformer) {
  // HSYS=NN is filled in only for the exact text GK3 with an empty height system; gk3 in small
  // letters or a given DHHN leaves it out. The rule adds a record to S3ARCHIV with the recoded a7,
  // while the master record keeps A-7.
  const struct {
    const char* Koordsys;
    const char* Hoehensys;
    bool WithRule;
    std::vector<std::string> Master;
    std::vector<std::string> Archive;
  } cases[] = {
      {"GK3", "", false, {"1: LONGNAME=Bohrung 1 SHORTNAME=B1 HSYS=NN ARCHIV=A-7"}, {}},
      {"gk3", "", false, {"1: LONGNAME=Bohrung 1 SHORTNAME=B1 ARCHIV=A-7"}, {}},
      {"GK3", "DHHN", false, {"1: LONGNAME=Bohrung 1 SHORTNAME=B1 ARCHIV=A-7"}, {}},
      {"GK3", "", true, {"1: LONGNAME=Bohrung 1 SHORTNAME=B1 HSYS=NN ARCHIV=A-7"}, {"1: ARCHIV=a7 LONGNAME=Bohrung 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Koordsys) + "/" + c.Hoehensys + (c.WithRule ? " rule" : ""));
    auto source = Source("SSGSTDV1");
    Row(*source, "SSGSTDT1",
        {{"LONGNAME", "Bohrung 1"},
         {"SHORTNAME", "B1"},
         {"KOORDSYS", c.Koordsys},
         {"HOEHENSYS", c.Hoehensys},
         {"ARCHIV", "A-7"}});
    auto transformer = NewTransformer();
    if (c.WithRule) Rule(*transformer, "S3ARCHIV", "ARCHIV", "ARCHIV", {{"A-7", "a7"}});
    // Without a rule the conversion gets no transformer at all, not an empty one.
    auto converter = Convert(*source, c.WithRule ? transformer.get() : nullptr);
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3STAMM")), c.Master);
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3ARCHIV")), c.Archive);
    // The converter also keeps the two names outside its tables.
    EXPECT_EQ(converter->FSep3LocName, "Bohrung 1");
    EXPECT_EQ(converter->FSep3ShortName, "B1");
  }
}

// The tables and values would do for a SEP standard object, so the type name alone decides that
// nothing is converted.
TEST_F(SEP3ConversionTest, AnUnknownTypeGetsNoMasterDataAndNoLayers) {
  auto source = Source("FREMDTYP");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "X"}});
  Layer(*source, "SSGSVGEO", "1", "mS");
  auto converter = Convert(*source);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3STAMM")), std::vector<std::string>{});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT")), std::vector<std::string>{});
}

TEST_F(SEP3ConversionTest, DinNotesAreAddedBehindTheSeparator) {
  for (const bool memo : {false, true}) {
    SCOPED_TRACE(memo);
    // The field type chooses the separator: a memo field "M" takes a line break, a character field
    // "C" a comma and a blank. The definitions outlast the pass, so the type is set in both passes
    // and before the objects are created.
    FDefinitions->FindDefinitionsCoreStructure("S3STAMM")
        ->GetFieldDefs()
        ->FindFieldDef("NOTIZSTM")
        ->SetField_Type(memo ? "M" : "C");
    auto source = Source("SSGD4022");
    Row(*source, "SSGSTDT1", {{"LONGNAME", "D"}});
    Row(*source, "D4022_01", {{"D_FACHAUFS", "Meier"}, {"D_PRJNUM", "P9"}});
    auto converter = Convert(*source);
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3STAMM"), {"NOTIZSTM"}),
              std::vector<std::string>{"1: NOTIZSTM=Fachaufsicht: Meier" + std::string(memo ? "\r\n" : ", ") +
                                       "Projektnummer: P9"});
  }
}

// Each master record takes the values of the source record of its ID, past an empty one.
TEST_F(SEP3ConversionTest, ShMasterData) {
  // Four source rows give the records 1, 3 and 4: the empty second row gets no master record, and
  // the later ones keep their IDs instead of moving up.
  auto source = Source("SHSTDAGD");
  Row(*source, "SHSTMLOC",
      {{"LONGNAME", "Brunnen B"},
       {"SHORTNAME", "BB"},
       {"AUFART_KRZ", "BK,RK"},
       {"GS_VON", "x"},
       {"BEMERK", "alt"},
       {"ZWECK", "Wasser"},
       {"VERTRAU", "2"},
       {"XCOORD", "4512"},
       {"AUFTRAG", "Amt"},
       {"RUHEWASSER", "3.5"}});
  Row(*source, "SHSTMLOC", {});
  Row(*source, "SHSTMLOC",
      {{"LONGNAME", "Pegel b"}, {"AUFART_KRZ", "RK"}, {"VERTRAU", "9"}, {"XCOORD", "3512"}, {"LFD_ARNUM", "77"}});
  Row(*source, "SHSTMLOC", {{"LONGNAME", "Quelle W"}, {"GUTACHTNR", "G1"}});
  auto transformer = NewTransformer("S3STAMM");
  // The first source row holds the list BK,RK but its master record gets only bk, the code of the
  // first entry.
  Rule(*transformer, "S3STAMM", "AUFART_KRZ", "AUFART_KRZ", {{"BK", "bk"}, {"RK", "rk"}});
  auto converter = Convert(*source, transformer.get());
  // Values derived per row: XCOORD 4512 gives KSYS=GK4 and 3512 gives GK3, so the leading digit
  // counts, and a row without a coordinate gets no KSYS. VERTRAU 2 becomes N, an empty one V, and
  // 9 stays as it is. Remark and purpose are joined in NOTIZSTM, the purpose behind its label.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3STAMM")),
            (std::vector<std::string>{
                "1: LONGNAME=Brunnen B SHORTNAME=BB ANAME=Brunnen B AKBEZ=BB HSYS=NN NOTIZSTM=alt, ZWECK: Wasser "
                "LOGMESS=1 AUFGEB=Amt VERTR=N BART=BA BZW=IG KSYS=GK4 AUFART_KRZ=bk",
                "3: LONGNAME=Pegel b ANAME=Pegel b HSYS=NN LOGMESS=0 VERTR=9 ARNUM=77 KSYS=GK3 AUFART_KRZ=rk",
                "4: LONGNAME=Quelle W ANAME=Quelle W HSYS=NN NOTIZSTM=GUTACHTEN-NR.: G1 LOGMESS=0 VERTR=V BART=BA",
            }));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3GRUNDW")), std::vector<std::string>{"1: GWR=3.5"});
  // With several master rows the name of the last one remains.
  EXPECT_EQ(converter->FSep3LocName, "Quelle W");
}

TEST_F(SEP3ConversionTest, MvpMasterDataAndTheTablesItsRulesName) {
  // A single filled SNDNAME is enough to fill S3SNDREG for each master row that is not empty, so
  // record 3 appears with its marks though it has no SNDNAME. If no row has one, the table stays
  // empty.
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled);
    auto source = Source("SSGMVPST");
    Row(*source, "SSGMVPST", {{"LONGNAME", "M1"}, {"SHORTNAME", "m"}, {"SNDNAME", filled ? "CPT" : ""}});
    Row(*source, "SSGMVPST", {});
    Row(*source, "SSGMVPST", {{"LONGNAME", "M3"}});
    auto transformer = NewTransformer();
    // The rule has no code list: it names the table and the field, and the value CPT is taken over
    // unchanged.
    Rule(*transformer, "S3SNDREG", "SNDNAME", "SNDNAME");
    auto converter = Convert(*source, transformer.get());
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3STAMM"), {"LONGNAME", "SHORTNAME", "ANAME", "AKBEZ"}),
              (std::vector<std::string>{"1: LONGNAME=M1 SHORTNAME=m ANAME=M1 AKBEZ=m", "3: LONGNAME=M3 ANAME=M3"}));
    const std::vector<std::string> copied = {"1: SNDMESS=1 SNDART=Messung SNDNAME=CPT", "3: SNDMESS=1 SNDART=Messung"};
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SNDREG")), filled ? copied : std::vector<std::string>{});
  }
}

// ---- Layer descriptions ----

TEST_F(SEP3ConversionTest, SepStandardLayersWithAnInterpretationPass) {
  auto source = Source("SSGSTDV1");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "Bohrung 1"}, {"SHORTNAME", "B1"}});
  // The arguments behind the table are depth, petrography, stratigraphy, additions and remark.
  Layer(*source, "SSGSVGEO", "1.5", "mS", "qh", "", "Rem 1");
  Layer(*source, "SSGSVGEO", "4", "gS", "q");
  auto svz = InterpretationTransformer("qh");
  auto converter = Convert(*source, nullptr, svz.get());
  // The second title belongs to the interpretation pass: it has its own version number 1 and the
  // group HSM_.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHTIT")),
            (std::vector<std::string>{"1: INTV=0 INTGRUPPE=ERST INTBASIS=0 INTNEU=1",
                                      "2: INTV=1 INTGRUPPE=HSM_ INTBASIS=0 INTNEU=2"}));
  // The interpretation pass writes each layer a second time under INTV=1. Records 3 and 4 repeat
  // the depths and layer IDs of 1 and 2, so a layer is identified by INTV and LAYERID together.
  // Depths are written with four decimals, 1.5 as 1.5000.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"),
                 {"INTV", "DEPTHTO", "LAYERID", "LAYERCNTR", "STRAT", "PETRO", "INTGRUPPE", "BEMERK"}),
            (std::vector<std::string>{
                "1: INTV=0 DEPTHTO=1.5000 LAYERID=1 LAYERCNTR=0 STRAT=qh PETRO=mS INTGRUPPE=ERST BEMERK=Rem 1",
                "2: INTV=0 DEPTHTO=4.0000 LAYERID=2 LAYERCNTR=0 STRAT=q PETRO=gS INTGRUPPE=ERST",
                "3: INTV=1 DEPTHTO=1.5000 LAYERID=1 LAYERCNTR=0 STRAT=qh PETRO=mS INTGRUPPE=HSM_ BEMERK=Rem 1",
                "4: INTV=1 DEPTHTO=4.0000 LAYERID=2 LAYERCNTR=0 STRAT=q PETRO=gS INTGRUPPE=HSM_"}));
  // Without a memo remark field the row's message goes into the supplementary remark.
  const std::string message = converter->TABLES_FindTable("S3SCHDAT")->GetRecordFieldData(0, 13);
  EXPECT_TRUE(message.starts_with(GetResourceText(kMsgSep3ConversionMessages))) << message;
  // The message quotes the source layer with its fields joined by slashes, empty ones included.
  EXPECT_NE(message.find("qh/mS/////////Rem 1"), std::string::npos) << message;
  EXPECT_EQ(statistic.FLayerCnt, 2) << "the interpretation pass counts no layers";
  // The source rows leave the conversion as they came.
  EXPECT_EQ(Dump(source->TABLES_FindTable("SSGSVGEO")),
            (std::vector<std::string>{"1: DEPTH=1.5 STRAT=qh PETRO=mS BEMERK=Rem 1", "2: DEPTH=4 STRAT=q PETRO=gS"}));
}

// Sub-layers, errata, errors and remarks of one SEP standard table; the customer switches' outputs.
TEST_F(SEP3ConversionTest, LayerRowsWithSubLayersErrataAndErrors) {
  // Three settings: no customer switch, the first switch alone, and the second one together with a
  // memo remark.
  const struct {
    bool First;
    bool Second;
    bool Memo;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.First) + std::to_string(c.Second) + std::to_string(c.Memo));
    // Both switches and the field type are set in each pass, so nothing carries over from the pass
    // before.
    SetCustomerSwitch(kBorePointMapSwitch, c.First);
    SetCustomerSwitch(kMvpSwitch, c.Second);
    FDefinitions->FindDefinitionsCoreStructure("S3SCHDAT")
        ->GetFieldDefs()
        ->FindFieldDef("BEMERK")
        ->SetField_Type(c.Memo ? "M" : "C");
    auto source = Source("SSGSTDV1");
    Row(*source, "SSGSTDT1", {{"LONGNAME", "Bohrung 1"}, {"SHORTNAME", "B1"}});
    // Three source layers: one with an erratum and a sub-layer, one with an erratum for the
    // additions, and one with a petrography that cannot be read. The first splits at its
    // semicolons into mS, G:bo and fS,u, and the last part becomes the sub-layer row with SART=fS
    // and PETRO=UE(u).
    Layer(*source, "SSGSVGEO", "2", "mS;G:bo;fS,u", "", "", "Rem");
    Layer(*source, "SSGSVGEO", "3", "mS,Z:ow", "", "gw,sik");
    Layer(*source, "SSGSVGEO", "5", "zz");
    auto converter = Convert(*source);
    const TGClass_Table& layers = *converter->TABLES_FindTable("S3SCHDAT");
    // Rows and sub-layer rows: the sub-layer's petrography in its row; the erratum G:bo of the
    // petrography lands in the genesis.
    EXPECT_EQ(
        Dump(&layers, {"INTV", "DEPTHTO", "LAYERID", "LAYERCNTR", "SART", "PETRO", "GENESE", "INTGRUPPE"}),
        (std::vector<std::string>{"1: INTV=0 DEPTHTO=2.0000 LAYERID=1 LAYERCNTR=0 PETRO=mS GENESE=bo INTGRUPPE=ERST",
                                  "2: INTV=0 LAYERID=1 LAYERCNTR=1 SART=fS PETRO=UE(u) INTGRUPPE=ERST",
                                  "3: INTV=0 DEPTHTO=3.0000 LAYERID=2 LAYERCNTR=0 PETRO=mS INTGRUPPE=ERST",
                                  "4: INTV=0 DEPTHTO=5.0000 LAYERID=3 LAYERCNTR=0 INTGRUPPE=ERST"}));
    // The customers' outputs, main row 1 and its sub-layer row.
    const auto outputs = [&](std::int32_t ARow) {
      // Collects the numbers of the filled fields from 21 to 29, so one comparison shows both
      // which outputs were written and that the others stayed empty. Rows count from 0 here, while
      // the dumped record IDs start at 1.
      std::vector<std::string> written;
      for (std::int32_t f = 21; f <= 29; ++f)
        if (const std::string v = layers.GetRecordFieldData(ARow, f); !v.empty()) written.push_back(std::to_string(f));
      return written;
    };
    const auto at = [&](std::int32_t ARow, std::int32_t AField) { return layers.GetRecordFieldData(ARow, AField); };
    // The first switch splits the petrography at its first semicolon: mS goes to field 24 and
    // G:bo;fS,u to field 25. Field 26 takes the whole layer joined by slashes and field 27 the
    // remark, which the sub-layer row repeats. The unreadable zz in row 3 fills field 23 where row
    // 0 fills 22.
    if (c.First) {
      EXPECT_EQ(outputs(0), (std::vector<std::string>{"22", "24", "25", "26", "27"}));
      EXPECT_EQ(at(0, 24), "mS");
      EXPECT_EQ(at(0, 25), "G:bo;fS,u");
      EXPECT_EQ(at(0, 26), "/mS;G:bo;fS,u/////////Rem");
      EXPECT_EQ(at(0, 27), "Rem");
      EXPECT_EQ(outputs(1), std::vector<std::string>{"27"});
      EXPECT_EQ(at(1, 27), "Rem");
      EXPECT_EQ(outputs(3), (std::vector<std::string>{"23", "24", "26"}));
    } else if (c.Second) {
      // The second switch keeps the petrography in one piece in field 23 and puts the joined layer
      // into field 21. A sub-layer row gets nothing, and the additions appear in field 26 only for
      // the layer that has them.
      EXPECT_EQ(outputs(0), (std::vector<std::string>{"21", "23", "28"}));
      EXPECT_EQ(at(0, 21), "/mS;G:bo;fS,u/////////Rem");
      EXPECT_EQ(at(0, 23), "mS;G:bo;fS,u");
      EXPECT_EQ(outputs(1), std::vector<std::string>{});
      EXPECT_EQ(outputs(2), (std::vector<std::string>{"21", "23", "26", "28", "29"}));
      EXPECT_EQ(at(2, 26), "gw,sik");
    } else {
      // Without a switch none of the four rows may have a customer output.
      for (std::int32_t r = 0; r < 4; ++r) EXPECT_EQ(outputs(r), std::vector<std::string>{}) << r;
    }
    // The row's messages: behind the kept remark and a line break in a memo remark, else into the
    // supplementary remark; the failed petrography names its letter and error code.
    const std::string head = GetResourceText(kMsgSep3ConversionMessages);
    EXPECT_EQ(at(0, 20).starts_with(c.Memo ? "Rem\r\n" + head : "Rem"), true) << at(0, 20);
    EXPECT_EQ(at(0, 13).starts_with(head), !c.Memo) << at(0, 13);
    // Row 3 is the layer with the petrography zz; the message is looked for in whichever remark
    // this pass uses.
    EXPECT_NE(at(3, c.Memo ? 20 : 13).find("P-Fehler: "), std::string::npos);
    // The counts are of source layers, not of written rows: three layers make four rows. The
    // layers ending at 3 and 5 have errors, the first one succeeds.
    EXPECT_EQ(statistic.FLayerCnt, 3);
    EXPECT_EQ(statistic.FsuccLayerCnt, 1);
    EXPECT_EQ(statistic.FErrLayerCnt, 2);
    // An ASSERT, because the next lines read the report by index and must not run on a shorter
    // one.
    ASSERT_GE(report.Count(), 9);
    EXPECT_EQ(LinesOf(report)[1], "Bohrung 1|B1: ");
    // The underline is as long as the heading above it: "Bohrung 1|B1: " has 14 characters.
    EXPECT_EQ(LinesOf(report)[2], "==============");
    EXPECT_EQ(LinesOf(report)[5], "Schicht mit Unterkante 3: (/mS,Z:ow///gw,sik//////)");
    EXPECT_NE(report.IndexOf("Schicht mit Unterkante 5: (/zz/////////)"), -1);
    report.Clear();
    statistic = TLayerStatistic{};
  }
}

// The digit at the end of the layer table selects the fields of SHSTMSVZ: SHSVZV03 reads BEARB3,
// BEDAT3 and so on. The version number does not follow that digit but counts the tables that have
// layers, so table 03 becomes INTV=1 with the group SV02.
TEST_F(SEP3ConversionTest, ShVersionsTakeTheirEditorsFromTheSuffixOfTheirTable) {
  auto source = Source("SHSTDAGD");
  Row(*source, "SHSTMLOC", {{"LONGNAME", "S1"}});
  Layer(*source, "SHSVZV01", "1", "mS");
  Layer(*source, "SHSVZV03", "2", "gS");
  Row(*source, "SHSTMSVZ",
      {{"BEARB1", "Erst"},
       {"BEARB_INS3", "Amt"},
       {"BEARB3", "Meier"},
       {"BEDAT3", "01.02.2003"},
       {"BEARB_ORT3", "Kiel"},
       {"BEMERK3", "gut"},
       {"VERZ_ART3", "A"}});
  auto transformer = NewTransformer();
  // The rule names the source field without its digit, and it still applies to VERZ_ART3.
  Rule(*transformer, "S3SCHTIT", "VERZ_ART", "SVART", {{"A", "ausf"}});
  auto converter = Convert(*source, transformer.get());
  // Several source fields share one target: institution and editor are joined by a semicolon in
  // AUFDAT, place and remark by a comma in SVBEM.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHTIT")),
            (std::vector<std::string>{"1: INTV=0 AUFDAT=Erst INTGRUPPE=ERST INTBASIS=0 INTNEU=1",
                                      "2: INTV=1 AUFDAT=Amt;Meier UEBERVON=01.02.2003 INTGRUPPE=SV02 INTBASIS=0 "
                                      "INTNEU=1 SVBEM=Kiel,gut SVART=ausf"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "PETRO", "INTGRUPPE"}),
            (std::vector<std::string>{"1: INTV=0 PETRO=mS INTGRUPPE=ERST", "2: INTV=1 PETRO=gS INTGRUPPE=SV02"}));
}

// Title and layers differ here: the second title carries ERST, while the layers of the same
// version carry HSM_. For a SEP standard object both carry HSM_.
TEST_F(SEP3ConversionTest, AnMvpInterpretationKeepsTheFirstGroupInItsMaster) {
  auto source = Source("SSGMVPST");
  Row(*source, "SSGMVPST", {{"LONGNAME", "M1"}});
  Layer(*source, "MVPSVGEO", "1", "mS", "qh");
  auto svz = InterpretationTransformer("h");
  auto converter = Convert(*source, nullptr, svz.get());
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHTIT")),
            (std::vector<std::string>{"1: INTV=0 INTGRUPPE=ERST INTBASIS=0 INTNEU=1",
                                      "2: INTV=1 INTGRUPPE=ERST INTBASIS=0 INTNEU=1"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "INTGRUPPE"}),
            (std::vector<std::string>{"1: INTV=0 INTGRUPPE=ERST", "2: INTV=1 INTGRUPPE=HSM_"}));
}

// The source rows bring their own version numbers, and these are kept: 5 and 6 appear in titles
// and layers instead of 0 and 1. The group follows the order of the versions, ERST for 5 and SV02
// for 6.
TEST_F(SEP3ConversionTest, LgrbLayersSitOnePositionFurtherAndTakeTheirVersions) {
  auto source = Source("LGRBSTV2");
  Row(*source, "LGR2STAM", {{"LONGNAME", "L1"}});
  Row(*source, "LGR2SVDA", {{"INTV", "5"}, {"DEPTH", "1"}, {"PETRO", "mS"}, {"BEMERK", "r"}});
  Row(*source, "LGR2SVDA", {{"INTV", "6"}, {"DEPTH", "2"}, {"PETRO", "gS"}});
  Row(*source, "LGR2SVST", {{"INTV", "5"}});
  Row(*source, "LGR2SVST", {{"INTV", "6"}});
  auto converter = Convert(*source);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHTIT")),
            (std::vector<std::string>{"1: INTV=5 INTGRUPPE=ERST INTBASIS=0 INTNEU=1",
                                      "0: INTV=6 INTGRUPPE=SV02 INTBASIS=0 INTNEU=1"}));
  EXPECT_EQ(
      Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "DEPTHTO", "PETRO", "BEMERK"}),
      (std::vector<std::string>{"1: INTV=5 DEPTHTO=1.0000 PETRO=mS BEMERK=r", "2: INTV=6 DEPTHTO=2.0000 PETRO=gS"}));
}

// ---- Samples, well construction, soundings ----

TEST_F(SEP3ConversionTest, WellConstructionSamplesAndSoundingsFollowTheOptions) {
  // The first pass fills the same source tables with the options off and expects all six target
  // tables empty, so it is the options that let the data through.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    convertOptions->SetCasing(on);
    convertOptions->SetSampling(on);
    convertOptions->SetDataSequences(on);
    auto source = Source("SSGD4022");
    Row(*source, "SSGSTDT1", {{"LONGNAME", "D"}});
    Row(*source, "ASBFILTR", {{"INVZBEG", "2"}, {"INVZEND", "4"}, {"SCHLITZW", "0.5"}, {"MKZ", "x"}, {"MESART", "m"}});
    Row(*source, "ASBFILTR", {{"INVZBEG", "6"}, {"INVZEND", "7"}});
    // Four materials show the recoding: the galvanised steel becomes zn, PVC becomes pvc, stahl
    // stays, and Holz, which has no code, is taken over as written.
    for (const char* material : {"stahl", "Stahl verzinkt", "PVC", "Holz"})
      Row(*source, "ASBROHRE", {{"ELEND", "1"}, {"ELMAT", material}});
    Row(*source, "ASBBOHRL", {{"BLEND", "9"}});
    Row(*source, "SSGPROBE", {{"INVZEND", "3"}, {"KIND", "GP"}});
    Row(*source, "SONDREG", {{"SNDNAME", "CPT"}});
    Row(*source, "SONDDATA", {{"DEPTH", "1"}, {"VAL", "7"}});
    // The numbered fields are matched to the filters by their range. Range 1 from 2 to 4 equals
    // the first filter, which gets 1.25 as INVMBEG. Range 2 ends at 7.5 but the second filter at
    // 7, so that filter gets none.
    Row(*source, "D4022_02",
        {{"D_ABOKPR1", "1.25"},
         {"D_ABFIVON1", "2"},
         {"D_ABFIBIS1", "4"},
         {"D_ABOKPR2", "3"},
         {"D_ABFIVON2", "6"},
         {"D_ABFIBIS2", "7.5"}});
    auto converter = Convert(*source);
    const auto dump = [&](const char* table) { return Dump(converter->TABLES_FindTable(table)); };
    if (!on) {
      for (const char* table : {"S3ASBFI", "S3ASBRO", "S3ASBBL", "S3PROBEN", "S3SNDREG", "S3SNDDAT"})
        EXPECT_EQ(dump(table), std::vector<std::string>{}) << table;
      continue;
    }
    EXPECT_EQ(dump("S3ASBFI"),
              (std::vector<std::string>{"1: INVZBEG=2 INVZEND=4 INVMBEG=1.2500 INVSCHLITZ=0.5 INVKENN=x INVMSART=m",
                                        "2: INVZBEG=6 INVZEND=7"}));
    EXPECT_EQ(dump("S3ASBRO"), (std::vector<std::string>{"1: ELEND=1 ELMAT=stahl", "2: ELEND=1 ELMAT=zn",
                                                         "3: ELEND=1 ELMAT=pvc", "4: ELEND=1 ELMAT=Holz"}));
    EXPECT_EQ(dump("S3ASBBL"), std::vector<std::string>{"1: BLEND=9"});
    EXPECT_EQ(dump("S3PROBEN"), std::vector<std::string>{"1: INVZEND=3 KIND=GP"});
    // No transformer is passed here, so the register gets neither SNDMESS nor SNDART.
    EXPECT_EQ(dump("S3SNDREG"), std::vector<std::string>{"1: SNDNAME=CPT"}) << "copied, not marked";
    EXPECT_EQ(dump("S3SNDDAT"), std::vector<std::string>{"1: DEPTH=1 VAL=7"});
  }
}

TEST_F(SEP3ConversionTest, ASenblObjectWithoutItsBoreholeTableTakesTheStandardOne) {
  // Filters and boreholes are converted only with the casing option on.
  convertOptions->SetCasing(true);
  auto source = Source("SSGSENBL");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "S"}});
  // The filter comes from the object's own SENFILTR, the borehole from the standard ASBBOHRL; the
  // choice is made for each table separately.
  Row(*source, "SENFILTR", {{"INVZEND", "4"}, {"MKZ", "k"}});
  Row(*source, "ASBBOHRL", {{"BLEND", "9"}});
  auto converter = Convert(*source);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3ASBFI")), std::vector<std::string>{"1: INVZEND=4 INVKENN=k"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3ASBBL")), std::vector<std::string>{"1: BLEND=9"});
}

// The last step recodes the tables that qualified rules name, also marking a sounding register.
TEST_F(SEP3ConversionTest, QualifiedRecodesRunLast) {
  // Without this option SONDREG would not be copied, and the rules would find no records to
  // recode.
  convertOptions->SetDataSequences(true);
  auto source = Source("SSGSTDV1");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "B"}});
  Row(*source, "SONDREG", {{"SNDNAME", "CPT"}});
  Row(*source, "SONDREG", {});
  Row(*source, "SONDREG", {{"SNDNAME", "DPH"}});
  auto transformer = NewTransformer();
  // The table in front of the dot is matched ignoring case, as sondreg finds SONDREG.
  Rule(*transformer, "S3SNDREG", "sondreg.SNDNAME", "SNDNAME", {{"CPT", "cpt"}, {"DPH", "dph"}});
  // This rule has no table in front of its field and must not take part in the last step: SNDART
  // has to end as Messung and not as the code "never".
  Rule(*transformer, "S3SNDREG", "SNDNAME", "SNDART", {{"CPT", "never"}});
  auto converter = Convert(*source, transformer.get());
  // The empty second row is left out, and the records keep the IDs 1 and 3.
  EXPECT_EQ(
      Dump(converter->TABLES_FindTable("S3SNDREG")),
      (std::vector<std::string>{"1: SNDMESS=1 SNDART=Messung SNDNAME=cpt", "3: SNDMESS=1 SNDART=Messung SNDNAME=dph"}));
}

// Runs the same fixture on a destination without the SEP3 titles.
class SEP3ConversionWithoutTitlesTest : public SEP3ConversionTest {
 protected:
  SEP3ConversionWithoutTitlesTest() : SEP3ConversionTest(false) {}
};

// Without SEP3 titles a GSA object converts its layers into its own "S3SCHDAT", only an empty one.
TEST_F(SEP3ConversionWithoutTitlesTest, AGsaObjectConvertsInItself) {
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled);
    auto source = Source("GSANHA");
    Row(*source, "GSAGEN", {{"LONGNAME", "G1"}, {"SHORTNAME", "g"}});
    Layer(*source, "GSASCHGE", "1", "mS");
    Layer(*source, "GSASCHGE", "3", "gS");
    // One existing record is enough to keep the layers out; it has to survive unchanged, with
    // nothing added behind it.
    if (filled) Row(*source, "S3SCHDAT", {{"PETRO", "alt"}});
    auto converter = Convert(*source);
    // The converter's own table stays empty in both passes, as the result belongs to the source
    // object.
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT")), std::vector<std::string>{});
    const TGClass_Table* own = source->TABLES_FindTable("S3SCHDAT");
    if (filled) {
      EXPECT_EQ(Dump(own, {"PETRO"}), std::vector<std::string>{"1: PETRO=alt"});
      continue;
    }
    EXPECT_EQ(Dump(own, {"INTV", "DEPTHTO", "PETRO", "INTGRUPPE"}),
              (std::vector<std::string>{"1: INTV=0 DEPTHTO=1.0000 PETRO=mS INTGRUPPE=ERST",
                                        "2: INTV=0 DEPTHTO=3.0000 PETRO=gS INTGRUPPE=ERST"}));
    // The new rows are marked as inserted and the table as updated, so the source object shows
    // them as changes of its own.
    EXPECT_TRUE(own->GetTableData()->RecordIDs_RecordWasInserted(own->FindRecord(1)));
    EXPECT_TRUE(own->GetTableData()->WasUpdateC);
    EXPECT_EQ(Dump(source->TABLES_FindTable("S3SCHTIT")),
              std::vector<std::string>{"1: INTV=0 INTGRUPPE=ERST INTBASIS=0 INTNEU=1"});
    EXPECT_EQ(converter->FSep3LocName, "G1");
  }
}

// Ground-water statements of the additions ("TGWZ": code, kind) become "S3GRUNDW" records.
class SEP3GroundWaterTest : public SEP3ConversionTest {
 protected:
  // The base class is built first, so its definitions exist when this member takes them. The
  // number is the kind of the code; sik has kind 0 and stays among the additions as an ordinary
  // item.
  TGroundWaterCodes FWater{*FDefinitions, {{"gw", 1}, {"gwb", 3}, {"gwa", 11}, {"sik", 0}}};
};

TEST_F(SEP3GroundWaterTest, MarksOfTheLayerCodesByKindDepthAndDate) {
  auto source = Source("SSGSTDV1");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "B"}});
  // Eleven layers are needed to reach a number with two digits, because only then does sorting as
  // text differ from sorting by number. The layer numbers below are the values of i, so layer 10
  // ends at depth 11 and has its top at 10, which gives GW1=10.00.
  for (int i = 0; i <= 10; ++i) {
    std::string additions;
    if (i == 2) additions = "gw(2.5;1995),sik,gw(4.0;12.05.1996),gwa(4.5)";
    if (i == 10) additions = "gwb(11.5)";
    Layer(*source, "SSGSVGEO", std::to_string(i + 1), "mS", "", additions);
  }
  auto converter = Convert(*source);
  // Layer 10 before layer 2 (sorted as text). Layer 10: a kind-3 mark, the layer's top as the
  // level with "ts". Layer 2: the first of two kind-1 marks found first in the items becomes kind
  // 2; the later dated text wins; the kind-11 mark finds the level filled and stays behind.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3GRUNDW")),
            (std::vector<std::string>{"1: GW1=10.00 GW3=11.50 GWCODE=ts",
                                      "2: GW1=4.00 GW2=2.50 GWDATUM=12.05.1996 GWREST=gwa(4.5)"}));
  // The additions lose their ground-water items before the layers are converted.
  const std::vector<std::string> additions = Dump(source->TABLES_FindTable("SSGSVGEO"), {"ZUSATZ"});
  // The source itself is changed: only sik is left in the third row, and the last row has no
  // additions any more. The dump shows a record without values as its bare ID.
  EXPECT_EQ(additions[2], "3: ZUSATZ=sik");
  EXPECT_EQ(additions[10], "11:");
}

// A cancelled request ends the layer table after the row in work.
TEST_F(SEP3ConversionTest, ACancelledRequestEndsTheLayerTable) {
  auto source = Source("SSGSTDV1");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "B"}});
  Layer(*source, "SSGSVGEO", "1", "mS");
  Layer(*source, "SSGSVGEO", "2", "gS");
  // The scope is opened before the cancel and lives until the end of the test, so the request is
  // still cancelled while the conversion runs.
  TVDORequestCancelScope scope;
  CancelCurrentRequest();
  auto converter = Convert(*source);
  // The request is cancelled before the conversion begins, and yet the first layer is complete:
  // the cancel takes effect after a row, never inside one.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "PETRO"}),
            std::vector<std::string>{"1: INTV=0 PETRO=mS"});
  EXPECT_EQ(statistic.FLayerCnt, 1);
}

// With SEP3 titles a GSA object converts like a SEP one: its ground-water table is copied and
// its layers go into the converter.
TEST_F(SEP3ConversionTest, AGsaObjectWithTitlesConvertsIntoTheConverter) {
  // The same object type as in the test without titles; here the fixture's default of having them
  // sends the layers the other way.
  auto source = Source("GSANHA");
  Row(*source, "GSAGEN", {{"LONGNAME", "G1"}});
  Row(*source, "GSAGRWS3", {{"GW1", "2.5"}});
  Layer(*source, "GSASCHGE", "1", "mS");
  auto converter = Convert(*source);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3GRUNDW")), std::vector<std::string>{"1: GW1=2.5"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3STAMM")), std::vector<std::string>{"1: LONGNAME=G1"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"INTV", "PETRO"}),
            std::vector<std::string>{"1: INTV=0 PETRO=mS"});
  // The object's own layer table must stay empty, or the layers would exist twice.
  EXPECT_EQ(Dump(source->TABLES_FindTable("S3SCHDAT")), std::vector<std::string>{});
}

// Errata add their codes to the field once each, compared ignoring case.
TEST_F(SEP3ConversionTest, ErrataAddTheirCodesOnce) {
  // The codes have to be known to the dictionary, and they are all added before its runtimes are
  // prepared.
  for (const char* code : {"gw", "sik", "ow"}) Code(plain, code, code, 1);
  plain->Codes()->PrepareRuntimes();
  // A code that is already there is not repeated: gw added to gw,sik changes nothing. A new one
  // goes to the end, and into an empty field it goes without a leading comma.
  const struct {
    const char* Petro;
    const char* Additions;
    const char* Result;
  } cases[] = {{"mS,Z:gw", "gw,sik", "gw,sik"}, {"mS,Z:ow", "gw,sik", "gw,sik,ow"}, {"mS,Z:ow", "", "ow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Petro) + " " + c.Additions);
    auto source = Source("SSGSTDV1");
    Row(*source, "SSGSTDT1", {{"LONGNAME", "B"}});
    Layer(*source, "SSGSVGEO", "1", c.Petro, "", c.Additions);
    auto converter = Convert(*source);
    EXPECT_EQ(Dump(converter->TABLES_FindTable("S3SCHDAT"), {"PETRO", "ZUSATZ"}),
              std::vector<std::string>{std::string("1: PETRO=mS ZUSATZ=") + c.Result});
    // The erratum changes only the converted row; the source keeps Z:ow in its petrography and its
    // additions as they were.
    EXPECT_EQ(Dump(source->TABLES_FindTable("SSGSVGEO"), {"PETRO", "ZUSATZ"}),
              std::vector<std::string>{std::string("1: PETRO=") + c.Petro +
                                       (*c.Additions != 0 ? std::string(" ZUSATZ=") + c.Additions : "")});
  }
}

// The SH block heads the errors of each layer table with its number.
TEST_F(SEP3ConversionTest, ShErrorsAreHeadedByTheirLayerTable) {
  auto source = Source("SHSTDAGD");
  Row(*source, "SHSTMLOC", {{"LONGNAME", "S1"}, {"SHORTNAME", "s"}});
  // The first table has no error and therefore gets no heading, so the first heading in the report
  // carries the number 2.
  Layer(*source, "SHSVZV01", "1", "mS");
  Layer(*source, "SHSVZV02", "1", "zz");
  Layer(*source, "SHSVZV02", "2", "yy");
  auto converter = Convert(*source);
  const std::vector<std::string> lines = LinesOf(report);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{"", "S1|s: ", "======", "", "2. Schichtenverzeichnis:", "", ""}));
  EXPECT_EQ(lines[7], "Schicht mit Unterkante 1: (/zz/////////)");
  // Both layers of the second table fail, but its heading is written once, ahead of the first
  // error.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "2. Schichtenverzeichnis:"), 1);
}

}  // namespace
}  // namespace varnik
