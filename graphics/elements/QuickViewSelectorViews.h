// What the graphic elements ask of the quick-view selectors they handle. The selector classes
// live above the graphics library; elements reach them through these views, or by class ID
// and item number where a selector has no view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"

namespace varnik {

class IElementScaleParams;
class TGClass_GraphicElementar;
class TG_Varnik;

// A collection of element references (class 1050): an element adds itself, with a detail
// object or none, under a name a user picks from.
class IQVElementReferences {
 public:
  virtual void AddElementReference(std::string_view AReferenceName, TGClass_GraphicElementar* AElementarReference,
                                   TG_Varnik* ADetailReference) = 0;

 protected:
  ~IQVElementReferences() = default;
};

// The selector of a text element's text (class 499).
class IQVCTextSelector {
 public:
  virtual ~IQVCTextSelector() = default;
  // The one element the selector works on; none until a reference is chosen.
  virtual TGClass_GraphicElementar* ReferencedElement() const = 0;
  virtual std::string SelectorText() const = 0;
  virtual void SetSelectorText(std::string_view AText, bool AAsRTF) = 0;
};

// ---- The vertical scale of the object frames (class 447, item 1 its scale) ----

bool IsVerScaleSelector(const TG_Varnik& Config);
// Copies the frame's scale into the selector.
void PrepareVerScaleSelector(const IElementScaleParams& AScaleParams, TG_Varnik& Config);
// A user break follows the scale (new over old, kept only when positive), then the scale is
// set; the caller recalculates its frame.
void ApplyVerScaleSelector(IElementScaleParams& AScaleParams, const TG_Varnik& Config);

}  // namespace varnik
