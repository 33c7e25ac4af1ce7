// Kinds and options of graphics, their elements, pictures, placement and legends.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/EnumSet.h"
#include "core/util/Geometry.h"

namespace varnik {

enum TGL_OType : std::uint8_t {
  GLOT_Null, GLOT_ZoomIn, GLOT_ZoomOut, GLOT_GraphicBasic, GLOT_Free01, GLOT_Varnik3DrawRectangle,
  GLOT_Free02, GLOT_Varnik3DrawEllipse, GLOT_Varnik3DrawCircle, GLOT_Varnik3DrawText,
  GLOT_Varnik3DrawLine, GLOT_Varnik3DrawPolyLine, GLOT_PolyEdit, GLOT_Varnik3DrawPicture,
  GLOT_DrawLog, GLOT_DrawWell, GLOT_DrawDepthScale, GLOT_DrawGWater, GLOT_DrawSamples,
  GLOT_DrawVarText, GLOT_GraphicGroup, GLOT_DrawRectangle, GLOT_DrawEllipse, GLOT_DrawCircle,
  GLOT_DrawText, GLOT_DrawLine, GLOT_DrawPolyLine, GLOT_DrawPicture, GLOT_SObjectFrame,
  GLOT_Varnik3DrawLog, GLOT_Varnik3DrawWell, GLOT_Varnik3DrawDepthScale, GLOT_Varnik3DrawGWater,
  GLOT_Varnik3DrawSamples, GLOT_Varnik3DrawVarText, GLOT_DrawDataSequence,
  GLOT_Varnik3DrawDataSequence, GLOT_Varnik3Symbol, GLOT_DrawSymbol, GLOT_DrawSymbolLog,
  GLOT_Varnik3DrawSymbolLog, GLOT_DrawVarPicture, GLOT_Free03, GLOT_DrawGDChart, GLOT_Free04,
  GLOT_DrawReport, GLOT_DrawSectionHorScale, GLOT_PAN, GLOT_MObjectFrame, GLOT_SectionTool,
  GLOT_DrawGraphicLegend, GLOT_PenTool, GLOT_SitePlan, GLOT_DrawSectionObjectInfo
};
using TGL_OTypes = TEnumSet<TGL_OType, 54>;

// Whether a stored element type (16 bits in the position record) is in the set: a value beyond
// the 54 types is in none, and is never narrowed onto one of them.
inline bool TypeInSet(const TGL_OTypes& types, std::uint32_t ident) {
  return ident < TGL_OTypes::MemberCount && types.Contains(static_cast<TGL_OType>(ident));
}

enum TGL_PUType : std::uint8_t { GLPU_Delete, GLPU_Text, GLPU_Move, GLPU_Master, GLPU_NoMaster };

enum TGL_DestType : std::uint8_t { GLDT_Screen, GLDT_Printer, GLDT_DXF, GLDT_HTML };

enum TGL_DrawFillOption : std::uint8_t { GLDT_BackFill, GLDT_OutLine, GLDT_ForceClosePoly, GLDT_ForceOpenPoly };
using TGL_DrawFillOptions = TEnumSet<TGL_DrawFillOption, 4>;

// Rubber-band drawing while the user drags.
enum TGL_FaxMode : std::uint8_t { fm_erase, fm_draw };

class TG_Varnik;

// What a right click at a point hit.
struct TGL_RightInfo {
  std::int32_t RightIParam = -1;
  std::string RightDParam;
  TRect32 RightRect{};
  TG_Varnik* RightElement = nullptr;  // not owned
};

// Why an element shows what it shows: message IDs of the problem and its solution, and texts
// that complete them.
struct TGL_ProblemInfo {
  std::uint16_t TheProblem = 0;
  std::uint16_t TheLoesung = 0;
  std::string TheProblemStr;
  std::string TheLoesungStr;
};

// What one drawing pass draws, handed to every drawing operation of a graphic and its elements.
// The initial values are InitDrawOptions' defaults.
struct TGL_DrawOptions {
  TGL_DestType OutDest = GLDT_Screen;
  bool NoDataScreen = true;   // on the screen, elements without data show their placeholder
  bool NoDataOther = false;   // the same on every other destination
  bool DrawGroup = true;
  bool DrawEmptyFrames = true;
  std::uint8_t ActLayer = 0;
  std::int32_t OnlyLayer = -1;  // -1: every layer
  bool OnlyPolys = false;
  bool UsePrj = true;
  bool PolyKnoten = false;
  bool DrawOnlySelected = false;
  bool DrawAsFaks = false;
  TRect32 ClipRect{};  // paper units
};

inline void InitDrawOptions(std::uint8_t ActLayer, TGL_DrawOptions& Options) {
  Options = TGL_DrawOptions{};
  Options.ActLayer = ActLayer;
}

// Whether elements without data are shown as placeholders on the pass's destination.
inline bool DrawOptionsNoData(const TGL_DrawOptions& Options) {
  return Options.OutDest == GLDT_Screen ? Options.NoDataScreen : Options.NoDataOther;
}

enum TGrfExpOutLineType : std::uint8_t { exolt_linepoly, exolt_ellipse, exolt_circle, exolt_arc };

enum TArangeDirection : std::uint8_t { ardir_Backward, ardir_Forward };

enum TCreateMetaFileOption : std::uint8_t {
  CrMO_DrawAll, CrMO_CreateWMF, CrMO_UsePageExtend, CrMo_WithOutNewCalsDraw
};
using TCreateMetaFileOptions = TEnumSet<TCreateMetaFileOption, 4>;

enum TGraphicState : std::uint8_t {
  gsta_InBackStepStore, gsta_InRemoveFromUI, gsta_InFirstCalculation
};
using TGraphicStates = TEnumSet<TGraphicState, 3>;

enum TExcelTarget : std::uint8_t {
  ExcelTarget_None, ExcelTarget_OneLayoutReportTabs, ExcelTarget_SFrameOneFile,
  ExcelTarget_SFrameManyFiles
};

enum TGraphPictureType : std::uint8_t {
  gpt_empty, gpt_bmp, gpt_wmf, gpt_varnik, gpt_mcm, gpt_Layoutlist, gpt_adc, gpt_classdata,
  gpt_BarCode
};

enum TPlacementCorner : std::uint8_t {
  pc_TopLeft, pc_TopCenter, pc_TopRight, pc_CenterLeft, pc_CenterCenter, pc_CenterRight,
  pc_BottomLeft, pc_BottomCenter, pc_BottomRight
};

enum TGraphVarPictureSource : std::uint8_t {
  gvps_file, gvps_layoutlist, gvps_adc, gvps_classdata, gvps_BarCode
};

enum TGraphPictureADCLink : std::uint8_t {
  gpadcl_database, gpadcl_project, gpadcl_location, gpadcl_invid
};

enum TLegendItemType : std::uint8_t {
  legit_NotSpecified, legit_LayerMainSign, legit_LayerSubSign, legit_Consistency, legit_Samples,
  legit_Groundwater, legit_LayerComponent, legit_MeasurementPoint
};
using TLegendItemTypes = TEnumSet<TLegendItemType, 8>;

}  // namespace varnik
