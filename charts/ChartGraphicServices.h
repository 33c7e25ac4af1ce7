// The charts' answers to the graphic's chart questions (area classification, data-sequence
// series, the chart type of a text draw option), registered at start-up.
#pragma once

namespace varnik {

void RegisterChartGraphicServices();

}  // namespace varnik
