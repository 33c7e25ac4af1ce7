// A chart series for drawing tests: an empty picture table with the chart fields, the test
// symbol table's cross as symbol and pens that tell connection, symbol and leader apart.
#pragma once

#include <cstdint>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"

namespace varnik {

struct TTestSeriePens {
  TColorRef Connection, Symbol, Leader;
};

inline TGClass_GDChartSerie& AddTestSerie(TGClass_DrawGDChart& AChart, const TTestSeriePens& APens,
                                          std::int32_t ASymbolSize = 20) {
  TGClass_GDChartSeries& series = *AChart.GDChartParams()->DrawSeries()->Series();
  TGClass_GDChartSerie& serie = *series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
  serie.NewPictures();
  AddPictureFields(*serie.Pictures());
  ChartTestPen(serie.GDChartLineConnection()->Line(), APens.Connection);
  TGClass_DataSeqSymbol& symbol = *serie.Symbol();
  symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
  symbol.Symbol()->SymbolDefs()->SetIndex(1);
  ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), APens.Symbol);
  symbol.SetXWide(ASymbolSize);
  symbol.SetYWide(ASymbolSize);
  ChartTestPen(serie.PointLabel()->TickLine()->GetLine(), APens.Leader);
  return serie;
}

// One picture record of the given text fields, in order.
inline void AddPictureRecord(TGClass_GDChartSerie& ASerie, std::initializer_list<std::string> AFields) {
  TGClass_Record* record = ASerie.Pictures()->AppendRecord();
  std::int32_t i = 0;
  for (const std::string& field : AFields) record->SetValue(i++, field);
}

}  // namespace varnik
