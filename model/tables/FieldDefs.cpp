// The field list of a table structure: indexed name look-up, building, filtering, numbering,
// name lists, layout comparison and bulk changes of its field definitions.
#include "model/tables/FieldDefs.h"

#include <algorithm>

#include "core/app/DataseqCalculation.h"
#include "core/app/LocalizeStrings.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "model/tables/FieldNames.h"
#include "model/tables/ParameterViews.h"

namespace varnik {

namespace {

// AddFieldPrjID and RemoveFieldPrjID share this name, so the column that one puts in front is the
// one the other recognises.
constexpr std::string_view kPrjIdField = "PRJ_ID";

// One row of kHistoryFields. The views point at string literals, which live as long as the
// program, so the table can be constexpr and the rows need no copies.
struct THisDef {
  std::string_view Name;
  std::string_view Type;
  std::uint8_t Length;
  std::uint16_t LongNameMessage;  // 0: "ID"
  std::uint32_t Options;
};

// In table order; PrepareForHistory inserts them in front in reverse, so that the list starts
// HISID, HISDATE, HISTIME, DB_USER.
constexpr std::array<THisDef, 4> kHistoryFields{{
    {"DB_USER", "C", 30, kMsgUsername, 0},
    {"HISTIME", "C", 5, kMsgSampleTime, 0},
    {"HISDATE", "D", 8, kMsgSampleDate, 0},
    {"HISID", "N", 10, 0, 3},
}};

// The text after the first ch; the whole text (wholeIfMissing) or empty when ch is absent.
std::string_view AfterFirst(std::string_view text, char ch, bool wholeIfMissing) {
  // Only the first ch counts: "A:B:C" with ':' gives "B:C". The result is a view into text, so use
  // it only while the storage behind text is alive; the callers below compare it within the same
  // expression.
  const std::size_t pos = text.find(ch);
  if (pos == std::string_view::npos) return wholeIfMissing ? text : std::string_view();
  return text.substr(pos + 1);
}

// A long name without the unit in its last brackets: cut before the last "[", else before the
// last TAB, then right-trimmed.
std::string WithoutUnitPart(std::string_view text) {
  // "Depth [m]" is cut at position 6 and trimmed to "Depth". The bracket has priority over the
  // TAB, so a TAB before the last "[" stays in the name. Without either mark only the trailing
  // blanks go.
  std::size_t cut = text.rfind('[');
  if (cut == std::string_view::npos) cut = text.rfind('\t');
  if (cut != std::string_view::npos) text = text.substr(0, cut);
  return TrimRight(text);
}

}  // namespace

// Rules for the whole class: positions count from 0 while Field_Cnt counts from 1, names compare
// without regard to ASCII case, and duplicate names are possible, in which case a look-up by name
// answers the first position. Code that adds, removes or moves items must call
// InvalidateNameIndex, because the index stores positions.
VARNIK_CLASS_DEFINE(TGClass_FieldDefs, TG_Varnik, "TGClass_FieldDefs")

// ---- Access ----

TGClass_FieldDef* TGClass_FieldDefs::FieldDef(std::int32_t index) const {
  // Out of range answers null instead of failing, so the result of a failed search (-1) can be
  // passed straight in. The cast also gives null for an item of another class, which is why the
  // loops in this class test each definition before using it.
  if (index < 0 || index >= Count()) return nullptr;
  TG_Object* item = At(index);
  return dynamic_cast<TGClass_FieldDef*>(item->AsVarnik());
}

// The new definition goes to the end of the list and has not been given its name yet; the caller
// sets that next. No look-up should run in between, or the index would be rebuilt without the
// final name.
TGClass_FieldDef* TGClass_FieldDefs::NewFieldDef() {
  // The static cast holds because the collection is asked to create exactly this class.
  auto* def = static_cast<TGClass_FieldDef*>(
      AddClassToCollection(TGClass_FieldDef::StaticVarnikClass()));
  InvalidateNameIndex();
  return def;
}

// ---- Name index ----

void TGClass_FieldDefs::RebuildNameIndex() const {
  // Runs inside const look-ups and still writes the index members, so even two pure look-ups on
  // one list must not run at the same time from different threads.
  FNameIndex.clear();
  FNameIndex.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_FieldDef* def = FieldDef(i))
      FNameIndex.emplace(UpperCaseAscii(def->Field_Name()), i);  // the first position stays
  }
  // The count is stored with the index, so that a list that grew or shrank without a call to
  // InvalidateNameIndex is still noticed at the next look-up.
  FIndexedCount = Count();
  FNameIndexValid = true;
}

// Extends an index instead of rebuilding it. Precondition: before the append the index was
// current, and its entries are still in the map, since only one entry is added here before the
// whole index is declared valid. With three indexed fields, the fourth is entered at position 3
// and FIndexedCount becomes 4.
void TGClass_FieldDefs::IndexAppendedField(const TGClass_FieldDef& def) const {
  // Fields added one by one with a look-up after each (a drawing's project fields) would
  // otherwise rebuild the whole index per field. The same entry the rebuild's last step makes.
  const std::int32_t last = Count() - 1;
  // If def is not the last item, its position is unknown here. The index then stays invalid and
  // the next look-up rebuilds it.
  if (last < 0 || FieldDef(last) != &def) return;
  FNameIndex.emplace(UpperCaseAscii(def.Field_Name()), last);  // the first position stays
  FIndexedCount = Count();
  FNameIndexValid = true;
}

// Central look-up on which the other searches by exact name rest. It costs one hash access when
// the index is current and a pass over all fields when it is not. Answers the position, or -1 when
// the name is absent.
std::int32_t TGClass_FieldDefs::FindFieldIndex(std::string_view fieldName) const {
  // Both tests are needed: the flag reports announced changes, the count catches additions and
  // removals nobody announced.
  if (!FNameIndexValid || FIndexedCount != Count()) RebuildNameIndex();
  const std::string key = UpperCaseAscii(fieldName);
  auto found = FNameIndex.find(key);
  if (found == FNameIndex.end()) return -1;
  // A member renamed through its raw item is caught here: the hit must still hold the name.
  const TGClass_FieldDef* def = FieldDef(found->second);
  if (def != nullptr && SameTextAscii(def->Field_Name(), fieldName)) return found->second;
  // The entry was stale, so positions or names have changed since the index was built. After the
  // rebuild the second hit needs no check, as the map has just been filled from the current names.
  RebuildNameIndex();
  found = FNameIndex.find(key);
  return found == FNameIndex.end() ? -1 : found->second;
}

// outIndex is written in both cases and holds -1 after a failure, so no earlier value survives in
// it.
bool TGClass_FieldDefs::FindFieldIndex(std::string_view fieldName, std::int32_t& outIndex) const {
  outIndex = FindFieldIndex(fieldName);
  return outIndex >= 0;
}

// An unknown name gives position -1, which FieldDef turns into null.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDef(std::string_view fieldName) const {
  return FieldDef(FindFieldIndex(fieldName));
}

TGClass_FieldDef* TGClass_FieldDefs::FindFieldDef(std::string_view fieldName,
                                                  std::int32_t& fldIndex) const {
  fldIndex = FindFieldIndex(fieldName);
  return FieldDef(fldIndex);
}

bool TGClass_FieldDefs::HasField(std::string_view fieldName) const {
  return FindFieldIndex(fieldName) >= 0;
}

// True as soon as one of the names is present, not when all are; an empty list therefore answers
// false.
bool TGClass_FieldDefs::HasField(const TStringList& fields) const {
  return std::any_of(fields.begin(), fields.end(),
                     [this](const std::string& name) { return HasField(name); });
}

bool TGClass_FieldDefs::HasField(TVarnikFieldType fieldType) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->FieldTypeType() == fieldType)
      return true;
  return false;
}

// Matches the part behind the table prefix: "DEPTH" finds "SAMPLES:DEPTH" and also a plain
// "DEPTH". When several tables have the field, the first position wins. The index holds only full
// names, so this has to scan the list.
std::int32_t TGClass_FieldDefs::FindTableFieldIndex(std::string_view fieldName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def && SameTextAscii(AfterFirst(def->Field_Name(), ':', true), fieldName)) return i;
  }
  return -1;
}

// The exact name is tried over the whole list first, so a field called "DEPTH" wins over an
// earlier "T.DEPTH". Only then does the part behind the first dot count; a name without a dot
// yields empty text there and cannot match a non-empty fieldName.
std::int32_t TGClass_FieldDefs::FindAnyFieldIndex(std::string_view fieldName) const {
  const std::int32_t index = FindFieldIndex(fieldName);
  if (index >= 0) return index;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def && SameTextAscii(AfterFirst(def->Field_Name(), '.', false), fieldName)) return i;
  }
  return -1;
}

// Exact comparison including case, unlike the searches by field name.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDefLong(std::string_view fieldLong) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i); def && def->Field_LongPlain() == fieldLong)
      return def;
  return nullptr;
}

// Finds a long name even if its unit differs: "Depth [m]" matches "Depth [ft]", because both
// reduce to "Depth". The first position that matches in either way is returned, so an exact match
// further back does not take precedence.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldLongDynUnits(std::string_view fieldLong) const {
  const std::string wanted = WithoutUnitPart(fieldLong);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    const std::string longName = def->Field_Long();
    if (longName == fieldLong || WithoutUnitPart(longName) == wanted) return def;
  }
  return nullptr;
}

// PARAMID_Actualize treats 0 as "no id yet", so asking for 0 answers the first definition without
// an id rather than null.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDefByParamId(std::uint32_t paramId) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i); def && def->Param_ID() == paramId) return def;
  return nullptr;
}

bool TGClass_FieldDefs::HasDictionaryDesc(std::string_view descriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->Field_Dic() == descriptor)
      return true;
  return false;
}

std::int32_t TGClass_FieldDefs::GetFirstPrimarySignField() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->UseForSign(1)) return i;
  return -1;
}

// Searches from the end, so if several definitions carry the flag the one furthest back decides.
std::int32_t TGClass_FieldDefs::GetLastFixedCol() const {
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->IsLastFixedCol()) return i;
  return -1;
}

std::string TGClass_FieldDefs::GetOffsetFieldName() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->IsMesParamOffset())
      return def->Field_Name();
  return {};
}

std::int32_t TGClass_FieldDefs::FindDepthFieldIndex() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->IsDEPTHField()) return i;
  return -1;
}

TGClass_FieldDef* TGClass_FieldDefs::FindDepthField() const {
  return FieldDef(FindDepthFieldIndex());
}

// The computed offset column is preferred only when the caller has offsets and the list really
// contains it; otherwise INVZEND is used. The result is -1 if that is missing too.
std::int32_t TGClass_FieldDefs::SAMPLES_GetBestZEndField(bool hasOffsets) const {
  if (hasOffsets) {
    const std::int32_t index = FindFieldIndex("___:%BEG+OFF");
    if (index >= 0) return index;
  }
  return FindFieldIndex("INVZEND");
}

// Limits a last-field position to the list, where a negative value means "up to the end". With 5
// fields, 2 stays 2, while -1 and 9 both become 4. An empty list gives -1, so a loop up to the
// result does not run.
std::int32_t TGClass_FieldDefs::CheckMaxField(std::int32_t maxField) const {
  return (maxField >= 0 && maxField < Count() - 1) ? maxField : Count() - 1;
}

// ---- Properties by position ----

std::string TGClass_FieldDefs::GetFieldName(std::int32_t fieldIndex) const {
  // An invalid position gives empty text, so a caller cannot tell it from a field whose name is
  // empty.
  const TGClass_FieldDef* def = FieldDef(fieldIndex);
  return def ? def->Field_Name() : std::string();
}

std::string TGClass_FieldDefs::GetFieldLongName(std::int32_t fieldIndex) const {
  const TGClass_FieldDef* def = FieldDef(fieldIndex);
  return def ? def->Field_Long() : std::string();
}

std::string TGClass_FieldDefs::GetFieldDictionaryDesc(std::int32_t fieldIndex) const {
  const TGClass_FieldDef* def = FieldDef(fieldIndex);
  return def ? def->Field_Dic() : std::string();
}

std::string TGClass_FieldDefs::GetFieldDictionaryDesc(std::string_view fieldName) const {
  // An unknown name travels as -1 into the form by position and comes back as empty text.
  return GetFieldDictionaryDesc(FindFieldIndex(fieldName));
}

// ---- Adding ----

TGClass_FieldDef* TGClass_FieldDefs::AddField(
    std::string_view field_Name, std::string_view field_Type, std::uint8_t field_Len,
    std::uint8_t field_Dec, std::uint16_t field_Cnt, std::uint32_t field_Opt,
    std::string_view field_Long, std::string_view field_Dic, std::string_view field_Grp,
    std::string_view field_Unit, std::string_view field_Fmt, std::string_view field_Def,
    TPhysicalDataType physicalDataType) {
  // The definition is already in the list while it is being filled. Names are not checked for
  // duplicates; a caller who needs them unique must ask HasField first.
  TGClass_FieldDef* def = NewFieldDef();
  def->SetField_Name(field_Name);
  def->SetField_Type(field_Type);
  def->SetField_Len(field_Len);
  def->SetField_Dec(field_Dec);
  def->SetField_Cnt(field_Cnt);
  def->SetField_Opt(field_Opt);
  def->SetField_Long(field_Long);
  def->SetField_Dic(field_Dic);
  def->SetField_Grp(field_Grp);
  def->SetField_Unit(field_Unit);
  def->SetField_FmtText(field_Fmt);
  def->SetField_Def(field_Def);
  def->PhysicalDataType = physicalDataType;
  // Takes no argument, so it can work only from what the definition already holds. Keep it behind
  // the setters for type, length, decimals and format text.
  def->SetField_Fmt();
  return def;
}

TGClass_FieldDef* TGClass_FieldDefs::AddField(std::string_view field_Name,
                                              std::string_view field_Type, std::uint8_t field_Len,
                                              std::uint8_t field_Dec, std::uint16_t field_Cnt,
                                              std::uint32_t field_Opt,
                                              std::string_view field_Long) {
  return AddField(field_Name, field_Type, field_Len, field_Dec, field_Cnt, field_Opt, field_Long,
                  "", "", "", "", "", ftUnknown);
}

TGClass_FieldDef* TGClass_FieldDefs::AddFieldRes(std::string_view field_Name,
                                                 std::string_view field_Type,
                                                 std::uint8_t field_Len, std::uint8_t field_Dec,
                                                 std::uint16_t field_Cnt, std::uint32_t field_Opt,
                                                 std::uint16_t field_LongResID) {
  // The message is turned into text here, once; the definition receives the text and not the
  // message number.
  return AddField(field_Name, field_Type, field_Len, field_Dec, field_Cnt, field_Opt,
                  GetResourceText(field_LongResID));
}

TGClass_FieldDef* TGClass_FieldDefs::AddField(std::string_view field_Name,
                                              std::string_view field_Type, std::uint8_t field_Len,
                                              std::uint8_t field_Dec) {
  // Without a long name the field name takes its place, so that the field has something to
  // display.
  return AddField(field_Name, field_Type, field_Len, field_Dec, 0, 0, field_Name);
}

TGClass_FieldDef* TGClass_FieldDefs::AddField(std::string_view field_Name,
                                              std::string_view field_Type, std::uint8_t field_Len,
                                              std::uint8_t field_Dec,
                                              std::string_view field_Long) {
  return AddField(field_Name, field_Type, field_Len, field_Dec, 0, 0, field_Long);
}

// Common path of the typed Add methods below. It keeps a current name index current, which makes
// alternating between adding and looking up cheap.
TGClass_FieldDef* TGClass_FieldDefs::AddFieldOfType(std::string_view name,
                                                    std::string_view fieldLong,
                                                    TVarnikFieldType fieldType,
                                                    std::int32_t length) {
  // Must be read before NewFieldDef, which invalidates the index and changes the count; afterwards
  // the answer could not be found any more.
  const bool indexed = FNameIndexValid && FIndexedCount == Count();
  TGClass_FieldDef* def = NewFieldDef();
  def->SetField_Name(name);
  def->SetField_Long(fieldLong.empty() ? name : fieldLong);
  def->SetFieldTypeType(fieldType);
  // The length counts for text fields only and must lie between 0 and 255, as it is stored in 8
  // bits. For other types the argument is ignored.
  if (fieldType == varnft_Text) def->SetField_Len(static_cast<std::uint8_t>(length));
  // Comes after SetField_Name because the index key is made from the name.
  if (indexed) IndexAppendedField(*def);
  return def;
}

TGClass_FieldDef* TGClass_FieldDefs::AddTextFieldDef(std::string_view field_Name,
                                                     std::uint8_t field_Len,
                                                     std::string_view field_Long) {
  return AddFieldOfType(field_Name, field_Long, varnft_Text, field_Len);
}

TGClass_FieldDef* TGClass_FieldDefs::AddMemoFieldDef(std::string_view field_Name,
                                                     std::string_view field_Long) {
  return AddFieldOfType(field_Name, field_Long, varnft_Memo, 0);
}

TGClass_FieldDef* TGClass_FieldDefs::AddIntFieldDef(std::string_view field_Name,
                                                    std::string_view field_Long) {
  // The length 0 is a mere placeholder, since only text fields use it. Negative values are then
  // allowed explicitly, as they are for floating-point fields.
  TGClass_FieldDef* def = AddFieldOfType(field_Name, field_Long, varnft_Int, 0);
  def->SetMesParamNegativeAllowed(true);
  return def;
}

TGClass_FieldDef* TGClass_FieldDefs::AddDoubleFieldDef(std::string_view field_Name,
                                                       std::string_view field_Long) {
  TGClass_FieldDef* def = AddFieldOfType(field_Name, field_Long, varnft_Double, 0);
  def->SetMesParamNegativeAllowed(true);
  return def;
}

TGClass_FieldDef* TGClass_FieldDefs::AddDateFieldDef(std::string_view field_Name,
                                                     std::string_view field_Long) {
  return AddFieldOfType(field_Name, field_Long, varnft_Date, 0);
}

TGClass_FieldDef* TGClass_FieldDefs::AddTimeStampFieldDef(std::string_view field_Name,
                                                          std::string_view field_Long) {
  return AddFieldOfType(field_Name, field_Long, varnft_TimeStamp, 0);
}

TGClass_FieldDef* TGClass_FieldDefs::InsertFieldDefCopy(std::int32_t index,
                                                        const TGClass_FieldDef& source) {
  auto* def = static_cast<TGClass_FieldDef*>(InsertClassCopyToCollection(index, &source));
  // The copy pushes the definitions from index onwards back by one, so their stored positions no
  // longer hold.
  InvalidateNameIndex();
  return def;
}

// ---- Copying from another list ----

void TGClass_FieldDefs::AppendFields(const TGClass_FieldDefs& sourceFields, std::int32_t from,
                                     std::int32_t to, TAppendFieldsOptions appendOptions,
                                     std::string_view appendFieldNamePrefix) {
  // Out-of-range limits are cut to the source: with 10 source fields, -5 to 99 becomes 0 to 9, and
  // an empty source gives 0 to -1, which copies nothing. The upper limit is fixed before the loop,
  // so fields appended meanwhile do not extend it.
  from = std::max(from, 0);
  to = std::min(to, sourceFields.Count() - 1);
  for (std::int32_t i = from; i <= to; ++i) {
    const TGClass_FieldDef* source = sourceFields.FieldDef(i);
    if (source == nullptr) continue;
    // The test uses the source name as it is, before any prefix is added. As each copy joins this
    // list at once, a name that occurs twice in the source is also taken only once when there is
    // no prefix.
    if (appendOptions.Contains(appfo_WithoutDuplicates) && HasField(source->Field_Name()))
      continue;
    auto* copy = static_cast<TGClass_FieldDef*>(AddClassCopyToCollection(source));
    InvalidateNameIndex();
    // Only the copy is renamed; the source list stays unchanged.
    if (!appendFieldNamePrefix.empty())
      copy->SetField_Name(std::string(appendFieldNamePrefix) + copy->Field_Name());
  }
}

void TGClass_FieldDefs::AppendFields(const TGClass_FieldDefs& sourceFields,
                                     TAppendFieldsOptions appendOptions,
                                     std::string_view appendFieldNamePrefix) {
  AppendFields(sourceFields, 0, sourceFields.Count() - 1, appendOptions, appendFieldNamePrefix);
}

// ---- Removing and filtering ----

void TGClass_FieldDefs::RemoveFieldAt(std::int32_t index) {
  // Ignoring invalid positions lets RemoveField pass on the -1 of a failed search without a test
  // of its own.
  if (index < 0 || index >= Count()) return;
  AtFree(index);
  // The definitions behind the removed one have moved forward by one position.
  InvalidateNameIndex();
}

void TGClass_FieldDefs::RemoveField(std::string_view fieldName) {
  // With duplicate names only the first definition goes.
  RemoveFieldAt(FindFieldIndex(fieldName));
}

void TGClass_FieldDefs::ClearFields() {
  FreeAll();
  InvalidateNameIndex();
}

namespace {

// Removes, walking back to front, every definition for which remove answers true.
template <class F>
void RemoveWhere(TGClass_FieldDefs& list, F&& remove) {
  // Going backwards, a removal moves only definitions that have been visited already. Going
  // forwards, removing position 1 would bring the old position 2 to 1 and the loop would step over
  // it.
  for (std::int32_t i = list.Count() - 1; i >= 0; --i) {
    const TGClass_FieldDef* def = list.FieldDef(i);
    if (def != nullptr && remove(*def)) list.RemoveFieldAt(i);
  }
}

}  // namespace

// Keeps the definitions that have the property, whatever its value.
void TGClass_FieldDefs::DeleteByMissingProperty(std::string_view property) {
  RemoveWhere(*this, [property](const TGClass_FieldDef& def) { return !def.HasProperty(property); });
}

// Only names decide; type and length may differ. The questions go to the other list, whose index
// stays current while this one shrinks.
void TGClass_FieldDefs::DeleteByNotInFieldDefs(const TGClass_FieldDefs& fieldDefs) {
  RemoveWhere(*this, [&fieldDefs](const TGClass_FieldDef& def) {
    return !fieldDefs.HasField(def.Field_Name());
  });
}

void TGClass_FieldDefs::DeleteByNotInFieldList(const TStringList& fieldList) {
  RemoveWhere(*this, [&fieldList](const TGClass_FieldDef& def) {
    return fieldList.IndexOf(def.Field_Name()) < 0;
  });
}

// The ids are positions in this list counted from 0. With fields A, B, C and the ids 0, 2, 9, the
// names A and C are collected, 9 is ignored and B is removed. An empty id list removes every
// definition.
void TGClass_FieldDefs::DeleteByNotInIDList(const TGClass_IDList& idList) {
  std::vector<std::uint32_t> ids;
  idList.CopyIds(ids);
  // The positions are turned into names before anything is deleted, because each removal would
  // shift the positions behind it. A further field that has the same name as a chosen one is
  // therefore kept as well.
  TStringList names;
  for (std::uint32_t id : ids)
    if (id < static_cast<std::uint32_t>(Count())) names.Add(GetFieldName(static_cast<std::int32_t>(id)));
  DeleteByNotInFieldList(names);
}

void TGClass_FieldDefs::MES_RemoveUnselected() {
  // A StateIndex of -1 marks a definition as not selected; any other value keeps it.
  RemoveWhere(*this, [](const TGClass_FieldDef& def) { return def.StateIndex == -1; });
}

// Leaves this list alone and fills notSelected with copies, in the same order. notSelected must be
// neither this list nor selected, since it is emptied before either is read.
void TGClass_FieldDefs::Split(const TGClass_FieldDefs& selected,
                              TGClass_FieldDefs& notSelected) const {
  notSelected.ClearFields();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def != nullptr && !selected.HasField(def->Field_Name())) {
      notSelected.AddClassCopyToCollection(def);
      // The copies are added by the collection method directly, which bypasses NewFieldDef, so the
      // index of the target list has to be invalidated here.
      notSelected.InvalidateNameIndex();
    }
  }
}

void TGClass_FieldDefs::RemoveFieldPrjID() {
  // Only the column AddFieldPrjID puts there: a list without it keeps its first field.
  const TGClass_FieldDef* first = FieldDef(0);
  if (first == nullptr || !SameTextAscii(first->Field_Name(), kPrjIdField)) return;
  RemoveFieldAt(0);
  // The remaining fields had counted the removed column; renumbering lets Field_Cnt start at 1
  // again.
  RenumberFieldCnt();
}

// ---- Numbering ----

void TGClass_FieldDefs::RenumberFieldCnt() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->SetField_Cnt(static_cast<std::uint16_t>(i + 1));
}

// True for an empty list, as no definition breaks the rule there.
bool TGClass_FieldDefs::FldCntOK() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i); def && def->Field_Cnt() != i + 1) return false;
  return true;
}

std::int32_t TGClass_FieldDefs::GetHighestFieldCnt() const {
  // Starting at -1 keeps an empty list apart from one whose highest number is 0.
  std::int32_t highest = -1;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i))
      highest = std::max<std::int32_t>(highest, def->Field_Cnt());
  return highest;
}

// Numbers the fields within each run of equal groups, as an alternative to the continuous
// numbering of RenumberFieldCnt. The groups A, A, B, A get 1, 2, 1, 1: a group that comes back
// later starts again, so the fields of a group must stand together to be numbered through.
// FldCntOK generally fails afterwards.
void TGClass_FieldDefs::RenumberFldCntStructureGroups() {
  std::string previousGroup;
  std::uint16_t counter = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    const std::string group = def->Field_Grp();
    // The test for i == 0 starts the first field at 1 even if its group is empty and so equals the
    // initial previousGroup.
    counter = (i == 0 || group != previousGroup) ? 1 : counter + 1;
    def->SetField_Cnt(counter);
    previousGroup = group;
  }
}

// ---- Lists and texts ----

std::string TGClass_FieldDefs::GetSQLFieldList(std::string_view optionalTabName) const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    // The comma depends on the text so far and not on i, so a skipped first item does not leave a
    // leading comma.
    if (!result.empty()) result += ',';
    if (!optionalTabName.empty()) result.append(optionalTabName).append(".");
    result += def->Field_Name();
  }
  return result;
}

// Appends to list without clearing it, as the other list methods here do too.
void TGClass_FieldDefs::GetDescriptorList(TStringList& list) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i)) list.Add(def->Field_Name());
}

void TGClass_FieldDefs::GetNameDescriptorList(TStringList& list) const {
  // One entry reads like "Depth[DEPTH]", the long name followed by the field name in brackets.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i))
      list.Add(def->Field_Long() + "[" + def->Field_Name() + "]");
}

// The result counts the fields that have a dictionary, while list receives each dictionary once.
// Fields with D1, D1 and a blank one give 2 and the single entry D1. With a null list it only
// counts.
std::int32_t TGClass_FieldDefs::GetDictionaryList(TStringList* list) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    const std::string dictionary = def->Field_Dic();
    // A descriptor of blanks alone counts as none. The untrimmed text is what gets stored.
    if (Trim(dictionary).empty()) continue;
    ++count;
    if (list != nullptr && list->IndexOf(dictionary) < 0) list->Add(dictionary);
  }
  return count;
}

void TGClass_FieldDefs::GetTableNames(TStringList& list) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    const std::string name = def->Field_Name();
    const std::size_t colon = name.find(':');
    // A name without a table part, or with nothing before the colon, names no table.
    // "SAMPLES:DEPTH" yields "SAMPLES", added once however many of its fields there are.
    if (colon == std::string::npos || colon == 0) continue;
    const std::string table = name.substr(0, colon);
    if (list.IndexOf(table) < 0) list.Add(table);
  }
}

void TGClass_FieldDefs::GetFieldNamesByProperty(TStringList& list,
                                                std::string_view property) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    // Each entry is the field name, a comma and the property value, so a reader should split at
    // the first comma; the value may contain more.
    if (def != nullptr && def->HasProperty(property))
      list.Add(def->Field_Name() + "," + def->GetProperty(property));
  }
}

// Appends copies to destinationFields, which must be a different list: Count() is read anew on
// each pass, so copies added to this list would be visited as well.
void TGClass_FieldDefs::GetFieldsWithReservedName(TGClass_FieldDefs& destinationFields) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def != nullptr && def->HasReservedNameObject()) {
      destinationFields.AddClassCopyToCollection(def);
      destinationFields.InvalidateNameIndex();
    }
  }
}

namespace {

// The five field filters of both forms of GetFieldNamesExt.
bool PassesFieldFilters(const TGClass_FieldDef& def, TLTO_BuildFieldListOptions options) {
  // The filters add up: a field must satisfy each option that is set. Asking for number and text
  // fields together leaves nothing, as one type cannot be both "N" and "C".
  if (options.Contains(lbtvo_NumberFieldsOnly) && def.Field_Type() != "N") return false;
  if (options.Contains(lbtvo_TextFieldsOnly) && def.Field_Type() != "C") return false;
  if (options.Contains(lbtvo_WithoutReadOnlyField) && def.IsReadOnly()) return false;
  if (options.Contains(lbtvo_DictionaryFieldsOnly) && def.Field_Dic().empty()) return false;
  return !(options.Contains(lbtvo_RemoveUGLStyleSheetFields) && def.IsUGLStyleSheetField());
}

}  // namespace

void TGClass_FieldDefs::GetFieldNamesExt(TStringList& list, TLTO_BuildFieldListOptions options,
                                         std::string_view tabDescPrefix,
                                         std::int32_t startField, std::int32_t endField) const {
  // A negative start or end means the first or last field, and a too large end is cut: with 10
  // fields, -1 to 99 covers 0 to 9. A start behind the end adds nothing.
  const std::int32_t first = startField < 0 ? 0 : startField;
  const std::int32_t last = endField < 0 ? Count() - 1 : std::min(endField, Count() - 1);
  std::string prefix;
  // The separator is added only to a given prefix, so without one the names stay bare and do not
  // begin with "." or ":".
  if (!tabDescPrefix.empty())
    prefix = std::string(tabDescPrefix) + (options.Contains(lbtvo_PrefixDelCharDD) ? ":" : ".");
  for (std::int32_t i = first; i <= last; ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr || !PassesFieldFilters(*def, options)) continue;
    const std::string qualified = prefix + def->Field_Name();
    // lbtvo_FieldNames wins over lbtvo_FieldLongOnly when both are set. The "$" marks apply only
    // to pure field names here: the prefix T and the field A give "$T.A$". In the long form the
    // name goes into the brackets without them.
    if (options.Contains(lbtvo_FieldNames))
      list.Add(options.Contains(lbtvo_FieldNamesDollar) ? "$" + qualified + "$" : qualified);
    else if (options.Contains(lbtvo_FieldLongOnly))
      list.Add(def->Field_Long());
    else
      list.Add(def->Field_Long() + "[" + qualified + "]");
  }
}

// Same range and filters as the text form, but each entry also carries the unit, an image and the
// definition itself. The entries point to the definitions of this list and do not copy them, so
// the list must outlive their use.
void TGClass_FieldDefs::GetFieldNamesExt(TGClass_TreeNodeDatas& list, TLTO_BuildFieldListOptions options,
                                         std::string_view tabDescPrefix, std::int32_t startField,
                                         std::int32_t endField, std::int32_t imageIndex) const {
  const std::int32_t first = startField < 0 ? 0 : startField;
  const std::int32_t last = endField < 0 ? Count() - 1 : std::min(endField, Count() - 1);
  std::string prefix(tabDescPrefix);
  // This form alone honours lbtvo_PrefixDelCharNone, which joins prefix and name directly: "T" and
  // "A" become "TA".
  if (!prefix.empty() && !options.Contains(lbtvo_PrefixDelCharNone))
    prefix += options.Contains(lbtvo_PrefixDelCharDD) ? ":" : ".";
  for (std::int32_t i = first; i <= last; ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr || !PassesFieldFilters(*def, options)) continue;
    std::string qualified = prefix + def->Field_Name();
    // Unlike in the text form, the "$" marks are added before the choice of layout, so they also
    // appear in the qualified name that accompanies a long name.
    if (options.Contains(lbtvo_FieldNamesDollar)) qualified = "$" + qualified + "$";
    if (options.Contains(lbtvo_FieldNames))
      list.AddFieldItem(qualified, {}, def->Field_Unit(), imageIndex, def);
    else
      list.AddFieldItem(def->Field_Long(), qualified, def->Field_Unit(), imageIndex, def);
  }
}

void TGClass_FieldDefs::AddFieldNamesToTree(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parentNode,
                                            TLTO_BuildFieldListOptions options, std::string_view prefix) const {
  auto entries = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  GetFieldNamesExt(*entries, options, prefix, -1, -1, kParameterTreeItemImage);
  // Sorting has to come before AddToTree, so that the nodes are made from the sorted entries and
  // not in table order.
  entries->SortUp(true);
  entries->AddToTree(tree, parentNode);
}

void TGClass_FieldDefs::GetFieldNamesExt(TStringList& list, TLTO_BuildFieldListOptions options,
                                         std::int32_t startField) const {
  // The end of -1 stands for the last field, so the list runs from startField to the end.
  GetFieldNamesExt(list, options, "", startField, -1);
}

void TGClass_FieldDefs::GetFieldNamesExt(TStringList& list,
                                         TLTO_BuildFieldListOptions options) const {
  GetFieldNamesExt(list, options, "", -1, -1);
}

// ---- Comparison ----

bool TGClass_FieldDefs::HasSameFields(const TGClass_FieldDefs& compareFields) const {
  if (Count() != compareFields.Count()) return false;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (!SameTextAscii(GetFieldName(i), compareFields.GetFieldName(i))) return false;
  return true;
}

// Checks that this list can serve where compFieldDefs is required, and throws at the first
// difference. It is not symmetric: this list may have more fields and larger ones. bisFeld limits
// the check to the first fields; a value below 1 means all required ones.
void TGClass_FieldDefs::CompareFieldDefs(const TGClass_FieldDefs& compFieldDefs,
                                         std::int32_t bisFeld) const {
  const std::int32_t n = bisFeld < 1 ? compFieldDefs.Count() : bisFeld;
  if (Count() < n) throw EVarnikError::CreateResFmt(kMsgTooFewColumns, {Count(), n});
  // A required count beyond the required list checks what the required list holds.
  const std::int32_t checked = std::min(n, compFieldDefs.Count());
  for (std::int32_t i = 0; i < checked; ++i) {
    const TGClass_FieldDef* actual = FieldDef(i);
    const TGClass_FieldDef* required = compFieldDefs.FieldDef(i);
    if (actual == nullptr || required == nullptr) continue;
    const std::string name = required->Field_Name();
    // Fields are compared by position, so a required column that exists elsewhere in the list is
    // reported as not found too. The message counts columns from 1.
    if (!SameTextAscii(actual->Field_Name(), name))
      throw EVarnikError::CreateResFmt(kMsgColumnNotFound, {i + 1, name, actual->Field_Name()});
    if (actual->Field_Type() != required->Field_Type())
      throw EVarnikError::CreateResFmt(kMsgWrongDataType, {name, required->Field_Type()});
    // Larger is accepted, smaller is not: for a required length of 30, 40 passes and 20 throws.
    // Length and decimals are tested separately, so more length does not make up for missing
    // decimals.
    if (actual->Field_Len() < required->Field_Len() || actual->Field_Dec() < required->Field_Dec())
      throw EVarnikError::CreateResFmt(
          kMsgWrongDimension,
          {name, static_cast<int>(required->Field_Len()), static_cast<int>(required->Field_Dec())});
  }
}

// ---- Special layouts ----

void TGClass_FieldDefs::PrepareForHistory(const TGClass_FieldDefs& source) {
  // When the list is its own source the copy is skipped, since ClearFields would delete the very
  // fields that are to be kept. The change then happens in place.
  if (&source != this) {
    ClearFields();
    AddCollectionClassItems(&source);
    InvalidateNameIndex();
  }
  // Done before the history fields are inserted, so that it affects only the copied definitions
  // and not the new ones with their own options.
  RemoveUniqueIndexes();
  const std::string history = GetResourceText(kMsgHistory) + ": ";
  for (const THisDef& his : kHistoryFields) {
    // Each insertion at position 0 pushes the earlier ones back, which is why the table order is
    // reversed in the list.
    auto* def = static_cast<TGClass_FieldDef*>(
        InsertClassToCollection(0, TGClass_FieldDef::StaticVarnikClass()));
    InvalidateNameIndex();
    def->SetField_Name(his.Name);
    def->SetField_Type(his.Type);
    def->SetField_Len(his.Length);
    def->SetField_Opt(his.Options);
    const std::string longName =
        history + (his.LongNameMessage == 0 ? std::string("ID") : GetResourceText(his.LongNameMessage));
    // Without a localised text object the long name is simply left unset; the field itself is
    // still valid.
    if (TGClass_LocalizeStrings* strings = def->Field_LongLocalizeStrings())
      strings->SetupNew(longName);
  }
  // The four new fields get 1 to 4, and what was the first field now has 5.
  RenumberFieldCnt();
}

void TGClass_FieldDefs::AddFieldPrjID() {
  // A PRJ_ID at any position is enough, so a second call changes nothing. RemoveFieldPrjID, in
  // contrast, takes the column away only from the front.
  if (HasField(kPrjIdField)) return;
  auto* def = static_cast<TGClass_FieldDef*>(
      InsertClassToCollection(0, TGClass_FieldDef::StaticVarnikClass()));
  InvalidateNameIndex();
  def->SetField_Name(kPrjIdField);
  def->SetField_Type("C");
  def->SetField_Len(6);
  def->SetField_Cnt(1);
  def->SetField_Opt(1);
  if (TGClass_LocalizeStrings* strings = def->Field_LongLocalizeStrings())
    strings->SetupFromResource(kMsgProjectID);
  // The old first field also had number 1, so all fields are numbered again after the insertion.
  RenumberFieldCnt();
}

// Appends the fields without asking whether they exist, so a second call would add them again. The
// field names serve as long names as well.
void TGClass_FieldDefs::ExtendPrMgr_OstraE() {
  constexpr std::array<std::pair<std::string_view, std::uint8_t>, 7> kFields{{
      {"PRJ_REPORT", 30}, {"PRJ_TITLE", 254}, {"PRJ_CLIENT", 254}, {"PRJ_GEOPOS", 10},
      {"PRJ_ODCLNT", 38}, {"PRJ_ODCONT", 38}, {"PRJ_ODLTP", 38},
  }};
  for (const auto& [name, length] : kFields) AddTextFieldDef(name, length, name);
}

void TGClass_FieldDefs::AddStringFields() {
  // Creates FLD1 to FLD255 as text fields of length 254; through the short form of AddField their
  // long names equal their names.
  for (int i = 1; i <= 255; ++i) AddField("FLD" + std::to_string(i), "C", 254, 0);
}

// ---- Changes applied to every definition ----

void TGClass_FieldDefs::RenameDotFieldNames() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    std::string name = def->Field_Name();
    // Replaces every dot, so "A.B.C" becomes "A:B:C". Afterwards the table part is in the form
    // that GetTableNames and FindTableFieldIndex split at the colon.
    std::replace(name.begin(), name.end(), '.', ':');
    def->SetField_Name(name);
  }
}

// Does not test whether the prefix is there already; calling it twice with "X_" turns A into
// "X_X_A".
void TGClass_FieldDefs::AddFieldNamePrefix(std::string_view prefix) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i))
      def->SetField_Name(std::string(prefix) + def->Field_Name());
}

void TGClass_FieldDefs::RenameField(std::string_view fieldName, std::string_view newFieldName) {
  // An unknown name is ignored, and of several equal names only the first is changed. The new name
  // is not compared with those of the other fields.
  if (TGClass_FieldDef* def = FindFieldDef(fieldName)) def->SetField_Name(newFieldName);
}

void TGClass_FieldDefs::SetFldLongFromFldName() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->SetField_Long(def->Field_Name());
}

void TGClass_FieldDefs::SetIsNegativeAllowedFlag(bool value) {
  // Text, date and other non-numeric fields keep their flag as it is.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i); def && def->FieldTypeNumeric())
      def->SetMesParamNegativeAllowed(value);
}

void TGClass_FieldDefs::RemoveUniqueIndexes() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->SetHasUniqueIndex(false);
}

void TGClass_FieldDefs::RemoveFixedColFlags() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->SetIsLastFixedCol(false);
}

// Pairs the fields by name, so order and number may differ between the lists. A field missing in
// the source keeps its default, but a matching field with an empty default clears the one here.
void TGClass_FieldDefs::AssignDefaultValues(const TGClass_FieldDefs& sourceFields) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    if (const TGClass_FieldDef* source = sourceFields.FindFieldDef(def->Field_Name()))
      def->SetField_Def(source->Field_Def());
  }
}

void TGClass_FieldDefs::SetDisplayLen(std::string_view fieldName, std::int32_t displayLen) {
  // The length is kept as decimal text in the format text, so 12 is stored as "12" and replaces
  // any format that stood there.
  if (TGClass_FieldDef* def = FindFieldDef(fieldName))
    def->SetField_FmtText(std::to_string(displayLen));
}

void TGClass_FieldDefs::SetDateFieldDefToString() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    const TVarnikFieldType type = def->FieldTypeType();
    // Only the type changes here; length and format are not set, so a caller who needs a certain
    // text length must set it afterwards.
    if (type == varnft_Date || type == varnft_TimeStamp) def->SetField_Type("C");
  }
}

void TGClass_FieldDefs::ChangeDictionaryItemDescriptor(std::string_view oldDesc,
                                                       std::string_view newDesc) {
  // Changes all fields that use the dictionary, not just the first. The comparison is exact,
  // including case.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i); def && def->Field_Dic() == oldDesc)
      def->SetField_Dic(newDesc);
}

void TGClass_FieldDefs::ClearParameterViews() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i))
      if (TG_Varnik* views = def->Field_ParameterViews()) views->FreeAll();
}

// Replaces the translations of each long name by the one text the user interface would show, so
// the other languages are lost in this list.
void TGClass_FieldDefs::ReduceLongNamesToUIText() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr) continue;
    TGClass_LocalizeStrings* strings = def->Field_LongLocalizeStrings();
    // A field without any text is left alone; SetupNew would otherwise give it an entry it did not
    // have.
    if (strings == nullptr || strings->Count() == 0) continue;
    strings->SetupNew(strings->GetUIString(gstr_automatic));
  }
}

void TGClass_FieldDefs::ClearPlainLongNames() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->SetField_LongPlain("");
}

// Removes or levels out what should not count as a difference when structures are compared. It
// changes the definitions themselves and cannot be undone, so use it on a list meant for the
// comparison and not on one that will be stored.
void TGClass_FieldDefs::PrepareForDBCompare() {
  ClearParameterViews();
  ReduceLongNamesToUIText();
  ClearPlainLongNames();
  SetIsNegativeAllowedFlag(false);
}

// ---- Measurement parameters ----

void TGClass_FieldDefs::MES_ResetValueCount() {
  // -1 means "not counted yet", which differs from 0, a count that found no values.
  // MES_WithoutValueCount looks for this mark.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->ValueCount = -1;
}

// Tells whether a count is still missing. A null list asks about all fields; a given list
// restricts the question to its names, so an empty one always answers false.
bool TGClass_FieldDefs::MES_WithoutValueCount(const TStringList* optionalParameters) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr || def->ValueCount != -1) continue;
    if (optionalParameters == nullptr || optionalParameters->IndexOf(def->Field_Name()) >= 0)
      return true;
  }
  return false;
}

void TGClass_FieldDefs::MES_ChangeSMPDateField(bool changeToTimeStamp) {
  if (TGClass_FieldDef* def = FindFieldDef("SMPDATE"))
    def->SetFieldTypeType(changeToTimeStamp ? varnft_TimeStamp : varnft_Date);
}

// Ids of 0 count as not assigned, so a following PARAMID_Actualize that starts from 0 numbers the
// fields 1, 2, 3 in list order.
void TGClass_FieldDefs::PARAMID_ClearAll() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->SetParam_ID(0);
}

// Gives 0 for an empty list or one without ids, which fits as the start value for
// PARAMID_Actualize.
std::uint32_t TGClass_FieldDefs::PARAMID_GetHighest() const {
  std::uint32_t highest = 0;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* def = FieldDef(i)) highest = std::max(highest, def->Param_ID());
  return highest;
}

// Gives new ids only to fields without one, so existing ids stay stable. paramID is the last id in
// use and comes back as the new last one: the ids 5, 0, 0 with paramID 5 become 5, 6, 7, and
// paramID is 7. It must not start below the highest id in use, or ids would occur twice.
void TGClass_FieldDefs::PARAMID_Actualize(std::uint32_t& paramID) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr || def->Param_ID() != 0) continue;
    ++paramID;
    def->SetParam_ID(paramID);
  }
}

// Length of a text that may be spread over numbered fields. Only a name ending in "1" stands for
// such a series; any other name gives the length of its own field, or 0 if it is unknown.
std::int32_t TGClass_FieldDefs::JoinedMemoLength(std::string_view fieldName) const {
  if (fieldName.empty()) return 0;
  if (fieldName.back() != '1') {
    const TGClass_FieldDef* def = FindFieldDef(fieldName);
    return def ? def->Field_Len() : 0;
  }
  // "MEMO1" gives the stem "MEMO", and the lengths of MEMO1 to MEMO9 are added. With lengths 250,
  // 250 and 100 for the first three the result is 600. A gap does not end the series, and the
  // single digit limits it to nine fields.
  const std::string stem(fieldName.substr(0, fieldName.size() - 1));
  std::int32_t total = 0;
  for (char digit = '1'; digit <= '9'; ++digit)
    if (const TGClass_FieldDef* def = FindFieldDef(stem + digit)) total += def->Field_Len();
  return total;
}

// ---- IVarnikFieldDefs ----

IVarnikFieldDef* TGClass_FieldDefs::GetFieldDef_Intf(std::int32_t index) const {
  return FieldDef(index);
}

IVarnikFieldDef* TGClass_FieldDefs::AddField_Intf(std::string_view name,
                                                  TVarnikFieldType fieldType, std::int32_t length,
                                                  TPhysicalDataType physicalDataType,
                                                  std::int32_t physicalIndex) {
  // The long name is the name: a column the database adds has no other.
  TGClass_FieldDef* def = AddFieldOfType(name, name, fieldType, length);
  // Count() already includes the new field here, so the first one gets 1, in line with
  // RenumberFieldCnt.
  def->SetField_Cnt(static_cast<std::uint16_t>(Count()));
  // Does for numeric fields what AddIntFieldDef and AddDoubleFieldDef do, since this path goes to
  // AddFieldOfType directly.
  if (def->FieldTypeNumeric()) def->SetMesParamNegativeAllowed(true);
  def->PhysicalDataType = physicalDataType;
  def->PhysicalIndex = physicalIndex;
  return def;
}

// ---- TG_Varnik ----

void TGClass_FieldDefs::InitProperties() {
  LoadClassCollection(TGClass_FieldDef::StaticVarnikClass());
  InvalidateNameIndex();
}

// Loading can replace the names while the number of fields stays the same, which the count test in
// FindFieldIndex would not notice.
void TGClass_FieldDefs::AfterInitProperties() { InvalidateNameIndex(); }

// The index belongs to this list's own items and is not taken over from the source; it is rebuilt
// at the next look-up.
void TGClass_FieldDefs::AssignRuntime(const TG_Varnik& /*source*/) { InvalidateNameIndex(); }

std::string TGClass_FieldDefs::GetUserClassName() const { return GetResourceText(kMsgDataFields); }

// The fields appear as child nodes only below a parent of the table comparison class. Under any
// other parent, or with none, no child nodes are made here.
void TGClass_FieldDefs::TreeViewUI_CreateChildNodes() {
  if (ParentVarnik != nullptr && ParentVarnik->GetVarnikClassRegGUID() == kCompare_TableStructureClassID)
    TG_Varnik::TreeViewUI_CreateChildNodes();
}

void TGClass_FieldDefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_FieldDef::StaticVarnikClass();
  options.PropsMsg = 0;
  // An empty field list is permitted.
  options.MinItemCount = 0;
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_SpecialButtonSet};
  options.CollectionFrameButton = TCollectionFrameButtons{tcfbtn_Up, tcfbtn_Down};
  options.OrderImportant = false;
}

}  // namespace varnik
