// The object-group import. Matching looks candidates up in an index of one match value,
// normalised as RecordMatch compares it, and RecordMatch confirms each in object-row order, so
// the result is that of testing every object row against every import row.
#include "exchange/imports/ImportObjectGroup.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/text/Format.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "exchange/imports/ImportLinks.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "sql/DdlCommands.h"

namespace varnik {

// Matches rows of an import table against location objects and fills a group with the objects
// found. The object link holds the field pairs: SetupTableFields and DataSourceItems supply the
// two sides, and only a link found on both counts. BuildImportData reads the objects with the
// statement from BuildSelect and hands them to MatchRows, which builds the result table with a
// state per row. ExecuteImportData then walks that table, so it needs a build first. The column
// positions MatchRows records, together with the fixed first three columns of the select, tie
// these steps together.
const std::array<TObjectGroupStateFilter, 4> kObjectGroupStateFilters = {{
    {"", 0, kMsgWithoutFilter},
    {kObjectGroupStateField, kObjectGroupOneMatch, kMsgOneObjectFound},
    {kObjectGroupStateField, kObjectGroupSeveralMatches, kMsgSeveralObjectsFound},
    {kObjectGroupStateField, kObjectGroupNoMatch, kMsgNoObjectsFound},
}};

namespace {


// The width of the register's project IDs: every object's project ID fits it.
std::int32_t RegisterProjectIDWidth() {
  const TGClass_TableStructure* locreg = GetSystemStructure("LOCREG");
  const TGClass_FieldDef* field = locreg != nullptr ? locreg->GetFieldDefs()->FindFieldDef("PRJ_ID") : nullptr;
  // Without the LOCREG structure or its PRJ_ID field the width falls back to 6, so the length test
  // in BuildImportData still has a limit.
  return field != nullptr ? field->Field_Len() : 6;
}

// These three columns open every select that BuildSelect makes, so a link to one of them needs no
// column of its own.
bool IsRegisterField(std::string_view name) {
  return SameTextAscii(name, "PRJ_ID") || SameTextAscii(name, "LOCID") || SameTextAscii(name, "LONGNAME");
}

void CheckSqlName(const TGClass_Database& ADatabase, std::string_view name) {
  // Which names are acceptable depends on the database provider. Without an open database the
  // check runs with ProviderType_Unknown.
  const TVDO_ProviderType provider =
      ADatabase.VDODatabase != nullptr ? ADatabase.VDODatabase->ProviderType() : ProviderType_Unknown;
  if (!IsDDLIdentifierFor(provider, name)) throw EVarnikError::CreateResFmt(kMsgImportInvalidSqlName, {std::string(name)});
}

// The key under which RecordMatch can find a value equal: exact for integers and case-sensitive
// texts, upper-cased by the locale rule otherwise. Other types have no key.
bool IndexKey(const TRecordMatchItem& item, std::string_view value, std::string& key) {
  // Both sides of a comparison must pass through here with the same item. With MatchCaseSensitive
  // off, "ab1" and "AB1" share one key; with it on they get two.
  switch (item.DestFieldType) {
    case varnft_Int: key = value; return true;
    case varnft_Text:
    case varnft_Memo: key = item.MatchCaseSensitive ? std::string(value) : UpperCaseLocale(value); return true;
    default: return false;
  }
}

}  // namespace

// ---- Data source and options ----

VARNIK_CLASS_DEFINE(TGClass_ImportObjectGroupDataSource, TG_Varnik, "TGClass_ImportObjectGroupDataSource")

void TGClass_ImportObjectGroupDataSource::InitProperties() {
  InitProperty<TG_PropertyString>(TableNameIdent);
  // The default is written only when InitProperty returns true; otherwise the item keeps the value
  // it has.
  if (InitProperty<TG_PropertyByte>(FirstLineHeaderIdent)) SetPVBoolean(FirstLineHeaderIdent, true);
  if (InitProperty<TG_PropertyString>(DateFormatIdent)) SetPVString(DateFormatIdent, LocaleImportDateFormat());
}

VARNIK_CLASS_DEFINE(TGClass_ImportObjectGroupOptions, TG_Varnik, "TGClass_ImportObjectGroupOptions")

void TGClass_ImportObjectGroupOptions::InitProperties() {
  if (InitProperty<TG_PropertyByte>(MatchCaseSensitiveIdent)) SetMatchCaseSensitive(true);
}

// ---- Object link ----

VARNIK_CLASS_DEFINE(TGClass_ImportObjectGroupObjectLink, TG_Varnik, "TGClass_ImportObjectGroupObjectLink")

TGClass_ImportObjectGroupObjectLink::TGClass_ImportObjectGroupObjectLink()
    : FTableFields(TG_Varnik::CreateRoot<TGClass_FieldDefs>()) {}

// Defined here and not in the header, because the unique_ptr member needs the complete
// TGClass_FieldDefs to delete it, and the header only declares that class.
TGClass_ImportObjectGroupObjectLink::~TGClass_ImportObjectGroupObjectLink() = default;

void TGClass_ImportObjectGroupObjectLink::InitProperties() {
  InitProperty<TG_PropertyString>(TableDescIdent);
  InitVarnikClass<TGClass_Table>(LinkItemsIdent);
}

void TGClass_ImportObjectGroupObjectLink::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  TGClass_Table* items = GetLinkItems();
  const TGClass_TableStructure* system = GetSystemStructure("GROUPIMPORTOBJECTLINK");
  // Gives the link table the columns of the system structure. The methods below address them by
  // position, 0 to 2, so that structure must keep its column order.
  if (items != nullptr && system != nullptr && items->OwnTableStructure() != nullptr)
    items->OwnTableStructure()->AssignClass(system);
}

TGClass_Table* TGClass_ImportObjectGroupObjectLink::GetLinkItems() const {
  return ChildAs<TGClass_Table>(*this, LinkItemsIdent);
}

// Rebuilds the list of linkable fields as copies, in the order of the structure. A null structure
// leaves the list empty, and then IsValidLink refuses every link.
void TGClass_ImportObjectGroupObjectLink::SetupTableFields(const TGClass_TableStructure* AStructure) {
  FTableFields->ClearFields();
  if (AStructure == nullptr || AStructure->GetFieldDefs() == nullptr) return;
  const TGClass_FieldDefs& fields = *AStructure->GetFieldDefs();
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
    const TGClass_FieldDef& field = *fields.FieldDef(i);
    const std::string name = field.Field_Name();
    bool skipped = false;
    // These columns are not offered for linking. As IsValidLink looks in the filtered list, an
    // existing link to one of them is invalid too.
    for (std::string_view left : {"RECID", "LOCTYPE", "PHYSFILE", "OPT_PARAM", "LOCKINFO", "EPSG"})
      skipped = skipped || SameTextAscii(name, left);
    if (!skipped) FTableFields->InsertFieldDefCopy(FTableFields->FieldCount(), field);
  }
}

// Looks through all links, valid or not, and ignores case. A link that has become invalid
// therefore still occupies its table field until DeleteInvalid removes it.
bool TGClass_ImportObjectGroupObjectLink::HasParameter(std::string_view ATableField) const {
  const TGClass_Table& items = *GetLinkItems();
  for (std::int32_t i = 0; i < items.RecordCount(); ++i)
    if (SameTextLocale(items.GetRecord(i)->GetValue(1), ATableField)) return true;
  return false;
}

bool TGClass_ImportObjectGroupObjectLink::HasParameterDataSource(std::string_view ADataSourceField) const {
  const TGClass_Table& items = *GetLinkItems();
  for (std::int32_t i = 0; i < items.RecordCount(); ++i)
    if (SameTextLocale(items.GetRecord(i)->GetValue(2), ADataSourceField)) return true;
  return false;
}

// Compares exactly, unlike HasParameterDataSource, and returns the first hit. An empty string
// means that no link has this source.
std::string TGClass_ImportObjectGroupObjectLink::GetTableFieldName(std::string_view ADataSourceField) const {
  const TGClass_Table& items = *GetLinkItems();
  for (std::int32_t i = 0; i < items.RecordCount(); ++i)
    if (items.GetRecord(i)->GetValue(2) == ADataSourceField) return items.GetRecord(i)->GetValue(1);
  return {};
}

std::string TGClass_ImportObjectGroupObjectLink::GetDataSourceFieldName(std::string_view ATableField) const {
  const TGClass_Table& items = *GetLinkItems();
  for (std::int32_t i = 0; i < items.RecordCount(); ++i)
    if (items.GetRecord(i)->GetValue(1) == ATableField) return items.GetRecord(i)->GetValue(2);
  return {};
}

// Appends without looking for an existing link; AutoLink does that check itself before it calls
// this.
void TGClass_ImportObjectGroupObjectLink::AddLink(const TGClass_FieldDef& AField, std::string_view ADataSourceField) {
  TGClass_Record* record = GetLinkItems()->AppendRecord();
  record->SetValue(0, AField.Field_Long());
  record->SetValue(1, AField.Field_Name());
  record->SetValue(2, ADataSourceField);
}

// With no field definition at hand, the one text serves as both long name and field name. The link
// is valid only if the text is also a name in the table fields.
void TGClass_ImportObjectGroupObjectLink::AddLink(std::string_view AValue, std::string_view ADataSourceField) {
  TGClass_Record* record = GetLinkItems()->AppendRecord();
  record->SetValue(0, AValue);
  record->SetValue(1, AValue);
  record->SetValue(2, ADataSourceField);
}

// Both lists must be filled before this is asked: the table fields by SetupTableFields and the
// source names in DataSourceItems. BuildSelect and MatchRows pass over links that fail here.
bool TGClass_ImportObjectGroupObjectLink::IsValidLink(const TGClass_Record& ALink) const {
  return FTableFields->FindFieldDef(ALink.GetValue(1)) != nullptr && DataSourceItems.IndexOf(ALink.GetValue(2)) >= 0;
}

// Links each free table field to the first free source named like the field or its long name, and
// returns whether a link was added. With the sources "Longname" and "Name", a field LONGNAME with
// the long name "Name" takes "Longname", as source order decides; "Name" stays free for a later
// field.
bool TGClass_ImportObjectGroupObjectLink::AutoLink() {
  bool added = false;
  for (std::int32_t f = 0; f < FTableFields->FieldCount(); ++f) {
    const TGClass_FieldDef& field = *FTableFields->FieldDef(f);
    if (HasParameter(field.Field_Name())) continue;
    for (const std::string& source : DataSourceItems) {
      if (HasParameterDataSource(source)) continue;
      if (SameTextLocale(source, field.Field_Name()) || SameTextLocale(source, field.Field_Long())) {
        AddLink(field, source);
        added = true;
        // One source per field: without the break, a second source matching the long name would
        // add another link for the same field.
        break;
      }
    }
  }
  return added;
}

bool TGClass_ImportObjectGroupObjectLink::DeleteInvalid() {
  TGClass_Table& items = *GetLinkItems();
  bool removed = false;
  // Runs from the end because a deletion moves the later rows down. After row 1 of 0 to 2 is
  // deleted, the old row 2 stands at 1 and has already been tested.
  for (std::int32_t i = items.RecordCount() - 1; i >= 0; --i)
    if (!IsValidLink(*items.GetRecord(i))) {
      items.DeleteRecord(i);
      removed = true;
    }
  return removed;
}

// ---- Engine ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_ImportObjectGroup, TG_Varnik, "TGClass_ImportObjectGroup",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier("VARNIK-IMPORTOBJECTGROUPCFG")})

TGClass_ImportObjectGroup::TGClass_ImportObjectGroup() = default;
TGClass_ImportObjectGroup::~TGClass_ImportObjectGroup() = default;

void TGClass_ImportObjectGroup::InitProperties() {
  InitVarnikClass<TGClass_ImportObjectGroupDataSource>(DataSourceIdent);
  InitVarnikClass<TGClass_ImportObjectGroupObjectLink>(ObjectLinkIdent);
  InitVarnikClass<TGClass_ImportObjectGroupOptions>(OptionsIdent);
}

TGClass_ImportObjectGroupDataSource* TGClass_ImportObjectGroup::GetDataSource() const {
  return ChildAs<TGClass_ImportObjectGroupDataSource>(*this, DataSourceIdent);
}
TGClass_ImportObjectGroupObjectLink* TGClass_ImportObjectGroup::GetObjectLink() const {
  return ChildAs<TGClass_ImportObjectGroupObjectLink>(*this, ObjectLinkIdent);
}
TGClass_ImportObjectGroupOptions* TGClass_ImportObjectGroup::GetOptions() const {
  return ChildAs<TGClass_ImportObjectGroupOptions>(*this, OptionsIdent);
}

// Builds the statement with the register columns first and one column for each further linked
// field. For a linked field F of object table T and register R it gives "SELECT
// R.PRJ_ID,R.LOCID,R.LONGNAME,T.F FROM T INNER JOIN R ON ...", so each object comes with its
// register row.
std::string TGClass_ImportObjectGroup::BuildSelect(const TGClass_Database& ADatabase, bool AWithProject) const {
  const TGClass_ImportObjectGroupObjectLink& link = *GetObjectLink();
  const std::string tableDesc = link.TableDesc();
  // Table and field names cannot be bound as parameters and go into the text as they are, so each
  // is checked before it is used.
  CheckSqlName(ADatabase, "LOC_" + tableDesc);
  const bool registerOnly = SameTextAscii(tableDesc, "LOCREG");
  const std::string locreg = ADatabase.SQL_GetTableName("LOC_LOCREG");
  // The register in another case is the register: its fields must name the table of the FROM
  // (MariaDB compares table names with case).
  const std::string objtab = registerOnly ? locreg : ADatabase.SQL_GetTableName("LOC_" + tableDesc);
  // The order is fixed: ExecuteImportData reads project ID, LOCID and long name from columns 0, 1
  // and 2 of the result. Further columns may only follow behind them.
  std::vector<std::string> items = {locreg + ".PRJ_ID", locreg + ".LOCID", locreg + ".LONGNAME"};
  const TGClass_Table& links = *link.GetLinkItems();
  for (std::int32_t i = 0; i < links.RecordCount(); ++i) {
    const TGClass_Record& record = *links.GetRecord(i);
    const std::string field = record.GetValue(1);
    if (!link.IsValidLink(record) || IsRegisterField(field)) continue;
    CheckSqlName(ADatabase, field);
    const std::string item = objtab + "." + field;
    // Two links may name the same table field; it is still selected once, and MatchRows finds the
    // column by its name.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;
  std::string sql = "SELECT " + list + " FROM ";
  if (registerOnly)
    sql += locreg;
  else
    sql += FormatText("%s INNER JOIN %s ON (%s.LOCID = %s.LOCID) AND (%s.PRJ_ID = %s.PRJ_ID)",
                      {objtab, locreg, objtab, locreg, objtab, locreg});
  // The column is qualified because the joined object table has a PRJ_ID as well.
  if (AWithProject) sql += " WHERE " + locreg + ".PRJ_ID = :P1";
  return sql;
}

void TGClass_ImportObjectGroup::BuildImportData(TGClass_Database* ADatabase, const TGClass_Table* AImportTable,
                                                std::string_view AProjectID) {
  // Kept for ExecuteImportData, which adds the objects through it. The database must therefore
  // outlive that call.
  FDatabase = ADatabase;
  // A new empty table is set before the checks, so that an early return does not leave the rows of
  // a previous build.
  FImportData = TG_Varnik::CreateRoot<TGClass_Table>();
  if (AImportTable == nullptr || ADatabase == nullptr || ADatabase->VDODatabase == nullptr) return;
  // A project ID wider than the register's column belongs to no object. It is not cut to fit
  // (that would match another project), nor bound: Firebird refuses a text longer than the
  // column it is compared with. The statement still gives the columns.
  const bool noProject = AProjectID.empty();
  // An empty project ID means all projects. With a width of 6, an ID of 7 characters sets
  // noObject, and one of 6 is bound as P1.
  const bool noObject = !noProject && CharLength(AProjectID) > RegisterProjectIDWidth();
  // In the noObject case BuildSelect is called without its project condition. The statement then
  // has just one WHERE, and no :P1 is left without a value.
  const std::string sql = BuildSelect(*ADatabase, !noProject && !noObject) + (noObject ? " WHERE 1 = 0" : "");
  TVDOParams params;
  if (!noProject && !noObject) params.push_back({"P1", std::string(AProjectID)});
  auto objects = TG_Varnik::CreateRoot<TGClass_Table>();
  // The columns come from the statement: the table starts without any.
  ADatabase->VDODatabase->ReadTableContent(sql, params, *objects, TReadTableContentOptions{rtcoo_ExpandStructure});
  // This runs even when no object was read: the import rows then all appear in the result as
  // kObjectGroupNoMatch.
  MatchRows(*objects, *AImportTable);
}

// Builds the result in three blocks of columns: the object columns, one import column per match
// item, and the state. With 5 object columns and 2 match items, the import values stand in columns
// 5 and 6 and the state in 7. An import row yields one result row per matching object, or a single
// row if there is none.
void TGClass_ImportObjectGroup::MatchRows(const TGClass_Table& AObjectRows, const TGClass_Table& AImportTable) {
  FImportData = TG_Varnik::CreateRoot<TGClass_Table>();
  // The items hold column positions of the two tables passed in, so those of an earlier run cannot
  // be reused.
  RecordMatchItems.clear();
  TGClass_FieldDefs& result = *FImportData->GetFieldDefs();
  const TGClass_FieldDefs& objectFields = *AObjectRows.GetFieldDefs();
  for (std::int32_t i = 0; i < objectFields.FieldCount(); ++i) result.InsertFieldDefCopy(i, *objectFields.FieldDef(i));
  // Taken before the import columns are added, as this count is the offset at which they begin.
  FQueryFieldCount = result.FieldCount();
  const TGClass_ImportObjectGroupObjectLink& link = *GetObjectLink();
  const TGClass_Table& links = *link.GetLinkItems();
  const TGClass_FieldDefs& importFields = *AImportTable.GetFieldDefs();
  for (std::int32_t i = 0; i < links.RecordCount(); ++i) {
    const TGClass_Record& record = *links.GetRecord(i);
    if (!link.IsValidLink(record)) continue;
    const std::string sourceName = record.GetValue(2);
    const std::int32_t source = importFields.FindFieldIndex(sourceName);
    // A link whose source is not a column of this import table is left out, so it neither
    // restricts the match nor gets a result column.
    if (source < 0) continue;
    const std::int32_t dest = objectFields.FindFieldIndex(link.GetTableFieldName(sourceName));
    if (dest < 0) continue;
    // The item and its result column are added together: item m belongs to column FQueryFieldCount
    // + m, which appendImportValues relies on. The type comes from the object field, not from the
    // import column.
    RecordMatchItems.push_back({source, dest, objectFields.FieldDef(dest)->FieldTypeType(), GetOptions()->MatchCaseSensitive()});
    TGClass_FieldDef* copy = result.InsertFieldDefCopy(result.FieldCount(), *importFields.FieldDef(source));
    copy->SetField_Long(GetResourceText(kMsgDataSource) + ": " + importFields.FieldDef(source)->Field_Long());
  }
  result.AddTextFieldDef(kObjectGroupStateField, 5, GetResourceText(kMsgState));
  // The state must be added after all import columns, since its index is taken as the last one.
  FStateFieldIndex = result.FieldCount() - 1;

  // Candidates by the first match item that has a key; without one every row is a candidate.
  std::int32_t keyed = -1;
  // Row numbers are added in ascending order, so each list keeps the object-row order that the
  // result must have.
  std::unordered_map<std::string, std::vector<std::int32_t>> index;
  std::string key;
  // Only the field type decides whether there is a key, so the value passed in this probe does not
  // matter.
  for (std::size_t m = 0; m < RecordMatchItems.size() && keyed < 0; ++m)
    if (IndexKey(RecordMatchItems[m], "", key)) keyed = static_cast<std::int32_t>(m);
  if (keyed >= 0) {
    index.reserve(static_cast<std::size_t>(AObjectRows.RecordCount()));
    for (std::int32_t r = 0; r < AObjectRows.RecordCount(); ++r) {
      // The return value needs no check: the item was chosen because its type has a key. The call
      // overwrites the shared key buffer.
      IndexKey(RecordMatchItems[keyed], AObjectRows.GetRecord(r)->GetValue(RecordMatchItems[keyed].DestValueIndex), key);
      index[key].push_back(r);
    }
  }
  std::vector<std::int32_t> everyRow;
  if (keyed < 0)
    for (std::int32_t r = 0; r < AObjectRows.RecordCount(); ++r) everyRow.push_back(r);

  FObjectsFounded = false;
  // An empty list for a key that is not in the index, so that the candidates pointer is never
  // null.
  const std::vector<std::int32_t> none;
  const std::int32_t total = AImportTable.RecordCount();
  for (std::int32_t n = 0; n < total; ++n) {
    if (OnProgressText)
      OnProgressText(GetResourceText(kMsgSearchExistingRecords) + "\n" +
                     GetResourceTextFmt(kMsgDataRecordOfCount, {n + 1, total}));
    // Cancelling keeps the result rows built so far; the remaining import rows get no row and no
    // state.
    if (RequestCancelled()) break;
    const TGClass_Record& row = *AImportTable.GetRecord(n);
    const auto appendImportValues = [&](TGClass_Record& target) {
      for (std::size_t m = 0; m < RecordMatchItems.size(); ++m)
        target.SetValue(FQueryFieldCount + static_cast<std::int32_t>(m), row.GetValue(RecordMatchItems[m].SourceValueIndex));
    };
    TGClass_Record* firstMatch = nullptr;
    std::int32_t matches = 0;
    // Without a usable link there is nothing to compare, and each import row is reported as not
    // found rather than as matching every object.
    if (!RecordMatchItems.empty()) {
      const std::vector<std::int32_t>* candidates = &everyRow;
      if (keyed >= 0) {
        // The import value is normalised with the same item as the object values; otherwise equal
        // values could get different keys.
        IndexKey(RecordMatchItems[keyed], row.GetValue(RecordMatchItems[keyed].SourceValueIndex), key);
        const auto found = index.find(key);
        candidates = found != index.end() ? &found->second : &none;
      }
      for (const std::int32_t r : *candidates) {
        const TGClass_Record& object = *AObjectRows.GetRecord(r);
        // The index has compared one item only. With links on a name and a number, the key finds
        // all objects of that name, and this test drops those with another number.
        if (!object.RecordMatch(row, RecordMatchItems)) continue;
        TGClass_Record& target = *FImportData->AppendRecord();
        for (std::int32_t f = 0; f < FQueryFieldCount; ++f) target.SetValue(f, object.GetValue(f));
        appendImportValues(target);
        FObjectsFounded = true;
        ++matches;
        if (matches == 1) {
          // The pointer is used again after further AppendRecord calls, so the table must not move
          // its records when it grows.
          firstMatch = &target;
          target.SetValueInt(FStateFieldIndex, kObjectGroupOneMatch);
        } else {
          // A second match also changes the first row. With three matching objects the first row
          // is set to 1, then to 2, and all three end as 2.
          firstMatch->SetValueInt(FStateFieldIndex, kObjectGroupSeveralMatches);
          target.SetValueInt(FStateFieldIndex, kObjectGroupSeveralMatches);
        }
      }
    }
    if (matches == 0) {
      // The object columns of this row stay unset, as there is no object to copy from; only the
      // import values and the state are filled.
      TGClass_Record& target = *FImportData->AppendRecord();
      appendImportValues(target);
      target.SetValueInt(FStateFieldIndex, kObjectGroupNoMatch);
    }
  }
}

void TGClass_ImportObjectGroup::ExecuteImportData(std::string_view AImportFileName, TG_Varnik& AResultGroup) {
  ImportProtocol.Clear();
  ImportProtocol.Add(GetResourceText(kMsgImportFile) + ":");
  ImportProtocol.Add("");
  ImportProtocol.Add(std::string(AImportFileName));
  ImportProtocol.Add("");
  std::int32_t added = 0;
  std::int32_t notFound = 0;
  // The table is null until the first build; the protocol is then still written, with both counts
  // at 0.
  if (FImportData != nullptr)
    for (std::int32_t i = 0; i < FImportData->RecordCount(); ++i) {
      const TGClass_Record& row = *FImportData->GetRecord(i);
      // Only rows without a match are skipped. Where an import row matched several objects, all of
      // them are offered to the group.
      if (row.GetValueInt(FStateFieldIndex) == kObjectGroupNoMatch) {
        ++notFound;
        continue;
      }
      // Only calls that return true are counted. If only MatchRows was run, FDatabase is still
      // null and nothing is added.
      if (FDatabase != nullptr &&
          FDatabase->QUERY_CheckAddGroupLocationObject(AResultGroup, row.GetValue(0), row.GetValueInt(1), row.GetValue(2)))
        ++added;
    }
  ImportProtocol.Add(GetResourceText(kMsgGroupCreated) + ":");
  ImportProtocol.Add("");
  ImportProtocol.Add(AResultGroup.GetPVString(1));
  ImportProtocol.Add("");
  ImportProtocol.Add(GetResourceTextFmt(kMsgObjectsFound, {added}));
  ImportProtocol.Add("");
  // The two counts have different units: objects added and import rows without a match. With 4
  // import rows, of which one matches 3 objects and the others none, up to 3 are added and 3 are
  // not found.
  ImportProtocol.Add(GetResourceTextFmt(kMsgObjectsNotFound, {notFound}));
}

// ---- Registration ----

void ProvideImportObjectGroupClasses() {
  ProvideVarnikClass(kImportObjectGroupClassID, TGClass_ImportObjectGroup::StaticVarnikClass());
  ProvideVarnikClass(kImportObjectGroupDataSourceClassID, TGClass_ImportObjectGroupDataSource::StaticVarnikClass());
  ProvideVarnikClass(kImportObjectGroupObjectLinkClassID, TGClass_ImportObjectGroupObjectLink::StaticVarnikClass());
  ProvideVarnikClass(kImportObjectGroupOptionsClassID, TGClass_ImportObjectGroupOptions::StaticVarnikClass());
  // The numbers must equal the Ident values of the classes, under which the items are created and
  // read; the names go with those numbers.
  RegisterVarnikAttributes(TGClass_ImportObjectGroup::StaticVarnikClass(),
                           {{1, "DataSource", "TGClass_ImportObjectGroupDataSource"},
                            {2, "ObjectLink", "TGClass_ImportObjectGroupObjectLink"},
                            {3, "Options", "TGClass_ImportObjectGroupOptions"}});
  RegisterVarnikAttributes(TGClass_ImportObjectGroupDataSource::StaticVarnikClass(),
                           {{1, "TableName", "TG_PropertyString"},
                            {2, "FirstLineHeader", "TG_PropertyBoolean"},
                            {3, "DateFormat", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_ImportObjectGroupObjectLink::StaticVarnikClass(),
                           {{1, "TableDesc", "TG_PropertyString"}, {2, "LinkItems", "TGClass_Table"}});
  RegisterVarnikAttributes(TGClass_ImportObjectGroupOptions::StaticVarnikClass(),
                           {{1, "MatchCaseSensitive", "TG_PropertyBoolean"}});
}

}  // namespace varnik
