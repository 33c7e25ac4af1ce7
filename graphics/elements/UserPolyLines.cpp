// User polylines and their list: items, names and the area classification by regions.
#include "graphics/elements/UserPolyLines.h"

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

constexpr std::int32_t kPointsHelpID = 4050;
constexpr std::int32_t kSignDefsHelpID = 4053;
constexpr std::int32_t kSignColorsHelpID = 4055;
constexpr std::int32_t kOutlineHelpID = 4057;
// The factor keeps three decimals of the chart coordinates in the regions' integers.
constexpr double kRegionScale = 1000.0;

// Frees the regions on every way out of a classification.
class TRegionsGuard {
 public:
  // The regions exist exactly as long as the guard, so the list must outlive it.
  explicit TRegionsGuard(TGClass_UserPolyLines& AList) : FList(AList) { FList.PrepareRegions1000(); }
  ~TRegionsGuard() { FList.DeleteRegions1000(); }
  // Not copyable: a second guard would free the regions while the first still relies on them.
  TRegionsGuard(const TRegionsGuard&) = delete;
  TRegionsGuard& operator=(const TRegionsGuard&) = delete;

 private:
  TGClass_UserPolyLines& FList;
};

}  // namespace

// ---- User polyline ----

VARNIK_CLASS_DEFINE(TGClass_UserPolyLine, TG_Varnik, "TGClass_UserPolyLine")

void TGClass_UserPolyLine::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_PolyPoints>(PolyPointsIdent, 1);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 2);
  InitProperty<TG_PropertyString>(FormulaIdent);
  // The default of 2 is set only when InitProperty returns true; otherwise the value already there
  // is kept.
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
  InitVarnikClass<TGClass_PolyCurve>(PolyCurveIdent, 3);
  InitProperty<TG_PropertyByte>(AbsoluteCoordsIdent);
  InitProperty<TG_PropertyByte>(ClipPolyIdent);
}

void TGClass_UserPolyLine::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(PolyPoints(), kPointsHelpID);
  // The outline and its sign are checked step by step, since either may be missing; the help of
  // the parts that exist is still set.
  if (const TGClass_SignOutLine* signOutLine = SignOutLine()) {
    if (const TGClass_GraphicSign* sign = signOutLine->Sign()) {
      SetHelpClassIDOf(sign->SignDefs(), kSignDefsHelpID);
      SetHelpClassIDOf(sign->Colors(), kSignColorsHelpID);
    }
    SetHelpClassIDOf(signOutLine->OutLine(), kOutlineHelpID);
  }
}

// An unnamed polyline shows a general resource text, so that it never appears with an empty
// caption.
std::string TGClass_UserPolyLine::GetUserClassName() const {
  const std::string name = Name();
  return name.empty() ? GetResourceText(kMsgSurfaces) : name;
}

TGClass_PolyPoints* TGClass_UserPolyLine::PolyPoints() const {
  return ChildAs<TGClass_PolyPoints>(*this, PolyPointsIdent);
}

TGClass_SignOutLine* TGClass_UserPolyLine::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

TGClass_PolyCurve* TGClass_UserPolyLine::PolyCurve() const { return ChildAs<TGClass_PolyCurve>(*this, PolyCurveIdent); }

// ---- The list ----

VARNIK_CLASS_DEFINE(TGClass_UserPolyLines, TG_Varnik, "TGClass_UserPolyLines")

void TGClass_UserPolyLines::InitProperties() { LoadClassCollection(TGClass_UserPolyLine::StaticVarnikClass()); }

void TGClass_UserPolyLines::InitRuntime() {
  TG_Varnik::InitRuntime();
  NullPoly = nullptr;
}

void TGClass_UserPolyLines::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the assignments after it would be overwritten in the
  // other order.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UserPolyLine::StaticVarnikClass();
  options.PropsMsg = 201;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

std::string TGClass_UserPolyLines::GetUserClassName() const { return GetResourceText(kMsgAreas); }

// An index outside 0 to Count() - 1 gives null, not an error, and the loops below test for null
// before using an item.
TGClass_UserPolyLine* TGClass_UserPolyLines::UserPolyLine(std::int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return MemberAs<TGClass_UserPolyLine>(*this, Index);
}

TGClass_UserPolyLine* TGClass_UserPolyLines::AddUserPolyLine() {
  return InsertItem(TG_Varnik::CreateWithParent<TGClass_UserPolyLine>(this));
}

// Builds the region of each area that has a point list and notes in NullPoly the first area whose
// list is empty. NullPoly only points to an item of this list, and it is looked up anew at each
// call. Pair each call with DeleteRegions1000, as TRegionsGuard does.
void TGClass_UserPolyLines::PrepareRegions1000() {
  NullPoly = nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_UserPolyLine* area = UserPolyLine(i);
    TGClass_PolyPoints* points = area != nullptr ? area->PolyPoints() : nullptr;
    if (points == nullptr) continue;
    points->CreatePolyRegion1000();
    if (NullPoly == nullptr && points->Count() == 0) NullPoly = area;
  }
}

// Frees the regions only; NullPoly keeps its value until the next preparing or InitRuntime.
void TGClass_UserPolyLines::DeleteRegions1000() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_UserPolyLine* area = UserPolyLine(i);
    if (TGClass_PolyPoints* points = area != nullptr ? area->PolyPoints() : nullptr) points->FreePolyRegion1000();
  }
}

// Gives the name of the first area in list order that contains the point, so where areas overlap
// the earlier one wins. The regions are built and freed within each call, which makes the cost of
// one point grow with the whole list.
std::string TGClass_UserPolyLines::ClassifyPoint(double X, double Y) {
  // The point is scaled by the regions' factor to be comparable with them: 12.3456 becomes 12346.
  // With 32-bit integers this covers coordinates up to about 2.1 million either way.
  const TPoint32 position{RoundHalfEvenInt32(X * kRegionScale), RoundHalfEvenInt32(Y * kRegionScale)};
  const TRegionsGuard regions(*this);
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_UserPolyLine* area = UserPolyLine(i);
    const TGClass_PolyPoints* points = area != nullptr ? area->PolyPoints() : nullptr;
    // An area may have no region even after the preparing, so the pointer is tested before use.
    if (points != nullptr && points->PolyRegion1000 && points->PolyRegion1000->Contains(position)) return area->Name();
  }
  // No area contains the point. An unnamed area that does contain it gives the same empty text,
  // and NullPoly is not consulted here.
  return {};
}

}  // namespace varnik
