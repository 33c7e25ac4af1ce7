// The section tool's items and the outline and sign of the area that connects them.
#include "graphics/document/SectionTool.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/text/TextCase.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

// Keeps the picked column ranges sorted by their left edge and turns them into one closed outline
// and one fill sign. FillPolyPoints walks the items forward along the top edges and then back
// along the bottom edges, and the connect mode decides which corners or centres it takes.
// PrepareConnection looks at the first and last item alone and leaves a second result in
// AutoFillOK. Both depend on the order that Add and Resort keep, so after a range was edited in
// place Resort has to run first.
void TGO_SectionTool::Reset() {
  SectionToolItems.clear();
  ToolStarted = false;
}

TGO_SectionToolItem& TGO_SectionTool::Add(std::unique_ptr<TGO_SectionToolItem> AItem) {
  // The binary search needs a list that is already sorted. It finds the place behind equal edges:
  // a new left edge 20 added to 10, 20, 20, 30 goes in at index 3.
  const auto at = std::upper_bound(SectionToolItems.begin(), SectionToolItems.end(), AItem,
                                   [](const auto& a, const auto& b) { return TGO_SectionToolItemComparer()(*a, *b); });
  // The returned reference outlives later insertions, since the vector moves the owning pointers
  // and not the items.
  return **SectionToolItems.insert(at, std::move(AItem));
}

void TGO_SectionTool::Remove(const TGO_SectionToolItem& AItem) {
  // Items are matched by address, not by content. The match is destroyed here, so the caller's
  // reference must not be used afterwards.
  std::erase_if(SectionToolItems, [&AItem](const auto& item) { return item.get() == &AItem; });
}

void TGO_SectionTool::Resort() {
  // A stable sort keeps items with equal edges in their present order, as Add does.
  std::stable_sort(SectionToolItems.begin(), SectionToolItems.end(),
                   [](const auto& a, const auto& b) { return TGO_SectionToolItemComparer()(*a, *b); });
}

TGO_SectionToolItem* TGO_SectionTool::FindItem(const TG_Varnik* AGraphicElement) const {
  for (const auto& item : SectionToolItems)
    if (item->GraphicElement == AGraphicElement) return item.get();
  return nullptr;
}

namespace {

struct TItemEdges {
  std::int32_t L, R, T, B, M;
};

TItemEdges EdgesOf(const TGO_SectionToolItem& AItem) {
  const TRect32& r = AItem.RightInfo.RightRect;
  // The centre is the left edge plus half the width, rounded down: 10 and 15 give 12.
  return {r.left, r.right, r.top, r.bottom, r.left + (r.right - r.left) / 2};
}

enum class TItemPlace { First, Middle, Last };

using TPointAppender = void (*)(const TGClass_GraphicPage&, TGClass_PolyPoints&, std::int32_t, std::int32_t);

void Append(const TGClass_GraphicPage& APage, TGClass_PolyPoints& APoints, std::int32_t X, std::int32_t Y) {
  APoints.AddPoint(X, Y, APage.GetWX(X), APage.GetWY(Y), false);
}

// Adds an item's share of the top edge. The last item also adds its lower end, because the way
// back starts at the item before it.
void ForwardPoints(const TGClass_GraphicPage& APage, TGClass_PolyPoints& P, std::uint8_t AMode, TItemPlace APlace,
                   const TItemEdges& e) {
  const auto add = [&](std::int32_t x, std::int32_t y) { Append(APage, P, x, y); };
  switch (AMode) {
    case 1:
      // Mode 1 spans the gaps between columns: it leaves the first item at its right edge and
      // reaches the last one at its left edge.
      if (APlace == TItemPlace::First) add(e.R, e.T);
      else if (APlace == TItemPlace::Middle) add(e.L, e.T), add(e.R, e.T);
      else add(e.L, e.T), add(e.L, e.B);
      break;
    case 2:
      add(e.M, e.T);
      if (APlace == TItemPlace::Last) add(e.M, e.B);
      break;
    case 3:
      if (APlace == TItemPlace::First) add(e.L, e.T);
      else if (APlace == TItemPlace::Middle) add(e.M, e.T);
      else add(e.R, e.T), add(e.R, e.B);
      break;
    // Any other mode value takes the full width of each item.
    default:
      add(e.L, e.T), add(e.R, e.T);
      if (APlace == TItemPlace::Last) add(e.R, e.B), add(e.L, e.B);
      break;
  }
}

// Adds an item's share of the bottom edge, right to left. In each mode the first item ends on the
// very point ForwardPoints began with, which closes the outline.
void BackwardPoints(const TGClass_GraphicPage& APage, TGClass_PolyPoints& P, std::uint8_t AMode, bool AFirst,
                    const TItemEdges& e) {
  const auto add = [&](std::int32_t x, std::int32_t y) { Append(APage, P, x, y); };
  switch (AMode) {
    case 1:
      if (AFirst) add(e.R, e.B), add(e.R, e.T);
      else add(e.R, e.B), add(e.L, e.B);
      break;
    case 2:
      add(e.M, e.B);
      if (AFirst) add(e.M, e.T);
      break;
    case 3:
      if (AFirst) add(e.L, e.B), add(e.L, e.T);
      else add(e.M, e.B);
      break;
    default:
      add(e.R, e.B), add(e.L, e.B);
      if (AFirst) add(e.L, e.T);
      break;
  }
}

}  // namespace

void TGO_SectionTool::FillPolyPoints(const TGClass_GraphicPage& GraphicPage, TGClass_PolyPoints& PolyPoints) const {
  const std::uint8_t mode = GraphicEditOptions().SectionToolConnectMode;
  const std::int32_t n = Count();
  // Item 0 counts as the first even when it is the only one.
  for (std::int32_t i = 0; i < n; ++i) {
    const TItemPlace place = i == 0 ? TItemPlace::First : i == n - 1 ? TItemPlace::Last : TItemPlace::Middle;
    ForwardPoints(GraphicPage, PolyPoints, mode, place, EdgesOf(Item(i)));
  }
  // With two items in mode 2, centred at 50 and 150, the x values run 50, 150, 150 on the way out
  // and 50, 50 on the way back.
  for (std::int32_t i = n - 2; i >= 0; --i) BackwardPoints(GraphicPage, PolyPoints, mode, i == 0, EdgesOf(Item(i)));
}

bool TGO_SectionTool::CheckAutoConnect2() const { return GraphicEditOptions().SectionToolAutoConnect && Count() == 2; }

bool TGO_SectionTool::PrepareConnection(TGClass_SignOutLine& ResSign) {
  // Cleared before any return, so that a failed call does not leave the answer of an earlier one
  // standing.
  AutoFillOK = false;
  if (Count() < 2) return false;
  try {
    const TGO_SectionToolItem& first = Item(0);
    const TGO_SectionToolItem& last = Item(Count() - 1);
    // Not const like lastSign, since the second layer's sign may be merged into it below.
    TDrawSign firstSign = first.LayerSign.CreateMainSign(0);
    const TDrawSign lastSign = last.LayerSign.CreateMainSign(0);
    TGClass_GraphicSign* sign = ResSign.Sign();
    TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
    if (defs == nullptr) return false;
    defs->SetSignType(FTGL_Vector);
    defs->SetSignTab(first.SignTab);
    // The result carries the first item's sign table only, so the last layer's sign is considered
    // just when both tables have the same name. Otherwise the first layer's sign is used alone.
    if (SameTextAscii(first.SignTab, last.SignTab)) {
      if (firstSign.EqualWith(lastSign)) {
        AutoFillOK = GraphicEditOptions().SectionToolAutoFill;
      } else if (firstSign.MainSignC == 1 && lastSign.MainSignC == 1) {
        // One sign of each layer, both at the same density.
        firstSign.MainSign[0].Quantity = 3;
        // First layer sign 7 and last layer sign 12 become the pair 7 and 12, each with quantity
        // 3.
        firstSign.MainSign[1] = {lastSign.MainSign[0].Index, 3};
        firstSign.MainSign[2].Index = 0;
        firstSign.MainSign[3].Index = 0;
        firstSign.MainSignC = 2;
      }
    }
    sign->BuildFromDrawSign(firstSign);
    return true;
  } catch (const std::exception&) {
    // ResSign may already have its type and table set at this point, so callers go by the return
    // value.
    return false;
  }
}

}  // namespace varnik
