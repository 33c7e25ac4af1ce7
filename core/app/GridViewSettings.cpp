// Grid view settings: columns kept in ColIndex order, filters, views with their header
// captions and reset, and the user view's look-ups by view name.
#include "core/app/GridViewSettings.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

// Holds the stored layout of grids as nested objects: a user view owns a collection of named
// views, and a view has columns, one filter and a collection of filters. InitProperties builds the
// items of a class and sets the defaults that need a value. Callers normally enter through
// ViewNeeded, which finds a view by name or adds it; the view with the empty name serves as the
// default. ProvideGridViewClasses makes the classes and their attribute names known. The stream ID
// here must be one that FindStreamIdentifier knows, since its result is dereferenced.
constexpr std::string_view kUserViewStreamID = "Varnik-VarnikCxUserView";

// Shared by the collection classes' GetCollectionClassInfo overrides. The base call is qualified
// with TG_Varnik to bypass virtual dispatch: a plain call would reach the override that called
// this helper and recurse without end. The member class and minimum are set after it so that the
// base cannot replace them.
void DescribeCollection(const TG_Varnik& collection, TCollectionOptions& options,
                        const TVarnikClass& memberClass) {
  collection.TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &memberClass;
  options.MinItemCount = 0;
}

}  // namespace

// ---- TGClass_VarnikCxColumn ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCxColumn, TG_Varnik, "TGClass_VarnikCxColumn")

void TGClass_VarnikCxColumn::InitProperties() {
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyInt32>(ColIndexIdent);
  // The defaults here and below are written only when InitProperty reports true, so values already
  // present survive. A new column is visible and has -1 as width, group index and sort index; a
  // default added for another item needs the same condition.
  if (InitProperty<TG_PropertyByte>(VisibleIdent)) SetVisible(true);
  if (InitProperty<TG_PropertyInt32>(WidthIdent)) SetWidth(-1);
  if (InitProperty<TG_PropertyInt32>(GroupIndexIdent)) SetGroupIndex(-1);
  InitProperty<TG_PropertyByte>(SortOrderIdent);
  if (InitProperty<TG_PropertyInt32>(SortIndexIdent)) SetSortIndex(-1);
  InitProperty<TG_PropertyByte>(FooterSummaryKindIdent);
  InitProperty<TG_PropertyString>(UserEditUnitSymbolIdent);
  InitProperty<TG_PropertyByte>(UserEditUnitDecimalsIdent);
}

TVarnikCxSortOrder TGClass_VarnikCxColumn::SortOrder() const {
  // The item is read through the enum access of the property and widened to an integer before the
  // cast, so the enumerators' ordinals are the stored values and must not be renumbered.
  return static_cast<TVarnikCxSortOrder>(GetPropertyValueEnum(SortOrderIdent).AsInt32());
}

void TGClass_VarnikCxColumn::SetSortOrder(TVarnikCxSortOrder value) {
  // Narrowed to one byte because the item is a TG_PropertyByte; an enumerator above 255 would not
  // fit.
  SetPropertyValueEnum(SortOrderIdent, TVarValue(static_cast<std::uint8_t>(value)));
}

TVarnikCxSummaryKind TGClass_VarnikCxColumn::FooterSummaryKind() const {
  return static_cast<TVarnikCxSummaryKind>(
      GetPropertyValueEnum(FooterSummaryKindIdent).AsInt32());
}

void TGClass_VarnikCxColumn::SetFooterSummaryKind(TVarnikCxSummaryKind value) {
  // Stored the same way as the sort order, as the ordinal in one byte.
  SetPropertyValueEnum(FooterSummaryKindIdent, TVarValue(static_cast<std::uint8_t>(value)));
}

// The key that SortUp uses in TGClass_VarnikCxColumns, which makes ColIndex decide the order of
// the columns.
TVarValue TGClass_VarnikCxColumn::GetSortValue() const { return TVarValue(ColIndex()); }

// ---- TGClass_VarnikCxColumns ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCxColumns, TG_Varnik, "TGClass_VarnikCxColumns")

void TGClass_VarnikCxColumns::InitProperties() {
  LoadClassCollection(TGClass_VarnikCxColumn::StaticVarnikClass());
}

// Puts the columns into ColIndex order whatever order they were stored in: columns with ColIndex
// 2, 0, 1 end up as 0, 1, 2. Code that walks them by position relies on this.
void TGClass_VarnikCxColumns::AfterInitProperties() { SortUp(false); }

void TGClass_VarnikCxColumns::GetCollectionClassInfo(TCollectionOptions& options) const {
  DescribeCollection(*this, options, TGClass_VarnikCxColumn::StaticVarnikClass());
}

TGClass_VarnikCxColumn* TGClass_VarnikCxColumns::Column(std::int32_t index) const {
  return MemberAs<TGClass_VarnikCxColumn>(*this, index);
}

// The new column has only the defaults from InitProperties. The caller has to set its field name
// and ColIndex; no sort is requested here, so its place need not match a ColIndex set afterwards.
TGClass_VarnikCxColumn* TGClass_VarnikCxColumns::AddColumn() {
  return static_cast<TGClass_VarnikCxColumn*>(
      AddClassToCollection(TGClass_VarnikCxColumn::StaticVarnikClass()));
}

// ---- TGClass_VarnikCxFilter(s) ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCxFilter, TG_Varnik, "TGClass_VarnikCxFilter")

void TGClass_VarnikCxFilter::InitProperties() {
  InitProperty<TG_PropertyString>(FilterHexIdent);
  InitProperty<TG_PropertyString>(FilterTextIdent);
}

VARNIK_CLASS_DEFINE(TGClass_VarnikCxFilters, TG_Varnik, "TGClass_VarnikCxFilters")

void TGClass_VarnikCxFilters::InitProperties() {
  LoadClassCollection(TGClass_VarnikCxFilter::StaticVarnikClass());
}

void TGClass_VarnikCxFilters::GetCollectionClassInfo(TCollectionOptions& options) const {
  DescribeCollection(*this, options, TGClass_VarnikCxFilter::StaticVarnikClass());
}

TGClass_VarnikCxFilter* TGClass_VarnikCxFilters::Filter(std::int32_t index) const {
  return MemberAs<TGClass_VarnikCxFilter>(*this, index);
}

// Adds an empty filter without comparing it with the others or limiting their number; a caller
// that wants a short list without repeats must see to that itself.
TGClass_VarnikCxFilter* TGClass_VarnikCxFilters::AddFilter() {
  return static_cast<TGClass_VarnikCxFilter*>(
      AddClassToCollection(TGClass_VarnikCxFilter::StaticVarnikClass()));
}

// ---- TGClass_VarnikCxView ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCxView, TG_Varnik, "TGClass_VarnikCxView")

void TGClass_VarnikCxView::InitProperties() {
  InitProperty<TG_PropertyString>(ViewNameIdent);
  // The columns, the filter and the filter collection are child objects made together with the
  // view, which is why the accessors below only look them up and create nothing.
  InitVarnikClass<TGClass_VarnikCxColumns>(ColumnsIdent);
  InitVarnikClass<TGClass_VarnikCxFilter>(FilterIdent);
  InitProperty<TG_PropertyByte>(FilterActiveIdent);
  InitVarnikClass<TGClass_VarnikCxFilters>(MRUFiltersIdent);
  InitProperty<TG_PropertyByte>(FooterVisibleIdent);
  InitProperty<TG_PropertyByte>(GroupByBoxVisibleIdent);
  InitProperty<TG_PropertyByte>(ShortNamesInHeaderIdent);
  // The only flag of the view with a default set here. A new view therefore shows units, and its
  // units menu entry offers to hide them.
  if (InitProperty<TG_PropertyByte>(FieldUnitsInHeaderIdent)) SetFieldUnitsInHeader(true);
}

TGClass_VarnikCxColumns* TGClass_VarnikCxView::Columns() const {
  return ChildAs<TGClass_VarnikCxColumns>(*this, ColumnsIdent);
}

TGClass_VarnikCxFilter* TGClass_VarnikCxView::Filter() const {
  return ChildAs<TGClass_VarnikCxFilter>(*this, FilterIdent);
}

TGClass_VarnikCxFilters* TGClass_VarnikCxView::MRUFilters() const {
  return ChildAs<TGClass_VarnikCxFilters>(*this, MRUFiltersIdent);
}

// Text for display only. For the automatically saved view it differs from ViewName, so it must not
// be passed to FindView, DeleteView or ViewNeeded, which compare the stored name.
std::string TGClass_VarnikCxView::GUIViewName() const {
  return IsAutoSaveUserView() ? GetResourceTextInAngleBrackets(kMsgUserDefinedView) : ViewName();
}

std::string TGClass_VarnikCxView::HeaderNamesMenuCaption() const {
  // The caption names what the menu entry will switch to, not the present state: while short names
  // are shown it reads as the long field name.
  return GetResourceTextCapitalized(ShortNamesInHeader() ? kMsgLongFieldName
                                                         : kMsgShortFieldName);
}

std::string TGClass_VarnikCxView::HeaderUnitsMenuCaption() const {
  // Follows the same rule: with units shown, the caption offers the view without units.
  return GetResourceTextCapitalized(FieldUnitsInHeader() ? kMsgWithoutUnits : kMsgWithUnits);
}

// Takes the view back to its defaults but keeps its name and the two header choices. They are
// copied before ResetProperties and written back after it, because it would discard them. A view
// that lost its name could no longer be found by it and would pass for the default view. An item
// added to the class is reset unless it is saved here too.
void TGClass_VarnikCxView::Reset() {
  const std::string viewName = ViewName();
  const bool shortNames = ShortNamesInHeader();
  const bool fieldUnits = FieldUnitsInHeader();
  ResetProperties();
  SetViewName(viewName);
  SetShortNamesInHeader(shortNames);
  SetFieldUnitsInHeader(fieldUnits);
}

// ---- TGClass_VarnikCxViews ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCxViews, TG_Varnik, "TGClass_VarnikCxViews")

void TGClass_VarnikCxViews::InitProperties() {
  LoadClassCollection(TGClass_VarnikCxView::StaticVarnikClass());
}

void TGClass_VarnikCxViews::GetCollectionClassInfo(TCollectionOptions& options) const {
  DescribeCollection(*this, options, TGClass_VarnikCxView::StaticVarnikClass());
}

TGClass_VarnikCxView* TGClass_VarnikCxViews::View(std::int32_t index) const {
  return MemberAs<TGClass_VarnikCxView>(*this, index);
}

// Fills two parallel lists: the caption at position i in List belongs to the view at position i in
// objects. Earlier contents of both are dropped. The pointers are borrowed from the collection and
// end with their views.
void TGClass_VarnikCxViews::GetViewNames(TStringList& List,
                                         std::vector<TGClass_VarnikCxView*>& objects,
                                         bool AddAutoSaveUserView) const {
  List.Clear();
  objects.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_VarnikCxView* view = View(i);
    // Skipped views leave no gap, so a list position is not a collection index. With the
    // automatically saved view at index 0 and "A" at index 1, leaving out the former puts "A" at
    // position 0; use objects, not View, to get from a caption to its view.
    if (view == nullptr || (view->IsAutoSaveUserView() && !AddAutoSaveUserView)) continue;
    List.Add(view->GUIViewName());
    objects.push_back(view);
  }
}

// ---- TGClass_VarnikCxUserView ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_VarnikCxUserView, TG_Varnik, "TGClass_VarnikCxUserView",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kUserViewStreamID)})

void TGClass_VarnikCxUserView::InitProperties() {
  InitProperty<TG_PropertyString>(RelationNameIdent);
  InitVarnikClass<TGClass_VarnikCxViews>(ViewsIdent);
  InitProperty<TG_PropertyString>(LastViewIdent);
}

TGClass_VarnikCxViews* TGClass_VarnikCxUserView::Views() const {
  return ChildAs<TGClass_VarnikCxViews>(*this, ViewsIdent);
}

// Compares without regard to the case of ASCII letters, so "Depth" finds "DEPTH". The first match
// in collection order wins, and an empty name finds the view stored without a name. Null means no
// match.
TGClass_VarnikCxView* TGClass_VarnikCxUserView::FindView(std::string_view ViewName) const {
  const TGClass_VarnikCxViews* views = Views();
  if (views == nullptr) return nullptr;
  for (std::int32_t i = 0; i < views->Count(); ++i) {
    TGClass_VarnikCxView* view = views->View(i);
    if (view != nullptr && SameTextAscii(view->ViewName(), ViewName)) return view;
  }
  return nullptr;
}

TGClass_VarnikCxView* TGClass_VarnikCxUserView::DefaultViewNeeded() {
  // Looking first keeps the call repeatable: a second call returns the same view instead of adding
  // another.
  if (TGClass_VarnikCxView* view = FindView("")) return view;
  // The new view needs no SetViewName, because InitProperties leaves the name empty and that is
  // what marks the default view.
  return static_cast<TGClass_VarnikCxView*>(
      Views()->AddClassToCollection(TGClass_VarnikCxView::StaticVarnikClass()));
}

// Returns the view named by LastView, or the default view when that name matches nothing, for
// instance after the view was deleted. The default view is requested first, so it exists after
// this call even when another view is returned; the call can therefore change the collection.
TGClass_VarnikCxView* TGClass_VarnikCxUserView::ViewNeeded() {
  TGClass_VarnikCxView* defaultView = DefaultViewNeeded();
  TGClass_VarnikCxView* last = FindView(LastView());
  return last != nullptr ? last : defaultView;
}

TGClass_VarnikCxView* TGClass_VarnikCxUserView::ViewNeeded(std::string_view ViewName) {
  // An empty name means the default view, so that case stays in one place with its own creation
  // rule.
  if (ViewName.empty()) return DefaultViewNeeded();
  // An existing view keeps its stored spelling: asking for "depth" when "Depth" exists returns
  // that view and does not rename it. LastView is not changed either.
  if (TGClass_VarnikCxView* view = FindView(ViewName)) return view;
  auto* view = static_cast<TGClass_VarnikCxView*>(
      Views()->AddClassToCollection(TGClass_VarnikCxView::StaticVarnikClass()));
  // Without the name the new view would count as a second default view, and the next request for
  // ViewName would miss it and add one more.
  view->SetViewName(ViewName);
  return view;
}

void TGClass_VarnikCxUserView::DeleteView(std::string_view ViewName) {
  // An unknown name does nothing. A deleted view is freed, so pointers to it from FindView,
  // ViewNeeded or GetViewNames must no longer be used. LastView may still hold the name;
  // ViewNeeded then falls back to the default view, which is made again if it was the one deleted.
  if (TGClass_VarnikCxView* view = FindView(ViewName)) Views()->FreeCollectionItem(view);
}

namespace {

// Gives the items their names and types. The lists follow the order of the items in the
// InitProperties of the classes, so an item added, moved or removed there needs the same change
// here. On and off items are described as TG_PropertyBoolean although InitProperties creates them
// as TG_PropertyByte; SortOrder and the other true byte values stay TG_PropertyByte.
void RegisterGridViewAttributes() {
  RegisterVarnikAttributes(TGClass_VarnikCxColumn::StaticVarnikClass(),
                           {{1, "FieldName", "TG_PropertyString"},
                            {2, "ColIndex", "TG_PropertyInt32"},
                            {3, "Visible", "TG_PropertyBoolean"},
                            {4, "Width", "TG_PropertyInt32"},
                            {5, "GroupIndex", "TG_PropertyInt32"},
                            {6, "SortOrder", "TG_PropertyByte"},
                            {7, "SortIndex", "TG_PropertyInt32"},
                            {8, "FooterSummaryKind", "TG_PropertyByte"},
                            {9, "UserEditUnitSymbol", "TG_PropertyString"},
                            {10, "UserEditUnitDecimals", "TG_PropertyByte"}});
  // A collection has no numbered items of its own, so its single entry uses number 0 and names the
  // class of its members.
  RegisterVarnikAttributes(TGClass_VarnikCxColumns::StaticVarnikClass(),
                           {{0, "Column", "TGClass_VarnikCxColumn"}});
  RegisterVarnikAttributes(TGClass_VarnikCxFilter::StaticVarnikClass(),
                           {{1, "FilterHex", "TG_PropertyString"},
                            {2, "FilterText", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_VarnikCxFilters::StaticVarnikClass(),
                           {{0, "Filter", "TGClass_VarnikCxFilter"}});
  RegisterVarnikAttributes(TGClass_VarnikCxView::StaticVarnikClass(),
                           {{1, "ViewName", "TG_PropertyString"},
                            {2, "Columns", "TGClass_VarnikCxColumns"},
                            {3, "Filter", "TGClass_VarnikCxFilter"},
                            {4, "FilterActive", "TG_PropertyBoolean"},
                            {5, "MRUFilters", "TGClass_VarnikCxFilters"},
                            {6, "FooterVisible", "TG_PropertyBoolean"},
                            {7, "GroupByBoxVisible", "TG_PropertyBoolean"},
                            {8, "ShortNamesInHeader", "TG_PropertyBoolean"},
                            {9, "FieldUnitsInHeader", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_VarnikCxViews::StaticVarnikClass(),
                           {{0, "View", "TGClass_VarnikCxView"}});
  RegisterVarnikAttributes(TGClass_VarnikCxUserView::StaticVarnikClass(),
                           {{1, "RelationName", "TG_PropertyString"},
                            {2, "Views", "TGClass_VarnikCxViews"},
                            {3, "LastView", "TG_PropertyString"}});
}

}  // namespace

// Ties the class IDs to the classes and then registers the attributes. A new class of this kind
// needs an entry here as well as one in RegisterGridViewAttributes. It has to run before the class
// registration that uses the offered classes.
void ProvideGridViewClasses() {
  ProvideVarnikClass(kVarnikCxColumnClassID, TGClass_VarnikCxColumn::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCxColumnsClassID, TGClass_VarnikCxColumns::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCxViewClassID, TGClass_VarnikCxView::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCxFilterClassID, TGClass_VarnikCxFilter::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCxFiltersClassID, TGClass_VarnikCxFilters::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCxViewsClassID, TGClass_VarnikCxViews::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCxUserViewClassID, TGClass_VarnikCxUserView::StaticVarnikClass());
  RegisterGridViewAttributes();
}

}  // namespace varnik
