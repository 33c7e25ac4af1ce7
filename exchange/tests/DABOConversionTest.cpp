// The SEP to DABO conversion: the DABO line slots, the general-data pairs, the code tables with
// their pairing by record ID, and the layer records.
#include <gtest/gtest.h>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "exchange/conversion/DABOLines.h"
#include "exchange/tests/support/KeyConversionTestTypes.h"

namespace varnik {
namespace {

// Converts small SEP objects built in memory and reads the DABO tables from the converter that
// comes back. A test fills the code lists first and then calls Convert, which hands them to
// CONVERT_SEPToDABO together with FErrors, where the messages collect and can be read afterwards.
// GoogleTest makes a new fixture object for each test, so the lists start empty each time.
class DABOConversionTest : public TKeyConversionTest {
 protected:
  DABOConversionTest() : TKeyConversionTest("daboconv") {}

  // The caller keeps the returned converter for as long as it uses tables found through it: the
  // result lives there and not in ASource.
  std::unique_ptr<TGClass_VarnikObjectConverter> Convert(TGClass_VarnikObject& ASource) {
    auto converter = NewConverter("DABOGEOA");
    converter->CONVERT_SEPToDABO(ASource, FPetroList, FGeneseList, FStratList, FErrors, FStatistic);
    return converter;
  }
  // The layer table's values at these positions, "position=value" for the filled ones.
  static std::vector<std::string> Slots(const TGClass_Table& ATable) {
    // One entry per record, even when nothing is filled, so comparing with an expected list also
    // checks the number of records. Positions 0 and 1 are left out; the tests look at the record
    // ID separately.
    std::vector<std::string> rows;
    for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) {
      std::string row;
      for (std::int32_t f = 2; f < ATable.GetFieldDefs()->FieldCount(); ++f)
        if (const std::string value = ATable.FindRecord(r)->GetValue(f); !value.empty())
          row += (row.empty() ? "" : " ") + std::to_string(f) + "=" + value;
      rows.push_back(row);
    }
    return rows;
  }

  TStringList FPetroList, FGeneseList, FStratList, FErrors;
  TLayerStatistic FStatistic;
};

// Each line applied to a record holding "x" at 8, 10, 12 and 22 before.
TEST_F(DABOConversionTest, DaboLinesFitTheirSlotsOrDropWhole) {
  // Parts are split at '|' and counted from 0, items within a part at ';'. Part 2 fills 8, then 9;
  // part 3 the free ones of 10, 12, 14, 16, 18; part 4 goes to 11, 13, 15, 17, 19 and part 7 to
  // 23, 25. In "|||c;d" 10 and 12 hold "x", so c lands in 14 and d in 16. Four items find only
  // three free positions, and the line is refused. Six items exceed the chain itself: that part is
  // skipped, the line still counts as fitting, and k and m are written.
  const struct {
    const char* Line;
    bool Fits;
    const char* Expected;
  } cases[] = {
      {"", true, "8=x 10=x 12=x 22=x"},
      {"a|b|p|||f", true, "8=x 9=p 10=x 12=x 22=x"},
      {"||p;q", false, "8=x 10=x 12=x 22=x"},
      {"|||c", true, "8=x 10=x 12=x 14=c 22=x"},
      {"|||c;d", true, "8=x 10=x 12=x 14=c 16=d 22=x"},
      {"|||c;d;e", true, "8=x 10=x 12=x 14=c 16=d 18=e 22=x"},
      {"|||c;d;e;f", false, "8=x 10=x 12=x 22=x"},
      {"|||c;d;e;f;g;h", true, "8=x 10=x 12=x 22=x"},
      {"|||c;d;e;f;g;h|k|||m", true, "8=x 10=x 11=k 12=x 22=x 23=m"},
      {"||||a;b;c;d;e|||f;g", true, "8=x 10=x 11=a 12=x 13=b 15=c 17=d 19=e 22=x 23=f 25=g"},
      {"||||||z", false, "8=x 10=x 12=x 22=x"},
      {"||p|c||||||n9|n10|n11|n12|n13|n14|n15", true,
       "8=x 9=p 10=x 12=x 14=c 22=x 35=n13 36=n11 37=n12 40=n9 43=n10"},
      {"||p|c|||z", false, "8=x 10=x 12=x 22=x"},
  };
  auto converter = NewConverter("DABOGEOA");
  TGClass_Table& layers = *converter->TABLES_TableNeeded("DABOSCHV");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    layers.ClearRecords();
    TGClass_Record& record = *layers.AppendObjectRecord(false);
    // The filled positions leave one place of the pair 8/9 and three of the chain free, which
    // makes both the refusals and the passing over of filled positions visible.
    for (std::int32_t position : {8, 10, 12, 22}) record.SetValue(position, "x");
    EXPECT_EQ(ApplyDABOLine(layers, record, c.Line), c.Fits);
    // Checked after a refusal too: in "||p|c|||z" p and c would fit, but z meets the filled 22, so
    // none of the three may be written.
    EXPECT_EQ(Slots(layers), std::vector<std::string>{c.Expected});
  }
  // A full chain rejects one more single item; an empty pair takes a single item first.
  layers.ClearRecords();
  TGClass_Record& record = *layers.AppendObjectRecord(false);
  EXPECT_TRUE(ApplyDABOLine(layers, record, "|||a;b;c;d;e"));
  // p would fit at 8, but the chain from 10 to 18 is full, so f has no place and p must not stay
  // behind. That 8 is still empty shows in the next call, whose p ends up there, followed by q at
  // 9; r then finds the pair full.
  EXPECT_FALSE(ApplyDABOLine(layers, record, "||p|f"));
  EXPECT_TRUE(ApplyDABOLine(layers, record, "||p"));
  EXPECT_TRUE(ApplyDABOLine(layers, record, "||q"));
  EXPECT_FALSE(ApplyDABOLine(layers, record, "||r"));
  EXPECT_EQ(Slots(layers), std::vector<std::string>{"8=p 9=q 10=a 12=b 14=c 16=d 18=e"});
}

TEST_F(DABOConversionTest, GeneralDataPairs) {
  // Exact spelling counts in the coded values: BRGART "BR" and "SK" both give ART=B, while "br"
  // gives nothing. DATENSICHERH 0 becomes VERTR=0, 3 becomes 1 and 4 leaves the field empty.
  // KOMMENTAR and PROJEKT share BEMERKUNG, joined by "; " only when both are filled. AUTOR is
  // split at "/": the first piece goes to USERID, the second to SUID, a third is dropped, and an
  // empty piece leaves its field empty. The "1:" case shows that the record is written even if no
  // value converts.
  const struct {
    std::vector<std::pair<std::string, std::string>> Source;
    const char* Expected;
  } cases[] = {
      {{{"LONGNAME", "B 1"}, {"HOEHENFIN", "G"}, {"KOORDFIN", "F"}, {"TK25", "1234"}},
       "1: LONGNAME=B 1 TK25=1234 HFIND=G RHF=F"},
      {{{"DATENSICHERH", "0"}, {"BRGART", "BR"}}, "1: VERTR=0 ART=B"},
      {{{"DATENSICHERH", "3"}, {"BRGART", "SK"}}, "1: VERTR=1 ART=B"},
      {{{"DATENSICHERH", "4"}, {"BRGART", "br"}}, "1:"},
      {{{"KOMMENTAR", "Kommentar"}}, "1: BEMERKUNG=Kommentar"},
      {{{"KOMMENTAR", "Kommentar"}, {"PROJEKT", "Projekt"}}, "1: BEMERKUNG=Kommentar; Projekt"},
      {{{"PROJEKT", "Projekt"}, {"AUFTRAG", "A7"}}, "1: BEMERKUNG=Projekt AUFGEB=A7"},
      {{{"AUTOR", "A/B/C"}}, "1: USERID=A SUID=B"},
      {{{"AUTOR", "A"}}, "1: USERID=A"},
      {{{"AUTOR", "/B"}}, "1: SUID=B"},
      {{{"BEARBEITER", "Ott"}, {"BEARB_DAT", "01.02.2003"}, {"BRGORT", "Ort"}, {"BOHRFIRMA", "Firma"}},
       "1: AUFG=Ott AUFG_DAT=01.02.2003 ORT=Ort UNTERN=Firma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    // A new source and converter for each case, so the record number is 1 each time and no value
    // carries over from the case before.
    auto source = Source("SSGKRZV1");
    Row(*source, "SSGKRZT1", c.Source);
    auto converter = Convert(*source);
    EXPECT_EQ(Dump(converter->TABLES_FindTable("DABOGEN")), std::vector<std::string>{c.Expected});
  }
}

// The second source records hold nothing and are not copied: the later ones keep their codes.
TEST_F(DABOConversionTest, CodeTablesPairRecordsByRecordID) {
  auto source = Source("SSGKRZV1");
  Row(*source, "SSGKRZT1", {{"LONGNAME", "B"}});
  // The empty second record makes record ID and position differ in the target: the
  // Trockendrehverfahren row keeps ID 3 but is the second record there. Pairing by position would
  // match it with the empty source row and lose T and DK. A tool without a code, such as
  // "unbekannt", leaves WERK empty while the method beside it is still coded.
  const std::vector<std::vector<std::pair<std::string, std::string>>> drilling = {
      {{"BLBEG", "0"}, {"BLVERF", "SCHAPPENBOHRUNG"}, {"BLWERK", "Tellerbohrer"}},
      {},
      {{"BLBEG", "1"}, {"BLVERF", "Trockendrehverfahren"}, {"BLWERK", "Doppelkernrohr"}},
      {{"BLBEG", "2"}, {"BLVERF", "Pürckhauer"}, {"BLWERK", "unbekannt"}},
      {{"BLBEG", "3"}, {"BLVERF", "Hammerdrill"}, {"BLWERK", "Greifer"}}};
  for (const auto& values : drilling) Row(*source, "ASBBOHRL", values);
  // An ELCODE without a match is left out: "AK" is kept, "ak" is not. ELMAT becomes SPEZ, and
  // "Glas" leaves that empty although "firq" beside it is coded as FISB.
  Row(*source, "ASBROHRE", {{"ELBEG", "0"}, {"ELCODE", "AK"}, {"ELMAT", "verz. Stahl"}});
  Row(*source, "ASBROHRE", {});
  Row(*source, "ASBROHRE", {{"ELBEG", "1"}, {"ELCODE", "ak"}, {"ELMAT", "Stahl"}});
  Row(*source, "ASBROHRE", {{"ELBEG", "2"}, {"ELCODE", "firq"}, {"ELMAT", "Glas"}});
  // Unlike ELCODE, a VFCODE without a match stays as it is: "ton" becomes T, but "TON" remains
  // TON.
  Row(*source, "ASBVERFL", {{"VFBEG", "0"}, {"VFCODE", "ton"}, {"VFKGVON", "1"}});
  Row(*source, "ASBVERFL", {});
  Row(*source, "ASBVERFL", {{"VFBEG", "1"}, {"VFCODE", "TON"}, {"VFKGBIS", "2"}});
  Row(*source, "ASBFILTR", {{"INVZBEG", "3"}, {"MESART", "Q"}});
  // The same "ton" that becomes T in DABORIVF reaches DABOSEIN unchanged, so the translation
  // belongs to the table and not to the value.
  Row(*source, "ASBSEINB", {{"SBBEG", "4"}, {"SBCODE", "ton"}});
  auto converter = Convert(*source);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("DABOBOHR")),
            (std::vector<std::string>{"1: BLBEG=0 BVERF=SB WERK=MEI", "3: BLBEG=1 BVERF=T WERK=DK",
                                      "4: BLBEG=2 BVERF=SB", "5: BLBEG=3 BVERF=TSSH WERK=GR"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("DABOROHR")),
            (std::vector<std::string>{"1: ELBEG=0 ELCODE=AK SPEZ=SZ", "3: ELBEG=1 SPEZ=ST",
                                      "4: ELBEG=2 ELCODE=FISB"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("DABORIVF")),
            (std::vector<std::string>{"1: VFBEG=0 VFCODE=T KVON=1", "3: VFBEG=1 VFCODE=TON KBIS=2"}));
  EXPECT_EQ(Dump(converter->TABLES_FindTable("DABOFILT")), std::vector<std::string>{"1: INVZBEG=3 MESART=Q"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("DABOSEIN")), std::vector<std::string>{"1: SBBEG=4 SBCODE=ton"});
}

TEST_F(DABOConversionTest, WithoutPetrographyDictionaryNoLayerIsWritten) {
  SystemDictionaryRegistration()->UnLoadDictionary("S3PETRO");
  // Ends the test if the dictionary is still loaded, since the checks below would then say nothing
  // about a conversion without it.
  ASSERT_EQ(SystemDictionaryRegistration()->GetDictionaryByDescriptor("S3PETRO"), nullptr);
  auto source = Source("SSGKRZV1");
  Row(*source, "SSGKRZT1", {{"LONGNAME", "B"}});
  // "zz" is in no list and brings messages when layers are converted, as LayerRecords shows. The
  // empty FErrors therefore means that the layer was not looked at, while the drilling table is
  // still converted.
  Layer(*source, "SSGSVGEO", "2", "zz");
  Row(*source, "ASBBOHRL", {{"BLBEG", "0"}, {"BLVERF", "Rotary"}});
  auto converter = Convert(*source);
  EXPECT_EQ(converter->TABLES_FindTable("DABOSCHV"), nullptr);
  EXPECT_TRUE(FErrors.Empty());
  EXPECT_EQ(Dump(converter->TABLES_FindTable("DABOBOHR")), std::vector<std::string>{"1: BLBEG=0 BVERF=SP"});
}

TEST_F(DABOConversionTest, LayerRecords) {
  // The builder adds the quantity digit as the next part.
  FPetroList.Add("mS|||SAND");
  FPetroList.Add("gS|||KIES");
  // Parts 1 to 3 of the stratigraphy line go to 41, 42 and 43. A layer with an empty STRAT gets
  // "#" at 41 instead.
  FStratList.Add("qh|HOL|Q|H");
  auto source = Source("SSGKRZV1");
  Row(*source, "SSGKRZT1", {{"LONGNAME", "Bohrung 4"}});
  // The colours are split at commas and trimmed: bu becomes BT at 20, gr becomes GR at 21, and ro
  // appears only in the source text at 45. That text joins STRAT, PETRO, FARBE and GENESE with "/"
  // and keeps the separators of empty fields, so the second layer reads "/gS//fl".
  Row(*source, "SSGSVGEO", {{"DEPTH", "1.5"}, {"STRAT", "qh"}, {"PETRO", "mS"}, {"FARBE", "bu, gr,ro"}});
  Row(*source, "SSGSVGEO", {{"DEPTH", "3"}, {"PETRO", "gS"}, {"GENESE", "fl"}});
  // An unknown petrography code does not cost the layer: it still gets its number, depth and
  // source text. Only 10 and 11 stay empty, and the messages checked below arise.
  Row(*source, "SSGSVGEO", {{"DEPTH", "4.25"}, {"PETRO", "zz"}});
  FErrors.Add("before");
  auto converter = Convert(*source);
  const TGClass_Table& layers = *converter->TABLES_FindTable("DABOSCHV");
  EXPECT_EQ(Slots(layers), (std::vector<std::string>{
                               "2=1 4=1.5000 10=SAND 11=3 20=BT 21=GR 41=HOL 42=Q 43=H 45=qh/mS/bu, gr,ro/",
                               "2=2 4=3.0000 10=KIES 11=3 41=# 45=/gS//fl",
                               "2=3 4=4.2500 41=# 45=/zz//"}));
  // Record IDs and update marks: the records survive a save.
  for (std::int32_t r = 0; r < layers.RecordCount(); ++r) EXPECT_EQ(layers.FindRecord(r)->RecordID, r + 1);
  // The messages of the unknown code under the object's name and the layer's bottom.
  ASSERT_GE(FErrors.Count(), 7);
  EXPECT_EQ(FErrors[0], "before") << "appended, never cleared";
  EXPECT_EQ(FErrors[1], "");
  EXPECT_EQ(FErrors[2], "Bohrung 4: ");
  EXPECT_EQ(FErrors[3], std::string(50, '='));
  EXPECT_EQ(FErrors[4], "");
  // The depth appears as the source has it, "4.25", not in the four-decimal form of position 4.
  // This is the first layer heading, so the two layers above it brought none.
  EXPECT_EQ(FErrors[5], GetResourceTextFmtWithColon(kMsgLayerWithBottom, {"4.25"}) + " (zz)");
  EXPECT_EQ(FErrors[6], "");
}

// Sub-layer records from the petrography's sub-layers and the genesis' header lists, numbered on
// within a layer and again from 1 in the next.
TEST_F(DABOConversionTest, SubLayerNumbersRunOnAcrossPetrographyAndGenesis) {
  // Part 1 of a line, which ApplyDABOLine leaves unwritten, names a sub-layer at 7: "S|TEIL" gives
  // TEIL and "Lo|LOESS" gives LOESS. The codes in brackets after Lo fill the chain of that
  // sub-layer, each with its quantity 3, so "Lo(fl,bo)" yields 10=FL 11=3 12=BO 13=3.
  for (const char* line : {"mS|||SAND", "S|TEIL", "fS|||FEIN", "u|||SCHLUFF", "UE|||UE"}) FPetroList.Add(line);
  for (const char* line : {"Lo|LOESS", "fl|||FL", "bo|||BO"}) FGeneseList.Add(line);
  auto source = Source("SSGKRZV1");
  Row(*source, "SSGKRZT1", {{"LONGNAME", "B"}});
  // Each of the two layers gives three records: itself without position 3, the petrography's
  // sub-layer as 1 and the genesis' as 2. The second layer starts at 1 again, so position 3
  // identifies a sub-layer only together with position 2.
  Row(*source, "SSGSVGEO", {{"DEPTH", "2"}, {"PETRO", "mS;fS,u"}, {"GENESE", "Lo(fl)"}});
  Row(*source, "SSGSVGEO", {{"DEPTH", "3"}, {"PETRO", "mS;G:bo;fS,u"}, {"GENESE", "Lo(fl,bo)"}});
  auto converter = Convert(*source);
  const TGClass_Table& layers = *converter->TABLES_FindTable("DABOSCHV");
  EXPECT_EQ(Slots(layers), (std::vector<std::string>{"2=1 4=2.0000 10=SAND 11=3 41=# 45=/mS;fS,u//Lo(fl)",
                                                     "2=1 3=1 7=TEIL", "2=1 3=2 7=LOESS 10=FL 11=3",
                                                     "2=2 4=3.0000 10=SAND 11=3 41=# 45=/mS;G:bo;fS,u//Lo(fl,bo)",
                                                     "2=2 3=1 7=TEIL", "2=2 3=2 7=LOESS 10=FL 11=3 12=BO 13=3"}));
  // Record IDs, unlike the sub-layer numbers, run on through the whole table, here from 1 to 6.
  for (std::int32_t r = 0; r < layers.RecordCount(); ++r) EXPECT_EQ(layers.FindRecord(r)->RecordID, r + 1);
  // One heading per layer with messages, with its own petrography.
  std::vector<std::string> headings;
  // Keeps only the headings, which end with the petrography in brackets; the messages between them
  // are not compared. A heading repeated for each message would show up as an extra entry.
  for (std::int32_t i = 0; i < FErrors.Count(); ++i)
    if (FErrors[i].find(" (mS;") != std::string::npos) headings.push_back(FErrors[i]);
  EXPECT_EQ(headings, (std::vector<std::string>{
                          GetResourceTextFmtWithColon(kMsgLayerWithBottom, {"2"}) + " (mS;fS,u)",
                          GetResourceTextFmtWithColon(kMsgLayerWithBottom, {"3"}) + " (mS;G:bo;fS,u)"}));
}

}  // namespace
}  // namespace varnik
