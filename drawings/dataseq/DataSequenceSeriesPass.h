// One drawing pass of one series of a data-sequence column in one area: curve, bar, table or
// symbols, for the first object of the series or every object of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "drawings/dataseq/DataSequencePoints.h"

namespace varnik {

class TDataSeqPassLine;
class TDataSeqPassText;
class TDataSequenceObjectData;
class TDeviceContext;
class TDataSequenceSeriesData;
class TGClass_DataSeqGraphic;
class TGClass_DataSeqPeakValues;
class TGClass_DataSeqTable;
class TGClass_Font;
class TGClass_Line;
class TGClass_DrawDataSequence;
class TGClass_DataSeqSerie;
struct TDataSeqAxisOutput;
struct TDataSeqDrawPage;

// The settings of a table that shape its texts, read once per pass.
struct TDataSeqTableTextRule {
  bool UseNullValues = false, InterpretValues = false, UseDecimals = false;
  std::uint8_t Decimals = 0;
  static TDataSeqTableTextRule Of(const TGClass_DataSeqTable& ATable);
};

// The text a table value shows: the picture's text unchanged without a value; nothing for a zero
// unless zero values are used; else rounded, in the format settings' separator, and with
// interpretation 0, -88, -99 as messages 1301, 1302, 1303 and "-" shown as "<".
std::string DataSequenceTableText(std::string_view AText, double AValue, bool AValueOK,
                                  const TDataSeqTableTextRule& ARule);
std::string DataSequenceTableText(std::string_view AText, double AValue, bool AValueOK,
                                  const TGClass_DataSeqTable& ATable);

// The draw-type bits a series pass selects: 2 to the power of the draw type.
enum : std::uint8_t {
  kDataSeqMaskCurves = 1,
  kDataSeqMaskSymbols = 8,
  kDataSeqMaskCurvesAndBars = 3,
  kDataSeqMaskTablesAndSymbols = 12,
  kDataSeqMaskAll = 15,
};

// The area a series is drawn into: its top without the elevation offset, the mini-table width
// left of it and the logarithmic factor of the area's axis.
struct TDataSeqSeriesArea {
  TRect32 Rect{};
  std::int32_t W = 0;
  double LogMulti = 1;
};

class TDataSequenceSeriesPass {
 public:
  // AMode: the draw type drawn (0 curve, 1 bar, 2 table, 3 symbols). ASymbolsOfCurveSymbols: the
  // symbols pass of a series drawn as curve and symbols, which writes no peak values.
  TDataSequenceSeriesPass(TGClass_DrawDataSequence& AElement, const TDataSeqAxisOutput& AOut,
                          const TDataSeqDrawPage& APage, const TDataSeqSeriesArea& AArea, TGClass_DataSeqSerie& ASerie,
                          std::uint8_t AMode, bool ASymbolsOfCurveSymbols);
  ~TDataSequenceSeriesPass();

  void Draw();

  // One picture as the walk reads it.
  struct TPicture;

 private:
  class TObjectPoints;
  friend class TObjectPoints;

  bool Prepare();
  void PrepareSettings();
  void PrepareTexts();
  void DrawPeak(std::int32_t X, std::int32_t Y, std::string_view AText);
  void DrawTableText(std::int32_t Y, const TPicture& APicture);
  void DrawPoints();
  void DrawCurve();
  void DrawTableLines();
  void DrawSymbols();

  TGClass_DrawDataSequence& FElement;
  const TDataSeqAxisOutput& FOutput;
  const TDataSeqDrawPage& FPage;
  const TDataSeqSeriesArea& FArea;
  TGClass_DataSeqSerie& FSerie;
  const std::uint8_t FMode;
  const bool FSymbolsOfCurveSymbols;

  TGClass_DataSeqGraphic* FGraphic = nullptr;
  TDataSequenceSeriesData* FData = nullptr;
  const TGClass_DataSeqTable* FTable = nullptr;
  const TGClass_DataSeqPeakValues* FPeaks = nullptr;
  TDataSequenceXMapping FMapping;
  bool FMirror = false;
  std::int32_t FT8 = 0, FHp = 0, FLeader = 0;
  TDeviceContext* FDC = nullptr;
  TG_Varnik* FOut = nullptr;
  // The settings the points read, once per pass: a page draws thousands of points.
  std::uint8_t FLayer = 0;
  bool FTableValues = false;   // the table writes its values
  bool FMiniTableTexts = false;  // table values beside the points of this pass
  bool FPeakValues = false;
  std::uint8_t FVerticalTextAlign = 0;
  const TGClass_Line* FBetween = nullptr;
  bool FBetweenDrawn = false;
  const TGClass_Line* FPeakLeader = nullptr;
  std::int64_t FElementBottom = 0;
  TDataSeqTableTextRule FTextRule;
  std::unique_ptr<TDataSeqPassText> FTableText, FPeakText, FLinkText;
  std::unique_ptr<TDataSeqPassLine> FBetweenLine, FPeakLeaderLine;
  std::unique_ptr<TDataSequencePointTable> FPoints;
  bool FHighlighted = false;
  bool FHasPrevious = false;
  std::int32_t FPreviousY = 0;
  std::int32_t FLastPeakY = 0;
};

}  // namespace varnik
