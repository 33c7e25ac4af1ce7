// Import record and value states: the find-or-append rule of the value states, the texts that
// explain a record's state and the colours of a preview cell.
#include "model/tables/ImportRecordInfo.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {
// Keeps what an import decided about a record and its single values, and turns it into texts and
// colours. Value states are stored sparsely: a field gets an item only once a state is set for it,
// and readers fall back to defaults for the others. The record holds the collection of these items
// as a nested object and asks it for a field's two states when a cell is coloured. Validity and
// update state are independent, and where both could decide a hint or a colour, their order of
// testing settles it.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::uint32_t kWhite = RGBColour(255, 255, 255);
constexpr std::uint32_t kBlack = RGBColour(0, 0, 0);
constexpr std::uint32_t kInvalidBackground = RGBColour(192, 80, 77);
constexpr std::uint32_t kMissingBackground = RGBColour(217, 151, 149);
}  // namespace

// ---- TGClass_GMesImportRecordValueInfo ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportRecordValueInfo, TG_Varnik, "TGClass_GMesImportRecordValueInfo")

std::string TGClass_GMesImportRecordValueInfo::GetCellHint() const {
  // Validity comes first: a value that is both invalid and marked gmius_Update shows its
  // validation message, not the replacement text.
  if (ValidState() != gmivs_IsValid) return ValidMessage();
  switch (UpdateState()) {
    case gmius_Update: return GetResourceTextFmt(kMsgExistingContentReplaced, {OldValue()});
    case gmius_NoUpdate:
      // The message takes two arguments, the ignored value and the caption of the option that
      // would have let it through.
      return GetResourceTextFmt(kMsgNewContentIgnored, {OldValue(), GetResourceText(kMsgReplaceRecordContents)});
    case gmius_Calculate: return GetResourceText(kMsgCalculated);
    default: return {};
  }
}

void TGClass_GMesImportRecordValueInfo::InitProperties() {
  InitProperty<TG_PropertyInt16>(FieldIndexIdent);
  InitProperty<TG_PropertyByte>(ValidStateIdent);
  InitProperty<TG_PropertyString>(ValidMessageIdent);
  // Number 0 means gmius_WithoutParameter, so gmius_New has to be set explicitly. It is set only
  // when InitProperty returns true. ValidState needs no such step because its number 0 is
  // gmivs_IsValid.
  if (InitProperty<TG_PropertyByte>(UpdateStateIdent)) SetUpdateState(gmius_New);
  InitProperty<TG_PropertyString>(OldValueIdent);
}

void TGClass_GMesImportRecordValueInfo::GetJSONExportPropertyNames(TStringList& list) const {
  for (const char* name : {"FieldIndex", "ValidState", "ValidMessage", "UpdateState", "OldValue"}) list.Add(name);
}

// ---- TGClass_GMesImportRecordValueInfos ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportRecordValueInfos, TG_Varnik, "TGClass_GMesImportRecordValueInfos")

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::ValueInfo(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // The result is also null for an item of another class, which is why the loops below test each
  // pointer before use.
  return dynamic_cast<TGClass_GMesImportRecordValueInfo*>(At(index));
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::FindValueInfo(std::int32_t FieldIndex) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_GMesImportRecordValueInfo* info = ValueInfo(i);
    // The stored 16-bit index is widened for the comparison, so only field indexes from -32768 to
    // 32767 can match.
    if (info != nullptr && info->FieldIndex() == FieldIndex) return info;
  }
  return nullptr;
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::ValueInfoNeeded(std::int32_t FieldIndex) {
  // Searching before appending keeps one item per field. After AddValidInfo for field 3,
  // AddUpdateInfo for field 3 changes that same item, and the collection does not grow.
  TGClass_GMesImportRecordValueInfo* info = FindValueInfo(FieldIndex);
  if (info == nullptr)
    info = static_cast<TGClass_GMesImportRecordValueInfo*>(
        AddClassToCollection(TGClass_GMesImportRecordValueInfo::StaticVarnikClass()));
  // The stored index is 16 bits wide.
  info->SetFieldIndex(static_cast<std::int16_t>(FieldIndex));
  return info;
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::AddValidInfo(
    std::int32_t FieldIndex, TGMesImportValueValidState ValidState, std::string_view ValidMessage) {
  TGClass_GMesImportRecordValueInfo* info = ValueInfoNeeded(FieldIndex);
  info->SetValidState(ValidState);
  // The message is replaced on each call, so passing an empty text clears an earlier one.
  info->SetValidMessage(ValidMessage);
  return info;
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::AddUpdateInfo(
    std::int32_t FieldIndex, TGMesImportValueUpdateState UpdateState) {
  TGClass_GMesImportRecordValueInfo* info = ValueInfoNeeded(FieldIndex);
  // OldValue is not touched here. A caller that reports gmius_Update or gmius_NoUpdate sets it on
  // the returned item, since GetCellHint puts it into the text.
  info->SetUpdateState(UpdateState);
  return info;
}

bool TGClass_GMesImportRecordValueInfos::HasValidState(TGMesImportValueValidState ValidState) const {
  // Only stored items are looked at. A field without an item counts as valid in GetFieldStates but
  // is not seen here, so an empty collection returns false even for gmivs_IsValid.
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GMesImportRecordValueInfo* info = ValueInfo(i);
    if (info != nullptr && info->ValidState() == ValidState) return true;
  }
  return false;
}

bool TGClass_GMesImportRecordValueInfos::HasUpdateState(TGMesImportValueUpdateState UpdateState) const {
  // As with HasValidState, the defaults of fields without an item do not count, so gmius_New is
  // found only where an item holds it.
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GMesImportRecordValueInfo* info = ValueInfo(i);
    if (info != nullptr && info->UpdateState() == UpdateState) return true;
  }
  return false;
}

void TGClass_GMesImportRecordValueInfos::GetFieldStates(std::int32_t FieldIndex, bool FieldHasLink,
                                                        TGMesImportValueValidState& ValidState,
                                                        TGMesImportValueUpdateState& UpdateState) const {
  // Both results are set before the search, so the caller gets defined values when the field has
  // no item.
  ValidState = gmivs_IsValid;
  UpdateState = FieldHasLink ? gmius_New : gmius_WithoutParameter;
  // A stored item wins over the link default: with FieldHasLink false and a stored gmius_Update,
  // the result is gmius_Update.
  if (const TGClass_GMesImportRecordValueInfo* info = FindValueInfo(FieldIndex)) {
    ValidState = info->ValidState();
    UpdateState = info->UpdateState();
  }
}

void TGClass_GMesImportRecordValueInfos::InitProperties() {
  LoadClassCollection(TGClass_GMesImportRecordValueInfo::StaticVarnikClass());
}

// ---- TGClass_GMesImportRecordInfo ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportRecordInfo, TG_Varnik, "TGClass_GMesImportRecordInfo")

TGClass_GMesImportRecordValueInfos* TGClass_GMesImportRecordInfo::ValueInfos() const {
  // Null when the slot holds no object of the collection class, so callers test the pointer as
  // GetCellDrawInfo does.
  return dynamic_cast<TGClass_GMesImportRecordValueInfos*>(GetObject(ValueInfosIdent));
}

std::string TGClass_GMesImportRecordInfo::GetRecordStateText(bool UpdateRecordsOption, bool ImportGenData) const {
  switch (RecordState()) {
    case gmirs_WithoutMesParamLink: return GetResourceText(kMsgRecordWithoutParameterLinks);
    case gmirs_WithoutMesPointLink:
      // The same state is worded for an object or for a measuring point, depending on the kind of
      // import.
      return GetResourceText(ImportGenData ? kMsgRecordNotLinkedToObject : kMsgRecordNotLinkedToMesPoint);
    case gmirs_WithoutData: return GetResourceText(kMsgRecordWithoutMesData);
    case gmirs_UpdateIgnore:
      // Two lines: that a matching record was found, then the option that keeps it from being
      // refreshed.
      return GetResourceText(kMsgMatchingRecordFound) + std::string(kLineBreak) +
             GetResourceTextFmt(kMsgOptionPreventsRefresh, {GetResourceText(kMsgDoNotChangeFoundRecord)});
    case gmirs_NewIgnore: {
      std::string text;
      // The line about the missing match appears only when updating was requested. Without that
      // option the text is the single line about the inactive option.
      if (UpdateRecordsOption) text = GetResourceText(kMsgNoMatchingRecordFound) + std::string(kLineBreak);
      return text + GetResourceTextFmt(kMsgOptionNotActiveNotImported, {GetResourceText(kMsgAddDataRecords)});
    }
    case gmirs_NotPlausible: return PlausiMessage();
    case gmirs_WithoutSampleData: {
      // Each field still needed adds a line of its own. With NeedINVZBEG and NeedINVZEND set, the
      // text is the message, then #INVZBEG, then #INVZEND.
      std::string text = GetResourceText(kMsgSampleImportFieldsRequired);
      if (NeedINVZBEG()) text += std::string(kLineBreak) + "#INVZBEG";
      if (NeedINVZEND()) text += std::string(kLineBreak) + "#INVZEND";
      if (NeedINVZNAME()) text += std::string(kLineBreak) + "#INVNAME";
      return text;
    }
    case gmirs_ErrorInSampleData: return GetResourceText(kMsgSampleDataNotObtained);
    case gmirs_ExistingSampleData: return GetResourceText(kMsgSampleExistsNotImported);
    // Reached by gmirs_NewImport and gmirs_UpdateImport, and by a stored byte outside the
    // enumeration.
    default: return {};
  }
}

void TGClass_GMesImportRecordInfo::GetCellDrawInfo(std::int32_t FieldIndex, bool FieldHasLink,
                                                   std::uint32_t& BackGroundColor, std::uint32_t& TextColor) const {
  // These defaults repeat those of GetFieldStates, because that method is not called when the
  // record has no value collection. Change both together.
  TGMesImportValueValidState valid = gmivs_IsValid;
  TGMesImportValueUpdateState update = FieldHasLink ? gmius_New : gmius_WithoutParameter;
  if (const TGClass_GMesImportRecordValueInfos* infos = ValueInfos())
    infos->GetFieldStates(FieldIndex, FieldHasLink, valid, update);
  // White with grey text is the base look; the branches below replace only what differs from it.
  BackGroundColor = kWhite;
  TextColor = kImportGreyTextColour;
  // Tested before general validity, so an unlinked field marked gmivs_IsInValid stays white and
  // grey.
  if (update == gmius_WithoutParameter) {
    // A missing required value shows even on a field without a link.
    if (valid == gmivs_IsInValidEmpty) BackGroundColor = kMissingBackground;
    return;
  }
  // An invalid value on a linked field hides its update state: gmius_Update with gmivs_IsInValid
  // gets the invalid background, not the update colour.
  if (valid == gmivs_IsInValid || valid == gmivs_IsInValidEmpty) {
    BackGroundColor = valid == gmivs_IsInValid ? kInvalidBackground : kMissingBackground;
    TextColor = kWhite;
    return;
  }
  TextColor = kBlack;
  switch (update) {
    // RGBColour puts red in the low byte, so 166, 194, 107 becomes 0x6BC2A6.
    case gmius_New: BackGroundColor = RGBColour(166, 194, 107); break;
    case gmius_Keep: BackGroundColor = RGBColour(215, 228, 188); break;
    case gmius_Update:
    case gmius_NoUpdate: BackGroundColor = RGBColour(178, 161, 199); break;
    case gmius_Calculate: BackGroundColor = RGBColour(149, 179, 215); break;
    // A state byte outside the enumeration goes back to grey text on the white background set
    // above.
    default: TextColor = kImportGreyTextColour; break;
  }
}

void TGClass_GMesImportRecordInfo::InitProperties() {
  // The starting state is not importable, so a record is left out of the import until
  // SetRecordState says otherwise.
  if (InitProperty<TG_PropertyByte>(RecordStateIdent)) SetRecordState(gmirs_WithoutMesPointLink);
  InitVarnikClass<TGClass_GMesImportRecordValueInfos>(ValueInfosIdent);
  InitProperty<TG_PropertyString>(PlausiMessageIdent);
  InitProperty<TG_PropertyByte>(NeedINVZBEGIdent);
  InitProperty<TG_PropertyByte>(NeedINVZENDIdent);
  InitProperty<TG_PropertyByte>(NeedINVZNAMEIdent);
}

void TGClass_GMesImportRecordInfo::GetJSONExportPropertyNames(TStringList& list) const {
  // These names match the ones registered in ProvideImportRecordInfoClasses, so a renamed property
  // has to change in both places.
  for (const char* name :
       {"RecordState", "ValueInfos", "PlausiMessage", "NeedINVZBEG", "NeedINVZEND", "NeedINVZNAME"})
    list.Add(name);
}

// ---- Registration ----

void ProvideImportRecordInfoClasses() {
  ProvideVarnikClass(kGMesImportRecordInfoClassID, TGClass_GMesImportRecordInfo::StaticVarnikClass());
  ProvideVarnikClass(kGMesImportRecordValueInfoClassID, TGClass_GMesImportRecordValueInfo::StaticVarnikClass());
  ProvideVarnikClass(kGMesImportRecordValueInfosClassID, TGClass_GMesImportRecordValueInfos::StaticVarnikClass());
  // The numbers are the property identifiers of the class, 1 for RecordStateIdent to 6 for
  // NeedINVZNAMEIdent, and must follow that enumeration.
  RegisterVarnikAttributes(TGClass_GMesImportRecordInfo::StaticVarnikClass(),
                           {{1, "RecordState", "TG_PropertyByte"},
                            {2, "ValueInfos", "TGClass_GMesImportRecordValueInfos"},
                            {3, "PlausiMessage", "TG_PropertyString"},
                            {4, "NeedINVZBEG", "TG_PropertyBoolean"},
                            {5, "NeedINVZEND", "TG_PropertyBoolean"},
                            {6, "NeedINVZNAME", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GMesImportRecordValueInfo::StaticVarnikClass(),
                           {{1, "FieldIndex", "TG_PropertyInt16"},
                            {2, "ValidState", "TG_PropertyByte"},
                            {3, "ValidMessage", "TG_PropertyString"},
                            {4, "UpdateState", "TG_PropertyByte"},
                            {5, "OldValue", "TG_PropertyString"}});
  // A collection has no numbered properties of its own here; its one entry, number 0, names the
  // item class.
  RegisterVarnikAttributes(TGClass_GMesImportRecordValueInfos::StaticVarnikClass(),
                           {{0, "GMesImportRecordValueInfo", "TGClass_GMesImportRecordValueInfo"}});
}

}  // namespace varnik
