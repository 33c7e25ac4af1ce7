// Topology processes: the classes, the object search of layer sources, the chaining of results
// and the operations. A comparison of 2,000 x 2,000 polygons takes its candidates from an
// STRtree (GisFirstIntersecting) but counts its tests and reports its progress as the plain
// loop over every pair would; measured at 0.98 of GEOS's own STRtree query with GEOSIntersects
// (bench/GeneratorBench).
#include "maps/generators/TopoProcesses.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "drawings/sections/SectionLine.h"
#include "maps/gis/GisTopology.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {

namespace {

// Computes new geometry from the shapes of map layers. An operation takes its input from source A
// and, for two-source types, source B. Each source is either a layer search or a link to a sibling
// operation, which is executed on the spot, so links form a chain worked off by recursion. A layer
// source runs its search when first needed and keeps the result, while a linked operation is
// calculated anew on each use. Output goes into a memory layer together with a list of its UIDs;
// the two belong together, and ClearResults must have created the layer before a shape is added.
struct TOperationName {
  TTopoOpType Type;
  std::uint16_t MessageID;
};

// The row order is the order in which GetOperationNames lists the texts. tot_Compare has no row,
// so it is not listed and OpNameByType gives it the text of the intersection.
constexpr TOperationName kOperationNames[] = {
    {tot_Union, kMsgTopoUnion},           {tot_Intersect, kMsgTopoIntersect},
    {tot_Difference, kMsgTopoDifference}, {tot_SymDifference, kMsgTopoSymDifference},
    {tot_ConvexHull, kMsgTopoConvexHull}, {tot_Buffer, kMsgTopoBuffer},
};

constexpr std::uint16_t kSourceTypeNames[] = {kMsgSourceTypeLayer, kMsgResultReference};

// Also true for tot_Compare, which is why Execute has to test for the comparison before it asks
// here.
bool IsTwoSourceType(TTopoOpType type) { return type != tot_ConvexHull && type != tot_Buffer; }

}  // namespace

void GetOperationNames(TStringList& AList) {
  for (const TOperationName& name : kOperationNames) AList.Add(GetResourceText(name.MessageID));
}

// Takes the first row whose text matches, so a text from GetOperationNames leads back to its type.
// A name that matches no row, the empty one included, becomes tot_Intersect, and the caller gets
// no sign of it.
TTopoOpType OpTypeByName(std::string_view AName) {
  for (const TOperationName& name : kOperationNames)
    if (SameTextAscii(GetResourceText(name.MessageID), AName)) return name.Type;
  return tot_Intersect;
}

std::string OpNameByType(TTopoOpType AType) {
  for (const TOperationName& name : kOperationNames)
    if (name.Type == AType) return GetResourceText(name.MessageID);
  return GetResourceText(kMsgTopoIntersect);
}

void GetSourceTypeNames(TStringList& AList) {
  for (std::uint16_t id : kSourceTypeNames) AList.Add(GetResourceText(id));
}

// Only the text of the result reference is tested; whatever else comes in counts as st_Layer, the
// same value that a source gets as its default.
TTSQSourceType GetSourceTypeByName(std::string_view AName) {
  if (SameTextAscii(GetResourceText(kMsgResultReference), AName)) return st_ResultLink;
  return st_Layer;
}

std::string GetSourceTypeNameByType(TTSQSourceType AType) {
  return GetResourceText(AType == st_ResultLink ? kMsgResultReference : kMsgSourceTypeLayer);
}

// ---- Options ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_BufferOptions, TG_Varnik, "TGClass_EGIS_BufferOptions")

void TGClass_EGIS_BufferOptions::InitProperties() {
  // The default is written only when InitProperty returns true; otherwise the property keeps the
  // value it has. The other InitProperties methods follow the same pattern, so a SetXxx call moved
  // out of its condition would overwrite existing values.
  if (InitProperty<TG_PropertyReal>(DistanceIdent)) SetDistance(10);
}

VARNIK_CLASS_DEFINE(TGClass_EGIS_CompareOptions, TG_Varnik, "TGClass_EGIS_CompareOptions")

void TGClass_EGIS_CompareOptions::InitProperties() {
  if (InitProperty<TG_PropertyByte>(CompareTypeIdent)) SetCompareType(lct_Match);
  if (InitProperty<TG_PropertyByte>(UseToleranceDistanceIdent)) SetUseToleranceDistance(true);
  if (InitProperty<TG_PropertyReal>(ToleranceDistanceIdent)) SetToleranceDistance(1);
}

VARNIK_CLASS_DEFINE(TGClass_EGIS_TopoOperationParams, TG_Varnik, "TGClass_EGIS_TopoOperationParams")

void TGClass_EGIS_TopoOperationParams::InitProperties() {
  InitVarnikClass<TGClass_EGIS_BufferOptions>(BufferOptionsIdent);
  InitVarnikClass<TGClass_EGIS_CompareOptions>(CompareOptionsIdent);
}

TGClass_EGIS_BufferOptions* TGClass_EGIS_TopoOperationParams::BufferOptions() const {
  return ChildAs<TGClass_EGIS_BufferOptions>(*this, BufferOptionsIdent);
}

TGClass_EGIS_CompareOptions* TGClass_EGIS_TopoOperationParams::CompareOptions() const {
  return ChildAs<TGClass_EGIS_CompareOptions>(*this, CompareOptionsIdent);
}

// ---- Link source ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_TSQLinkSource, TG_Varnik, "TGClass_EGIS_TSQLinkSource")

void TGClass_EGIS_TSQLinkSource::InitProperties() { InitProperty<TG_PropertyString>(LinkNameIdent); }

// Offers the operations of the same collection as link targets and appends to AList without
// clearing it. A source outside such a collection adds nothing.
void TGClass_EGIS_TSQLinkSource::GetPossibleLinkSources(TStringList& AList) const {
  const auto* operations = GetParentClass<TGClass_EGIS_TopoOperations>();
  if (operations == nullptr) return;
  const auto* own = GetParentClass<TGClass_EGIS_TopoOperation>();
  const std::string ownName = own != nullptr ? own->GetUserClassName() : std::string();
  for (std::int32_t i = 0; i < operations->Count(); ++i) {
    const TGClass_EGIS_TopoOperation* operation = operations->Operation(i);
    if (operation == nullptr) continue;
    const std::string name = operation->GetUserClassName();
    // The own operation is recognised by its name, not by its address, so a sibling that carries
    // the same name is left out too.
    if (name != ownName) AList.Add(name);
  }
}

// ---- Layer source ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_TSQLayerSource, TG_Varnik, "TGClass_EGIS_TSQLayerSource")

TGClass_EGIS_TSQLayerSource::TGClass_EGIS_TSQLayerSource() = default;

// unique_ptr::reset empties FSearch before it deletes the search. An end report that arrives
// during the deletion therefore fails the test for the latest search in SearchEnded and signals
// nothing to a handler.
TGClass_EGIS_TSQLayerSource::~TGClass_EGIS_TSQLayerSource() {
  // The threads write into the result and the temporary layer: they end first.
  FSearch.reset();
  FEndedSearches.clear();
}

void TGClass_EGIS_TSQLayerSource::InitProperties() {
  InitProperty<TG_PropertyString>(LayerNameIdent);
  if (InitProperty<TG_PropertyByte>(SourceTypeIdent)) SetSourceType(lst_Condition);
  InitProperty<TG_PropertyString>(ConditionIdent);
  if (InitProperty<TG_PropertyByte>(MergeModeIdent)) SetMergeMode(mm_Union);
}

// A condition of several lines is cut to its first: for "A > 1\r\nB < 2" the line feed is at index
// 6, the first 6 bytes still end in the carriage return, which is dropped, and the name becomes "A
// > 1...". A condition of one line is shown whole, without dots.
std::string TGClass_EGIS_TSQLayerSource::GetUserClassName() const {
  switch (SourceType()) {
    case lst_activeSelection: return GetResourceText(kMsgSelectionShapes);
    case lst_allObjects: return GetResourceText(kMsgAllObjects);
    default: break;
  }
  const std::string condition = Condition();
  if (condition.empty()) return GetResourceText(kMsgNoCondition);
  const std::size_t lineFeed = condition.find('\n');
  if (lineFeed == std::string::npos) return condition;
  std::string first = condition.substr(0, lineFeed);  // a byte cut at the ASCII line feed
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return first + "...";
}

// Reports this source as the invalid object while a search is under way, because its result is not
// complete before SearchEnded clears IsSearching. When no search runs, AValidInfo is left as the
// caller passed it.
bool TGClass_EGIS_TSQLayerSource::ClassIsValid(TG_Varnik*, TTG_ValidInfo& AValidInfo) {
  if (!IsSearching) return true;
  AValidInfo.IsValid = false;
  AValidInfo.InvalidClass = this;
  AValidInfo.ErrorNumber = kMsgDataSourcesChecked;
  AValidInfo.ErrorMessage = GetResourceText(kMsgDataSourcesChecked);
  return false;
}

namespace {

TGClass_EGIS_Map* TargetMapOf(const TG_Varnik& object) {
  auto* operation = object.GetParentClass<TGClass_EGIS_TopoOperation>();
  return operation != nullptr ? operation->TargetMap() : nullptr;
}

}  // namespace

// The list is cleared before the map is looked up, so without a map the caller gets an empty list
// and not the old names. Layers that hold no vectors are left out, since a search needs a vector
// layer.
void TGClass_EGIS_TSQLayerSource::GetMapLayerNames(TStringList& AList) const {
  AList.Clear();
  const TGClass_EGIS_Map* map = TargetMapOf(*this);
  if (map == nullptr) return;
  for (const TGClass_EGIS_LayerElementar* layer : map->Layers())
    if (layer != nullptr && layer->IsVectorLayer()) AList.Add(layer->GetDisplayName());
}

// The first layer found is kept, and LayerName is not looked up again while FSourceLayer is set. A
// failed lookup is not kept: the next call tries again. GetResultRef hands out this same pointer
// for results that lie in the source layer.
const TGisVectorLayer* TGClass_EGIS_TSQLayerSource::SourceLayer() {
  if (FSourceLayer != nullptr) return FSourceLayer;
  const TGClass_EGIS_Map* map = TargetMapOf(*this);
  const TGClass_EGIS_LayerElementar* layer = map != nullptr ? map->GetVarnikLayerVector(LayerName()) : nullptr;
  FSourceLayer = layer != nullptr ? layer->AsVectorLayer() : nullptr;
  return FSourceLayer;
}

// Starts a search in the background, or runs it to its end when AWaitForFinish is true. Without a
// source layer it returns at once and leaves the result, Executed and IsSearching untouched, so a
// caller can't take the return as proof of a result.
void TGClass_EGIS_TSQLayerSource::StartGetSourceObjects(bool AWaitForFinish) {
  const TGisVectorLayer* layer = SourceLayer();
  if (layer == nullptr) return;
  IsSearching = true;
  // SearchEnded reads this flag to decide who announces the result, so it must be set before the
  // new search exists.
  FWaitForFinish = AWaitForFinish;
  if (FSearch) {
    // Both would write the same result: the old one stops before the new one starts.
    FSearch->Terminate();
    FSearch->WaitForWork();
    ForgetSearch();
  }
  // ForgetSearch only puts searches aside. Those whose threads have exited are freed here, which
  // keeps the list from growing with each restart.
  std::erase_if(FEndedSearches, [](const auto& search) { return search->Exited(); });
  // Created once and used again by later searches. It carries the EPSG code of the source layer,
  // so that a shape generated by the union lies in the same coordinate system as the shapes it
  // came from.
  if (!FTemporaryLayer)
    FTemporaryLayer = TGisVectorLayer::CreateMemoryLayer({}, layer->EffectiveEPSG(), TGisGeometryKind::None);
  // The search works on FTemporaryLayer and FResult of this object, and its end step calls back
  // into it, so this object has to outlive the search. Shapes are merged only if AllowMerge is set
  // and the mode is mm_Union as well.
  FSearch = std::make_unique<TEGISObjectSearch>(*layer, SourceType(), AllowMerge && MergeMode() == mm_Union,
                                                *FTemporaryLayer, FResult, Condition(),
                                                [this](TEGISObjectSearch& search) { SearchEnded(search); });
  if (!AWaitForFinish) return;
  // In a waiting run the result is announced here, by the calling thread; SearchEnded leaves early
  // because of FWaitForFinish, so the handler is not called twice.
  FSearch->WaitForWork();
  Executed = true;
  SignalResult();
  ForgetSearch();
}

// Returns true when this call tried a search, not when there are results: with no source layer it
// also returns true, Executed stays false and the next call tries again. A background search still
// running has not set Executed, so it is stopped and replaced by one that is waited for.
bool TGClass_EGIS_TSQLayerSource::ExecuteIfNeeded() {
  if (Executed) return false;
  // The handler is removed for good, not only for this run. Whoever wants to hear of a later
  // search has to set it again.
  OnSearchResultAvailable = nullptr;
  StartGetSourceObjects(true);
  return true;
}

// The latest search is normally FSearch. In a waiting run, however, StartGetSourceObjects may have
// moved it to FEndedSearches before this call arrives; it is then the last entry there, and it
// still has to clear IsSearching.
void TGClass_EGIS_TSQLayerSource::SearchEnded(TEGISObjectSearch& ASearch) {
  // A search told to stop for a newer one ends without a word.
  const bool latest = FSearch ? FSearch.get() == &ASearch : FEndedSearches.size() > 0 && FEndedSearches.back().get() == &ASearch;
  if (!latest) return;
  IsSearching = false;
  // In both cases StartGetSourceObjects sets Executed and signals the result itself, so clearing
  // IsSearching was all that was left to do.
  if (FWaitForFinish || FSearch.get() != &ASearch) return;
  Executed = true;
  SignalResult();
  ForgetSearch();
}

// Appending at the end matters: SearchEnded takes the last entry for the search that ended most
// recently. FSearch is empty afterwards, which the next start reads as nothing to stop.
void TGClass_EGIS_TSQLayerSource::ForgetSearch() {
  // Its thread may still be in its end step: it is freed once it has left.
  if (FSearch) FEndedSearches.push_back(std::move(FSearch));
}

void TGClass_EGIS_TSQLayerSource::SignalResult() {
  if (OnSearchResultAvailable) OnSearchResultAvailable(*this);
}

// A UID has a meaning only together with its layer. The mode mm_Union alone does not show that a
// merged shape was made, so HasGeneratedResult decides too: if both hold, the UIDs belong to the
// temporary layer, otherwise to the source layer. An index out of range gives an empty reference.
TGisShapeRef TGClass_EGIS_TSQLayerSource::GetResultRef(std::int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= ResultCount()) return {};
  const std::int64_t uid = FResult.ResultUIDs[static_cast<std::size_t>(AIndex)];
  if (MergeMode() == mm_Union && FResult.HasGeneratedResult) return {FTemporaryLayer.get(), uid};
  return {FSourceLayer, uid};
}

// Yields nothing for an index out of range and also when the layer no longer finds the UID, so a
// caller that loops up to ResultCount must still test each value.
std::optional<TGisShape> TGClass_EGIS_TSQLayerSource::GetResultObject(std::int32_t AIndex) const {
  const TGisShapeRef ref = GetResultRef(AIndex);
  if (ref.Layer == nullptr) return std::nullopt;
  auto feature = ref.Layer->GetShape(ref.UID);
  if (!feature) return std::nullopt;
  return std::move(feature->Shape);
}

// ---- Source ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_TSQSource, TG_Varnik, "TGClass_EGIS_TSQSource")

void TGClass_EGIS_TSQSource::InitProperties() {
  if (InitProperty<TG_PropertyByte>(SourceTypeIdent)) SetSourceType(st_Layer);
  InitVarnikClass<TGClass_EGIS_TSQLayerSource>(LayerSourceIdent);
  InitVarnikClass<TGClass_EGIS_TSQLinkSource>(LinkSourceIdent);
}

std::string TGClass_EGIS_TSQSource::GetUserClassName() const {
  // A source without a parent counts as the first. At index 1 with the layer name "Roads" the text
  // is "B: Roads".
  const bool first = ParentVarnik == nullptr || ParentVarnik->IndexOf(this) <= 0;
  std::string name = first ? "A: " : "B: ";
  if (SourceType() == st_ResultLink) return name + GetResourceText(kMsgResultReference);
  const TGClass_EGIS_TSQLayerSource* layer = LayerSource();
  return name + (layer != nullptr ? layer->LayerName() : std::string());
}

TGClass_EGIS_TSQLayerSource* TGClass_EGIS_TSQSource::LayerSource() const {
  return ChildAs<TGClass_EGIS_TSQLayerSource>(*this, LayerSourceIdent);
}

TGClass_EGIS_TSQLinkSource* TGClass_EGIS_TSQSource::LinkSource() const {
  return ChildAs<TGClass_EGIS_TSQLinkSource>(*this, LinkSourceIdent);
}

VARNIK_CLASS_DEFINE(TGClass_EGIS_TSQSources, TG_Varnik, "TGClass_EGIS_TSQSources")

void TGClass_EGIS_TSQSources::InitProperties() { LoadClassCollection(TGClass_EGIS_TSQSource::StaticVarnikClass()); }

void TGClass_EGIS_TSQSources::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_EGIS_TSQSource::StaticVarnikClass();
  // One source is the minimum because source A is read by each kind of operation, while B matters
  // only to those that combine or compare.
  AOptions.MinItemCount = 1;
}

TGClass_EGIS_TSQSource* TGClass_EGIS_TSQSources::Source(std::int32_t AIndex) const {
  return MemberAs<TGClass_EGIS_TSQSource>(*this, AIndex);
}

// ---- Operation ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_TopoOperation, TG_Varnik, "TGClass_EGIS_TopoOperation")

TGClass_EGIS_TopoOperation::TGClass_EGIS_TopoOperation() = default;
TGClass_EGIS_TopoOperation::~TGClass_EGIS_TopoOperation() = default;

void TGClass_EGIS_TopoOperation::InitProperties() {
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  if (InitProperty<TG_PropertyByte>(OperationTypeIdent)) SetOperationType(tot_Intersect);
  InitVarnikClass<TGClass_EGIS_TSQSources>(SourcesIdent);
  InitVarnikClass<TGClass_EGIS_TopoOperationParams>(ParamsIdent);
}

// GetResult and AddResultShape use FResultLayer without a null test; this call gives an operation
// its empty layer before the first run.
void TGClass_EGIS_TopoOperation::InitRuntime() {
  TG_Varnik::InitRuntime();
  ClearResults();
}

// Source A and source B are told apart by their position alone, 0 and 1. They are added only to an
// empty collection, so an operation that already has sources keeps them unchanged.
void TGClass_EGIS_TopoOperation::AfterAddCollectionItem() {
  TGClass_EGIS_TSQSources* sources = Sources();
  if (sources == nullptr || sources->Count() > 0) return;
  sources->AddClassToCollection(TGClass_EGIS_TSQSource::StaticVarnikClass());
  sources->AddClassToCollection(TGClass_EGIS_TSQSource::StaticVarnikClass());
}

std::string TGClass_EGIS_TopoOperation::GetUserClassName() const {
  const std::string name = DisplayName();
  if (!name.empty()) return name;
  return OpNameByType(OperationType()) + " (" + std::to_string(SortID) + ")";
}

TGClass_EGIS_TSQSources* TGClass_EGIS_TopoOperation::Sources() const {
  return ChildAs<TGClass_EGIS_TSQSources>(*this, SourcesIdent);
}

TGClass_EGIS_TopoOperationParams* TGClass_EGIS_TopoOperation::Params() const {
  return ChildAs<TGClass_EGIS_TopoOperationParams>(*this, ParamsIdent);
}

TGClass_EGIS_TSQSource* TGClass_EGIS_TopoOperation::SourceA() const {
  const TGClass_EGIS_TSQSources* sources = Sources();
  return sources != nullptr ? sources->Source(0) : nullptr;
}

TGClass_EGIS_TSQSource* TGClass_EGIS_TopoOperation::SourceB() const {
  const TGClass_EGIS_TSQSources* sources = Sources();
  return sources != nullptr ? sources->Source(1) : nullptr;
}

// The map is taken from the TGClass_EGIS_TopoProcesses above and kept once it is not null; a later
// change of Map there is not noticed here. As long as it is null, each call asks again.
TGClass_EGIS_Map* TGClass_EGIS_TopoOperation::TargetMap() {
  if (FTargetMap == nullptr)
    if (const auto* processes = GetParentClass<TGClass_EGIS_TopoProcesses>()) FTargetMap = processes->Map;
  return FTargetMap;
}

bool TGClass_EGIS_TopoOperation::RealDataPreview() const {
  const auto* processes = GetParentClass<TGClass_EGIS_TopoProcesses>();
  return processes != nullptr && processes->PreviewType == pt_RealData;
}

// The setting is held by the TGClass_EGIS_TopoProcesses above, so this changes it for all
// operations below that object. Without such a parent the call has no effect.
void TGClass_EGIS_TopoOperation::SetRealDataPreview(bool AValue) {
  if (auto* processes = GetParentClass<TGClass_EGIS_TopoProcesses>())
    processes->PreviewType = AValue ? pt_RealData : pt_Symbol;
}

std::optional<TGisShape> TGClass_EGIS_TopoOperation::GetResult(std::int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= ResultCount()) return std::nullopt;
  auto feature = FResultLayer->GetShape(FResultUIDs[static_cast<std::size_t>(AIndex)]);
  if (!feature) return std::nullopt;
  return std::move(feature->Shape);
}

// The layer is replaced, not emptied, and the UID list must be cleared with it, since the old UIDs
// mean nothing in the new layer. The order of the two fields is the order in which AddResultShape
// passes its values.
void TGClass_EGIS_TopoOperation::ClearResults() {
  FResultLayer = TGisVectorLayer::CreateMemoryLayer(
      {}, 0, TGisGeometryKind::None,
      {{kSourceUIDField, TGisFieldKind::Integer, 10, 0}, {kLayerNameField, TGisFieldKind::String, 254, 0}});
  FResultUIDs.clear();
}

void TGClass_EGIS_TopoOperation::AddResultShape(const TGisShape& AShape, std::int64_t ASourceUID,
                                                const std::string& ALayerName) {
  const std::int64_t uid = FResultLayer->AddShape(AShape, {std::to_string(ASourceUID), ALayerName});
  // A negative UID means that the layer did not take the shape. It is not listed, so each entry of
  // FResultUIDs stands for a stored shape.
  if (uid >= 0) FResultUIDs.push_back(uid);
}

TGClass_EGIS_TopoOperations* TGClass_EGIS_TopoOperation::Operations() const {
  return GetParentClass<TGClass_EGIS_TopoOperations>();
}

// Compares the display name exactly, including case. If several operations share a name, the first
// in the collection is the one a link reaches.
TGClass_EGIS_TopoOperation* TGClass_EGIS_TopoOperation::OperationByName(const std::string& AName) const {
  const TGClass_EGIS_TopoOperations* operations = Operations();
  if (operations == nullptr) return nullptr;
  for (std::int32_t i = 0; i < operations->Count(); ++i)
    if (TGClass_EGIS_TopoOperation* operation = operations->Operation(i); operation && operation->DisplayName() == AName)
      return operation;
  return nullptr;
}

namespace {

// Decision: a shape made by an operation has no source shape.
constexpr std::int64_t kNoSourceUID = -1;

// Called when a source did not deliver the single shape that was needed. The message names the
// operation passed in, which for a link is the linked one and not the one that asked for it.
[[noreturn]] void RaiseSourceResults(const TGClass_EGIS_TopoOperation& operation, std::int32_t count) {
  if (count == 0) throw EVarnikError::CreateResFmt(kMsgTopoFirstSourceNoResults, {operation.DisplayName()});
  throw EVarnikError::CreateResFmt(kMsgTopoFirstSourceMultipleResults,
                                   {operation.DisplayName(), OpNameByType(operation.OperationType())});
}

// The first shape of a layer source that has one result, or several merged by union.
std::optional<TGisShape> FirstOfLayerSource(const TGClass_EGIS_TopoOperation& operation,
                                            TGClass_EGIS_TSQLayerSource& source) {
  source.ExecuteIfNeeded();
  const std::int32_t count = source.ResultCount();
  // No result is an error in each merge mode. Three results are an error too, unless the mode is
  // mm_Union, in which case the shape at index 0 is used.
  if (count == 0 || (count > 1 && source.MergeMode() != mm_Union)) RaiseSourceResults(operation, count);
  return source.GetResultObject(0);
}

std::optional<TGisShape> CombineShapes(TTopoOpType type, const TGisShape& A, const TGisShape& B) {
  switch (type) {
    case tot_Union: return GisCombineShapes(TGisCombineKind::Union, A, B);
    // The comparison shares this case only for the sake of CalculatePreview, which shows it as an
    // intersection; Execute sends tot_Compare to ExecuteCompare and never gets here with it.
    case tot_Intersect:
    case tot_Compare: return GisCombineShapes(TGisCombineKind::Intersection, A, B);
    case tot_Difference: return GisCombineShapes(TGisCombineKind::Difference, A, B);
    case tot_SymDifference: return GisCombineShapes(TGisCombineKind::SymDifference, A, B);
    default: throw EVarnikError::CreateStr("internal Error: CombineShapes/070111");
  }
}

}  // namespace

void TGClass_EGIS_TopoOperation::Execute() {
  // A result link that leads back here would recurse without end.
  if (FExecuting) throw EVarnikError::CreateResFmt(kMsgTopoResultLinkCycle, {DisplayName()});
  FExecuting = true;
  // Clears the flag on each way out, exceptions included. If it stayed set after a failed run, the
  // next Execute would report a cycle that isn't there. When A links to B and B back to A, the
  // second call on A throws, and both flags are cleared as the stack unwinds.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FExecuting};
  if (OperationType() == tot_Compare) ExecuteCompare();
  else if (IsTwoSourceType(OperationType())) ExecuteTwoSources();
  else ExecuteOneSource();
}

// Reduces source A to one shape and combines it with each shape of source B separately: three
// shapes in B give up to three results, not one. The old results are cleared first, so an early
// return for a missing source leaves the operation empty.
void TGClass_EGIS_TopoOperation::ExecuteTwoSources() {
  ClearResults();
  TGClass_EGIS_TSQSource* sourceA = SourceA();
  if (sourceA == nullptr) return;
  std::optional<TGisShape> first;
  if (sourceA->SourceType() == st_ResultLink) {
    const TGClass_EGIS_TSQLinkSource* link = sourceA->LinkSource();
    TGClass_EGIS_TopoOperation* linked = link != nullptr ? OperationByName(link->LinkName()) : nullptr;
    if (linked == nullptr) return;
    linked->Execute();
    // A link has no merge mode, so the linked operation must give exactly one shape here. For
    // source B any number is accepted.
    if (linked->ResultCount() != 1) RaiseSourceResults(*linked, linked->ResultCount());
    first = linked->GetResult(0);
  } else if (TGClass_EGIS_TSQLayerSource* layer = sourceA->LayerSource()) {
    first = FirstOfLayerSource(*this, *layer);
  }
  if (!first) return;
  TGClass_EGIS_TSQSource* sourceB = SourceB();
  if (sourceB == nullptr) return;
  // Shapes that can't be read and combinations that yield nothing are passed over, so there may be
  // fewer results than shapes in B, and a result index does not have to match the index in B.
  const auto combine = [&](const std::optional<TGisShape>& shape) {
    if (!shape) return;
    if (auto combined = CombineShapes(OperationType(), *first, *shape)) AddResultShape(*combined, kNoSourceUID, {});
  };
  if (sourceB->SourceType() == st_Layer) {
    TGClass_EGIS_TSQLayerSource* layer = sourceB->LayerSource();
    if (layer == nullptr) return;
    layer->ExecuteIfNeeded();
    for (std::int32_t i = 0; i < layer->ResultCount(); ++i) combine(layer->GetResultObject(i));
  } else {
    const TGClass_EGIS_TSQLinkSource* link = sourceB->LinkSource();
    TGClass_EGIS_TopoOperation* linked = link != nullptr ? OperationByName(link->LinkName()) : nullptr;
    if (linked == nullptr) return;
    linked->Execute();
    for (std::int32_t i = 0; i < linked->ResultCount(); ++i) combine(linked->GetResult(i));
  }
}

void TGClass_EGIS_TopoOperation::ExecuteOneSource() {
  ClearResults();
  TGClass_EGIS_TSQSource* sourceA = SourceA();
  TGClass_EGIS_TSQLayerSource* layer = sourceA != nullptr ? sourceA->LayerSource() : nullptr;
  if (layer == nullptr) return;
  const std::optional<TGisShape> first = FirstOfLayerSource(*this, *layer);
  if (!first) return;
  const TGClass_EGIS_TopoOperationParams* params = Params();
  const TGClass_EGIS_BufferOptions* buffer = params != nullptr ? params->BufferOptions() : nullptr;
  // Only tot_ConvexHull and tot_Buffer reach this method, so what is not a hull is a buffer. The
  // distance 1 applies only if the buffer options are absent; options that are present start at
  // 10.
  const std::optional<TGisShape> result =
      OperationType() == tot_ConvexHull ? GisConvexHull(*first) : GisBuffer(*first, buffer ? buffer->Distance() : 1);
  if (result) AddResultShape(*result, kNoSourceUID, {});
}

// Reports at most 100 values however many tests there are, because it jumps from one change of the
// percentage to the next. ATotal must be above 0, as it is a divisor, and FProgress must be reset
// to 0 before a run.
void TGClass_EGIS_TopoOperation::ReportProgress(std::int64_t AFrom, std::int64_t ATo, std::int64_t ATotal) {
  // Every value the loop would have reported for the tests AFrom + 1 to ATo, in turn.
  (void)AFrom;
  for (;;) {
    // Rounds up to the first test at which the percentage rises. With ATotal 40 and FProgress 0
    // this is (40 + 99) / 100 = 1, giving 2 percent; then (120 + 99) / 100 = 2, giving 5. The
    // value 6 needs test 3, so a call with ATo 2 stops there. At 100 percent the next test lies
    // beyond ATotal, which ends the loop.
    const std::int64_t next = ((FProgress + 1) * ATotal + 99) / 100;  // first test above FProgress
    if (next > ATo) return;
    FProgress = static_cast<std::int32_t>(next * 100 / ATotal);
    if (OnProgress) OnProgress(*this, FProgress);
  }
}

// Sorts the shapes of two layer sources by whether they meet a shape of the other side and copies
// the chosen ones unchanged; no new geometry is calculated. Links are not accepted, since the
// copies carry the UID and layer name of their source.
void TGClass_EGIS_TopoOperation::ExecuteCompare() {
  TGClass_EGIS_TSQSource* sourceA = SourceA();
  if (sourceA == nullptr || sourceA->SourceType() != st_Layer || sourceA->LayerSource() == nullptr) return;
  TGClass_EGIS_TSQLayerSource& layerA = *sourceA->LayerSource();
  layerA.ExecuteIfNeeded();
  TGClass_EGIS_TSQSource* sourceB = SourceB();
  if (sourceB == nullptr || sourceB->SourceType() != st_Layer || sourceB->LayerSource() == nullptr) return;
  TGClass_EGIS_TSQLayerSource& layerB = *sourceB->LayerSource();
  layerB.ExecuteIfNeeded();
  ClearResults();
  FProgress = 0;
  // Only references are gathered at first. A shape is read from its layer for the result once it
  // is known to belong there.
  std::vector<TGisShapeRef> refsA, refsB;
  for (std::int32_t i = 0; i < layerA.ResultCount(); ++i) refsA.push_back(layerA.GetResultRef(i));
  for (std::int32_t i = 0; i < layerB.ResultCount(); ++i) refsB.push_back(layerB.GetResultRef(i));
  // Copies of the source shapes, each with its UID and its layer's name.
  const auto addCopy = [&](const TGisShapeRef& ref, const TGClass_EGIS_TSQLayerSource& source) {
    if (ref.Layer == nullptr) return;
    if (auto feature = ref.Layer->GetShape(ref.UID)) AddResultShape(feature->Shape, ref.UID, source.LayerName());
  };
  const TGClass_EGIS_TopoOperationParams* params = Params();
  const TGClass_EGIS_CompareOptions* options = params != nullptr ? params->CompareOptions() : nullptr;
  const TLayerCompareType compareType = options != nullptr ? options->CompareType() : lct_Match;
  const auto addUnmatched = [&](const std::vector<TGisShapeRef>& from, const std::vector<TGisShapeRef>& against,
                                const TGClass_EGIS_TSQLayerSource& source) {
    // The callback gets the position of the first shape in against that intersects from[index], or
    // a negative value if there is none. Swapping the two lists therefore gives the unmatched
    // shapes of the other side.
    GisFirstIntersecting(from, against, [&](std::size_t index, std::int64_t firstB) {
      if (firstB < 0) addCopy(from[index], source);
    });
  };
  switch (compareType) {
    case lct_Match: {
      const std::int64_t total = static_cast<std::int64_t>(refsA.size()) * static_cast<std::int64_t>(refsB.size());
      std::int64_t tests = 0;
      GisFirstIntersecting(refsA, refsB, [&](std::size_t index, std::int64_t firstB) {
        const std::int64_t before = tests;
        // The plain loop would stop at the first hit, so a hit at position 3 counts as 4 tests and
        // a miss as the full size of B. With 2 shapes in A and 10 in B, a hit at 3 followed by a
        // miss gives 4 of 20 tests, 20 percent, then 14 of 20, 70 percent. Progress can thus end
        // below 100.
        tests += firstB >= 0 ? firstB + 1 : static_cast<std::int64_t>(refsB.size());
        if (firstB >= 0) {
          // The A shape and the first B shape it meets are stored one after the other. A B shape
          // that is the first hit of two A shapes is stored twice.
          addCopy(refsA[index], layerA);
          addCopy(refsB[static_cast<std::size_t>(firstB)], layerB);
        }
        // The total is 0 when one side is empty, and ReportProgress divides by it.
        if (total > 0) ReportProgress(before, tests, total);
      });
      break;
    }
    case lct_MatchAOnly: addUnmatched(refsA, refsB, layerA); break;
    case lct_MatchBOnly: addUnmatched(refsB, refsA, layerB); break;
    // The unmatched shapes of A come before those of B; the layer name stored with each copy tells
    // which side it is from.
    case lct_NoMatch:
      addUnmatched(refsA, refsB, layerA);
      addUnmatched(refsB, refsA, layerB);
      break;
  }
}

// Works on sample shapes and leaves the stored results alone. The types with one source use
// AInputShapeC, the others A and B. The buffer is drawn with distance 1, whatever the options say.
std::optional<TGisShape> TGClass_EGIS_TopoOperation::CalculatePreview(const TGisShape& AInputShapeA,
                                                                      const TGisShape& AInputShapeB,
                                                                      const TGisShape& AInputShapeC) const {
  switch (OperationType()) {
    case tot_ConvexHull: return GisConvexHull(AInputShapeC);
    case tot_Buffer: return GisBuffer(AInputShapeC, 1);
    default: return CombineShapes(OperationType(), AInputShapeA, AInputShapeB);
  }
}

// ---- Collections and the process ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_TopoOperations, TG_Varnik, "TGClass_EGIS_TopoOperations")

void TGClass_EGIS_TopoOperations::InitProperties() {
  LoadClassCollection(TGClass_EGIS_TopoOperation::StaticVarnikClass());
}

void TGClass_EGIS_TopoOperations::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_EGIS_TopoOperation::StaticVarnikClass();
  AOptions.MinItemCount = 0;
}

std::string TGClass_EGIS_TopoOperations::GetUserClassName() const { return GetResourceText(kMsgTopoOperations); }

TGClass_EGIS_TopoOperation* TGClass_EGIS_TopoOperations::Operation(std::int32_t AIndex) const {
  return MemberAs<TGClass_EGIS_TopoOperation>(*this, AIndex);
}

// The cast relies on the class passed to AddClassToCollection; both have to be changed together.
TGClass_EGIS_TopoOperation* TGClass_EGIS_TopoOperations::AddOperation() {
  return static_cast<TGClass_EGIS_TopoOperation*>(
      AddClassToCollection(TGClass_EGIS_TopoOperation::StaticVarnikClass()));
}

// The result of FindStreamIdentifier is dereferenced untested, so the name given here must be one
// that it finds.
VARNIK_CLASS_DEFINE_STREAM(TGClass_EGIS_TopoProcess, TG_Varnik, "TGClass_EGIS_TopoProcess",
                           TVarnikStreamMetadata{.StreamIdentifier =
                                                     *FindStreamIdentifier("Varnik-VarnikEmbeddedGISProcess")})

void TGClass_EGIS_TopoProcess::InitProperties() {
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitVarnikClass<TGClass_EGIS_TopoOperations>(OperationsIdent, 1);
}

void TGClass_EGIS_TopoProcess::LoadVarnikClassFromStream(TVarnikStream& AStream) {
  // Has to come before the inherited load, which reads on in the stream; after it the header would
  // no longer lie ahead.
  CheckStreamHeaderAhead(*this, AStream);
  TG_Varnik::LoadVarnikClassFromStream(AStream);
}

std::string TGClass_EGIS_TopoProcess::GetUserClassName() const {
  const std::string name = DisplayName();
  return name.empty() ? GetResourceText(kMsgTopoProcess) : name;
}

TGClass_EGIS_TopoOperations* TGClass_EGIS_TopoProcess::Operations() const {
  return ChildAs<TGClass_EGIS_TopoOperations>(*this, OperationsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_EGIS_TopoProcesses, TG_Varnik, "TGClass_EGIS_TopoProcesses")

void TGClass_EGIS_TopoProcesses::InitProperties() { LoadClassCollection(TGClass_EGIS_TopoProcess::StaticVarnikClass()); }

void TGClass_EGIS_TopoProcesses::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_EGIS_TopoProcess::StaticVarnikClass();
  AOptions.MinItemCount = 0;
}

std::string TGClass_EGIS_TopoProcesses::GetUserClassName() const { return GetResourceText(kMsgTopoProcesses); }

VARNIK_CLASS_DEFINE(TGClass_EGIS_BufferedSectionPoints, TG_Varnik, "TGClass_EGIS_BufferedSectionPoints")

void TGClass_EGIS_BufferedSectionPoints::InitProperties() {
  LoadClassCollection(TGClass_SectionPoints::StaticVarnikClass());
}

// The item class named here must be the same one that InitProperties passes to
// LoadClassCollection. The collection may be empty.
void TGClass_EGIS_BufferedSectionPoints::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_SectionPoints::StaticVarnikClass();
  AOptions.MinItemCount = 0;
}

}  // namespace varnik
