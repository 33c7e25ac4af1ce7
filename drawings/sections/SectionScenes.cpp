// The scene classes of a cross-section: the catalogue of scene kinds with their presets, the
// scene IDs, the default scenes and the scene list's stream with its older versions.
#include "drawings/sections/SectionScenes.h"

#include <array>
#include <exception>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SignRegistries.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/sections/SceneObjectSlot.h"
#include "drawings/sections/SceneProducer.h"
#include "drawings/sections/SectionObjectInfo.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

// Builds, presets and keeps the scenes of a cross-section, with one table that ties a scene kind
// to a class ID and an image. A scene stores no kind of its own: it is read from the class of its
// scene object, so replacing that object also changes the image, the help topic and the frame
// class. A new scene passes the check for room, enters the list and then gets its object and
// presets from PrepareScene. The list also finds free scene IDs, fills in default scenes and takes
// over old scene lists through a converter. The classes must be registered before scenes are
// created, because objects are made and recognised by class ID.
constexpr std::int32_t kSceneHelpID = 7406, kHorScaleSceneHelpID = 10728, kDistanceRulerSceneHelpID = 10724,
                       kScenesHelpID = 7404, kSceneObjectsHelpID = 7410;
// The editor's options 96 and buttons 61 as stored bit sets.
constexpr std::uint32_t kFrameOptionBits = 96, kFrameButtonBits = 61;

// One row serves both ways: PrepareScene goes from the kind to the class it creates, and
// KindOfObject goes from an object's class back to the kind and image.
struct TSceneKind {
  TGL_OType Kind;
  std::uint16_t ClassID;
  std::int32_t Image;
};

// In the order in which a scene object's class is tested. The report and chart parameters and
// the distance ruler and horizontal scale may still be placeholders: found by class ID alike.
constexpr std::array<TSceneKind, 15> kSceneKinds{{
    {GLOT_DrawLog, kLogClassID, 23},
    {GLOT_DrawVarText, kTextOutClassID, 50},
    {GLOT_DrawDepthScale, kDepthScaleClassID, 51},
    {GLOT_DrawDataSequence, kDataSeqClassID, 57},
    {GLOT_DrawSymbolLog, kSymbolLogClassID, 40},
    {GLOT_DrawSamples, kSamplesClassID, 77},
    {GLOT_DrawGWater, kGWaterClassID, 78},
    {GLOT_DrawWell, kWellClassID, 83},
    {GLOT_DrawReport, kReportParamsClassID, 71},
    {GLOT_DrawGDChart, kGDChartParamsClassID, 114},
    {GLOT_DrawSymbol, kSectionSymbolClassID, 19},
    {GLOT_DrawPolyLine, kSectionGroundLevelClassID, 421},
    {GLOT_DrawSectionObjectInfo, kSectionObjectInfoClassID, 407},
    {GLOT_DrawSectionHorScale, kSectionHorScaleClassID, 6},
    {GLOT_DrawGraphicLegend, kGraphicLegendClassID, 186},
}};

// The first row whose class the object inherits from wins, so a derived class has to stand before
// its base in the table. An object of exactly the base class stands for a scene without content,
// as PrepareScene creates it for an unknown type, and has no kind.
const TSceneKind* KindOfObject(const TG_Varnik* AObject) {
  if (AObject == nullptr || AObject->IsExactly(TG_Varnik::StaticVarnikClass())) return nullptr;
  for (const TSceneKind& kind : kSceneKinds) {
    if (AObject->InheritsFrom(RegisteredClassOf(kind.ClassID))) return &kind;
  }
  return nullptr;
}

// Null for a type without a row, GLOT_Null among them; PrepareScene then falls back to an empty
// scene.
const TSceneKind* KindEntry(TGL_OType AType) {
  for (const TSceneKind& kind : kSceneKinds) {
    if (kind.Kind == AType) return &kind;
  }
  return nullptr;
}

const TSTMIdf& ScenesStreamIdentifier() {
  const TSTMIdf* idf = FindStreamIdentifier("Varnik20-SSCENE");
  // The function returns a reference and has no null to give back, so a missing identifier ends in
  // an exception.
  if (idf == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  return *idf;
}

// Switches off the depth and data texts and the plasticity for a log within a section. Each part
// is tested on its own, so one that is absent does not keep the others from being preset.
void PresetLog(TGClass_Log& ALog) {
  if (TGClass_LogText* text = ALog.LogText()) {
    if (TGClass_LogTextOptions* options = text->LogTextOptions()) {
      options->SetDrawDepth(false);
      options->SetDrawData(false);
    }
  }
  TGClass_LogGraphic* graphic = ALog.LogGraphic();
  TGClass_LogSpecialElements* special = graphic != nullptr ? graphic->LogSpecialElements() : nullptr;
  if (TGClass_LogPlasticity* plasticity = special != nullptr ? special->LogPlasticity() : nullptr)
    plasticity->SetDrawPlasticity(false);
}

void PresetText(TGClass_TextOut& AText) {
  // A variable and not a fixed name, so that a single scene can label many objects.
  if (TGClass_TextParams* params = AText.TextParams()) params->SetText("$LONGNAME$");
  if (TGClass_Font* font = AText.Font()) font->SetTextAlign(kTextAlignCenterBits);
}

// Only ssot_right turns the ticks to the right. Left scenes and user scenes both get them on the
// left.
void PresetDepthScale(TGClass_DepthScale& AScale, bool ARightScene) {
  if (TGClass_DepthScaleGraphic* graphic = AScale.Graphic()) graphic->SetDrawType(dsdt_rectangles);
  if (TGClass_DepthScaleAxis* axis = AScale.Axis()) {
    axis->SetCrossSectionHeight(true);
    axis->SetUserRange(true);
    axis->SetDirection(dsc_absolute);
  }
  if (TGClass_DepthScaleText* text = AScale.Text()) text->SetTickOrientation(ARightScene ? dsto_right : dsto_left);
}

}  // namespace

// ---- Small scene classes ----

VARNIK_CLASS_DEFINE(TGClass_SectionSceneObjects, TG_Varnik, "TGClass_SectionSceneObjects")

std::string TGClass_SectionSceneObjects::GetUserClassName() const { return GetResourceText(kMsgObjectsToDisplay); }

VARNIK_CLASS_DEFINE(TGClass_SectionSymbol, TG_Varnik, "TGClass_SectionSymbol")

void TGClass_SectionSymbol::InitProperties() {
  // The preset is applied only when InitVarnikClass reports true; a later run that reports false
  // leaves a changed setting alone.
  if (InitVarnikClass<TGClass_GraphicSymbol>(GraphicSymbolIdent)) {
    if (TGClass_GraphicSymbol* symbol = GraphicSymbol(); symbol != nullptr && symbol->SymbolDefs() != nullptr)
      symbol->SymbolDefs()->SetScaleRotatedSymbol(false);
  }
}

// The base call comes first, then the symbol gets the scene's help topic, so help opened on the
// child leads to the scene.
void TGClass_SectionSymbol::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicSymbol* symbol = GraphicSymbol()) symbol->FHelpClassID = kSceneHelpID;
}

std::string TGClass_SectionSymbol::GetUserClassName() const { return GetResourceText(kMsgSymbol); }

TGClass_GraphicSymbol* TGClass_SectionSymbol::GraphicSymbol() const {
  return ChildAs<TGClass_GraphicSymbol>(*this, GraphicSymbolIdent);
}

void TGClass_SectionSymbol::LoadSgnSymTabs() const {
  const TGClass_GraphicSymbol* symbol = GraphicSymbol();
  const TGClass_SingleSymbol* defs = symbol != nullptr ? symbol->SymbolDefs() : nullptr;
  ISymbolRegistry* registry = SymbolRegistry();
  // Without symbol definitions or a registry the call ends quietly, as it does after a failed
  // load.
  if (defs == nullptr || registry == nullptr) return;
  // A library that does not load leaves the symbol undrawn, not the section unloaded.
  try {
    registry->LoadSymbolLib(defs->SymbTab(), true);
  } catch (const std::exception&) {
  }
}

VARNIK_CLASS_DEFINE(TGClass_SectionGroundLevel, TG_Varnik, "TGClass_SectionGroundLevel")

void TGClass_SectionGroundLevel::InitProperties() {
  InitProperty<TG_PropertyByte>(GroundLevelTypeIdent);
  InitVarnikClass<TGClass_Line>(LineStyleIdent);
  InitVarnikClass<TGClass_PolyCurve>(PolyCurveIdent);
}

void TGClass_SectionGroundLevel::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_Line* line = LineStyle()) line->FHelpClassID = kSceneHelpID;
  if (TGClass_PolyCurve* curve = PolyCurve()) curve->FHelpClassID = kSceneHelpID;
}

std::string TGClass_SectionGroundLevel::GetUserClassName() const { return GetResourceText(kMsgGroundLevel); }

TGClass_Line* TGClass_SectionGroundLevel::LineStyle() const { return ChildAs<TGClass_Line>(*this, LineStyleIdent); }

TGClass_PolyCurve* TGClass_SectionGroundLevel::PolyCurve() const {
  return ChildAs<TGClass_PolyCurve>(*this, PolyCurveIdent);
}

// The three frame classes have no behaviour in their definitions here; GetFrameClass returns them
// to tell the ruler, the horizontal scale and the legend apart from the other scenes.
VARNIK_CLASS_DEFINE(TGFrame_SectionSceneObjectInfo, TG_Varnik, "TGFrame_SectionSceneObjectInfo")
VARNIK_CLASS_DEFINE(TGFrame_SectionSceneHorScale, TG_Varnik, "TGFrame_SectionSceneHorScale")
VARNIK_CLASS_DEFINE(TGFrame_SectionSceneLegend, TG_Varnik, "TGFrame_SectionSceneLegend")

// ---- Scene ----

VARNIK_CLASS_DEFINE(TGClass_SectionScene, TG_Varnik, "TGClass_SectionScene")

TGClass_SectionScene::~TGClass_SectionScene() { FreeRuntime(); }

// Defaults are set only where InitProperty reports true, so running this again does not overwrite
// values already present. The ID, the offsets and the objects type get no default here.
void TGClass_SectionScene::InitProperties() {
  InitProperty<TG_PropertyByte>(IDIdent);
  // Declared without a fixed class, because the scene object may be of any class in the kind
  // table.
  InitVariantVarnikClass(SceneObjectIdent);
  InitProperty<TG_PropertyString>(SceneNameIdent);
  if (InitProperty<TG_PropertyInt16>(UserWideIdent)) SetUserWide(-1);
  InitProperty<TG_PropertyInt16>(OffsetXIdent);
  InitProperty<TG_PropertyInt16>(OffsetYIdent);
  if (InitProperty<TG_PropertyByte>(VisibleIdent)) SetVisible(true);
  InitProperty<TG_PropertyByte>(SceneObjectsTypeIdent);
  if (InitProperty<TG_PropertyInt16>(UserHeightIdent)) SetUserHeight(400);
  if (InitProperty<TG_PropertyByte>(SectionSceneYPositionIdent)) SetSectionSceneYPosition(ssyp_bottom);
}

// FrameInfoHandler is a borrowed pointer that the scene does not delete, while SectionSceneObjects
// is owned and released in FreeRuntime. Neither belongs to the properties set up in
// InitProperties.
void TGClass_SectionScene::InitRuntime() {
  FrameInfoHandler = nullptr;
  DefaultUserWide = 400;
  SectionSceneObjects = TG_Varnik::CreateRuntime<TGClass_SectionSceneObjects>(this);
}

// The destructor calls this as well. A second call does no harm, since resetting an empty owner
// does nothing.
void TGClass_SectionScene::FreeRuntime() {
  FrameInfoHandler = nullptr;
  SectionSceneObjects.reset();
}

void TGClass_SectionScene::AfterInitProperties() { LoadSgnSymTabs(); }

// The topic depends on the current scene object, so this must run again whenever the kind changes;
// PrepareScene does so at its end.
void TGClass_SectionScene::InitHelp() {
  switch (SceneObjectType()) {
    case GLOT_DrawSectionHorScale: FHelpClassID = kHorScaleSceneHelpID; break;
    case GLOT_DrawSectionObjectInfo: FHelpClassID = kDistanceRulerSceneHelpID; break;
    default: FHelpClassID = kSceneHelpID; break;
  }
}

std::int32_t TGClass_SectionScene::GetImageIndex() const {
  const TSceneKind* kind = KindOfObject(SceneObject());
  // An empty scene or an object of a class outside the table shows image 1.
  return kind != nullptr ? kind->Image : 1;
}

TG_Varnik* TGClass_SectionScene::SceneObject() const { return ChildOf(*this, SceneObjectIdent); }

// Takes ownership of the object and sets up the help of the new one. The scene's own help topic is
// not updated here, so a caller that changes the kind has to call InitHelp itself.
void TGClass_SectionScene::SetSceneObject(std::unique_ptr<TG_Varnik> AObject) {
  if (TG_Varnik* object = ReplaceSceneObject(*this, SceneObjectIdent, std::move(AObject))) object->InitHelp();
}

// Derived on each call by testing classes along the table, so it cannot disagree with the object
// held. GLOT_Null stands for an empty scene.
TGL_OType TGClass_SectionScene::SceneObjectType() const {
  const TSceneKind* kind = KindOfObject(SceneObject());
  return kind != nullptr ? kind->Kind : GLOT_Null;
}

// Replaces the scene object and applies the presets of its kind. Offsets and sizes that a case
// does not name keep their values, so a scene used before carries them over to the new kind.
void TGClass_SectionScene::PrepareScene(TGL_OType AType, TSectionSceneObjectsType ASceneObjectsType) {
  // Set before the switch, because some kinds overwrite it below.
  SetSceneObjectsType(ASceneObjectsType);
  const TSceneKind* kind = KindEntry(AType);
  if (kind == nullptr) {
    // The scene stays usable but empty: SceneObjectType then gives GLOT_Null and GetImageIndex
    // gives 1.
    SetSceneObject(TG_Varnik::StaticVarnikClass().Create());
    InitHelp();
    return;
  }
  SetSceneObject(RegisteredClassOf(kind->ClassID).Create());
  TG_Varnik* object = SceneObject();
  // The casts matter because the class registered under an ID may still be a placeholder. The
  // presets of the object are then skipped, while those of the scene, such as offsets and sizes,
  // still apply.
  switch (AType) {
    case GLOT_DrawLog:
      if (auto* log = dynamic_cast<TGClass_Log*>(object)) PresetLog(*log);
      break;
    case GLOT_DrawVarText:
      if (auto* text = dynamic_cast<TGClass_TextOut*>(object)) PresetText(*text);
      SetOffsetY(-50);
      break;
    case GLOT_DrawDepthScale:
      // The scale needs to know its side for the ticks, hence the objects type passed by the
      // caller. The offset set next is the same for both sides; CheckDefaultScenes replaces it for
      // its two scales.
      if (auto* scale = dynamic_cast<TGClass_DepthScale*>(object)) PresetDepthScale(*scale, ASceneObjectsType == ssot_right);
      SetOffsetX(-300);
      break;
    case GLOT_DrawGDChart:
      SetUserWide(600);
      SetUserHeight(500);
      break;
    case GLOT_DrawSymbol:
      if (auto* symbol = dynamic_cast<TGClass_SectionSymbol*>(object);
          symbol != nullptr && symbol->GraphicSymbol() != nullptr && symbol->GraphicSymbol()->SymbolDefs() != nullptr)
        symbol->GraphicSymbol()->SymbolDefs()->SetIndex(69);
      SetUserWide(20);
      SetUserHeight(20);
      // Minus half the height set above, so the two values should change together.
      SetOffsetY(-10);
      break;
    // The ground level line, the ruler, the horizontal scale and the legend use ssot_right
    // whatever the caller passed; each exists once for a section and not once for each object.
    case GLOT_DrawPolyLine: SetSceneObjectsType(ssot_right); break;
    case GLOT_DrawSectionObjectInfo:
      SetSceneObjectsType(ssot_right);
      SetUserHeight(50);
      break;
    case GLOT_DrawSectionHorScale:
      SetSceneObjectsType(ssot_right);
      SetUserHeight(20);
      break;
    case GLOT_DrawGraphicLegend:
      SetSceneObjectsType(ssot_right);
      SetUserHeight(300);
      break;
    default: break;
  }
  // Comes last, since the help topic is chosen by the kind of the object just set.
  InitHelp();
}

// Reports and charts need the link in any case, a data sequence only when its series include a
// measurement series. A sequence without series needs none.
bool TGClass_SectionScene::RequiresObjectLink() const {
  switch (SceneObjectType()) {
    case GLOT_DrawDataSequence: {
      const auto* sequence = dynamic_cast<const TGClass_DataSeq*>(SceneObject());
      const TGClass_DataSeqSeries* series = sequence != nullptr ? sequence->Serien() : nullptr;
      return series != nullptr && series->HasMeasurementSerie();
    }
    case GLOT_DrawReport:
    case GLOT_DrawGDChart: return true;
    default: return false;
  }
}

// The first matching class loads its libraries. Texts, depth scales and the other kinds not named
// here fall through without effect, and so does a null object, because a dynamic_cast of null
// gives null.
void TGClass_SectionScene::LoadSgnSymTabs() const {
  TG_Varnik* object = SceneObject();
  // The report and chart objects load their libraries once their classes exist.
  if (auto* log = dynamic_cast<const TGClass_Log*>(object)) {
    log->LoadSgnSymTabs();
  } else if (auto* sequence = dynamic_cast<TGClass_DataSeq*>(object)) {
    sequence->LoadSgnSymTabs({});
  } else if (auto* samples = dynamic_cast<const TGClass_Samples*>(object)) {
    samples->LoadSgnSymTabs();
  } else if (auto* well = dynamic_cast<const TGClass_Well*>(object)) {
    well->LoadSgnSymTabs();
  } else if (auto* symbol = dynamic_cast<const TGClass_SectionSymbol*>(object)) {
    symbol->LoadSgnSymTabs();
  } else if (auto* ruler = dynamic_cast<const TGClass_SectionObjectInfo*>(object)) {
    ruler->LoadSgnSymTabs();
  }
}

// Pasting is offered on behalf of the scene object, and ExecutePasteFromClipboard hands the
// content to that same object. The two must keep the same target, or an offered paste would end
// elsewhere.
void TGClass_SectionScene::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  OfferSceneObjectPaste(SceneObject(), clipboardClass, clipboardInfo, kMsgSectionScene);
}

void TGClass_SectionScene::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteIntoSceneObject(SceneObject(), clipClass, insertOption);
}

void TGClass_SectionScene::AfterAddCollectionItem() {
  IVarnikSceneProducer* producer = nullptr;
  // Only a parent that provides the producer interface checks the scene's layer. In a list without
  // such a parent the scene is added as it is.
  if (ParentSupports(producer)) producer->CheckSceneLayer(*this);
}

// Chosen by the scene object's class, so the frame has to be asked for again after the object was
// replaced.
const TVarnikClass& TGClass_SectionScene::GetFrameClass() const {
  switch (SceneObjectType()) {
    case GLOT_DrawSectionObjectInfo: return TGFrame_SectionSceneObjectInfo::StaticVarnikClass();
    case GLOT_DrawSectionHorScale: return TGFrame_SectionSceneHorScale::StaticVarnikClass();
    case GLOT_DrawGraphicLegend: return TGFrame_SectionSceneLegend::StaticVarnikClass();
    default: return TG_Varnik::GetFrameClass();
  }
}

// Hands out the handler only when it is a graphic element. The cast reads the object itself, so
// the pointer must be cleared before the element goes; ResetFrameInfoHandler does this for the
// whole list.
TG_Varnik* TGClass_SectionScene::GetFrameInfoHandler() {
  return dynamic_cast<TGClass_GraphicElementar*>(FrameInfoHandler) != nullptr ? FrameInfoHandler : nullptr;
}

// ---- Scene list ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_SectionScenes, TG_Varnik, "TGClass_SectionScenes",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = ScenesStreamIdentifier(),
                               .OldStreamClassID = OldStreamClassIDOf(ScenesStreamIdentifier().STM_ID)})

void TGClass_SectionScenes::InitProperties() { LoadClassCollection(TGClass_SectionScene::StaticVarnikClass()); }

std::string TGClass_SectionScenes::GetUserClassName() const { return GetResourceText(kMsgScenes); }

void TGClass_SectionScenes::LoadVarnikClassFromStream(TVarnikStream& S) {
  // Up to 0.15 the old scene-list object (3101), read by the legacy library once it is there.
  LoadLayoutVersionedStream(*this, S, ScenesStreamIdentifier());
}

// The old object has to provide the converter interface besides its own class. One that does not
// is reported as a bad block and not read as an empty list.
void TGClass_SectionScenes::ConvertLegacyObject(TSObject& legacy) {
  const auto* converter = dynamic_cast<const ILegacySectionScenes*>(&legacy);
  if (converter == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  converter->ConvertLegacySectionScenes(*this);
}

void TGClass_SectionScenes::GetClipboardInfo(const TVarnikClass& /*clipboardClass*/,
                                             TTG_ClipboardInfo& clipboardInfo) const {
  // The base class is not asked; whatever the caller had in the info is put back to the default
  // state.
  clipboardInfo = TTG_ClipboardInfo{};
}

// Only the three options that add an item need room. The check runs before the base class inserts,
// so a full list throws while still unchanged.
void TGClass_SectionScenes::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  if (clipClass != nullptr && (insertOption == tclpo_AddItems || insertOption == tclpo_AddNewElement ||
                               insertOption == tclpo_InsertNewElement))
    CheckRoomForScene();
  TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
}

void TGClass_SectionScenes::GetCollectionClassInfo(TCollectionOptions& options) const {
  // Called first, so that the values set below replace those of the base class.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SectionScene::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kFrameOptionBits);
  options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(kFrameButtonBits);
  options.PropsMsg = kMsgSectionSceneChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  // The list may become empty, and CheckDefaultScenes fills it again when it is next called.
  options.MinItemCount = 0;
}

// Runs before the deletion, while the member can still be used to find its elements. Without a
// section above the list nothing happens and handled keeps the caller's value.
void TGClass_SectionScenes::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  // The section removes the scene's elements from its graphic.
  if (TG_Varnik* section = GetParentClass(kSectionClassID)) section->BeforeDeleteCollectionItem(member, handled);
}

TGClass_SectionScene* TGClass_SectionScenes::SceneAt(std::int32_t index) const {
  return MemberAs<TGClass_SectionScene>(*this, index);
}

// The limit holds only under a parent that provides the producer interface. A list on its own may
// grow beyond it.
void TGClass_SectionScenes::CheckRoomForScene() const {
  IVarnikSceneProducer* producer = nullptr;
  // A 51st scene would get no ID a byte item can hold and share it with every later one.
  if (ParentSupports(producer) && GetFreeSceneID() < 0) throw EVarnikError::CreateRes(kMsgSectionSceneLimit);
}

TGClass_SectionScene* TGClass_SectionScenes::AddScene(std::string_view AName, TGL_OType AType,
                                                      TSectionSceneObjectsType ASceneObjectsType) {
  // Checked before anything is added, so an exception leaves no half-prepared scene behind.
  CheckRoomForScene();
  // The cast relies on the class passed in the same call. The list owns the new scene, and the
  // returned pointer is valid only as long as the scene stays in it.
  auto* scene = static_cast<TGClass_SectionScene*>(AddClassToCollection(TGClass_SectionScene::StaticVarnikClass()));
  scene->SetSceneName(AName);
  scene->PrepareScene(AType, ASceneObjectsType);
  if (TG_Varnik* object = scene->SceneObject()) object->SortID = 1;
  return scene;
}

// Offers each kind as a finished scene with name, object and presets, so the chosen one needs no
// further preparation. The scenes are roots owned by ANewClasses and do not count as members of
// this list. The table's order is the order offered and differs from that of the kind table.
std::string TGClass_SectionScenes::ListViewUI_SelectNewClass(std::vector<std::unique_ptr<TG_Varnik>>& ANewClasses) const {
  struct TNewScene {
    std::uint16_t NameID;
    TGL_OType Type;
  };
  static constexpr std::array<TNewScene, 15> kNewScenes{{{1064, GLOT_DrawLog},
                                                         {1155, GLOT_DrawVarText},
                                                         {1214, GLOT_DrawDepthScale},
                                                         {1066, GLOT_DrawDataSequence},
                                                         {1507, GLOT_DrawSymbolLog},
                                                         {1069, GLOT_DrawSamples},
                                                         {1231, GLOT_DrawGWater},
                                                         {1065, GLOT_DrawWell},
                                                         {3033, GLOT_DrawReport},
                                                         {1513, GLOT_DrawGDChart},
                                                         {1335, GLOT_DrawGraphicLegend},
                                                         {1061, GLOT_DrawSymbol},
                                                         {4692, GLOT_DrawPolyLine},
                                                         {8837, GLOT_DrawSectionObjectInfo},
                                                         {3239, GLOT_DrawSectionHorScale}}};
  for (const TNewScene& entry : kNewScenes) {
    auto scene = TG_Varnik::CreateRoot<TGClass_SectionScene>();
    scene->SetSceneName(GetResourceText(entry.NameID));
    // Passed for all kinds alike; PrepareScene itself replaces it for the section-wide ones.
    scene->PrepareScene(entry.Type, ssot_user);
    if (TG_Varnik* object = scene->SceneObject()) object->SortID = 1;
    ANewClasses.push_back(std::move(scene));
  }
  return ListViewUI_SelectNewClass();
}

// With duplicate IDs the scene that comes first in the list is returned.
TGClass_SectionScene* TGClass_SectionScenes::FindSceneByID(std::int32_t AnID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionScene* scene = SceneAt(i);
    if (scene != nullptr && scene->ID() == AnID) return scene;
  }
  return nullptr;
}

// Gives the lowest gap: with IDs 1, 2 and 4 in use it returns 3, so the ID of a deleted scene is
// used again. The count starts at 1, kMaxSceneID is still allowed, and -1 means that all are
// taken.
std::int32_t TGClass_SectionScenes::GetFreeSceneID() const {
  for (std::int32_t id = 1; id <= kMaxSceneID; ++id) {
    if (FindSceneByID(id) == nullptr) return id;
  }
  return -1;
}

// One scene that needs the link is enough, and an empty list needs none.
bool TGClass_SectionScenes::RequiresObjectLink() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_SectionScene* scene = SceneAt(i);
    if (scene != nullptr && scene->RequiresObjectLink()) return true;
  }
  return false;
}

// Drops the borrowed pointers without touching the elements. It has to run before those elements
// are deleted, because GetFrameInfoHandler still inspects what the pointer refers to.
void TGClass_SectionScenes::ResetFrameInfoHandler() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_SectionScene* scene = SceneAt(i)) scene->FrameInfoHandler = nullptr;
  }
}

void TGClass_SectionScenes::CheckDefaultScenes() {
  // A list with even one scene is left as it is, so a user's choice of scenes is not filled up
  // again.
  if (Count() > 0) return;
  AddScene(GetResourceText(kMsgBoreholeLogColumn), GLOT_DrawLog, ssot_user);
  AddScene(GetResourceText(kMsgBoreholeName), GLOT_DrawVarText, ssot_user)->SetOffsetY(-50);
  const std::string depthScale = GetResourceText(kMsgDepthScale) + " ";
  // The offset set after AddScene replaces the -300 of the preset: the left scale ends at -400 and
  // the right one at 200.
  AddScene(depthScale + GetResourceText(kMsgLeft), GLOT_DrawDepthScale, ssot_left)->SetOffsetX(-400);
  AddScene(depthScale + GetResourceText(kMsgRightLower), GLOT_DrawDepthScale, ssot_right)->SetOffsetX(200);
}

// Unlike CheckDefaultScenes this discards the scenes already present, so each call ends with
// exactly the log and the name, without depth scales.
void TGClass_SectionScenes::CheckDefaultScenesView3D() {
  FreeAll();
  AddScene(GetResourceText(kMsgBoreholeLogColumn), GLOT_DrawLog, ssot_user);
  AddScene(GetResourceText(kMsgBoreholeName), GLOT_DrawVarText, ssot_user);
}

// Each class is provided under its ID before its properties are named by number. The symbol and
// ground level rows of the kind table depend on this, since PrepareScene creates their objects by
// these class IDs.
void ProvideSectionSceneClasses() {
  ProvideVarnikClass(kSectionSceneObjectsClassID, TGClass_SectionSceneObjects::StaticVarnikClass(),
                     {.ImageIndex = 222, .HelpClassID = kSceneObjectsHelpID});
  RegisterVarnikAttributes(TGClass_SectionSceneObjects::StaticVarnikClass(), {});
  ProvideVarnikClass(kSectionSymbolClassID, TGClass_SectionSymbol::StaticVarnikClass(),
                     {.ImageIndex = 19, .HelpClassID = 7406});
  RegisterVarnikAttributes(TGClass_SectionSymbol::StaticVarnikClass(), {{1, "GraphicSymbol", "TGClass_GraphicSymbol"}});
  ProvideVarnikClass(kSectionGroundLevelClassID, TGClass_SectionGroundLevel::StaticVarnikClass(),
                     {.ImageIndex = 421, .HelpClassID = 7406});
  RegisterVarnikAttributes(TGClass_SectionGroundLevel::StaticVarnikClass(),
                           {{1, "GroundLevelType", "TG_PropertyByte"},
                            {2, "LineStyle", "TGClass_Line"},
                            {3, "PolyCurve", "TGClass_PolyCurve"}});
  ProvideVarnikClass(kSectionSceneClassID, TGClass_SectionScene::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SectionScene::StaticVarnikClass(),
                           {{1, "ID", "TG_PropertyByte"},
                            {2, "SceneObject", "TG_Varnik"},
                            {3, "SceneName", "TG_PropertyString"},
                            {4, "UserWide", "TG_PropertyInt16"},
                            {5, "OffsetX", "TG_PropertyInt16"},
                            {6, "OffsetY", "TG_PropertyInt16"},
                            {7, "Visible", "TG_PropertyBoolean"},
                            {8, "SceneObjectsType", "TG_PropertyByte"},
                            {9, "UserHeight", "TG_PropertyInt16"},
                            {10, "SectionSceneYPosition", "TG_PropertyByte"}});
  ProvideVarnikClass(kSectionScenesClassID, TGClass_SectionScenes::StaticVarnikClass(),
                     {.ImageIndex = 180, .HelpClassID = kScenesHelpID});
  // Number 0 names the members of the list, whereas the properties of the classes above are
  // numbered from 1.
  RegisterVarnikAttributes(TGClass_SectionScenes::StaticVarnikClass(), {{0, "SectionScene", "TGClass_SectionScene"}});
}

}  // namespace varnik
