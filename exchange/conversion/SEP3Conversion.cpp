// The SEP to SEP3 run: the source key, the order of the steps, the master data of the SEP, SH
// and MVP keys and the error report of a layer block.
#include <array>
#include <string>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Master table of the destination, filled by field name in the SEP, SH and MVP steps. The object
// may lack it, so the steps that walk its records test the looked-up pointer first.
constexpr std::string_view kMaster = "S3STAMM";

// An absent table and an empty one count the same. The null test comes first, so a lookup result
// can be passed in directly.
bool HasRecords(const TGClass_Table* ATable) { return ATable != nullptr && ATable->RecordCount() > 0; }

}  // namespace

// Maps the descriptor of the source object to the key that steers the whole run, ignoring ASCII
// case, so "shstdagd" gives SH. An unlisted descriptor gives Other, which copies no master data
// and converts no layer block.
TSEP3SourceKey SEP3SourceKeyOf(std::string_view AObjectDescriptor) {
  // The array size must equal the number of rows. A size larger than the list would leave
  // value-initialized entries with an empty descriptor at the end, and these would take part in
  // the search.
  static constexpr std::array<std::pair<std::string_view, TSEP3SourceKey>, 12> kKeys = {{
      {"SSGKRZV1", TSEP3SourceKey::SepStandard},
      {"SSGSTDV1", TSEP3SourceKey::SepStandard},
      {"SSGBENV1", TSEP3SourceKey::SepStandard},
      {"BWSTDLOC", TSEP3SourceKey::SepStandard},
      {"GISABPSD", TSEP3SourceKey::SepStandard},
      {"SSGD4022", TSEP3SourceKey::SepStandard},
      {"SSGSENBL", TSEP3SourceKey::Senbl},
      {"SHSTDAGD", TSEP3SourceKey::SH},
      {"SSGMVPST", TSEP3SourceKey::MVP},
      {"GSANHA", TSEP3SourceKey::GSA},
      {"LGRBSTV2", TSEP3SourceKey::LGRB2},
      {"ABDBSEP3", TSEP3SourceKey::SEP3},
  }};
  for (const auto& [descriptor, key] : kKeys)
    if (SameTextAscii(descriptor, AObjectDescriptor)) return key;
  return TSEP3SourceKey::Other;
}

// ---- The run ----

void TGClass_VarnikObjectConverter::CONVERT_SEPToSEP3(TGClass_VarnikObject& SourceVarnikObject, TStringList& AnErrList,
                                                      TLayerStatistic& AStatisticObj,
                                                      const TGClass_ObjectConvertOptions* AObjectConvertOptions,
                                                      const TGClass_SvzCodeTransformer* ASvzTransformer) {
  // Positional initialization, so the order must follow the members of TSEP3ConversionRun. The run
  // holds references to the arguments and lives only as long as this call.
  TSEP3ConversionRun run{SourceVarnikObject,
                         SEP3SourceKeyOf(SourceVarnikObject.ObjectDescriptor()),
                         AnErrList,
                         AStatisticObj,
                         AObjectConvertOptions,
                         ASvzTransformer,
                         false,
                         {},
                         {}};
  // The structure is looked up first, and TABLES_TableNeeded is called only when this type knows
  // "S3SCHTIT".
  run.LayerTitle = TABLES_FindDataStructure("S3SCHTIT") != nullptr && TABLES_TableNeeded("S3SCHTIT") != nullptr;
  // Collects the codes that later decide about the second, interpreting pass over the layers.
  // Without a transformer or this dictionary the list stays empty and that pass does not take
  // place.
  if (ASvzTransformer != nullptr)
    if (const TGClass_SvzCodeTransformDictionary* klar = ASvzTransformer->GetDictionary("KLAR", "CODE", "S3STRAT"))
      klar->GetListForDestinationClass("I:", run.Interpretation);

  const TSEP3SourceKey key = run.Key;
  // A GSA source takes one of two routes. With "S3SCHTIT" in the destination it is converted into
  // this object like a SEP source; without it, the layers are converted inside the source object
  // and master data, samples, casing and soundings are skipped.
  const bool gsaWithTitle = key == TSEP3SourceKey::GSA && run.LayerTitle;
  // Master data come before the layers because these steps also store the long and short name that
  // SEP3_Report prints as the heading of the error list.
  switch (key) {
    case TSEP3SourceKey::SepStandard:
    case TSEP3SourceKey::Senbl:
    case TSEP3SourceKey::LGRB2:
      SEP3_SepMasterData(SourceVarnikObject, key);
      break;
    case TSEP3SourceKey::SH:
      SEP3_ShMasterData(SourceVarnikObject);
      SEP3_ShRestWater(SourceVarnikObject);
      break;
    case TSEP3SourceKey::MVP:
      SEP3_MvpMasterData(SourceVarnikObject);
      break;
    case TSEP3SourceKey::GSA:
      if (gsaWithTitle) SEP3_SepMasterData(SourceVarnikObject, key);
      break;
    default:
      break;
  }

  // GSA with a layer title has a ground water table of its own, which is copied by field name. For
  // the other sources the step works from the layer codes instead.
  if (gsaWithTitle) {
    if (HasRecords(SourceVarnikObject.TABLES_FindTable("GSAGRWS3")))
      TABLES_AssignDataByFieldName(SourceVarnikObject, "GSAGRWS3", "S3GRUNDW", nullptr);
  } else {
    SEP3_GroundWaterFromLayerCodes(run);
  }

  SEP3_LayerDescriptions(run);

  // Holds for every key except SEP3 and a GSA source without layer title, whose layers are
  // converted in place. Without options the three optional steps are skipped, but the qualified
  // recodes still run.
  if ((key != TSEP3SourceKey::GSA && key != TSEP3SourceKey::SEP3) || gsaWithTitle) {
    if (AObjectConvertOptions != nullptr && AObjectConvertOptions->Sampling()) SEP3_Samples(run);
    if (AObjectConvertOptions != nullptr && AObjectConvertOptions->Casing()) SEP3_WellConstruction(run);
    if (AObjectConvertOptions != nullptr && AObjectConvertOptions->DataSequences()) SEP3_Soundings(run);
    SEP3_QualifiedRecodes(run);
  }
}

// ---- Master data ----

bool TGClass_VarnikObjectConverter::SEP3_CopyWhenRuleNames(TGClass_VarnikObject& ASource, std::string_view ASourceTable,
                                                           std::string_view ADestination) {
  // A missing transformer and a transformer without dictionaries are treated alike: no rule names
  // the destination, so nothing is copied and the result is false.
  const TGClass_DictCodeTransformDictionaries* rules =
      FDictTransformer != nullptr ? FDictTransformer->GetDictCodeTransformDictionaries() : nullptr;
  if (rules == nullptr || !rules->HasDestination(ADestination)) return false;
  // Copy first, then recode: the transformation works on the pair of source and destination tables
  // and needs the destination records that the copy creates.
  TABLES_AssignDataByFieldName(ASource, ASourceTable, ADestination, nullptr);
  TransformTableCodes(ASource.TABLES_FindTable(ASourceTable), TABLES_FindTable(ADestination), false);
  return true;
}

// Fills the master table from the source's general data table, whatever its descriptor is. Without
// that structure the step ends before any name is stored.
void TGClass_VarnikObjectConverter::SEP3_SepMasterData(TGClass_VarnikObject& ASource, TSEP3SourceKey AKey) {
  const TGClass_TableStructure* general = ASource.TABLES_FindGenDataStructure();
  if (general == nullptr) return;
  const std::string from = general->GetStructureDescriptor();
  TABLES_AssignDataByFieldName(ASource, from, kMaster, nullptr);
  TransformTableCodes(ASource.TABLES_FindTable(from), TABLES_FindTable(kMaster), false);
  // The height system is set to "NN" only when the source names none and its coordinate system is
  // exactly "GK3"; a height system given in the source is not replaced here.
  if (ASource.GENDATA_GetFieldContent("HOEHENSYS").empty() && ASource.GENDATA_GetFieldContent("KOORDSYS") == "GK3")
    GENDATA_SetFieldContent("HSYS", "NN", true, false);
  // Kept in members rather than in the run, because SEP3_Report builds its heading from them after
  // the layers are converted.
  FSep3LocName = ASource.GENDATA_GetFieldContent("LONGNAME");
  FSep3ShortName = ASource.GENDATA_GetFieldContent("SHORTNAME");
  if (AKey == TSEP3SourceKey::LGRB2) SEP3_LgrbDrillingDate(ASource);
  // The same general data record can also carry archive and ground water values. These tables are
  // filled only when a recoding rule names them as a destination.
  for (std::string_view table : {"S3ARCHIV", "S3GRUNDW"}) SEP3_CopyWhenRuleNames(ASource, from, table);
  if (ASource.ObjectDescriptor() == "SSGD4022") SEP3_DinNotes(ASource);
}

// Turns a date text of the form year, month, day into "day.month.year" and fills gaps with a
// middle value. "19850712" becomes "12.07.1985", "19850700" becomes "15.07.1985", and both
// "19850000" and "1985" become "30.06.1985".
void TGClass_VarnikObjectConverter::SEP3_LgrbDrillingDate(TGClass_VarnikObject& ASource) {
  const std::string text = ASource.GENDATA_GetFieldContent("BOHRZ_VON");
  std::int32_t whole = 0;
  // Text that is empty, all zeros or not a whole number leaves "BZEITA" untouched.
  if (text.empty() || text == "00000000" || !TryParseInt32(text, whole)) return;
  const std::string year = CharSubstr(text, 0, 4);
  std::string month = CharSubstr(text, 4, 2);
  std::string day = CharSubstr(text, 6, 2);
  std::int32_t yearNumber = 0;
  // A year outside 1800 to 2015 ends the step without writing a date.
  if (!TryParseInt32(year, yearNumber) || yearNumber < 1800 || yearNumber > 2015) return;
  // A missing month makes the day meaningless, so both are replaced by the middle of the year.
  // This case must be tested before the missing day, which keeps the month.
  if (month == "00" || (month.empty() && day.empty())) {
    month = "06";
    day = "30";
  } else if (day == "00" || (!month.empty() && day.empty())) {
    day = "15";
  }
  if (TextToIntOrZero(day) > 30) day = "15";
  // Tested after the day, because a month above 12 replaces both parts: "19851305" gives
  // "30.06.1985".
  if (TextToIntOrZero(month) > 12) {
    month = "06";
    day = "30";
  }
  GENDATA_SetFieldContent("BZEITA", day + "." + month + "." + year, true, false);
}

// Appends three labelled values to the note field of the master record. With "A" in a memo field
// and the report number 12, the field becomes "A", a line break and "Tagesbericht: 12"; in a plain
// field the separator is a comma and a blank.
void TGClass_VarnikObjectConverter::SEP3_DinNotes(TGClass_VarnikObject& ASource) {
  const TGClass_Table* notes = ASource.TABLES_FindTable("D4022_01");
  TGClass_Table* master = TABLES_FindTable(kMaster);
  if (notes == nullptr || master == nullptr) return;
  const std::int32_t field = master->FindFieldIndex("NOTIZSTM");
  const std::string separator = IsMemoFieldAt(*master, field) ? "\r\n" : ", ";
  static constexpr std::pair<std::string_view, std::string_view> kNotes[] = {
      {"D_FACHAUFS", "Fachaufsicht: "}, {"D_TAGESBER", "Tagesbericht: "}, {"D_PRJNUM", "Projektnummer: "}};
  // Stops at the shorter of the two tables, so both record lookups stay within range.
  for (std::int32_t n = 0; n < notes->RecordCount() && n < master->RecordCount(); ++n) {
    const TGClass_Record& from = *notes->FindRecord(n);
    TGClass_Record& to = *master->FindRecord(n);
    for (const auto& [name, label] : kNotes) {
      const std::string value = FieldNamed(*notes, from, name);
      if (value.empty()) continue;
      SetFieldAt(*master, to, field, AppendBehind(FieldAt(*master, to, field), separator, std::string(label) + value));
    }
  }
}

namespace {

// Recodes to plain text through the system dictionaries; without a registration the result is
// empty.
std::string DictionaryPlainText(std::string_view ACode, std::string_view ADictionary) {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return {};
  return registration->TRANSLATE_Content(ACode, ADictionary, 0, Klartext, TSVO_TransOpts{});
}

// Gives the default long text of a code. A missing registration or dictionary yields an empty
// text, which the caller takes as nothing to add.
std::string DictionaryLongText(std::string_view ACode, std::string_view ADictionary) {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->GetDictionaryByDescriptor(ADictionary) : nullptr;
  return dictionary != nullptr ? dictionary->SEARCH_DefaultLong(ACode, false) : std::string();
}

}  // namespace

// Copies by field name first, then derives the fields that need more than a copy, and recodes
// last, since the loop still changes a source field that the recoding reads.
void TGClass_VarnikObjectConverter::SEP3_ShMasterData(TGClass_VarnikObject& ASource) {
  TABLES_AssignDataByFieldName(ASource, "SHSTMLOC", kMaster, nullptr);
  TGClass_Table* source = ASource.TABLES_FindTable("SHSTMLOC");
  TGClass_Table* master = TABLES_FindTable(kMaster);
  if (source != nullptr && master != nullptr) {
    const std::string separator = IsMemoFieldAt(*master, master->FindFieldIndex("NOTIZSTM")) ? "\r\n" : ", ";
    for (std::int32_t d = 0; d < master->RecordCount(); ++d) {
      TGClass_Record& to = *master->FindRecord(d);
      // Paired by record ID, not by position, because the copy leaves out records without values.
      TGClass_Record* from = source->FindRecordByRecordID(to.RecordID);
      if (from == nullptr) continue;
      const auto get = [&](std::string_view name) { return FieldNamed(*source, *from, name); };
      const auto set = [&](std::string_view name, std::string_view value) { SetFieldNamed(*master, to, name, value); };
      const auto addNote = [&](std::string_view label, std::string_view value) {
        set("NOTIZSTM",
            AppendBehind(FieldNamed(*master, to, "NOTIZSTM"), separator, std::string(label) + std::string(value)));
      };
      const std::string kind = get("AUFART_KRZ");
      // Cuts a list to its first code in the source record itself, so that the recoding after the
      // loop meets a single code: "A,B" becomes "A".
      if (kind.find(',') != std::string::npos)
        SetFieldNamed(*source, *from, "AUFART_KRZ", kind.substr(0, kind.find(',')));
      set("LOGMESS", get("GS_VON").empty() ? "0" : "1");
      // The remark replaces the note text, so it has to come before the labelled additions, which
      // append behind it.
      if (!get("BEMERK").empty()) set("NOTIZSTM", get("BEMERK"));
      if (const std::string special = get("SPEZ_KRZ"); !special.empty())
        addNote("SPEZIALUNTERSUCHUNG: ", DictionaryPlainText(special, "SHSPEZ"));
      for (const auto& [label, field] : {std::pair<std::string_view, std::string_view>{"ZWECK: ", "ZWECK"},
                                         {"GUTACHTEN-NR.: ", "GUTACHTNR"},
                                         {"LANGNAME: ", "LANGNAME"}})
        if (const std::string value = get(field); !value.empty()) addNote(label, value);
      if (const std::string project = DictionaryLongText(get("UP_KRZ"), "SHUP"); !project.empty())
        set("PROJEKT", AppendBehind(FieldNamed(*master, to, "PROJEKT"), ", ", project));
      set("AUFGEB", get("AUFTRAG"));
      set("BOHRPUNKTK", get("BPKTKARTE"));
      const std::string trust = get("VERTRAU");
      // An empty value counts as "V". The digits 1, 2 and 3 become V, N and F; other values pass
      // through unchanged.
      std::string confidence = trust.empty() ? "V" : trust;
      if (trust == "1") confidence = "V";
      if (trust == "2") confidence = "N";
      if (trust == "3") confidence = "F";
      set("VERTR", confidence);
      FSep3LocName = get("LONGNAME");
      set("LONGNAME", FSep3LocName);
      set("ANAME", FSep3LocName);
      FSep3ShortName = get("SHORTNAME");
      set("SHORTNAME", FSep3ShortName);
      set("AKBEZ", FSep3ShortName);
      if (!FSep3LocName.empty()) {
        // The last letter of the long name carries the kind of bore: W or B sets "BART", and B
        // sets "BZW" as well. The emptiness test above is required, since back() on an empty
        // string is undefined.
        const char last = FSep3LocName.back();
        if (last == 'W' || last == 'B') set("BART", "BA");
        if (last == 'B') set("BZW", "IG");
      }
      set("ARNUM", get("LFD_ARNUM"));
      // The leading digit of the easting tells the zone: "4" gives "GK4", other values give "GK3",
      // and an empty coordinate leaves the field as copied.
      if (const std::string x = get("XCOORD"); !x.empty()) set("KSYS", x.front() == '4' ? "GK4" : "GK3");
      set("HSYS", "NN");
    }
  }
  TransformTableCodes(source, master, false);
}

// Takes the rest water level from the first source record only. The level is checked before the
// table is requested, so an empty one adds no ground water record.
void TGClass_VarnikObjectConverter::SEP3_ShRestWater(TGClass_VarnikObject& ASource) {
  const TGClass_Table* source = ASource.TABLES_FindTable("SHSTMLOC");
  if (!HasRecords(source)) return;
  const std::string level = FieldNamed(*source, *source->FindRecord(0), "RUHEWASSER");
  if (level.empty()) return;
  TGClass_Table* water = TABLES_TableNeeded("S3GRUNDW");
  if (water == nullptr) return;
  SetFieldNamed(*water, *water->AppendObjectRecord(false), "GWR", level);
}

// Fills the master records, then the further tables that the same source record can feed. The
// names are written twice, under the long and the short field names of the destination.
void TGClass_VarnikObjectConverter::SEP3_MvpMasterData(TGClass_VarnikObject& ASource) {
  TABLES_AssignDataByFieldName(ASource, "SSGMVPST", kMaster, nullptr);
  const TGClass_Table* source = ASource.TABLES_FindTable("SSGMVPST");
  TGClass_Table* master = TABLES_FindTable(kMaster);
  if (source == nullptr) return;
  if (master != nullptr)
    for (std::int32_t d = 0; d < master->RecordCount(); ++d) {
      TGClass_Record& to = *master->FindRecord(d);
      const TGClass_Record* from = source->FindRecordByRecordID(to.RecordID);
      if (from == nullptr) continue;
      FSep3LocName = FieldNamed(*source, *from, "LONGNAME");
      FSep3ShortName = FieldNamed(*source, *from, "SHORTNAME");
      for (std::string_view name : {"LONGNAME", "ANAME"}) SetFieldNamed(*master, to, name, FSep3LocName);
      for (std::string_view name : {"SHORTNAME", "AKBEZ"}) SetFieldNamed(*master, to, name, FSep3ShortName);
    }
  TransformTableCodes(source, master, false);
  const TGClass_DictCodeTransformDictionaries* rules =
      FDictTransformer != nullptr ? FDictTransformer->GetDictCodeTransformDictionaries() : nullptr;
  if (rules == nullptr || !HasRecords(source)) return;
  // A table is filled only when a rule names it and the first source record has a value in at
  // least one of the rule's source fields. This avoids copying into tables for which the source
  // holds nothing.
  for (std::string_view table : {"S3ARCHIV", "S3GRUNDW", "S3SNDREG", "S3SCHTIT", "S3ASBSTM"}) {
    if (!rules->HasDestination(table)) continue;
    TStringList fields;
    rules->DestinationSrcFieldList(table, fields);
    bool filled = false;
    // The part of the rule's field entry behind the dot is the field name to look up. Once one
    // value is found, the short circuit skips further reads.
    for (const std::string& field : fields)
      filled = filled || !FieldNamed(*source, *source->FindRecord(0), CopyAfterChar(field, U'.', true)).empty();
    if (filled) SEP3_CopyWhenRuleNames(ASource, "SSGMVPST", table);
  }
}

// ---- The report ----

void TGClass_VarnikObjectConverter::SEP3_Report(TSEP3ConversionRun& ARun) {
  // Writes the object's names as an underlined heading, followed by the collected lines. With both
  // names the heading is "long|short: ". The collected list is not emptied, so a second call would
  // repeat it.
  const std::string heading = FSep3ShortName.empty() ? FSep3LocName + ": " : FSep3LocName + "|" + FSep3ShortName + ": ";
  ARun.AnErrList.Add("");
  ARun.AnErrList.Add(heading);
  // Counted in characters, not bytes, so that the underline is as long as a heading with umlauts.
  ARun.AnErrList.Add(std::string(static_cast<std::size_t>(CharLength(heading)), '='));
  ARun.AnErrList.Add("");
  ARun.AnErrList.AddStrings(ARun.ErrorList);
}

}  // namespace varnik
