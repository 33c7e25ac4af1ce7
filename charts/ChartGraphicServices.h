// The charts' answers to the graphic's chart questions (area classification, data-sequence
// series), registered at start-up.
#pragma once

namespace varnik {

void RegisterChartGraphicServices();

}  // namespace varnik
