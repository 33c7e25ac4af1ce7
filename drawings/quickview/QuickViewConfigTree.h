// The selector tree (449): every quick-view selector class once, grouped by the kind of element
// it serves, as the editor shows a graphic's offered classes. An editing aid built at run time:
// no server path builds it and it is never stored (its data-sequence group has no class ID).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

// Each group holds one instance of every selector class of its group as its numbered items; a
// member's SortID orders it in the tree (0: not shown) and its StateIndex is its check state.
#define VARNIK_QVC_TREE_GROUP(ClassType, ...)                                                             \
  class ClassType : public TG_Varnik {                                                                    \
    VARNIK_CLASS_DECLARE()                                                                                \
                                                                                                          \
   public:                                                                                                \
    void InitProperties() override;                                                                       \
    std::string GetUserClassName() const override;                                                        \
    void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override; \
    __VA_ARGS__                                                                                           \
  };

VARNIK_QVC_TREE_GROUP(TGClass_QVC_Scales)          // 466 "Scales"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_Texts)           // 490 "Labeling"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_DataSeq)         // no class ID, "Data sequence"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_Reports)         // 469 "Reports"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_TimeLines)       // 468 "Time series"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_Selections)      // 501 "Selection"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_XYChart)         // 541 "XY-diagram"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_SchoellerChart)  // 902 "Schoeller diagram"
// 1075 "Site plan": the scale selector, and the coordinates only for a geothermal graphic.
VARNIK_QVC_TREE_GROUP(TGClass_QVC_Siteplan, void TreeViewUI_CreateChildNodes() override;)
VARNIK_QVC_TREE_GROUP(TGClass_QVC_Layout)          // 1056 "Layout"
VARNIK_QVC_TREE_GROUP(TGClass_QVC_EGIS)            // 1369 "Map"

#undef VARNIK_QVC_TREE_GROUP

// Class ID 449: the groups as items 1 to 11.
class TGClass_QVConfigTree : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Message 3512 "Layout interfaces".
  std::string GetUserClassName() const override;
  // Never copied to the clipboard.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The data-sequence group, the third of the tree: it has no class ID and is not registered, so
  // it lives beside the items, never written with the tree's stored or text forms.
  TG_Varnik* DataSequenceGroup() const { return FDataSeq.get(); }

  // Only inside a graphic. Every member with a StateIndex other than -1 gets 1 (offered,
  // handled), 2 (not offered, handled), 3 (offered, not handled) or 4 (neither).
  void SetCheckState();
  // The view switched NodeClass's check state to Idx: 1 offers the class (once), 2 and 4 take
  // the offer back, 3 changes nothing. Only inside a graphic.
  void TreeViewUI_ToggleNodeState(TG_Varnik* NodeClass, std::int32_t Idx);
  using TG_Varnik::TreeViewUI_ToggleNodeState;

 private:
  std::unique_ptr<TG_Varnik> FDataSeq;
};

void ProvideQuickViewConfigTreeClasses();

}  // namespace varnik
