// The parameter views of a field: the display unit per unit system, its decimals, and the
// rule that one unit system is listed by at most one view.
#include "model/tables/ParameterViews.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/CharClasses.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

// ---- TGClass_ParameterView ----

VARNIK_CLASS_DEFINE(TGClass_ParameterView, TG_Varnik, "TGClass_ParameterView")

TGClass_StringList* TGClass_ParameterView::UnitSystems() const {
  // Yields null when the slot is empty or holds another class, so callers that can meet such a
  // view test the result before using it.
  return dynamic_cast<TGClass_StringList*>(GetObject(UnitSystemsIdent));
}

// A view without a list counts as listing nothing, which lets GetByUnitSystemGUID walk over it
// without a test of its own.
bool TGClass_ParameterView::ListsUnitSystem(std::string_view guid) const {
  const TGClass_StringList* systems = UnitSystems();
  return systems != nullptr && systems->HasString(guid, false);
}

// Format "20.3cutdec" gives 3: the scan starts behind the first dot and stops at the "c". "20."
// and "20.x" give 0 because the loop never runs.
std::int32_t TGClass_ParameterView::ViewDecimals() const {
  const std::string format = Format();
  const std::size_t dot = format.find('.');
  if (dot == std::string::npos) return 0;
  // Once the number has reached 100000 further digits are read but no longer added, so the result
  // stays at or below 999999 and cannot overflow: "20.1234567" gives 123456.
  std::int32_t decimals = 0;
  // Leading digits only ("3cutdec" is 3); a run too long for the display is capped.
  for (std::size_t i = dot + 1; i < format.size() && IsAsciiDigit(format[i]); ++i)
    decimals = decimals < 100000 ? decimals * 10 + (format[i] - '0') : decimals;
  return decimals;
}

// Replaces the whole Format, so with 2 a former "10.3cutdec" becomes "20.2" and its suffix is
// lost. A negative value is written with its sign and ViewDecimals reads it back as 0, since "-"
// is no digit.
void TGClass_ParameterView::SetViewDecimals(std::int32_t value) {
  SetFormat("20." + std::to_string(value));
}

// The unit-system list is created along with the properties; AddView relies on that when it adds a
// GUID to a new view without a null test.
void TGClass_ParameterView::InitProperties() {
  InitProperty<TG_PropertyString>(UnitSymbolIdent);
  InitProperty<TG_PropertyString>(FormatIdent);
  InitProperty<TG_PropertyString>(DefaultValueIdent);
  InitVarnikClass<TGClass_StringList>(UnitSystemsIdent);
}

std::string TGClass_ParameterView::GetUserClassName() const {
  std::string symbol = UnitSymbol();
  return symbol.empty() ? GetResourceText(kMsgDisplayUnit) : symbol;
}

// The symbol is tested first, so a view without one is reported with its own message and the field
// definition is not asked. A view outside a field definition is valid as soon as it has a symbol.
bool TGClass_ParameterView::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (UnitSymbol().empty()) {
    validInfo.IsValid = false;
    validInfo.ErrorMessage = GetResourceText(kMsgUnitSymbolEmpty);
    return false;
  }
  TG_Varnik* fieldDef = GetParentClass(kFieldDefClassID);
  return fieldDef == nullptr || fieldDef->ClassIsValid(this, validInfo);
}

// The names must match those registered in ProvideParameterViewClasses.
void TGClass_ParameterView::GetJSONExportPropertyNames(TStringList& list) const {
  for (const char* name : {"UnitSymbol", "Format", "DefaultValue", "UnitSystems"}) list.Add(name);
}

// ---- TGClass_ParameterViews ----

VARNIK_CLASS_DEFINE(TGClass_ParameterViews, TG_Varnik, "TGClass_ParameterViews")

TGClass_ParameterView* TGClass_ParameterViews::View(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_ParameterView*>(At(index));
}

// The GUID is added without a look at the other views, so a caller that has to keep it in one view
// asks IsUnitSystemAvailable first. An empty GUID makes a view that no unit system uses yet.
TGClass_ParameterView* TGClass_ParameterViews::AddView(std::string_view unitSymbol,
                                                       std::string_view format,
                                                       std::string_view unitSystemGUID) {
  auto* view = static_cast<TGClass_ParameterView*>(
      AddClassToCollection(TGClass_ParameterView::StaticVarnikClass()));
  view->SetUnitSymbol(unitSymbol);
  view->SetFormat(format);
  if (!unitSystemGUID.empty()) view->UnitSystems()->AddString(unitSystemGUID);
  return view;
}

// One view whose unit cannot be reached from the source unit is enough for false; the loop stops
// there.
bool TGClass_ParameterViews::IsConvertable(std::string_view sourceUnit) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_ParameterView* view = View(i);
    if (view != nullptr && !UnitCatalogue().IsConvertable(sourceUnit, view->UnitSymbol()))
      return false;
  }
  return true;
}

bool TGClass_ParameterViews::IsUnitSystemAvailable(std::string_view guid) const {
  return GetByUnitSystemGUID(guid) == nullptr;
}

// The views are searched in collection order and the first hit wins, so a GUID listed twice would
// resolve to the earlier view.
TGClass_ParameterView* TGClass_ParameterViews::GetByUnitSystemGUID(std::string_view guid) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ParameterView* view = View(i);
    if (view != nullptr && view->ListsUnitSystem(guid)) return view;
  }
  return nullptr;
}

std::string TGClass_ParameterViews::GetUnitSymbolByUnitSystemGUID(std::string_view guid) const {
  const TGClass_ParameterView* view = GetByUnitSystemGUID(guid);
  return view != nullptr ? view->UnitSymbol() : GetResourceText(kMsgDatabaseUnit);
}

// The database unit takes the first added entry, so in a list that was empty view 0 stands at 1
// and view 1 at 2, as long as every member is a view; members of another class are skipped.
void TGClass_ParameterViews::GetSymbolList(TStringList& list) const {
  list.Add(GetResourceText(kMsgDatabaseUnit));
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_ParameterView* view = View(i)) list.Add(view->UnitSymbol());
}

// Goes on through all views after a hit, so that the GUID is gone even if more than one view lists
// it.
void TGClass_ParameterViews::DeleteUnitSystem(std::string_view unitSystemGUID) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_ParameterView* view = View(i);
    if (view != nullptr && view->UnitSystems() != nullptr)
      view->UnitSystems()->DeleteString(unitSystemGUID, false);
  }
}

void TGClass_ParameterViews::SetUnitSystem(std::string_view unitSymbol,
                                           std::string_view unitSystemGUID) {
  // A copy: the GUID may be a view of the text being removed.
  const std::string guid(unitSystemGUID);
  // The GUID leaves its former view before the new one is sought, which keeps it in one view at a
  // time. The former view surely has a list, as the GUID was found in it. If no view carries the
  // symbol, the removal stands and the GUID is listed nowhere.
  if (TGClass_ParameterView* former = GetByUnitSystemGUID(guid))
    former->UnitSystems()->DeleteString(guid, false);
  // With views "mg/l", "g/l", "g/l" and the symbol "g/l" the second view gets the GUID; the return
  // keeps the third from getting it too.
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ParameterView* view = View(i);
    if (view != nullptr && view->UnitSymbol() == unitSymbol && view->UnitSystems() != nullptr) {
      view->UnitSystems()->AddString(guid);
      return;
    }
  }
}

void TGClass_ParameterViews::InitProperties() {
  LoadClassCollection(TGClass_ParameterView::StaticVarnikClass());
}

std::string TGClass_ParameterViews::GetUserClassName() const {
  return GetResourceText(kMsgDisplayUnits);
}

void TGClass_ParameterViews::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the lines below then overwrite its settings for this
  // collection.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ParameterView::StaticVarnikClass();
  options.MinItemCount = 0;
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
}

// ---- Registration ----

void ProvideParameterViewClasses() {
  ProvideVarnikClass(kParameterViewClassID, TGClass_ParameterView::StaticVarnikClass(), {.ImageIndex = 205});
  ProvideVarnikClass(kParameterViewsClassID, TGClass_ParameterViews::StaticVarnikClass(), {.ImageIndex = 401});
  // The numbers 1 to 4 are the values of the Ident enum in the class; a new property needs the
  // same number in both places.
  RegisterVarnikAttributes(TGClass_ParameterView::StaticVarnikClass(),
                           {{1, "UnitSymbol", "TG_PropertyString"},
                            {2, "Format", "TG_PropertyString"},
                            {3, "DefaultValue", "TG_PropertyString"},
                            {4, "UnitSystems", "TGClass_StringList"}});
  RegisterVarnikAttributes(TGClass_ParameterViews::StaticVarnikClass(),
                           {{0, "ParameterView", "TGClass_ParameterView"}});
}

}  // namespace varnik
