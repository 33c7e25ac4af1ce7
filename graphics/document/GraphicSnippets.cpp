// Layout snippets merged into a graphic: each active snippet file is loaded as a graphic of its
// own, its elements move onto a drawing layer of this graphic and its object frames into the
// first frame here. The snippet files come from stored layouts: they stay inside the
// program-data folder, and a file already being merged further up the chain is refused, so a
// cycle that misses the top graphic (A -> B -> C -> B) ends instead of recursing without bound.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassSearch.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicObjects.h"

namespace varnik {

namespace {

// The real location of a snippet file inside the program-data folder; empty outside it.
std::string ConfinedSnippetFile(const std::string& AFileName) {
  const std::string& root = ProgramDataFolder();
  std::string resolved;
  if (root.empty() || !ConfinePath(root, AFileName, resolved)) return {};
  return resolved;
}

// The form snippet names are compared in: the real location where there is one.
std::string SnippetKey(const std::string& AFileName) {
  std::string resolved = ConfinedSnippetFile(AFileName);
  return resolved.empty() ? AFileName : resolved;
}

bool SameSnippet(const std::string& AKey, const std::string& AFileName) {
  return !AFileName.empty() && SameTextLocale(AKey, SnippetKey(AFileName));
}

TSnippetFileMatch SameSnippetAs(const std::string& AKey) {
  return [&AKey](const std::string& AFileName) { return SameSnippet(AKey, AFileName); };
}

// The entry's file against the folder of the graphic that holds it; unchanged without a file.
std::string AbsoluteLayoutFileName(const TGClass_Graphic& AGraphic, const TEmbeddedLayoutSettings& ASettings) {
  const std::string graphicFile = AGraphic.GetClassFileName();
  return graphicFile.empty() ? ASettings.LayoutFileName : ExpandRelativeFileName(graphicFile, ASettings.LayoutFileName);
}

// The snippet graphic's own entries as they stand after its load, named afresh: a stored
// absolute name may still point where the file was saved before.
std::vector<TEmbeddedLayoutCopy> CopiesOfEntries(const TGClass_Graphic& AGraphic) {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  std::vector<TEmbeddedLayoutCopy> copies;
  for (TG_Varnik* entry : config.EmbeddedLayouts(AGraphic)) {
    const TEmbeddedLayoutSettings settings = config.EmbeddedLayoutSettings(*entry);
    const TEmbeddedLayoutRuntime* runtime = config.EmbeddedLayoutRuntime(*entry);
    copies.push_back({settings.LayoutFileName.empty() ? std::string() : AbsoluteLayoutFileName(AGraphic, settings),
                      runtime != nullptr ? *runtime : TEmbeddedLayoutRuntime{}});
  }
  return copies;
}

bool IsTopLevelFrame(const TG_Varnik* AElement) {
  return AElement != nullptr && TGClass_GraphicObjects::IsFrameElement(*AElement);
}

TG_Varnik* FirstFrame(const TGClass_GraphicObjects& AObjects) {
  for (std::int32_t i = 0; i < AObjects.Count(); ++i)
    if (IsTopLevelFrame(AObjects.ElementAt(i))) return AObjects.ElementAt(i);
  return nullptr;
}

// Moves an item between collections without freeing it; it takes its new parent.
void MoveItem(TG_Varnik& AFrom, std::int32_t AIndex, TG_Varnik& ATo, std::int32_t AAt) {
  std::unique_ptr<TG_Object> item = AFrom.AtDelete(AIndex);
  if (TG_Varnik* object = item->AsVarnik()) object->ParentVarnik = &ATo;
  ATo.AtInsert(AAt, std::move(item));
}

// Every item of AFrom into ATo, in order: appended in front, else inserted from position 0.
void MoveAllItems(TG_Varnik& AFrom, TG_Varnik& ATo, bool AForeGround) {
  std::int32_t position = 0;
  while (AFrom.Count() > 0) MoveItem(AFrom, 0, ATo, AForeGround ? ATo.Count() : position++);
}

TRect32 UnionOfElementRects(const TGClass_GraphicElementar& A, const TGClass_GraphicElementar& B) {
  const TRect32 a = A.GetElementRectangle(), b = B.GetElementRectangle();
  const std::int32_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const std::int32_t right = std::max(a.left + a.right, b.left + b.right);
  const std::int32_t bottom = std::max(a.top + a.bottom, b.top + b.bottom);
  return {left, top, right - left, bottom - top};
}

// A snippet's frame given to the graphic's frame: the rectangle grows to both, the children
// and (when asked) the queries move over; the emptied frame is freed by the caller.
void MergeFrame(TG_Varnik& AFrame, TG_Varnik& AInto, const TEmbeddedLayoutSettings& ASettings, std::int32_t ALayer) {
  TGClass_GraphicElementar* frame = AsGraphicElement(&AFrame);
  TGClass_GraphicElementar* into = AsGraphicElement(&AInto);
  if (frame != nullptr && into != nullptr) {
    const TRect32 bounds = UnionOfElementRects(*into, *frame);
    into->SetElementPosition(bounds.left, bounds.top, bounds.right, bounds.bottom);
  }
  TGClass_GraphicObjects* children = GroupObjectsOf(AFrame);
  TGClass_GraphicObjects* intoChildren = GroupObjectsOf(AInto);
  if (children != nullptr && intoChildren != nullptr) {
    MoveAllItems(*children, *intoChildren, ASettings.ForeGround);
    intoChildren->SetSortIDsByOrder();
  }
  if (ASettings.AddFrameQueries) DrawingExtensions().GroupData().CopyFrameQueries(AFrame, AInto, ALayer);
}

// Keeps the file on the top graphic's chain while its snippet graphic loads.
class TSnippetChainEntry {
 public:
  TSnippetChainEntry(std::vector<std::string>& AChain, std::string AKey) : FChain(AChain) {
    FChain.push_back(std::move(AKey));
  }
  ~TSnippetChainEntry() { FChain.pop_back(); }
  TSnippetChainEntry(const TSnippetChainEntry&) = delete;
  TSnippetChainEntry& operator=(const TSnippetChainEntry&) = delete;

 private:
  std::vector<std::string>& FChain;
};

// The top graphic's file, a child snippet of one of its entries, or a file on its chain.
bool IsIntegrated(const TGClass_Graphic& ATop, const std::string& AKey) {
  if (SameSnippet(AKey, ATop.GetClassFileName())) return true;
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  for (TG_Varnik* entry : config.EmbeddedLayouts(ATop)) {
    const TEmbeddedLayoutRuntime* runtime = config.EmbeddedLayoutRuntime(*entry);
    if (runtime != nullptr && EmbeddedChildHasFile(*runtime, SameSnippetAs(AKey))) return true;
  }
  return std::any_of(ATop.FSnippetChain.begin(), ATop.FSnippetChain.end(),
                     [&AKey](const std::string& file) { return SameTextLocale(file, AKey); });
}

// A problem goes to the snippet through which AGraphic was loaded (or the one being merged).
void AddProblem(const TGClass_Graphic& AGraphic, std::string_view AProblem) {
  TG_Varnik* parentLayout = AGraphic.ParentEmbeddedLayout;
  TEmbeddedLayoutRuntime* runtime =
      parentLayout != nullptr ? DrawingExtensions().ExtensionConfig().EmbeddedLayoutRuntime(*parentLayout) : nullptr;
  if (runtime == nullptr) return;
  std::string text = GetResourceText(kMsgErrorMessageFrom);
  text += ": \"" + AGraphic.GetClassFileName() + "\":";
  text += "\r\n";
  text += AProblem;
  AddEmbeddedLayoutMessage(runtime->CurrentMessage, text);
}

// The snippet graphic's elements onto a new layer of AInto, its frames into AInto's first frame.
void MergeGraphic(TGClass_Graphic& AInto, TGClass_Graphic& ASnippet, const TEmbeddedLayoutSettings& ASettings,
                  TEmbeddedLayoutRuntime& ARuntime) {
  TGClass_GraphicLayers* graphicLayers = AInto.GraphicLayers();
  TGClass_Layers* layers = graphicLayers != nullptr ? graphicLayers->Layers() : nullptr;
  TGClass_GraphicObjects* objects = AInto.GraphicObjects();
  TGClass_GraphicObjects* snippetObjects = ASnippet.GraphicObjects();
  if (layers == nullptr || objects == nullptr || snippetObjects == nullptr) return;
  TGClass_Layer* layer = layers->AddNewLayer(ASettings.UserClassName);
  layer->SetEmbeddedLayoutLayer(true);
  layer->SetVisible(ASettings.LayoutLayer.LayerVisible);
  layer->SetNoScreen(!ASettings.LayoutLayer.LayerScreen);
  layer->SetNoPrinter(!ASettings.LayoutLayer.LayerPrinter);
  layer->SetQuickSetting(ASettings.LayoutLayer.LayerQuickSetting);
  layers->CreateVisTab();
  const std::uint8_t layerNumber = layer->Number();
  snippetObjects->ChangeLayer(layerNumber);
  ARuntime.CurrentLayerID = layerNumber;
  if (ASettings.FitToDestination) ASnippet.SetNewPage(AInto.GetPageSizeX(), AInto.GetPageSizeY());

  TG_Varnik* firstFrame = FirstFrame(*objects);
  std::int32_t position = 0;
  while (snippetObjects->Count() > 0) {
    TG_Varnik* element = snippetObjects->ElementAt(0);
    if (IsTopLevelFrame(element) && firstFrame != nullptr) {
      MergeFrame(*element, *firstFrame, ASettings, layerNumber);
      snippetObjects->AtFree(0);
      continue;
    }
    if (IsTopLevelFrame(element)) firstFrame = element;
    MoveItem(*snippetObjects, 0, *objects, ASettings.ForeGround ? objects->Count() : position++);
  }
  objects->SetSortIDsByOrder();
}

}  // namespace

bool TGClass_Graphic::LAYOUTSNIPPETS_HasActiveLayouts() const {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  if (!config.EnableEmbeddedLayouts(*this)) return false;
  const std::vector<TG_Varnik*> entries = config.EmbeddedLayouts(*this);
  return std::any_of(entries.begin(), entries.end(),
                     [&config](const TG_Varnik* entry) { return config.EmbeddedLayoutSettings(*entry).IsActive; });
}

void TGClass_Graphic::LAYOUTSNIPPETS_InsertLayouts() {
  if (!LAYOUTSNIPPETS_HasActiveLayouts()) return;
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  for (TG_Varnik* entry : config.EmbeddedLayouts(*this)) {
    ParentEmbeddedLayout = nullptr;
    if (config.EmbeddedLayoutSettings(*entry).IsActive) LAYOUTSNIPPETS_InsertLayout(*entry);
  }
}

void TGClass_Graphic::LAYOUTSNIPPETS_InsertLayout(TG_Varnik& ALayout) {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  TEmbeddedLayoutRuntime* runtime = config.EmbeddedLayoutRuntime(ALayout);
  if (runtime == nullptr) return;
  runtime->CurrentMessage.clear();
  const TEmbeddedLayoutSettings settings = config.EmbeddedLayoutSettings(ALayout);
  if (settings.LayoutFileName.empty()) return;
  const std::string absolute = AbsoluteLayoutFileName(*this, settings);
  config.SetAbsoluteFileName(ALayout, absolute);
  auto* parentGraphic = GetParentClass<TGClass_Graphic>();
  TGClass_Graphic& top = parentGraphic != nullptr ? *parentGraphic : *this;
  if (ParentEmbeddedLayout == nullptr) ParentEmbeddedLayout = &ALayout;

  std::string problem;
  const std::string file = ConfinedSnippetFile(absolute);
  if (file.empty()) {
    problem = GetResourceTextFmt(kMsgFileDoesNotExist, {absolute});
  } else if (IsIntegrated(top, file)) {
    problem = GetResourceTextFmt(kMsgSnippetAlreadyIntegrated, {"\"" + absolute + "\""});
  } else {
    try {
      const TSnippetChainEntry onChain(top.FSnippetChain, file);
      auto snippet = TG_Varnik::CreateWithParent<TGClass_Graphic>(&top);
      snippet->ParentEmbeddedLayout = &ALayout;
      snippet->LoadFromKeptFile(file);
      runtime->EmbeddedChildLayouts = CopiesOfEntries(*snippet);
      snippet->DATA_ClearObjects();
      MergeGraphic(*this, *snippet, settings, *runtime);
    } catch (const std::exception& error) {
      TStringList lines;
      ErrorListToStringsReversed(error, lines);
      for (const std::string& line : lines) AddEmbeddedLayoutMessage(problem, line);
    }
  }
  if (!problem.empty()) AddProblem(*this, problem);
  if (&top == this) runtime->CurrentMessage = EmbeddedLayoutSummary(*runtime);
}

void TGClass_Graphic::LAYOUTSNIPPETS_RemoveLayout(TG_Varnik& ALayout) {
  TEmbeddedLayoutRuntime* runtime = DrawingExtensions().ExtensionConfig().EmbeddedLayoutRuntime(ALayout);
  if (runtime == nullptr || runtime->CurrentLayerID == -1) return;
  const std::int32_t layerNumber = runtime->CurrentLayerID;
  OBJECTS_DeleteByLayer(layerNumber);
  if (const TGClass_GraphicObjects* objects = GraphicObjects()) {
    for (std::int32_t i = 0; i < objects->Count(); ++i) {
      TG_Varnik* element = objects->ElementAt(i);
      if (IsTopLevelFrame(element)) DrawingExtensions().GroupData().RemoveEmbeddedLayoutQueries(*element, layerNumber);
    }
  }
  TGClass_Layers* layers = LayerList();
  if (layers != nullptr && layers->ByNumber(layerNumber) != nullptr) layers->DeleteLayer(layerNumber);
  runtime->CurrentLayerID = -1;
  runtime->CurrentMessage.clear();
  runtime->EmbeddedChildLayouts.clear();
}

void TGClass_Graphic::EMDLAYOUTS_RemoveEmbeddedLayout(TG_Varnik& AEmbeddedLayout) {
  LAYOUTSNIPPETS_RemoveLayout(AEmbeddedLayout);
}

void TGClass_Graphic::LAYOUTSNIPPETS_RemoveLayouts() {
  for (TG_Varnik* entry : DrawingExtensions().ExtensionConfig().EmbeddedLayouts(*this)) LAYOUTSNIPPETS_RemoveLayout(*entry);
}

void TGClass_Graphic::LAYOUTSNIPPETS_RefreshLayouts() {
  LAYOUTSNIPPETS_RemoveLayouts();
  LAYOUTSNIPPETS_InsertLayouts();
}

void TGClass_Graphic::LAYOUTSNIPPETS_LayerOptionChanged(const TGClass_Layer& Layer) {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  const TEmbeddedLayoutLayerOptions options{Layer.Visible(), !Layer.NoScreen(), !Layer.NoPrinter(), Layer.QuickSetting()};
  for (TG_Varnik* entry : config.EmbeddedLayouts(*this)) {
    const TEmbeddedLayoutRuntime* runtime = config.EmbeddedLayoutRuntime(*entry);
    if (runtime != nullptr && runtime->CurrentLayerID == Layer.Number()) config.SetLayoutLayer(*entry, options);
  }
}

void TGClass_Graphic::LAYOUTSNIPPETS_CheckChanges(std::string_view AbsoluteName, bool ReCalculation) {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  const std::string key = SnippetKey(std::string(AbsoluteName));
  bool remerged = false;
  for (TG_Varnik* entry : config.EmbeddedLayouts(*this)) {
    const TEmbeddedLayoutSettings settings = config.EmbeddedLayoutSettings(*entry);
    if (!settings.IsActive) break;
    const TEmbeddedLayoutRuntime* runtime = config.EmbeddedLayoutRuntime(*entry);
    if (runtime == nullptr || !EmbeddedLayoutDependsOn(settings.AbsoluteFileName, *runtime, SameSnippetAs(key))) continue;
    LAYOUTSNIPPETS_RemoveLayout(*entry);
    ParentEmbeddedLayout = nullptr;
    LAYOUTSNIPPETS_InsertLayout(*entry);
    remerged = true;
  }
  if (remerged && ReCalculation) FullReCalculation(true);
}

void TGClass_Graphic::FullReCalculation(bool ClearFrameQueryParams) {
  if (const TGClass_GraphicObjects* objects = GraphicObjects()) {
    for (std::int32_t i = 0; i < objects->Count(); ++i) {
      TG_Varnik* element = objects->ElementAt(i);
      if (element != nullptr && TGClass_GraphicObjects::IsGroupElement(*element))
        DrawingExtensions().GroupData().DATA_Refresh(*element, ClearFrameQueryParams);
    }
  }
  SetGRLPagesC();
}

}  // namespace varnik
