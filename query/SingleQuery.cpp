// The single query and its children: items, display names and the SQL fragments they build.
#include "query/SingleQuery.h"

#include <algorithm>

#include "core/model/ClassIds.h"
#include "core/model/Variant.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "query/ObjectQuery.h"
#include "query/OwnerNames.h"
#include "query/QueryResults.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

// Yields null both for an empty slot and for a child of another class, which is why the callers
// test the result before use.
template <class T>
T* ChildOf(const TG_Varnik& owner, std::int32_t ident) {
  TG_Object* item = owner.GetObject(ident);
  return item != nullptr ? dynamic_cast<T*>(item->AsVarnik()) : nullptr;
}

// An entry of another class gives null as well, so loops over a collection skip it instead of
// failing.
template <class T>
T* MemberAt(const TG_Varnik& collection, std::int32_t index) {
  return dynamic_cast<T*>(collection.CollectionItemClass(index));
}

std::string NameOrNotDefined(const std::string& name) { return name.empty() ? GetResourceText(3469) : name; }

// Whether any member's name has the table part ATableName (ASCII case ignored).
bool AnyFieldOfTable(const TG_Varnik& collection, std::string_view ATableName) {
  // Only the table part of each name is compared, so one field of the table is enough. An empty
  // collection gives false.
  for (std::int32_t i = 0; i < collection.Count(); ++i)
    if (const auto* item = MemberAt<TGClass_GQNamedItem>(collection, i);
        item != nullptr && SameTextAscii(TablePartIfQualified(item->ItemName()), ATableName))
      return true;
  return false;
}

// Places the separator only between two texts that are not empty. This lets the loops below start
// with an empty result and append without a special case for the first entry: "" and "A" give "A",
// then "A" and "B" give "A, B".
std::string JoinWith(const std::string& left, const std::string& right, std::string_view separator) {
  if (left.empty()) return right;
  if (right.empty()) return left;
  return left + std::string(separator) + right;
}

// Ascending order is left unmarked, as it is the default in SQL.
std::string SortEntry(const std::string& fieldName, bool descending) {
  return descending ? fieldName + " DESC" : fieldName;
}

}  // namespace

// ---- Named items ----

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_GQNamedItem, TG_Varnik, "TGClass_GQNamedItem")

TVarValue TGClass_GQNamedItem::GetSortValue() const { return TVarValue(ItemName()); }

// The name is the ID by which the collection compares its items. For a visual or an order that is
// the item name, not its position.
bool TGClass_GQNamedItem::CollectionCompareItemID(std::string& id) const {
  id = ItemName();
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_GQTable, TGClass_GQNamedItem, "TGClass_GQTable")

void TGClass_GQTable::InitProperties() { InitProperty<TG_PropertyString>(1); }

// An entry still without a name shows the text for "not defined" instead of an empty label.
std::string TGClass_GQTable::GetUserClassName() const { return NameOrNotDefined(TableName()); }

VARNIK_CLASS_DEFINE(TGClass_GQVisual, TGClass_GQNamedItem, "TGClass_GQVisual")

void TGClass_GQVisual::InitProperties() {
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyString>(ExtendTextIdent);
  // The default is written only if InitProperty returns true, so an existing value is not
  // overwritten otherwise. It also means that a visual field sorts in ascending order unless told
  // otherwise.
  if (InitProperty<TG_PropertyByte>(SortTypeIdent)) SetSortType(gqvs_AscSort);
}

void TGClass_GQVisual::AfterInitProperties() {}

std::string TGClass_GQVisual::GetUserClassName() const {
  // Without a field name the extending text is dropped too, since it has no meaning on its own.
  return FieldName().empty() ? GetResourceText(3469) : FieldName() + ExtendText();
}

VARNIK_CLASS_DEFINE(TGClass_GQOrder, TGClass_GQNamedItem, "TGClass_GQOrder")

void TGClass_GQOrder::InitProperties() {
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyByte>(SortTypeIdent);
  // Both uses are switched on by default, so a new order takes part in either variant of
  // GetOrderBy until one of them is turned off.
  if (InitProperty<TG_PropertyByte>(UseVOMIdent)) SetUseVOM(true);
  if (InitProperty<TG_PropertyByte>(UseDBIdent)) SetUseDB(true);
}

void TGClass_GQOrder::AfterInitProperties() {}

std::string TGClass_GQOrder::GetUserClassName() const { return NameOrNotDefined(FieldName()); }

VARNIK_CLASS_DEFINE(TGClass_GQResultField, TGClass_GQNamedItem, "TGClass_GQResultField")

void TGClass_GQResultField::InitProperties() { InitProperty<TG_PropertyString>(1); }

std::string TGClass_GQResultField::GetUserClassName() const { return NameOrNotDefined(FieldName()); }

// ---- Tables ----

VARNIK_CLASS_DEFINE(TGClass_GQTables, TG_Varnik, "TGClass_GQTables")

void TGClass_GQTables::InitProperties() { LoadClassCollection(TGClass_GQTable::StaticVarnikClass()); }

std::string TGClass_GQTables::GetUserClassName() const { return GetResourceText(1137); }

TGClass_GQTable* TGClass_GQTables::TableAt(std::int32_t index) const { return MemberAt<TGClass_GQTable>(*this, index); }

// Does not look for an existing entry; a caller that needs unique names asks HasTable first. The
// collection keeps the table, and the pointer is returned for further settings.
TGClass_GQTable* TGClass_GQTables::AddTable(std::string_view ATableName) {
  auto* table = static_cast<TGClass_GQTable*>(AddClassToCollection(TGClass_GQTable::StaticVarnikClass()));
  table->SetTableName(ATableName);
  return table;
}

void TGClass_GQTables::AddTables(const TStringList& AList) {
  for (int i = 0; i < AList.Count(); ++i) AddTable(AList[i]);
}

// Appends to the list without clearing it, so the caller can collect names from several sources.
void TGClass_GQTables::GetTableNames(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQTable* table = TableAt(i)) AList.Add(table->TableName());
}

// ASCII case is ignored, so "locreg" finds "LOCREG".
bool TGClass_GQTables::HasTable(std::string_view ATableName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQTable* table = TableAt(i); table != nullptr && SameTextAscii(table->TableName(), ATableName))
      return true;
  return false;
}

// Two tables T1 and T2 give "T1.*,T2.*". Without tables the text is empty, not "*".
std::string TGClass_GQTables::TablesSelectAll() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQTable* table = TableAt(i)) result = JoinWith(result, table->TableName() + ".*", ",");
  return result;
}

std::string TGClass_GQTables::GetFullMESTableName(std::string_view ATableSetPrefix,
                                                  std::string_view DATTYPEDESC) const {
  // A name matches if it consists of this prefix, three characters for the data type and five for
  // the kind of table. With the table set "VARNIK" and the type "ABC", "VARNIK_MES_ABCTAB01" is
  // found. The prefix must match exactly, whereas type and kind ignore ASCII case.
  const std::string prefix = std::string(ATableSetPrefix) + "_MES_";
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQTable* table = TableAt(i);
    if (table == nullptr) continue;
    const std::string name = table->TableName();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    // Protects the cuts below, because substr throws when its start lies beyond the end.
    // Characters after the eighth are not examined.
    if (rest.size() < 8) continue;
    const std::string kind = rest.substr(3, 5);
    const bool knownKind = SameTextAscii(kind, "TAB01") || SameTextAscii(kind, "VAL01") ||
                           SameTextAscii(kind, "TXT01") || SameTextAscii(kind, "DAT01");
    // The first match in list order wins, and the name is returned as it is stored. A descriptor
    // that is not three characters long can never match.
    if (knownKind && SameTextAscii(rest.substr(0, 3), DATTYPEDESC)) return name;
  }
  // An empty text tells the caller that no such table belongs to the query.
  return {};
}

std::string TGClass_GQTables::AddDBOwnerNames(std::string_view DBOwner, std::string_view SQL) const {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQTable* table = TableAt(i)) names.push_back(table->TableName());
  // The namespace has to be written out, as the method of the same name would otherwise hide the
  // free function.
  return varnik::AddDBOwnerNames(DBOwner, names, SQL);
}

// ---- Visual fields ----

VARNIK_CLASS_DEFINE(TGClass_GQVisuals, TG_Varnik, "TGClass_GQVisuals")

void TGClass_GQVisuals::InitProperties() { LoadClassCollection(TGClass_GQVisual::StaticVarnikClass()); }

std::string TGClass_GQVisuals::GetUserClassName() const { return GetResourceText(1950); }

TGClass_GQVisual* TGClass_GQVisuals::VisualAt(std::int32_t index) const {
  return MemberAt<TGClass_GQVisual>(*this, index);
}

// The overloads build on each other, each setting one more property. Those without a sort type
// keep the ascending default from InitProperties, so fields added by the template builder also
// appear in ORDER BY.
TGClass_GQVisual* TGClass_GQVisuals::AddVisual() {
  return static_cast<TGClass_GQVisual*>(AddClassToCollection(TGClass_GQVisual::StaticVarnikClass()));
}

TGClass_GQVisual* TGClass_GQVisuals::AddVisual(std::string_view AFieldName) {
  TGClass_GQVisual* visual = AddVisual();
  visual->SetFieldName(AFieldName);
  return visual;
}

TGClass_GQVisual* TGClass_GQVisuals::AddVisual(std::string_view AFieldName, std::string_view AExtendText) {
  TGClass_GQVisual* visual = AddVisual(AFieldName);
  visual->SetExtendText(AExtendText);
  return visual;
}

TGClass_GQVisual* TGClass_GQVisuals::AddVisual(std::string_view AFieldName, std::string_view AExtendText,
                                               TGQ_VisualSort ASortType) {
  TGClass_GQVisual* visual = AddVisual(AFieldName, AExtendText);
  visual->SetSortType(ASortType);
  return visual;
}

// Fields with an empty name leave no gap, because JoinWith ignores empty parts.
std::string TGClass_GQVisuals::GetFieldList() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQVisual* visual = VisualAt(i)) result = JoinWith(result, visual->FieldName(), ", ");
  return result;
}

// Unlike orders and result fields, visual fields are added even if the list already contains them.
// A field shown twice therefore gets two entries.
void TGClass_GQVisuals::AddToSelectList(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQVisual* visual = VisualAt(i); visual != nullptr && !visual->FieldName().empty())
      AList.Add(visual->FieldName());
}

bool TGClass_GQVisuals::HasTable(std::string_view ATableName) const { return AnyFieldOfTable(*this, ATableName); }

// Returns the bare list without the words ORDER BY. Fields A ascending, B unsorted and C
// descending give "A, C DESC"; the order of the collection is the priority of the sorting.
std::string TGClass_GQVisuals::GetOrderBy() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQVisual* visual = VisualAt(i);
    if (visual == nullptr || visual->FieldName().empty() || visual->SortType() == gqvs_NoSort) continue;
    result = JoinWith(result, SortEntry(visual->FieldName(), visual->SortType() == gqvs_DescSort), ", ");
  }
  return result;
}

// Sorts only on fields that occur in AFieldList. The list acts as a filter: the sequence still
// comes from this collection.
std::string TGClass_GQVisuals::GetOrderBy(const TStringList& AFieldList) const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQVisual* visual = VisualAt(i);
    if (visual == nullptr || AFieldList.IndexOf(visual->FieldName()) < 0 || visual->SortType() == gqvs_NoSort)
      continue;
    result = JoinWith(result, SortEntry(visual->FieldName(), visual->SortType() == gqvs_DescSort), ", ");
  }
  return result;
}

// ---- Orders ----

VARNIK_CLASS_DEFINE(TGClass_GQOrders, TG_Varnik, "TGClass_GQOrders")

void TGClass_GQOrders::InitProperties() { LoadClassCollection(TGClass_GQOrder::StaticVarnikClass()); }

std::string TGClass_GQOrders::GetUserClassName() const { return GetResourceText(3584); }

TGClass_GQOrder* TGClass_GQOrders::OrderAt(std::int32_t index) const { return MemberAt<TGClass_GQOrder>(*this, index); }

TGClass_GQOrder* TGClass_GQOrders::AddOrder() {
  return static_cast<TGClass_GQOrder*>(AddClassToCollection(TGClass_GQOrder::StaticVarnikClass()));
}

TGClass_GQOrder* TGClass_GQOrders::AddOrder(std::string_view AFieldName) {
  TGClass_GQOrder* order = AddOrder();
  order->SetFieldName(AFieldName);
  return order;
}

// Checks the list first, so a field that the visual fields or an earlier order already supplied is
// not selected twice. Only orders meant for the requested use are considered.
void TGClass_GQOrders::AddToSelectList(bool AForVOM, TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQOrder* order = OrderAt(i);
        order != nullptr && order->UsedFor(AForVOM) && AList.IndexOf(order->FieldName()) < 0)
      AList.Add(order->FieldName());
}

bool TGClass_GQOrders::HasTable(std::string_view ATableName) const { return AnyFieldOfTable(*this, ATableName); }

// AForVOM picks one of the two uses an order can be switched on for. Orders for the other use are
// ignored, so the two calls can return different texts for the same collection.
std::string TGClass_GQOrders::GetOrderBy(bool AForVOM) const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQOrder* order = OrderAt(i);
    if (order == nullptr || order->FieldName().empty() || !order->UsedFor(AForVOM)) continue;
    result = JoinWith(result, SortEntry(order->FieldName(), order->SortType() == gqvo_DescSort), ", ");
  }
  return result;
}

// Adds the filter on AFieldList to the choice by use. Neither condition is reported to the caller;
// an order that fails one just does not appear.
std::string TGClass_GQOrders::GetOrderBy(bool AForVOM, const TStringList& AFieldList) const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQOrder* order = OrderAt(i);
    if (order == nullptr || AFieldList.IndexOf(order->FieldName()) < 0 || !order->UsedFor(AForVOM)) continue;
    result = JoinWith(result, SortEntry(order->FieldName(), order->SortType() == gqvo_DescSort), ", ");
  }
  return result;
}

// ---- Result fields ----

VARNIK_CLASS_DEFINE(TGClass_GQResultFields, TG_Varnik, "TGClass_GQResultFields")

void TGClass_GQResultFields::InitProperties() { LoadClassCollection(TGClass_GQResultField::StaticVarnikClass()); }

std::string TGClass_GQResultFields::GetUserClassName() const {
  // The same collection has two captions: the plain one below a frame's queries and one with an
  // addition in brackets elsewhere.
  if (HasAsParent(kGQFrameQueriesClassID)) return GetResourceText(3036);
  return GetResourceText(3036) + " (" + GetResourceText(5830) + ")";
}

TGClass_GQResultField* TGClass_GQResultFields::ResultFieldAt(std::int32_t index) const {
  return MemberAt<TGClass_GQResultField>(*this, index);
}

TGClass_GQResultField* TGClass_GQResultFields::AddResultField(std::string_view AFieldName) {
  auto* field = static_cast<TGClass_GQResultField*>(AddClassToCollection(TGClass_GQResultField::StaticVarnikClass()));
  field->SetFieldName(AFieldName);
  return field;
}

// Keeps the list free of duplicates, so result fields can be added after the visual fields without
// repeating them.
void TGClass_GQResultFields::AddToSelectList(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQResultField* field = ResultFieldAt(i); field != nullptr && AList.IndexOf(field->FieldName()) < 0)
      AList.Add(field->FieldName());
}

bool TGClass_GQResultFields::HasTable(std::string_view ATableName) const { return AnyFieldOfTable(*this, ATableName); }

// ---- Template definition ----

VARNIK_CLASS_DEFINE(TGClass_GQTemplateJoin, TG_Varnik, "TGClass_GQTemplateJoin")

void TGClass_GQTemplateJoin::InitProperties() { InitProperty<TG_PropertyString>(1); }

std::string TGClass_GQTemplateJoin::GetUserClassName() const { return GetResourceText(3473); }

VARNIK_CLASS_DEFINE(TGClass_GQTemplateDestFields, TG_Varnik, "TGClass_GQTemplateDestFields")

void TGClass_GQTemplateDestFields::InitProperties() {
  // Project, location and investigation start empty, and the Dest_ checks of the template
  // definition depend on this: they report a field as defined only after someone has set it. The
  // fields with a default below therefore say nothing about whether the template is complete.
  InitProperty<TG_PropertyString>(DestPRJIDFieldIdent);
  InitProperty<TG_PropertyString>(DestLOCIDFieldIdent);
  InitProperty<TG_PropertyString>(DestINVIDFieldIdent);
  if (InitProperty<TG_PropertyString>(DestXCOORDFieldIdent)) SetField(DestXCOORDFieldIdent, "XCOORD");
  if (InitProperty<TG_PropertyString>(DestYCOORDFieldIdent)) SetField(DestYCOORDFieldIdent, "YCOORD");
  // The object ID starts with the investigation column. The template builder replaces it with a
  // qualified name, or with SMPID for measurement tables.
  if (InitProperty<TG_PropertyString>(DestOIDFieldIdent)) SetField(DestOIDFieldIdent, "INVID");
  if (InitProperty<TG_PropertyString>(DestEPSGFieldIdent)) SetField(DestEPSGFieldIdent, "EPSG");
  InitProperty<TG_PropertyString>(DestWKTFieldIdent);
}

void TGClass_GQTemplateDestFields::AfterInitProperties() {}

std::string TGClass_GQTemplateDestFields::GetUserClassName() const { return GetResourceText(3036); }

VARNIK_CLASS_DEFINE(TGClass_GQTemplateWhereFields, TG_Varnik, "TGClass_GQTemplateWhereFields")

void TGClass_GQTemplateWhereFields::InitProperties() {
  // There are no defaults here. Until a template names its fields, a restriction built from them
  // has nothing on its left side, so they must be set before GetUserTemplateObjIDWhere is called
  // for a project, location or measuring point.
  InitProperty<TG_PropertyString>(WherePRJIDFieldIdent);
  InitProperty<TG_PropertyString>(WhereLOCIDFieldIdent);
  InitProperty<TG_PropertyString>(WhereINVIDFieldIdent);
}

std::string TGClass_GQTemplateWhereFields::GetUserClassName() const { return GetResourceText(3474); }

VARNIK_CLASS_DEFINE(TGClass_GQTemplateDef, TG_Varnik, "TGClass_GQTemplateDef")

void TGClass_GQTemplateDef::InitProperties() {
  InitVarnikClass<TGClass_GQTemplateJoin>(TemplateJoinIdent);
  InitVarnikClass<TGClass_GQTemplateDestFields>(TemplateDestFieldsIdent);
  InitVarnikClass<TGClass_GQTemplateWhereFields>(TemplateWhereFieldsIdent);
  // Distinct rows are on by default, while ignoring SQL errors has to be switched on explicitly.
  if (InitProperty<TG_PropertyByte>(VOMDistinctIdent)) SetVOMDistinct(true);
  InitProperty<TG_PropertyByte>(IgnoreSQLErrorIdent);
}

void TGClass_GQTemplateDef::AfterInitProperties() {}

std::string TGClass_GQTemplateDef::GetUserClassName() const { return GetResourceText(3219); }

TGClass_GQTemplateJoin* TGClass_GQTemplateDef::TemplateJoin() const {
  return ChildOf<TGClass_GQTemplateJoin>(*this, TemplateJoinIdent);
}

TGClass_GQTemplateDestFields* TGClass_GQTemplateDef::TemplateDestFields() const {
  return ChildOf<TGClass_GQTemplateDestFields>(*this, TemplateDestFieldsIdent);
}

TGClass_GQTemplateWhereFields* TGClass_GQTemplateDef::TemplateWhereFields() const {
  return ChildOf<TGClass_GQTemplateWhereFields>(*this, TemplateWhereFieldsIdent);
}

// Both fields are required, because a location ID is used only together with its project.
bool TGClass_GQTemplateDef::Dest_PRJIDLOCID_Defined() const {
  const TGClass_GQTemplateDestFields* fields = TemplateDestFields();
  return fields != nullptr && !fields->Field(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent).empty() &&
         !fields->Field(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent).empty();
}

bool TGClass_GQTemplateDef::Dest_INVID_Defined() const {
  const TGClass_GQTemplateDestFields* fields = TemplateDestFields();
  return fields != nullptr && !fields->Field(TGClass_GQTemplateDestFields::DestINVIDFieldIdent).empty();
}

// Either way of identifying the object is enough: project with location, or the investigation
// alone.
bool TGClass_GQTemplateDef::Dest_Fields_Defined() const { return Dest_PRJIDLOCID_Defined() || Dest_INVID_Defined(); }

VARNIK_CLASS_DEFINE(TGClass_GQUserSQL, TG_Varnik, "TGClass_GQUserSQL")

void TGClass_GQUserSQL::InitProperties() { InitProperty<TG_PropertyString>(1); }

std::string TGClass_GQUserSQL::GetUserClassName() const { return GetResourceText(1949); }

// ---- Single query ----

VARNIK_CLASS_DEFINE(TGClass_GQSingleQuery, TG_Varnik, "TGClass_GQSingleQuery")

void TGClass_GQSingleQuery::InitProperties() {
  // Name and type are preset only if InitProperty returns true. A new query is a user template, so
  // the builder has to set another type for its free templates.
  if (InitProperty<TG_PropertyString>(QueryNameIdent)) SetQueryName(GetResourceText(1955));
  if (InitProperty<TG_PropertyByte>(QueryTypeIdent)) SetQueryType(gqsqt_UserTemplate);
  InitVarnikClass<TGClass_GQTables>(TablesIdent);
  InitVarnikClass<TGClass_GQTemplateDef>(TemplateDefIdent);
  InitVarnikClass<TGClass_GQWhere>(WhereIdent);
  InitVarnikClass<TGClass_GQVisuals>(VisualsIdent);
  InitVarnikClass<TGClass_GQUserSQL>(UserSQLIdent);
  InitProperty<TG_PropertyByte>(PreviewTableValuesIdent);
  InitProperty<TG_PropertyString>(QueryDescriptionIdent);
  InitVarnikClass<TGClass_GQOrders>(OrdersIdent);
  InitVarnikClass<TGClass_GQResultFields>(ResultFieldsIdent);
  InitProperty<TG_PropertyByte>(AndTreeIdent);
  InitProperty<TG_PropertyString>(VisualMacroIdent);
  InitProperty<TG_PropertyString>(VisualUpdateMacroIdent);
  InitProperty<TG_PropertyByte>(DetectDateTimeFieldsIdent);
}

void TGClass_GQSingleQuery::AfterInitProperties() {}

// Copies values that are not properties. The loaded results and the TempTemplate fields are not
// among them, which is why AddSystemTemplates sets the template name itself. A source of another
// class changes nothing.
void TGClass_GQSingleQuery::AssignRuntime(const TG_Varnik& source) {
  if (const auto* other = dynamic_cast<const TGClass_GQSingleQuery*>(&source)) {
    ParentTemplateObjID = other->ParentTemplateObjID;
    ParentNodeType = other->ParentNodeType;
    RecCnt = other->RecCnt;
  }
}

// Falls back to a general caption while the query has no name.
std::string TGClass_GQSingleQuery::GetUserClassName() const {
  return QueryName().empty() ? GetResourceText(3467) : QueryName();
}

bool TGClass_GQSingleQuery::CollectionCompareItemID(std::string& id) const {
  id = QueryName();
  return true;
}

// This accessor and its siblings return null if the child is missing, and the methods below treat
// that as an empty part of the query.
TGClass_GQTables* TGClass_GQSingleQuery::Tables() const { return ChildOf<TGClass_GQTables>(*this, TablesIdent); }
TGClass_GQTemplateDef* TGClass_GQSingleQuery::TemplateDef() const {
  return ChildOf<TGClass_GQTemplateDef>(*this, TemplateDefIdent);
}
TGClass_GQWhere* TGClass_GQSingleQuery::Where() const { return ChildOf<TGClass_GQWhere>(*this, WhereIdent); }
TGClass_GQVisuals* TGClass_GQSingleQuery::Visuals() const { return ChildOf<TGClass_GQVisuals>(*this, VisualsIdent); }
TGClass_GQUserSQL* TGClass_GQSingleQuery::UserSQL() const { return ChildOf<TGClass_GQUserSQL>(*this, UserSQLIdent); }
TGClass_GQOrders* TGClass_GQSingleQuery::Orders() const { return ChildOf<TGClass_GQOrders>(*this, OrdersIdent); }
TGClass_GQResultFields* TGClass_GQSingleQuery::ResultFields() const {
  return ChildOf<TGClass_GQResultFields>(*this, ResultFieldsIdent);
}

// Goes through the template definition, so null can mean that either the definition or its join is
// missing.
TGClass_GQTemplateJoin* TGClass_GQSingleQuery::TemplateJoin() const {
  const TGClass_GQTemplateDef* def = TemplateDef();
  return def != nullptr ? def->TemplateJoin() : nullptr;
}
TGClass_GQTemplateDestFields* TGClass_GQSingleQuery::TemplateDestFields() const {
  const TGClass_GQTemplateDef* def = TemplateDef();
  return def != nullptr ? def->TemplateDestFields() : nullptr;
}
TGClass_GQTemplateWhereFields* TGClass_GQSingleQuery::TemplateWhereFields() const {
  const TGClass_GQTemplateDef* def = TemplateDef();
  return def != nullptr ? def->TemplateWhereFields() : nullptr;
}
// Without a template definition the answer is false, although a new definition starts with true.
bool TGClass_GQSingleQuery::VOMDistinct() const {
  const TGClass_GQTemplateDef* def = TemplateDef();
  return def != nullptr && def->VOMDistinct();
}
bool TGClass_GQSingleQuery::IgnoreSQLError() const {
  const TGClass_GQTemplateDef* def = TemplateDef();
  return def != nullptr && def->IgnoreSQLError();
}

TGQ_DetectTableStructureOptions TGClass_GQSingleQuery::DetectTableStructureOptions() const {
  TGQ_DetectTableStructureOptions options;
  // Long names are requested for the types whose field and table names come from free SQL or from
  // a template join, not for the two join types.
  if (QueryType() == gqsqt_UserSQL || QueryType() == gqsqt_UserTemplate) options.Include(dtsopt_LongTableNames);
  if (DetectDateTimeFields()) options.Include(dtsopt_DetectExternalTimeStampFields);
  return options;
}

bool TGClass_GQSingleQuery::IsInGraphic() const { return HasAsParent(kGQFrameQueriesClassID); }

// Visual fields come first. Fields of the conditions are added only when the conditions use the
// extended syntax.
void TGClass_GQSingleQuery::GetVisualSelectList(TStringList& AList) const {
  if (const TGClass_GQVisuals* visuals = Visuals()) visuals->AddToSelectList(AList);
  if (const TGClass_GQWhere* where = Where(); where != nullptr && where->UseExtendedSyntax())
    where->AddToSelectList(AList);
}

// Adds the conditions of this query behind an existing text. If one side is empty, the other is
// returned alone, so no stray AND can arise: "(A = 1)" without conditions stays "(A = 1)".
std::string TGClass_GQSingleQuery::AppendWhere(std::string_view AExistWhere, TGQ_QueryBuildSQLOptions AOptions) const {
  const TGClass_GQWhere* where = Where();
  const std::string clause = where != nullptr ? where->GetWhereClausel(AOptions, false) : std::string();
  return JoinWith(std::string(AExistWhere), clause, " AND ");
}

// Same composition as above, but the values of the conditions go to ABound. Only this query's own
// part is added there; values belonging to AExistWhere have to be bound by the caller beforehand
// to keep the sequence.
std::string TGClass_GQSingleQuery::AppendWhere(std::string_view AExistWhere, TGQ_QueryBuildSQLOptions AOptions,
                                              TBoundSql& ABound) const {
  const TGClass_GQWhere* where = Where();
  const std::string clause = where != nullptr ? where->GetWhereClausel(AOptions, false, ABound) : std::string();
  return JoinWith(std::string(AExistWhere), clause, " AND ");
}

// The orders take priority, and the visual fields only decide between rows that are equal in them.
std::string TGClass_GQSingleQuery::GetVisualAndOrderOrderBy(bool AForVOM) const {
  const std::string orders = Orders() != nullptr ? Orders()->GetOrderBy(AForVOM) : std::string();
  const std::string visuals = Visuals() != nullptr ? Visuals()->GetOrderBy() : std::string();
  return JoinWith(orders, visuals, ", ");
}

// Here the visual fields lead, in contrast to the variant without a list. Swapping the arguments
// would change which field sorts first.
std::string TGClass_GQSingleQuery::GetVisualAndOrderOrderBy(bool AForVOM, const TStringList& AFieldList) const {
  const std::string orders = Orders() != nullptr ? Orders()->GetOrderBy(AForVOM, AFieldList) : std::string();
  const std::string visuals = Visuals() != nullptr ? Visuals()->GetOrderBy(AFieldList) : std::string();
  return JoinWith(visuals, orders, ", ");
}

// Always delivers a complete clause with a leading blank, ready to be appended to a statement. If
// nothing is sorted, the first table decides: "T1" gives " ORDER BY T1.INVID" for measurements and
// " ORDER BY T1.LOCID" for locations. ATabList must then hold at least one name.
std::string TGClass_GQSingleQuery::GetOrderBy(TGQ_QueryResultType AResultType, const TStringList& ATabList) const {
  std::string sort = GetVisualAndOrderOrderBy(true);
  if (sort.empty()) sort = ATabList[0] + (AResultType == gqqrt_mes ? ".INVID" : ".LOCID");
  return " ORDER BY " + sort;
}

namespace {

// The object restriction of a template; textValue writes a text value (a literal, or a marker
// with its value bound) behind "F = ".
template <class TTextValue>
std::string TemplateObjIDWhere(const TGClass_GQTemplateWhereFields* fields, TGQ_QueryParentNodeType ANodeType,
                               std::string_view ATemplateObjID, bool AsPreview, TTextValue textValue) {
  const auto field = [&](std::int32_t ident) { return fields != nullptr ? fields->Field(ident) : std::string(); };
  // The first six characters of the object ID are the project. In a preview a quoted placeholder
  // stands in their place, and nothing is bound.
  const auto projectCondition = [&] {
    const std::string name = field(TGClass_GQTemplateWhereFields::WherePRJIDFieldIdent);
    const std::string prefix = "(" + name + " = ";
    return (AsPreview ? prefix + "'$PRJID'" : textValue(prefix, CopyLeft(ATemplateObjID, 6), name)) + ")";
  };
  switch (ANodeType) {
    case gqqn_Project:
    case gqqn_ProjectQueries: return projectCondition();
    case gqqn_Location: {
      // The placeholder has no quotes because the location is compared as a number.
      std::string value = "$LOCID";
      if (!AsPreview) {
        std::int32_t locationID = 0;
        // Characters seven to ten hold the location. A shorter ID leaves this text empty, and the
        // check below then decides about it like any other text.
        const std::string digits = ATemplateObjID.size() >= 10 ? std::string(ATemplateObjID.substr(6, 4)) : "";
        if (!TryParseInt32(digits, locationID))
          throw EVarnikError::CreateStrFmt(0, "'%s' is not a valid integer value", {digits});
        // Writing the parsed number back removes leading zeros. With the fields T.PRJ_ID and
        // T.LOCID, "ABC1230042" gives "(T.PRJ_ID = 'ABC123') AND (T.LOCID = 42)". The number goes
        // into the text directly in both variants, so only the project is ever bound here.
        value = std::to_string(locationID);
      }
      return projectCondition() + " AND (" + field(TGClass_GQTemplateWhereFields::WhereLOCIDFieldIdent) + " = " +
             value + ")";
    }
    // A measuring point is identified by the whole ID, so project and location need no condition
    // of their own.
    case gqqn_Mespoint: {
      const std::string name = field(TGClass_GQTemplateWhereFields::WhereINVIDFieldIdent);
      const std::string prefix = "(" + name + " = ";
      return (AsPreview ? prefix + "'$INVID'" : textValue(prefix, std::string(ATemplateObjID), name)) + ")";
    }
    // Nodes at database level are not restricted, and the empty text tells the caller so.
    default: return {};
  }
}

// The project restriction of each table and the joins on LOCID.
template <class TTextValue>
std::string ProjectJoinedWhere(std::string_view AProjectID, const TStringList& ATabList, TTextValue textValue) {
  // Kept apart so that all project conditions come before the joins. For the tables A and B and
  // project "P1" the result is "(A.PRJ_ID = 'P1') AND (B.PRJ_ID = 'P1') AND (A.LOCID = B.LOCID)".
  std::string projects;
  std::string joins;
  for (int i = 0; i < ATabList.Count(); ++i) {
    const std::string name = ATabList[i] + ".PRJ_ID";
    // The value is written once per table, so the bound variant adds as many values as there are
    // tables, in the same sequence as their markers in the text.
    projects = JoinWith(projects, textValue("(" + name + " = ", std::string(AProjectID), name) + ")", " AND ");
    if (i > 0) joins = JoinWith(joins, "(" + ATabList[0] + ".LOCID = " + ATabList[i] + ".LOCID)", " AND ");
  }
  return JoinWith(projects, joins, " AND ");
}

// The field name is not needed for a literal. The parameter exists so that both writers can be
// called in the same way.
std::string LiteralTextValue(const std::string& prefix, const std::string& value, const std::string&) {
  return prefix + SqlTextLiteral(value);
}

// Markers keep the blank before them, so the rendered form equals the literal one.
auto BoundTextValue(TBoundSql& bound) {
  // Holds a reference to the bound statement, so the writer must not outlive it. The field name is
  // passed on together with the value.
  return [&bound](const std::string& prefix, const std::string& value, const std::string& name) {
    return prefix + bound.AddText(value, varnft_Text, name);
  };
}

}  // namespace

std::string TGClass_GQSingleQuery::GetUserTemplateObjIDWhere(TGQ_QueryParentNodeType ANodeType,
                                                             std::string_view ATemplateObjID, bool AsPreview) const {
  return TemplateObjIDWhere(TemplateWhereFields(), ANodeType, ATemplateObjID, AsPreview, LiteralTextValue);
}

std::string TGClass_GQSingleQuery::GetUserTemplateObjIDWhere(TGQ_QueryParentNodeType ANodeType,
                                                             std::string_view ATemplateObjID, bool AsPreview,
                                                             TBoundSql& ABound) const {
  // Works on a copy and hands it back only at the end. If the location part cannot be read and an
  // exception leaves the function, ABound still holds exactly what the caller put in.
  TBoundSql bound = ABound;
  std::string result =
      TemplateObjIDWhere(TemplateWhereFields(), ANodeType, ATemplateObjID, AsPreview, BoundTextValue(bound));
  ABound = std::move(bound);
  return result;
}

std::string TGClass_GQSingleQuery::GetProjectJoinedWhere(std::string_view AProjectID, const TStringList& ATabList) {
  return ProjectJoinedWhere(AProjectID, ATabList, LiteralTextValue);
}

std::string TGClass_GQSingleQuery::GetProjectJoinedWhere(std::string_view AProjectID, const TStringList& ATabList,
                                                         TBoundSql& ABound) {
  // Binds straight into the caller's object; unlike the template restriction, this path parses
  // nothing that could be rejected halfway.
  return ProjectJoinedWhere(AProjectID, ATabList, BoundTextValue(ABound));
}

std::string TGClass_GQSingleQuery::GetDatabaseJoinedWhere(const TStringList& ATabList) {
  std::string result;
  // Starts with the second table, as each one is tied to the first. A single table or an empty
  // list gives an empty text. Since no project is given, PRJ_ID has to be compared between the
  // tables along with LOCID.
  for (int i = 1; i < ATabList.Count(); ++i) {
    const std::string& first = ATabList[0];
    const std::string& table = ATabList[i];
    result = JoinWith(result,
                      "(" + first + ".PRJ_ID = " + table + ".PRJ_ID) AND (" + first + ".LOCID = " + table + ".LOCID)",
                      " AND ");
  }
  return result;
}

void TGClass_GQSingleQuery::GetTemplateSQLParams(std::string_view ADBUserName, TStringList& AItems) {
  // For other query types the list is left untouched, without an error.
  if (QueryType() != gqsqt_UserTemplate) return;
  // Has to run before the WHERE entry is built further down, as that entry is made from the same
  // conditions.
  if (TGClass_GQWhere* where = Where()) where->CheckFinalConditions();
  const TGClass_GQTables* tables = Tables();
  // Every part goes through the same owner step, so table names match in all four entries. Without
  // a table list the text is passed on unchanged.
  const auto owned = [&](const std::string& text) {
    return tables != nullptr ? tables->AddDBOwnerNames(ADBUserName, text) : text;
  };
  // Each entry has the form "keyword=text", and all four are added even if their text is empty.
  // The text does not repeat the keyword.
  AItems.Add("SELECT=" + owned(tables != nullptr ? tables->TablesSelectAll() : std::string()));
  AItems.Add("FROM=" + owned(TemplateJoin() != nullptr ? TemplateJoin()->From() : std::string()));
  TGQ_QueryBuildSQLOptions execute;
  execute.Include(qbusqlo_Execute);
  AItems.Add("WHERE=" + owned(AppendWhere("", execute)));
  // Asks for the database use of the orders, whereas GetOrderBy works with the other one.
  AItems.Add("ORDER BY=" + owned(GetVisualAndOrderOrderBy(false)));
}

// Finds the plain field inside a function call. For "MAX(T1.DEPTH)" and a table T1 the match
// starts at index 4, runs on to the closing bracket and returns "T1.DEPTH". Text without "(" comes
// back as it is, with the flag false.
std::string TGClass_GQSingleQuery::CheckFieldFunction(std::string_view ATabFieldName,
                                                      bool& AFieldFunctionDetected) const {
  AFieldFunctionDetected = ATabFieldName.find('(') != std::string_view::npos;
  if (!AFieldFunctionDetected) return std::string(ATabFieldName);
  // The search runs on the upper-case copy, but the result is cut from the original. ASCII
  // conversion does not change the length, so positions agree in both.
  const std::string upper = UpperCaseAscii(ATabFieldName);
  const TGClass_GQTables* tables = Tables();
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i) {
    const TGClass_GQTable* table = tables->TableAt(i);
    // An empty name would be found at position 0 and make the end position below wrap around.
    if (table == nullptr || table->TableName().empty()) continue;
    const std::size_t start = upper.find(UpperCaseAscii(table->TableName()));
    if (start == std::string::npos) continue;
    // The name runs on over letters, digits, "_" and "." from the table name's last character.
    std::size_t end = start + table->TableName().size() - 1;
    const auto isNameChar = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    };
    while (end + 1 < ATabFieldName.size() && isNameChar(ATabFieldName[end + 1])) ++end;
    return std::string(ATabFieldName.substr(start, end - start + 1));
  }
  // No table of the query occurs in the expression, so it is returned whole. The flag stays true
  // and lets the caller tell this case from a plain field.
  return std::string(ATabFieldName);
}

// The user's text must begin with one of these three words. A missing SQL child counts as empty
// text and raises the same error as any other beginning.
std::string TGClass_GQSingleQuery::CheckAlternateSQL() const {
  const std::string sql = UserSQL() != nullptr ? UserSQL()->SQL() : std::string();
  if (StartsTextAscii(sql, "SELECT") || StartsTextAscii(sql, "EXEC") || StartsTextAscii(sql, "TRANSFORM")) return sql;
  throw EVarnikError(2566, GetResourceText(2566));
}

void TGClass_GQSingleQuery::ChangeQueryPrjID(std::string_view AOldPrjID, std::string_view ANewPrjID) {
  TGClass_GQUserSQL* userSQL = UserSQL();
  if (AOldPrjID == ANewPrjID || userSQL == nullptr || userSQL->SQL().empty()) return;
  // Searches for the project as a complete SQL text literal, so the same characters inside a
  // longer value or a column name are not replaced.
  const std::string oldLiteral = SqlTextLiteral(AOldPrjID);
  const std::string newLiteral = SqlTextLiteral(ANewPrjID);
  std::string sql = userSQL->SQL();
  for (std::size_t pos = sql.find(oldLiteral); pos != std::string::npos; pos = sql.find(oldLiteral, pos)) {
    sql.replace(pos, oldLiteral.size(), newLiteral);
    // Continues behind the inserted literal, so text that has just been written is not searched
    // again.
    pos += newLiteral.size();
  }
  userSQL->SetSQL(sql);
}

void TGClass_GQSingleQuery::CheckUniqueNames() {
  // Only a query inside a collection of single queries has siblings to be compared with; elsewhere
  // nothing happens.
  if (TG_Varnik* collection = GetParentClass(kGQSingleQueriesClassID)) collection->NeedUniqueCollectionItemNames();
}

void TGClass_GQSingleQuery::GetActFrameResult(TGQResultObjectType AActFrameObjectType,
                                              std::string_view AActFrameObjectID,
                                              const TStringList* APreSelectionSelectors,
                                              std::string_view ATableSelectionString,
                                              TSVO_InterpretationTypes AOptions, TGClass_Table& AResultTable) const {
  const TLoadedSingleQueryResult* loaded = LoadedResults.FindResult(AActFrameObjectType, AActFrameObjectID);
  // If nothing was loaded for this frame object, null is passed on and FillActFrameResult deals
  // with it. The stored result itself is handed over as the source, the selection is applied on
  // the way to AResultTable.
  FillActFrameResult(loaded != nullptr ? loaded->ResultTable.get() : nullptr, APreSelectionSelectors,
                     ATableSelectionString, AOptions, AResultTable);
}

void TGClass_GQSingleQuery::AddActResultStructure(TGQResultObjectType AActFrameObjectType,
                                                  std::string_view AActFrameObjectID,
                                                  TGClass_Table& AResultTable) const {
  const TLoadedSingleQueryResult* loaded = LoadedResults.FindResult(AActFrameObjectType, AActFrameObjectID);
  // Without a loaded result the target keeps the fields it has, and the caller gets no message
  // about it.
  if (loaded == nullptr || loaded->ResultTable == nullptr) return;
  // Appends only field definitions, no rows, so structures of several queries can be gathered in
  // one table.
  AResultTable.GetFieldDefs()->AppendFields(*loaded->ResultTable->GetFieldDefs(), {}, "");
}

}  // namespace varnik
