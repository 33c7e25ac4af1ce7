// The chart drawing tests' surroundings: every class up to the charts registered once per
// process, a chart element of a chosen type, a chart world on a fixed rectangle, pens that tell
// their role by colour, and readers of the recorded lines and texts.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {

// The chart square 0..1 x 0..1 on paper: x 200 .. 1200, y 1200 (bottom) .. 200 (top).
inline TWO_System ChartTestWorld() { return TWO_System(0, 0, 1, 1, 200, 1200, 1200, 200, false, UnFit); }

struct TRecordedLine {
  std::int32_t X1, Y1, X2, Y2;
  bool operator==(const TRecordedLine&) const = default;
};

struct TRecordedText {
  std::string Text;
  std::int32_t X, Y;
  std::uint32_t Align;
};

inline void ChartTestPen(TGClass_Line* Line, TColorRef Colour) {
  Line->SetStyle(1);
  Line->SetWidth(1);
  Line->SetColor(static_cast<std::int32_t>(Colour));
}

inline std::vector<TRecordedLine> RecordedLines(const TDisplayList& List, TColorRef Colour) {
  std::vector<TRecordedLine> lines;
  for (const TPrimitive& p : List.Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    if (figure == nullptr || figure->Kind != TFigureKind::Line || figure->Points.size() != 2) continue;
    if (PenShape(List.StateOf(p)).Color != Colour) continue;
    lines.push_back({figure->Points[0].x, figure->Points[0].y, figure->Points[1].x, figure->Points[1].y});
  }
  return lines;
}

inline std::vector<TRecordedText> RecordedTexts(const TDisplayList& List) {
  std::vector<TRecordedText> texts;
  for (const TPrimitive& p : List.Primitives()) {
    const auto* text = std::get_if<TTextDraw>(&p.Body);
    if (text == nullptr || text->Run == nullptr) continue;
    texts.push_back({text->Run->Text, text->Origin.x, text->Origin.y, List.StateOf(p).TextAlign});
  }
  return texts;
}

// A recording's bytes (FNV-1a), for pins of whole pages.

// Figures of one pen colour, any kind, with their points.
inline std::vector<TFigure> RecordedFigures(const TDisplayList& List, TColorRef Colour) {
  std::vector<TFigure> figures;
  for (const TPrimitive& p : List.Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    if (figure != nullptr && PenShape(List.StateOf(p)).Color == Colour) figures.push_back(*figure);
  }
  return figures;
}

// The fields of a chart series' picture table: X, Y, label, the further points, the caption.
// The pins of a recorded A4 page: its primitives, the fingerprint of its metafile's bytes and
// that of every primitive's state index in order.
struct TRecordedPagePin {
  std::size_t Primitives;
  std::uint64_t Emf, States;
  bool operator==(const TRecordedPagePin&) const = default;
};

inline void PrintTo(const TRecordedPagePin& Pin, std::ostream* Out) {
  *Out << "{" << Pin.Primitives << "u, " << Pin.Emf << "ull, " << Pin.States << "ull}";
}

inline TRecordedPagePin RecordedPagePin(const TDisplayList& List) {
  std::string states;
  for (const TPrimitive& p : List.Primitives()) states += std::to_string(p.State) + ",";
  return {List.Primitives().size(), RecordedBytesHash(WriteEmf(List, {0, 0, 21000, 29700})), RecordedBytesHash(states)};
}

inline void AddPictureFields(TGClass_Table& Pictures) {
  TGClass_FieldDefs& fields = *Pictures.GetFieldDefs();
  fields.AddField("X", "N", 20, 6);
  fields.AddField("Y", "N", 20, 6);
  fields.AddField("LABEL", "C", 80, 0);
  for (const char* name : {"F3", "F4", "F5", "F6"}) fields.AddField(name, "N", 20, 6);
  fields.AddField("CAPTION", "C", 80, 0);
}

// The process's sign and symbol registries for one test, the symbol table "TEST" holding a
// cross (symbol 1); the former registries come back afterwards.
class TTestChartSymbols {
 public:
  TTestChartSymbols() {
    auto symbols = std::make_unique<TSGN_SymReg>();
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    std::int32_t line = 0;
    library->CreateFromASCII({"[Cross#1]", "Line=0,50,100,50", "Line=50,0,50,100"}, "", line);
    symbols->RefreshSymbolLib("TEST", std::move(library));
    FFormerSymbols = RegisterSymbolRegistry(std::move(symbols));
    FFormerSigns = RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
  }
  ~TTestChartSymbols() {
    RegisterSignRegistry(std::move(FFormerSigns));
    RegisterSymbolRegistry(std::move(FFormerSymbols));
  }
  TTestChartSymbols(const TTestChartSymbols&) = delete;
  TTestChartSymbols& operator=(const TTestChartSymbols&) = delete;

 private:
  std::unique_ptr<ISymbolRegistry> FFormerSymbols;
  std::unique_ptr<ISignRegistry> FFormerSigns;
};

// The lines the core log receives while it lives.
class TLogLines {
 public:
  TLogLines() {
    SetLogSink([this](const std::string& AMessage) { Lines.push_back(AMessage); });
  }
  ~TLogLines() { SetLogSink(nullptr); }
  TLogLines(const TLogLines&) = delete;
  TLogLines& operator=(const TLogLines&) = delete;
  std::vector<std::string> Lines;
};

class TChartDrawingTest : public TChartTest {
 protected:
  explicit TChartDrawingTest(std::string_view Prefix, TCTO_DiagrammTyp ChartType = gdtXY)
      : TChartTest(Prefix) {
    // Texts find their page through the graphic.
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FChart = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(objects));
    FChart->GDChart()->SetChartType(ChartType);
    FChart->SetElementName("Chart 1");
  }

  TGClass_GDChartTemplate& Template() const { return *FChart->GDChartParams()->ChartTemplate(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_DrawGDChart* FChart = nullptr;
  const TWO_System FWorld = TWO_System::CreatePage(2100, 2970);
  const TWO_System FChartWorld = ChartTestWorld();
};

}  // namespace varnik
