// Start-up of the quick view: the selector classes and the services they give the layouts and
// the graphics.
#pragma once

namespace varnik {

class IGraphicQuickViewVariables;

// Offers the quick-view classes to the class registry and registers their services.
void ProvideQuickViewClasses();
// The graphic's calculated variables that its live selectors add (a drawing extension).
IGraphicQuickViewVariables& QuickViewSelectorVariables();

}  // namespace varnik
