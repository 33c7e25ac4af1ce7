// The quick-view configuration of a graphic: its items, the offered selector classes with their
// live selectors, and their registration.
#include "graphics/document/QuickViewConfig.h"

#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

namespace {

// Finds the selector classes a graphic offers and answers questions about them by class ID. The
// configuration holds the stored list, and an entry in it keeps just a 16-bit class ID, so names
// and image indexes are looked up in the class registry on request. Beside its stored entries the
// list owns one run-time object, which InitRuntime creates and FreeRuntime drops. The
// IGraphicExtensionConfig answers start from a graphic and go through OfferedClassesOf, so a
// graphic without this configuration gives an empty list or null. ProvideQuickViewConfigClasses
// ties the classes to their IDs and names their items.
TGClass_GraphicQVClasses* OfferedClassesOf(const TGClass_Graphic& AGraphic) {
  const auto* config = dynamic_cast<const TGClass_GraphicQVConfig*>(AGraphic.QVConfig());
  return config != nullptr ? config->GetGraphicQVClasses() : nullptr;
}

}  // namespace

// ---- One offered class ----

VARNIK_CLASS_DEFINE(TGClass_GraphicQVClass, TG_Varnik, "TGClass_GraphicQVClass")

void TGClass_GraphicQVClass::InitProperties() { InitProperty<TG_PropertyWord16>(QVClassIDIdent); }

// The registry lookup delivers name and image index together; this getter keeps the name and drops
// the index.
std::string TGClass_GraphicQVClass::GetUserClassName() const {
  std::string name;
  std::int32_t imageIndex = -1;
  GetRegisteredClassInfo(QVClassID(), name, imageIndex);
  return name;
}

std::int32_t TGClass_GraphicQVClass::GetImageIndex() const {
  std::string name;
  // Starts at -1, the index reported for an ID that is not registered.
  std::int32_t imageIndex = -1;
  GetRegisteredClassInfo(QVClassID(), name, imageIndex);
  return imageIndex;
}

// ---- The offered classes ----

VARNIK_CLASS_DEFINE(TGClass_GraphicQVClasses, TG_Varnik, "TGClass_GraphicQVClasses")

// Entries of an unregistered class ID stay: the ID is kept as stored and makes no live selector.
void TGClass_GraphicQVClasses::InitProperties() { LoadClassCollection(TGClass_GraphicQVClass::StaticVarnikClass()); }

// The object is created by class ID through the registry, so this code needs no knowledge of its
// type and holds it as a plain TG_Varnik.
void TGClass_GraphicQVClasses::InitRuntime() { FQVConfigs = CreateRuntimeClass(RegisteredClassOf(kQVConfigsClassID)); }

// From here on QVConfigs() returns null until InitRuntime has run again.
void TGClass_GraphicQVClasses::FreeRuntime() { FQVConfigs.reset(); }

std::string TGClass_GraphicQVClasses::GetUserClassName() const { return GetResourceText(kMsgLayoutInterfaces); }

// Hands back an empty record whichever clipboard class is asked for.
void TGClass_GraphicQVClasses::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// An index outside 0 to Count() - 1 gives null instead of reaching into the members: with three
// entries, -1 and 3 both give null.
TGClass_GraphicQVClass* TGClass_GraphicQVClasses::Entry(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_GraphicQVClass>(*this, index);
}

TGClass_GraphicQVClass* TGClass_GraphicQVClasses::FindQVClass(std::string_view ClassName) const {
  // The name is resolved once, and the loop then compares IDs, because the entries store no class
  // name.
  const TG_ClassRegistryEntry* registered = VarnikClassRegistry().FindEntryByName(ClassName);
  if (registered == nullptr) return nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_GraphicQVClass* entry = Entry(i);
    if (entry != nullptr && entry->QVClassID() == registered->VarnikClassGUID) return entry;
  }
  return nullptr;
}

// ---- The graphic's side of the extension slot ----

std::vector<std::uint16_t> IGraphicExtensionConfig::GraphicQVClassIDs(const TGClass_Graphic& AGraphic) const {
  std::vector<std::uint16_t> classIDs;
  // The IDs keep the order of the list, duplicates included. They are read by item number because
  // the offered entries arrive as plain TG_Varnik pointers.
  for (const TG_Varnik* entry : OfferedSelectorClasses(AGraphic))
    classIDs.push_back(entry->GetPVWord16(TGClass_GraphicQVClass::QVClassIDIdent));
  return classIDs;
}

// Null means either that the graphic has no such list or that the list holds no run-time object at
// the moment.
TG_Varnik* IGraphicExtensionConfig::QVConfigs(const TGClass_Graphic& AGraphic) const {
  const TGClass_GraphicQVClasses* classes = OfferedClassesOf(AGraphic);
  return classes != nullptr ? classes->QVConfigs() : nullptr;
}

std::vector<const TG_Varnik*> IGraphicExtensionConfig::OfferedSelectorClasses(const TGClass_Graphic& AGraphic) const {
  std::vector<const TG_Varnik*> entries;
  const TGClass_GraphicQVClasses* classes = OfferedClassesOf(AGraphic);
  // The null test sits in the loop condition, so a graphic without a list falls through to the
  // empty vector. The collected pointers own nothing and are good only while the entries exist.
  for (std::int32_t i = 0; classes != nullptr && i < classes->Count(); ++i)
    if (const TGClass_GraphicQVClass* entry = classes->Entry(i)) entries.push_back(entry);
  return entries;
}

// ---- The configuration ----

VARNIK_CLASS_DEFINE(TGClass_GraphicQVConfig, TG_Varnik, "TGClass_GraphicQVConfig")

void TGClass_GraphicQVConfig::InitProperties() {
  // The item numbers used here appear again in the attribute table of
  // ProvideQuickViewConfigClasses, so a new item has to be added in both places.
  InitVarnikClass<TGClass_GraphicQVClasses>(GraphicQVClassesIdent);
  InitVarnikClass<TGClass_Picture>(ThumbIdent);
  InitProperty<TG_PropertyString>(CommentsIdent);
  InitProperty<TG_PropertyByte>(SaveQVWriteProtectIdent);
}

std::string TGClass_GraphicQVConfig::GetUserClassName() const { return GetResourceText(kMsgLayoutInterfaces); }

void TGClass_GraphicQVConfig::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

TGClass_GraphicQVClasses* TGClass_GraphicQVConfig::GetGraphicQVClasses() const {
  return ChildAs<TGClass_GraphicQVClasses>(*this, GraphicQVClassesIdent);
}

TGClass_Picture* TGClass_GraphicQVConfig::GetThumb() const { return ChildAs<TGClass_Picture>(*this, ThumbIdent); }

// The comment text is split into lines anew on each call, so a change by SetComments shows at
// once. With the lines "Scale=100" and "Title=Plan", asking for "title" gives "Plan".
std::string TGClass_GraphicQVConfig::GetCommentParam(std::string_view ParamName) const {
  TStringList lines;
  lines.SetText(Comments());
  return lines.Values(ParamName);
}

void ProvideQuickViewConfigClasses() {
  ProvideVarnikClass(kGraphicQVClassClassID, TGClass_GraphicQVClass::StaticVarnikClass());
  ProvideVarnikClass(kGraphicQVClassesClassID, TGClass_GraphicQVClasses::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GraphicQVClass::StaticVarnikClass(), {{1, "QVClassID", "TG_PropertyWord16"}});
  // The list has no numbered items of its own; its attribute 0 names the class of its entries, the
  // one InitProperties loads the collection with.
  RegisterVarnikAttributes(TGClass_GraphicQVClasses::StaticVarnikClass(),
                           {{0, "GraphicQVClass", "TGClass_GraphicQVClass"}});
  ProvideVarnikClass(kGraphicQVConfigClassID, TGClass_GraphicQVConfig::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GraphicQVConfig::StaticVarnikClass(),
                           {{1, "GraphicQVClasses", "TGClass_GraphicQVClasses"},
                            {2, "Thumb", "TGClass_Picture"},
                            {3, "Comments", "TG_PropertyString"},
                            {4, "SaveQVWriteProtect", "TG_PropertyByte"}});
}

}  // namespace varnik
