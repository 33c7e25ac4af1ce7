// The selectors of the table model and the dictionary registration answering what the graphics'
// selector macros read (graphics lies beside the table model).
#pragma once

namespace varnik {

class IGraphicSelectorTexts;

// The selector class's and the program's dictionaries' answers (a concern of the frame data source).
IGraphicSelectorTexts& TableSelectorTexts();

}  // namespace varnik
