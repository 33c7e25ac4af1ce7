// Groundwater pictures of objects the tests build: general-data fields, declared and automatic
// calculations of the four kinds, statements inside coded layer texts with their removal, the
// table names of the declared calculations and the highest level.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "objects/location/LogPictures.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// The dictionary, its code definitions and the layer and water tables are set to this one
// language, so codes looked up for a table meet the definitions that carry the graphic types.
constexpr std::uint16_t kLanguage = 1;
// Table options are passed as a bit mask, so the option's position is shifted into a bit here.
// Passing 0 instead gives a layer table whose texts are not searched for groundwater statements.
constexpr std::uint32_t kSEP1 = 1u << TGClass_TableDescription::tob_IsSEP1Compatible;

void ProvideGroundwaterTestClasses() {
  ProvideGeneralDataObjectClasses();
  ProvideCatalogueClasses();
}

// (depth, kind, first label, second label, source row)
using TPic = std::tuple<double, int, std::string, std::string, int>;

// Keeps the order of the list, so a comparison with an expected vector checks the sorting by depth
// as well as the contents. A source row of -1 stands for general data and, with BMLLOCAT, for
// table rows too.
std::vector<TPic> PicturesOf(const TSVO_GWaterPics& APictures) {
  std::vector<TPic> result;
  for (const TSVO_GWaterPic* p : APictures) result.emplace_back(p->LG, p->GWType, p->Txt, p->Txt2, p->SNumb);
  return result;
}

// GraphicType is what the calculations work from: a GWT1 row coded "A2" is drawn as kind 2 because
// the table below gives that code a 2.
struct TCode {
  const char* Code;
  const char* Long;
  std::uint16_t GraphicType;
  std::uint8_t SymbolLogGroup;
};

// "TGW": kinds by graphic type for the coded tables, and "GW", a groundwater statement of the
// layer texts (group 2) drawn as kind 1; "S" and "T" plain soil codes.
const TCode kCodes[] = {
    {"A1", "Ruhe", 1, 0},  {"A2", "Fallend", 2, 0}, {"A4", "Endstand", 4, 0}, {"A7", "Angebohrt", 7, 0},
    {"A9", "Anderes", 9, 0}, {"GW", "Grundwasser", 1, 2}, {"S", "Sand", 0, 0}, {"T", "Ton", 0, 0},
};

// Sets up process-wide state for one test: the system dictionary registration with its dictionary
// "TGW", and the field dictionary catalogue. The constructor builds both and the destructor undoes
// them, so codes do not leak into other tests. A test then builds its object with NewObject, fills
// rows and fields, and reads the pictures through Run.
class GroundwaterPicturesTest : public TDefinitionsTest {
 protected:
  GroundwaterPicturesTest() : TDefinitionsTest("gwpics", &ProvideGroundwaterTestClasses) {
    // The registration has to exist first, because SystemDictionaryRegistration() is used below to
    // create the dictionary and to take its entry.
    CreateSystemDictionaryRegistration();
    TStringList items;
    // An item is code, text and text again, parted by tabs: "A2" is passed with "Fallend" in both
    // text columns.
    for (const TCode& code : kCodes) items.Add(std::string(code.Code) + "\t" + code.Long + "\t" + code.Long);
    TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->CreateInMemDic("TGW", "Wasser", kLanguage, &items);
    // Comma and brackets split a coded text such as "S,GW(3.5),T". The semicolon in
    // "GW(3.5;steigend)" is not a delimiter of the dictionary. The registration entry added
    // further down repeats the same three characters.
    dictionary->Description()->SetDelimiters(",()");
    for (const TCode& c : kCodes) {
      // The items carry no graphic type or symbol group, so each code is looked up again to set
      // them. A code that is not found stops the set-up with its name instead of a null access.
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(c.Code, false);
      if (code == nullptr) throw std::logic_error(std::string("no test code ") + c.Code);
      code->SetSymbolLogGroup(c.SymbolLogGroup);
      code->CodeDefs()->LanguageCodeDefNeeded(kLanguage)->Graphic()->SetGraphicType(c.GraphicType);
    }
    SystemDictionaryRegistration()->AddRegistrationItem("TGW", "Wasser", ",()", 0, 0, "");
    // Registering returns the catalogue that was in place; the fixture keeps it so that the
    // destructor can hand it back.
    FFormerCatalogue = RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
  }
  // Undoes the constructor in reverse: the former catalogue is registered again, then the
  // dictionary registration is freed.
  ~GroundwaterPicturesTest() override {
    RegisterDictionaryCatalogue(std::move(FFormerCatalogue));
    FreeSystemDictionaryRegistration();
  }

  // An object of AType with general data "GEN" (GWFELD, SIGNGW marked as a kind-1 sign, and the
  // fields of the general-data sources), the layer table "LAYERS" (DEPTH, coded PETRO), a table
  // of each calculation kind and the automatic tables of AType.
  std::unique_ptr<TGClass_VarnikObject> NewObject(std::string_view AType, std::uint32_t ALayerOptions = kSEP1) {
    // Each call starts from new definitions, so the type name and the layer options can vary from
    // one object to the next without leftovers from earlier tables.
    FDefinitions = NewDefinitions();
    // The type gets the automatic tables of several standards at once. Which of them is read
    // therefore depends on AType and not on which tables are there.
    AddType(*FDefinitions, AType,
            {"GEN", "LAYERS", "GWT1", "GWT2", "GWT3", "GWT4", "IBWATER", "S3GRUNDW", "ARCGWATR", "ONGRUNDW",
             "BMLWATLV", "R1WATLEV", "R1WATREG", "Z1WATLEV", "BAAQUDET"});
    TGClass_TableStructure* general =
        AddTable(*FDefinitions, "GEN", 1,
                 {"PRJ_ID", "LOCID", "GWFELD", "SIGNGW", "GWEIN", "GWEINDAT", "GWEND", "GWENDDAT", "GISGW", "ZCOORDB"},
                 kTestMainTab);
    general->GetFieldDefs()->FindFieldDef("SIGNGW")->SetOption(2, true);  // sign of kind 1
    TGClass_TableStructure* layers = AddTable(*FDefinitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"},
                                              ALayerOptions);
    // The dictionary makes "PETRO" a coded field; a statement such as "GW(3.5)" is recognised by
    // the symbol group of its code.
    layers->GetFieldDefs()->FindFieldDef("PETRO")->SetField_Dic("TGW");
    layers->GetDescription()->SetTab_Language(kLanguage);
    // Four field sets, one for each calculation kind. Declared and automatic tables share them,
    // e.g. gw serves GWT3, S3GRUNDW and ARCGWATR, so both ways of calculating work on the same
    // columns.
    const std::vector<std::string> gwtype = {"PRJ_ID", "LOCID", "GWTYPE", "WDSTGW", "WDTGW", "WTMGW"};
    const std::vector<std::string> drill = {"PRJ_ID", "LOCID", "DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"};
    const std::vector<std::string> gw = {"PRJ_ID", "LOCID", "GW",     "GWF",    "GWS", "GWV",
                                         "GWR",    "GWDATUM", "GWZEIT", "GWCOMS"};
    const std::vector<std::string> oenorm = {"PRJ_ID", "LOCID", "GWART", "GWTIEFEA", "GWTIEFEZ", "GWDATUMA",
                                             "GWUHRZEITA", "GWDATUMZ"};
    // Type 16 sets the declared tables apart. The automatic ones below get type 3 and do not turn
    // up among the declared names, even where their fields are the same.
    for (const auto& [table, fields] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"GWT1", gwtype}, {"GWT2", drill}, {"GWT3", gw}, {"GWT4", oenorm}})
      AddWaterTable(table, 16, fields);
    AddWaterTable("IBWATER", 3, gwtype);
    AddWaterTable("S3GRUNDW", 3, gw);
    AddWaterTable("ARCGWATR", 3, gw);
    AddWaterTable("ONGRUNDW", 3, oenorm);
    AddWaterTable("BMLWATLV", 3, {"PRJ_ID", "LOCID", "ENTRYDEPTH", "ENTRYDATE", "WLEND", "WLENDDATE"});
    AddWaterTable("R1WATLEV", 3, {"PRJ_ID", "LOCID", "DRILLDATE", "WLSTART", "WLUP", "WLDOWN", "WLEND"});
    AddWaterTable("R1WATREG", 3, {"PRJ_ID", "LOCID", "WATLEVEL", "WLSTART", "WATDATE"});
    AddWaterTable("Z1WATLEV", 3, {"PRJ_ID", "LOCID", "DRILLDATE", "WLSTART", "WLEND"});
    AddWaterTable("BAAQUDET", 3, {"PRJ_ID", "LOCID", "WATSTRUCK", "WATLEVEL", "TDS", "EYIELD"});
    // Detection works on the tables as they stand, so it has to follow the last AddWaterTable. It
    // makes GWT1 to GWT4 usable as sources.
    FDefinitions->GWater_DetectCalculations();
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, AType);
    // Gives the general data its row, which the tests fill later through GENDATA_SetFieldContent.
    AddTestRecord(*object, "GEN", {});
    return object;
  }

  // Adds to the current FDefinitions, which must be set before. The table name is built from the
  // descriptor, so GWT1 is later listed as "Wasser GWT1 [GWT1]".
  void AddWaterTable(const std::string& ADescriptor, std::uint16_t AType, const std::vector<std::string>& AFields) {
    TGClass_TableStructure* structure = AddTable(*FDefinitions, ADescriptor, AType, AFields);
    structure->GetDescription()->SetTab_Language(kLanguage);
    structure->GetDescription()->SetTab_Name("Wasser " + ADescriptor);
    // Coded fields are found by name wherever a table has them. "WATLEVEL" is therefore coded in
    // R1WATREG, where "A2" gives kind 2, and also in BAAQUDET, where the test enters the plain
    // depth "2".
    for (const char* coded : {"GWTYPE", "GWART", "WATLEVEL"})
      if (TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef(coded)) field->SetField_Dic("TGW");
  }

  // DrawType starts at -1, which no test expects, so an expected 0 shows that the calculation
  // wrote it and did not merely leave it alone.
  struct TRun {
    bool Result = false;
    std::int32_t DrawType = -1;
    std::vector<TPic> Pictures;
  };
  // Turns the pictures into tuples while their list still exists, so the returned TRun can outlive
  // it. The empty default for ARemove leaves the layer texts as they are.
  static TRun Run(TGClass_VarnikObject& AObject, std::string_view ASource, const CWB_GWSet& ARemove = {}) {
    TSVO_GWaterPics pictures;
    TRun run;
    run.Result = GWATER_CalculatePictures(AObject, ASource, pictures, run.DrawType, ARemove);
    run.Pictures = PicturesOf(pictures);
    return run;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<IDictionaryCatalogue> FFormerCatalogue;
};

// A source written as $FIELD$ names a general-data field. Content that is not a number counts as
// no level: "" and "tief" give false and an empty list, "12.5" gives one picture at that depth
// with row -1.
TEST_F(GroundwaterPicturesTest, GeneralDataFieldGivesOneKind1PictureAndNothingElse) {
  const struct {
    const char* Content;
    bool Result;
    std::vector<TPic> Pictures;
  } cases[] = {
      {"", false, {}},
      {"tief", false, {}},
      {"12.5", true, {{12.5, 1, "", "", -1}}},
  };
  for (const auto& c : cases) {
    auto object = NewObject("BOHRUNG");
    object->GENDATA_SetFieldContent("GWFELD", c.Content, true, false);
    object->GENDATA_SetFieldContent("SIGNGW", "4", true, false);  // the sign-field pass must not run
    const TRun run = Run(*object, "$GWFELD$");
    EXPECT_EQ(run.Result, c.Result) << c.Content;
    EXPECT_EQ(run.DrawType, 0) << c.Content;
    EXPECT_EQ(run.Pictures, c.Pictures) << c.Content;
  }
  // Not a general-data source: "$" inside, or only one.
  auto object = NewObject("BOHRUNG", 0);
  // "2" would be a valid level, so the false result comes from the form of the source and not from
  // a missing value.
  object->GENDATA_SetFieldContent("GWFELD", "2", true, false);
  EXPECT_FALSE(Run(*object, "$GW$FELD$").Result);
}

// Runs the four declared calculations on one object. Result tells whether the calculation itself
// found something: for GWT3 it is false although the sign field's picture is in the list.
TEST_F(GroundwaterPicturesTest, DeclaredCalculationsSetTheirDrawTypes) {
  auto object = NewObject("BOHRUNG", 0);
  object->GENDATA_SetFieldContent("SIGNGW", "0.5", true, false);
  // "A2" has graphic type 2 and gives kind 2. The "XX" of the next row is no code of the
  // dictionary, yet that row still gives a picture at 5, with kind 0.
  AddTestRecord(*object, "GWT1", {{"GWTYPE", "A2"}, {"WDSTGW", "4"}, {"WDTGW", "14.03.2024"}, {"WTMGW", "10:30"}});
  AddTestRecord(*object, "GWT1", {{"GWTYPE", "XX"}, {"WDSTGW", "5"}});
  // WLSTART and WLEND become labels with two decimals, not depths. This first row puts "1.50" at
  // depth 0, while its BHDEPTH places "2.25" and a picture of kind 9 at 6.
  AddTestRecord(*object, "GWT2",
                {{"DRILLDATE", "14.03.2024"}, {"WLSTART", "1.5"}, {"WLEND", "2.25"}, {"BHDEPTH", "6"}});
  // Without a drill date the whole row is skipped: nothing appears at 9, and its BHDEPTH is not
  // carried on to the next row.
  AddTestRecord(*object, "GWT2", {{"DRILLDATE", ""}, {"WLSTART", "9"}, {"BHDEPTH", "9"}});
  // With no BHDEPTH of its own, this row puts "1.80" at 6, the depth reached by the first row. The
  // three pictures at 6 stand in the order of their rows.
  AddTestRecord(*object, "GWT2", {{"DRILLDATE", "15.03.2024"}, {"WLSTART", "1.8"}});
  // Entered with the deeper level first, so the expected depths 3 and 5 with rows 1 and 0 show the
  // sorting.
  AddTestRecord(*object, "GWT4", {{"GWART", "A4"}, {"GWTIEFEA", "5"}});
  AddTestRecord(*object, "GWT4", {{"GWART", "A4"}, {"GWTIEFEA", "3"}});
  // The expected date is taken from the record's own display of field 4 ("WDTGW", counted from 0),
  // so the test does not fix a date format.
  const std::string date = "\r" + object->TABLES_FindTable("GWT1")->GetRecord(0)->GetValueDateDisplay(4);
  const struct {
    const char* Source;
    bool Result;
    std::int32_t DrawType;
    std::vector<TPic> Pictures;
  } cases[] = {
      // The sign field's picture comes first and stays.
      {"GWT1", true, 2, {{0.5, 1, "", "", -1}, {4, 2, date + " 10:30", "", 0}, {5, 0, "", "", 1}}},
      {"gwt2", true, 9,
       {{0, 8, "\r14/03", "1.50", 0}, {0.5, 1, "", "", -1}, {6, 8, "", "2.25", 0}, {6, 9, "", "", 0},
        {6, 8, "\r15/03", "1.80", 2}}},
      {"GWT3", false, 0, {{0.5, 1, "", "", -1}}},  // declared, but without rows
      {"GWT4", true, 0, {{0.5, 1, "", "", -1}, {3, 4, "", "", 1}, {5, 4, "", "", 0}}},
  };
  // The source "gwt2" in small letters shows that declared calculations are found regardless of
  // case.
  for (const auto& c : cases) {
    const TRun run = Run(*object, c.Source);
    EXPECT_EQ(run.Result, c.Result) << c.Source;
    EXPECT_EQ(run.DrawType, c.DrawType) << c.Source;
    EXPECT_EQ(run.Pictures, c.Pictures) << c.Source;
  }
  // The start value -1 cannot pass for a result. The failing call at the end sets the level to 0
  // and does not keep the 3 of the call before.
  double level = -1;
  EXPECT_TRUE(GWATER_GetHighestValue(*object, "GWT4", level));
  EXPECT_EQ(level, 0.5);  // the sign field's kind 1 wins over kind 4
  object->GENDATA_SetFieldContent("SIGNGW", "", true, false);
  EXPECT_TRUE(GWATER_GetHighestValue(*object, "GWT4", level));
  EXPECT_EQ(level, 3);  // only kind 4: the shallowest
  EXPECT_FALSE(GWATER_GetHighestValue(*object, "GWT3", level));
  EXPECT_EQ(level, 0);
}

// Runs the same three rows through two object types, the second with alternative kinds. Each
// filled depth field of a row gives its own picture; GWV has kind 7 for both types.
TEST_F(GroundwaterPicturesTest, Type3ShowsTheLabelsOnceAndUsesAlternativeKinds) {
  for (const char* type : {"ABDBSEP3", "ARCOBJCT"}) {
    const bool alternative = std::string_view(type) == "ARCOBJCT";
    auto object = NewObject(type, 0);
    const char* table = alternative ? "ARCGWATR" : "S3GRUNDW";
    // GWF takes the date, time and remark of the row, and the pictures of GWS at 2.5 and GW at 3
    // stay without labels.
    AddTestRecord(*object, table,
                  {{"GWF", "2"}, {"GWS", "2.5"}, {"GW", "3"}, {"GWDATUM", "14.03.2024"}, {"GWZEIT", "10:30"},
                   {"GWCOMS", "Pegel"}});
    // Without a date the time follows the line break directly. The label is expected twice, at 4
    // for GW and at 4.5 for GWR: a GW picture does not use the labels up.
    AddTestRecord(*object, table, {{"GW", "4"}, {"GWZEIT", "8:00"}, {"GWR", "4.5"}});
    AddTestRecord(*object, table, {{"GWS", "5"}, {"GW", "5.5"}, {"GWV", "6"}});
    const std::string date = "\r" + object->TABLES_FindTable(table)->GetRecord(0)->GetValueDateDisplay(7);
    // Picks the expected kind for the type: GWF is 2 or 18, GWS 3 or 17, GW 1 or 16 and GWR 4 or
    // 15.
    const auto kind = [alternative](int AKind, int AAlternative) { return alternative ? AAlternative : AKind; };
    const TRun run = Run(*object, "LAYERS");  // the automatic table, not the source
    EXPECT_TRUE(run.Result) << type;
    EXPECT_EQ(run.DrawType, 0) << type;
    EXPECT_EQ(run.Pictures, (std::vector<TPic>{{2, kind(2, 18), date + "  10:30h", "\rPegel", 0},
                                               {2.5, kind(3, 17), "", "", 0},
                                               {3, kind(1, 16), "", "", 0},
                                               {4, kind(1, 16), "\r8:00h", "", 1},
                                               {4.5, kind(4, 15), "\r8:00h", "", 1},
                                               // no first label: GWS sets no flag, GW keeps its labels
                                               {5, kind(3, 17), "", "", 2},
                                               {5.5, kind(1, 16), "", "", 2},
                                               {6, 7, "", "", 2}}))
        << type;
  }
}

// The graphic type of GWART decides how a row is read. 7 gives kind 7 at the start depth and kind
// 2 or 3 at the end depth, 2 gives kinds 1 and 2, and 1 gives a single picture of kind 1.
TEST_F(GroundwaterPicturesTest, Type4PairsWithTheKindChosenByDirection) {
  auto object = NewObject("OENBGLOC", 0);
  // Start and end both at 3 give two pictures at one depth, kind 7 ahead of kind 2. Date and time
  // stand on the first alone.
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "A7"}, {"GWTIEFEA", "3"}, {"GWTIEFEZ", "3"}, {"GWDATUMA", "14.03.2024"},
                                      {"GWUHRZEITA", "9:15"}});
  // The end depth 3.5 is shallower than the start at 4, which makes the end picture kind 3 and
  // sorts it ahead of its own start.
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "A7"}, {"GWTIEFEA", "4"}, {"GWTIEFEZ", "3.5"}});
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "A2"}, {"GWTIEFEA", "6"}, {"GWTIEFEZ", "7"}});
  // Without an end depth just the start picture at 8 is made.
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "A2"}, {"GWTIEFEA", "8"}});
  // The end depth 2 is filled in, but this code gives no picture for it.
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "A1"}, {"GWTIEFEA", "1"}, {"GWTIEFEZ", "2"}});
  // Neither graphic type 9 nor the unknown code "ZZ" in the next row gives a picture, so nothing
  // is expected at 9 or 10. GWT1 differs: there an unknown code is drawn as kind 0.
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "A9"}, {"GWTIEFEA", "9"}});
  AddTestRecord(*object, "ONGRUNDW", {{"GWART", "ZZ"}, {"GWTIEFEA", "10"}});
  const std::string date = "\r" + object->TABLES_FindTable("ONGRUNDW")->GetRecord(0)->GetValueDateDisplay(5);
  const TRun run = Run(*object, "ONGRUNDW");
  EXPECT_TRUE(run.Result);
  EXPECT_EQ(run.Pictures, (std::vector<TPic>{{1, 1, "", "", 4},
                                             {3, 7, date + "  9:15", "", 0},
                                             {3, 2, "", "", 0},  // equal end depth: kind 2
                                             {3.5, 3, "", "", 1},
                                             {4, 7, "", "", 1},
                                             {6, 1, "", "", 2},
                                             {7, 2, "", "", 2},
                                             {8, 1, "", "", 3}}));
}

// The depth of a picture comes from the brackets and not from the layer's DEPTH, which is 4 in
// each case. Removal takes a comma along, so "S,GW(3.5),T" becomes "S,T" and "GW(2),T" becomes
// "T", and the picture is returned all the same.
TEST_F(GroundwaterPicturesTest, StatementsInLayerTextsAndTheirRemoval) {
  const struct {
    const char* Type;
    std::uint32_t LayerOptions;
    const char* Text;
    bool Remove;
    bool Result;
    std::vector<TPic> Pictures;
    const char* TextAfter;
  } cases[] = {
      {"BOHRUNG", kSEP1, "S,GW(3.5;steigend),T", false, true, {{3.5, 1, "steigend", "", 0}}, "S,GW(3.5;steigend),T"},
      {"BOHRUNG", kSEP1, "S,GW(3.5),T", true, true, {{3.5, 1, "", "", 0}}, "S,T"},
      {"BOHRUNG", kSEP1, "GW(2),T", true, true, {{2, 1, "", "", 0}}, "T"},
      {"BOHRUNG", kSEP1, "S,T", true, false, {}, "S,T"},
      // Without a SEP1-compatible layer table the texts are not read.
      {"BOHRUNG", 0, "S,GW(3.5),T", true, false, {}, "S,GW(3.5),T"},
      // The automatic pictures and the statements together.
      {"ABDBSEP3", kSEP1, "S,GW(3.5)", false, true, {{1.2, 1, "", "", 0}, {3.5, 1, "", "", 0}}, "S,GW(3.5)"},
  };
  for (const auto& c : cases) {
    auto object = NewObject(c.Type, c.LayerOptions);
    // This row is there in each case, but BOHRUNG has no automatic calculation, so 1.2 is expected
    // for ABDBSEP3 alone.
    AddTestRecord(*object, "S3GRUNDW", {{"GW", "1.2"}});
    TGClass_Record* row = AddTestRecord(*object, "LAYERS", {{"DEPTH", "4"}, {"PETRO", c.Text}});
    CWB_GWSet remove;
    // The set holds picture kinds. "GW" has graphic type 1, so including 1 selects its statements
    // for removal.
    if (c.Remove) remove.Include(1);
    const TRun run = Run(*object, "LAYERS", remove);
    EXPECT_EQ(run.Result, c.Result) << c.Text;
    EXPECT_EQ(run.Pictures, c.Pictures) << c.Text;
    // Field 3, counted from 0, is "PETRO".
    EXPECT_EQ(row->GetValue(3), c.TextAfter) << c.Text;
    // A row may be marked for update when its text changed and must stay as read otherwise. The
    // string_view makes == compare characters; two plain pointers would be compared by address.
    EXPECT_EQ(row->RecordState(), std::string_view(c.TextAfter) == c.Text ? trst_read : trst_update) << c.Text;
  }
}

// "LAYERS" names no declared calculation, so the pictures come from the automatic one of the type.
// Row numbers start again with each table: R1WATLEV and R1WATREG both give row 0.
TEST_F(GroundwaterPicturesTest, StandardSpecificSources) {
  // In R1WATREG the code supplies kind and label: "A2" gives 2 and "Fallend", the unknown "QQ"
  // gives 0 and itself. Z1BORLOG makes no picture of WLEND, while R1BORLOG draws it as kind 4. An
  // empty EYIELD leaves "Yield: " without a value.
  const struct {
    const char* Type;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> Rows;
    bool Result;
    std::vector<TPic> Pictures;
  } cases[] = {
      {"BMLLOCAT", {}, false, {}},
      {"BMLLOCAT",
       {{"BMLWATLV", {{"ENTRYDEPTH", "2"}, {"WLEND", "1.5"}}}, {"BMLWATLV", {{"WLEND", "3"}}}},
       true,
       {{1.5, 6, "", "", -1}, {2, 1, "", "", -1}, {3, 6, "", "", -1}}},
      {"R1BORLOG",
       {{"R1WATLEV", {{"DRILLDATE", "Mo"}, {"WLSTART", "1"}, {"WLDOWN", "2"}, {"WLEND", "3"}}},
        {"R1WATREG", {{"WATLEVEL", "A2"}, {"WLSTART", "4"}, {"WATDATE", "Di"}}},
        {"R1WATREG", {{"WATLEVEL", "QQ"}, {"WLSTART", "5"}}}},
       true,
       {{1, 1, "\rMo", "", 0}, {2, 2, "\rMo", "", 0}, {3, 4, "\rMo", "", 0}, {4, 2, "Fallend", "\rDi", 0},
        {5, 0, "QQ", "\r", 1}}},
      {"Z1BORLOG", {{"Z1WATLEV", {{"DRILLDATE", "Mo"}, {"WLSTART", "1"}, {"WLEND", "3"}}}}, true,
       {{1, 1, "\rMo", "", 0}}},
      {"BABORLOG", {{"BAAQUDET", {{"WATSTRUCK", "7"}, {"TDS", "120"}, {"WATLEVEL", "2"}}}}, true,
       {{2, 1, "", "", 0}, {7, 10, "\rTDS: 120 mg/l\rYield: ", "", 0}}},
  };
  for (const auto& c : cases) {
    auto object = NewObject(c.Type);
    for (const auto& [table, values] : c.Rows) AddTestRecord(*object, table, values);
    const TRun run = Run(*object, "LAYERS");
    EXPECT_EQ(run.Result, c.Result) << c.Type;
    EXPECT_EQ(run.Pictures, c.Pictures) << c.Type;
  }
  auto object = NewObject("BOVUDERO");
  // Here the general data is the automatic source: GWEIN gives the depth, GWEINDAT the label just
  // as entered, and the empty GWEND adds no picture.
  object->GENDATA_SetFieldContent("GWEIN", "2.5", true, false);
  object->GENDATA_SetFieldContent("GWEINDAT", "14.03.2024", true, false);
  object->GENDATA_SetFieldContent("GWEND", "", true, false);
  const TRun run = Run(*object, "LAYERS");
  EXPECT_TRUE(run.Result);
  EXPECT_EQ(run.Pictures, (std::vector<TPic>{{2.5, 1, "\r14.03.2024", "", -1}}));
}

// GWATER_FindAutoCalculation returns the index of the calculation for the object's type, or -1 if
// there is none. "ibborsnd" in small letters is found at 0, so case does not matter.
TEST_F(GroundwaterPicturesTest, AutomaticRowsAndDeclaredTableNames) {
  auto object = NewObject("ibborsnd");
  EXPECT_EQ(GWATER_FindAutoCalculation(*object), 0);
  EXPECT_EQ(GWATER_FindAutoCalculation(*NewObject("NUED4022")), 19);
  EXPECT_EQ(GWATER_FindAutoCalculation(*NewObject("BOHRUNG")), -1);
  // The declared calculation wins over the automatic one; the automatic path leaves the draw type 0.
  AddTestRecord(*object, "IBWATER", {{"GWTYPE", "A1"}, {"WDSTGW", "2"}});
  // With one row in each table, the depth tells which calculation ran: 6 for the declared GWT4, 2
  // for the automatic IBWATER.
  AddTestRecord(*object, "GWT4", {{"GWART", "A4"}, {"GWTIEFEA", "6"}});
  const TRun declared = Run(*object, "GWT4");
  EXPECT_EQ(declared.DrawType, 0);
  EXPECT_EQ(declared.Pictures, (std::vector<TPic>{{6, 4, "", "", 0}}));
  // "GWT9" is not declared, so the run falls back to the automatic calculation.
  const TRun automatic = Run(*object, "GWT9");
  EXPECT_TRUE(automatic.Result);
  EXPECT_EQ(automatic.DrawType, 0);
  EXPECT_EQ(automatic.Pictures, (std::vector<TPic>{{2, 1, "", "", 0}}));
  // Declared: one per fitting kind of each type-16 table; only tables the object has are named.
  TStringList names;
  GWATER_AddTableNames(*object, names);
  EXPECT_EQ(names.Text(), "Wasser GWT1 [GWT1]\r\nWasser GWT2 [GWT2]\r\nWasser GWT3 [GWT3]\r\nWasser GWT4 [GWT4]\r\n");
}

// A filled "GISGW" goes ahead of the source for LGRBSTV2: 3.5 wins over the 12.5 of GWFELD and
// holds even where GWT3 has no rows. With no level found, the flag is false and the level 0.
TEST_F(GroundwaterPicturesTest, LayerQueryInputTakesTheLevelOfItsSource) {
  const struct {
    const char* Type;
    const char* GISGW;
    const char* Field;
    const char* Source;
    bool HasLevel;
    double Level;
  } cases[] = {
      {"BOHRUNG", "", "", "GWT3", false, 0},           // no ground-water data at all
      {"BOHRUNG", "3.5", "12.5", "$GWFELD$", true, 12.5},  // only the one type reads "GISGW"
      {"LGRBSTV2", "", "12.5", "$GWFELD$", true, 12.5},   // empty: the layer table's source
      {"lgrbstv2", "3.5", "12.5", "$GWFELD$", true, 3.5},
      {"LGRBSTV2", "3.5", "", "GWT3", true, 3.5},
  };
  for (const auto& c : cases) {
    auto object = NewObject(c.Type);
    object->GENDATA_SetFieldContent("GISGW", c.GISGW, true, false);
    object->GENDATA_SetFieldContent("GWFELD", c.Field, true, false);
    object->GENDATA_SetFieldContent("ZCOORDB", "101.5", true, false);
    const TVarnikObjectLayerQueryInfo info = object->SVQ_GetLayerQueryInfo(c.Source);
    EXPECT_EQ(info.HasGroundWaterLevel, c.HasLevel) << c.Type << " " << c.Source;
    EXPECT_EQ(info.GroundWaterLevel, c.Level) << c.Type << " " << c.Source;
    EXPECT_EQ(info.ObjectID, 12);
    EXPECT_EQ(info.ObjectDescriptor, c.Type);
    EXPECT_EQ(info.BoreholeElevation, 101.5);
    // Checks that a callback is set; it is not called here.
    EXPECT_TRUE(static_cast<bool>(info.OnTranslateRecordData));
  }
}

// A null list and an empty one both give false and leave the texts empty. Otherwise each picture
// gives one text, in the same order.
TEST_F(GroundwaterPicturesTest, LayerQueryTextsOnePerPicture) {
  auto object = NewObject("BOHRUNG");
  TSVO_LayerTexts texts;
  EXPECT_FALSE(object->SVQ_CalcVLQTexte("Layer", nullptr, texts));
  TSVO_LayerPics pictures;
  EXPECT_FALSE(object->SVQ_CalcVLQTexte("Layer", &pictures, texts));
  EXPECT_EQ(texts.Count(), 0);

  // The second number is the depth its text takes over as LG: 2 here, 5 for the next picture.
  pictures.Add(new TSVO_LayerPic(0, 2));
  auto* withParams = new TSVO_LayerPic(2, 5);
  auto params = TG_Varnik::CreateRoot<TGClass_Record>();
  params->SetValue(3, "2");
  params->SetValue(4, "5");
  // VLQParams makes the difference between the two texts: the picture without it gets an empty
  // text, this one gets "Layer".
  withParams->VLQParams = std::move(params);
  pictures.Add(withParams);
  ASSERT_TRUE(object->SVQ_CalcVLQTexte("Layer", &pictures, texts));
  // Stops the test if the count is wrong, since the checks below access both entries.
  ASSERT_EQ(texts.Count(), 2);
  EXPECT_EQ(texts.At(0)->LG, 2);
  EXPECT_EQ(texts.At(0)->TheText, "");
  EXPECT_EQ(texts.At(1)->LG, 5);
  EXPECT_EQ(texts.At(1)->TheText, "Layer");
  EXPECT_EQ(texts.At(1)->LayerRecord, nullptr);
}

}  // namespace
}  // namespace varnik
