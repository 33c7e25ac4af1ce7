// Layout snippets: the entries' items and defaults, their names against the holding graphic's
// file, the clipboard's absolute and relative names, and the extension configuration through
// which the graphic reads and sets them.
#include "drawings/layouts/EmbeddedLayouts.h"

#include <memory>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/WebLayoutConfig.h"

namespace varnik {

namespace {

// Keeps a graphic's list of embedded layouts and gives the graphic access to them through one
// shared configuration object. Each entry stores a file name as used by its graphic and an
// absolute one: copying refreshes the absolute name, and pasting derives the other from it again,
// so that an entry can move between graphics in different folders. Entries also carry runtime data
// that the graphic fills and that the dependency checks read. Before an entry is overwritten,
// replaced or deleted, the editing graphic must drop what it merged from it, which is why that
// call precedes the base class's work.
constexpr std::int32_t kDefaultLayerOptions = 7;  // visible, on screen, printed

// The file of the graphic that holds AObject; empty outside a graphic or before its first save.
std::string HoldingGraphicFile(const TG_Varnik& AObject) {
  const auto* graphic = AObject.GetParentClass<TGClass_Graphic>();
  return graphic != nullptr ? graphic->GetClassFileName() : std::string();
}

TSnippetFileMatch SameNameAs(std::string_view AbsoluteName) {
  // The matcher keeps a view of AbsoluteName, not a copy, so it must not outlive that text. The
  // callers here use it up within the same expression.
  return [AbsoluteName](const std::string& AFileName) { return SameTextLocale(AFileName, AbsoluteName); };
}

// The editing graphic drops what the entry merged before the entry changes or goes.
void RemoveFromEditingGraphic(TG_Varnik& AEntry) {
  // An entry that belongs to no editing graphic has nothing merged, and the call does nothing.
  if (IVarnikGraphic* graphic = GraphicOf(AEntry)) graphic->EMDLAYOUTS_RemoveEmbeddedLayout(AEntry);
}

}  // namespace

// ---- TGClass_EmbeddedLayoutLayer ----

VARNIK_CLASS_DEFINE(TGClass_EmbeddedLayoutLayer, TG_Varnik, "TGClass_EmbeddedLayoutLayer")

void TGClass_EmbeddedLayoutLayer::InitProperties() {
  if (InitProperty(TPropertyKind::Int32, OptionsIdent)) SetOptions(kDefaultLayerOptions);
}

std::string TGClass_EmbeddedLayoutLayer::GetUserClassName() const { return GetResourceText(kMsgLayerProperties); }

TEmbeddedLayoutLayerOptions TGClass_EmbeddedLayoutLayer::LayerOptions() const {
  const std::int32_t options = Options();
  // The braces fill the members by position, so this order has to match their declaration order in
  // TEmbeddedLayoutLayerOptions.
  return {(options & kLayerVisible) != 0, (options & kLayerScreen) != 0, (options & kLayerPrinter) != 0,
          (options & kLayerQuickSetting) != 0};
}

void TGClass_EmbeddedLayoutLayer::SetLayerOptions(const TEmbeddedLayoutLayerOptions& AOptions) {
  // Bits above the four known ones are kept as stored.
  std::int32_t options = Options() & ~(kLayerVisible | kLayerScreen | kLayerPrinter | kLayerQuickSetting);
  // The four known bits were cleared above, so a false option needs no branch of its own: its bit
  // simply stays off.
  if (AOptions.LayerVisible) options |= kLayerVisible;
  if (AOptions.LayerScreen) options |= kLayerScreen;
  if (AOptions.LayerPrinter) options |= kLayerPrinter;
  if (AOptions.LayerQuickSetting) options |= kLayerQuickSetting;
  SetOptions(options);
}

// ---- TGClass_EmbeddedLayout ----

VARNIK_CLASS_DEFINE(TGClass_EmbeddedLayout, TG_Varnik, "TGClass_EmbeddedLayout")

void TGClass_EmbeddedLayout::InitProperties() {
  InitProperty(TPropertyKind::String, LayoutFileNameIdent);
  // Written just when InitProperty reports true, so an entry switched off earlier is not switched
  // on again. AddFrameQueries below follows the same pattern; the other byte items get no explicit
  // default here.
  if (InitProperty(TPropertyKind::Byte, IsActiveIdent)) SetIsActive(true);
  InitProperty(TPropertyKind::Byte, ForeGroundIdent);
  InitProperty(TPropertyKind::Byte, FitToDestinationIdent);
  InitVarnikClass<TGClass_EmbeddedLayoutLayer>(LayoutLayerIdent);
  InitProperty(TPropertyKind::String, NameIdent);
  InitProperty(TPropertyKind::String, AbsoluteFileNameIdent);
  if (InitProperty(TPropertyKind::Byte, AddFrameQueriesIdent)) SetAddFrameQueries(true);
}

void TGClass_EmbeddedLayout::AssignRuntime(const TG_Varnik& source) {
  if (const auto* entry = dynamic_cast<const TGClass_EmbeddedLayout*>(&source)) {
    // Two runtime values follow the entry when it is assigned; the rest of Runtime in the target
    // is left as it was.
    Runtime.CurrentLayerID = entry->Runtime.CurrentLayerID;
    Runtime.CurrentMessage = entry->Runtime.CurrentMessage;
  }
}

std::string TGClass_EmbeddedLayout::GetUserClassName() const {
  // The user's own name wins over the file name, and the general snippet text is handed along as
  // the fallback for an entry that has neither.
  const std::string name = Name();
  if (!name.empty()) return name;
  return NameOrResourceText(LayoutFileName(), kMsgLayoutSnippet);
}

void TGClass_EmbeddedLayout::CopyToClipboard() {
  // Must precede the copy. The stored file name may be relative to this graphic's file and would
  // lose its meaning in a graphic saved elsewhere; the absolute name travels with the copy and
  // lets the paste rebuild it.
  RefreshAbsoluteLayoutFileName();
  TG_Varnik::CopyToClipboard();
}

void TGClass_EmbeddedLayout::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  // Only pasting a class over this entry replaces its content. Other paste kinds, and an empty
  // clipboard class, go straight to the base class without touching the graphic or the names.
  if (clipClass == nullptr || insertOption != tclpo_PasteClass) {
    TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
    return;
  }
  // Has to happen while the entry still describes the layout that was merged; after the paste it
  // holds the new content.
  RemoveFromEditingGraphic(*this);
  TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
  // The pasted file name was made for the source graphic, so it is derived anew for the graphic
  // that holds this entry.
  RebuildRelativeLayoutFileName();
}

TGClass_EmbeddedLayoutLayer* TGClass_EmbeddedLayout::GetLayoutLayer() const {
  return ChildAs<TGClass_EmbeddedLayoutLayer>(*this, LayoutLayerIdent);
}

std::string TGClass_EmbeddedLayout::GetAbsoluteLayoutFileName() const {
  const std::string fileName = LayoutFileName();
  const std::string graphicFile = HoldingGraphicFile(*this);
  // Without a saved graphic there is no file to resolve against, and the stored name is returned
  // unchanged. The result is then absolute only if the stored name was.
  if (fileName.empty() || graphicFile.empty()) return fileName;
  return ExpandRelativeFileName(graphicFile, fileName);
}

std::string TGClass_EmbeddedLayout::GetRelativeLayoutFileName(std::string_view FileName) const {
  const std::string graphicFile = HoldingGraphicFile(*this);
  // Counterpart of GetAbsoluteLayoutFileName with the same exceptions: an empty name stays empty,
  // and in an unsaved graphic the given name is kept whole.
  if (FileName.empty() || graphicFile.empty()) return std::string(FileName);
  return MakeRelativeFileName(graphicFile, FileName);
}

void TGClass_EmbeddedLayout::RebuildRelativeLayoutFileName() {
  // A copy made before any refresh carries no absolute name: its own name is all there is.
  const std::string absolute = AbsoluteFileName();
  // In a graphic that has not been saved yet this stores the absolute name itself, as
  // GetRelativeLayoutFileName has no file to relate it to.
  if (!absolute.empty()) SetLayoutFileName(GetRelativeLayoutFileName(absolute));
}

bool TGClass_EmbeddedLayout::DependingOn(std::string_view AbsoluteName) const {
  // Compares the stored absolute name and does not expand the file name on the spot, so the answer
  // is only as current as the last refresh of that name.
  return EmbeddedLayoutDependsOn(AbsoluteFileName(), Runtime, SameNameAs(AbsoluteName));
}

bool TGClass_EmbeddedLayout::HasChildLayoutName(std::string_view AbsoluteName) const {
  // Looks at the runtime data alone; unlike DependingOn, it does not pass on the entry's own file
  // name.
  return EmbeddedChildHasFile(Runtime, SameNameAs(AbsoluteName));
}

TEmbeddedLayoutSettings TGClass_EmbeddedLayout::Settings() const {
  // A copy of the current values: later changes to the entry do not show in it, and changing it
  // does not alter the entry.
  TEmbeddedLayoutSettings settings;
  settings.LayoutFileName = LayoutFileName();
  settings.IsActive = IsActive();
  settings.ForeGround = ForeGround();
  settings.FitToDestination = FitToDestination();
  // An entry without a layer object leaves LayoutLayer at the defaults of the settings structure.
  if (const TGClass_EmbeddedLayoutLayer* layer = GetLayoutLayer()) settings.LayoutLayer = layer->LayerOptions();
  settings.AbsoluteFileName = AbsoluteFileName();
  settings.AddFrameQueries = AddFrameQueries();
  settings.UserClassName = GetUserClassName();
  return settings;
}

// ---- TGClass_EmbeddedLayouts ----

VARNIK_CLASS_DEFINE(TGClass_EmbeddedLayouts, TG_Varnik, "TGClass_EmbeddedLayouts")

void TGClass_EmbeddedLayouts::InitProperties() { LoadClassCollection(TGClass_EmbeddedLayout::StaticVarnikClass()); }

std::string TGClass_EmbeddedLayouts::GetUserClassName() const { return GetResourceText(kMsgLayoutSnippets); }

void TGClass_EmbeddedLayouts::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_EmbeddedLayout::StaticVarnikClass();
  options.PropsMsg = kMsgSnippetChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

void TGClass_EmbeddedLayouts::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                               TTG_ClipboardInfo& clipboardInfo) const {
  CheckCollectionClipboardInfo(clipboardClass, &TGClass_EmbeddedLayout::StaticVarnikClass(),
                               GetResourceText(kMsgLayoutSnippet), kMsgSnippetChanged, clipboardInfo);
}

void TGClass_EmbeddedLayouts::CopyToClipboard() {
  // Every entry needs its absolute name before the list is copied, for the same reason as a single
  // entry.
  RefreshAbsoluteFileNames();
  TG_Varnik::CopyToClipboard();
}

void TGClass_EmbeddedLayouts::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  if (clipClass == nullptr) return;
  // Number of leading entries whose names the paste must leave alone. With 3 entries and 2 pasted,
  // it is 3 and the last loop rebuilds indexes 3 and 4; when the items are replaced it is 0 and
  // the loop covers the whole list.
  const std::int32_t keptCount = insertOption == tclpo_ReplaceItems ? 0 : EntryCount();
  if (insertOption == tclpo_ReplaceItems) {
    // Runs before the base class replaces the items, because the old entries are needed to tell
    // the graphic what to drop.
    for (std::int32_t i = 0; i < EntryCount(); ++i)
      if (TGClass_EmbeddedLayout* entry = Entry(i)) RemoveFromEditingGraphic(*entry);
  }
  TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
  // EntryCount is read again after the paste, so the new entries are included. This relies on
  // pasted entries standing behind the existing ones.
  for (std::int32_t i = keptCount; i < EntryCount(); ++i)
    if (TGClass_EmbeddedLayout* entry = Entry(i)) entry->RebuildRelativeLayoutFileName();
}

void TGClass_EmbeddedLayouts::BeforeDeleteCollectionItem(TG_Varnik* member, bool& /*handled*/) {
  // Only adds the graphic's clean-up to the deletion; the handled flag is left as the caller set
  // it.
  if (member != nullptr) RemoveFromEditingGraphic(*member);
}

TGClass_EmbeddedLayout* TGClass_EmbeddedLayouts::Entry(std::int32_t AIndex) const {
  return MemberAs<TGClass_EmbeddedLayout>(*this, AIndex);
}

TGClass_EmbeddedLayout* TGClass_EmbeddedLayouts::AddEntry(std::string_view ALayoutFileName) {
  // Creating the member through the collection makes it part of the list at once. The result is
  // null if no entry of the expected class comes back.
  auto* entry = CachedDynamicCast<TGClass_EmbeddedLayout>(AddClassToCollection(TGClass_EmbeddedLayout::StaticVarnikClass()));
  // The name is stored as given: it is neither made relative nor copied into the absolute name.
  if (entry != nullptr) entry->SetLayoutFileName(ALayoutFileName);
  return entry;
}

bool TGClass_EmbeddedLayouts::HasActiveLayouts() const {
  // The first active entry settles the answer; an empty list, or one with inactive entries only,
  // gives false.
  for (std::int32_t i = 0; i < EntryCount(); ++i)
    if (const TGClass_EmbeddedLayout* entry = Entry(i); entry != nullptr && entry->IsActive()) return true;
  return false;
}

bool TGClass_EmbeddedLayouts::HasLayoutName(std::string_view AbsoluteName) const {
  // The graphic's own file counts as a hit before any entry is looked at. An unsaved graphic has
  // an empty file name here, which is compared like any other.
  if (SameTextLocale(HoldingGraphicFile(*this), AbsoluteName)) return true;
  for (std::int32_t i = 0; i < EntryCount(); ++i)
    if (const TGClass_EmbeddedLayout* entry = Entry(i); entry != nullptr && entry->HasChildLayoutName(AbsoluteName))
      return true;
  return false;
}

void TGClass_EmbeddedLayouts::RefreshAbsoluteFileNames() {
  // Each entry is handled by itself, and positions that hold no entry are passed over.
  for (std::int32_t i = 0; i < EntryCount(); ++i)
    if (TGClass_EmbeddedLayout* entry = Entry(i)) entry->RefreshAbsoluteLayoutFileName();
}

// ---- TGClass_EmbeddedLayoutsConfig ----

VARNIK_CLASS_DEFINE(TGClass_EmbeddedLayoutsConfig, TG_Varnik, "TGClass_EmbeddedLayoutsConfig")

void TGClass_EmbeddedLayoutsConfig::InitProperties() { InitVarnikClass<TGClass_EmbeddedLayouts>(EmbeddedLayoutsIdent); }

TGClass_EmbeddedLayouts* TGClass_EmbeddedLayoutsConfig::GetEmbeddedLayouts() const {
  return ChildAs<TGClass_EmbeddedLayouts>(*this, EmbeddedLayoutsIdent);
}

TGClass_EmbeddedLayouts* EmbeddedLayoutsOf(const TG_Varnik* AGraphic) {
  // Each level may be absent, from the extension configuration down to the snippet list. Any gap
  // gives null, so callers have to test the result before using it.
  const TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(AGraphic);
  const auto* config = extensions != nullptr ? CachedDynamicCast<TGClass_EmbeddedLayoutsConfig>(extensions->GetEmbeddedLayoutsConfig())
                                             : nullptr;
  return config != nullptr ? config->GetEmbeddedLayouts() : nullptr;
}

// ---- The extension configuration ----

namespace {

class TEmbeddedLayoutConfig final : public IGraphicExtensionConfig {
 public:
  // The pointers refer to the graphic's own entries and convey no ownership. They must not be kept
  // across a deletion or a replacing paste. A graphic without a snippet list gives an empty
  // vector.
  std::vector<TG_Varnik*> EmbeddedLayouts(const TGClass_Graphic& AGraphic) const override {
    std::vector<TG_Varnik*> entries;
    if (const TGClass_EmbeddedLayouts* layouts = EmbeddedLayoutsOf(&AGraphic)) {
      for (std::int32_t i = 0; i < layouts->EntryCount(); ++i)
        if (TGClass_EmbeddedLayout* entry = layouts->Entry(i)) entries.push_back(entry);
    }
    return entries;
  }
  TEmbeddedLayoutSettings EmbeddedLayoutSettings(const TG_Varnik& AEntry) const override {
    const auto* entry = dynamic_cast<const TGClass_EmbeddedLayout*>(&AEntry);
    // An object of another class yields default settings, not an error.
    return entry != nullptr ? entry->Settings() : TEmbeddedLayoutSettings{};
  }
  void SetAbsoluteFileName(TG_Varnik& AEntry, std::string_view AFileName) const override {
    if (auto* entry = CachedDynamicCast<TGClass_EmbeddedLayout>(&AEntry)) entry->SetAbsoluteFileName(AFileName);
  }
  void SetLayoutLayer(TG_Varnik& AEntry, const TEmbeddedLayoutLayerOptions& AOptions) const override {
    auto* entry = CachedDynamicCast<TGClass_EmbeddedLayout>(&AEntry);
    TGClass_EmbeddedLayoutLayer* layer = entry != nullptr ? entry->GetLayoutLayer() : nullptr;
    // Nothing is stored when the object is not an entry or has no layer object; the caller gets no
    // sign of it.
    if (layer != nullptr) layer->SetLayerOptions(AOptions);
  }
  TEmbeddedLayoutRuntime* EmbeddedLayoutRuntime(TG_Varnik& AEntry) const override {
    auto* entry = CachedDynamicCast<TGClass_EmbeddedLayout>(&AEntry);
    // Points into the entry itself, so the graphic's writes are what DependingOn and
    // HasChildLayoutName later read. It is valid as long as the entry exists; contrast this with
    // EmbeddedLayoutSettings, which returns a copy.
    return entry != nullptr ? &entry->Runtime : nullptr;
  }
  void SetPortalParams(TGClass_Graphic& AGraphic, const TStringList& AQLConfigs) const override {
    // Goes to the graphic's quick-view configurations, not to its snippets, and is skipped if they
    // are not of the expected class.
    if (auto* configs = CachedDynamicCast<TGClass_QVConfigs>(QVConfigs(AGraphic))) configs->SetPortalParams(AQLConfigs);
  }
};

}  // namespace

IGraphicExtensionConfig& EmbeddedLayoutConfig() {
  // One instance serves all graphics. That works because it has no data members: each call gets
  // its graphic or entry as an argument. It is created on the first call and lives until the
  // program ends.
  static TEmbeddedLayoutConfig config;
  return config;
}

void ProvideEmbeddedLayoutClasses() {
  ProvideVarnikClass(kEmbeddedLayoutClassID, TGClass_EmbeddedLayout::StaticVarnikClass());
  ProvideVarnikClass(kEmbeddedLayoutsClassID, TGClass_EmbeddedLayouts::StaticVarnikClass());
  ProvideVarnikClass(kEmbeddedLayoutsConfigClassID, TGClass_EmbeddedLayoutsConfig::StaticVarnikClass());
  ProvideVarnikClass(kEmbeddedLayoutLayerClassID, TGClass_EmbeddedLayoutLayer::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EmbeddedLayoutLayer::StaticVarnikClass(), {{1, "Options", "TG_PropertyInt32"}});
  // The numbers follow the order in which InitProperties creates the items, from LayoutFileName as
  // 1 to AddFrameQueries as 8. A new item has to be entered in both places under the same number.
  RegisterVarnikAttributes(TGClass_EmbeddedLayout::StaticVarnikClass(),
                           {{1, "LayoutFileName", "TG_PropertyString"},
                            {2, "IsActive", "TG_PropertyBoolean"},
                            {3, "ForeGround", "TG_PropertyBoolean"},
                            {4, "FitToDestination", "TG_PropertyBoolean"},
                            {5, "LayoutLayer", "TGClass_EmbeddedLayoutLayer"},
                            {6, "Name", "TG_PropertyString"},
                            {7, "AbsoluteFileName", "TG_PropertyString"},
                            {8, "AddFrameQueries", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_EmbeddedLayoutsConfig::StaticVarnikClass(),
                           {{1, "EmbeddedLayouts", "TGClass_EmbeddedLayouts"}});
}

}  // namespace varnik
