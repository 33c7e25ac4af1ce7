// Layers and sub-layers of a ground description. A main layer stores only its bottom (its top
// is the previous layer's bottom); a sample's layers count from the sample's top and have no
// sub-layers. Depth texts go through the enclosing borehole's unit system.
#include "objects/grounddesc/GroundDescLayers.h"

#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/util/TranslateOptions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescXmlNode.h"

namespace varnik {
namespace {

// Keeps the layers of a borehole or sample, with their sub-layers, and derives depths, texts, XML
// and a layer table from them. Layers are ordered by depth and store their bottoms, so neighbours
// in the collection depend on each other and the depth search relies on the order. A data change
// passes through the check for automatic descriptions, which either generates the text or marks a
// user-written one for validation. Text generation is reached through one set of hooks shared by
// the whole program, which has to be installed beforehand.
TUGLDescriptionTextHooks GDescriptionTextHooks;

constexpr std::string_view kCRLF = "\r\n";

// The pair is replaced before the single carriage return, so a line break becomes one blank. In
// the other order the line feed of each pair would be left in the text.
std::string WithoutLineBreaks(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, kCRLF, " "), "\r", " ");
}

// The editor metadata every layer collection reports.
void LayerCollectionInfo(TCollectionOptions& options, const TVarnikClass& memberClass) {
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton};
  options.CollectionClass = &memberClass;
  options.PropsMsg = 296;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

// The view string of a depth immediately followed by its unit symbol.
std::string DepthWithUnit(const TGClass_UGL_Borehole& borehole, double value, bool isSample) {
  return borehole.DepthValueToViewString(value, isSample) + borehole.UnitSystemSymbol(isSample, -1);
}

}  // namespace

// Replaces the whole set at once. A hook may be null; the callers test it before use and then skip
// that step.
void SetUGLDescriptionTextHooks(const TUGLDescriptionTextHooks& hooks) { GDescriptionTextHooks = hooks; }
// Returns a reference to the live set, so hooks installed later are seen through it as well.
const TUGLDescriptionTextHooks& UGLDescriptionTextHooks() { return GDescriptionTextHooks; }

namespace {

// A layer whose data changed under a user-written description stays invalid until the user
// regenerates the text or confirms it.
bool UserDescriptionChecked(bool userDefined, bool mustCalc, TTG_ValidInfo& ValidInfo) {
  // Both flags are needed for a failure: CheckLayerText sets the second when data changes under a
  // user-written text, and GenerateLayerText clears both.
  if (!userDefined || !mustCalc) return true;
  ValidInfo.ErrorMessage =
      GetResourceTextFmt(kMsgLayerDataChanged, {GetResourceText(kMsgGenerateLayerDescription)}) + "\r\n\r\n" +
      GetResourceTextFmt(kMsgKeepUserDescription, {GetResourceText(kMsgLayerDescriptionChecked)});
  return false;
}

// Below a layer or sub-layer: all ground types of an interbedding (or while comparing), else
// the main ground type alone.
void AddDescriptionNodes(TG_Varnik& node, const TGClass_UGL_Description* description) {
  if (description == nullptr) return;
  // In a comparison the whole collection is shown even without interbedding, so that differing
  // numbers of ground types are visible.
  if (description->IsInterbedded() || node.Compare_CompareInfo() != nullptr) {
    node.TreeViewUI_AddChildClass(description->UGL_GroundTypes());
  } else if (TGClass_UGL_GroundType* main = description->MainGroundType()) {
    node.TreeViewUI_AddChildClass(main);
  }
}

// Has the hook write the text of a layer or sub-layer, then resets both flags. The reset comes
// after the hook, so the flags hold these values whatever the hook sets. It also takes place when
// there is no borehole or no hook, in which case the stored text stays as it was.
template <class L>
void GenerateLayerText(L& layer) {
  TGClass_UGL_Borehole* borehole = layer.UGL_Borehole();
  if (borehole != nullptr && GDescriptionTextHooks.GenerateDescription != nullptr)
    GDescriptionTextHooks.GenerateDescription(*borehole, layer);
  layer.MustCalcDescription = false;
  layer.SetUserDefinedDescription(false);
}

// A user-written text stays; the layer only notes that it would need a new one.
template <class L>
void CheckLayerText(L& layer) {
  // The mark makes validation fail until the text is generated again or the mark is cleared
  // otherwise. Any other text is replaced at once.
  if (layer.UserDefinedDescription()) {
    layer.MustCalcDescription = true;
    return;
  }
  layer.GenerateDescription();
}

// The last layer of the sample before this one in its collection; null when it has none.
const TGClass_UGL_Layer* PreviousSampleLastLayer(const IUGLLayerSample& sample) {
  // The sample is known here only by its interface; its place in the collection can be found only
  // through the object behind it.
  const auto* object = dynamic_cast<const TG_Varnik*>(&sample);
  const TG_Varnik* samples = object != nullptr ? object->ParentVarnik : nullptr;
  if (samples == nullptr) return nullptr;
  const std::int32_t index = samples->IndexOf(object);
  // The first sample (index 0) and one not found in the collection (negative index) have no
  // predecessor.
  const TG_Varnik* previous = index > 0 ? dynamic_cast<const TG_Varnik*>(samples->At(index - 1)) : nullptr;
  if (previous == nullptr) return nullptr;
  // The sample's layer data is searched among its members, as the interface gives no direct access
  // to it. Layer data without layers is passed over.
  for (const TG_Object* item : *previous)
    if (const auto* data = dynamic_cast<const TGClass_UGL_LayerData*>(item); data != nullptr && data->LayerCount() > 0)
      return data->Layer(data->LayerCount() - 1);
  return nullptr;
}

}  // namespace

// ---- TGClass_UGL_SubLayer ----

VARNIK_CLASS_DEFINE(TGClass_UGL_SubLayer, TG_Varnik, "TGClass_UGL_SubLayer")

void TGClass_UGL_SubLayer::InitProperties() {
  InitProperty<TG_PropertyReal>(TopIdent);
  InitProperty<TG_PropertyByte>(TopDefinedIdent);
  InitProperty<TG_PropertyReal>(BottomIdent);
  InitProperty<TG_PropertyByte>(BottomDefinedIdent);
  InitVarnikClass<TGClass_UGL_Description>(UGL_DescriptionIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
  InitProperty<TG_PropertyByte>(PlotToGraphicIdent);
  InitProperty<TG_PropertyByte>(TransparentGraphicIdent);
  InitProperty<TG_PropertyByte>(UserDefinedDescriptionIdent);
  // A new sub-layer starts as one that lies at a single depth, not as a range.
  if (InitProperty<TG_PropertyByte>(AtDefinedIdent)) SetAtDefined(true);
  // The GUID is written only when InitProperty returns true, so that an identity already present
  // is not replaced.
  if (InitProperty<TG_PropertyString>(UGL_SubLayerGUIDIdent)) SetPVString(UGL_SubLayerGUIDIdent, NewGUIDString());
  InitProperty<TG_PropertyString>(UGL_SubLayerStreamGUIDIdent);
}

// Not stored: the mark for a needed new description is gone after the object is created anew.
void TGClass_UGL_SubLayer::InitRuntime() { MustCalcDescription = false; }

// Makes the number of ground types fit the interbedding code once the properties are set up, so a
// fresh sub-layer gets its first ground type here.
void TGClass_UGL_SubLayer::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (TGClass_UGL_Description* description = UGL_Description()) description->CheckGroundTypeCount();
}

TGClass_UGL_Description* TGClass_UGL_SubLayer::UGL_Description() const {
  return dynamic_cast<TGClass_UGL_Description*>(GetObject(UGL_DescriptionIdent));
}

TGClass_UGL_Layer* TGClass_UGL_SubLayer::UGL_Layer() const { return GetParentClass<TGClass_UGL_Layer>(); }
TGClass_UGL_LayerData* TGClass_UGL_SubLayer::UGL_LayerData() const { return GetParentClass<TGClass_UGL_LayerData>(); }
TGClass_UGL_Borehole* TGClass_UGL_SubLayer::UGL_Borehole() const { return GetParentClass<TGClass_UGL_Borehole>(); }

// An undefined top means the sub-layer begins with its layer, so the layer's top is used; without
// a layer it is 0.
double TGClass_UGL_SubLayer::TopCalculated() const {
  if (TopDefined()) return Top();
  const TGClass_UGL_Layer* layer = UGL_Layer();
  return layer != nullptr ? layer->Top() : 0;
}

// A sub-layer at a single depth uses its stored bottom even if BottomDefined is not set. An
// undefined bottom otherwise means the bottom of the layer.
double TGClass_UGL_SubLayer::BottomCalculated() const {
  if (BottomDefined() || AtDefined()) return Bottom();
  const TGClass_UGL_Layer* layer = UGL_Layer();
  return layer != nullptr ? layer->Bottom() : 0;
}

// Chooses the depth at which a remark is placed. A range from 2.0 to 3.0 gives its middle, 2.5;
// with neither end defined it is the layer's top, and with one end defined it is that end.
double TGClass_UGL_SubLayer::RemarkDepth() const {
  if (TopDefined() && BottomDefined()) return TopCalculated() + (BottomCalculated() - TopCalculated()) / 2;
  if (!TopDefined() && !BottomDefined()) return TopCalculated();
  const double depth = TopDefined() ? Top() : Bottom();
  // A remark placed on the layer's bottom would land in the next layer.
  const TGClass_UGL_Layer* layer = UGL_Layer();
  // In a layer that ends at 4.0, a sub-layer defined only by the bottom 4.0 gets 3.999 and so
  // stays in its layer.
  if (layer != nullptr && depth == layer->Bottom()) return depth - 0.001;
  return depth;
}

std::string TGClass_UGL_SubLayer::DescriptionWithoutLF() const { return WithoutLineBreaks(Description()); }

// Puts the depth in front of the ground type names: a single depth, or a from part and a to part
// for whichever ends are defined. With neither end defined there is no depth text at all.
std::string TGClass_UGL_SubLayer::GetUserClassName() const {
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  if (borehole == nullptr) return {};
  std::string result;
  // A single depth is kept in Top, so only Top is read here.
  if (AtDefined()) {
    result = LowerCaseLocale(GetResourceText(kMsgAtDepth)) + " " + borehole->DepthValueToViewString(Top(), false) + " ";
  } else {
    if (TopDefined())
      result = GetResourceText(kMsgFromLower) + " " + borehole->DepthValueToViewString(Top(), false) + " ";
    if (BottomDefined())
      result += GetResourceText(kMsgToLower) + " " + borehole->DepthValueToViewString(Bottom(), false) + " ";
  }
  // The unit appears once, after the last depth, and is left out when there is no depth.
  if (!result.empty()) result += borehole->UnitSystemSymbol(false, -1) + " ";
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  if (layerData != nullptr && UGL_Description() != nullptr) result += layerData->LayerUserClassName(*UGL_Description());
  return result;
}

// Uses the calculated depths, so the preview shows a full range even where an end is undefined and
// taken from the layer.
std::string TGClass_UGL_SubLayer::LayerPreviewText() const {
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  if (borehole == nullptr) return " " + DescriptionWithoutLF();
  return DepthWithUnit(*borehole, TopCalculated(), false) + "-" + DepthWithUnit(*borehole, BottomCalculated(), false) +
         " " + DescriptionWithoutLF();
}

// Reports the first failure in this order: missing depth, reversed range, outside the layer, bad
// interbedding code, outdated user text. In a layer from 2.0 to 5.0 a top of 5.0 is accepted and
// 5.1 is not, since both limits belong to the layer.
bool TGClass_UGL_SubLayer::ClassIsValid(TG_Varnik* /*AClass*/, TTG_ValidInfo& ValidInfo) {
  std::uint16_t failure = 0;
  const TGClass_UGL_Layer* layer = UGL_Layer();
  // Uses the layer without a check, so it may be called only after the layer has been tested for
  // null, as the condition below does.
  const auto outsideLayer = [layer](double depth) { return depth < layer->Top() || depth > layer->Bottom(); };
  if (AtDefined() && !TopDefined()) {
    failure = kMsgDepthRequired;
  } else if (TopDefined() && BottomDefined() && Bottom() <= Top()) {
    failure = kMsgToNotDeeperThanFrom;
  } else if (layer != nullptr && ((TopDefined() && outsideLayer(Top())) || (BottomDefined() && outsideLayer(Bottom())))) {
    failure = kMsgOutsideLayer;
  } else if (const TGClass_UGL_Description* description = UGL_Description();
             description != nullptr && !description->HasValidInterbeddedCode()) {
    failure = kMsgInvalidInterbeddingCode;
  }
  if (failure != 0) {
    ValidInfo.ErrorMessage = GetResourceText(failure);
    return false;
  }
  return UserDescriptionChecked(UserDefinedDescription(), MustCalcDescription, ValidInfo);
}

// The depth serves as the ID: the top for a single depth, otherwise the stored bottom. Sub-layers
// with the same depth thus give the same ID.
bool TGClass_UGL_SubLayer::CollectionCompareItemID(std::string& id) const {
  id = FloatToStrPoint(AtDefined() ? Top() : Bottom());
  return true;
}

void TGClass_UGL_SubLayer::TreeViewUI_CreateChildNodes() { AddDescriptionNodes(*this, UGL_Description()); }

// Depths need the borehole's unit system, so without a borehole the node is added but stays empty.
// A single depth is written as At; a range gets From and To only for the ends that are defined,
// and a unit only if one of them is.
void TGClass_UGL_SubLayer::UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC) {
  TUGLXMLNode& node = ParentNode.AddChild("SUBLAYER");
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  if (borehole == nullptr) return;
  const std::string unit = borehole->UnitSystemSymbol(false, TranslateTRC);
  if (AtDefined()) {
    node.SetAttribute("At", borehole->DepthValueToXML(Top(), false));
    node.SetAttribute("Unit", unit);
  } else {
    if (TopDefined()) node.SetAttribute("From", borehole->DepthValueToXML(Top(), false));
    if (BottomDefined()) node.SetAttribute("To", borehole->DepthValueToXML(Bottom(), false));
    if (TopDefined() || BottomDefined()) node.SetAttribute("Unit", unit);
  }
  if (TGClass_UGL_Description* description = UGL_Description()) description->UGLXML(node, TranslateTRC);
}

void TGClass_UGL_SubLayer::GenerateDescription() { GenerateLayerText(*this); }

void TGClass_UGL_SubLayer::CheckAutoCalcDescription() { CheckLayerText(*this); }

// Renews or empties the identity of the sub-layer and of its ground types with their properties.
// The stream GUID is a separate property and is not touched.
void TGClass_UGL_SubLayer::BuildGUIDS(bool AClear) {
  SetPVString(UGL_SubLayerGUIDIdent, AClear ? std::string() : NewGUIDString());
  if (TGClass_UGL_Description* description = UGL_Description())
    if (TGClass_UGL_GroundTypes* groundTypes = description->UGL_GroundTypes()) groundTypes->BuildGUIDS(AClear);
}

// ---- TGClass_UGL_SubLayers ----

VARNIK_CLASS_DEFINE(TGClass_UGL_SubLayers, TG_Varnik, "TGClass_UGL_SubLayers")

void TGClass_UGL_SubLayers::InitProperties() { LoadClassCollection(TGClass_UGL_SubLayer::StaticVarnikClass()); }

std::string TGClass_UGL_SubLayers::GetUserClassName() const { return GetResourceText(kMsgUGLSubLayers); }

// Takes the base settings first and then overrides them with those common to the layer
// collections.
void TGClass_UGL_SubLayers::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  LayerCollectionInfo(options, TGClass_UGL_SubLayer::StaticVarnikClass());
}

TGClass_UGL_SubLayer* TGClass_UGL_SubLayers::SubLayer(std::int32_t index) const {
  return UGLCollectionMember<TGClass_UGL_SubLayer>(*this, index);
}

void TGClass_UGL_SubLayers::BuildGUIDS(bool AClear) { UGLBuildMemberGUIDS<TGClass_UGL_SubLayer>(*this, AClear); }

// ---- TGClass_UGL_Layer ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Layer, TG_Varnik, "TGClass_UGL_Layer")

void TGClass_UGL_Layer::InitProperties() {
  InitProperty<TG_PropertyReal>(BottomIdent);
  InitVarnikClass<TGClass_UGL_Description>(UGL_DescriptionIdent);
  InitVarnikClass<TGClass_UGL_SubLayers>(UGL_SubLayersIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
  InitProperty<TG_PropertyByte>(UserDefinedDescriptionIdent);
  InitProperty<TG_PropertyString>(GroundUnitIdent);
  InitProperty<TG_PropertyString>(UnitSymbolIdent);
  if (InitProperty<TG_PropertyString>(UGL_LayerGUIDIdent)) SetPVString(UGL_LayerGUIDIdent, NewGUIDString());
  InitProperty<TG_PropertyString>(UGL_LayerStreamGUIDIdent);
}

// None of these values is stored. The grammatical type is set while XML is written and passes from
// the main layer's ground types to those of its sub-layers.
void TGClass_UGL_Layer::InitRuntime() {
  MustCalcDescription = false;
  RuntimeEmptySampleLayer = false;
  LastFoundedGrammatik = gcgrat_unknown;
}

// Repairs the contents after the properties are set up: the number of ground types is matched to
// the interbedding code, and sub-layers are removed if the layer belongs to a sample.
void TGClass_UGL_Layer::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (TGClass_UGL_Description* description = UGL_Description()) description->CheckGroundTypeCount();
  DropSubLayersOfSample();
}

// Enforces that sample layers have no sub-layers. It has to run again after any step that copies
// in contents from elsewhere, as a borehole layer brings its sub-layers with it.
void TGClass_UGL_Layer::DropSubLayersOfSample() {
  if (!IsSampleLayer()) return;
  if (TGClass_UGL_SubLayers* subLayers = UGL_SubLayers()) subLayers->FreeAll();
}

TGClass_UGL_Description* TGClass_UGL_Layer::UGL_Description() const {
  return dynamic_cast<TGClass_UGL_Description*>(GetObject(UGL_DescriptionIdent));
}

TGClass_UGL_SubLayers* TGClass_UGL_Layer::UGL_SubLayers() const {
  return dynamic_cast<TGClass_UGL_SubLayers*>(GetObject(UGL_SubLayersIdent));
}

TGClass_UGL_LayerData* TGClass_UGL_Layer::UGL_LayerData() const { return GetParentClass<TGClass_UGL_LayerData>(); }
TGClass_UGL_Borehole* TGClass_UGL_Layer::UGL_Borehole() const { return GetParentClass<TGClass_UGL_Borehole>(); }

// Finds the enclosing sample by its interface, whatever its class. Null means that the layer
// belongs directly to the borehole, and its depths are then not offsets.
const IUGLLayerSample* TGClass_UGL_Layer::UGL_Sample() const {
  const IUGLLayerSample* sample = nullptr;
  return ParentSupports(sample) ? sample : nullptr;
}

TGClass_UGL_Layer* TGClass_UGL_Layer::GetPreviousLayer() const {
  const auto* layers = dynamic_cast<const TGClass_UGL_Layers*>(ParentVarnik);
  if (layers == nullptr) return nullptr;
  // For the first layer this asks for index -1 and relies on Layer to answer null, which Top turns
  // into depth 0.
  return layers->Layer(layers->IndexOf(this) - 1);
}

TGClass_UGL_Layer* TGClass_UGL_Layer::GetNextLayer() const {
  const auto* layers = dynamic_cast<const TGClass_UGL_Layers*>(ParentVarnik);
  if (layers == nullptr) return nullptr;
  const std::int32_t index = layers->IndexOf(this);
  // The check is needed because a layer that is not found has index -1, and adding one would
  // return the first layer as its neighbour.
  return index < 0 ? nullptr : layers->Layer(index + 1);
}

// Derived on every call. With bottoms of 1.5 and 4.0 the second layer runs from 1.5 to 4.0, and
// changing the first bottom moves the second layer's top as well. In a sample this is an offset
// from the sample's top.
double TGClass_UGL_Layer::Top() const {
  const TGClass_UGL_Layer* previous = GetPreviousLayer();
  return previous != nullptr ? previous->Bottom() : 0;
}

// Converts the offset into a depth in the borehole: in a sample that begins at 3.0, a layer offset
// of 0.2 becomes 3.2. Layers outside samples return their plain top.
double TGClass_UGL_Layer::TopSampleLayer() const {
  const IUGLLayerSample* sample = UGL_Sample();
  return sample != nullptr ? sample->LayerSampleTop() + Top() : Top();
}

// The same conversion for the bottom; outside a sample it equals the stored bottom.
double TGClass_UGL_Layer::BottomSampleLayer() const {
  const IUGLLayerSample* sample = UGL_Sample();
  return sample != nullptr ? sample->LayerSampleTop() + Bottom() : Bottom();
}

std::string TGClass_UGL_Layer::BottomDisplayText() const {
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  return borehole != nullptr ? DepthWithUnit(*borehole, Bottom(), IsSampleLayer()) : std::string();
}

std::string TGClass_UGL_Layer::TopDisplayText() const {
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  if (borehole == nullptr) return {};
  const bool isSample = IsSampleLayer();
  return DepthWithUnit(*borehole, isSample ? TopSampleLayer() : Top(), isSample);
}

std::string TGClass_UGL_Layer::GetUserClassName() const {
  std::string result = GetResourceText(kMsgToLower) + " " + BottomDisplayText();
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  if (layerData != nullptr && UGL_Description() != nullptr)
    result += " " + layerData->LayerUserClassName(*UGL_Description());
  return result;
}

std::int32_t TGClass_UGL_Layer::GetImageIndex() const { return IsSampleLayer() ? 210 : 43; }

std::string TGClass_UGL_Layer::DescriptionWithoutLF() const { return WithoutLineBreaks(Description()); }

// Puts the layer's text and each sub-layer's text on lines of their own. Line breaks within the
// texts are replaced by blanks first, so a break here always separates two layers.
std::string TGClass_UGL_Layer::FullLayerDescription() const {
  std::string result = DescriptionWithoutLF();
  if (const TGClass_UGL_SubLayers* subLayers = UGL_SubLayers())
    for (std::int32_t i = 0; i < subLayers->Count(); ++i)
      if (const TGClass_UGL_SubLayer* subLayer = subLayers->SubLayer(i))
        result += std::string(kCRLF) + subLayer->DescriptionWithoutLF();
  return result;
}

std::string TGClass_UGL_Layer::LayerPreviewText() const {
  std::string result = TopDisplayText() + "-" + BottomDisplayText() + " " + DescriptionWithoutLF();
  if (const TGClass_UGL_SubLayers* subLayers = UGL_SubLayers())
    for (std::int32_t i = 0; i < subLayers->Count(); ++i)
      if (const TGClass_UGL_SubLayer* subLayer = subLayers->SubLayer(i))
        result += std::string(kCRLF) + subLayer->LayerPreviewText();
  return result;
}

// The bottom depth serves as the ID, as valid layers of one collection have different bottoms.
bool TGClass_UGL_Layer::CollectionCompareItemID(std::string& id) const {
  id = FloatToStrPoint(Bottom());
  return true;
}

// Handles only the paste that replaces the layer's contents; other insert options do nothing here,
// and the base class method is not called.
void TGClass_UGL_Layer::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  if (insertOption != tclpo_PasteClass || clipClass == nullptr) return;
  AssignClass(clipClass);
  // Needed after the copy, as a layer taken from the borehole may bring sub-layers into a sample.
  DropSubLayersOfSample();
}

// Prepares a layer newly added to a sample; a borehole layer gets the base handling alone. The
// bottom is set to the sample's full length, so a sample from 3.0 to 4.5 gives 1.5.
void TGClass_UGL_Layer::AfterUserAddCollectionItem() {
  TG_Varnik::AfterUserAddCollectionItem();
  const IUGLLayerSample* sample = UGL_Sample();
  if (sample == nullptr) return;
  const auto* layers = dynamic_cast<const TGClass_UGL_Layers*>(ParentVarnik);
  // Just the first layer of a sample takes over the last layer of the sample before it; later
  // layers start without copied contents.
  if (layers != nullptr && layers->Layer(0) == this)
    if (const TGClass_UGL_Layer* last = PreviousSampleLastLayer(*sample)) AssignClass(last);
  // Has to follow the copy, which would otherwise leave the bottom of the other sample's layer in
  // place.
  SetBottom(sample->LayerSampleBottom() - sample->LayerSampleTop());
}

void TGClass_UGL_Layer::TreeViewUI_CreateChildNodes() {
  AddDescriptionNodes(*this, UGL_Description());
  if (!IsSampleLayer()) TreeViewUI_AddChildClass(UGL_SubLayers());
}

void TGClass_UGL_Layer::UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC) {
  TUGLXMLNode& node = ParentNode.AddChild("MAINLAYER");
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  if (borehole == nullptr) return;
  const std::string unit = borehole->UnitSystemSymbol(false, TranslateTRC);
  if (const IUGLLayerSample* sample = UGL_Sample()) {
    const double sampleTop = sample->LayerSampleTop();
    node.SetAttribute("From", borehole->DepthValueToXML(sampleTop + Top(), false));
    node.SetAttribute("To", borehole->DepthValueToXML(sampleTop + Bottom(), false));
    node.SetAttribute("Unit", unit);
    node.SetAttribute("Offset_From", borehole->DepthValueToXML(Top(), true));
    node.SetAttribute("Offset_To", borehole->DepthValueToXML(Bottom(), true));
    node.SetAttribute("Offset_Unit", borehole->UnitSystemSymbol(true, TranslateTRC));
  } else {
    node.SetAttribute("From", borehole->DepthValueToXML(Top(), false));
    node.SetAttribute("To", borehole->DepthValueToXML(Bottom(), false));
    node.SetAttribute("Unit", unit);
  }
  // Must come before the sub-layers: the ground types written here store the grammatical type that
  // the sub-layers' ground types may take over.
  if (TGClass_UGL_Description* description = UGL_Description()) description->UGLXML(node, TranslateTRC);
  if (const TGClass_UGL_SubLayers* subLayers = UGL_SubLayers())
    for (std::int32_t i = 0; i < subLayers->Count(); ++i)
      if (TGClass_UGL_SubLayer* subLayer = subLayers->SubLayer(i)) subLayer->UGLXML(node, TranslateTRC);
}

void TGClass_UGL_Layer::GenerateDescription() { GenerateLayerText(*this); }

void TGClass_UGL_Layer::CheckAutoCalcDescription() { CheckLayerText(*this); }

// For use after this layer's bottom has changed, since that is the next layer's top and its
// description may depend on it. Does nothing for the last layer.
void TGClass_UGL_Layer::CheckAutoCalcDescriptionNextLayer() {
  if (TGClass_UGL_Layer* next = GetNextLayer()) next->CheckAutoCalcDescription();
}

// Gives the part of the layer that lies in the drawing range, or the whole layer with AutoRange. A
// layer from 2 to 4 in a range from 3 to 6 gives 3 to 4. When the result is false, NewTop and
// NewBottom are left unchanged.
bool TGClass_UGL_Layer::CheckInsertToGraphic(bool AutoRange, double RangeTop, double RangeBottom, double& NewTop,
                                             double& NewBottom) const {
  const double top = Top();
  const double bottom = Bottom();
  if (AutoRange) {
    NewTop = top;
    NewBottom = bottom;
    return true;
  }
  // A range without height shows nothing, even if its depth lies inside the layer.
  if (RangeTop == RangeBottom) return false;
  // Three cases: the layer's top lies in the range, its bottom does, or the layer covers the whole
  // range. Mere contact is not enough: a layer from 2 to 4 does not meet a range from 4 to 6.
  const bool meet = (RangeTop <= top && top < RangeBottom) || (RangeTop < bottom && bottom <= RangeBottom) ||
                    (top <= RangeTop && bottom >= RangeBottom);
  if (!meet) return false;
  NewTop = std::max(top, RangeTop);
  NewBottom = std::min(bottom, RangeBottom);
  return true;
}

// Returns null when unit symbols from dictionaries are switched off in the configuration, when
// layer data or dictionaries are not available, or when the standard names none. ClassIsValid then
// accepts any unit symbol.
const TGClass_Dictionary* TGClass_UGL_Layer::GetUnitSymbolDictionary() const {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr || config->ConfigDatabase() == nullptr || !config->ConfigDatabase()->GroundDescriptionUnitSymbol)
    return nullptr;
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (layerData == nullptr || registration == nullptr) return nullptr;
  const std::string name = layerData->UnitSymbolDictionaryName();
  return name.empty() ? nullptr : registration->LoadStreamDictionary(name);
}

// Reports the first failure. Depth 0 comes first to get its own message, because the comparison
// with the top would catch it as well. In a sample the bottom is an offset, so it is compared with
// the sample's length: from 3.0 to 4.5 a bottom of 1.5 is accepted and 1.6 is not.
bool TGClass_UGL_Layer::ClassIsValid(TG_Varnik* /*AClass*/, TTG_ValidInfo& ValidInfo) {
  const double bottom = Bottom();
  std::uint16_t failure = 0;
  if (bottom == 0) {
    failure = kMsgDepthNotZero;
  } else if (bottom <= Top()) {
    failure = kMsgNotDeeperThanPrevious;
  } else if (const IUGLLayerSample* sample = UGL_Sample();
             sample != nullptr && bottom > sample->LayerSampleBottom() - sample->LayerSampleTop()) {
    failure = kMsgDepthBeyondSample;
  } else if (const TGClass_UGL_Description* description = UGL_Description();
             description != nullptr && !description->HasValidInterbeddedCode()) {
    failure = kMsgInvalidInterbeddingCode;
  }
  if (failure != 0) {
    ValidInfo.ErrorMessage = GetResourceText(failure);
    return false;
  }
  // An empty unit symbol is allowed. A filled one is checked only when a dictionary could be
  // obtained.
  if (!UnitSymbol().empty())
    if (const TGClass_Dictionary* dictionary = GetUnitSymbolDictionary();
        dictionary != nullptr && !dictionary->CodeExistsExt(UnitSymbol(), "")) {
      ValidInfo.ErrorMessage = GetResourceText(kMsgUnitSymbol) + ": " + std::string(kCRLF) + GetResourceText(kMsgCodeNotFound);
      return false;
    }
  // Comes last, so depth and code errors are shown before the question about the user-written
  // text.
  return UserDescriptionChecked(UserDefinedDescription(), MustCalcDescription, ValidInfo);
}

// Renews or empties the identities of the layer, its ground types and its sub-layers, which pass
// the call on to their own ground types. The layer's stream GUID stays as it is.
void TGClass_UGL_Layer::BuildGUIDS(bool AClear) {
  SetPVString(UGL_LayerGUIDIdent, AClear ? std::string() : NewGUIDString());
  if (TGClass_UGL_Description* description = UGL_Description())
    if (TGClass_UGL_GroundTypes* groundTypes = description->UGL_GroundTypes()) groundTypes->BuildGUIDS(AClear);
  if (TGClass_UGL_SubLayers* subLayers = UGL_SubLayers()) subLayers->BuildGUIDS(AClear);
}

// ---- TGClass_UGL_Layers ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Layers, TG_Varnik, "TGClass_UGL_Layers")

void TGClass_UGL_Layers::InitProperties() { LoadClassCollection(TGClass_UGL_Layer::StaticVarnikClass()); }

std::string TGClass_UGL_Layers::GetUserClassName() const { return GetResourceText(kMsgUGLLayers); }

// Offers pasting for main layers into this collection.
void TGClass_UGL_Layers::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  CheckCollectionClipboardInfo(clipboardClass, &TGClass_UGL_Layer::StaticVarnikClass(),
                               GetResourceText(kMsgUGLLayer), 296, clipboardInfo);
}

void TGClass_UGL_Layers::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  LayerCollectionInfo(options, TGClass_UGL_Layer::StaticVarnikClass());
}

TGClass_UGL_Layer* TGClass_UGL_Layers::Layer(std::int32_t index) const {
  return UGLCollectionMember<TGClass_UGL_Layer>(*this, index);
}

void TGClass_UGL_Layers::BuildGUIDS(bool AClear) { UGLBuildMemberGUIDS<TGClass_UGL_Layer>(*this, AClear); }

// ---- TGClass_UGL_LayerData ----

VARNIK_CLASS_DEFINE(TGClass_UGL_LayerData, TG_Varnik, "TGClass_UGL_LayerData")

void TGClass_UGL_LayerData::InitProperties() { InitVarnikClass<TGClass_UGL_Layers>(UGL_LayersIdent); }

std::string TGClass_UGL_LayerData::GetUserClassName() const { return GetResourceText(kMsgUGLLayers); }

TGClass_UGL_Layers* TGClass_UGL_LayerData::UGL_Layers() const {
  return dynamic_cast<TGClass_UGL_Layers*>(GetObject(UGL_LayersIdent));
}

// Counts 0 without a collection, which lets the loops below run without a check of their own.
std::int32_t TGClass_UGL_LayerData::LayerCount() const {
  const TGClass_UGL_Layers* layers = UGL_Layers();
  return layers != nullptr ? layers->Count() : 0;
}

TGClass_UGL_Layer* TGClass_UGL_LayerData::Layer(std::int32_t index) const {
  const TGClass_UGL_Layers* layers = UGL_Layers();
  return layers != nullptr ? layers->Layer(index) : nullptr;
}

// Sets the bottom without comparing it with the layer before. Since the top comes from the
// predecessor and the depth search needs ordered bottoms, callers should add layers from top to
// bottom. Null means that no layer was added.
TGClass_UGL_Layer* TGClass_UGL_LayerData::AddLayer(double ABottom) {
  TGClass_UGL_Layers* layers = UGL_Layers();
  if (layers == nullptr) return nullptr;
  auto* layer = dynamic_cast<TGClass_UGL_Layer*>(layers->AddClassToCollection(TGClass_UGL_Layer::StaticVarnikClass()));
  if (layer != nullptr) layer->SetBottom(ABottom);
  return layer;
}

// Takes the bottom of the last layer, which is the deepest as long as the bottoms are in order; no
// search is made. Without layers the depth is 0. For a sample it is an offset from the sample's
// top.
double TGClass_UGL_LayerData::MaxDepth() const {
  const std::int32_t count = LayerCount();
  return count > 0 ? Layer(count - 1)->Bottom() : 0;
}

TGClass_UGL_Borehole* TGClass_UGL_LayerData::UGL_Borehole() const { return GetParentClass<TGClass_UGL_Borehole>(); }

// The standard belongs to the borehole, so layer data outside a borehole has none, and configured
// ground types and dictionary names are then not found.
const TGClass_UGL_Conf_Standard* TGClass_UGL_LayerData::UGL_Conf_Standard() const {
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  return borehole != nullptr ? borehole->UGL_Config_Standard() : nullptr;
}

// An empty name means that no standard is available or that it names no dictionary.
std::string TGClass_UGL_LayerData::InterbeddedDictionaryName() const {
  const TGClass_UGL_Conf_Standard* standard = UGL_Conf_Standard();
  return standard != nullptr ? standard->InterbeddedDictionary() : std::string();
}

// GetUnitSymbolDictionary takes an empty name as a sign to load nothing.
std::string TGClass_UGL_LayerData::UnitSymbolDictionaryName() const {
  const TGClass_UGL_Conf_Standard* standard = UGL_Conf_Standard();
  return standard != nullptr ? standard->UnitSymbolDictionary() : std::string();
}

// The part of a node's name that follows the depth: the ground type names, preceded by the
// interbedding text and a blank if the layer is interbedded.
std::string TGClass_UGL_LayerData::LayerUserClassName(const TGClass_UGL_Description& ADescription) const {
  std::string result;
  if (ADescription.IsInterbedded()) result = ADescription.InterbeddedText(0, TSVO_TransOpts{to_AppendBlanks}) + " ";
  if (const TGClass_UGL_GroundTypes* groundTypes = ADescription.UGL_GroundTypes())
    result += groundTypes->GetClassNameDescriptions();
  return result;
}

// Log columns ask once per layer, so the look-up is a binary search: the bottoms do not decrease
// down a borehole (the layer rules require it), and the first bottom at or below the depth is
// the layer the walk from the top finds. The first layer's top is 0, so it holds depth 0.
TGClass_UGL_Layer* TGClass_UGL_LayerData::FindMainLayerByDepth(double ADepth) const {
  const TGClass_UGL_Layers* layers = UGL_Layers();
  const std::int32_t count = layers != nullptr ? layers->Count() : 0;
  if (count == 0) return nullptr;
  // Handled apart because the search would end at the first layer for depth 0 and the final test
  // would then reject it.
  if (ADepth == 0) return layers->Layer(0);
  std::int32_t low = 0;
  std::int32_t high = count;
  // With bottoms 1.5, 4 and 6, depth 4 ends at index 1 and depth 4.1 at index 2, so a depth on a
  // boundary belongs to the upper layer. Depth 7 leaves low at 3, the count, which means below the
  // last layer.
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (layers->Layer(middle)->Bottom() < ADepth)
      low = middle + 1;
    else
      high = middle;
  }
  // Depths above the first layer's top of 0 (and NaN) lie in no layer.
  if (low == count || (low == 0 && !(ADepth > 0))) return nullptr;
  return layers->Layer(low);
}

// Appends one row of top, bottom and name per matching layer and keeps the rows already in the
// table. The fields are addressed by position, so the table must have them in this order. Names
// are compared exactly, and neighbouring layers of the same unit are not merged.
bool TGClass_UGL_LayerData::FindAllLayerByGroundUnitName(std::string_view AGroundUnit, TGClass_Table& ADepthTab) const {
  bool found = false;
  for (std::int32_t i = 0; i < LayerCount(); ++i) {
    const TGClass_UGL_Layer* layer = Layer(i);
    if (layer->GroundUnit() != AGroundUnit) continue;
    TGClass_Record* record = ADepthTab.AppendRecord();
    record->SetValue(0, FloatToStrPoint(layer->Top()));
    record->SetValue(1, FloatToStrPoint(layer->Bottom()));
    record->SetValue(2, AGroundUnit);
    found = true;
  }
  return found;
}

namespace {

// The property fields of one layer table: a property ID's field is found once per table, not per
// layer, as the names are the standard's prefix and the ID with four digits.
class TLayerTablePropertyFields {
 public:
  // Keeps a reference to the field definitions, so these must outlive this object.
  TLayerTablePropertyFields(std::string prefix, const TGClass_FieldDefs& fields)
      : FPrefix(std::move(prefix)), FFields(fields) {}

  // With the prefix UGL_0001_ and property 37 the field name is UGL_0001_0037. A failed search is
  // remembered as well, so an ID without a field costs one look-up and not one per layer.
  std::int32_t FieldIndex(std::uint16_t propertyID) {
    for (const auto& [id, index] : FFound)
      if (id == propertyID) return index;
    const std::int32_t index = FFields.FindFieldIndex(FPrefix + IntToStrZeroPad(propertyID, 4));
    FFound.emplace_back(propertyID, index);
    return index;
  }

  // The values of a description's main ground type; null without one.
  static const TG_Varnik* MainProperties(const TGClass_UGL_Description* description) {
    const TGClass_UGL_GroundType* main = description != nullptr ? description->MainGroundType() : nullptr;
    return main != nullptr ? main->UGL_Properties() : nullptr;
  }

  // A row of fixedFields plus the values, whose storage grows once rather than by doubling: a
  // thousand rows of small reallocations scatter the table over the memory the layers need.
  static void ReserveRow(TGClass_Record& record, std::size_t fixedFields, const TG_Varnik* properties) {
    record.MEMValues().Items().reserve(fixedFields +
                                       (properties != nullptr ? static_cast<std::size_t>(properties->Count()) : 0));
  }

  // The non-empty values into their fields.
  void Write(const TG_Varnik* properties, TGClass_Record& record) {
    if (properties == nullptr) return;
    for (std::int32_t k = 0; k < properties->Count(); ++k) {
      const auto* property = dynamic_cast<const TG_Varnik*>(properties->At(k));
      if (property == nullptr) continue;
      const std::string value = property->GetPVString(kUGLPropValueIdent);
      // An empty value leaves its field unset and spares the field look-up.
      if (value.empty()) continue;
      const std::int32_t index = FieldIndex(property->GetPVWord16(kUGLPropertyGUIDIdent));
      // Properties that the table structure does not contain have a negative index and are left
      // out.
      if (index >= 0) record.SetValue(index, value);
    }
  }

 private:
  std::string FPrefix;
  const TGClass_FieldDefs& FFields;
  // Pairs of property ID and field index, searched from the front; a negative index stands for an
  // ID without a field.
  std::vector<std::pair<std::uint16_t, std::int32_t>> FFound;
};

}  // namespace

// Writes one row per main layer, followed directly by the rows of its sub-layers. The first layer
// with two sub-layers gives the rows 0/0, 0/1 and 0/2 as layer ID and counter, so counter 0 marks
// the main layer. Without a configuration or structure the table is left unchanged.
void TGClass_UGL_LayerData::CreateVarnikLayerTable(TGClass_Table& ALayerTable) const {
  const TGClass_UGL_Borehole* borehole = UGL_Borehole();
  const TGClass_UGL_Conf* config = borehole != nullptr ? borehole->UGL_Config() : nullptr;
  if (config == nullptr) return;
  std::unique_ptr<TGClass_TableStructure> structure = config->CreateLayerTableStructure(true, nullptr);
  if (structure == nullptr) return;
  // This reference stays usable after the structure is handed to the table below, as the move
  // passes on ownership and the object itself stays where it is.
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const std::int32_t depthFrom = fields.FindFieldIndex("DEPTHFROM");
  const std::int32_t depthTo = fields.FindFieldIndex("DEPTHTO");
  const std::int32_t layerID = fields.FindFieldIndex("LAYERID");
  const std::int32_t layerCounter = fields.FindFieldIndex("LAYERCNTR");
  ALayerTable.SetObject(TGClass_Table::TableStructureIdent, std::move(structure));
  TLayerTablePropertyFields properties("UGL_" + IntToStrZeroPad(borehole->UGL_StandardID(), 4) + "_", fields);
  // Any of the four fixed fields may be absent from the structure; its index is then negative and
  // the value is skipped.
  const auto setValue = [](TGClass_Record& record, std::int32_t index, std::string_view value) {
    if (index >= 0) record.SetValue(index, value);
  };
  for (std::int32_t i = 0; i < LayerCount(); ++i) {
    const TGClass_UGL_Layer* layer = Layer(i);
    TGClass_UGL_Description* description = layer->UGL_Description();
    // An interbedded main layer writes no property values.
    const TG_Varnik* values =
        description != nullptr && !description->IsInterbedded() ? properties.MainProperties(description) : nullptr;
    TGClass_Record& row = *ALayerTable.AppendRecord();
    // Three fixed values for a main layer: ID, counter and lower depth. A sub-layer row reserves
    // four because it may have an upper depth as well.
    properties.ReserveRow(row, 3, values);
    setValue(row, layerID, std::to_string(i));
    setValue(row, layerCounter, "0");
    // No upper depth is written for a main layer; it is the lower depth of the main layer before
    // it.
    setValue(row, depthTo, FloatToStrFixedPoint(layer->Bottom(), 2));
    // Leads from the row back to its description. The description still belongs to the layer, so
    // the tag must not be used after the layer has been freed.
    row.VarnikTag = static_cast<TG_Varnik*>(description);
    properties.Write(values, row);
    const TGClass_UGL_SubLayers* subLayers = layer->UGL_SubLayers();
    for (std::int32_t j = 0; subLayers != nullptr && j < subLayers->Count(); ++j) {
      const TGClass_UGL_SubLayer* subLayer = subLayers->SubLayer(j);
      TGClass_UGL_Description* subDescription = subLayer->UGL_Description();
      // Unlike a main layer, an interbedded sub-layer does write values, namely those of its first
      // ground type.
      const TG_Varnik* subValues = properties.MainProperties(subDescription);
      TGClass_Record& subRow = *ALayerTable.AppendRecord();
      properties.ReserveRow(subRow, 4, subValues);
      setValue(subRow, layerID, std::to_string(i));
      setValue(subRow, layerCounter, std::to_string(j + 1));
      // Undefined ends stay empty in the row; the depths of the main layer are not filled in for
      // them.
      if (subLayer->TopDefined()) setValue(subRow, depthFrom, FloatToStrFixedPoint(subLayer->Top(), 2));
      if (subLayer->BottomDefined()) setValue(subRow, depthTo, FloatToStrFixedPoint(subLayer->Bottom(), 2));
      subRow.VarnikTag = static_cast<TG_Varnik*>(subDescription);
      properties.Write(subValues, subRow);
    }
  }
}

// Starts the pass through layers, sub-layers, ground types and property items; the layer data has
// no identity of its own to renew.
void TGClass_UGL_LayerData::BuildGUIDS(bool AClear) {
  if (TGClass_UGL_Layers* layers = UGL_Layers()) layers->BuildGUIDS(AClear);
}

// Makes the classes known to the registry under their IDs, including the description and ground
// type classes. It has to run before any of them is looked up by ID. The class for
// kUGL_PropertiesClassID, which ground types need when they set up their properties, is not
// registered here.
void ProvideGroundDescLayerClasses() {
  ProvideVarnikClass(kUGL_LayerDataClassID, TGClass_UGL_LayerData::StaticVarnikClass(), {.ImageIndex = 28});
  ProvideVarnikClass(kUGL_LayersClassID, TGClass_UGL_Layers::StaticVarnikClass(), {.ImageIndex = 11});
  ProvideVarnikClass(kUGL_LayerClassID, TGClass_UGL_Layer::StaticVarnikClass());
  ProvideVarnikClass(kUGL_SubLayersClassID, TGClass_UGL_SubLayers::StaticVarnikClass(), {.ImageIndex = 44});
  ProvideVarnikClass(kUGL_SubLayerClassID, TGClass_UGL_SubLayer::StaticVarnikClass(), {.ImageIndex = 210});
  ProvideVarnikClass(kUGL_DescriptionClassID, TGClass_UGL_Description::StaticVarnikClass());
  ProvideVarnikClass(kUGL_GroundTypesClassID, TGClass_UGL_GroundTypes::StaticVarnikClass(), {.ImageIndex = 211});
  ProvideVarnikClass(kUGL_GroundTypeClassID, TGClass_UGL_GroundType::StaticVarnikClass(), {.ImageIndex = 63});
}

}  // namespace varnik
