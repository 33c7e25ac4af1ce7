// The time-line series collection and the aggregation preferences: items, defaults and
// registration.
#include "charts/timeline/TimeLineSeries.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// ---- Aggregation preferences ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineAggregation, TG_Varnik, "TGClass_GDTimeLineAggregation")

void TGClass_GDTimeLineAggregation::InitProperties() {
  InitVarnikClass<TGClass_IDList>(SourceSeriesIdent);
  // A default is written only where InitProperty returns true, so an item for which it returns
  // false keeps the value it has. The same pattern guards the aggregation type below.
  if (InitProperty<TG_PropertyByte>(StatisticTypeIdent)) SetStatisticType(tsm_Mean);
  if (InitProperty<TG_PropertyByte>(AggregationTypeIdent)) SetAggregationType(tlago_EqualTimeStamp);
}

std::string TGClass_GDTimeLineAggregation::GetUserClassName() const { return GetResourceText(kMsgAggregation); }

// The list holds 1-based SortIDs, not indices: CalcAggregation subtracts 1 before it asks the
// collection for a series, so ID 1 means Serie(0).
TGClass_IDList* TGClass_GDTimeLineAggregation::GetSourceSeries() const {
  return ChildAs<TGClass_IDList>(*this, SourceSeriesIdent);
}

// ---- Series collection ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineSeries, TG_Varnik, "TGClass_GDTimeLineSeries")

// The series class is asked of the registry: it is registered before any collection is made.
void TGClass_GDTimeLineSeries::InitProperties() { LoadClassCollection(RegisteredClassOf(kGDTimeLineSerieClassID)); }

std::string TGClass_GDTimeLineSeries::GetUserClassName() const { return GetResourceText(kMsgTimeSeries); }

void TGClass_GDTimeLineSeries::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so the values set here win. Calling it last could
  // overwrite them.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  // The options keep a pointer to the registered class, the same one that InitProperties loads the
  // collection with. Both have to name the same class ID, or the members offered would differ from
  // the members loaded.
  options.CollectionClass = &RegisteredClassOf(kGDTimeLineSerieClassID);
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgSeriesHint;
  options.MinItemCount = 0;
}

void ProvideTimeLineSeriesClasses() {
  ProvideVarnikClass(kGDTimeLineSeriesClassID, TGClass_GDTimeLineSeries::StaticVarnikClass(), {.ImageIndex = 58});
  ProvideVarnikClass(kGDTimeLineAggregationClassID, TGClass_GDTimeLineAggregation::StaticVarnikClass(),
                     {.ImageIndex = 70});
  RegisterVarnikAttributes(TGClass_GDTimeLineSeries::StaticVarnikClass(),
                           {{0, "GDTimeLineSerie", "TGClass_GDTimeLineSerie"}});
  // The numbers repeat the item idents of the aggregation's enum: 1 SourceSeriesIdent, 2
  // StatisticTypeIdent, 3 AggregationTypeIdent. As the idents are stored, a new item takes a new
  // number, here and in the enum together.
  RegisterVarnikAttributes(TGClass_GDTimeLineAggregation::StaticVarnikClass(),
                           {{1, "SourceSeries", "TGClass_IDList"}, {2, "StatisticType", "TG_PropertyByte"},
                            {3, "AggregationType", "TG_PropertyByte"}});
}

}  // namespace varnik
