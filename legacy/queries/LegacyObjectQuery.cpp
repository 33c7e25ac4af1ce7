// The older object and measurement-point queries: field order as the older releases wrote them.
#include "legacy/queries/LegacyObjectQuery.h"

#include <algorithm>

#include "legacy/charts/LegacyProjectParams.h"
#include "legacy/queries/LegacyQueryFields.h"

namespace varnik {

namespace {

// Sort orders above 2 were written by some releases; they read as 2.
constexpr std::uint8_t kDescending = 2;
// Version 2 added the sort order of the partial queries and the measurement selections.
constexpr std::uint8_t kSortAndSelectionsMajor = 2;

// Copies the lines in order, so the plain content does not depend on the legacy list's lifetime.
std::vector<std::string> LinesOf(const TStringList& AList) { return {AList.begin(), AList.end()}; }

// Flattens the collections into nested vectors: Where holds one group for each OR branch, and a
// group holds the AND clauses of that branch.
TLegacySubQuery SubQueryContent(const TGQ_Abfrage& AQuery) {
  TLegacySubQuery content;
  content.QName = AQuery.QName;
  content.QType = AQuery.QType;
  content.UseAlternateSQL = AQuery.UseAlternateSQL;
  content.AlternateSQL = AQuery.AlternateSQL;
  if (AQuery.Where)
    for (const TGQ_OrClausel* orClause : AQuery.Where->ItemsOf<TGQ_OrClausel>()) {
      // The group is added before the AND clauses are tested, so a branch without any still
      // counts: branches with two, no and one clause give groups of size 2, 0 and 1.
      std::vector<TLegacyAndClause>& group = content.Where.emplace_back();
      if (orClause->AndClausels)
        for (const TGQ_AndClausel* andClause : orClause->AndClausels->ItemsOf<TGQ_AndClausel>())
          group.push_back({andClause->TabField, andClause->Clausel});
    }
  // SortOrder was already limited to 2 when the field was loaded.
  if (AQuery.VisFields)
    for (const TGQ_VisualField* visual : AQuery.VisFields->ItemsOf<TGQ_VisualField>())
      content.VisFields.push_back({visual->VisField, visual->ExtText, visual->SortOrder});
  return content;
}

// Members of other kinds (TGQ_Object) are passed on as such: the conversion skips them.
TLegacyQueryObject MemberContent(const TSObject& AMember) {
  TLegacyQueryObject member;
  // Location and measurement point are sibling classes, so at most one cast succeeds and the order
  // of the tests does not matter.
  if (const auto* location = dynamic_cast<const TGQ_Location*>(&AMember)) {
    member.Kind = TLegacyQueryObject::Location;
    member.PrjID = location->FPrjID;
    member.LocID = location->FLocID;
    member.Name = location->LocName;
  } else if (const auto* point = dynamic_cast<const TGQ_InvID*>(&AMember)) {
    member.Kind = TLegacyQueryObject::MesPoint;
    member.INVID = point->InvIDAsString();
    member.Name = point->MesName;
  }
  // For other kinds the fields still have the defaults of TLegacyQueryObject.
  return member;
}

}  // namespace

// A null argument gives an empty result, so callers can pass an unset pointer.
std::vector<TLegacyDatSelection> LegacyDatSelections(const TIVO_Selections* ASelections) {
  std::vector<TLegacyDatSelection> selections;
  if (ASelections == nullptr) return selections;
  for (const TIVO_DatSelection* selection : ASelections->ItemsOf<TIVO_DatSelection>()) {
    TLegacyDatSelection& content = selections.emplace_back();
    content.IV_Name = selection->IV_Name;
    content.ForAllDatTypes = selection->IsForAllDatTypes();
    // A selection without selectors keeps its entry, with Selectors left empty.
    if (selection->Selectors)
      for (const TIVO_Selector* selector : selection->Selectors->ItemsOf<TIVO_Selector>())
        content.Selectors.push_back(
            {selector->IV_Desc, selector->IV_Name, LinesOf(selector->Filter), selector->GetFilterString()});
  }
  return selections;
}

TLegacyProjectEntry LegacyProjectEntry(const TPJO_BasicPrjParam& AEntry) {
  TLegacyProjectEntry entry;
  entry.PrjId = AEntry.PrjId;
  entry.PrjName = AEntry.PrjName;
  entry.PrjAlias = AEntry.PrjAlias;
  entry.PrjOpt = AEntry.PrjOpt;
  entry.PrjAutor = AEntry.PrjAutor;
  entry.PrjDate = AEntry.PrjDate;
  entry.DBIdent = AEntry.DBIdent;
  // Only TPJO_PrjID carries these extra lines; for a plain TPJO_BasicPrjParam they stay at their
  // default.
  if (const auto* withInfo = dynamic_cast<const TPJO_PrjID*>(&AEntry)) entry.ExtPrjInfo = LinesOf(withInfo->ExtPrjInfo);
  return entry;
}

TLegacyObjectQuery TGQ_ObjQuery::LegacyObjectQuery() const {
  // The stored ordinals of both sides are the same.
  TLegacyObjectQuery content;
  content.LocQueryName = LocQueryName;
  // The casts go by number: lqt_Group is 2 and becomes value 2 of the other enum. Reordering
  // either enum would silently change the meaning.
  content.ObjQueryType = static_cast<TLegacyObjectQueryType>(ObjQueryType);
  content.ObjQuerySubType = static_cast<TLegacyObjectQuerySubType>(ObjQuerySubType);
  content.ObjQueryArt = static_cast<TLegacyObjectQueryArt>(ObjQueryArt);
  content.ShowValues = ShowValues;
  content.TeilQuerySortO = TeilQuerySortO;
  // Queries before version 2 have no selections; the null pointer becomes an empty vector here.
  content.Selections = LegacyDatSelections(Selections.get());
  if (TeilAbfragen)
    for (const TGQ_Abfrage* subQuery : TeilAbfragen->ItemsOf<TGQ_Abfrage>())
      content.TeilAbfragen.push_back(SubQueryContent(*subQuery));
  if (QueryPrjList)
    for (const TPJO_BasicPrjParam* entry : QueryPrjList->ItemsOf<TPJO_BasicPrjParam>())
      content.QueryPrjList.push_back(LegacyProjectEntry(*entry));
  // The list mixes classes, so it is walked by index instead of by type. Empty slots are dropped,
  // while a member of another kind still produces an entry.
  if (QueryObjList)
    for (std::int32_t i = 0; i < QueryObjList->Count(); ++i)
      if (const TSObject* member = QueryObjList->At(i)) content.QueryObjList.push_back(MemberContent(*member));
  return content;
}

void TGQ_AndClausel::Load(TSReader& reader) {
  TabField = reader.ReadString();
  Clausel = reader.ReadString();
}

// An absent collection stays null and later shows up as an empty group.
void TGQ_OrClausel::Load(TSReader& reader) { AndClausels = GetLegacyObject<TColl>(reader); }

void TGQ_VisualField::Load(TSReader& reader) {
  VisField = reader.ReadString();
  ExtText = reader.ReadString();
  // 0, 1 and 2 pass unchanged, while a stored 7 becomes 2.
  SortOrder = std::min(reader.ReadByte(), kDescending);
}

void TGQ_Abfrage::Load(TSReader& reader) {
  QName = reader.ReadString();
  QType = reader.ReadString();
  Where = GetLegacyObject<TColl>(reader);
  VisFields = GetLegacyObject<TColl>(reader);
  // The flag does not decide what is stored: the text after it is read in either case.
  UseAlternateSQL = reader.ReadBoolean();
  AlternateSQL = reader.ReadString();
}

void TGQ_Location::Load(TSReader& reader) {
  // The index in the query list comes first, then the project index.
  QuIdx = reader.ReadInt16();
  // Both indexes are read for position only; the plain content identifies the location by FPrjID
  // and FLocID.
  FPrjIdx = reader.ReadInt16();
  FPrjID = reader.ReadString6();
  FLocID = reader.ReadInt16();
  LocName = reader.ReadString();
}

void TGQ_InvID::Load(TSReader& reader) {
  QuIdx = reader.ReadInt16();
  FPrjIdx = reader.ReadInt16();
  InvID = reader.ReadString16();
  MesName = reader.ReadString();
}

void TGQ_Object::Load(TSReader& reader) {
  // Unlike the other two member kinds, this record has no query index and starts with its type, a
  // byte from 0 to 4 (lqot_DataBase).
  ObjType = ReadLegacyEnum(reader, lqot_DataBase);
  FPrjIdx = reader.ReadInt16();
  InvID = reader.ReadString16();
  VisName = reader.ReadString();
}

void TGQ_ObjQuery::Load(TSReader& reader) {
  // The major is needed at the very end, where it tells whether sort order and selections follow.
  const std::uint8_t major = reader.ReadEmbeddedHeader(kLegacyObjectQueryIdentifier);
  LocQueryName = reader.ReadString();
  // The sub-type is stored before the type.
  ObjQuerySubType = ReadLegacyEnum(reader, lqst_MES);
  // The type has to be known before the lists, as it decides whether the project and object lists
  // are in the stream.
  ObjQueryType = ReadLegacyEnum(reader, lqt_Group);
  ObjQueryArt = ReadLegacyEnum(reader, lqa_ExtObj);
  ShowValues = reader.ReadBoolean();
  TeilAbfragen = GetLegacyObject<TColl>(reader);
  // Other query types store nothing here, not even an absent marker. Reading the lists for them
  // would consume the bytes that follow, so they get empty ones.
  if (ObjQueryType == lqt_Group) {
    QueryPrjList = GetLegacyObject<TColl>(reader);
    QueryObjList = GetLegacyObject<TColl>(reader);
  } else {
    QueryPrjList = std::make_unique<TColl>();
    QueryObjList = std::make_unique<TColl>();
  }
  // A version 1 query ends with the lists, so the sort order stays 0 and Selections null.
  if (major >= kSortAndSelectionsMajor) {
    TeilQuerySortO = reader.ReadByte();
    Selections = GetLegacyObject<TIVO_Selections>(reader);
  }
}

}  // namespace varnik
