// The range legend: containment by the tolerant comparison, the entries' names and validity.
#include "drawings/legends/RangeLegend.h"

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/NumberText.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

constexpr std::uint32_t kRangesCollectionFrameOption = 9;

int CompareValues(double a, double b) { return CompareFloatNaN(a, b, 0); }

std::string BoundName(TRangeLegendItemComp state, const char* strict, const char* inclusive, double value) {
  if (state == trltc_no) return {};
  return std::string(state == trltc_notEqual ? strict : inclusive) + " " + FloatToStrLocal(value);
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_RangeLegendItem, TG_Varnik, "TGClass_RangeLegendItem")

void TGClass_RangeLegendItem::InitProperties() {
  if (InitProperty<TG_PropertyByte>(MinStateIdent)) SetMinState(trltc_Equal);
  InitProperty<TG_PropertyReal>(MinValueIdent);
  if (InitProperty<TG_PropertyByte>(MaxStateIdent)) SetMaxState(trltc_notEqual);
  InitProperty<TG_PropertyReal>(MaxValueIdent);
  InitVarnikClass<TGClass_GraphicSign>(SignIdent);
}

std::string TGClass_RangeLegendItem::GetUserClassName() const {
  const std::string lower = BoundName(MinState(), ">", ">=", MinValue());
  const std::string upper = BoundName(MaxState(), "<", "<=", MaxValue());
  if (lower.empty() || upper.empty()) return lower + upper;
  return lower + "  " + GetResourceText(kMsgAnd) + "  " + upper;
}

bool TGClass_RangeLegendItem::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  const bool noBound = MinState() == trltc_no && MaxState() == trltc_no;
  const bool equalBounds =
      MinState() != trltc_no && MaxState() != trltc_no && CompareValues(MinValue(), MaxValue()) == 0;
  if (!noBound && !equalBounds) return true;
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = GetResourceText(kMsgRangeInvalid);
  return false;
}

TGClass_GraphicSign* TGClass_RangeLegendItem::Sign() const { return ChildAs<TGClass_GraphicSign>(*this, SignIdent); }

bool TGClass_RangeLegendItem::Contains(double Value) const {
  const int toMin = CompareValues(Value, MinValue());
  const int toMax = CompareValues(Value, MaxValue());
  switch (MinState()) {
    case trltc_notEqual: if (toMin <= 0) return false; break;
    case trltc_Equal: if (toMin < 0) return false; break;
    default: break;
  }
  switch (MaxState()) {
    case trltc_notEqual: if (toMax >= 0) return false; break;
    case trltc_Equal: if (toMax > 0) return false; break;
    default: break;
  }
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_RangeLegendItems, TG_Varnik, "TGClass_RangeLegendItems")

void TGClass_RangeLegendItems::InitProperties() { LoadClassCollection(TGClass_RangeLegendItem::StaticVarnikClass()); }

std::string TGClass_RangeLegendItems::GetUserClassName() const { return GetResourceText(kMsgLegend); }

void TGClass_RangeLegendItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_RangeLegendItem::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kRangesCollectionFrameOption);
  options.PropsMsg = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

TGClass_RangeLegendItem* TGClass_RangeLegendItems::FindLegendItem(double Value) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (auto* item = MemberAs<TGClass_RangeLegendItem>(*this, i); item != nullptr && item->Contains(Value)) return item;
  return nullptr;
}

TGClass_GraphicSign* TGClass_RangeLegendItems::FindLegendSign(double Value) const {
  const TGClass_RangeLegendItem* item = FindLegendItem(Value);
  return item != nullptr ? item->Sign() : nullptr;
}

}  // namespace varnik
