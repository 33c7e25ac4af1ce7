// Favoured layouts: the expanded file, the quick-view key, the names by where a list is held and
// the look-ups of a list.
#include "drawings/quickview/FavouredLayouts.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Keeps layouts a user has marked as favourites, each a file, an optional name and a start flag,
// in lists that can be searched. The stored path may hold a placeholder for the program data
// folder, and it is expanded only on reading. Look-ups by COM parameter work with the expanded
// path, while the list's key and the bare layout name come from the stored one. A stored query
// owns two such lists, and a list finds its caption from its parents and its place under them.
// ProvideFavouredLayoutClasses makes the classes and their attributes known to the class tables.
constexpr std::int32_t kFirstListIdent = 1;

}  // namespace

// ---- One favoured layout ----

VARNIK_CLASS_DEFINE(TGClass_FavouredLayout, TG_Varnik, "TGClass_FavouredLayout")

void TGClass_FavouredLayout::InitProperties() {
  InitProperty<TG_PropertyString>(FavLayoutFileIdent);
  InitProperty<TG_PropertyString>(FavLayoutNameIdent);
  InitProperty<TG_PropertyByte>(IsStartLayoutIdent);
}

std::string TGClass_FavouredLayout::FavLayoutFileName() const {
  // The folder loses its trailing delimiter because the text after the placeholder brings its own;
  // otherwise the path would hold two.
  return ReplaceAllIgnoreCase(FavLayoutFile(), kProgramDataPlaceholder,
                              ExcludeTrailingPathDelimiter(ProgramDataFolder()));
}

std::string TGClass_FavouredLayout::Layout() const { return ExtractFileNameNoExt(FavLayoutFile()); }

std::string TGClass_FavouredLayout::GetCOMParameter() const {
  const std::string name = FavLayoutName();
  // The name, if there is one, stands before the file: "Plan|C:\Data\a.x", else the path alone.
  // HasLayout compares with this form, so a change here changes what it finds.
  return name.empty() ? FavLayoutFileName() : name + "|" + FavLayoutFileName();
}

std::string TGClass_FavouredLayout::GetUserClassName() const {
  // A layout without a file counts as undefined, even when it has a name.
  if (FavLayoutFile().empty()) return GetResourceText(kMsgNotDefined);
  const std::string name = FavLayoutName();
  std::string caption = ExtractFileNameNoExt(FavLayoutFileName());
  if (!name.empty()) caption += " / " + name;
  return caption;
}

void TGClass_FavouredLayout::GetJSONExportPropertyNames(TStringList& list) const {
  // Drops what the caller's list held, so the export has just these two. The names must match
  // those given in GetPublishedProperties.
  list.Clear();
  list.Add("Layout");
  list.Add("IsStartLayout");
}

void TGClass_FavouredLayout::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The getters capture this and read the value when called, so they must not be used after the
  // object is gone.
  properties.Add("FavLayoutFile", TPublishedType::Text, [this] { return TVarValue(FavLayoutFile()); });
  properties.Add("FavLayoutName", TPublishedType::Text, [this] { return TVarValue(FavLayoutName()); });
  properties.Add("IsStartLayout", TPublishedType::Boolean, [this] { return TVarValue(IsStartLayout()); });
  properties.Add("FavLayoutFileName", TPublishedType::Text, [this] { return TVarValue(FavLayoutFileName()); });
  properties.Add("Layout", TPublishedType::Text, [this] { return TVarValue(Layout()); });
}

// ---- A list of favoured layouts ----

VARNIK_CLASS_DEFINE(TGClass_FavouredLayouts, TG_Varnik, "TGClass_FavouredLayouts")

void TGClass_FavouredLayouts::InitProperties() { LoadClassCollection(TGClass_FavouredLayout::StaticVarnikClass()); }

std::string TGClass_FavouredLayouts::GetUserClassName() const {
  // Tells the list by identity, not by content. The parent is checked first, as a list may stand
  // alone.
  const bool isFirstList = ParentVarnik != nullptr && ParentVarnik->GetObject(kFirstListIdent) == this;
  // A layer query takes precedence over a stored query. Each has two lists, told apart by the
  // ident; anywhere else the general caption is used.
  if (GetParentClass(kEGIS_LayerQueryClassID) != nullptr)
    return GetResourceText(isFirstList ? kMsgMultipleSelection : kMsgSingleSelection);
  if (GetParentClass(TGClass_FavouredQueryLayouts::StaticVarnikClass()) != nullptr)
    return GetResourceText(isFirstList ? kMsgForQuery : kMsgForQueryResults);
  return GetResourceText(kMsgFavouriteLayouts);
}

void TGClass_FavouredLayouts::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_FavouredLayout::StaticVarnikClass();
  options.HintRes = kMsgDoubleClickToEdit;
}

TGClass_FavouredLayout* TGClass_FavouredLayouts::Item(std::int32_t index) const {
  // Null outside the range, which FindStartLayout relies on for an empty list.
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_FavouredLayout>(*this, index);
}

TGClass_FavouredLayout* TGClass_FavouredLayouts::FindStartLayout() const {
  // With several flagged layouts the first wins; with none the first in the list is taken, and an
  // empty list gives null.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FavouredLayout* layout = Item(i); layout != nullptr && layout->IsStartLayout()) return layout;
  return Item(0);
}

// The parameter must hold the expanded path: one with the placeholder still in it does not match.
// Of duplicates the first is returned.
TGClass_FavouredLayout* TGClass_FavouredLayouts::HasLayout(std::string_view COMParameter) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FavouredLayout* layout = Item(i);
        layout != nullptr && SameTextLocale(layout->GetCOMParameter(), COMParameter))
      return layout;
  return nullptr;
}

std::string TGClass_FavouredLayouts::GetFullIdent() const {
  std::string ident;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_FavouredLayout* layout = Item(i))
      ident += UpperCaseLocale(layout->FavLayoutFile()) + UpperCaseLocale(layout->FavLayoutName());
  return ident;
}

// ---- The lists of a stored query ----

VARNIK_CLASS_DEFINE(TGClass_FavouredQueryLayouts, TG_Varnik, "TGClass_FavouredQueryLayouts")

void TGClass_FavouredQueryLayouts::InitProperties() {
  // GetUserClassName of the lists takes the one under ident 1 for the query's and the other for
  // the results', so the two idents must not be exchanged.
  InitVarnikClass<TGClass_FavouredLayouts>(QueryLayoutsIdent);
  InitVarnikClass<TGClass_FavouredLayouts>(ResultLayoutsIdent);
}

std::string TGClass_FavouredQueryLayouts::GetUserClassName() const { return GetResourceText(kMsgFavouriteLayouts); }

TGClass_FavouredLayouts* TGClass_FavouredQueryLayouts::GetQueryLayouts() const {
  return ChildAs<TGClass_FavouredLayouts>(*this, QueryLayoutsIdent);
}

TGClass_FavouredLayouts* TGClass_FavouredQueryLayouts::GetResultLayouts() const {
  return ChildAs<TGClass_FavouredLayouts>(*this, ResultLayoutsIdent);
}

void ProvideFavouredLayoutClasses() {
  ProvideVarnikClass(kFavouredLayoutClassID, TGClass_FavouredLayout::StaticVarnikClass());
  ProvideVarnikClass(kFavouredLayoutsClassID, TGClass_FavouredLayouts::StaticVarnikClass());
  ProvideVarnikClass(kFavouredQueryLayoutsClassID, TGClass_FavouredQueryLayouts::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_FavouredLayout::StaticVarnikClass(),
                           {{1, "FavLayoutFile", "TG_PropertyString"},
                            {2, "FavLayoutName", "TG_PropertyString"},
                            {3, "IsStartLayout", "TG_PropertyByte"}});
  // The type of a list's members is registered under 0; the fixed properties and children of the
  // other two classes count from 1.
  RegisterVarnikAttributes(TGClass_FavouredLayouts::StaticVarnikClass(),
                           {{0, "FavouredLayout", "TGClass_FavouredLayout"}});
  RegisterVarnikAttributes(TGClass_FavouredQueryLayouts::StaticVarnikClass(),
                           {{1, "QueryLayouts", "TGClass_FavouredLayouts"},
                            {2, "ResultLayouts", "TGClass_FavouredLayouts"}});
}

}  // namespace varnik
