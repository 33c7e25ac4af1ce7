// The multi-selection of a graphic (class 162): the elements selected together, which group
// commands they allow, their common extent and layer, and their anchoring set at once. In an
// editor it is a tree node with two child nodes, the group functions (164) and the anchors (1055).
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

class TGClass_Graphic;

// Class ID 164: the tree node of the group commands.
class TGClass_MultiObjectsGrp : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 1055: the tree node of the anchor settings.
class TGClass_MultiAnchorsGrp : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 162. A group is an element with children (class 117 and what derives from it, the
// object frames among them); an element lies inside a group when a group is among its
// ancestors below its graphic.
class TGClass_MultiSelectedObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GroupFunctionsIdent = 1, GroupAnchorsIdent };

  TGClass_MultiObjectsGrp* GroupFunctions() const;
  TGClass_MultiAnchorsGrp* GroupAnchors() const;

  // The selected elements in selection order, borrowed: the graphic fills the list and it never
  // frees an element.
  TGClass_GraphicObjects::TCollector SelectedObjects;

  // The graphic above the first selected element; null when none is selected.
  TGClass_Graphic* GetParentGraphic() const;
  // Each Can... answers false with C = 0 when nothing is selected.
  bool CanCreateGroup(std::int32_t& C) const;
  bool CanDestroyGroup(std::int32_t& C) const;
  bool CanDisableGrpElements(std::int32_t& C) const;
  bool CanEnableGrpElements(std::int32_t& C) const;
  bool CanJoinGroups(std::int32_t& C) const;
  // The union of the selected elements' extents; false and an empty rectangle without any.
  bool GetExtRSumme(TRect32& ARect) const;
  bool HasElementsInGroup() const;
  void SetAnchorType(TGraphicAnchorType AAnchorType, bool ADynamic);
  // The first element's layer name and number; message 3116 and -1 when the selection spans
  // layers, an empty name and -1 when nothing is selected.
  std::string GetMultiSelectedLayerName(std::int32_t& LayerNumber) const;

  void InitProperties() override;
  void FreeRuntime() override { SelectedObjects.clear(); }
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void InitHelp() override;
  TG_Varnik* TreeViewUI_DefaultClass() override { return GroupFunctions(); }
  void TreeViewUI_CreateChildNodes() override;
};

// A group is among the element's ancestors below its graphic.
bool LiesInGroup(const TG_Varnik& AElement);

void ProvideMultiSelectionClasses();

}  // namespace varnik
