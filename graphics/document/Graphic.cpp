// The graphic document: its items and option bits, identity and names, the reading and writing
// of its files, its page operations, and the graphic interface its elements reach it through.
#include "graphics/document/Graphic.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/DefinitionsSets.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicBackSteps.h"
#include "graphics/document/SectionTool.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/document/LayoutCache.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/MultiSelection.h"
#include "graphics/document/PaperRect.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/GroupElement.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

// Holds one drawing document as a tree of numbered items and loads, saves, resizes and queries it.
// Loading runs from a file name through LoadFromFileBytes and LoadVarnikClassFromStream to
// ReadTree, which picks the way of reading by the file's version; saving builds the whole stream
// in memory before it touches the disk. InitProperties makes the items, and the accessors look
// them up on each call. Layer queries rest on tables that CreateVisTab must rebuild after a change
// of layer options, and page queries share the page information held by the page item.
constexpr std::int16_t kOldStreamClassID = 3000;
// Items of the extension configuration (class 519) read by number.
constexpr std::int32_t kEnablePortalFunctionsIdent = 1, kEmbeddedLayoutsEnabledIdent = 6;
// Item of the unit systems (class 1280): the default unit system's name.
constexpr std::int32_t kDefaultUnitSystemIdent = 3;
// The notification that asks the view to refresh.
constexpr std::int32_t kRefreshNotification = 16, kRefreshParam = 1;
// The file versions: 17 and 18 hold the current tree, 16 the same with 8-bit texts; older ones
// hold a version-2 stream object.
constexpr std::uint8_t kFirstUnicodeVersion = 17, kFirst8BitTreeVersion = 16;
constexpr std::uint8_t kAnsiStringMode = 0;

// The look-up runs once, on the first call, and C++ guards that initialisation between threads.
// The name has to be in the identifier table, because the result is dereferenced at once.
const TSTMIdf& GraphicIdentifier() {
  static const TSTMIdf idf = *FindStreamIdentifier("Varnik20-CADGRF");
  return idf;
}

const TSTMIdf& LayoutIdentifier() {
  static const TSTMIdf idf = *FindStreamIdentifier("Varnik20-CADSHB");
  return idf;
}

// Process-wide, and safe for graphics loaded on several threads at once.
std::atomic<std::uint16_t> GSessionCounter{0};

// When another thread gets in between, the failed exchange loads its value into current and next
// is computed again, so each call takes a step of its own. After 65535 comes 1: 0 is left out
// because ResetRuntime uses it for a graphic without a session. Relaxed order is enough, since the
// counter guards no other data.
std::uint16_t NextSessionID() {
  std::uint16_t current = GSessionCounter.load(std::memory_order_relaxed);
  std::uint16_t next = 0;
  do {
    next = current == 65535 ? 1 : static_cast<std::uint16_t>(current + 1);
  } while (!GSessionCounter.compare_exchange_weak(current, next, std::memory_order_relaxed));
  return next;
}

// The header read at AStart against one identifier; the reader leaves the stream behind it.
// The check passes over the stored identifier by its stored length, which it does not compare:
// a length beyond the stream is a bad block, not a wrong file kind.
std::uint16_t ReadHeader(TVarnikStream& S, std::int64_t AStart, const TSTMIdf& AIdf) {
  // Going back to the start lets a second identifier be tried after a first attempt has moved the
  // stream.
  S.SetPosition(AStart);
  TSReader reader(S);
  try {
    return reader.ReadStreamHeader(AIdf);
  } catch (const EReadError& error) {
    // Only read errors become a bad block. A wrong identifier passes through unchanged, which
    // LoadVarnikClassFromStream needs in order to try the layout identifier next.
    RaiseErrorWithResourceContext(error, 1, kMsgBadBlock, {}, EC_IOError);
  }
}

// Takes the items a test picks out of a list without freeing them, and puts every item back in
// its old place when it ends, also on the way out of an error. The list's storage keeps its
// capacity meanwhile, so putting back allocates nothing.
class TTakenOut {
 public:
  // The list is emptied and the items to keep are inserted again in their old order. FItems keeps
  // its full length: a taken item still sits at its old index, while a kept one leaves a null
  // there, so the positions can be worked out at the end. Objects that are not a TG_Varnik are
  // kept without asking the test.
  template <class F>
  TTakenOut(TG_Varnik& AList, F&& ATakeOut) : FList(AList), FItems(AList.DeleteAll()), FTaken(FItems.size(), false) {
    for (std::size_t i = 0; i < FItems.size(); ++i) {
      const TG_Varnik* object = FItems[i]->AsVarnik();
      FTaken[i] = object != nullptr && ATakeOut(*object);
      if (!FTaken[i]) FList.Insert(std::move(FItems[i]));
    }
  }
  ~TTakenOut() {
    // Merges the two sets by old position. With A, B, C, D and B and D taken, the list held A, C;
    // the flags then give A from the list, B from FItems, C from the list and D from FItems. Items
    // added in the meantime follow at the end, and items removed in the meantime are simply
    // missing.
    std::vector<std::unique_ptr<TG_Object>> kept = FList.DeleteAll();
    std::size_t next = 0;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
      if (FTaken[i]) {
        FList.Insert(std::move(FItems[i]));
      } else if (next < kept.size()) {
        FList.Insert(std::move(kept[next++]));
      }
    }
    while (next < kept.size()) FList.Insert(std::move(kept[next++]));
  }
  TTakenOut(const TTakenOut&) = delete;
  TTakenOut& operator=(const TTakenOut&) = delete;

 private:
  // Only a reference, so the list has to outlive this object.
  TG_Varnik& FList;
  std::vector<std::unique_ptr<TG_Object>> FItems;
  std::vector<bool> FTaken;
};

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Graphic, TG_Varnik, "TGClass_Graphic")

TGClass_Graphic::TGClass_Graphic() : SectionTool(std::make_unique<TGO_SectionTool>()) {}

// Runs while the object is still a complete graphic; its members and its base part are destroyed
// only after this body.
TGClass_Graphic::~TGClass_Graphic() { FreeRuntime(); }

// ---- Items ----

void TGClass_Graphic::InitProperties() {
  InitProperty<TG_PropertyWord16>(LListIDIdent);
  InitProperty<TG_PropertyWord32>(GraphicOptionsIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
  InitVarnikClass<TGClass_GraphicLayers>(GraphicLayersIdent);
  InitVarnikClass<TGClass_GraphicPage>(GraphicPageIdent);
  InitVarnikClass<TGClass_GraphicObjects>(GraphicObjectsIdent);
  InitProperty<TG_PropertyWord32>(ReferenzGraphicOptionsIdent);
  // This and the other items made through RegisteredClassOf are known here by class ID alone, so
  // their types need no header in this file. Their classes have to be registered before a graphic
  // is built for the look-up to find them.
  InitVarnikClass(RegisteredClassOf(kSectionClassID), MasterCrossIdent);
  InitVarnikClass(RegisteredClassOf(kSitePlanClassID), MasterSitePlanIdent);
  InitVarnikClass(RegisteredClassOf(kGraphicQVConfigClassID), QVConfigIdent);
  InitVarnikClass(RegisteredClassOf(kGraphicExtConfigClassID), GraphicExtConfigIdent);
  InitVarnikClass<TGClass_GraphicAttributes>(GraphicAttributesIdent);
  InitVarnikClass(RegisteredClassOf(kSectionsClassID), SubSectionsIdent);
  InitVarnikClass(RegisteredClassOf(kSiteplansClassID), SubSiteplansIdent);
  InitVarnikClass(RegisteredClassOf(kGraphicUnitSystemsClassID), GraphicUnitSystemsIdent);
  InitVarnikClass(RegisteredClassOf(kObjectTypeDefinitionsCacheClassID), ObjectTypeDefinitionsCacheIdent);
}

void TGClass_Graphic::InitRuntime() {
  TheSize = 0;
  ExceptionStack.Clear();
  LinkMapItems = CreateRuntime<TGClass_LinkMapItems>(this);
  FADCObjectsCache = CreateRuntime<TGClass_DocumentsOfObjects>(this);
  FMultiSelected = CreateRuntime<TGClass_MultiSelectedObjects>(this);
  ResetRuntime();
  // Has to follow ResetRuntime, which sets the session number to 0.
  CreateSessionID();
  UIScreenWorld = TWO_System::CreatePage(0, 0);
  UIScreenDC = nullptr;
  FForPrinter = false;
}

// Puts the run-time fields back to those of a new, unnamed graphic. The caches made in InitRuntime
// are not replaced here, and of the stored items only the layout bit may change.
void TGClass_Graphic::ResetRuntime() {
  CurrentElementName.clear();
  IsBadGraph = false;
  IsBadQVCGraph = false;
  IsChangedGraph = false;
  IsNewGraph = true;
  // A graphic built from loaded data (inside another object) keeps its stored option bits.
  if (LoadedVarnik() == nullptr) SetGraphicOption(kIsLayoutBit, false);
  // NextSessionID never returns 0, so the graphic counts as having no session until
  // CreateSessionID runs.
  SessionID = 0;
  QVLayoutList = nullptr;
  FCOM_SVVersionName.clear();
  FCOM_ASBVersionName.clear();
  GraphicStates = {};
  G4_ActPrnPage = 1;
  FClassFileName.clear();
  G4_SelectedElement = nullptr;
  G4_SingleSelectedGroup = nullptr;
  G4_PolyStarted = false;
  G4_LastPolyPointOK = false;
  G4_MouseLButtonOK = false;
  G4_FirstMouseMove = true;
  G4_ActCorner = 0;
  G4_CountSelected = 0;
  PrintFrameResolution = 1000;
}

// Leaves null pointers behind, so a second call does no harm. It is also why later users of
// LinkMapItems test it first.
void TGClass_Graphic::FreeRuntime() {
  ExceptionStack.Clear();
  QView_ClearThumb();
  LinkMapItems.reset();
  FADCObjectsCache.reset();
  FMultiSelected.reset();
}

void TGClass_Graphic::AfterInitProperties() {
  if (TGClass_GraphicPage* page = GraphicPage()) {
    // Page 1 of 1 makes the graphic both on its first and on its last page, which
    // LAYER_IsVisibleForDestination relies on until a real page count is set.
    page->PageInformation.CurrentPage = 1;
    page->PageInformation.PageCount = 1;
  }
  // Cleared without asking for loaded data, unlike the layout bit in ResetRuntime, so a
  // quick-layout bit set earlier does not survive this step.
  SetGraphicOption(kIsQuickLayoutBit, false);
}

TGClass_GraphicLayers* TGClass_Graphic::GraphicLayers() const {
  return ChildAs<TGClass_GraphicLayers>(*this, GraphicLayersIdent);
}

TGClass_GraphicPage* TGClass_Graphic::GraphicPage() const { return ChildAs<TGClass_GraphicPage>(*this, GraphicPageIdent); }

TGClass_GraphicObjects* TGClass_Graphic::GraphicObjects() const {
  return ChildAs<TGClass_GraphicObjects>(*this, GraphicObjectsIdent);
}

TGClass_GraphicAttributes* TGClass_Graphic::GraphicAttributes() const {
  return ChildAs<TGClass_GraphicAttributes>(*this, GraphicAttributesIdent);
}

// This and the next six accessors return the base class, so callers in this file read such items
// by number, as with kEmbeddedLayoutsEnabledIdent.
TG_Varnik* TGClass_Graphic::MasterCross() const { return ChildOf(*this, MasterCrossIdent); }
TG_Varnik* TGClass_Graphic::MasterSitePlan() const { return ChildOf(*this, MasterSitePlanIdent); }
TG_Varnik* TGClass_Graphic::QVConfig() const { return ChildOf(*this, QVConfigIdent); }
TG_Varnik* TGClass_Graphic::GraphicExtConfig() const { return ChildOf(*this, GraphicExtConfigIdent); }
TG_Varnik* TGClass_Graphic::SubSections() const { return ChildOf(*this, SubSectionsIdent); }
TG_Varnik* TGClass_Graphic::SubSiteplans() const { return ChildOf(*this, SubSiteplansIdent); }
TG_Varnik* TGClass_Graphic::GraphicUnitSystems() const { return ChildOf(*this, GraphicUnitSystemsIdent); }
IObjectTypeDefinitionsSets* TGClass_Graphic::ObjectTypeDefinitionsCache() const {
  return ChildAs<IObjectTypeDefinitionsSets>(*this, ObjectTypeDefinitionsCacheIdent);
}

TGClass_Layers* TGClass_Graphic::LayerList() const {
  const TGClass_GraphicLayers* layers = GraphicLayers();
  return layers != nullptr ? layers->Layers() : nullptr;
}

std::uint8_t TGClass_Graphic::ActLayer() const {
  const TGClass_GraphicLayers* layers = GraphicLayers();
  // 0 is no layer's number and stands for a missing layer container.
  return layers != nullptr ? layers->ActLayer() : 0;
}

void TGClass_Graphic::SetGraphicOption(std::uint8_t Bit, bool Value) {
  // Shifting a 32-bit value by 32 or more is undefined in C++, so such a bit is ignored.
  if (Bit >= 32) return;
  std::uint32_t options = GraphicOptions();
  const std::uint32_t mask = std::uint32_t{1} << Bit;
  // With options 5, setting bit 1 gives 7 and clearing bit 0 gives 4; the other bits stay as they
  // are.
  options = Value ? options | mask : options & ~mask;
  SetPVWord32(GraphicOptionsIdent, options);
  // Both items receive the same value, so option bits should be changed through this method;
  // writing one item alone would let them differ.
  SetPVWord32(ReferenzGraphicOptionsIdent, options);
}

bool TGClass_Graphic::IsLayout() const {
  // Either sign is enough: a graphic held by a layout collection counts as a layout even when its
  // own bit is clear.
  return (GraphicOptions() & (1u << kIsLayoutBit)) != 0 || GetParentClass(kLayoutCollectionClassID) != nullptr;
}

bool TGClass_Graphic::IsQuickLayout() const { return (GraphicOptions() & (1u << kIsQuickLayoutBit)) != 0; }

bool TGClass_Graphic::IsSampleDescriptionLayout() const {
  return (GraphicOptions() & (1u << kIsSampleDescriptionLayoutBit)) != 0;
}

bool TGClass_Graphic::IsTiledQuickLayout() const {
  const TGClass_GraphicPage* page = GraphicPage();
  // The quick-layout bit alone is not enough; the page has to report at least two frames.
  return IsQuickLayout() && page != nullptr && page->PageInformation.Tiled_SingleFrameCount > 1;
}

bool TGClass_Graphic::IsInsertedPicture() const { return GetParentClass(kGraphicElementarClassID) != nullptr; }

// ---- Identity and names ----

std::string TGClass_Graphic::GetUserClassName() const {
  const std::string description = Description();
  if (!description.empty()) return description;
  return GetResourceText(IsLayout() ? kMsgLayout : kMsgGraphic);
}

void TGClass_Graphic::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

std::string TGClass_Graphic::GetShortFileName() const {
  // IsNewGraph decides, not the stored name. LoadFromFileBytes sets the name before it reads, so
  // after a failed first load the graphic still answers as untitled.
  return IsNewGraph ? GetResourceText(kMsgUntitled) : ExtractFileName(FClassFileName);
}

std::string TGClass_Graphic::GetPrintFileName() const {
  std::string name = Description();
  // The extension is dropped here because the point is among the characters replaced below and
  // would otherwise end up as an underscore before it.
  if (name.empty()) name = ExtractFileNameNoExt(GetShortFileName());
  constexpr std::string_view kNotInFileNames = "?<>|\"'*.,/\\:;";
  // Each listed character becomes one underscore, so the length is unchanged: "Plan 1.2: A/B"
  // becomes "Plan 1_2_ A_B".
  for (char& c : name)
    if (kNotInFileNames.find(c) != std::string_view::npos) c = '_';
  return name;
}

void TGClass_Graphic::CreateSessionID() { SessionID = NextSessionID(); }

// ---- Files ----

void TGClass_Graphic::GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const {
  // The choice follows IsLayout, so a graphic inside a layout collection gets the layout
  // identifier even with its bit clear. On loading, the identifier found is turned back into the
  // bit.
  idf = IsLayout() ? LayoutIdentifier() : GraphicIdentifier();
  oldStreamClassID = kOldStreamClassID;
}

void TGClass_Graphic::SaveVarnikClassToStream(TVarnikStream& S) {
  const TG_Varnik* extensions = GraphicExtConfig();
  // The reduced form is written only when the configuration exists, has embedded layouts switched
  // on and one is active; in every other case the tree is saved unchanged.
  if (extensions != nullptr && extensions->GetPVBoolean(kEmbeddedLayoutsEnabledIdent) && EmbeddedLayoutIsActive(*this)) {
    SaveWithoutEmbeddedLayouts(S);
    return;
  }
  TG_Varnik::SaveVarnikClassToStream(S);
}

void TGClass_Graphic::SaveWithoutEmbeddedLayouts(TVarnikStream& S) {
  TGClass_GraphicObjects* objects = GraphicObjects();
  TGClass_Layers* layers = LayerList();
  // Without objects or layers nothing can be matched to an embedded layout, so the whole tree is
  // written.
  if (objects == nullptr || layers == nullptr) {
    TG_Varnik::SaveVarnikClassToStream(S);
    return;
  }
  // The numbers are gathered before any list is touched, so the tests below do not depend on the
  // layers still being in their list.
  std::vector<std::uint8_t> embeddedLayers;
  for (std::int32_t i = 0; i < layers->Count(); ++i) {
    const TGClass_Layer* layer = layers->LayerAt(i);
    if (layer != nullptr && layer->EmbeddedLayoutLayer()) embeddedLayers.push_back(layer->Number());
  }
  const auto onEmbeddedLayer = [&embeddedLayers](const TG_Varnik& element) {
    return std::find(embeddedLayers.begin(), embeddedLayers.end(), ElementLayer(element)) != embeddedLayers.end();
  };
  // What embedded layouts supply at run time stays out of the file; the frames' queries and the
  // groups' buffers come with the frames and groups.
  const TTakenOut topLevel(*objects, onEmbeddedLayer);
  // Held through pointers because a guard can be neither copied nor moved, which a growing vector
  // would require.
  std::vector<std::unique_ptr<TTakenOut>> groupChildren;
  // Walks what is left at the top level. A group lying on an embedded layer itself is already out,
  // together with its children, and needs no guard.
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    const TG_Varnik* element = objects->ElementAt(i);
    if (TGClass_GraphicObjects* children = element != nullptr ? GroupObjectsOf(*element) : nullptr)
      groupChildren.push_back(std::make_unique<TTakenOut>(*children, onEmbeddedLayer));
  }
  // Elements go by their layer number, but here the item is the layer itself, so its own option is
  // asked.
  const TTakenOut layerList(*layers, [](const TG_Varnik& item) {
    const auto* layer = dynamic_cast<const TGClass_Layer*>(&item);
    return layer != nullptr && layer->EmbeddedLayoutLayer();
  });
  TG_Varnik::SaveVarnikClassToStream(S);
}

void TGClass_Graphic::SaveToFile(const std::string& FileName) {
  if (Description().empty()) {
    const std::string name = ExtractFileName(FileName);
    // Cut at the first point, not the last: "North.v2.grf" gives "North". Without a point the
    // whole name is taken, since substr accepts npos as a length.
    SetDescription(name.substr(0, name.find('.')));
  }
  TVarnikStream stream;
  // The stream is complete before the file is opened for writing, so an error while building it
  // leaves an existing file untouched.
  SaveVarnikClassToStream(stream);
  WriteFileAtomically(FileName, std::string_view(reinterpret_cast<const char*>(stream.Data()),
                                                 static_cast<std::size_t>(stream.Size())));
  // The state changes only once the write has succeeded; after an error the graphic keeps its old
  // name and flags.
  TheSize = stream.Size();
  IsBadGraph = false;
  IsBadQVCGraph = false;
  IsNewGraph = false;
  FClassFileName = FileName;
}

void TGClass_Graphic::LoadVarnikClassFromStream(TVarnikStream& S) {
  // Kept because the header is read up to two times, and a version-2 stream object is read from
  // this position once more.
  const std::int64_t start = S.Position();
  bool layout = false;
  std::uint16_t version = 0;
  // Only "not this object type" leads to the layout check; its errors, and any other error of
  // the first check, pass on unchanged.
  try {
    version = ReadHeader(S, start, GraphicIdentifier());
  } catch (const EVarnikError& error) {
    // Any other code means the block itself is faulty, and trying the layout identifier would hide
    // the real cause.
    if (error.GDError() != kMsgObjectTypeIsNot) throw;
    version = ReadHeader(S, start, LayoutIdentifier());
    layout = true;
  }
  // The file version sits in the high byte: 0x1105 gives 0x11, which is 17.
  const auto minor = static_cast<std::uint8_t>(version >> 8);
  try {
    ReadTree(S, start, minor);
    // Has to come after ReadTree, because the tree brings its own stored option bits. The
    // identifier in the header has the last word on whether this is a layout.
    SetGraphicOption(kIsLayoutBit, layout);
    // A loaded graphic gets a new number even when the object is reused, so whatever was noted
    // under the old one no longer matches.
    CreateSessionID();
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, kMsgBadBlock, {}, EC_IOError);
  }
  TheSize = S.Size();
  // Cleared before the note on converted charts is added; the other way round the note would be
  // lost.
  ExceptionStack.Clear();
  IsNewGraph = false;
  if (minor < kFirst8BitTreeVersion) {
    bool hasCharts = false;
    // Searches at every depth, so a chart inside a group is found too. Once found the flag stays
    // set, and the note is added a single time however many charts there are.
    GraphicObjects()->ForEachElementAtEveryDepth(
        [&hasCharts](const TG_Varnik& element) { hasCharts = hasCharts || ElementIdent(element) == GLOT_DrawGDChart; });
    if (hasCharts) ExceptionStack.Add(GetResourceText(kMsgConvertedTimeSeries));
  }
}

void TGClass_Graphic::ReadTree(TVarnikStream& S, std::int64_t AStart, std::uint8_t AMinorVersion) {
  // Kept before the elements are built: they read it while they take their items.
  FLoadedStreamVersion = AMinorVersion;
  if (AMinorVersion >= kFirstUnicodeVersion) {
    // Continues where the header check left the stream, directly behind the header.
    TSReader reader(S);
    LoadFromReader(reader);
    return;
  }
  if (AMinorVersion == kFirst8BitTreeVersion) {
    // 8-bit texts: the mode belongs to this load's reader only.
    TSReader reader(S);
    reader.StreamStringMode = kAnsiStringMode;
    LoadFromReader(reader);
    return;
  }
  // A version-2 stream object: its header is the object's own, read from its class ID on.
  S.SetPosition(AStart);
  std::unique_ptr<TSObject> legacy;
  {
    TSReader reader(S);
    reader.StreamStringMode = kAnsiStringMode;
    legacy = reader.Get();
  }
  // Thrown inside the caller's try block, so it reaches the user in the same form as any other
  // failed read.
  if (!legacy) throw EVarnikError::CreateRes(kMsgBadBlock);
  // The old object is only a source for filling this graphic; its owner frees it when the method
  // ends, also if the conversion throws.
  LegacyGraphicConverter().ConvertLegacyGraphic(*legacy, *this);
}

void TGClass_Graphic::LoadFromFileExt(const std::string& AFileName, IGraphicMessageTarget* AMsgWinHandle) {
  LoadFromFileBytes(AFileName, AMsgWinHandle, false);
}

// Takes the bytes from the layout file cache in place of reading the disk itself, and sets no
// message target.
void TGClass_Graphic::LoadFromKeptFile(const std::string& AFileName) { LoadFromFileBytes(AFileName, nullptr, true); }

void TGClass_Graphic::LoadFromFileBytes(const std::string& AFileName, IGraphicMessageTarget* AMsgWinHandle, bool AKept) {
  try {
    const std::string path = ResolveStoredPath(AFileName);
    // The message shows the name as the caller gave it, not the resolved path.
    if (path.empty() || !FileExists(path)) throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {AFileName});
    TVarnikStream stream;
    if (!AKept) {
      stream.LoadFromFile(path);
    } else if (const TLayoutFileBytes bytes = LayoutFileCache().FileBytes(path)) {
      stream = TVarnikStream(*bytes);
    } else {
      // Removed since the check above.
      throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {AFileName});
    }
    // Named before the read: a conversion of an older file names it in its log lines.
    FClassFileName = AFileName;
    LoadVarnikClassFromStream(stream);
    // Set after the read, so a load that fails leaves the previous target in place.
    MsgWinHandle = AMsgWinHandle;
    CALC_Initialization();
  } catch (const std::exception& error) {
    // Catches every standard exception above, the missing file included, and wraps it in a message
    // that names the file.
    RaiseErrorWithResourceContext(error, 2, kMsgUnableToOpenFile, {AFileName}, EC_IOError);
  }
}

void TGClass_Graphic::LoadFromFileExt(const std::string& AFileName) { LoadFromFileExt(AFileName, nullptr); }

// ---- Page ----

std::int32_t TGClass_Graphic::GetPageSizeX() const {
  const TGClass_GraphicPage* page = GraphicPage();
  return page != nullptr && page->PageParams() != nullptr ? page->PageParams()->PageSizeX() : 0;
}

std::int32_t TGClass_Graphic::GetPageSizeY() const {
  const TGClass_GraphicPage* page = GraphicPage();
  return page != nullptr && page->PageParams() != nullptr ? page->PageParams()->PageSizeY() : 0;
}

TRect32 TGClass_Graphic::GetFullPageRect() const { return {0, 0, GetPageSizeX(), GetPageSizeY()}; }

TRect32 TGClass_Graphic::GetFittedGraphicRect(std::int32_t Left, std::int32_t Top, std::int32_t Right,
                                              std::int32_t Bottom) const {
  TRect32 rect{Left, Top, Right, Bottom};
  FitWorldRectToDevice(GetPageSizeY(), GetPageSizeX(), rect);
  return rect;
}

std::int32_t TGClass_Graphic::GetActiveGraphPage() const {
  const TGClass_GraphicPage* page = GraphicPage();
  return page != nullptr ? page->PageInformation.CurrentPage : 1;
}

void TGClass_Graphic::SetActiveGraphPage(std::int32_t Value) {
  // Happens before any test, so the buffers are emptied even when the graphic has no page or the
  // page stays the same.
  ClearScreenBuffers();
  TGClass_GraphicPage* page = GraphicPage();
  if (page == nullptr) return;
  // Out-of-range values lead to the first page and not to the nearest one: with three pages, both
  // 0 and 4 give 1.
  if (Value < 1 || Value > page->PageInformation.PageCount) Value = 1;
  // The link map's page and the current page are set together and before the link map is fetched,
  // so that call meets both at the new value.
  if (LinkMapItems) LinkMapItems->PageNumber = Value;
  page->PageInformation.CurrentPage = Value;
  PORTAL_GetLinkMapFullPage();
}

// Carries a changed page size over to the elements. It expects the new size in the page parameters
// and the former one in OldPageSizeX and OldPageSizeY.
void TGClass_Graphic::SetNewPage() {
  TGClass_GraphicPage* page = GraphicPage();
  TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
  if (params == nullptr) return;
  const std::int32_t newX = params->PageSizeX(), newY = params->PageSizeY();
  TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    // Objects that are not graphic elements are passed over.
    if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i)))
      element->PageSizeChanged(params->OldPageSizeX, params->OldPageSizeY, newX, newY);
  }
  if (TGClass_GLGraphicWebConfig* webConfig = GraphicWebConfigOf(this))
    webConfig->PageSizeChanged(params->OldPageSizeX, params->OldPageSizeY, newX, newY);
  // Moved up only after the elements and the web configuration have been told, since they need
  // both sizes. After a change from 2000 by 3000 to 3000 by 2000, the old size also reads 3000 by
  // 2000, and a repeated call reports no difference.
  params->OldPageSizeX = newX;
  params->OldPageSizeY = newY;
  CalcAllDraw();
  MarkChanged();
}

void TGClass_Graphic::SetNewPage(std::int32_t NewPageSizeX, std::int32_t NewPageSizeY) {
  TGClass_GraphicPage* page = GraphicPage();
  TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
  if (params == nullptr) return;
  // The old size has to be saved before the setters overwrite it; afterwards it could no longer be
  // told to the elements.
  params->OldPageSizeX = params->PageSizeX();
  params->OldPageSizeY = params->PageSizeY();
  params->SetPageSizeX(NewPageSizeX);
  params->SetPageSizeY(NewPageSizeY);
  SetNewPage();
}

// Asks the elements about the same four numbers that SetNewPage would hand them, so the new size
// must already stand in the page parameters and SetNewPage must not have run yet. One refusal is
// enough for false; without parameters or objects nobody can refuse.
bool TGClass_Graphic::CanSetNewPage() const {
  const TGClass_GraphicPage* page = GraphicPage();
  const TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (params == nullptr || objects == nullptr) return true;
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i));
    if (element != nullptr && !element->PageSizeCanChange(params->OldPageSizeX, params->OldPageSizeY,
                                                          params->PageSizeX(), params->PageSizeY()))
      return false;
  }
  return true;
}

void TGClass_Graphic::ClearScreenBuffers() {
  if (const TGClass_GraphicObjects* objects = GraphicObjects()) {
    // Goes into groups as well; clearing only the top level would leave old pictures in the
    // children's buffers.
    objects->ForEachElementAtEveryDepth([](TG_Varnik& item) {
      if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) element->ClearScreenBuffer();
    });
  }
}

// ---- Graphic interface ----

bool TGClass_Graphic::PortalEnabled() const {
  const TG_Varnik* extensions = GraphicExtConfig();
  return extensions != nullptr && extensions->GetPVBoolean(kEnablePortalFunctionsIdent);
}

bool TGClass_Graphic::InFirstCalculation() const { return GraphicStates.Contains(gsta_InFirstCalculation); }

void TGClass_Graphic::PostRefreshNotification() {
  // Without a target, as after LoadFromKeptFile, nothing is sent.
  if (MsgWinHandle != nullptr) MsgWinHandle->PostGraphicMessage(kRefreshNotification, kRefreshParam);
}

std::string TGClass_Graphic::UnitSystemName() const {
  const TG_Varnik* unitSystems = GraphicUnitSystems();
  return unitSystems != nullptr ? unitSystems->GetPVString(kDefaultUnitSystemIdent) : std::string();
}

void TGClass_Graphic::AddErrorLines(const TStringList& ALines) { ExceptionStack.AddStrings(ALines); }

TG_Varnik* TGClass_Graphic::LayoutList() const {
  // The list the graphic is held in comes first; QVLayoutList counts only for a graphic outside
  // such a list, and both may be missing.
  if (TG_Varnik* list = GetParentClass(kLayoutListClassID)) return list;
  return QVLayoutList;
}

std::string TGClass_Graphic::LAYER_GetName(std::int32_t LayerNumber) const {
  const TGClass_Layers* layers = LayerList();
  return layers != nullptr ? layers->NameByNumber(LayerNumber) : std::string();
}

std::int32_t TGClass_Graphic::LAYER_NumberByName(std::string_view AName) const {
  const TGClass_Layers* layers = LayerList();
  return layers != nullptr ? layers->NumberByName(AName) : -1;
}

std::int32_t TGClass_Graphic::LAYER_Active() const { return ActLayer(); }

// Takes the question as a pointer to a member function, so the layer queries below share one test
// for a missing list, which answers false.
bool TGClass_Graphic::LayerAnswers(bool (TGClass_Layers::*AQuestion)(std::int32_t) const,
                                   std::int32_t LayerNumber) const {
  const TGClass_Layers* layers = LayerList();
  return layers != nullptr && (layers->*AQuestion)(LayerNumber);
}

bool TGClass_Graphic::LAYER_Visible(std::int32_t LayerNumber) const {
  // Reads the table and not the layer, so the answer is as old as the last CreateVisTab. The three
  // queries that follow search the list and read the option bit directly.
  return LayerAnswers(&TGClass_Layers::LayerVisible, LayerNumber);
}

bool TGClass_Graphic::LAYER_IsSectionLayer(std::int32_t LayerNumber) const {
  return LayerAnswers(&TGClass_Layers::IsSectionObjectLayer, LayerNumber);
}

bool TGClass_Graphic::LAYER_IsSitePlanLayer(std::int32_t LayerNumber) const {
  return LayerAnswers(&TGClass_Layers::IsSitePlanLayer, LayerNumber);
}

bool TGClass_Graphic::LAYER_IsEmbeddedLayoutLayer(std::int32_t LayerNumber) const {
  return LayerAnswers(&TGClass_Layers::IsEmbeddedLayoutLayer, LayerNumber);
}

// A number without a layer counts as plain, because all three questions answer false for it.
bool TGClass_Graphic::LAYER_IsPlain(std::int32_t LayerNumber) const {
  return !LAYER_IsSectionLayer(LayerNumber) && !LAYER_IsSitePlanLayer(LayerNumber) &&
         !LAYER_IsEmbeddedLayoutLayer(LayerNumber);
}

bool TGClass_Graphic::LAYER_IsEditable(std::int32_t LayerNumber) const {
  // The active layer qualifies even when hidden, any other one only if all layers are enabled and
  // it is visible. With layer 2 active, layer 5 can be edited when the all-layers switch is on and
  // 5 is shown, provided it is also plain.
  const bool workLayer = LayerNumber == LAYER_Active() || (LAYER_AllEnabled() && LAYER_Visible(LayerNumber));
  return workLayer && LAYER_IsPlain(LayerNumber);
}

bool TGClass_Graphic::LAYER_AllEnabled() const {
  const TGClass_GraphicLayers* layers = GraphicLayers();
  return layers != nullptr && layers->UseAllLayers();
}

void TGClass_Graphic::LAYER_Delete(std::int32_t ALayerNumber) {
  if (TGClass_Layers* layers = LayerList()) layers->DeleteLayer(ALayerNumber);
}

// Renames the layer with this number or adds one. A number without a layer is not kept: asked for
// 9 with 1 and 2 in use, the new layer becomes 3, so callers must go on with the returned number.
// 0 as the argument always adds, 0 as the result means there is no layer list, and a list with
// every number taken throws.
std::int32_t TGClass_Graphic::LAYER_SetOrAdd(std::int32_t LayerNumber, std::string_view AName, std::int32_t AOption) {
  TGClass_Layers* layers = LayerList();
  if (layers == nullptr) return 0;
  if (LayerNumber != 0) {
    if (TGClass_Layer* layer = layers->ByNumber(LayerNumber)) {
      // AOption is left aside here; it applies to a new layer only.
      layer->SetName(AName);
      return LayerNumber;
    }
  }
  TGClass_Layer* layer = layers->AddNewLayer(AName);
  if (AOption != -1) {
    layer->SetItemOption(TGClass_Layer::OptionsIdent, AOption, true);
    // AddNewLayer built the tables before the option was set, so a bit such as the one for no
    // printer output would otherwise not show in them.
    layers->CreateVisTab();
  }
  return layer->Number();
}

// Copies what the page has to know about the graphic into the page information before handing it
// out. The values are a snapshot, so the page must be fetched this way again after the link map or
// the tiling has changed.
TGClass_GraphicPage* TGClass_Graphic::GetPreparedGraphicPage() {
  TGClass_GraphicPage* page = GraphicPage();
  if (page == nullptr) return nullptr;
  page->PageInformation.IsTiledQuickLayout = IsTiledQuickLayout();
  if (LinkMapItems) {
    page->PageInformation.LinkMapItemsPageNumber = LinkMapItems->PageNumber;
    page->PageInformation.PortalServiceQuery = LinkMapItems->ServiceQuery;
  }
  return page;
}

// Decides by output restriction and page only; the layer's visible bit is not asked here and has
// to be tested through LAYER_Visible.
bool TGClass_Graphic::LAYER_IsVisibleForDestination(std::int32_t LayerNumber, TGL_DestType ADestination) const {
  // Asked for every element drawn: the screen and DXF of a plain graphic need no layer at all.
  const bool quick = IsQuickLayout();
  if (!quick && (ADestination == GLDT_Screen || ADestination == GLDT_DXF)) return true;
  const TGClass_Layers* layers = LayerList();
  if (layers == nullptr) return true;
  bool shown = true;
  switch (ADestination) {
    case GLDT_Printer: shown = layers->LayerOnPrinter(LayerNumber); break;
    case GLDT_HTML:
    // HTML follows the screen setting.
    case GLDT_Screen: shown = layers->LayerOnScreen(LayerNumber); break;
    case GLDT_DXF: shown = true; break;
  }
  // Page rules count for quick layouts and for printing. HTML from a plain graphic ends here with
  // the screen answer, and a layer already ruled out needs no look at the page.
  if (!shown || !(quick || ADestination == GLDT_Printer)) return shown;
  const TGClass_Layer* layer = layers->ByNumber(LayerNumber);
  const TGClass_GraphicPage* page = GraphicPage();
  // A number without a layer has the table default and no page rule, so it is shown.
  if (layer == nullptr || page == nullptr) return true;
  // On a single page both flags are true: a layer for the first or for the last page only is
  // shown, while one that excludes either is not. On page 2 of 3 both are false and the answers
  // turn round.
  const bool first = page->PageInformation.CurrentPage == 1;
  const bool last = page->PageInformation.CurrentPage == page->PageInformation.PageCount;
  switch (layer->PageVisibility()) {
    case gglpvi_ExceptFirstPage: return !first;
    case gglpvi_ExceptLastPage: return !last;
    case gglpvi_ExceptFirstLastPage: return !first && !last;
    case gglpvi_FirstPageOnly: return first;
    case gglpvi_LastPageOnly: return last;
    case gglpvi_AllPages: break;
  }
  return true;
}

// Resets the new rectangle only; the old one keeps its extent.
void TGClass_Graphic::ClearUpdateRectangle() { G4_UpdRectNew = {}; }

void TGClass_Graphic::AddToUpdateRectangle(const TRect32& ARect) { G4_UpdRectNew = JoinedRect(G4_UpdRectNew, ARect); }

void TGClass_Graphic::AddToOldUpdateRectangle(const TRect32& ARect) {
  G4_UpdRectOld = JoinedRect(G4_UpdRectOld, ARect);
}

void TGClass_Graphic::SetGraphicObjectsSortIDsByOrder() {
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->SetSortIDsByOrder();
}

// ---- Object-type definitions cache ----

void TGClass_Graphic::RemoveUselessObjectTypeDefinitions() {
  IObjectTypeDefinitionsSets* cache = ObjectTypeDefinitionsCache();
  if (cache == nullptr) return;
  // The frames' objects still use theirs: a frame clearing its cache must not take another's.
  // Each frame of a start clears its cache and every frame of one type names the same GUID: the
  // GUIDs are gathered as they come, and only the distinct ones enter the sorted list, whose
  // comparisons fold case. Once every cached set is named, none can go and the walk stops: each
  // frame of a start asks, so walking all frames each time made the start quadratic.
  std::vector<std::string> unnamedGUIDs;
  // If the cached sets cannot be listed, the answer is false and the walk below runs over all
  // groups without the early end.
  const bool cachedKnown = FrameDataSource().DefinitionsCache().CachedGUIDs(*cache, unnamedGUIDs);
  if (cachedKnown && unnamedGUIDs.empty()) return;
  TStringList gatheredGUIDs;
  TStringList usedGUIDs;
  usedGUIDs.SetSorted(true);
  usedGUIDs.SetDuplicates(dupIgnore);
  // Compares exact text, so a GUID spelled in two cases passes twice, and the sorted list then
  // drops the second spelling.
  std::unordered_set<std::string> distinctGUIDs;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    auto* group = dynamic_cast<TGClass_GraphicGroup*>(objects->ElementAt(i));
    if (group == nullptr) continue;
    gatheredGUIDs.Clear();
    group->DATA_AddObjectTypeDefinitionsGUIDs(gatheredGUIDs);
    bool added = false;
    for (const std::string& guid : gatheredGUIDs)
      if (distinctGUIDs.insert(guid).second) {
        usedGUIDs.Add(guid);
        added = true;
      }
    // A group that names nothing new cannot strike another set from the list, so the comparison is
    // skipped.
    if (!cachedKnown || !added) continue;
    // The same test the removal makes of each cached set.
    std::erase_if(unnamedGUIDs, [&](const std::string& guid) { return usedGUIDs.IndexOf(guid) >= 0; });
    if (unnamedGUIDs.empty()) return;
  }
  FrameDataSource().DefinitionsCache().RemoveUselessObjectTypeDefinitions(*cache, usedGUIDs);
}

TGClass_ObjectTypeDefinitions* TGClass_Graphic::AddDifferentObjectTypeDefinitions(
    const TGClass_ObjectTypeDefinitions& ASource, std::uint8_t ACacheOptions, std::string& AGUID) {
  IObjectTypeDefinitionsSets* cache = ObjectTypeDefinitionsCache();
  if (cache == nullptr) {
    // Cleared so that the caller does not go on with a GUID for which there is no cache.
    AGUID.clear();
    return nullptr;
  }
  return FrameDataSource().DefinitionsCache().AddDifferentObjectTypeDefinitions(*cache, ASource, ACacheOptions, AGUID);
}

TGClass_ObjectTypeDefinitions* TGClass_Graphic::FindObjectTypeDefinitions(std::string_view AGUID) {
  IObjectTypeDefinitionsSets* cache = ObjectTypeDefinitionsCache();
  return cache != nullptr ? FrameDataSource().DefinitionsCache().FindObjectTypeDefinitions(*cache, AGUID) : nullptr;
}

// ---- Operations whose callers are not built yet: neutral answers ----

void TGClass_Graphic::CALC_PrepareFirstFrameSpecialFunction() {}

void TGClass_Graphic::CALC_AreaClassification(std::string& AResult, const TG_Varnik& ARecord) {
  // Without an answer from the service AResult keeps the value the caller put in.
  if (std::optional<std::string> area = GraphicChartServices().AreaClassification(*this, ARecord)) AResult = *area;
}

bool TGClass_Graphic::DataSeq_CalculateSeries(std::string_view ADatabaseName, TG_Varnik& AVarnikObject) {
  return GraphicChartServices().CalculateDataSequenceSeries(*this, ADatabaseName, AVarnikObject);
}

void ProvideGraphicClass() {
  ProvideVarnikClass(kGraphicClassID, TGClass_Graphic::StaticVarnikClass(), {.HelpClassID = 33});
  // The sixteen entries stand in the same order as the calls in InitProperties, so an item added
  // there needs its entry here.
  RegisterVarnikAttributes(TGClass_Graphic::StaticVarnikClass(),
                           {{1, "LListID", "TG_PropertyWord16"},
                            {2, "GraphicOptions", "TG_PropertyWord32"},
                            {3, "Description", "TG_PropertyString"},
                            {4, "GraphicLayers", "TGClass_GraphicLayers"},
                            {5, "GraphicPage", "TGClass_GraphicPage"},
                            {6, "GraphicObjects", "TGClass_GraphicObjects"},
                            {7, "ReferenzGraphicOptions", "TG_PropertyWord32"},
                            {8, "MasterCross", "TGClass_Section"},
                            {9, "MasterSitePlan", "TGClass_SitePlan"},
                            {10, "QVConfig", "TGClass_GraphicQVConfig"},
                            {11, "GraphicExtConfig", "TGClass_GraphicExtConfig"},
                            {12, "GraphicAttributes", "TGClass_GraphicAttributes"},
                            {13, "SubSections", "TGClass_Sections"},
                            {14, "SubSiteplans", "TGClass_Siteplans"},
                            {15, "GraphicUnitSystems", "TGClass_GraphicUnitSystems"},
                            {16, "ObjectTypeDefinitionsCache", "TGClass_ObjectTypeDefinitionsCache"}});
}

}  // namespace varnik
