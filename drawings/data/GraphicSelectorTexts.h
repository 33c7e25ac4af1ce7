// The selectors of the table model and the dictionary registration answering what the graphics'
// selector macros read (graphics lies beside the table model).
#pragma once

#include "graphics/document/GraphicSelectorTexts.h"
#include "model/tables/Selectors.h"

namespace varnik {

// The selector class's and the program's dictionaries' answers (a concern of the frame data source).
IGraphicSelectorTexts& TableSelectorTexts();

// Offers the selectors the selections found to the graphic, in their order, each with its class.
void AppendQVSelectors(const TQuickConfigList& AFound, TQVSelectorList& AList);

}  // namespace varnik
