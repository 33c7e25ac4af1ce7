// The element base class 110 as far as the document calls it, the group interface, and the
// reading of an element's position record by item number: an element whose class is still a
// placeholder is counted, found and collected by that record, and neither drawn, hit nor changed.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TGClass_GraphicObjects;
class TWO_System;

// Implemented by the group elements and the object frames derived from them.
class IVarnikGraphicGroup {
 public:
  virtual TGClass_GraphicObjects* GetGroupObjects() const = 0;

 protected:
  ~IVarnikGraphicGroup() = default;
};

// Class ID 110, abstract: the base of every drawing element. The operations answer false or
// nothing here; the element classes give them their work.
class TGClass_GraphicElementar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BasicIdent = 1 };

  // The position record (item 1).
  TG_Varnik* GetBasic() const;

  // Draws the element when its tests pass; with ParentClass it fills that export model instead.
  virtual bool CheckDraw(TDeviceContext& DC, TG_Varnik* ParentClass, const TWO_System& World,
                         const TGL_DrawOptions& Options);
  virtual bool IsSelectableOnPoint(const TPoint32& APoint, std::int32_t ASelWide);
  virtual void ChangeLayer(std::uint8_t NewLayer, bool OnlyIfSelected);
  virtual void PageSizeChanged(std::int32_t OldWidth, std::int32_t OldHeight, std::int32_t NewWidth,
                               std::int32_t NewHeight);
  virtual bool PageSizeCanChange(std::int32_t OldWidth, std::int32_t OldHeight, std::int32_t NewWidth,
                                 std::int32_t NewHeight);
  virtual void ClearScreenBuffer();

  // Not stored: the element rectangle in paper units.
  TRect32 ExtR{};
};

// The items of the position record that the document reads.
enum TElementPositionIdent : std::int32_t {
  kPositionIdentIdent = 1,
  kPositionSelectedIdent = 2,
  kPositionLayerIdent = 3,
  kPositionXPosIdent = 5,
  kPositionElementNameIdent = 17
};

// Null for a placeholder (or any object that is no element).
TGClass_GraphicElementar* AsGraphicElement(TG_Varnik* AElement);
// The position record of a built element or a placeholder; null when it has none.
TG_Varnik* PositionRecordOf(const TG_Varnik& AElement);
// The record's values, 0, false or empty without one.
std::uint16_t ElementIdent(const TG_Varnik& AElement);
bool ElementSelected(const TG_Varnik& AElement);
std::uint8_t ElementLayer(const TG_Varnik& AElement);
std::int32_t ElementXPos(const TG_Varnik& AElement);
std::string ElementName(const TG_Varnik& AElement);

// The children of a group element; null for any other item.
TGClass_GraphicObjects* GroupObjectsOf(const TG_Varnik& AElement);

void ProvideGraphicElementClasses();

}  // namespace varnik
