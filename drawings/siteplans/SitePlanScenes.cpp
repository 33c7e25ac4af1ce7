// The scene classes of a site plan: items, scene types, the default scenes and the scene list's
// stream with its older versions.
#include "drawings/siteplans/SitePlanScenes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/sections/SceneObjectSlot.h"
#include "drawings/sections/SceneProducer.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

// Defines the object trees that store what a site plan draws: a list of scenes, each holding one
// scene object (map frame, symbol, text or line), and the four parts that make up a symbol. A
// scene's kind is not stored but derived from the class of its object through one table, which
// also gives the image and the caption. PrepareScene goes the other way and creates the object for
// a kind, both for the default scenes and for those offered as new items. A list still empty after
// its properties are initialised gets four default scenes. The last function registers the classes
// with their numbered attributes.
struct TSceneKind {
  TGL_OType Kind;
  std::int32_t Image;
  std::uint16_t Name;  // its caption among the new scenes
};

// In the order in which a scene object's class is tested.
constexpr std::array<TSceneKind, 4> kSceneKinds{{
    {GLOT_DrawLine, 12, kMsgTagLineToSymbol},
    {GLOT_DrawSymbol, 19, kMsgPointSymbol},
    {GLOT_DrawText, 50, kMsgBoreholeName},
    {GLOT_DrawRectangle, 94, kMsgMapFrame},
}};

// The inverse of KindOfObject. The default branch stands for GLOT_DrawRectangle: callers pass the
// kinds of the table or those PrepareScene has already sorted out, so no other value gets there. A
// new kind needs a case here as well as a table row, or it would be taken for a frame.
const TVarnikClass& SceneObjectClass(TGL_OType AType) {
  switch (AType) {
    case GLOT_DrawLine: return TGClass_Line::StaticVarnikClass();
    case GLOT_DrawSymbol: return TGClass_SitePlanSymbol::StaticVarnikClass();
    case GLOT_DrawText: return TGClass_TextOut::StaticVarnikClass();
    default: return TGClass_SitePlanFrame::StaticVarnikClass();
  }
}

// Returns the first row whose class the object is or descends from, so a class derived from a
// listed one counts as that kind. The pointer leads into the constant table and stays valid. Null
// means either no object or an object of no listed class; callers treat both alike.
const TSceneKind* KindOfObject(const TG_Varnik* AObject) {
  if (AObject == nullptr) return nullptr;
  for (const TSceneKind& kind : kSceneKinds) {
    if (AObject->InheritsFrom(SceneObjectClass(kind.Kind))) return &kind;
  }
  return nullptr;
}

// A missing entry ends in an exception, so the class metadata and the loader can use the reference
// without a test of their own.
const TSTMIdf& ScenesStreamIdentifier() {
  const TSTMIdf* idf = FindStreamIdentifier("Varnik20-PSCENE");
  if (idf == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  return *idf;
}

}  // namespace

// ---- Symbol scene object and its types ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanSymbolType, TG_Varnik, "TGClass_SitePlanSymbolType")

void TGClass_SitePlanSymbolType::InitProperties() {
  // A setter runs only when InitProperty answers true; otherwise the property keeps the value it
  // has. The same pattern gives the defaults in the other classes below. Here they are symbol 17
  // of table VARNDEF, while the properties without a setter get no default of their own.
  if (InitProperty<TG_PropertyString>(SymbTabIdent)) SetSymbTab("VARNDEF");
  if (InitProperty<TG_PropertyWord16>(IndexIdent)) SetIndex(17);
  InitProperty<TG_PropertyByte>(ReadFromDataIdent);
  InitProperty<TG_PropertyString>(DataSourceIdent);
  InitProperty<TG_PropertyWord16>(SymbolAngleIdent);
}

std::string TGClass_SitePlanSymbolType::GetUserClassName() const { return GetResourceText(kMsgSymbolType); }

VARNIK_CLASS_DEFINE(TGClass_SitePlanColorType, TG_Varnik, "TGClass_SitePlanColorType")

void TGClass_SitePlanColorType::InitProperties() {
  InitProperty<TG_PropertyInt32>(ColorIdent);
  InitProperty<TG_PropertyByte>(ReadFromDataIdent);
  InitProperty<TG_PropertyString>(DataSourceIdent);
  // The only property of the colour part with an explicit default: a new symbol colour starts
  // transparent.
  if (InitProperty<TG_PropertyByte>(TransparentIdent)) SetTransparent(true);
}

std::string TGClass_SitePlanColorType::GetUserClassName() const { return GetResourceText(kMsgSymbolColor); }

VARNIK_CLASS_DEFINE(TGClass_SitePlanSizeType, TG_Varnik, "TGClass_SitePlanSizeType")

void TGClass_SitePlanSizeType::InitProperties() {
  // Both axes start at the same value, so a symbol is as wide as it is high until one of them is
  // changed.
  if (InitProperty<TG_PropertyWord16>(SizeXIdent)) SetSizeX(20);
  if (InitProperty<TG_PropertyWord16>(SizeYIdent)) SetSizeY(20);
  InitProperty<TG_PropertyByte>(ReadFromDataIdent);
  InitProperty<TG_PropertyString>(DataSourceIdent);
}

std::string TGClass_SitePlanSizeType::GetUserClassName() const { return GetResourceText(kMsgSymbolSize); }

VARNIK_CLASS_DEFINE(TGClass_SitePlanSymbolParams, TG_Varnik, "TGClass_SitePlanSymbolParams")

void TGClass_SitePlanSymbolParams::InitProperties() {
  InitVarnikClass<TGClass_Line>(LineIdent);
  if (InitProperty<TG_PropertyByte>(LineColorFromSymbolIdent)) SetLineColorFromSymbol(true);
}

std::string TGClass_SitePlanSymbolParams::GetUserClassName() const { return GetResourceText(kMsgSymbolPen); }

TGClass_Line* TGClass_SitePlanSymbolParams::Line() const { return ChildAs<TGClass_Line>(*this, LineIdent); }

VARNIK_CLASS_DEFINE(TGClass_SitePlanSymbol, TG_Varnik, "TGClass_SitePlanSymbol")

void TGClass_SitePlanSymbol::InitProperties() {
  // The four parts are child objects, not plain properties, and are reached through the typed
  // accessors below. Their numbers 1 to 4 follow the same order as the attribute numbers
  // registered for this class at the end.
  InitVarnikClass<TGClass_SitePlanSymbolType>(SymbolTypeIdent, 1);
  InitVarnikClass<TGClass_SitePlanColorType>(ColorTypeIdent, 2);
  InitVarnikClass<TGClass_SitePlanSizeType>(SizeTypeIdent, 3);
  InitVarnikClass<TGClass_SitePlanSymbolParams>(SymbolParamsIdent, 4);
}

std::string TGClass_SitePlanSymbol::GetUserClassName() const { return GetResourceText(kMsgSymbol); }

TGClass_SitePlanSymbolType* TGClass_SitePlanSymbol::SymbolType() const {
  return ChildAs<TGClass_SitePlanSymbolType>(*this, SymbolTypeIdent);
}
TGClass_SitePlanColorType* TGClass_SitePlanSymbol::ColorType() const {
  return ChildAs<TGClass_SitePlanColorType>(*this, ColorTypeIdent);
}
TGClass_SitePlanSizeType* TGClass_SitePlanSymbol::SizeType() const {
  return ChildAs<TGClass_SitePlanSizeType>(*this, SizeTypeIdent);
}
TGClass_SitePlanSymbolParams* TGClass_SitePlanSymbol::SymbolParams() const {
  return ChildAs<TGClass_SitePlanSymbolParams>(*this, SymbolParamsIdent);
}

// ---- Scene ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanScene, TG_Varnik, "TGClass_SitePlanScene")

TGClass_SitePlanScene::~TGClass_SitePlanScene() { FreeRuntime(); }

void TGClass_SitePlanScene::InitProperties() {
  // The slot has no fixed class, because it takes a line, symbol, text or frame, or a plain
  // TG_Varnik as placeholder. Read it through SceneObject(), which filters the placeholder out.
  InitVariantVarnikClass(SceneObjectIdent);
  InitProperty<TG_PropertyString>(SceneNameIdent);
  if (InitProperty<TG_PropertyInt16>(UserWideIdent)) SetUserWide(-1);
  InitProperty<TG_PropertyInt16>(OffsetXIdent);
  InitProperty<TG_PropertyInt16>(OffsetYIdent);
  if (InitProperty<TG_PropertyByte>(VisibleIdent)) SetVisible(true);
  InitProperty<TG_PropertyInt16>(GraphicLayerIDIdent);
}

// These two lists are working data: they are neither created in InitProperties nor registered as
// attributes.
void TGClass_SitePlanScene::InitRuntime() {
  SymbolLegendDescriptions = std::make_unique<TStringList>();
  SymbolLegendOrders = std::make_unique<TStringList>();
}

// Also called by the destructor. Resetting an empty pointer does nothing, so an earlier call does
// no harm, but the lists must not be used again until InitRuntime has run.
void TGClass_SitePlanScene::FreeRuntime() {
  SymbolLegendDescriptions.reset();
  SymbolLegendOrders.reset();
}

// Image 1 marks a scene whose object is absent or of no listed class; a symbol scene, for example,
// gets 19 from the table.
std::int32_t TGClass_SitePlanScene::GetImageIndex() const {
  const TSceneKind* kind = KindOfObject(SceneObject());
  return kind != nullptr ? kind->Image : 1;
}

// Pasting is aimed at the scene's object, not at the scene itself. For a scene that holds only the
// placeholder, SceneObject() passes null here and in ExecutePasteFromClipboard.
void TGClass_SitePlanScene::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  OfferSceneObjectPaste(SceneObject(), clipboardClass, clipboardInfo, kMsgSitePlanScene);
}

void TGClass_SitePlanScene::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteIntoSceneObject(SceneObject(), clipClass, insertOption);
}

// The ID is cleared before the producer is asked. In the reverse order, a layer the producer
// assigns in CheckSceneLayer would be overwritten with 0.
void TGClass_SitePlanScene::AfterAddCollectionItem() {
  SetGraphicLayerID(0);
  CheckSceneLayer();
}

// The layer is the business of a parent that implements the producer interface. Without such a
// parent nothing happens and the ID stays as it is.
void TGClass_SitePlanScene::CheckSceneLayer() {
  IVarnikSceneProducer* producer = nullptr;
  if (ParentSupports(producer)) producer->CheckSceneLayer(*this);
}

// The test must be for the exact class: every scene object descends from TG_Varnik, so a test with
// InheritsFrom would hide the real objects together with the placeholder.
TG_Varnik* TGClass_SitePlanScene::SceneObject() const {
  TG_Varnik* object = ChildOf(*this, SceneObjectIdent);
  return object != nullptr && !object->IsExactly(TG_Varnik::StaticVarnikClass()) ? object : nullptr;
}

// Takes ownership of the object and hands it on to the slot. Pointers obtained earlier from
// SceneObject() should not be kept across this call.
void TGClass_SitePlanScene::SetSceneObject(std::unique_ptr<TG_Varnik> AObject) {
  ReplaceSceneObject(*this, SceneObjectIdent, std::move(AObject));
}

// Follows the object at each call, so it changes as soon as SetSceneObject puts in another class.
// A scene with the placeholder gives GLOT_Null.
TGL_OType TGClass_SitePlanScene::SceneType() const {
  const TSceneKind* kind = KindOfObject(SceneObject());
  return kind != nullptr ? kind->Kind : GLOT_Null;
}

// Replaces whatever object the scene had, so settings made on the former one are not carried over.
// Name, offsets and layer of the scene are left alone. A type without a case leaves the
// placeholder, and SceneType() then answers GLOT_Null.
void TGClass_SitePlanScene::PrepareScene(TGL_OType AType) {
  switch (AType) {
    case GLOT_DrawRectangle:
    case GLOT_DrawLine:
    case GLOT_DrawSymbol: SetSceneObject(SceneObjectClass(AType).Create()); break;
    case GLOT_DrawText: {
      // Created by its concrete type, unlike the other kinds, because the text must be set through
      // TextParams() before ownership moves to the scene.
      auto text = TG_Varnik::CreateRoot<TGClass_TextOut>();
      if (TGClass_TextParams* params = text->TextParams()) params->SetText("$LONGNAME$");
      SetSceneObject(std::move(text));
      break;
    }
    // A plain object holds the item's place, as in a scene stored without one.
    default: SetSceneObject(TG_Varnik::StaticVarnikClass().Create()); break;
  }
}

// ---- Scene list ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_SitePlanScenes, TG_Varnik, "TGClass_SitePlanScenes",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = ScenesStreamIdentifier(),
                               .OldStreamClassID = OldStreamClassIDOf(ScenesStreamIdentifier().STM_ID)})

void TGClass_SitePlanScenes::InitProperties() { LoadClassCollection(TGClass_SitePlanScene::StaticVarnikClass()); }

// The base class goes first, then the count decides: one scene is enough to suppress all the
// defaults, while any list that is empty at this point gets the full set. The calls fix the order
// in the list: frame, symbol, line, text.
void TGClass_SitePlanScenes::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (Count() > 0) return;
  AddScene(GetResourceText(kMsgMapFrame), GLOT_DrawRectangle);
  AddScene(GetResourceText(kMsgPointSymbol), GLOT_DrawSymbol);
  AddScene(GetResourceText(kMsgTagLineToSymbol), GLOT_DrawLine);
  AddScene(GetResourceText(kMsgBoreholeName), GLOT_DrawText);
}

std::string TGClass_SitePlanScenes::GetUserClassName() const { return GetResourceText(kMsgScenarios); }

void TGClass_SitePlanScenes::LoadVarnikClassFromStream(TVarnikStream& S) {
  // Up to 0.15 the old scene-list object (3109), read by the legacy library once it is there.
  LoadLayoutVersionedStream(*this, S, ScenesStreamIdentifier());
}

// The legacy object must also implement the converter interface. The cast is made on a pointer so
// that a foreign object gives null and is reported as a bad block, not as std::bad_cast.
void TGClass_SitePlanScenes::ConvertLegacyObject(TSObject& legacy) {
  const auto* converter = dynamic_cast<const ILegacySitePlanScenes*>(&legacy);
  if (converter == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  converter->ConvertLegacySitePlanScenes(*this);
}

// The list itself offers no paste; assigning a fresh record also clears whatever the caller had
// left in it.
void TGClass_SitePlanScenes::GetClipboardInfo(const TVarnikClass& /*clipboardClass*/,
                                              TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

// Fills ANewClasses with finished scenes, each with caption and object, and leaves the answer to
// the overload without arguments. The list gets four candidates, or three when a line scene
// already exists.
std::string TGClass_SitePlanScenes::ListViewUI_SelectNewClass(std::vector<std::unique_ptr<TG_Varnik>>& ANewClasses) const {
  // A plan draws at most one tick line per object.
  const bool withLine = !HasAnstrichScene();
  for (const TGL_OType kind : {GLOT_DrawRectangle, GLOT_DrawSymbol, GLOT_DrawText, GLOT_DrawLine}) {
    if (kind == GLOT_DrawLine && !withLine) continue;
    auto scene = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
    // The caption is looked up by kind, not by position, because the table is ordered for the
    // class test and the loop above in the order of the offer.
    for (const TSceneKind& entry : kSceneKinds) {
      if (entry.Kind == kind) scene->SetSceneName(GetResourceText(entry.Name));
    }
    scene->PrepareScene(kind);
    // Works only after PrepareScene: before it, the new scene has no real object to return.
    if (TG_Varnik* object = scene->SceneObject()) object->SortID = 1;
    ANewClasses.push_back(std::move(scene));
  }
  return ListViewUI_SelectNewClass();
}

void TGClass_SitePlanScenes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SitePlanScene::StaticVarnikClass();
  options.MinItemCount = 0;
}

// Deletion is decided by the enclosing plan, found by its class ID. Outside a plan, handled keeps
// the value the caller gave it.
void TGClass_SitePlanScenes::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  if (TG_Varnik* plan = GetParentClass(kSitePlanClassID)) plan->BeforeDeleteCollectionItem(member, handled);
}

TGClass_SitePlanScene* TGClass_SitePlanScenes::SceneAt(std::int32_t index) const {
  return MemberAs<TGClass_SitePlanScene>(*this, index);
}

// The cast relies on AddClassToCollection creating an object of the class it is given. The scene
// belongs to the list; the returned pointer is for further settings only.
TGClass_SitePlanScene* TGClass_SitePlanScenes::AddScene(std::string_view AName, TGL_OType AType) {
  auto* scene = static_cast<TGClass_SitePlanScene*>(AddClassToCollection(TGClass_SitePlanScene::StaticVarnikClass()));
  scene->SetSceneName(AName);
  scene->PrepareScene(AType);
  return scene;
}

// Judges by the class of the scene object alone, so a line scene that is switched invisible counts
// too.
bool TGClass_SitePlanScenes::HasAnstrichScene() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_SitePlanScene* scene = SceneAt(i); scene != nullptr && scene->SceneType() == GLOT_DrawLine)
      return true;
  }
  return false;
}

// Only frames whose grid works with a step count take part. With step counts 10 and 6 in use and a
// third grid of 2 that does not use its count, smallest goes from 10 to 6 and the 2 is skipped.
// The result is 0 when no grid qualifies.
std::int32_t TGClass_SitePlanScenes::MinGridStepCount() const {
  bool any = false;
  std::int32_t smallest = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_SitePlanScene* scene = SceneAt(i);
    const auto* frame = scene != nullptr ? dynamic_cast<const TGClass_SitePlanFrame*>(scene->SceneObject()) : nullptr;
    const TGClass_SitePlanGrid* grid = frame != nullptr ? frame->Grid() : nullptr;
    if (grid == nullptr || !grid->UseStepCount()) continue;
    // The first hit must be taken as it is: compared with the initial 0, no positive count could
    // ever become the minimum.
    smallest = any ? std::min<std::int32_t>(smallest, grid->StepCount()) : grid->StepCount();
    any = true;
  }
  return smallest;
}

// The comma depends on the index, not on the scene, so each position keeps its field: IDs 3 and 5
// around a member that is not a scene give "3,,5". An empty list gives an empty string.
std::string TGClass_SitePlanScenes::GetLayersIDs() const {
  std::string ids;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (i > 0) ids += ',';
    if (const TGClass_SitePlanScene* scene = SceneAt(i)) ids += std::to_string(scene->GraphicLayerID());
  }
  return ids;
}

// Sets the same value a newly added scene starts from, but does not ask the producer for layers;
// that takes a separate CheckSceneLayer on each scene.
void TGClass_SitePlanScenes::ResetLayerIDs() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_SitePlanScene* scene = SceneAt(i)) scene->SetGraphicLayerID(0);
  }
}

// ---- Registration ----

void ProvideSitePlanSceneClasses() {
  // Each class is entered under its ID, followed by its attributes as number, name and type. A
  // property added to an InitProperties above needs its entry here too.
  ProvideVarnikClass(kSitePlanSymbolTypeClassID, TGClass_SitePlanSymbolType::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanSymbolType::StaticVarnikClass(), {{1, "SymbTab", "TG_PropertyString"},
                                                                             {2, "Index", "TG_PropertyWord16"},
                                                                             {3, "ReadFromData", "TG_PropertyBoolean"},
                                                                             {4, "DataSource", "TG_PropertyString"},
                                                                             {5, "SymbolAngle", "TG_PropertyWord16"}});
  ProvideVarnikClass(kSitePlanColorTypeClassID, TGClass_SitePlanColorType::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanColorType::StaticVarnikClass(), {{1, "Color", "TG_PropertyInt32"},
                                                                            {2, "ReadFromData", "TG_PropertyBoolean"},
                                                                            {3, "DataSource", "TG_PropertyString"},
                                                                            {4, "Transparent", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kSitePlanSizeTypeClassID, TGClass_SitePlanSizeType::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanSizeType::StaticVarnikClass(), {{1, "SizeX", "TG_PropertyWord16"},
                                                                           {2, "SizeY", "TG_PropertyWord16"},
                                                                           {3, "ReadFromData", "TG_PropertyBoolean"},
                                                                           {4, "DataSource", "TG_PropertyString"}});
  ProvideVarnikClass(kSitePlanSymbolParamsClassID, TGClass_SitePlanSymbolParams::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanSymbolParams::StaticVarnikClass(),
                           {{1, "Line", "TGClass_Line"}, {2, "LineColorFromSymbol", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kSitePlanSymbolClassID, TGClass_SitePlanSymbol::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanSymbol::StaticVarnikClass(),
                           {{1, "SymbolType", "TGClass_SitePlanSymbolType"},
                            {2, "ColorType", "TGClass_SitePlanColorType"},
                            {3, "SizeType", "TGClass_SitePlanSizeType"},
                            {4, "SymbolParams", "TGClass_SitePlanSymbolParams"}});
  ProvideVarnikClass(kSitePlanSceneClassID, TGClass_SitePlanScene::StaticVarnikClass());
  // SceneObject is registered with the base class because the slot's actual class differs from
  // scene to scene.
  RegisterVarnikAttributes(TGClass_SitePlanScene::StaticVarnikClass(), {{1, "SceneObject", "TG_Varnik"},
                                                                        {2, "SceneName", "TG_PropertyString"},
                                                                        {3, "UserWide", "TG_PropertyInt16"},
                                                                        {4, "OffsetX", "TG_PropertyInt16"},
                                                                        {5, "OffsetY", "TG_PropertyInt16"},
                                                                        {6, "Visible", "TG_PropertyBoolean"},
                                                                        {7, "GraphicLayerID", "TG_PropertyInt16"}});
  ProvideVarnikClass(kSitePlanScenesClassID, TGClass_SitePlanScenes::StaticVarnikClass());
  // The list has no named attributes; its single entry, numbered 0, gives the class of its
  // members, the same one InitProperties loads the collection with.
  RegisterVarnikAttributes(TGClass_SitePlanScenes::StaticVarnikClass(), {{0, "SitePlanScene", "TGClass_SitePlanScene"}});
}

}  // namespace varnik
