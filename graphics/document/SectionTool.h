// The section tool of a graphic: the layer ranges picked in the log columns of a cross-section,
// one item per column ordered by the column's left edge, and the closed outline and fill sign
// of the area that connects them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/SignRecords.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TGClass_GraphicPage;
class TGClass_PolyPoints;
class TGClass_SignOutLine;

class TGO_SectionToolItem {
 public:
  TG_Varnik* GraphicElement = nullptr;  // the log column, not owned
  TGL_RightInfo RightInfo;
  TLayerSign LayerSign{};
  std::string SignTab;
  TLayerSignType SignMergeTRC = dlogst_auto;
  std::int32_t BreakProz = 0;
};

// Orders by the left edge of the chosen range; items with equal edges keep their insertion order.
struct TGO_SectionToolItemComparer {
  bool operator()(const TGO_SectionToolItem& A, const TGO_SectionToolItem& B) const {
    return A.RightInfo.RightRect.left < B.RightInfo.RightRect.left;
  }
};

class TGO_SectionTool {
 public:
  void Reset();
  TGO_SectionToolItem& Add(std::unique_ptr<TGO_SectionToolItem> AItem);
  void Remove(const TGO_SectionToolItem& AItem);
  // A range changed in place may have moved its left edge.
  void Resort();
  TGO_SectionToolItem* FindItem(const TG_Varnik* AGraphicElement) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(SectionToolItems.size()); }
  TGO_SectionToolItem& Item(std::int32_t AIndex) const { return *SectionToolItems[static_cast<std::size_t>(AIndex)]; }

  // Top edges left to right, then bottom edges back, by the connect mode of the editor options.
  void FillPolyPoints(const TGClass_GraphicPage& GraphicPage, TGClass_PolyPoints& PolyPoints) const;
  bool CheckAutoConnect2() const;
  // A vector fill from the first item's layer; true on success.
  bool PrepareConnection(TGClass_SignOutLine& ResSign);

  std::vector<std::unique_ptr<TGO_SectionToolItem>> SectionToolItems;
  bool ToolStarted = false;
  bool AutoFillOK = false;
};

}  // namespace varnik
