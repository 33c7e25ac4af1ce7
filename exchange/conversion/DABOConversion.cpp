// The SEP to DABO conversion: a fixed list of general-data fields, the layer descriptions as DABO
// layer records built from the SEP3 layer-text converter's DABO lines, and the drilling, pipe,
// filter and fill tables with fixed code tables.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "exchange/conversion/DABOLines.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Converts a SEP object into the DABO object whose converter method is called, in three passes:
// general data, layers, then the technical tables. The layer pass runs source records from top to
// bottom through one tree and one converter shared by all layers; the DABO lines that come out are
// placed into record slots by ApplyDABOLine, and its messages are gathered under the object's long
// name. The table pass first copies fields of equal name and then overwrites the code fields
// through the fixed code tables. Without the S3PETRO dictionary the layer pass is left out, while
// the other two still run.
struct TCodeRow {
  std::string_view From;
  std::string_view To;
};

// Rows are tried in order; the first that fits wins.
constexpr std::array kDrillingMethods = std::to_array<TCodeRow>({
    {"Schappe", "SB"},         {"Pürckhauer", "SB"},        {"Gestängefreifall", "B"},  {"Seilschlag", "B"},
    {"Unbekannt", "B"},        {"Drehbohr", "B"},           {"Gegenspül", "B"},         {"Tellerbohr", "B"},
    {"Seilbohr", "B"},         {"Saugstrahl", "B"},         {"Drillbohr", "B"},         {"Schnecke", "TDSN"},
    {"Trocken", "T"},          {"Spülmeißel", "SP"},        {"Rotary", "SP"},           {"Kraftspülkopf", "SP"},
    {"Rotationsspül", "SP"},   {"Rammrotationskern", "KB"}, {"Stechrohrkern", "KB"},    {"Seilkern", "KB"},
    {"Druckkern", "KB"},       {"Counterflush", "SPCF"},    {"Seilfreifall", "TSFF"},   {"Hammerdrill", "TSSH"},
    {"Hammer", "TSSH"},        {"Rammkern", "RAKB"},        {"Schlauchkern", "SLKB"},   {"Saugbohr", "SPSA"},
    {"Lufthebe", "LUHE"},      {"Druckspül", "SPDR"},       {"Trockendreh", "TD"},
});

// Searched like the methods above, so order decides when a text names two tools: "Schappe,
// Schnecke" gets SCHAP because that row stands first.
constexpr std::array kDrillingTools = std::to_array<TCodeRow>({
    {"Schappe", "SCHAP"},     {"Schnecke", "SCHN"},        {"Sonde", "K"},
    {"Schlagrohr", "K"},      {"Rammrotationskernrohr", "K"}, {"Stauchrohr", "K"},
    {"Rammkernrohr", "K"},    {"Tellerbohrer", "MEI"},     {"Meißel", "MEI"},
    {"Ventilbohrer", "VEN"},  {"Ventilbüchse", "VEN"},     {"offene Bohrkrone", "HK"},
    {"Hohlkrone", "HK"},      {"Seilkernrohr", "SK"},      {"Doppelkernrohr", "DK"},
    {"Dreifachkernrohr", "TK"}, {"Einfachkernrohr", "EK"}, {"Spirale", "SPI"},
    {"Kiespumpe", "KIS"},     {"Vollkrone", "VK"},         {"Hartmetallkrone", "H"},
    {"Diamantkrone", "D"},    {"Greifer", "GR"},
});

// The first 13 clear the copied code.
constexpr std::array kPipeElements = std::to_array<TCodeRow>({
    {"ak", ""},     {"bk", ""},     {"gez", ""},    {"gw", ""},     {"kon", ""},    {"mg", ""},     {"pu", ""},
    {"sak", ""},    {"schr", ""},   {"spi", ""},    {"spr", ""},    {"stl", ""},    {"zen", ""},    {"aus1", "G"},
    {"aus2", "G"},  {"aus3", "G"},  {"aus4", "G"},  {"aus5", "G"},  {"aus6", "G"},  {"fik", "G"},   {"fis", "G"},
    {"ins", "G"},   {"ins1", "G"},  {"ins2", "G"},  {"ins3", "G"},  {"ins4", "G"},  {"ins5", "G"},  {"ins6", "G"},
    {"sur", "RO"},  {"ueb", "RO"},  {"vor", "RO"},  {"fib", "FI"},  {"fir", "FI"},  {"firs", "FI"}, {"fisb", "FI"},
    {"fiki", "FIKI"}, {"fikt", "FIKI"}, {"firl", "FISB"}, {"firq", "FISB"}, {"bt", "ZE"}, {"filo", "FILO"},
    {"fisl", "FISL"}, {"fiwi", "FIWI"}, {"pak", "DM"}, {"roto", "ROTO"},
});

// "verz. Stahl" has to stand before "Stahl": a text with the longer name contains the shorter one
// as well, and in the reverse order it would get ST instead of SZ.
constexpr std::array kPipeMaterials = std::to_array<TCodeRow>({
    {"PVC", "VC"},          {"Kunststoff", "VC"}, {"Zink", "SZ"},   {"verz. Stahl", "SZ"},
    {"Asbestzement", "FZ"}, {"Faserzement", "FZ"}, {"Keramik", "SG"}, {"Beton", "SG"},
    {"HDPE", "HD"},         {"Holz", "LM"},       {"Kupfer", "CU"},  {"Stahl", "ST"},
});

// Compared exactly and with case, so "ton" becomes T while "TON" fits no row. The question mark is
// written into the field as a code like the others.
constexpr std::array kProcessCodes = std::to_array<TCodeRow>({
    {"ac", "T"},  {"tg", "T"},  {"tk", "T"},   {"ton", "T"}, {"tr", "T"},  {"ts", "T"},  {"as", "?"},
    {"nh", "?"},  {"unb", "?"}, {"fuf", "?"},  {"bf", "BG"}, {"bg", "BG"}, {"bgb", "BG"}, {"bs", "BG"},
    {"fuk", "GT"}, {"fus", "GT"}, {"gs", "GT"}, {"fik", "G"}, {"fis", "G"}, {"brs", "BS"}, {"bt", "ZE"},
    {"gf", "GF"},
});

// Meant for free text, where the row holds just a part of the word. The callers pass the value in
// upper case while the rows are in mixed case, so the comparison has to ignore case. The result
// points into the static table, or is null when no row fits.
template <std::size_t N>
const TCodeRow* FindContained(const std::array<TCodeRow, N>& ARows, std::string_view AValue) {
  for (const TCodeRow& row : ARows)
    if (ContainsTextIgnoreCase(row.From, AValue)) return &row;
  return nullptr;
}

// Short codes need the whole value to match. In kPipeElements "fik" stands before "fiki", so a
// search by containment would turn "fiki" into G instead of FIKI.
template <std::size_t N>
const TCodeRow* FindExact(const std::array<TCodeRow, N>& ARows, std::string_view AValue) {
  for (const TCodeRow& row : ARows)
    if (row.From == AValue) return &row;
  return nullptr;
}

// A value no row fits leaves the field as the copy left it.
void WriteCode(const TGClass_Table& D, TGClass_Record& to, std::string_view AField, const TCodeRow* ARow) {
  // A null row and a row with an empty To differ: null writes nothing, whereas the empty text
  // overwrites the field and so clears the copied code.
  if (ARow != nullptr) SetFieldNamed(D, to, AField, ARow->To);
}

// Folds four source values into two: "0" and "1" give "0", "2" and "3" give "1". Another value
// gives an empty text, which the caller still writes.
std::string VertrOf(std::string_view AValue) {
  if (AValue == "0" || AValue == "1") return "0";
  if (AValue == "2" || AValue == "3") return "1";
  return {};
}

// The five listed codes all become "B"; another value gives an empty text, and the caller writes
// that too.
std::string ArtOf(std::string_view AValue) {
  for (std::string_view code : {"BR", "BK", "BT", "DP", "SK"})
    if (AValue == code) return "B";
  return {};
}

constexpr std::string_view kLayerTable = "DABOSCHV";

}  // namespace

// ---- General data ----

namespace {

void DaboGeneralData(TGClass_VarnikObject& ASource, TGClass_VarnikObject& ADestination) {
  static constexpr std::string_view kCopies[][2] = {
      {"XCOORD", "XCOORD"},     {"YCOORD", "YCOORD"},       {"ZCOORDB", "ZCOORDB"}, {"ZCOORDE", "ZCOORDE"},
      {"SHORTNAME", "SHORTNAME"}, {"LONGNAME", "LONGNAME"}, {"TK25", "TK25"},       {"HOEHENFIN", "HFIND"}};
  // Writes go to the destination and reads come from the source; the steps below test the source
  // value first, so an empty source field leaves the destination's content alone.
  const auto write = [&](std::string_view field, std::string_view value) {
    ADestination.GENDATA_SetFieldContent(field, value, true, false);
  };
  const auto read = [&](std::string_view field) { return ASource.GENDATA_GetFieldContent(field); };
  for (const auto& [from, to] : kCopies)
    if (const std::string value = read(from); !value.empty()) write(to, value);
  // The test is on the source value and not on the translated one, so a filled field with an
  // unlisted code still overwrites VERTR with an empty text.
  if (const std::string value = read("DATENSICHERH"); !value.empty()) write("VERTR", VertrOf(value));
  if (const std::string value = read("BRGART"); !value.empty()) write("ART", ArtOf(value));
  // PROJEKT goes to BEMERKUNG here, and the KOMMENTAR step below reads that field back, so this
  // list has to be written first.
  static constexpr std::string_view kMore[][2] = {{"KOORDFIN", "RHF"},
                                                  {"PROJEKT", "BEMERKUNG"},
                                                  {"AUFTRAG", "AUFGEB"},
                                                  {"BEARBEITER", "AUFG"},
                                                  {"BEARB_DAT", "AUFG_DAT"}};
  for (const auto& [from, to] : kMore)
    if (const std::string value = read(from); !value.empty()) write(to, value);
  // Puts the comment in front of what BEMERKUNG already holds: with the project "A12" and the
  // comment "nass" the field becomes "nass; A12".
  if (const std::string comment = read("KOMMENTAR"); !comment.empty()) {
    const std::string remark = ADestination.GENDATA_GetFieldContent("BEMERKUNG");
    write("BEMERKUNG", remark.empty() ? comment : comment + "; " + remark);
  }
  // Splits the author at slashes: "MEI/GEO/2" gives USERID "MEI" and SUID "GEO", and the rest
  // after the second slash is dropped. Without a slash the whole text goes to USERID and SUID is
  // not written.
  if (const std::string author = read("AUTOR"); !author.empty()) {
    const std::size_t slash = author.find('/');
    write("USERID", author.substr(0, slash));
    if (slash != std::string::npos) {
      const std::size_t second = author.find('/', slash + 1);
      write("SUID", author.substr(slash + 1, second == std::string::npos ? std::string::npos : second - slash - 1));
    }
  }
  if (const std::string value = read("BRGORT"); !value.empty()) write("ORT", value);
  if (const std::string value = read("BOHRFIRMA"); !value.empty()) write("UNTERN", value);
}

// What one layer conversion shares between its steps.
struct TDaboLayerRun {
  // These are references to locals and a table of DaboLayers, so a run must not outlive the call
  // that set it up.
  TVarnikTreeSEP3& Tree;
  TSEP3TreeConverter& Converter;
  TGClass_Table& D;
  // Counts from 1 in source record order; the records of the layer and of its sub-layers carry the
  // same number.
  std::int32_t LayerNumber = 0;
  std::int32_t SubLayerNumber = 0;
};

// The sub-layer lines of one DABO build as records: numbered on across petrography and genesis.
void AddSubLayerRecords(TDaboLayerRun& ARun, const TDABONamedLists& ASubLines) {
  // Sub-layers go into the same table as the layers. Slot 2 ties them to their layer, slot 3 holds
  // the running number, which starts at 1 because it is raised first, and slot 7 holds the name of
  // the line group.
  for (const TDABONamedList& line : ASubLines) {
    ++ARun.SubLayerNumber;
    // The caller goes on writing to its layer record after these appends, so the table has to keep
    // existing records at their address when it grows.
    TGClass_Record& record = *ARun.D.AppendObjectRecord(false);
    SetFieldAt(ARun.D, record, 2, std::to_string(ARun.LayerNumber));
    SetFieldAt(ARun.D, record, 3, std::to_string(ARun.SubLayerNumber));
    SetFieldAt(ARun.D, record, 7, line.Name);
    for (std::int32_t k = 0; k < line.Lines->Count(); ++k) ApplyDABOLine(ARun.D, record, (*line.Lines)[k]);
  }
}

void ApplyMainLines(TDaboLayerRun& ARun, TGClass_Record& ALayer, const TStringList& ALines) {
  // The result is not looked at: a line that does not fit leaves the record as it was, and the
  // next line is tried.
  for (std::int32_t k = 0; k < ALines.Count(); ++k) ApplyDABOLine(ARun.D, ALayer, ALines[k]);
}

void DaboPetrography(TDaboLayerRun& ARun, TGClass_Record& ALayer, std::string_view APetro, double ATop,
                     double ABottom, const TStringList& AConvList) {
  // The converter first turns the petrography text into a main layer, and the tree is then built
  // again from that main layer's text. GetDABOText has to come after this, since the converter was
  // constructed on the same tree.
  ARun.Converter.CreateTreeSEP1SEP3("S3PETRO", APetro, ATop, ABottom);
  ARun.Tree.CreateTreeSEP3("S3PETRO", ARun.Converter.Hauptschicht().Schicht, 0, 1, false);
  TStringList lines;
  TDABONamedLists subLines;
  ARun.Converter.GetDABOText(lines, subLines, AConvList, 0);
  // The main pass writes the main lines alone; records for sub-layers come from the loop below,
  // which builds a tree for each of them.
  ApplyMainLines(ARun, ALayer, lines);
  ARun.Converter.MakeSublayers(ATop, ABottom);
  for (std::int32_t s = 0; s < ARun.Converter.SubLayerCount(); ++s) {
    const TSubSchicht& sub = *ARun.Converter.GetSubLayer(s);
    // Wraps the sub-layer's text in its key to get a complete expression: the key "ban" with the
    // text "fS" gives "S,ban(fS)".
    ARun.Tree.CreateTreeSEP3("S3PETRO", "S," + sub.SARTKey + "(" + sub.Schicht + ")", 0, 1, false);
    ARun.Converter.GetDABOText(lines, subLines, AConvList, 0);
    AddSubLayerRecords(ARun, subLines);
  }
  // The converter goes on to serve the next layer, so this layer's sub-layers are removed from it.
  ARun.Converter.ClearSubLayers();
}

}  // namespace

// ---- Layers ----

namespace {

void DaboLayers(TGClass_VarnikObject& ASource, TGClass_VarnikObject& ADestination, const TStringList& APetroConvList,
                const TStringList& AGeneseConvList, const TStringList& AStratConvList, TLayerStatistic& AStatisticObj,
                TStringList& ACollected) {
  // A source without layers or a destination type without the layer table returns before
  // ClearRecords, so records already in the destination stay.
  const TGClass_Table* S = ASource.TABLES_FindTable("SSGSVGEO");
  if (S == nullptr || S->RecordCount() == 0 || ADestination.TABLES_FindDataStructure(kLayerTable) == nullptr) return;
  TGClass_Table* D = ADestination.TABLES_TableNeeded(kLayerTable);
  if (D == nullptr) return;
  D->ClearRecords();
  // A table the writer does not see as changed is not saved, whatever its records say.
  D->GetTableData()->WasUpdateC = true;
  // Declared before the converter and the run, which both refer to it, so that it is destroyed
  // after them.
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  TSEP3TreeConverter converter(*tree, &AStatisticObj, nullptr, nullptr, false);
  TDaboLayerRun run{*tree, converter, *D};
  const std::int32_t sourceBottom = S->TableStructure() != nullptr ? S->TableStructure()->GetDepthToFldNr() : -1;
  const std::int32_t bottomField = D->TableStructure() != nullptr ? D->TableStructure()->GetDepthToFldNr() : -1;
  // The source gives the bottom of a layer, and its top is the bottom of the record before.
  // Bottoms of 1.5 and 4 give the layers 0 to 1.5 and 1.5 to 4, which relies on the records being
  // in depth order.
  double top = 0;
  for (std::int32_t i = 0; i < S->RecordCount(); ++i) {
    const TGClass_Record& from = *S->FindRecord(i);
    const double bottom = TextToFloatNaN(FieldAt(*S, from, sourceBottom));
    run.LayerNumber = i + 1;
    // Appended with a record ID and the update mark: a bare record would be dropped or collide
    // when the converted object is saved.
    TGClass_Record& layer = *D->AppendObjectRecord(false);
    SetFieldAt(*D, layer, 2, std::to_string(run.LayerNumber));
    // The comparison with itself is false for NaN alone, so a bottom that is not a number leaves
    // the depth field unwritten.
    if (bottom == bottom) SetFieldAt(*D, layer, bottomField, FloatToStrFixedPoint(bottom, 4));

    const std::string strat = FieldAt(*S, from, 3);
    // Stands in when there is no stratigraphy or the converter yields no line. Part 1 of it is
    // "#", which ends up in slot 41.
    std::string stratLine = "|#";
    if (!strat.empty()) {
      converter.CreateTreeSEP1SEP3("S3STRAT", strat, 0, 1);
      TStringList lines;
      TDABONamedLists subLines;
      converter.GetDABOText(lines, subLines, AStratConvList, 1);
      if (lines.Count() > 0) stratLine = lines[0];
    }
    // Part 0 is skipped and parts 1 to 3 go to slots 41 to 43. Slot 43 is also where ApplyDABOLine
    // puts part 10, so once it is filled here, a later line with a part 10 no longer fits this
    // layer.
    for (std::int32_t part = 1; part <= 3; ++part)
      SetFieldAt(*D, layer, 40 + part, Trim(GetDelimitedItem(stratLine, U'|', part)));

    if (const std::string codes = FieldAt(*S, from, 6); !codes.empty()) {
      // Upper case comes first so that "bu" is replaced as well: "bu,gr" becomes "BT,GR" and fills
      // slots 20 and 21. A third code in the list is not taken over.
      const std::string upper = ReplaceAll(UpperCaseLocale(codes), "BU", "BT");
      SetFieldAt(*D, layer, 20, Trim(GetDelimitedItem(upper, U',', 0)));
      SetFieldAt(*D, layer, 21, Trim(GetDelimitedItem(upper, U',', 1)));
    }

    // Reset once per layer and not again before the genesis, whose sub-layers would otherwise
    // repeat the numbers given to the petrography.
    run.SubLayerNumber = 0;
    const std::string petro = FieldAt(*S, from, 4);
    if (!petro.empty()) DaboPetrography(run, layer, petro, top, bottom, APetroConvList);
    // Runs after the petrography and on the same record, so genesis parts get the slots that the
    // petrography left empty.
    if (const std::string genes = FieldAt(*S, from, 5); !genes.empty()) {
      converter.CreateTreeSEP1SEP3("S3GENES", genes, 0, 1);
      TStringList lines;
      TDABONamedLists subLines;
      converter.GetDABOText(lines, subLines, AGeneseConvList, 0);
      ApplyMainLines(run, layer, lines);
      AddSubLayerRecords(run, subLines);
    }
    // Keeps the source codes in the order stratigraphy, petrography, field 6, genesis. The slashes
    // stay when a code is empty: "q" and "fS" alone give "q/fS//".
    SetFieldAt(*D, layer, 45,
               FieldAt(*S, from, 3) + "/" + petro + "/" + FieldAt(*S, from, 6) + "/" + FieldAt(*S, from, 5));

    // The error list belongs to the shared converter; without the Clear at the end, the messages
    // of this layer would appear again under the next one.
    if (!converter.ErrList().Empty()) {
      ACollected.Add("");
      ACollected.Add(GetResourceTextFmtWithColon(kMsgLayerWithBottom, {FloatToStrLocal(bottom)}) + " (" + petro + ")");
      ACollected.Add("");
      ACollected.AddStrings(converter.ErrList());
      converter.ErrList().Clear();
    }
    top = bottom;
  }
}

}  // namespace

// ---- Tables ----

namespace {

void DaboTables(TGClass_VarnikObject& ASource, TGClass_VarnikObject& ADestination) {
  // Copies the table by field name and returns source and destination, which the callers need for
  // the code fields that a copy by name cannot translate.
  const auto copy = [&](std::string_view from, std::string_view to) {
    ADestination.TABLES_AssignDataByFieldName(ASource, from, to, nullptr);
    return std::pair{ASource.TABLES_FindTable(from), ADestination.TABLES_FindTable(to)};
  };
  const auto drillingTables = copy("ASBBOHRL", "DABOBOHR");
  auto* const drillingFrom = drillingTables.first;
  auto* const drillingTo = drillingTables.second;
  // Source and target fields have different names here, so the code is read from the source
  // record. "Rotary" becomes "ROTARY", fits the row "Rotary" and is written to BVERF as SP.
  ForCopiedRecords(drillingFrom, drillingTo, [&](const TGClass_Record& from, TGClass_Record& to) {
    const std::string method = UpperCaseLocale(FieldNamed(*drillingFrom, from, "BLVERF"));
    const std::string tool = UpperCaseLocale(FieldNamed(*drillingFrom, from, "BLWERK"));
    WriteCode(*drillingTo, to, "BVERF", FindContained(kDrillingMethods, method));
    WriteCode(*drillingTo, to, "WERK", FindContained(kDrillingTools, tool));
  });
  const auto processTables = copy("ASBVERFL", "DABORIVF");
  auto* const processFrom = processTables.first;
  auto* const processTo = processTables.second;
  ForCopiedRecords(processFrom, processTo, [&](const TGClass_Record& from, TGClass_Record& to) {
    // The copy has already put the source code into VFCODE, so "bgb" is replaced by "BG", while a
    // code without a row stays as it was copied.
    WriteCode(*processTo, to, "VFCODE", FindExact(kProcessCodes, FieldNamed(*processFrom, from, "VFCODE")));
    if (const std::string v = FieldNamed(*processFrom, from, "VFKGVON"); !v.empty())
      SetFieldNamed(*processTo, to, "KVON", v);
    if (const std::string v = FieldNamed(*processFrom, from, "VFKGBIS"); !v.empty())
      SetFieldNamed(*processTo, to, "KBIS", v);
  });
  const auto pipeTables = copy("ASBROHRE", "DABOROHR");
  auto* const pipeFrom = pipeTables.first;
  auto* const pipeTo = pipeTables.second;
  ForCopiedRecords(pipeFrom, pipeTo, [&](const TGClass_Record& from, TGClass_Record& to) {
    WriteCode(*pipeTo, to, "ELCODE", FindExact(kPipeElements, FieldNamed(*pipeFrom, from, "ELCODE")));
    const std::string material = UpperCaseLocale(FieldNamed(*pipeFrom, from, "ELMAT"));
    // The material becomes a code in SPEZ, a field of another name, so a material without a row
    // leaves SPEZ as it was after the copy.
    WriteCode(*pipeTo, to, "SPEZ", FindContained(kPipeMaterials, material));
  });
  copy("ASBFILTR", "DABOFILT");
  copy("ASBSEINB", "DABOSEIN");
}

}  // namespace

void TGClass_VarnikObjectConverter::CONVERT_SEPToDABO(TGClass_VarnikObject& SourceObject,
                                                      const TStringList& APetroConvList,
                                                      const TStringList& AGeneseConvList,
                                                      const TStringList& AStratConvList, TStringList& AnErrList,
                                                      TLayerStatistic& AStatisticObj) {
  DaboGeneralData(SourceObject, *this);
  const std::string longName = SourceObject.GENDATA_GetFieldContent("LONGNAME");
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // The layer texts cannot be analysed without this dictionary, so its absence skips the layers
  // quietly and adds no message.
  if (registration != nullptr && registration->GetDictionaryByDescriptor("S3PETRO") != nullptr) {
    TStringList collected;
    DaboLayers(SourceObject, *this, APetroConvList, AGeneseConvList, AStratConvList, AStatisticObj, collected);
    // The heading with the long name is written just when a layer reported something. Messages are
    // added behind those already in the list, so one list can serve several objects.
    if (!collected.Empty()) {
      AnErrList.Add("");
      AnErrList.Add(longName + ": ");
      AnErrList.Add(std::string(50, '='));
      AnErrList.AddStrings(collected);
    }
  }
  DaboTables(SourceObject, *this);
}

}  // namespace varnik
