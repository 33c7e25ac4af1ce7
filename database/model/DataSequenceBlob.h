// The stored form of a data sequence: a zip archive whose first entry holds "depth<TAB>value"
// lines as ANSI text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

struct TDataSequencePoint {
  double Depth;
  double Value;
};

// The text of a data-sequence blob; empty for an empty blob. An archive without entries raises
// 2916; one whose entry expands beyond kMaxExpandedDocumentSize is refused (EC_IOError).
std::string DataSequenceBlobText(std::string_view ABlob);
// One point per line that is not empty: the depth before the first tab, the value after it;
// "," reads as ".", and a part that is no number (or a value missing for want of a tab) is NaN.
std::vector<TDataSequencePoint> DataSequencePoints(std::string_view AText);

}  // namespace varnik
