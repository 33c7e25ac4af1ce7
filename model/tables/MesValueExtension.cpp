// The extensions of a measured value: the column table, the in-memory list of "n=value" texts and
// the stored class 846.
#include "model/tables/MesValueExtension.h"

#include <algorithm>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/Messages.h"

namespace varnik {

// Holds one table of extension columns that drives nearly everything else: lookup by column name,
// the text form, the stored properties and their registration. Values live either as "n=value"
// texts in a list, where n is the column's index, or as typed properties of the stored class.
// AssignMEM2ClassItems and AssignClass2MEMItems copy between the two by walking the table. Integer
// columns are recognised by index and date columns by read kind; the rest, floats included, stay
// text. The order of the rows matters, because the text, the hash and the registered names follow
// it.
const std::array<TMesValueExtensionType, kMesValueExtensionCount> kMesValueExtensionTypes = {{
    {"MESCHAR", mvext_MesChar, mvert_string},
    {"MESSENSIB", mvext_MesSensib, mvert_float},
    {"METHODID", mvext_MesMethod, mvert_integer},
    {"MESCOMMENT", mvext_MesComment, mvert_string},
    {"MESLABORAT", mvext_MesLaboratory, mvert_string},
    {"MESLABNR", mvext_MesLabNr, mvert_string},
    {"MESEVIDENC", mvext_MesEvidence, mvert_float},
    {"MESCONFIDE", mvext_MesConfidence, mvert_float},
    {"MESMATRIX", mvext_MesMatrix, mvert_string},
    {"MESEXTRACT", mvext_MesExtraction, mvert_string},
    {"MESLABDATE", mvext_MesDate, mvert_date},
    {"MESLABTIME", mvext_MesTime, mvert_string},
    {"MESPLAUSI", mvext_MesPlausibility, mvert_string},
    {"MESPREPARA", mvext_MesPreparation, mvert_string},
    {"MESRESRELA", mvext_MesResultRelation, mvert_string},
    {"MESINTERPR", mvext_MesInterpretation, mvert_string},
    {"MESCOND", mvext_MesCond, mvert_string},
    {"FIELD_LAB", mvext_FieldLab, mvert_string},
    {"MESMATURE", mvext_MesMature, mvert_date},
    {"MESCREADAT", mvext_CreateDate, mvert_datetime},
    {"MESCREAUSR", mvext_CreateUser, mvert_string},
    {"MESEDITDAT", mvext_EditDate, mvert_datetime},
    {"MESEDITUSR", mvext_EditUser, mvert_string},
    {"QUALI_FLAG", mvext_QualiFlag, mvert_integer},
    {"QUALI_TEXT", mvext_QualiText, mvert_string},
    {"QUALI_DATE", mvext_QualiDate, mvert_datetime},
    {"QUALI_USER", mvext_QualiUser, mvert_string},
}};

const TMesValueExtensionType* FindMesValueExtensionType(std::string_view columnName) {
  // Case is ignored for ASCII letters, so "meschar" finds MESCHAR. The result points into the
  // constant table, so it stays valid and is not freed; an unknown name gives null.
  for (const TMesValueExtensionType& type : kMesValueExtensionTypes)
    if (SameTextAscii(type.MVExt_Type, columnName)) return &type;
  return nullptr;
}

namespace {

constexpr const char* kCrLf = "\r\n";
// The processing states of MesCond 1 to 5: created, in progress, validated, printed, invoiced.
constexpr std::uint16_t kMsgMesCondTexts[] = {6041, 6068, 6071, 6069, 6070};

// The index of an "n=value" entry; -1 when its name is no number.
std::int32_t EntryIndex(std::string_view entry) {
  std::int32_t index = -1;
  // Without an equals sign the whole entry is taken as the name. "12=abc" gives 12, "x=abc" gives
  // -1.
  if (!TryParseInt32(entry.substr(0, entry.find('=')), index)) return -1;
  return index;
}

// These are the two rows marked mvert_integer. The test goes by index, so a further integer column
// must be added here too, or it is stored as text.
bool IsIntegerItem(std::int32_t index) { return index == mvext_MesMethod || index == mvext_QualiFlag; }

}  // namespace

// ---- TMEMClass_MesValueExtension ----

std::vector<std::string>::iterator TMEMClass_MesValueExtension::FindEntry(std::int32_t index) {
  // Compares the parsed number, not the leading characters, so index 1 does not match an entry
  // "12=abc".
  return std::find_if(FEntries.begin(), FEntries.end(),
                      [index](const std::string& entry) { return EntryIndex(entry) == index; });
}

std::vector<std::string>::const_iterator TMEMClass_MesValueExtension::FindEntry(
    std::int32_t index) const {
  return std::find_if(FEntries.begin(), FEntries.end(),
                      [index](const std::string& entry) { return EntryIndex(entry) == index; });
}

void TMEMClass_MesValueExtension::SetExtensionValue(std::int32_t index, std::string_view value) {
  const auto entry = FindEntry(index);
  if (entry == FEntries.end())
    FEntries.push_back(std::to_string(index) + "=" + std::string(value));
  else if (value.empty())
    FEntries.erase(entry);
  else
    *entry = std::to_string(index) + "=" + std::string(value);
}

std::string TMEMClass_MesValueExtension::GetExtensionValue(std::int32_t index) const {
  const auto entry = FindEntry(index);
  // Splits at the first equals sign only, so the value may contain others: "4=a=b" gives "a=b".
  return entry == FEntries.end() ? std::string() : entry->substr(entry->find('=') + 1);
}

std::int32_t TMEMClass_MesValueExtension::GetExtensionValueInt(std::int32_t index) const {
  std::int32_t value = 0;
  // An absent, empty or non-numeric value reads as 0 and cannot be told apart from a stored 0.
  return TryParseInt32(Trim(GetExtensionValue(index)), value) ? value : 0;
}

double TMEMClass_MesValueExtension::GetExtensionValueDate(std::int32_t index) const {
  return DottedTextToDate(GetExtensionValue(index));
}

double TMEMClass_MesValueExtension::GetExtensionValueDateTime(std::int32_t index) const {
  try {
    return DottedTextToDateTime(GetExtensionValue(index));
  } catch (const EConvertError&) {
    return 0;  // a damaged stamp reads as none, as an empty one does
  }
}

void TMEMClass_MesValueExtension::SetExtensionValueDate(std::int32_t index, double value) {
  SetExtensionValue(index, DateToDottedText(value));
}

void TMEMClass_MesValueExtension::SetExtensionValueDateTime(std::int32_t index, double value) {
  SetExtensionValue(index, DateTimeToDottedTextMs(value));
}

bool TMEMClass_MesValueExtension::HasData() const {
  // The integer columns are judged by number, because AssignClass2MEMItems writes a zero as the
  // text "0", which the test for non-empty text below would count as data.
  if (MesMethod() > 0 || QualiFlag() != 0) return true;
  for (const TMesValueExtensionType& type : kMesValueExtensionTypes) {
    if (IsIntegerItem(type.MVExt_Value)) continue;
    if (type.MVExt_Read == mvert_date) {
      // Dates are judged by their converted value, so a text that converts to 0 does not count as
      // data.
      if (GetExtensionValueDate(type.MVExt_Value) != 0) return true;
    } else if (type.MVExt_Read == mvert_datetime) {
      if (GetExtensionValueDateTime(type.MVExt_Value) != 0) return true;
    } else if (!GetExtensionValue(type.MVExt_Value).empty()) {
      return true;
    }
  }
  return false;
}

std::string TMEMClass_MesValueExtension::MesCondText() const {
  std::int32_t state = 0;
  // The range test protects the array access below, which counts from 0: state 3 reads element 2,
  // message 6071.
  if (!TryParseInt32(MesCond(), state) || state < 1 || state > 5) return {};
  return GetResourceText(kMsgMesCondTexts[state - 1]);
}

std::string TMEMClass_MesValueExtension::GetExtMesValText() const {
  std::string text;
  // Walks the table, not the list, so two lists with the same values give the same text whatever
  // order they were filled in.
  for (const TMesValueExtensionType& type : kMesValueExtensionTypes) {
    const std::string value = GetExtensionValue(type.MVExt_Value);
    if (value.empty()) continue;
    // The break goes in front of each part but the first, so the text does not end with one.
    // MESCHAR "a" and METHODID "5" give "MESCHAR: a", a break, then "METHODID: 5".
    if (!text.empty()) text += kCrLf;
    text.append(type.MVExt_Type).append(": ").append(value);
  }
  return text;
}

// Equal values give equal hashes regardless of insertion order. A METHODID of "0" still counts as
// text, so it adds a line to the hashed text that an absent one does not.
std::int32_t TMEMClass_MesValueExtension::HashCode() const { return StringHash(GetExtMesValText()); }

// ---- TGClass_MesValueExtension ----

VARNIK_CLASS_DEFINE(TGClass_MesValueExtension, TG_Varnik, "TGClass_MesValueExtension")

void TGClass_MesValueExtension::InitProperties() {
  for (const TMesValueExtensionType& type : kMesValueExtensionTypes) {
    // The same choice of kind is made in both Assign methods and in the registration. All four
    // must agree, or a value is read or written through the wrong accessor.
    if (IsIntegerItem(type.MVExt_Value))
      InitProperty(TPropertyKind::Int32, type.MVExt_Value);
    else if (type.MVExt_Read == mvert_date || type.MVExt_Read == mvert_datetime)
      InitProperty(TPropertyKind::DateTime, type.MVExt_Value);
    else
      InitProperty(TPropertyKind::String, type.MVExt_Value);
  }
}

void TGClass_MesValueExtension::AssignMEM2ClassItems(const TMEMClass_MesValueExtension& items) {
  // Every column is written, so columns absent from the list overwrite earlier property values
  // with 0 or empty text.
  for (const TMesValueExtensionType& type : kMesValueExtensionTypes) {
    const std::int32_t index = type.MVExt_Value;
    if (IsIntegerItem(index))
      SetPVInt32(index, items.GetExtensionValueInt(index));
    else if (type.MVExt_Read == mvert_date)
      SetPVTDateTime(index, items.GetExtensionValueDate(index));
    else if (type.MVExt_Read == mvert_datetime)
      SetPVTDateTime(index, items.GetExtensionValueDateTime(index));
    else
      SetPVString(index, items.GetExtensionValue(index));
  }
}

void TGClass_MesValueExtension::AssignClass2MEMItems(TMEMClass_MesValueExtension& items) const {
  // The list is not emptied first: entries under indexes outside the table stay as they are.
  for (const TMesValueExtensionType& type : kMesValueExtensionTypes) {
    const std::int32_t index = type.MVExt_Value;
    if (IsIntegerItem(index))
      items.SetExtensionValue(index, std::to_string(GetPVInt32(index)));
    else if (type.MVExt_Read == mvert_date)
      items.SetExtensionValueDate(index, GetPVTDateTime(index));
    else if (type.MVExt_Read == mvert_datetime)
      items.SetExtensionValueDateTime(index, GetPVTDateTime(index));
    else
      items.SetExtensionValue(index, GetPVString(index));
  }
}

void ProvideMesValueExtensionClasses() {
  ProvideVarnikClass(kMesValueExtensionClassID, TGClass_MesValueExtension::StaticVarnikClass());
  // Property names in the order of the column table.
  static constexpr const char* kNames[kMesValueExtensionCount] = {
      "MesChar", "MesSensib", "MesMethod", "MesComment", "MesLaboratory", "MesLabNr",
      "MesEvidence", "MesConfidence", "MesMatrix", "MesExtraction", "MesDate", "MesTime",
      "MesPlausibility", "MesPreparation", "MesResultRelation", "MesInterpretation", "MesCond",
      "FieldLab", "MesMature", "CreateDate", "CreateUser", "EditDate", "EditUser", "QualiFlag",
      "QualiText", "QualiDate", "QualiUser"};
  std::vector<TVarnikAttribute> attributes;
  // Names and table rows are paired by position alone, so a row inserted into the table needs its
  // name at the same place in kNames.
  for (std::size_t i = 0; i < kMesValueExtensionCount; ++i) {
    const TMesValueExtensionType& type = kMesValueExtensionTypes[i];
    const char* kind = IsIntegerItem(type.MVExt_Value) ? "TG_PropertyInt32"
                       : type.MVExt_Read == mvert_date || type.MVExt_Read == mvert_datetime
                           ? "TG_PropertyDateTime"
                           : "TG_PropertyString";
    // The identifier is narrowed to one byte, so column indexes must stay within 0 to 255.
    attributes.emplace_back(static_cast<std::uint8_t>(type.MVExt_Value), kNames[i], kind);
  }
  RegisterVarnikAttributes(TGClass_MesValueExtension::StaticVarnikClass(), std::move(attributes));
}

}  // namespace varnik
