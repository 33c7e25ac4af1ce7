// Stored statistic settings: declarations with their defaults and the method captions.
#include "drawings/dataseq/DataSequenceStatistics.h"

#include <array>

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// By method ordinal; lin_transformation has no caption of its own.
constexpr std::array<std::uint16_t, 5> kMethodCaptions{6152, 6148, 6149, 1425, 4954};

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DataSeqStatistic, TG_Varnik, "TGClass_DataSeqStatistic")

void TGClass_DataSeqStatistic::InitProperties() {
  // The default is written only when InitProperty returns true, so a property for which it returns
  // false keeps the value it has. CombineField and Tolerance below follow the same pattern, which
  // makes lin_trend, the ground unit macro and 5 starting values and not forced ones.
  if (InitProperty<TG_PropertyByte>(StatisticMethodIdent)) SetStatisticMethod(lin_trend);
  InitBooleanDefault(*this, CombinePerGUIdent, false);
  if (InitProperty<TG_PropertyString>(CombineFieldIdent)) SetPVString(CombineFieldIdent, "$V1GROUND.GROUNDUNIT$");
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 1);
  if (InitProperty<TG_PropertyInt16>(ToleranceIdent)) SetPVInt16(ToleranceIdent, 5);
}

std::string TGClass_DataSeqStatistic::GetUserClassName() const {
  // The stored byte is cast to the enum without a range check, so the index is tested against the
  // table before use. Method 3, lin_trend, picks caption 1425, while 5, lin_transformation, lies
  // just past the five entries and takes the general caption.
  const std::size_t method = StatisticMethod();
  return GetResourceText(method < kMethodCaptions.size() ? kMethodCaptions[method] : kMsgStatisticFunction);
}

TGClass_SignOutLine* TGClass_DataSeqStatistic::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

VARNIK_CLASS_DEFINE(TGClass_DataSeqStatistics, TG_Varnik, "TGClass_DataSeqStatistics")

void TGClass_DataSeqStatistics::InitProperties() { LoadClassCollection(TGClass_DataSeqStatistic::StaticVarnikClass()); }

// Adds one statistic when the collection has none, in keeping with the MinItemCount of 1 set in
// GetCollectionClassInfo. The sort IDs are set afterwards so that the added member is covered too.
void TGClass_DataSeqStatistics::AfterInitProperties() {
  if (Count() == 0) AddClassToCollection(TGClass_DataSeqStatistic::StaticVarnikClass());
  SetSortIDsByOrder();
}

void TGClass_DataSeqStatistics::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the settings below then go on top of what it set.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption.Include(tcfb_onlymovedeletebuttons);
  options.CollectionClass = &TGClass_DataSeqStatistic::StaticVarnikClass();
  options.PropsMsg = kMsgPropertiesChanged;
  options.MinItemCount = 1;
}

TGClass_DataSeqStatistic* TGClass_DataSeqStatistics::Statistic(std::int32_t index) const {
  return MemberAs<TGClass_DataSeqStatistic>(*this, index);
}

VARNIK_CLASS_DEFINE(TGClass_DataSeqStatisticOptions, TG_Varnik, "TGClass_DataSeqStatisticOptions")

void TGClass_DataSeqStatisticOptions::InitProperties() {
  InitVarnikClass<TGClass_DataSeqStatistics>(DataSeqStatisticsIdent, 1);
}

TGClass_DataSeqStatistics* TGClass_DataSeqStatisticOptions::DataSeqStatistics() const {
  return ChildAs<TGClass_DataSeqStatistics>(*this, DataSeqStatisticsIdent);
}

void ProvideDataSequenceStatisticClasses() {
  // The numbers in each list are the property idents of the class, and the type names repeat those
  // used in InitProperties: Tolerance is 5 and TG_PropertyInt16 in both places. A property added
  // or changed there has to be changed here as well. The collection lists its member type under 0.
  ProvideLogParameterClass(772, TGClass_DataSeqStatistic::StaticVarnikClass(),
                           {{1, "StatisticMethod", "TG_PropertyByte"}, {2, "CombinePerGU", "TG_PropertyBoolean"},
                            {3, "CombineField", "TG_PropertyString"}, {4, "SignOutLine", "TGClass_SignOutLine"},
                            {5, "Tolerance", "TG_PropertyInt16"}});
  ProvideLogParameterClass(773, TGClass_DataSeqStatistics::StaticVarnikClass(),
                           {{0, "Statistic", "TGClass_DataSeqStatistic"}});
  ProvideLogParameterClass(774, TGClass_DataSeqStatisticOptions::StaticVarnikClass(),
                           {{1, "DataSeqStatistics", "TGClass_DataSeqStatistics"}});
}

}  // namespace varnik
