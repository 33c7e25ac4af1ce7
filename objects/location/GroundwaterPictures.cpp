// Groundwater pictures of an object: the calculations by table kind, the standard-specific
// tables and fields, and the groundwater statements read out of coded layer texts.
#include "objects/location/GroundwaterPictures.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "objects/location/LogPictures.h"
#include "core/text/ConvertError.h"
#include "core/text/DateFormats.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "model/definitions/GroundwaterCalculations.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Labels begin with a carriage return, which moves their text to a line of its own.
constexpr std::string_view kCR = "\r";
constexpr std::int32_t kGeneralDataTableType = 1;
constexpr std::int32_t kLayerTableType = 2;
// HasSEP1LayerTable tries this table type only when the object has no structure of
// kLayerTableType.
constexpr std::int32_t kFallbackLayerTableType = 19;

// Kinds from dictionaries are plain integers, so they are clamped to the byte a picture stores: -3
// becomes 0 and 300 becomes 255. A bare cast would turn 300 into 44, which could be mistaken for
// another kind.
std::uint8_t KindByte(std::int32_t AKind) {
  return static_cast<std::uint8_t>(AKind < 0 ? 0 : (AKind > 255 ? 255 : AKind));
}

// Every picture is created here, and the collection takes over its ownership. ASNumb is the row
// index the picture came from, or -1 when the caller ties it to no row. AKindText stands last
// because only coded layer texts supply it, although the picture's constructor expects it before
// the two texts.
void AddPicture(TSVO_GWaterPics& GWPics, double ADepth, std::int32_t AKind, std::string ATxt, std::string ATxt2,
                std::int32_t ASNumb, const IVarnikFieldDef* AField, std::int32_t AColor = GWColorNone,
                std::string AKindText = {}) {
  GWPics.Insert(std::make_unique<TSVO_GWaterPic>(ADepth, KindByte(AKind), std::move(AKindText), std::move(ATxt),
                                                 std::move(ATxt2), ASNumb, AColor, AField));
}

// Empty text stays empty instead of becoming a lone carriage return. RunGW depends on this when it
// tests whether a label is empty.
std::string WithCR(std::string_view AText) {
  return AText.empty() ? std::string() : std::string(kCR) + std::string(AText);
}

// A date and a time joined as the labels show them: the time after a carriage return when there
// is no date, else after two blanks.
std::string DateTimeLabel(std::string_view ADate, std::string_view ATime) {
  // "03.05.2020" and "10:30h" give a carriage return followed by "03.05.2020  10:30h"; the time
  // alone gives a carriage return and "10:30h". With neither, the label stays empty.
  std::string label = WithCR(ADate);
  if (!ATime.empty()) {
    label += label.empty() ? kCR : std::string_view("  ");
    label += ATime;
  }
  return label;
}

// A stored date shown in the locale's day order; empty for an empty or broken date (no error is
// raised while pictures are made).
std::string DateDisplay(const TGClass_Record& ARecord, std::int32_t AField) {
  // A negative index means the table has no such field, which is treated like an empty date.
  if (AField < 0) return {};
  try {
    return ARecord.GetValueDateDisplay(AField);
  } catch (const EConvertError&) {
    return {};
  }
}

// One table of the object with its field indexes looked up by name.
class TGWTable {
 public:
  // The table may be missing. HasRows, RowCount and Field allow for that, and since Field then
  // answers -1, FieldDef and Dictionary give null. Row and Language need an existing table, which
  // holds inside a loop up to RowCount.
  TGWTable(const TGClass_VarnikObject& AObject, std::string_view ADescriptor)
      : FTable(AObject.TABLES_FindTable(ADescriptor)) {}

  bool HasRows() const { return FTable != nullptr && FTable->RecordCount() > 0; }
  std::int32_t RowCount() const { return FTable != nullptr ? FTable->RecordCount() : 0; }
  TGClass_Record& Row(std::int32_t i) const { return *FTable->GetRecord(i); }
  std::int32_t Field(std::string_view AName) const { return FTable != nullptr ? FTable->FindFieldIndex(AName) : -1; }
  const TGClass_FieldDef* FieldDef(std::int32_t AField) const {
    // An index of -1 gives null, so the result of Field can be passed straight in without a check.
    return AField >= 0 ? FTable->GetFieldDefs()->FieldDef(AField) : nullptr;
  }
  std::uint16_t Language() const {
    const TGClass_TableStructure* structure = FTable->GetTableStructure();
    return structure != nullptr ? structure->GetDescription()->Tab_Language() : 0;
  }
  // The loaded dictionary of a field; null when the field has none.
  TGClass_Dictionary* Dictionary(std::int32_t AField) const {
    // The order of the tests below matters: DICT_GetDictDesc fills the descriptor that
    // HasRegistrationItem then looks up, and the dictionary is loaded only once both have
    // succeeded.
    std::string descriptor;
    const TGClass_FieldDef* field = FieldDef(AField);
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (field == nullptr || registration == nullptr || !field->DICT_GetDictDesc(descriptor) ||
        !registration->HasRegistrationItem(descriptor))
      return nullptr;
    return registration->LoadStreamDictionary(descriptor);
  }
  TGClass_Table* Table() const { return FTable; }

 private:
  TGClass_Table* FTable;
};

// Checks the index first, so a field the table lacks counts as having no value and the record is
// never asked for a negative index.
bool HasValue(const TGClass_Record& ARecord, std::int32_t AField) {
  return AField >= 0 && !ARecord.GetValueEmpty(AField);
}

std::string ValueOf(const TGClass_Record& ARecord, std::int32_t AField) {
  return AField >= 0 ? ARecord.GetValue(AField) : std::string();
}

// An unknown code and a code without a graphic both give 0, so a caller that must tell them apart
// has to test the definition itself, as RunOENORM does.
std::int32_t GraphicTypeOf(const TGClass_DictionaryCodeDef* ADefinition) {
  const TGClass_DictionaryCodeGraphic* graphic = ADefinition != nullptr ? ADefinition->Graphic() : nullptr;
  return graphic != nullptr ? graphic->GraphicType() : 0;
}

// Counts the whole collection, not only what the current run added: pictures from an earlier step,
// such as AddSignFields, make the answer true as well.
bool HasPictures(const TSVO_GWaterPics& GWPics) { return GWPics.Count() > 0; }

// ---- Type runs ----

bool RunGWTYPE(const TGWTable& T, TSVO_GWaterPics& GWPics) {
  const std::int32_t typeField = T.Field("GWTYPE");
  const std::int32_t depthField = T.Field("WDSTGW");
  const TGClass_Dictionary* dictionary = T.Dictionary(typeField);
  // Without the dictionary no kind can be determined, and without the depth field there is no
  // position, so the run gives up before adding anything.
  if (dictionary == nullptr || depthField < 0) return false;
  const std::int32_t dateField = T.Field("WDTGW");
  const std::int32_t timeField = T.Field("WTMGW");
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    // A code the dictionary does not know still yields a picture, of kind 0.
    const std::int32_t kind = GraphicTypeOf(dictionary->SEARCH_CodeDef(ValueOf(row, typeField), T.Language()));
    std::string label = DateDisplay(row, dateField);
    if (timeField >= 0) {
      if (!label.empty()) label += ' ';
      label += ValueOf(row, timeField);
    }
    AddPicture(GWPics, row.GetValueReal(depthField), kind, WithCR(label), {}, i, T.FieldDef(depthField));
  }
  return HasPictures(GWPics);
}

// Shortens the date to day and month, 24.12.2019 to "24/12". A date that cannot be read gives
// empty text, so one bad row does not stop the drawing.
std::string DayMonth(std::string_view ADottedDate) {
  try {
    return FormatDottedDateText(ADottedDate, "DD/MM");
  } catch (const EConvertError&) {
    return {};
  }
}

bool RunDrillWaterlevels(const TGWTable& T, TSVO_GWaterPics& GWPics) {
  const std::int32_t dateField = T.Field("DRILLDATE");
  const std::int32_t startField = T.Field("WLSTART");
  const std::int32_t endField = T.Field("WLEND");
  const std::int32_t holeField = T.Field("BHDEPTH");
  // All four fields are required, because each row combines a date, two levels and a hole depth.
  if (dateField < 0 || startField < 0 || endField < 0 || holeField < 0) return false;
  const TGClass_FieldDef* field = T.FieldDef(startField);
  // The hole depth reached in one row is where the next row starts. With BHDEPTH 5 and then 12,
  // the first row is drawn at 0 and 5, the second at 5 and 12. The levels themselves appear only
  // as text.
  double startDepth = 0;
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    // A row without a date is skipped entirely and leaves startDepth alone, so the next dated row
    // continues from the last known hole depth.
    if (!HasValue(row, dateField)) continue;
    const std::string label = std::string(kCR) + DayMonth(row.GetValue(dateField));
    AddPicture(GWPics, startDepth, 8, label, FloatToStrFixedLocal(row.GetValueReal(startField), 2), i, field);
    // Without a hole depth the row keeps its start picture but gets no end, and the following row
    // starts at the same depth again.
    if (!HasValue(row, holeField)) continue;
    startDepth = row.GetValueReal(holeField);
    AddPicture(GWPics, startDepth, 8, {}, FloatToStrFixedLocal(row.GetValueReal(endField), 2), i, field);
    // A second picture without texts at the same depth, of a kind of its own, accompanies the end
    // level.
    AddPicture(GWPics, startDepth, 9, {}, {}, i, field);
  }
  return HasPictures(GWPics);
}

// One level column of the "GW" calculation. Name is the field, Kind the usual picture kind, and
// AlternativeKind the one used when UsesAlternativeKinds holds.
struct TGWLevelField {
  std::string_view Name;
  std::int32_t Kind;
  std::int32_t AlternativeKind;
  bool SharesLabels;  // drawn without labels once a level before it in the row showed them
  bool ShowsLabels;   // shows them for the levels after it when its first label is not empty
};

// The order is significant, since labels pass from earlier entries to later ones within a row.
// With GWF and GW both filled and a date present, GWF shows the labels and GW is drawn bare; with
// GW alone, GW shows them. The entries from GWV on always carry their own.
constexpr std::array<TGWLevelField, 9> kGWLevelFields = {{
    {"GWF", 2, 18, false, true},
    {"GWS", 3, 17, true, true},
    {"GW", 1, 16, true, false},
    {"GWV", 7, 7, false, false},
    {"GWR", 4, 15, false, false},
    {"GWAP", 19, 19, false, false},
    {"GWKLW", 14, 14, false, false},
    {"GWSWS", 11, 11, false, false},
    {"GWSWV", 12, 12, false, false},
}};

// Two object types draw the same fields with other kinds; their descriptors are compared without
// regard to ASCII case.
bool UsesAlternativeKinds(const TGClass_VarnikObject& AObject) {
  const std::string descriptor = AObject.ObjectDescriptor();
  return SameTextAscii(descriptor, "V3BORLOG") || SameTextAscii(descriptor, "ARCOBJCT");
}

bool RunGW(const TGClass_VarnikObject& AObject, const TGWTable& T, TSVO_GWaterPics& GWPics) {
  const bool alternative = UsesAlternativeKinds(AObject);
  // Each picture refers to the field "GW", whichever level column its depth came from; the
  // reference is null when the table lacks that field.
  const TGClass_FieldDef* field = T.FieldDef(T.Field("GW"));
  const std::int32_t dateField = T.Field("GWDATUM");
  const std::int32_t timeField = T.Field("GWZEIT");
  // "GWCOMS" takes precedence; "COMMENTS" is read only when the table has no such field, not when
  // its value is merely empty.
  std::int32_t commentField = T.Field("GWCOMS");
  if (commentField < 0) commentField = T.Field("COMMENTS");
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    // Starts afresh for each row, because labels are shared only between levels of the same row.
    bool labelsShown = false;
    for (const TGWLevelField& level : kGWLevelFields) {
      const std::int32_t levelField = T.Field(level.Name);
      if (!HasValue(row, levelField)) continue;
      // The "h" is added only to an existing time. Added always, it would make the label non-empty
      // and hide the labels of later levels.
      const std::string time = HasValue(row, timeField) ? row.GetValue(timeField) + "h" : std::string();
      std::string label = DateTimeLabel(DateDisplay(row, dateField), time);
      std::string label2 = WithCR(ValueOf(row, commentField));
      // The date label and the comment are dropped together. If the row has neither date nor time,
      // labelsShown stays false and the comment is repeated at the sharing levels too.
      if (level.SharesLabels && labelsShown) {
        label.clear();
        label2.clear();
      } else if (level.ShowsLabels && !label.empty()) {
        labelsShown = true;
      }
      AddPicture(GWPics, row.GetValueReal(levelField), alternative ? level.AlternativeKind : level.Kind,
                 std::move(label), std::move(label2), i, field);
    }
  }
  return HasPictures(GWPics);
}

// The start ("A") or end ("Z") label of an OENORM row.
std::string OenormLabel(const TGWTable& T, const TGClass_Record& ARow, char ASuffix) {
  // The suffix completes the field names: 'A' reads GWDATUMA and GWUHRZEITA, 'Z' reads GWDATUMZ
  // and GWUHRZEITZ. A missing field adds nothing to the label.
  const std::int32_t dateField = T.Field(std::string("GWDATUM") + ASuffix);
  const std::int32_t timeField = T.Field(std::string("GWUHRZEIT") + ASuffix);
  return DateTimeLabel(DateDisplay(ARow, dateField), ValueOf(ARow, timeField));
}

bool RunOENORM(const TGWTable& T, TSVO_GWaterPics& GWPics) {
  const std::int32_t kindField = T.Field("GWART");
  const std::int32_t startField = T.Field("GWTIEFEA");
  const TGClass_Dictionary* dictionary = T.Dictionary(kindField);
  if (dictionary == nullptr || startField < 0) return false;
  const std::int32_t endField = T.Field("GWTIEFEZ");
  const TGClass_FieldDef* field = T.FieldDef(startField);
  // A placeholder for the second kind until both depths are known; it is negative so that it
  // cannot equal one of the kinds compared below.
  constexpr std::int32_t kByDirection = -1;
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    const TGClass_DictionaryCodeDef* definition = dictionary->SEARCH_CodeDef(ValueOf(row, kindField), T.Language());
    // An unknown code skips the row, unlike in RunGWTYPE, because the kind decides here how many
    // pictures the row gets.
    if (definition == nullptr) continue;
    const std::int32_t g = GraphicTypeOf(definition);
    const double start = row.GetValueReal(startField);
    std::int32_t first = 0;
    std::int32_t second = 0;
    // These two kinds describe a single level, so the end depth is not read even when it is
    // filled.
    if (g == 1 || g == 4) {
      AddPicture(GWPics, start, g, OenormLabel(T, row, 'A'), {}, i, field);
      continue;
    }
    // The row's kind describes the change towards the end level: the start is drawn as kind 1 and
    // the end as the row's own kind.
    if (g == 2 || g == 3 || g == 11 || g == 12) {
      first = 1;
      second = g;
    } else if (g == 7 || g == 13 || g == 14) {
      // Here the row's kind belongs to the start, and the kind of the end depends on how the two
      // depths compare.
      first = g;
      second = kByDirection;
    } else {
      continue;
    }
    AddPicture(GWPics, start, first, OenormLabel(T, row, 'A'), {}, i, field);
    // Without an end depth the start picture stands alone.
    if (!HasValue(row, endField)) continue;
    const double end = row.GetValueReal(endField);
    // An end at or below the start gives 2, one above it gives 3: from 4.0 to 6.5 is 2, from 4.0
    // to 2.5 is 3. The variable is set anew for each row, so the choice does not carry over.
    if (second == kByDirection) second = end >= start ? 2 : 3;
    AddPicture(GWPics, end, second, OenormLabel(T, row, 'Z'), {}, i, field);
  }
  return HasPictures(GWPics);
}

bool RunCalculation(TGClass_VarnikObject& AObject, TGWaterCalculation AType, std::string_view ATable,
                    TSVO_GWaterPics& GWPics) {
  const TGWTable table(AObject, ATable);
  // An absent or empty table answers false even when GWPics already holds pictures, whereas the
  // runs below answer by the whole collection.
  if (!table.HasRows()) return false;
  switch (AType) {
    case GWaterCalculation_GWTYPE:
      return RunGWTYPE(table, GWPics);
    case GWaterCalculation_DrillWaterlevels:
      return RunDrillWaterlevels(table, GWPics);
    case GWaterCalculation_GW:
      return RunGW(AObject, table, GWPics);
    case GWaterCalculation_OENORM:
      return RunOENORM(table, GWPics);
    default:
      return false;
  }
}

// ---- Rules of the standard-specific sources ----

// Rule A: a depth field and its date field of each row.
void AddRowDepthsWithDates(const TGWTable& T, std::string_view ADepthName, std::string_view ADateName,
                           std::int32_t AKind, TSVO_GWaterPics& GWPics) {
  const std::int32_t depthField = T.Field(ADepthName);
  const std::int32_t dateField = T.Field(ADateName);
  // Only the depth field is required. Without the date field the pictures are still made, with an
  // empty label.
  if (depthField < 0) return;
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    if (!HasValue(row, depthField)) continue;
    AddPicture(GWPics, row.GetValueReal(depthField), AKind, WithCR(DateDisplay(row, dateField)), {}, -1,
               T.FieldDef(depthField));
  }
}

// Pairs a level field with the picture kind it is drawn as.
struct TLevelKind {
  std::string_view Name;
  std::int32_t Kind;
};

// Rule B: the daily water levels; AFirstFieldOnly for "Z1WATLEV", which reads only the start.
void AddDailyWaterLevels(const TGWTable& T, bool AFirstFieldOnly, TSVO_GWaterPics& GWPics) {
  static constexpr std::array<TLevelKind, 4> kLevels = {{{"WLSTART", 1}, {"WLUP", 3}, {"WLDOWN", 2}, {"WLEND", 4}}};
  const std::int32_t dateField = T.Field("DRILLDATE");
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    // The date is taken as stored here, not converted to the locale's order, and all levels of the
    // row repeat it.
    const std::string label = WithCR(ValueOf(row, dateField));
    for (const TLevelKind& level : kLevels) {
      const std::int32_t field = T.Field(level.Name);
      if (HasValue(row, field))
        AddPicture(GWPics, row.GetValueReal(field), level.Kind, label, {}, i, T.FieldDef(field));
      // Leaves after the first entry whether or not it had a value, so an empty WLSTART is not
      // replaced by a later level.
      if (AFirstFieldOnly) break;
    }
  }
}

// Rule C: water levels coded with a dictionary of groundwater kinds.
bool AddCodedWaterLevels(const TGWTable& T, TSVO_GWaterPics& GWPics) {
  // This rule runs after the daily levels of the same object. With no rows here, the answer
  // depends on whether those already produced pictures.
  if (!T.HasRows()) return HasPictures(GWPics);
  const std::int32_t levelField = T.Field("WATLEVEL");
  const std::int32_t startField = T.Field("WLSTART");
  const TGClass_Dictionary* dictionary = T.Dictionary(levelField);
  if (dictionary == nullptr || startField < 0) return false;
  const std::int32_t dateField = T.Field("WATDATE");
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    const std::string code = ValueOf(row, levelField);
    const TGClass_DictionaryCodeDef* definition = dictionary->SEARCH_CodeDef(code, T.Language());
    // For a code without a definition the picture keeps kind 0 and shows the code itself, so the
    // reading is not lost.
    std::int32_t kind = 0;
    std::string label = code;
    std::int32_t color = GWColorNone;
    if (definition != nullptr) {
      kind = GraphicTypeOf(definition);
      label = definition->Long();
      const TGClass_DictionaryCodeSign* sign = definition->Sign();
      // A white background counts as no colour of its own, so the picture keeps GWColorNone.
      if (sign != nullptr && sign->BackColor() != 0xFFFFFF) color = static_cast<std::int32_t>(sign->BackColor());
    }
    AddPicture(GWPics, row.GetValueReal(startField), kind, std::move(label),
               std::string(kCR) + ValueOf(row, dateField), i, T.FieldDef(levelField), color);
  }
  return HasPictures(GWPics);
}

// A value with "." shown as the locale's decimal separator and its unit; empty without value.
std::string MeasuredValue(const TGClass_Record& ARow, std::int32_t AField, std::string_view AUnit) {
  // In a locale with a decimal comma, "2.5" with the unit " mg/l" becomes "2,5 mg/l". The unit is
  // left out when there is no value, so it never stands alone.
  const std::string value = DotToDecimalSeparator(ValueOf(ARow, AField));
  return value.empty() ? std::string() : value + std::string(AUnit);
}

// Rule D: water struck with its quality and yield, and the water level.
void AddAquiferDetails(const TGWTable& T, TSVO_GWaterPics& GWPics) {
  const std::int32_t struckField = T.Field("WATSTRUCK");
  const std::int32_t levelField = T.Field("WATLEVEL");
  const std::int32_t tdsField = T.Field("TDS");
  const std::int32_t yieldField = T.Field("EYIELD");
  // Both pictures of a row refer to the water-level field, also the one placed at the depth where
  // water was struck.
  const TGClass_FieldDef* field = T.FieldDef(levelField);
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    const TGClass_Record& row = T.Row(i);
    if (HasValue(row, struckField)) {
      // The captions "TDS: " and "Yield: " appear even when their values are missing, so the label
      // keeps its two lines.
      const std::string label = std::string(kCR) + "TDS: " + MeasuredValue(row, tdsField, " mg/l") + std::string(kCR) +
                                "Yield: " + MeasuredValue(row, yieldField, " m\u00b3/h");
      AddPicture(GWPics, row.GetValueReal(struckField), 10, label, {}, i, field);
    }
    if (HasValue(row, levelField)) AddPicture(GWPics, row.GetValueReal(levelField), 1, {}, {}, i, field);
  }
}

// Names the general-data fields of one level and the kind it is drawn as.
struct TGeneralDataLevel {
  std::string_view DepthName;
  std::string_view DateName;  // empty: no date
  std::int32_t Kind;
};

// Rule E: depth and date fields of the general data.
void AddGeneralDataLevel(TGClass_VarnikObject& AObject, const TGeneralDataLevel& ALevel, TSVO_GWaterPics& GWPics) {
  // Emptiness is tested on the text, so a stored 0 still gives a picture at depth 0 while an empty
  // field gives none.
  if (AObject.GENDATA_GetFieldContent(ALevel.DepthName).empty()) return;
  const std::string date = ALevel.DateName.empty() ? std::string() : AObject.GENDATA_GetFieldContent(ALevel.DateName);
  AddPicture(GWPics, AObject.GENDATA_GetFieldContentReal(ALevel.DepthName), ALevel.Kind, WithCR(date), {}, -1,
             AObject.GENDATA_FindField(ALevel.DepthName));
}

// Cuts the first occurrence of AStatement out of AText with one adjoining separator: the one
// after it at the very beginning, else the one before it.
std::string CutStatement(std::string_view AText, std::string_view AStatement, std::u32string_view ASeparators) {
  // Works on whole characters rather than UTF-8 bytes, so a separator outside ASCII is compared
  // and removed as one unit.
  std::u32string text = Utf8ToU32(AText);
  const std::u32string statement = Utf8ToU32(AStatement);
  const std::size_t position = text.find(statement);
  // An empty statement is ruled out because a search for it succeeds at position 0 and would
  // remove a leading separator.
  if (statement.empty() || position == std::u32string::npos) return std::string(AText);
  std::size_t begin = position;
  std::size_t end = position + statement.size();
  const auto isSeparator = [&](char32_t ch) { return ASeparators.find(ch) != std::u32string_view::npos; };
  // Taking one separator keeps the rest well formed. With "," as separator, cutting A from "A,B,C"
  // leaves "B,C", cutting B leaves "A,C" and cutting C leaves "A,B".
  if (position == 0) {
    if (end < text.size() && isSeparator(text[end])) ++end;
  } else if (isSeparator(text[position - 1])) {
    --begin;
  }
  text.erase(begin, end - begin);
  return U32ToUtf8(text);
}

// Rule F: the groundwater statements of the coded fields after the depth-to field.
void AddLayerTextStatements(const TGWTable& T, const CWB_GWSet& ARemove, TSVO_GWaterPics& GWPics) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_TableStructure* structure = T.Table() != nullptr ? T.Table()->GetTableStructure() : nullptr;
  if (registration == nullptr || structure == nullptr) return;
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // When the structure has no depth-to field this is negative; with -1 the field loop below starts
  // at the first column, and the pictures carry no field.
  const std::int32_t depthToField = structure->GetDepthToFldNr();
  const TGClass_FieldDef* depthTo = depthToField >= 0 ? fields.FieldDef(depthToField) : nullptr;
  for (std::int32_t i = 0; i < T.RowCount(); ++i) {
    TGClass_Record& row = T.Row(i);
    for (std::int32_t f = depthToField + 1; f < fields.FieldCount(); ++f) {
      std::string dictionaryDesc;
      // The check also fills dictionaryDesc, which the parser needs. Empty fields and those
      // without a loaded dictionary hold no coded text and are passed over.
      if (!HasValue(row, f) || !fields.FieldDef(f)->DICT_HasLoadedDictionary(dictionaryDesc)) continue;
      const std::string content = row.GetValue(f);
      // Cuts are collected in a copy while the parser keeps reading the unchanged content, so
      // removing one statement cannot disturb the parsing of the next.
      std::string shortened = content;
      TDictionaryParseHelper parser(*registration, content, dictionaryDesc, structure->IsSEPCompatible(f),
                                    structure->GetSEPDefWB(f));
      // Each pass takes the next piece of the coded text. A continue inside this loop jumps to the
      // condition at its end, so a skipped piece still lets the loop stop once CutCode falls to 1
      // or below.
      do {
        parser.NextCut();
        if (parser.CutCode <= 2 || parser.CutTeil.empty() || parser.FinalDictionary == nullptr) continue;
        // Declared inside the loop so that each piece starts with clean results and inherits no
        // colour or text from the piece before it.
        double depth = 0;
        std::int32_t kind = 0;
        std::int32_t color = GWColorNone;
        std::string plainText, addedText, statement;
        if (registration->TRANSLATE_GroundWater(T.Language(), parser, depth, kind, color, plainText, addedText,
                                                statement) != 1)
          continue;
        AddPicture(GWPics, depth, kind, std::move(addedText), {}, i, depthTo, color, std::move(plainText));
        // Compared with the clamped kind, the same value the picture stores. A kind not in the set
        // is drawn and also stays in the layer text.
        if (!ARemove.Contains(KindByte(kind))) continue;
        // The separators are those of the dictionary assigned to the field; the one that resolved
        // the piece serves only when there is none.
        const TGClass_Dictionary* separators =
            parser.FieldDictionary != nullptr ? parser.FieldDictionary : parser.FinalDictionary;
        shortened = CutStatement(shortened, statement, separators->Description()->Dic_CutChar());
      } while (parser.CutCode > 1);
      // A row is touched only if something was cut, so records without removed statements are not
      // marked for update.
      if (shortened == content) continue;
      row.SetValue(f, shortened);
      row.SetRecordState(trst_update);
    }
  }
}

// Step 6: the sources of the object types that keep their groundwater elsewhere.
bool AddObjectTypeSources(TGClass_VarnikObject& AObject, std::string_view ADataSource, const CWB_GWSet& ARemove,
                          TSVO_GWaterPics& GWPics) {
  // The object type alone picks the branch. ADataSource is used only by the last one, for types
  // without a source of their own.
  const std::string type = AObject.ObjectDescriptor();
  const auto is = [&type](std::string_view ADescriptor) { return SameTextAscii(type, ADescriptor); };
  if (is("BMLLOCAT")) {
    const TGWTable table(AObject, "BMLWATLV");
    if (!table.HasRows()) return false;
    AddRowDepthsWithDates(table, "ENTRYDEPTH", "ENTRYDATE", 1, GWPics);
    AddRowDepthsWithDates(table, "WLEND", "WLENDDATE", 6, GWPics);
  } else if (is("R1BORLOG")) {
    // No check for rows here: the helper copes with a missing table, and the coded levels in
    // "R1WATREG" must be read even when there are no daily ones.
    AddDailyWaterLevels(TGWTable(AObject, "R1WATLEV"), false, GWPics);
    return AddCodedWaterLevels(TGWTable(AObject, "R1WATREG"), GWPics);
  } else if (is("Z1BORLOG")) {
    const TGWTable table(AObject, "Z1WATLEV");
    if (!table.HasRows()) return false;
    AddDailyWaterLevels(table, true, GWPics);
  } else if (is("BABORLOG")) {
    const TGWTable table(AObject, "BAAQUDET");
    if (!table.HasRows()) return false;
    AddAquiferDetails(table, GWPics);
  } else if (is("ZMBORLOG")) {
    // The general data always has just one set of values, so no table is opened; each call adds at
    // most one picture.
    AddGeneralDataLevel(AObject, {"WASTATIC", "TESTDATE", 4}, GWPics);
    AddGeneralDataLevel(AObject, {"WASUPMAIN", "", 10}, GWPics);
  } else if (is("BOVUDERO")) {
    AddGeneralDataLevel(AObject, {"GWEIN", "GWEINDAT", 1}, GWPics);
    AddGeneralDataLevel(AObject, {"GWEND", "GWENDDAT", 4}, GWPics);
  } else if (is("DABOGEOA")) {
    AddGeneralDataLevel(AObject, {"GW", "GWDATUM", 1}, GWPics);
    AddGeneralDataLevel(AObject, {"OBGW", "OBGWDATUM", 4}, GWPics);
  } else {
    AddLayerTextStatements(TGWTable(AObject, ADataSource), ARemove, GWPics);
  }
  return HasPictures(GWPics);
}

// The general-data content of a field as a depth; false when it is no number.
bool GeneralDataDepth(TGClass_VarnikObject& AObject, std::string_view AFieldName, double& ADepth) {
  // An empty or non-numeric content fails without raising an error, so sign fields holding other
  // text are simply left out.
  return TryTextToFloat(AObject.GENDATA_GetFieldContent(AFieldName), ADepth);
}

// Step 3: general-data fields marked as signs of the kinds 1 to 3.
void AddSignFields(TGClass_VarnikObject& AObject, TSVO_GWaterPics& GWPics) {
  for (TGClass_TableStructure* structure : AObject.ObjectTypeDataStructures(kGeneralDataTableType)) {
    const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    // The first two fields of the structure are not considered as signs.
    for (std::int32_t f = 2; f < fields.FieldCount(); ++f) {
      const TGClass_FieldDef* field = fields.FieldDef(f);
      // A field may be marked for several kinds and then gives one picture for each, all at the
      // same depth.
      for (std::uint8_t kind = 1; kind <= 3; ++kind) {
        double depth = 0;
        if (field->UseForSign(kind) && GeneralDataDepth(AObject, field->Field_Name(), depth))
          AddPicture(GWPics, depth, kind, {}, {}, -1, field);
      }
    }
  }
}

// Null both when the object has no definitions and when they do not know its type; callers treat
// the two alike.
const TGClass_ObjectType* ObjectTypeOf(const TGClass_VarnikObject& AObject) {
  const TGClass_ObjectTypeDefinitions* definitions = AObject.VarnikObjectDefinitions();
  return definitions != nullptr ? definitions->FindObjectType(AObject.ObjectDescriptor()) : nullptr;
}

// Accepts a name between two dollar signs and no further one: "$GW$" qualifies, "$A$B$" and a
// single "$" do not. The length test keeps that single character from serving as both ends.
bool IsGeneralDataSource(std::string_view ADataSource) {
  return ADataSource.size() >= 2 && ADataSource.front() == '$' && ADataSource.back() == '$' &&
         ADataSource.find('$', 1) == ADataSource.size() - 1;
}

bool HasSEP1LayerTable(const TGClass_VarnikObject& AObject) {
  const TGClass_TableStructure* layers = AObject.TABLES_FindDataStructure(kLayerTableType, false);
  if (layers == nullptr) layers = AObject.TABLES_FindDataStructure(kFallbackLayerTableType, false);
  return layers != nullptr && layers->GetDescription()->IsSEP1Compatible();
}

}  // namespace

bool GWATER_CalculatePictures(TGClass_VarnikObject& AObject, std::string_view ADataSource, TSVO_GWaterPics& GWPics,
                              std::int32_t& DetectedDrawType, const CWB_GWSet& RemoveGWaterFromFieldContent) {
  // Reset first, so that the early returns leave 0; only a calculation declared for the object
  // type sets another value.
  DetectedDrawType = 0;
  // A named general-data field is the complete answer: neither sign fields nor tables are
  // consulted, and a content that is no number ends in false.
  if (IsGeneralDataSource(ADataSource)) {
    const std::string_view name = ADataSource.substr(1, ADataSource.size() - 2);
    double depth = 0;
    if (!GeneralDataDepth(AObject, name, depth)) return false;
    AddPicture(GWPics, depth, 1, {}, {}, -1, AObject.GENDATA_FindField(name));
    return true;
  }
  // Added before any table is read and kept whatever follows, so GWPics can hold pictures even
  // when the function returns false.
  AddSignFields(AObject, GWPics);

  const TGClass_ObjectType* objectType = ObjectTypeOf(AObject);
  const TObjectTypeGWaterCalculation* declared =
      objectType != nullptr ? objectType->FObjectTypeGWaterCalculations.FindCalculation(ADataSource) : nullptr;
  // A declared calculation settles the matter, even when it produces nothing: the automatic one
  // and the type-specific sources are not tried. Its draw type is reported in either case.
  if (declared != nullptr) {
    const bool result = RunCalculation(AObject, declared->CalculationType, ADataSource, GWPics);
    const TGWaterCalculationFields* fields = FindGWaterCalculationFields(declared->CalculationType);
    DetectedDrawType = fields != nullptr ? fields->DrawType : 0;
    return result;
  }

  bool result = false;
  const std::int32_t autoRow = GWATER_FindAutoCalculation(AObject);
  if (autoRow >= 0) {
    const TGWaterAutoCalculation& row = GWaterAutoCalculations()[static_cast<std::size_t>(autoRow)];
    // The automatic calculation reads the table named in its own row, not the requested
    // ADataSource.
    result = RunCalculation(AObject, row.CalculationType, row.TableDescriptor, GWPics);
  }
  // Without a SEP1-compatible layer table the automatic result stands. Otherwise the type-specific
  // sources add to the same collection and their answer replaces it.
  if (!HasSEP1LayerTable(AObject)) return result;
  return AddObjectTypeSources(AObject, ADataSource, RemoveGWaterFromFieldContent, GWPics);
}

std::int32_t GWATER_FindAutoCalculation(const TGClass_VarnikObject& AObject) {
  const TGWaterAutoCalculation* row = FindGWaterAutoCalculation(AObject.ObjectDescriptor());
  // The index is the distance from the start of the table, which requires the found row to point
  // into that same contiguous array.
  return row != nullptr ? static_cast<std::int32_t>(row - GWaterAutoCalculations().data()) : -1;
}

void GWATER_AddTableNames(const TGClass_VarnikObject& AObject, TStringList& AList) {
  const TGClass_ObjectType* objectType = ObjectTypeOf(AObject);
  if (objectType == nullptr) return;
  for (const TObjectTypeGWaterCalculation& calculation : objectType->FObjectTypeGWaterCalculations.Items) {
    // A declared table the object does not have is left out of the list.
    const TGClass_TableStructure* structure = AObject.TABLES_FindDataStructure(calculation.TableDesciptor);
    if (structure != nullptr) AList.Add(structure->GetDescription()->DisplayNameDesc());
  }
}

bool GWATER_GetHighestValue(TGClass_VarnikObject& AObject, std::string_view GWTab, double& GW) {
  // Set at once, so that GW is 0 whenever the function returns false.
  GW = 0;
  TSVO_GWaterPics pictures;
  std::int32_t drawType = 0;
  if (!GWATER_CalculatePictures(AObject, GWTab, pictures, drawType, CWB_GWSet())) return false;
  // Kind 1 is searched through the whole collection before kind 4 gets its turn, so the order of
  // kinds counts more than the depth. With kind 4 at 2.0 and kind 1 at 3.5 the result is 3.5.
  // Within a kind, the first picture in the collection's order is taken.
  for (const std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{4}}) {
    for (const TSVO_GWaterPic* picture : pictures) {
      if (picture->GWType != kind) continue;
      GW = picture->LG;
      return true;
    }
  }
  return false;
}

}  // namespace varnik
