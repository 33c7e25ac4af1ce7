// The element collection of a graphic and of every group: list order is drawing order, read
// backwards the hit order; layers only filter. Items of any registered class may stand in it, a
// placeholder among them (it is counted, found and collected, never drawn, hit or changed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TWO_System;

// Class ID 116.
class TGClass_GraphicObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // A plain list of borrowed elements: appending changes neither an element's parent nor its owner.
  using TCollector = std::vector<TG_Varnik*>;

  // Each enumerator starts before the first element; Current is read after a true MoveNext.
  // Every element in list order, a group's children right after the group (one level: a
  // group inside a group is returned, its children are not).
  class TAllElementsEnumerator {
   public:
    explicit TAllElementsEnumerator(const TGClass_GraphicObjects& AObjects) : FObjects(AObjects) {}
    bool MoveNext();
    TG_Varnik* Current() const { return FCurrent; }

   private:
    const TGClass_GraphicObjects& FObjects;
    std::int32_t FElementIndex = -1;
    // -2 outside a group, -1 on the group itself, 0.. on its children.
    std::int32_t FChildIndex = -2;
    TG_Varnik* FCurrent = nullptr;
  };
  // The elements that pass a test, in order: the groups, and the single- and multi-object
  // frames.
  template <bool (*Passes)(const TG_Varnik&)>
  class TFilteredEnumerator {
   public:
    explicit TFilteredEnumerator(const TGClass_GraphicObjects& AObjects) : FObjects(AObjects) {}
    bool MoveNext() {
      while (++FIndex < FObjects.Count()) {
        FCurrent = FObjects.ElementAt(FIndex);
        if (FCurrent != nullptr && Passes(*FCurrent)) return true;
      }
      FCurrent = nullptr;
      return false;
    }
    TG_Varnik* Current() const { return FCurrent; }

   private:
    const TGClass_GraphicObjects& FObjects;
    std::int32_t FIndex = -1;
    TG_Varnik* FCurrent = nullptr;
  };
  static bool IsGroupElement(const TG_Varnik& AElement);
  static bool IsFrameElement(const TG_Varnik& AElement);
  using TGroupElementsEnumerator = TFilteredEnumerator<&IsGroupElement>;
  using TFrameElementsEnumerator = TFilteredEnumerator<&IsFrameElement>;
  // The views hand out a fresh enumerator on each request.
  template <class TEnumerator>
  class TElementsView {
   public:
    explicit TElementsView(const TGClass_GraphicObjects& AObjects) : FObjects(AObjects) {}
    TEnumerator GetEnumerator() const { return TEnumerator(FObjects); }

   private:
    const TGClass_GraphicObjects& FObjects;
  };
  using TAllElements = TElementsView<TAllElementsEnumerator>;
  using TGroupElements = TElementsView<TGroupElementsEnumerator>;
  using TFrameElements = TElementsView<TFrameElementsEnumerator>;

  TAllElements AllElements() const { return TAllElements(*this); }
  TGroupElements GroupElements() const { return TGroupElements(*this); }
  TFrameElements FrameElements() const { return TFrameElements(*this); }

  // Every element at every depth, in list order, each group's children after it.
  template <class F>
  void ForEachElementAtEveryDepth(F&& AVisit) const;

  // The element at a list index; null for an item that is no object.
  TG_Varnik* ElementAt(std::int32_t AIndex) const;

  TG_Varnik* ELEMENTS_FindMostLeft(const TGL_OTypes& ElTypes, bool OnlySelected) const;
  std::int32_t CountByType(TGL_OType WhatType) const;
  // Names compare ignoring ASCII case; two empty names are equal.
  TG_Varnik* FindByName(TGL_OType WhatType, std::string_view AName) const;
  TG_Varnik* FindByNameAndLayer(TGL_OType WhatType, std::string_view AName, std::int32_t ALayer) const;
  // A call made while this collection draws returns at once; the guard is cleared also when an
  // element raises (the error passes on).
  void DrawAll(TDeviceContext& DC, TG_Varnik* ParentClass, const TWO_System& World, const TGL_DrawOptions& DrawOptions);
  // Frees the items whose parent is not this collection: what elements appended while calculated.
  void DeleteGraphicSubElements();
  void CollectObjects(TCollector& ACollector, TGL_OType WhatType, std::int32_t ALayer) const;
  void CollectObjects(TCollector& ACollector, const TGL_OTypes& ElTypes) const;
  void CollectObjects(TCollector& ACollector, std::string_view AName) const;
  // ALayerList: layer numbers separated by ",".
  void CollectObjects(TCollector& ACollector, std::string_view AName, std::string_view ALayerList) const;
  void ChangeLayer(std::uint8_t NewLayer);
  // Rectangle tests take the left and top edges, not the right and bottom ones.
  TG_Varnik* GetSelectableGroupByMouse(bool CtrlPressed, const TPoint32& MousePos, std::int32_t ASelWide) const;
  TG_Varnik* GetSelectableElementByMouse(const TPoint32& MousePos, std::int32_t ASelWide, bool OnlySubElements) const;
  // Shown in the editor tree and deletable: on no section, site-plan or embedded-layout layer,
  // and on a visible layer or with a child on one. False outside a graphic.
  bool ElementIsShown(const TG_Varnik& AElement) const;

  // Not stored: set while the collection draws.
  bool InDrawToDevice = false;

  void InitProperties() override;
  void InitRuntime() override { InDrawToDevice = false; }
  void FreeRuntime() override { InDrawToDevice = false; }
  // 3094 "Group element" inside a group, else 3096 "Graphic element".
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // A shown element may be deleted; any other is refused with 2059.
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  void TreeViewUI_CreateChildNodes() override;
};

void ProvideGraphicObjectsClasses();

// ---- Template definitions ----

TGClass_GraphicObjects* GroupObjectsOf(const TG_Varnik& AElement);

template <class F>
void TGClass_GraphicObjects::ForEachElementAtEveryDepth(F&& AVisit) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* element = ElementAt(i);
    if (element == nullptr) continue;
    AVisit(*element);
    if (const TGClass_GraphicObjects* children = GroupObjectsOf(*element))
      children->ForEachElementAtEveryDepth(AVisit);
  }
}

}  // namespace varnik
