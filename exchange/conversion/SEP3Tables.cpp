// The SEP to SEP3 steps beside master data and layers: ground water from the layer codes,
// samples, well construction with its pipe materials, soundings and the qualified recodes.
#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/ProcessInfo.h"
#include "core/util/SymbolPictures.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/LogPictures.h"

namespace varnik {

namespace {

// Each conversion step reads the source object and its key from ARun, picks table names by that
// key and fills S3 tables. The ground-water step builds its records from calculated marks instead
// of copying, may write into the source object, and shortens the additions of the source's layer
// rows. The other table steps copy by field name, and some then recode through TransformTableCodes
// with the transformer held in FDictTransformer. The qualified recodes work on rows that are
// already there, so they belong after the copying steps.
bool HasRecords(const TGClass_Table* ATable) { return ATable != nullptr && ATable->RecordCount() > 0; }

// The items of an additions text that begin with the prefix and hold ")" (both case-sensitive).
std::vector<std::string> PrefixItems(std::string_view AAdditions, std::string_view APrefix) {
  TStringList parts;
  SplitAtChar(AAdditions, U',', parts, true, true);
  std::vector<std::string> items;
  // Without a ")" an item is not treated as a ground-water entry, so it is neither matched to a
  // mark nor removed from the additions later.
  for (const std::string& part : parts)
    if (part.starts_with(APrefix) && part.find(')') != std::string::npos) items.push_back(part);
  return items;
}

// The depth as the additions write it: the regional form with "," read as ".".
std::string AdditionsDepthText(double ADepth) { return ReplaceAll(FloatToStrLocal(ADepth), ",", "."); }

// The result points into AItems, so it is valid only while that vector lives unchanged; callers
// copy the text out.
const std::string* FirstItemHolding(const std::vector<std::string>& AItems, std::string_view AText) {
  for (const std::string& item : AItems)
    if (item.find(AText) != std::string::npos) return &item;
  return nullptr;
}

// A date of a mark's text: a four-character year from 1901 to this year as 1 January, else the
// regional date form; false for any other text.
bool MarkDate(std::string_view AText, double& ADate) {
  std::int32_t year = 0;
  // "1998" becomes 1 January 1998, while "1900" or a year still to come falls through to the
  // regional date form.
  if (CharLength(AText) == 4 && TryParseInt32(AText, year)) {
    TDateTimeParts now{};
    TryDecodeDateTime(LocalNowDateTime(), now);
    if (year > 1900 && year <= now.Year) return TryEncodeDate(year, 1, 1, ADate);
  }
  return TryTextToDate(AText, CurrentLocaleSettings(), ADate);
}

// The additions without their ground-water items, with empty parts closed up.
std::string WithoutGroundWaterItems(std::string text) {
  // The item list is built once per prefix and owns its strings, so replacing text inside the loop
  // cannot disturb the iteration.
  for (std::string_view prefix : {"gw", "sik", "ow"})
    for (const std::string& item : PrefixItems(text, prefix)) text = ReplaceAll(text, item, "");
  // One pass is not enough for longer runs of commas: "a,,,b" first becomes "a,,b" and only then
  // "a,b". Commas left at either end are cut afterwards.
  if (text.empty()) return text;
  while (text.find(",,") != std::string::npos) text = ReplaceAll(text, ",,", ",");
  while (text.starts_with(',')) text.erase(0, 1);
  while (text.ends_with(',')) text.pop_back();
  return text;
}

// The column of a mark's depth by its kind, each written only while empty.
constexpr std::pair<std::uint8_t, std::int32_t> kDepthColumns[] = {{1, 2}, {2, 3}, {3, 4}, {13, 5}, {4, 6}};
// The kinds that name the level, written only while the level (column 2) is empty.
struct TLevelKind {
  std::uint8_t Kind;
  // Column receives the depth and Code goes to column 9 beside it.
  std::int32_t Column;
  std::string_view Code;
};
constexpr TLevelKind kLevelKinds[] = {{11, 4, "gwa"}, {12, 2, "gwg"}, {14, 2, "ow"}};

// An empty name means the key has no layer table for this step, and the caller stops before
// touching anything. GSA and SEP3 share a layer table although their water records go to different
// tables.
std::string GroundWaterLayerTable(TSEP3SourceKey AKey) {
  switch (AKey) {
    case TSEP3SourceKey::SepStandard:
    case TSEP3SourceKey::Senbl:
      return "SSGSVGEO";
    case TSEP3SourceKey::SH:
      return "SHSVZV01";
    case TSEP3SourceKey::GSA:
    case TSEP3SourceKey::SEP3:
      return "GSASCHGE";
    case TSEP3SourceKey::MVP:
      return "MVPSVGEO";
    case TSEP3SourceKey::LGRB2:
      return "LGR2SVDA";
    default:
      return {};
  }
}

}  // namespace

// ---- Ground water from layer codes ----

void TGClass_VarnikObjectConverter::SEP3_GroundWaterFromLayerCodes(TSEP3ConversionRun& ARun) {
  // Writes one water record per layer that carries marks. The depths go to columns by mark kind,
  // the latest date to column 7, and the addition items of marks that found no column to column
  // 18.
  TGClass_VarnikObject& source = ARun.Source;
  const std::string layerTableName = GroundWaterLayerTable(ARun.Key);
  if (layerTableName.empty()) return;
  TSVO_GWaterPics pictures;
  std::int32_t drawType = 0;
  GWATER_CalculatePictures(source, layerTableName, pictures, drawType, CWB_GWSet{});
  // These are borrowed pointers to the entries of pictures, and a kind changed through them
  // further down is changed in the picture itself.
  std::vector<TSVO_GWaterPic*> marks;
  for (TSVO_GWaterPic* mark : pictures)
    if (mark != nullptr && mark->SNumb >= 0) marks.push_back(mark);
  // Leaving here, before the water table is cleared, keeps its existing records when no layer has
  // a mark.
  if (marks.empty()) return;
  // Sorted as text, so "10" comes before "2".
  std::vector<std::string> layerNumbers;
  for (const TSVO_GWaterPic* mark : marks) {
    std::string number = std::to_string(mark->SNumb);
    if (std::find(layerNumbers.begin(), layerNumbers.end(), number) == layerNumbers.end())
      layerNumbers.push_back(std::move(number));
  }
  std::sort(layerNumbers.begin(), layerNumbers.end());

  // For GSA without LayerTitle and for SEP3 the records go into the source object; in the
  // remaining cases they go into this object.
  TGClass_Table* water = nullptr;
  if (ARun.Key == TSEP3SourceKey::GSA && !ARun.LayerTitle)
    water = source.TABLES_TableNeeded("GSAGRWS3");
  else if (ARun.Key == TSEP3SourceKey::SEP3)
    water = source.TABLES_TableNeeded("S3GRUNDW");
  else
    water = TABLES_TableNeeded("S3GRUNDW");
  if (water == nullptr) return;
  // Old records are dropped first, so the table ends up with just the records built below.
  water->ClearRecords();
  water->GetTableData()->WasUpdateC = true;

  TGClass_Table* layers = source.TABLES_FindTable(layerTableName);
  const std::int32_t depthField =
      layers != nullptr && layers->TableStructure() != nullptr ? layers->TableStructure()->GetDepthToFldNr() : -1;
  // An index outside the table gives nullptr. The first layer relies on this when it asks for the
  // row above it, index -1.
  const auto layerRow = [&](std::int32_t AIndex) -> TGClass_Record* {
    return layers != nullptr && AIndex >= 0 && AIndex < layers->RecordCount() ? layers->FindRecord(AIndex) : nullptr;
  };
  const auto additionsOf = [&](std::int32_t AIndex) {
    const TGClass_Record* row = layerRow(AIndex);
    return row != nullptr ? FieldNamed(*layers, *row, "ZUSATZ") : std::string();
  };

  for (const std::string& number : layerNumbers) {
    const std::int32_t layer = TextToIntOrZero(number);
    TGClass_Record& G = *water->AppendObjectRecord(false);
    std::vector<TSVO_GWaterPic*> ofLayer;
    for (TSVO_GWaterPic* mark : marks)
      if (mark->SNumb == layer) ofLayer.push_back(mark);
    // This is a copy taken before the row is changed, and it serves the kind decision, the
    // leftover items and the final rewrite alike.
    const std::string additions = additionsOf(layer);
    // Several marks of kind 1 would compete for column 2, so the first is moved to kind 2 or 3 by
    // its place among the "gw" items. With items "gw(1.2)" and "gw(3.4)" and a first mark at 3.4,
    // the hit is at index 1, so the mark becomes kind 3 and goes to column 4. The next mark of
    // kind 1 then takes column 2. Without a matching item the kind stays as it is.
    if (std::count_if(ofLayer.begin(), ofLayer.end(), [](const TSVO_GWaterPic* m) { return m->GWType == 1; }) > 1) {
      const std::vector<std::string> items = PrefixItems(additions, "gw");
      TSVO_GWaterPic* first =
          *std::find_if(ofLayer.begin(), ofLayer.end(), [](const TSVO_GWaterPic* m) { return m->GWType == 1; });
      const std::string depth = AdditionsDepthText(first->LG);
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].find(depth) != std::string::npos) {
          first->GWType = i == 0 ? 2 : 3;
          break;
        }
    }
    // The test reads the record itself, so a later mark sees what earlier marks of the same layer
    // have written. The order of the marks thus decides which one gets a column.
    const auto empty = [&](std::int32_t APosition) { return FieldAt(*water, G, APosition).empty(); };
    const auto set = [&](std::int32_t APosition, std::string_view AValue) { SetFieldAt(*water, G, APosition, AValue); };
    bool dated = false;
    double latest = 0;
    std::vector<TSVO_GWaterPic*> remaining;
    for (TSVO_GWaterPic* mark : ofLayer) {
      const std::string depth = FloatToStrFixedPoint(mark->LG, 2);
      bool used = false;
      // No kind occurs twice in this table or again in kLevelKinds, so one mark fills at most one
      // depth column.
      for (const auto& [kind, column] : kDepthColumns)
        if (mark->GWType == kind && empty(column)) {
          set(column, depth);
          used = true;
        }
      // Kind 11 writes column 4 and leaves column 2 empty, so a following mark of kind 12 or 14
      // can still set the level and replace the code in column 9.
      for (const auto& [kind, column, level] : kLevelKinds)
        if (mark->GWType == kind && empty(2)) {
          set(column, depth);
          set(9, level);
          used = true;
        }
      // A mark without a free column is kept for column 18, and its date does not count.
      if (!used) {
        remaining.push_back(mark);
        continue;
      }
      double date = 0;
      // The flag lets the first date through whatever its value; after that only a later one
      // replaces it. Marks with "1998" and "2003" leave 1 January 2003.
      if (MarkDate(mark->Txt, date) && (!dated || date > latest)) {
        latest = date;
        dated = true;
      }
    }
    // A record with a value in column 3 or 4 but no level gets the depth of the row above as its
    // level, with "ts" in column 9. If the row above ends at 4.5, column 2 becomes 4.50; the first
    // layer gets zero.
    if (empty(2) && (!empty(3) || !empty(4))) {
      const TGClass_Record* above = layerRow(layer - 1);
      // NaN is the one value that differs from itself, so the top == top test below turns it into
      // zero.
      const double top = above != nullptr ? above->GetValueReal(depthField) : 0.0;
      set(2, FloatToStrFixedPoint(top == top ? top : 0.0, 2));
      set(9, "ts");
    }
    if (dated) set(7, DateToDottedText(latest));
    if (!remaining.empty()) {
      TStringList found;
      // The outer loop runs over the prefixes, so column 18 lists the items grouped by prefix and
      // not in the order of the marks.
      for (std::string_view prefix : {"gw", "ow", "sik"}) {
        const std::vector<std::string> items = PrefixItems(additions, prefix);
        for (const TSVO_GWaterPic* mark : remaining)
          if (const std::string* item = FirstItemHolding(items, AdditionsDepthText(mark->LG))) found.Add(*item);
      }
      set(18, JoinNonEmptyLines(found, ","));
    }
    // This changes the source's layer row. All complete items of the three prefixes go, including
    // those that matched no mark, so it has to come after the last use of the items.
    if (TGClass_Record* row = layerRow(layer))
      SetFieldNamed(*layers, *row, "ZUSATZ", WithoutGroundWaterItems(additions));
  }
}

// ---- Samples, well construction, soundings ----

void TGClass_VarnikObjectConverter::SEP3_CopyAndTransform(TGClass_VarnikObject& ASource, std::string_view ASourceTable,
                                                          std::string_view ADestination,
                                                          const TStringList* AChangeList) {
  // The copy comes first because the recoding pairs the rows of both tables by record ID and finds
  // nothing to do in an empty destination. Without a held transformer only the copy takes effect.
  TABLES_AssignDataByFieldName(ASource, ASourceTable, ADestination, AChangeList);
  TransformTableCodes(ASource.TABLES_FindTable(ASourceTable), TABLES_FindTable(ADestination), false);
}

// Only LGRB2 samples are recoded here. Every key other than SH and LGRB2 reads SSGPROBE.
void TGClass_VarnikObjectConverter::SEP3_Samples(TSEP3ConversionRun& ARun) {
  if (ARun.Key == TSEP3SourceKey::SH)
    TABLES_AssignDataByFieldName(ARun.Source, "SHPROBEN", "S3PROBEN", nullptr);
  else if (ARun.Key == TSEP3SourceKey::LGRB2)
    SEP3_CopyAndTransform(ARun.Source, "LGR2PROB", "S3PROBEN");
  else
    TABLES_AssignDataByFieldName(ARun.Source, "SSGPROBE", "S3PROBEN", nullptr);
}

namespace {

// Pipe materials of the older keys and their SEP3 codes; compared with case.
constexpr std::pair<std::string_view, std::string_view> kPipeMaterials[] = {
    {"Asbestzement", "asze"},
    {"Beton", "bt"},
    {"Edelstahl", "est"},
    {"Eisen", "fe"},
    {"Gummi", "gum"},
    {"HDPE", "hdpe"},
    {"Kunststoff", "k"},
    {"Kupfer", "cu"},
    {"Messing", "mess"},
    {"PE", "pe"},
    {"PA6", "pa"},
    {"OBO", "prholz"},
    {"PS", "ps"},
    {"PTFE", "ptfe"},
    {"PVC", "pvc"},
    {"Sonstige", "sonst"},
    {"Stahl", "st"},
    {"Stahl verzinkt", "zn"},
    {"HAGUSTA", "sgum"},
    {"V2a", "2V"},
    {"V4a", "4V"},
    {"Zink", "zink"},
};

}  // namespace

// SepStandard, MVP and Senbl share the ASB tables and get extra work on filters and pipes. SH and
// LGRB2 are plain table-by-table copies with recoding, and other keys leave the well tables alone.
void TGClass_VarnikObjectConverter::SEP3_WellConstruction(TSEP3ConversionRun& ARun) {
  TGClass_VarnikObject& source = ARun.Source;
  const TSEP3SourceKey key = ARun.Key;
  if (key == TSEP3SourceKey::SepStandard || key == TSEP3SourceKey::MVP || key == TSEP3SourceKey::Senbl) {
    const bool senbl = key == TSEP3SourceKey::Senbl;
    // Each entry joins two field names with "|". ROHRKENN and MKZ both pair with INVKENN, and only
    // the filter copy uses the list.
    const TStringList renames{"SCHLITZW|INVSCHLITZ", "ROHRKENN|INVKENN", "MKZ|INVKENN",      "MESART|INVMSART",
                              "GWLNR|INVGWTYP",      "HYDEINH|INVGWHYD", "GWSTOCK|INVGWSTOC"};
    SEP3_CopyAndTransform(source, senbl ? "SENFILTR" : "ASBFILTR", "S3ASBFI", &renames);
    // Senbl falls back to ASBBOHRL when the source has no SENBOHRL table.
    SEP3_CopyAndTransform(source, senbl && source.TABLES_FindTable("SENBOHRL") != nullptr ? "SENBOHRL" : "ASBBOHRL",
                          "S3ASBBL");
    SEP3_CopyAndTransform(source, "ASBROHRE", "S3ASBRO");
    SEP3_CopyAndTransform(source, "ASBSEINB", "S3ASBSE");
    SEP3_CopyAndTransform(source, "ASBSTAMM", "S3ASBSTM");
    SEP3_CopyAndTransform(source, "ASBVERFL", "S3ASBVF");
    // Runs on the copied and recoded pipes. The whole value is compared with case, so "Stahl
    // verzinkt" becomes "zn" and not "st", and a value already in code form such as "pe" stays.
    if (TGClass_Table* pipes = TABLES_FindTable("S3ASBRO"); pipes != nullptr && TABLES_FindDataStructure("S3ASBRO")) {
      const std::int32_t material = pipes->FindFieldIndex("ELMAT");
      for (std::int32_t i = 0; i < pipes->RecordCount(); ++i) {
        TGClass_Record& record = *pipes->FindRecord(i);
        const std::string value = FieldAt(*pipes, record, material);
        if (value.empty()) continue;
        for (const auto& [from, to] : kPipeMaterials)
          if (value == from) {
            SetFieldAt(*pipes, record, material, to);
            break;
          }
      }
    }
    if (source.ObjectDescriptor() == "SSGD4022") {
      const TGClass_Table* din = source.TABLES_FindTable("D4022_02");
      TGClass_Table* filters = TABLES_FindTable("S3ASBFI");
      if (HasRecords(din) && filters != nullptr) {
        const TGClass_Record& first = *din->FindRecord(0);
        // The first D4022_02 record holds three numbered filter sections. Each one looks for
        // copied filter rows with exactly its begin and end, and supplies their INVMBEG value.
        for (std::int32_t i = 1; i <= 3; ++i) {
          const std::string n = std::to_string(i);
          const double top = first.GetValueReal(din->FindFieldIndex("D_ABOKPR" + n));
          const double from = first.GetValueReal(din->FindFieldIndex("D_ABFIVON" + n));
          const double to = first.GetValueReal(din->FindFieldIndex("D_ABFIBIS" + n));
          const std::int32_t begin = filters->FindFieldIndex("INVZBEG");
          const std::int32_t end = filters->FindFieldIndex("INVZEND");
          const std::int32_t measured = filters->FindFieldIndex("INVMBEG");
          for (std::int32_t r = 0; r < filters->RecordCount(); ++r) {
            TGClass_Record& record = *filters->FindRecord(r);
            // A NaN on either side also counts as unequal, so such a section matches no row.
            if (record.GetValueReal(begin) != from || record.GetValueReal(end) != to) continue;
            // Existing values win, so of two sections with the same range the first non-empty one
            // stays. Nothing is written if the filter table has no INVMBEG field.
            if (!FieldAt(*filters, record, measured).empty() || measured < 0) continue;
            SetFieldAt(*filters, record, measured, FloatToStrFixedPoint(top, 4));
            record.SetRecordState(trst_update);
          }
        }
      }
    }
    return;
  }
  // The three lists run in parallel: the same index must mean the same kind of table in each, as
  // SHABOHRL and LGR2BOHR both lead to S3ASBBL.
  static constexpr std::string_view kDestinations[] = {"S3ASBFI", "S3ASBBL",  "S3ASBRO",
                                                       "S3ASBSE", "S3ASBSTM", "S3ASBVF"};
  static constexpr std::string_view kSh[] = {"SHAFILTR", "SHABOHRL", "SHAROHRE", "SHASEINB", "SHASTAMM", "SHAVERFL"};
  static constexpr std::string_view kLgrb[] = {"LGR2FILT", "LGR2BOHR", "LGR2ROHR", "LGR2SEIN", "LGR2BSTM", "LGR2VERF"};
  // The loop treats whatever is not SH as LGRB2, so other keys have to leave here.
  if (key != TSEP3SourceKey::SH && key != TSEP3SourceKey::LGRB2) return;
  for (std::size_t i = 0; i < std::size(kDestinations); ++i)
    SEP3_CopyAndTransform(source, key == TSEP3SourceKey::SH ? kSh[i] : kLgrb[i], kDestinations[i]);
}

// Registers and values are copied as a pair without recoding, and keys not named here have no
// soundings to copy.
void TGClass_VarnikObjectConverter::SEP3_Soundings(TSEP3ConversionRun& ARun) {
  const char* registers = nullptr;
  const char* values = nullptr;
  if (ARun.Key == TSEP3SourceKey::SepStandard || ARun.Key == TSEP3SourceKey::Senbl) {
    registers = "SONDREG";
    values = "SONDDATA";
  } else if (ARun.Key == TSEP3SourceKey::SH) {
    registers = "SHSNDREG";
    values = "SHSNDDAT";
  } else if (ARun.Key == TSEP3SourceKey::LGRB2) {
    registers = "LGR2SNDR";
    values = "LGR2SNDD";
  } else {
    return;
  }
  TABLES_AssignDataByFieldName(ARun.Source, registers, "S3SNDREG", nullptr);
  TABLES_AssignDataByFieldName(ARun.Source, values, "S3SNDDAT", nullptr);
}

void TGClass_VarnikObjectConverter::SEP3_QualifiedRecodes(TSEP3ConversionRun& ARun) {
  if (FDictTransformer == nullptr) return;
  const TGClass_DictCodeTransformDictionaries* rules = FDictTransformer->GetDictCodeTransformDictionaries();
  if (rules == nullptr) return;
  TStringList pairs;
  rules->GetSourceTabList(pairs);
  // An entry "A|B" recodes B from A. Without a bar, npos + 1 wraps to 0 and both names are the
  // whole entry. Passing true limits the run to rules whose input field carries a table name.
  for (const std::string& pair : pairs) {
    const std::size_t bar = pair.find('|');
    TransformTableCodes(ARun.Source.TABLES_FindTable(pair.substr(0, bar)), TABLES_FindTable(pair.substr(bar + 1)),
                        true);
  }
}

}  // namespace varnik
