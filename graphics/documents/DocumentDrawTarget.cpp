// The documents' drawing target on a device context.
#include "graphics/documents/DocumentDrawTarget.h"

#include <string>
#include <vector>

#include "graphics/device/TextRun.h"
#include "graphics/documents/RtfRuns.h"

namespace varnik {

namespace {

// The lines of a text at a width: breaks where the text has them (CR LF, CR or LF), then words.
std::vector<std::string> WrappedLines(const TDeviceContext& DC, std::string_view Text, std::int32_t Width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= Text.size()) {
    std::size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = Text.size();
    std::string line;
    for (const std::string_view word : WordPieces(Text.substr(start, end - start))) {
      const std::string candidate = line + std::string(word);
      const std::size_t ink = candidate.find_last_not_of(' ');
      const std::string_view inked = std::string_view(candidate).substr(0, ink == std::string::npos ? 0 : ink + 1);
      if (!line.empty() && GetTextExtentPoint(DC, inked).Width > Width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = candidate;
      }
    }
    lines.push_back(std::move(line));
    if (end < Text.size() && Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

void TDocumentDrawTarget::FillRectWhite(const TDocumentRect& Rect) {
  if (Rect.IsEmpty()) return;
  TPenSelection pen(FDC, StockPen(NULL_PEN));
  TBrushSelection brush(FDC, StockBrush(WHITE_BRUSH));
  // Without a pen a rectangle fills one unit less right and below.
  FDC.Rectangle(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1);
}

void TDocumentDrawTarget::DrawWrappedText(const TDocumentRect& Rect, std::string_view Text) {
  if (Rect.IsEmpty() || Text.empty()) return;
  const std::int32_t saved = FDC.SaveDC();
  FDC.SelectClipRect(TRect32{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
  FDC.SetTextAlign(TA_LEFT | TA_TOP);
  const std::int32_t lineHeight = GetTextMetrics(FDC).Height;
  std::int32_t y = Rect.Top;
  for (const std::string& line : WrappedLines(FDC, Text, Rect.Width())) {
    if (y >= Rect.Bottom) break;
    if (!line.empty()) TextOut(FDC, Rect.Left, y, line);
    y += lineHeight;
  }
  FDC.RestoreDC(saved);
}

}  // namespace varnik
