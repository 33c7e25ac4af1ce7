// The query wrapper over a connection and its headless field bindings.
#include "sql/QueryWrapper.h"

#include <algorithm>
#include <utility>

#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"

namespace varnik {

TVarValue VarValueOfVDOValue(const TVDOValue& AValue) {
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return TVarValue(static_cast<long long>(*i));
  if (const auto* d = std::get_if<double>(&AValue)) return TVarValue(*d);
  if (const auto* s = std::get_if<std::string>(&AValue)) return TVarValue(*s);
  return TVarValue::Null();
}

// Null and empty variants both become the null value. The way back is not exact: a boolean true is
// stored as 1 and returns as an integer. Integers are tested before the wider number kinds, so
// they do not pass through a double.
TVDOValue VDOValueOfVarValue(const TVarValue& AValue) {
  if (AValue.IsNull() || AValue.IsEmpty()) return std::monostate{};
  const TVarType type = AValue.VarType();
  if (type == TVarType::Boolean) return static_cast<std::int64_t>(AValue.AsBoolean() ? 1 : 0);
  if (IsIntegerVarType(type)) return AValue.AsInt64();
  if (IsNumberVarType(type)) return AValue.AsDouble();
  return AValue.AsString();
}

// ---- Controls and links ----

TVarnikControl::~TVarnikControl() {
  // The link belongs to the data source and may outlive the control; with its pointer cleared, its
  // later refreshes and fills do nothing.
  if (FLink != nullptr) FLink->FControl = nullptr;
}

// The value is stored before the link is told, because ControlChanged reads it back from the
// control.
void TVarnikControl::SetValue(const TVarValue& AValue) {
  FValue = AValue;
  if (FLink != nullptr) FLink->ControlChanged();
}

// Both sides are compared in the access layer's form, so a control holding true finds an item
// stored as integer 1. An integer 1 and a double 1.0 stay different, and the first match wins.
std::string TVarnikControl::DisplayText() const {
  const TVDOValue value = VDOValueOfVarValue(FValue);
  for (const TVarnikLookupItem& item : FItems)
    if (VDOValueOfVarValue(item.Value) == value) return item.DisplayName;
  return {};
}

TVarnikBindLink::TVarnikBindLink(TGFDQuery& AQuery, TVarnikControl& AControl, std::string_view AFieldName,
                                 bool ATrack)
    : FQuery(AQuery), FControl(&AControl), FFieldName(AFieldName), FTrack(ATrack) {
  // A control follows one field: a second link takes it over.
  if (AControl.FLink != nullptr) AControl.FLink->FControl = nullptr;
  // The displaced link stays in its source's list, without a control.
  AControl.FLink = this;
}

// A displaced link has no control any more, so its end cannot detach the link that replaced it.
TVarnikBindLink::~TVarnikBindLink() {
  if (FControl != nullptr) FControl->FLink = nullptr;
}

// The old list is dropped first, so an inactive table leaves the control with an empty one.
void TVarnikBindLink::FillList(const TVarnikMemTable& ATable, std::string_view AValueField,
                               std::string_view ADisplayField) {
  if (FControl == nullptr) return;
  FControl->FItems.clear();
  if (!ATable.Active()) return;
  const std::int32_t valueIndex = ATable.FieldIndex(AValueField);
  const std::int32_t displayIndex = ATable.FieldIndex(ADisplayField);
  // Read through a copy: the dictionary's table keeps its own current record.
  TVarnikMemTable rows;
  rows.CopyDataSet(ATable);
  for (std::int32_t r = 0; r < rows.RecordCount(); ++r) {
    rows.SetRecNo(r);
    const TVarValue shown = rows.Value(displayIndex);
    FControl->FItems.push_back({rows.Value(valueIndex), shown.IsNull() ? std::string() : shown.AsString()});
  }
}

// Writes the control's value directly instead of through SetValue, which would send it straight
// back into the query. The Active test comes first because a closed query has no fields and
// FieldValue would raise.
void TVarnikBindLink::Refresh() {
  if (FControl == nullptr) return;
  FControl->FValue = FQuery.Active() ? FQuery.FieldValue(FFieldName) : TVarValue::Null();
}

// Only the cached record changes; another control linked to the same field shows the new value at
// its next refresh.
void TVarnikBindLink::ControlChanged() {
  if (!FTrack || FControl == nullptr || !FQuery.Active() || FQuery.RecNo() < 0) return;
  FQuery.SetFieldValue(FFieldName, FControl->FValue);
}

// Links are held by pointer, so the returned reference stays valid while the list grows.
TVarnikBindLink& TVarnikBindSource::AddLink(TVarnikControl& AControl, std::string_view AFieldName, bool ATrack) {
  FLinks.push_back(std::make_unique<TVarnikBindLink>(FQuery, AControl, AFieldName, ATrack));
  TVarnikBindLink& link = *FLinks.back();
  link.Refresh();
  return link;
}

void TVarnikBindSource::RefreshAll() {
  for (const auto& link : FLinks) link->Refresh();
}

// ---- TGFDQuery ----

TGFDQuery::TGFDQuery(TVDODatabase& AConnection) : FConnection(AConnection) {}

TGFDQuery::~TGFDQuery() = default;

// An open query is left alone, so changed SQL or Params take effect only after Close. The result
// is read before FActive is set, so an error leaves the query closed.
void TGFDQuery::Open() {
  if (FActive) return;
  FResult = FConnection.VDO_ReadSQL(SQL, Params);
  FActive = true;
  FRecNo = -1;
  First();
  // First moves, and so refreshes, only when there are records; this call also sets the controls
  // to Null for an empty result.
  if (FBindSourceDB) FBindSourceDB->RefreshAll();
}

// The links survive, and their controls become Null because FActive is already false at the
// refresh. Opening again fills them.
void TGFDQuery::Close() {
  FResult = {};
  FActive = false;
  FRecNo = -1;
  FEof = true;
  FBof = true;
  if (FBindSourceDB) FBindSourceDB->RefreshAll();
}

// Does no range check: the callers pass only existing records.
void TGFDQuery::MoveTo(std::int32_t ARecNo) {
  FRecNo = ARecNo;
  if (FBindSourceDB) FBindSourceDB->RefreshAll();
}

// With 5 records, 9 moves to record 4 and -3 to record 0. Both end flags are cleared even there;
// Eof comes only from a further Next.
void TGFDQuery::SetRecNo(std::int32_t AValue) {
  if (RecordCount() == 0) return;
  MoveTo(std::clamp(AValue, 0, RecordCount() - 1));
  FEof = false;
  FBof = false;
}

void TGFDQuery::First() {
  FBof = true;
  FEof = RecordCount() == 0;
  if (RecordCount() > 0) MoveTo(0);
}

void TGFDQuery::Last() {
  FEof = true;
  FBof = RecordCount() == 0;
  if (RecordCount() > 0) MoveTo(RecordCount() - 1);
}

// With 3 records, Next from 1 moves to 2 and leaves Eof false; the following Next stays at 2 and
// sets it. A loop that runs until Eof therefore sees the last record once.
void TGFDQuery::Next() {
  FBof = false;
  if (FRecNo + 1 < RecordCount()) MoveTo(FRecNo + 1);
  else FEof = true;
}

// The mirror of Next: Bof becomes true only when a step back from record 0 is tried.
void TGFDQuery::Prior() {
  FEof = false;
  if (FRecNo > 0) MoveTo(FRecNo - 1);
  else FBof = true;
}

// Where a result has two columns of the same name, the first one is found.
std::int32_t TGFDQuery::FindField(std::string_view AName) const {
  for (std::size_t i = 0; i < FResult.Fields.size(); ++i)
    if (SameTextAscii(FResult.Fields[i].Name, AName)) return static_cast<std::int32_t>(i);
  return -1;
}

// The name is checked before the position, so a wrong field name raises even when the result is
// empty.
TVarValue TGFDQuery::FieldValue(std::string_view AName) const {
  const std::int32_t index = FindField(AName);
  if (index < 0) throw EVarnikError::CreateStr("Field '" + std::string(AName) + "' not found");
  if (FRecNo < 0 || FRecNo >= RecordCount()) return TVarValue::Null();
  return VarValueOfVDOValue(FResult.Rows[static_cast<std::size_t>(FRecNo)][static_cast<std::size_t>(index)]);
}

// The value is stored in the access layer's form, so a boolean reads back as 1 or 0. Close
// discards the change with the rows.
void TGFDQuery::SetFieldValue(std::string_view AName, const TVarValue& AValue) {
  const std::int32_t index = FindField(AName);
  if (index < 0) throw EVarnikError::CreateStr("Field '" + std::string(AName) + "' not found");
  if (FRecNo < 0 || FRecNo >= RecordCount()) return;
  FResult.Rows[static_cast<std::size_t>(FRecNo)][static_cast<std::size_t>(index)] = VDOValueOfVarValue(AValue);
}

TVarnikBindSource& TGFDQuery::BindSource() {
  if (!FBindSourceDB) FBindSourceDB = std::make_unique<TVarnikBindSource>(*this);
  return *FBindSourceDB;
}

void TGFDQuery::AddComponentLink(TVarnikControl& AOwner, std::string_view ABindingFieldName) {
  BindSource().AddLink(AOwner, ABindingFieldName, true);
}

// Value names both the linked query field and the value column of the exported table. Each call
// keeps a helper of its own, even for a dictionary already used.
void TGFDQuery::AddLookupComponentLink(TVarnikControl& AComponent, std::string_view Value,
                                       const IVarnikDictionaryTableExport& AVarnikDictionary) {
  TVarnikBindLink& link = BindSource().AddLink(AComponent, Value, true);
  auto helper = std::make_unique<TVarnikDictionaryHelper>();
  AVarnikDictionary.GetDictionaryAsTable(helper->BindingTable(), Value);
  FVarnikDictionaryList.push_back(std::move(helper));
  // The helper was moved into the list above, so the table is reached through the list.
  link.FillList(FVarnikDictionaryList.back()->BindingTable(), Value, "DisplayName");
}

}  // namespace varnik
