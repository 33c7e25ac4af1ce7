// What a graphic asks of its charts: the area classification of a record, the data-sequence
// series of the first single-object frame's charts and the chart type a text draw option lies in.
#include "charts/ChartGraphicServices.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "core/model/ClassSearch.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/GroupElement.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Walks the graphic's own object list in order and returns the first element that is a T and
// passes AMatches; elements inside groups are not reached. An argument that is no TGClass_Graphic,
// or a graphic without an object list, gives null. AMatches is a plain function pointer, so a
// caller's lambda must capture nothing and T must be named in the call.
template <class T>
T* FirstTopLevel(const TG_Varnik& AGraphic, bool (*AMatches)(const T&)) {
  const auto* graphic = dynamic_cast<const TGClass_Graphic*>(&AGraphic);
  const TGClass_GraphicObjects* objects = graphic != nullptr ? graphic->GraphicObjects() : nullptr;
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i)
    if (auto* element = dynamic_cast<T*>(objects->ElementAt(i)); element != nullptr && AMatches(*element)) return element;
  return nullptr;
}

// Looks at the group's direct children; a chart inside a nested group is not found.
TGClass_DrawGDChart* FirstChartOf(const TGClass_GraphicGroup& AGroup) {
  const TGClass_GraphicObjects* objects = AGroup.GroupObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i)
    if (auto* chart = dynamic_cast<TGClass_DrawGDChart*>(objects->ElementAt(i))) return chart;
  return nullptr;
}

// The single-object frame's cache entry refers to the object without owning it: the cache is
// emptied on every path, also when connecting or a chart fails.
class TFrameCacheClearer {
 public:
  explicit TFrameCacheClearer(TGClass_SObjectFrame& AFrame) : FFrame(AFrame) {}
  // Asks the frame for its cache at the end of the scope, so a cache created while connecting is
  // emptied too.
  ~TFrameCacheClearer() {
    if (TGClass_VarnikObjectsCache* cache = FFrame.ObjectsCache()) cache->ClearCache();
  }
  TFrameCacheClearer(const TFrameCacheClearer&) = delete;
  TFrameCacheClearer& operator=(const TFrameCacheClearer&) = delete;

 private:
  TGClass_SObjectFrame& FFrame;
};

class TChartGraphicServices final : public IGraphicChartServices {
 public:
  std::optional<std::string> AreaClassification(TG_Varnik& AGraphic, const TG_Varnik& ARecord) const override {
    TGClass_GraphicGroup* group =
        FirstTopLevel<TGClass_GraphicGroup>(AGraphic, [](const TGClass_GraphicGroup&) { return true; });
    // The first group alone decides: if it holds no chart, the answer is nullopt even when a later
    // group has one.
    TGClass_DrawGDChart* chart = group != nullptr ? FirstChartOf(*group) : nullptr;
    if (chart == nullptr) return std::nullopt;
    return chart->CALC_AreaClassification(ARecord);
  }

  bool CalculateDataSequenceSeries(TG_Varnik& AGraphic, std::string_view ADatabaseName,
                                   TG_Varnik& AVarnikObject) const override {
    // The cast also accepts classes derived from the frame, so the identifier is compared as well.
    TGClass_SObjectFrame* frame = FirstTopLevel<TGClass_SObjectFrame>(
        AGraphic, [](const TGClass_SObjectFrame& AFrame) { return ElementIdent(AFrame) == GLOT_SObjectFrame; });
    auto* object = dynamic_cast<TGClass_VarnikObject*>(&AVarnikObject);
    if (frame == nullptr || object == nullptr) return false;
    // Stands before the connection so that an exception there still empties the cache, and after
    // the null check because it needs the frame.
    const TFrameCacheClearer clearer(*frame);
    frame->DATA_ConnectDSCalcObject(ADatabaseName, *object);
    bool result = false;
    const TGClass_GraphicObjects* children = frame->GroupObjects();
    // The chart call stands left of ||, so each chart is calculated even after one has returned
    // true; with result first, the later charts would be skipped.
    for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i)
      if (auto* chart = dynamic_cast<TGClass_DrawGDChart*>(children->ElementAt(i)))
        result = chart->CalculateDataSequence(*object) || result;
    return result;
  }

  std::optional<std::uint8_t> TextDrawOptionChartType(const TG_Varnik& AOption) const override {
    // An option without chart parameters above it gives nullopt, which keeps it apart from a chart
    // type of 0.
    const auto* params = AOption.GetParentClass<TGClass_GDChartParams>();
    if (params == nullptr) return std::nullopt;
    return static_cast<std::uint8_t>(params->ChartType());
  }
};

}  // namespace

void RegisterChartGraphicServices() { RegisterGraphicChartServices(std::make_unique<TChartGraphicServices>()); }

}  // namespace varnik
