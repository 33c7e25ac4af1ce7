// Document services of a graphic: the first calculation after a load, copies, its place in a
// layout list, version names and links of its frames, element counts, extents and look-ups, the
// whole-graphic passes of the editor's commands, and the sign libraries its elements use.
#include "graphics/document/GraphicDocumentServices.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/UserDesktop.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/document/PaperRect.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

namespace {

// The child of the quick-view configuration (class 446) that lists its quick-view classes.
constexpr std::int32_t kGraphicQVClassesIdent = 1;
constexpr std::int32_t kLayoutListHelpID = 3728;
// The notification that asks the view to refresh.
constexpr std::int32_t kRefreshNotification = 16, kRefreshParam = 1;

VARNIK_INTERFACE_SLOT(GraphicChartServicesSlot, "RegisterGraphicChartServices", "chart elements (charts)",
                      IGraphicChartServices);

// The top-level elements in drawing order, placeholders included.
template <class F>
void ForEachTopLevel(const TGClass_Graphic& AGraphic, F&& AVisit) {
  // The visitor must not remove elements: the one after a removed element would move into its
  // place and be missed. The loop cannot be ended early, so callers that want the first match keep
  // a flag of their own.
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TG_Varnik* element = objects->ElementAt(i)) AVisit(*element);
  }
}

template <class F>
void ForEachAtEveryDepth(const TGClass_Graphic& AGraphic, F&& AVisit) {
  // Reaches the children of groups as well as the top-level elements; a graphic without a
  // collection visits nothing.
  if (const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects()) objects->ForEachElementAtEveryDepth(AVisit);
}

// The members of a collection held by the persistent base (sections, site plans, layouts).
template <class F>
void ForEachMember(const TG_Varnik* ACollection, F&& AVisit) {
  // A null collection counts as empty, so callers pass an optional part without a test.
  for (std::int32_t i = 0; ACollection != nullptr && i < ACollection->Count(); ++i) {
    if (TG_Varnik* member = ACollection->CollectionItemClass(i)) AVisit(*member);
  }
}

bool IsSingleObjectFrame(const TG_Varnik& AElement) { return ElementIdent(AElement) == GLOT_SObjectFrame; }

// Keeps the layout bit of a graphic cleared while it is written and puts it back on every way out.
class TLayoutBitCleared {
 public:
  // The old state of the bit is read in the initializer list, before the body clears it; the other
  // way round it would be lost.
  explicit TLayoutBitCleared(TGClass_Graphic& AGraphic)
      : FGraphic(AGraphic), FWasSet((AGraphic.GraphicOptions() & (1u << TGClass_Graphic::kIsLayoutBit)) != 0) {
    FGraphic.SetIsLayout(false);
  }
  ~TLayoutBitCleared() { FGraphic.SetIsLayout(FWasSet); }
  // A copy would put the bit back a second time, possibly after someone else had changed it.
  TLayoutBitCleared(const TLayoutBitCleared&) = delete;
  TLayoutBitCleared& operator=(const TLayoutBitCleared&) = delete;

 private:
  TGClass_Graphic& FGraphic;
  bool FWasSet;
};

// A built element selected for the graphic (a placeholder never is).
bool IsSelectedIn(const TGClass_Graphic& AGraphic, TG_Varnik& AElement) {
  // Depends on the active layer and on the all-layers setting as well as on the element, unlike
  // the plain flag test in HoldsSelection.
  const TGClass_GraphicElementar* element = AsGraphicElement(&AElement);
  return element != nullptr && element->IsSelected(AGraphic.ActLayer(), AGraphic.LAYER_AllEnabled());
}

// The steps that end a first calculation, also one that failed.
void EndFirstCalculation(TGClass_Graphic& AGraphic) {
  AGraphic.G4_ResetAllSelection();
  AGraphic.G4_ShowActLayer();
  FrameDataSource().ChooseRenameDatabases().ResetChooseRenameDatabases();
}

// The element or, in a group, one of its children at any depth is selected.
bool HoldsSelection(const TG_Varnik& AElement) {
  // Has to be asked while the element still exists, since the flags of a group's children go with
  // the group.
  bool selected = ElementSelected(AElement);
  if (const TGClass_GraphicObjects* children = GroupObjectsOf(AElement))
    children->ForEachElementAtEveryDepth([&selected](const TG_Varnik& child) { selected = selected || ElementSelected(child); });
  return selected;
}

bool IsOrLiesIn(const TG_Varnik* AObject, const TG_Varnik& AElement) {
  // The parent test covers an object deep inside a group that is about to be deleted. A null
  // object lies in nothing.
  return AObject != nullptr && (AObject == &AElement || AObject->HasClassAsParent(&AElement));
}

// A group that lost children: the frame's elevation, else the group's own update, then its legend.
void UpdateGroupAfterDelete(TG_Varnik& AGroup) {
  const IGraphicFrameServices& frames = FrameDataSource().FrameServices();
  // The group's own update is the fallback for when the elevation check returns false; the legend
  // is recalculated in both cases. The update gets a null child because the deleted children no
  // longer exist by then.
  if (!frames.CheckFrameElevationChange(AGroup)) {
    if (auto* group = dynamic_cast<IVarnikGraphicGroup*>(&AGroup)) group->CALC_ChildUpdated(nullptr, GLPU_Delete);
  }
  frames.LegendCalcAfterElementDelete(AGroup);
}

}  // namespace

IGraphicChartServices& GraphicChartServices() { return GraphicChartServicesSlot().Get(); }

// Ownership of impl moves into the slot, from which GraphicChartServices hands out a plain
// reference.
std::unique_ptr<IGraphicChartServices> RegisterGraphicChartServices(std::unique_ptr<IGraphicChartServices> impl) {
  return GraphicChartServicesSlot().Replace(std::move(impl));
}

// ---- First calculation and sign libraries ----

void TGClass_Graphic::CALC_Initialization() {
  try {
    // Layout snippets and quick-view classes are brought up to date first, so that the calculation
    // below sees the elements they leave behind.
    LAYOUTSNIPPETS_InsertLayouts();
    QView_RefreshClasses();
    {
      // The inner block ends the measuring context before the sign libraries are loaded.
      TMeasuringContext display;
      CalcAllDraw(&display, true);
    }
    // A sign library that cannot be loaded leaves its elements drawn without it.
    try {
      LoadUsedSgnTabs({});
    } catch (const std::exception&) {
    }
  } catch (...) {
    // The error of the calculation is the one reported, not one of the steps that end it.
    try {
      // The steps that end the calculation run on the failure path too, so that selection, active
      // layer and rename databases are not left half-way.
      EndFirstCalculation(*this);
    } catch (const std::exception&) {
    }
    // Rethrows the error of the calculation: once the inner handler has finished, the outer
    // exception is the current one again.
    throw;
  }
  // On the success path an error of these steps does reach the caller.
  EndFirstCalculation(*this);
}

void TGClass_Graphic::LoadUsedSgnTabs(std::string_view ChangeVARNDEF) {
  ForEachTopLevel(*this, [ChangeVARNDEF](TG_Varnik& item) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) element->LoadSgnSymTabs(ChangeVARNDEF);
  });
}

// ---- Copies and layout lists ----

std::unique_ptr<TGClass_Graphic> TGClass_Graphic::GetCopyOfGraphic(bool AsLayout, bool LayoutListLost) {
  // The copy is made by writing this graphic to a memory stream and reading it into a new root
  // object, so whatever the stream does not carry has to be set afterwards.
  auto copy = CreateRoot<TGClass_Graphic>();
  {
    // The bit is cleared for the writing only; the block's end puts it back on this graphic, also
    // when saving or loading throws.
    const TLayoutBitCleared cleared(*this);
    TVarnikStream stream;
    SaveVarnikClassToStream(stream);
    // After writing, the position stands at the end; without the rewind the load would find
    // nothing to read.
    stream.SetPosition(0);
    copy->LoadVarnikClassFromStream(stream);
  }
  // The caller decides whether the copy is a layout, whatever this graphic is.
  copy->SetIsLayout(AsLayout);
  copy->CreateSessionID();
  if (LayoutListLost) {
    // The list is looked up from this graphic, since the copy was created as a root and has no
    // parent to find it through.
    if (TG_Varnik* list = GetParentClass(kLayoutListClassID)) copy->BeforeLayoutListLost(list);
  }
  copy->G4_ResetAllSelection();
  return copy;
}

// The copy leaves the list, so each picture element that names one of the list's pictures takes
// that picture's data; one whose list picture is missing stays as it is.
void TGClass_Graphic::BeforeLayoutListLost(TG_Varnik* LayoutList) {
  const IVarnikLayoutList* list = LayoutListOf(LayoutList);
  if (list == nullptr) return;
  ForEachAtEveryDepth(*this, [&](TG_Varnik& item) {
    auto* element = dynamic_cast<TGClass_DrawPicture*>(&item);
    TGClass_PictureDataSource* source = element != nullptr ? element->DataSource() : nullptr;
    // Pictures that carry their own data are left alone; only those that refer to the list by name
    // are filled.
    if (source == nullptr || source->PictureType() != gpt_Layoutlist) return;
    const auto* listed = dynamic_cast<const TGClass_Picture*>(list->LayoutListPictureByName(source->DataSourceName()));
    const TGClass_PictureDataSource* listedSource = listed != nullptr ? listed->PictureDataSource() : nullptr;
    const TVarnikStream* data = listedSource != nullptr ? listedSource->PictureData() : nullptr;
    if (data == nullptr) return;
    try {
      TVarnikStream& target = source->PictureDataNeeded();
      // The old bytes are dropped first, so that a shorter picture leaves no remains of a longer
      // one behind.
      target.Clear();
      target.Write(data->Data(), data->Size());
      // Replacing the type is what cuts the tie to the list. It comes after the data, so the type
      // never announces bytes that have not been written.
      source->SetPictureType(listedSource->PictureType());
      source->SetPictureSubType(listedSource->PictureSubType());
      source->ClearPRDATA();
    } catch (const std::exception&) {
      // A picture whose data was only partly taken over is marked empty. The rethrow ends the
      // pass, and elements converted before it keep their new data.
      source->SetPictureType(gpt_empty);
      throw;
    }
  });
}

std::string TGClass_Graphic::GetGraphSourceFileName() const {
  // A quick-view layout list comes first, then a list among the parents, and the graphic's own
  // file last: a layout inside a list has the list's file as its source.
  if (QVLayoutList != nullptr) return QVLayoutList->GetClassFileName();
  if (const TG_Varnik* list = GetParentClass(kLayoutListClassID)) return list->GetClassFileName();
  return GetClassFileName();
}

std::string TGClass_Graphic::GetGraphSourceFolder() const { return ExtractFilePath(GetGraphSourceFileName()); }

bool TGClass_Graphic::HasLayoutInLayoutList(std::string_view AName) const {
  // An empty name is never looked up. The list is then chosen in the same order as for the source
  // file name.
  if (AName.empty()) return false;
  TG_Varnik* list = QVLayoutList != nullptr ? QVLayoutList : GetParentClass(kLayoutListClassID);
  const IVarnikLayoutList* layoutList = LayoutListOf(list);
  return layoutList != nullptr && layoutList->HasLayoutInLayoutList(AName);
}

// ---- Frames, documents and version names ----

void TGClass_Graphic::CALC_SelectorContentTextElements() {
  ForEachAtEveryDepth(*this, [](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    // Other elements, and variable texts without selector content, keep the pictures they have.
    if (element != nullptr && element->Ident() == GLOT_DrawVarText && element->HasSelectorContent)
      element->CreateElementPicturesCalcDrawDC();
  });
}

void TGClass_Graphic::ADCDataChanged(TG_Varnik* DataBase) {
  bool changed = false;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    // The call stands last in the condition and the flag is not tested, so each group is told
    // about the change even after one has already reported true.
    if (element != nullptr && TGClass_GraphicObjects::IsGroupElement(item) && element->DOCUMENTS_ADCDataChanged(DataBase))
      changed = true;
  });
  if (!changed) return;
  // One calculation of the whole graphic serves however many groups changed. The refresh is posted
  // only when there is a window to receive it.
  CalcAllDraw();
  if (MsgWinHandle != nullptr) MsgWinHandle->PostGraphicMessage(kRefreshNotification, kRefreshParam);
}

bool TGClass_Graphic::HasJoinedLoc(std::string_view APrjID, std::int16_t ALocID) const {
  bool joined = false;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    // Once a frame has matched, the remaining ones are passed over without asking the frame
    // services.
    if (!joined && IsSingleObjectFrame(item))
      joined = FrameDataSource().FrameServices().HasConnectedObject(item, APrjID, ALocID);
  });
  return joined;
}

void TGClass_Graphic::UpdateJoinedObjectFromVOM(TG_Varnik& VOMObject) {
  const IGraphicFrameServices& frames = FrameDataSource().FrameServices();
  std::string prjID;
  std::int16_t locID = 0;
  // An object without a project and location identity cannot be matched with a frame, so nothing
  // is connected.
  if (!frames.ObjectManagerElementIdentity(VOMObject, prjID, locID)) return;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    if (!IsSingleObjectFrame(item) || !frames.HasConnectedObject(item, prjID, locID)) return;
    // Each matching frame is connected, not just the first, because several frames may show the
    // same object.
    if (IVarnikFrameConnection* connection = FrameConnectionOf(item))
      connection->DATA_ConnectDataClassCalc(&VOMObject, nullptr, {});
  });
}

bool TGClass_Graphic::DisableMFrameObjektListWork() const {
  bool disabled = false;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    // One element that objects is enough; after that the others are not asked.
    if (!disabled && element != nullptr) disabled = element->DisableMFrameObjektListWork();
  });
  return disabled;
}

void TGClass_Graphic::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& ChangeInfo) {
  const IGraphicFrameServices& frames = FrameDataSource().FrameServices();
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    if (TGClass_GraphicObjects::IsFrameElement(item)) frames.ChangeInternalDocumentLinks(item, ChangeInfo);
  });
  const auto section = [&ChangeInfo](TG_Varnik& part) {
    if (IVarnikSection* found = SectionOf(&part)) found->ChangeInternalDocumentLinks(ChangeInfo);
  };
  const auto sitePlan = [&ChangeInfo](TG_Varnik& part) {
    if (IVarnikSitePlan* found = SitePlanOf(&part)) found->ChangeInternalDocumentLinks(ChangeInfo);
  };
  // The master section and master site plan are not reached through the sub-collections, so they
  // are handled by calls of their own. Parts of another type are skipped by the lambdas.
  if (TG_Varnik* master = MasterCross()) section(*master);
  ForEachMember(SubSections(), section);
  if (TG_Varnik* master = MasterSitePlan()) sitePlan(*master);
  ForEachMember(SubSiteplans(), sitePlan);
}

// Only a section-object layer names scenes: the master section first, then the first sub-section
// that knows the scene; AName keeps its value when none does.
void TGClass_Graphic::FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const {
  if (!LAYER_IsSectionLayer(ALayer)) return;
  bool found = false;
  const auto ask = [&](TG_Varnik& part) {
    IVarnikSection* section = SectionOf(&part);
    if (!found && section != nullptr) found = section->FindSectionSceneName(ALayer, ASceneID, AName);
  };
  if (TG_Varnik* master = MasterCross()) ask(*master);
  ForEachMember(SubSections(), ask);
}

void TGClass_Graphic::SetCOM_VersionName(std::string_view Value) {
  // The value holds two names with a tab between them. "A", tab, "B" sets both; "A" alone sets the
  // first and leaves the second as it was; a leading tab empties the first.
  const std::size_t tab = Value.find('\t');
  FCOM_SVVersionName = std::string(Value.substr(0, tab));
  if (tab != std::string_view::npos) FCOM_ASBVersionName = std::string(Value.substr(tab + 1));
}

std::string TGClass_Graphic::GetBoreholeVersionName() const {
  // A name set from outside wins. Otherwise a log column found in a single-object frame is asked,
  // and without one the result is empty, because the cast of a null pointer stays null.
  if (!FCOM_SVVersionName.empty()) return FCOM_SVVersionName;
  auto* column = dynamic_cast<IBoreholeVersionNameSource*>(FIND_SFrameElementByIdent(GLOT_DrawLog, {}));
  return column != nullptr ? column->GetBoreholeVersionName() : std::string();
}

std::string TGClass_Graphic::GetWellVersionName() const {
  if (!FCOM_ASBVersionName.empty()) return FCOM_ASBVersionName;
  auto* column = dynamic_cast<IWellVersionNameSource*>(FIND_SFrameElementByIdent(GLOT_DrawWell, {}));
  return column != nullptr ? column->GetWellVersionName() : std::string();
}

// ---- Tree view and help ----

void TGClass_Graphic::TreeViewUI_CreateChildNodes() {
  // Without the right to edit or without a connected tree there are no child nodes at all. The
  // order of the calls below is the order in which the nodes are added.
  if (!CanEdit() || !TreeViewUI_HasConnection()) return;
  const TGClass_GraphicPage* page = GraphicPage();
  TreeViewUI_AddChildClass(page != nullptr ? page->PageParams() : nullptr);
  if (TG_Varnik* layers = GraphicLayers()) {
    TreeViewUI_AddChildNode(layers, nullptr);
    // The layers node is marked as having children, though none are added here.
    layers->TreeViewUI_SetHasChildren(true);
  }
  if (const TG_Varnik* config = QVConfig()) TreeViewUI_AddChildClass(ChildOf(*config, kGraphicQVClassesIdent));
  TreeViewUI_AddChildClass(SubSections());
  TreeViewUI_AddChildClass(SubSiteplans());
  TreeViewUI_AddChildClass(GraphicExtConfig());
  TreeViewUI_AddChildClass(GraphicObjects());
  TreeViewUI_AddChildClass(GraphicUnitSystems());
}

TG_Varnik* TGClass_Graphic::TreeViewUI_DefaultClass() { return GraphicLayers(); }

std::int32_t TGClass_Graphic::GetHelpClassID(const TG_Varnik* ReferenzType) const {
  const bool inLayoutList = ReferenzType != nullptr && ReferenzType->IsClassType(kLayoutListClassID);
  return inLayoutList ? kLayoutListHelpID : GetHelpClassID();
}

// ---- Counts, extents and look-ups ----

void TGClass_Graphic::CountLayerElements() {
  TGClass_Layers* layers = LayerList();
  if (layers == nullptr) return;
  // 32-bit counters: a layer may hold more than 65,535 elements.
  std::array<std::int32_t, kMaxLayerNumber + 1> counts{};
  // The layer number is the index into the counters, which is why the array has one place more
  // than the highest number.
  ForEachAtEveryDepth(*this, [&counts](TG_Varnik& element) { ++counts[ElementLayer(element)]; });
  // Elements on layer 0 belong to no countable layer, so their number is thrown away.
  counts[0] = 0;
  for (std::int32_t i = 0; i < layers->Count(); ++i) {
    // A layer without elements gets 0, so a count from an earlier pass does not survive.
    if (TGClass_Layer* layer = layers->LayerAt(i)) layer->ObjCount = counts[layer->Number()];
  }
}

TG_Varnik* TGClass_Graphic::GetLastUnselectedObject() const {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  // Runs from the end of the drawing order to its start. Without a collection it begins at -1 and
  // the body is not entered.
  for (std::int32_t i = objects != nullptr ? objects->Count() - 1 : -1; i >= 0; --i) {
    TG_Varnik* element = objects->ElementAt(i);
    // A placeholder counts as unselected and can therefore be the result, here as in
    // GetFirstUnselectedObject.
    if (element != nullptr && !IsSelectedIn(*this, *element)) return element;
  }
  return nullptr;
}

TG_Varnik* TGClass_Graphic::GetFirstUnselectedObject() const {
  TG_Varnik* found = nullptr;
  ForEachTopLevel(*this, [&](TG_Varnik& element) {
    if (found == nullptr && !IsSelectedIn(*this, element)) found = &element;
  });
  return found;
}

void TGClass_Graphic::GetExtRForSelectedTypes(const TGL_OTypes& ElTypes, TRect32& AInvRect) const {
  AInvRect = {};
  ForEachAtEveryDepth(*this, [&](TG_Varnik& item) {
    const TGClass_GraphicElementar* element = AsGraphicElement(&item);
    if (element == nullptr || !IsSelectedIn(*this, item)) return;
    // An empty type set means any type. With no matching element the rectangle stays as it was
    // reset above.
    if (ElTypes.Empty() || TypeInSet(ElTypes, element->Ident())) AInvRect = JoinedRect(AInvRect, element->ExtR);
  });
}

void TGClass_Graphic::GetExtRForLayerElements(std::int32_t ALayer, TRect32& AInvRect) const {
  AInvRect = {};
  ForEachAtEveryDepth(*this, [&](TG_Varnik& item) {
    const TGClass_GraphicElementar* element = AsGraphicElement(&item);
    // The selection plays no part here; the layer alone decides.
    if (element != nullptr && element->Layer() == ALayer) AInvRect = JoinedRect(AInvRect, element->ExtR);
  });
}

std::int32_t TGClass_Graphic::G4_CountSelectedGroupsByType(TGL_OType WhatType) const {
  std::int32_t count = 0;
  ForEachTopLevel(*this, [&](TG_Varnik& element) {
    // Counts top-level elements only; a group nested in another group is not seen.
    if (ElementIdent(element) == WhatType && IsSelectedIn(*this, element)) ++count;
  });
  return count;
}

// ---- Whole-graphic passes of the element commands ----

bool TGClass_Graphic::DeleteGraphicElements(std::int32_t LayerID, bool FromCut) {
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return false;
  // The update rectangle is emptied first, so that it covers only what this command removes.
  G4_UpdRectNew = {};
  bool deleted = false;
  bool selectedDeleted = false;
  // -1 deletes the selection, any other value the elements on that layer.
  const auto matches = [&](TG_Varnik& AItem) {
    return LayerID == -1 ? IsSelectedIn(*this, AItem) : ElementLayer(AItem) == LayerID;
  };
  const auto remove = [&](TGClass_GraphicObjects& from, TG_Varnik& item) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) {
      // The refresh rectangle and the element's own preparation are taken care of while it still
      // exists; from.Delete ends its life.
      AddToUpdateRectangle(element->ScreenRefreshRectangle);
      element->BeforeUserDelete();
    }
    // Asked before the deletion, as it reads the flags of the element and its children. The result
    // decides at the end whether the selection summary has to be renewed.
    selectedDeleted = selectedDeleted || HoldsSelection(item);
    // The summary must not keep pointing at a freed element until it is recounted.
    if (IsOrLiesIn(G4_SelectedElement, item)) G4_SelectedElement = nullptr;
    if (IsOrLiesIn(G4_SingleSelectedGroup, item)) G4_SingleSelectedGroup = nullptr;
    from.Delete(&item);
    deleted = true;
  };
  // The index moves on only past elements that stay. With A, B, C and the first two matching, A
  // goes, B moves to 0 and goes, C moves to 0 and is kept.
  for (std::int32_t i = 0; i < objects->Count();) {
    TG_Varnik* item = objects->ElementAt(i);
    if (item != nullptr && matches(*item)) {
      remove(*objects, *item);
      continue;
    }
    ++i;
    // Children are looked at only in a group that stays; a deleted group takes its children with
    // it. The search goes one level deep.
    TGClass_GraphicObjects* children = item != nullptr ? GroupObjectsOf(*item) : nullptr;
    if (children == nullptr) continue;
    bool childDeleted = false;
    for (std::int32_t j = 0; j < children->Count();) {
      TG_Varnik* child = children->ElementAt(j);
      const TGClass_GraphicElementar* element = AsGraphicElement(child);
      // A child must also allow its deletion inside a group, a question that top-level elements
      // are not asked.
      if (element != nullptr && matches(*child) && element->CanDeleteInGroup()) {
        remove(*children, *child);
        childDeleted = true;
      } else {
        ++j;
      }
    }
    // One update per group, after its last deletion, so that the group is not recalculated for
    // states in between.
    if (childDeleted) UpdateGroupAfterDelete(*item);
  }
  // Without a deletion there is no back-stream step and the graphic is not marked as changed.
  if (!deleted) return false;
  IsBadGraph = true;
  SetGRLPagesC();
  // Deleting the selection leaves nothing selected and stores a step here. Deleting by layer
  // stores none, and touches the selection summary only when a selected element was among those
  // removed.
  if (LayerID == -1) {
    G4_SelectionChangedUnselectAll();
    StoreToBackStream("", FromCut ? kMsgCutElementsStep : kMsgDeleteElementsStep);
  } else if (selectedDeleted) {
    G4_SelectionChangedSelectUnknown();
  }
  return true;
}

// ---- Element commands of the editor ----

namespace {

// The copies' offset: the world length of 4 pixels rounded up to a step the user sees.
std::int32_t CloneOffset(std::int32_t AWorld4) {
  // The result is always larger than the input: 9 gives 10, 10 gives 50, 37 gives 50, 50 gives
  // 100, and anything from 1000 up gives 5000.
  if (AWorld4 <= 9) return 10;
  if (AWorld4 <= 49) return 50;
  if (AWorld4 <= 99) return 100;
  if (AWorld4 <= 499) return 500;
  if (AWorld4 <= 999) return 1000;
  return 5000;
}

// The copy of AElement appended to AInto, moved and calculated; AElement is unselected.
TGClass_GraphicElementar* CopyInto(TGClass_GraphicObjects& AInto, TGClass_GraphicElementar& AElement,
                                   std::int32_t AOffset, TDeviceContext& ADC) {
  TGClass_GraphicElementar* copy = AsGraphicElement(AInto.AddClassCopyToCollection(&AElement));
  // Cleared after the copying, so a selection flag that the copy takes over stays with the copy.
  // The original is unselected even when no copy came about.
  AElement.SetSelectionFlag(false);
  if (copy == nullptr) return nullptr;
  // The copy moves sideways only, and must be moved before it is calculated so that its drawing
  // data fit the new place.
  copy->MoveBy(AOffset, 0);
  copy->CalcDraw(&ADC);
  return copy;
}

// The first-calculation state for a scope, put back as it was on every way out.
class TFirstCalculationScope {
 public:
  explicit TFirstCalculationScope(TGraphicStates& AStates)
      : FStates(AStates), FWasSet(AStates.Contains(gsta_InFirstCalculation)) {
    FStates.Include(gsta_InFirstCalculation);
  }
  ~TFirstCalculationScope() {
    // The state is removed only if this scope added it, so a scope inside another one does not end
    // the outer one's state early.
    if (!FWasSet) FStates.Exclude(gsta_InFirstCalculation);
  }
  TFirstCalculationScope(const TFirstCalculationScope&) = delete;
  TFirstCalculationScope& operator=(const TFirstCalculationScope&) = delete;

 private:
  TGraphicStates& FStates;
  bool FWasSet;
};

}  // namespace

void TGClass_Graphic::Clone(const TWO_System& World, TRect32& InvRect) {
  G4_UpdRectNew = {};
  TGClass_GraphicObjects* objects = GraphicObjects();
  // Without a collection InvRect keeps the caller's value; only the update rectangle has been
  // reset.
  if (objects == nullptr) return;
  // Four pixels that measure 37 world units give an offset of 50, so the distance on screen stays
  // visible at any zoom level the steps cover.
  const std::int32_t offset = CloneOffset(RoundHalfEvenInt32(World.ConToW(4)));
  TMeasuringContext display;
  {
    TFirstCalculationScope firstCalculation(GraphicStates);
    // The copies are appended: only the elements that were there before are visited.
    const std::int32_t count = objects->Count();
    for (std::int32_t i = 0; i < count; ++i) {
      TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i));
      if (element == nullptr) continue;
      if (IsSelectedIn(*this, *element)) {
        AddToUpdateRectangle(element->ExtR);
        CopyInto(*objects, *element, offset, display);
        // A selected group was copied as a whole, so its children are not examined for a selection
        // of their own.
        continue;
      }
      TGClass_GraphicObjects* children = GroupObjectsOf(*element);
      if (children == nullptr) continue;
      element->ResetMoveStatus();
      bool copied = false;
      // The child count is taken before copying for the same reason as the outer one: the copies
      // are appended to the list being walked and must not be copied again.
      const std::int32_t childCount = children->Count();
      for (std::int32_t j = 0; j < childCount; ++j) {
        TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(j));
        if (child == nullptr || !IsSelectedIn(*this, *child)) continue;
        AddToUpdateRectangle(child->ExtR);
        if (TGClass_GraphicElementar* copy = CopyInto(*children, *child, offset, display)) copy->SetParams();
        copied = true;
      }
      element->ResetMoveStatus();
      if (copied) {
        // The group is renumbered and recalculated once, after all its copies are in place.
        children->SetSortIDsByOrder();
        element->CalcDraw(&display);
      }
    }
  }
  // Runs after the first-calculation scope has ended, and covers the whole top level including the
  // appended copies.
  objects->SetSortIDsByOrder();
  IsBadGraph = true;
  SetGRLPagesC();
  StoreToBackStream("", kMsgDuplicateElementsStep);
  G4_SelectionChangedSelectUnknown();
  InvRect = G4_UpdRectNew;
}

// ---- The clipboard ----

void TGClass_Graphic::IntCopyToClipboard(bool VarnikObj, bool MetaObj, bool CopyAll) {
  TClipboard& clipboard = TClipboard::Instance();
  // When the clipboard cannot be opened, nothing is changed and the caller is not told.
  if (!clipboard.Open()) return;
  // Emptying comes before both parts, so the former content is gone even if neither part can be
  // written.
  clipboard.Empty();
  if (VarnikObj) {
    try {
      // The collection lives only until it is in the stream; each element decides, with CopyAll,
      // whether it goes into it.
      auto collection = CreateRoot<TGClass_GraphicObjects>();
      ForEachTopLevel(*this, [&](TG_Varnik& item) {
        if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) element->DoCopyToClipBoard(CopyAll, *collection);
      });
      TVarnikStream stream;
      collection->SaveVarnikClassToStream(stream);
      CopyToClipboardFormat(stream, GraphicEditOptions().ElementClipboardFormat, false);
    } catch (const std::exception&) {
      // This part stays off the clipboard; the picture may still go on it.
    }
  }
  if (MetaObj) {
    try {
      TCreateMetaFileOptions options;
      if (CopyAll) options.Include(CrMO_DrawAll);
      // The picture is produced independently of the element block, so it can go on the clipboard
      // when that part failed.
      const std::string bytes = EmfBytesOf(GetMetaFile(options, 0));
      clipboard.SetData(kClipboardFormatEnhMetafile, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
    }
  }
  // Reached also after a standard exception, since both parts catch their own. While the clipboard
  // is open, other programs cannot use it.
  clipboard.Close();
}

namespace {

// The elements of the clipboard's element block; null when there is none or it does not read
// as an element collection.
std::unique_ptr<TGClass_GraphicObjects> ReadClipboardElements(std::uint16_t AFormat) {
  TVarnikStream stream;
  PasteFromClipboardFormat(stream, AFormat);
  if (stream.Size() == 0) return nullptr;
  try {
    auto collection = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
    collection->LoadVarnikClassFromStream(stream);
    return collection;
  } catch (const std::exception&) {
    // A block that does not read is treated like a missing one, so the caller has a single case to
    // test.
    return nullptr;
  }
}

// The clipboard's metafile, enhanced form first, checked and bounded; null when it holds none
// that reads.
std::unique_ptr<TSMetafile> ReadClipboardMetafile() {
  for (const std::uint16_t format : {kClipboardFormatEnhMetafile, kClipboardFormatMetafilePicture}) {
    TVarnikStream stream;
    PasteFromClipboardFormat(stream, format);
    // A form that is not there leads on to the next one; a form that is there but does not read
    // ends the search with null.
    if (stream.Size() == 0) continue;
    try {
      auto metafile = std::make_unique<TSMetafile>();
      metafile->LoadFromStream(stream);
      return metafile;
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

bool TGClass_Graphic::UI_PasteFromClipboard() {
  const TClipboard& clipboard = TClipboard::Instance();
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return false;
  const std::uint16_t elementFormat = GraphicEditOptions().ElementClipboardFormat;
  bool inserted = false;
  // Elements take precedence over a picture: the metafile formats are considered only when no
  // element block is on offer.
  if (elementFormat != 0 && clipboard.IsFormatAvailable(elementFormat)) {
    if (std::unique_ptr<TGClass_GraphicObjects> pasted = ReadClipboardElements(elementFormat)) {
      // Done once the block has been read, so an unreadable one leaves the user's selection alone.
      UI_UnselectAll();
      const std::int32_t offset = RoundHalfEvenInt32(UIScreenWorld.ConToW(7));
      TMeasuringContext display;
      {
        TFirstCalculationScope firstCalculation(GraphicStates);
        // Each move takes the first item out of the pasted collection, so index 0 is always the
        // next one and the loop ends when the collection is empty.
        while (pasted->Count() > 0) {
          // The pointer is taken before the move, because afterwards index 0 is a different
          // element.
          TGClass_GraphicElementar* element = AsGraphicElement(pasted->ElementAt(0));
          objects->MoveCollectionItemFrom(pasted.get(), std::int32_t{0});
          if (element == nullptr) continue;
          element->ChangeLayer(ActLayer(), false);
          // A fixed element stays at its stored position. The others are shifted by the world
          // length of 7 pixels both ways, so that they do not cover their originals exactly.
          if (!element->IsFixed()) element->MoveBy(offset, offset);
          element->CalcDraw(&display);
          // World coordinates come last, after layer, position and drawing data are settled.
          element->CalcWorldCoord();
        }
      }
      objects->SetSortIDsByOrder();
      IsBadGraph = true;
      SetGRLPagesC();
      G4_SelectionChangedSelectUnknown();
      inserted = true;
    }
  } else if (clipboard.IsFormatAvailable(kClipboardFormatMetafilePicture) ||
             clipboard.IsFormatAvailable(kClipboardFormatEnhMetafile)) {
    if (std::unique_ptr<TSMetafile> metafile = ReadClipboardMetafile()) {
      auto* placed = dynamic_cast<TGClass_DrawPicture*>(objects->AddClassToCollection(kDrawPictureClassID));
      if (placed == nullptr) return false;
      try {
        placed->AfterInsert(1000, 1000, 0, ActLayer());
        // The insertion gives the picture its size; this call puts it at the page origin and keeps
        // that size.
        placed->SetElementPosition(0, 0, placed->XWide(), placed->YWide());
        TGClass_PictureDataSource* source = placed->DataSource();
        // Thrown inside the try block so that the handler below removes the element again.
        if (source == nullptr) throw std::runtime_error("picture without data source");
        TVarnikStream& data = source->PictureDataNeeded();
        data.Clear();
        data.Write(metafile->Image().Data(), metafile->Image().Size());
        source->SetPictureType(gpt_wmf);
        source->SetPictureSubType(gifmt_unknown);
        placed->SetExtention();
        placed->CalcWorldCoord();
      } catch (...) {
        // The element is already in the graphic at this point, so one that could not be filled has
        // to be taken out before the error goes on.
        objects->Delete(placed);
        throw;
      }
      // The old selection is given up only after the picture is complete; a failed paste leaves it
      // as it was.
      UI_UnselectAll();
      objects->SetSortIDsByOrder();
      placed->SetSelectionFlag(true);
      // Flag and summary are set together, since the summary's pointer must name the element that
      // carries the flag.
      G4_SelectedElement = placed;
      G4_SelectionChangedToOne();
      IsBadGraph = true;
      inserted = true;
    }
  } else {
    return false;
  }
  StoreToBackStream("", kMsgInsertElementsStep);
  return inserted;
}

void TGClass_Graphic::FixSelectedObjects(bool DoBackStreaming) {
  ForEachAtEveryDepth(*this, [this](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    // The style goes to the children too, so fixing a group fixes what it holds.
    if (element != nullptr && IsSelectedIn(*this, item)) element->AddStyleIncludeChilds(TGClass_GraphicBasic::kStyleFixed);
  });
  IsBadGraph = true;
  // With DoBackStreaming false the caller stores the step, for example as part of a larger
  // command.
  if (DoBackStreaming) StoreToBackStream("", kMsgFixStep);
  G4_CoordChangedUnknown();
}

void TGClass_Graphic::UnFixSelectedObjects(bool DoBackStreaming) {
  ForEachAtEveryDepth(*this, [this](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    if (element == nullptr || !IsSelectedIn(*this, item)) return;
    element->RemoveStyleIncludeChilds(TGClass_GraphicBasic::kStyleFixed);
    // Making an element movable also clears the separate vertical and horizontal locks, which
    // FixSelectedObjects does not set.
    element->SetFixedVertical(false);
    element->SetFixedHorizontal(false);
  });
  IsBadGraph = true;
  if (DoBackStreaming) StoreToBackStream("", kMsgMakeMovableStep);
  G4_CoordChangedUnknown();
}

void TGClass_Graphic::EnableDisableGroupElements(bool EnableIt) {
  G4_UpdRectNew = {};
  constexpr std::uint16_t notSelectable = TGClass_GraphicBasic::kStyleNotSelectable;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    const TGClass_GraphicObjects* children = GroupObjectsOf(item);
    if (children == nullptr) return;
    const bool groupSelected = IsSelectedIn(*this, item);
    // Unlocking goes through a selected group, as its locked children are not selectable
    // themselves. Locking also accepts single selected children of an unselected group.
    if (EnableIt && !groupSelected) return;
    for (std::int32_t j = 0; j < children->Count(); ++j) {
      TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(j));
      if (child == nullptr) continue;
      if (EnableIt) {
        // Children that are not locked are skipped, so they do not enlarge the area to be redrawn.
        if ((child->Style() & notSelectable) == 0) continue;
        child->RemoveStyle(notSelectable);
      } else {
        if (!groupSelected && !IsSelectedIn(*this, *child)) continue;
        child->AddStyle(notSelectable);
        // A locked child must not stay selected, or commands on the selection would still reach
        // it.
        child->SetSelectionFlag(false);
      }
      AddToUpdateRectangle(child->ExtR);
    }
  });
  IsBadGraph = true;
  StoreToBackStream("", EnableIt ? kMsgUnlockElementStep : kMsgLockElementsStep);
  G4_SelectionChangedSelectUnknown();
}

bool TGClass_Graphic::AssignPropsFromPalette() {
  if (!CanEdit()) return false;
  G4_UpdRectNew = {};
  bool changed = false;
  ForEachAtEveryDepth(*this, [&](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    // The palette is asked last and for each selected element; one that has changed does not stop
    // the others.
    if (element != nullptr && IsSelectedIn(*this, item) && element->AssignPropsFromPalette()) changed = true;
  });
  if (!changed) return false;
  IsBadGraph = true;
  StoreToBackStream("", kMsgChangePropertiesStep);
  return true;
}

namespace {

// A top-level single-object frame as the alignment asks it.
struct TAlignFrame {
  // Both pointers name the same object, once as an element to move and once as a frame to ask for
  // its data. Neither owns it.
  TGClass_GraphicElementar* Element;
  IVarnikObjectFrame* Frame;
};

}  // namespace

bool TGClass_Graphic::DoArangeNN() {
  // Aligning needs a reference and at least one other frame.
  if (G4_CountSelectedGroupsByType(GLOT_SObjectFrame) < 2) return false;
  std::vector<TAlignFrame> frames;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    auto* frame = dynamic_cast<IVarnikObjectFrame*>(&item);
    if (element != nullptr && frame != nullptr && element->Ident() == GLOT_SObjectFrame && IsSelectedIn(*this, item))
      frames.push_back({element, frame});
  });
  if (frames.empty()) return false;
  // The first one wins a tie.
  const TAlignFrame* reference = &frames.front();
  for (const TAlignFrame& frame : frames)
    if (frame.Element->XPos() < reference->Element->XPos()) reference = &frame;
  double referenceElevation = 0;
  std::int32_t referenceStart = 0;
  // The leftmost frame is the reference for all the others; without its elevation the command ends
  // with a warning and moves nothing.
  if (!reference->Frame->DATA_GetElevationInfo(referenceElevation, referenceStart)) {
    ShowMessageDialogByID(kMsgLeftMostFrameNoData, kMsgAlignToGroundLevel, mtWarning);
    return false;
  }
  auto* group = dynamic_cast<IVarnikGraphicGroup*>(reference->Element);
  const IElementScaleParams* scale = group != nullptr ? group->INFO_GetScaleParams() : nullptr;
  // A missing scale becomes 0 and is rejected below by a test written so that a value that is not
  // a number fails it too.
  const double outScale = scale != nullptr ? scale->GraphicOutScale() : 0;
  // No usable scale gives no offsets to move by.
  if (!(outScale > 0)) return false;
  const std::int64_t pageHeight = GetPageSizeY();
  bool moved = false;
  for (const TAlignFrame& frame : frames) {
    if (&frame == reference) continue;
    double elevation = 0;
    std::int32_t start = 0;
    if (!frame.Frame->DATA_GetElevationInfo(elevation, start)) continue;
    // With elevations 100.0 and 98.5 and a scale of 0.01 the wanted offset is 150. Starts at 500
    // and, for the reference, 400 give a present offset of 100, so the frame moves by 50.
    const std::int64_t wanted = RoundHalfEvenInt32((referenceElevation - elevation) / outScale);
    // Widened to 64 bits so that the difference of two 32-bit positions cannot overflow.
    const std::int64_t present = std::int64_t{start} - referenceStart;
    if (wanted == present) continue;
    const std::int64_t by = wanted - present;
    // A move longer than the page is refused for this frame only, and the others are still
    // aligned. The limit also guarantees that the cast to 32 bits below loses nothing.
    if (by > pageHeight || -by > pageHeight) {
      ShowMessageDialogByIDFmt(kMsgVerticalMoveExceedsPage, {frame.Frame->DATA_GetLocationShortName()},
                               kMsgAlignToGroundLevel, mtWarning);
      continue;
    }
    frame.Element->MoveBy(0, static_cast<std::int32_t>(by));
    IsBadGraph = true;
    moved = true;
  }
  // One step covers all moved frames, so they are taken back together.
  if (moved) StoreToBackStream("", kMsgGroundSurfaceStep);
  return moved;
}

void TGClass_Graphic::CreateOutPutCollection(const TGL_DrawOptions& DrawOpt, std::vector<TG_Varnik*>& OutPutCollection) {
  // The elements see a copy: the caller's options stay as they are whatever an element does.
  const TGL_DrawOptions options = DrawOpt;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    // Elements append to the caller's list, which is not cleared here, and a group can add more
    // than one entry. The pointers stay valid only as long as the graphic keeps the elements.
    if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) element->CreateOutPutCollection(options, OutPutCollection);
  });
}

void TGClass_Graphic::FindElementsByName(std::string_view AName, std::vector<TG_Varnik*>& Collection) {
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    // Matches are appended to what the list already holds; the comparison of names is left to the
    // element.
    if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) element->FindElementsByName(AName, Collection);
  });
}

void TGClass_Graphic::CalcAllWorldCoord() {
  ForEachTopLevel(*this, [](TG_Varnik& item) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(&item)) element->CalcWorldCoord();
  });
}

void TGClass_Graphic::UI_LanguageChanged() {
  ForEachTopLevel(*this, [](TG_Varnik& item) {
    TGClass_GraphicElementar* element = AsGraphicElement(&item);
    if (element == nullptr) return;
    bool needsRefresh = false;
    if (const TGClass_GraphicObjects* children = GroupObjectsOf(item)) {
      // Stops at the first direct child that needs its data anew, because one is enough to refresh
      // the whole group.
      for (std::int32_t i = 0; i < children->Count() && !needsRefresh; ++i) {
        TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(i));
        needsRefresh = child != nullptr && child->LanguageChangedNeedsDATARefresh();
      }
    }
    // Either the group's data are refreshed or the element is recalculated, not both.
    if (needsRefresh)
      DrawingExtensions().GroupData().DATA_Refresh(item, true);
    else
      element->CalcDrawDC();
  });
  SetGRLPagesC();
}

// ---- The graphic interface ----

TG_Varnik* TGClass_Graphic::GetFirstFrameObject() const {
  TG_Varnik* object = nullptr;
  // Kept apart from the result on purpose: when the first single-object frame has no object, the
  // answer is null and later frames are not tried.
  bool frameSeen = false;
  ForEachTopLevel(*this, [&](TG_Varnik& item) {
    if (frameSeen || !IsSingleObjectFrame(item)) return;
    frameSeen = true;
    if (auto* frame = dynamic_cast<IVarnikObjectFrame*>(&item)) object = frame->GetDATA_FirstObject();
  });
  return object;
}

// The number is passed on unchanged, so -1 would delete the selection instead of a layer. Whether
// something was deleted is not reported.
void TGClass_Graphic::OBJECTS_DeleteByLayer(std::int32_t ALayerNumber) { DeleteGraphicElements(ALayerNumber); }

}  // namespace varnik
