// What the layer column answers the graphic and its editors besides drawing: why it shows
// nothing, its name, the layer under a point, snapping to layer corners and the centre line, its
// position point on the column's axis and the outlines while it is moved.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/logs/LayerColumn.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/TreeNodeTypes.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "drawings/logs/SubLayerParams.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/SectionTool.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/elements/ScaleParamsView.h"

namespace varnik {

namespace {

constexpr std::uint16_t kSolThickestLayer = 1188;
constexpr std::uint16_t kSolNoImages = 2882;
constexpr std::string_view kGroundwaterTable = "ONGRUNDW", kPiezometerSourcePrefix = "ABRT", kDocumentsSource = ">DOC";
constexpr std::uint8_t kImageTableKinds[] = {9, 8, 31, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30};
constexpr std::int32_t kPiezometerTableType = 6, kPiezometerCount = 9;
constexpr std::uint8_t kErrorLayerTooThick = 2;
// The two column values are distances from the right edge of the extent. They cap the column's
// sides in DrawFaks, which keeps the column visible inside the outline when it would reach beyond
// that edge.
constexpr std::int32_t kFaksEdgeWidth = 5, kFaksColumnRight = 50, kFaksColumnLeft = 20;

// SetsSolution = false leaves the solution already stored untouched, which differs from a Solution
// of 0: that overwrites it with 0.
struct TClassErrorMessages {
  TSVQ_ClassError Error;
  std::uint16_t Problem;
  std::uint16_t Solution;
  bool SetsSolution = true;
};

// An empty layer table keeps the advice the frame's objects gave; vlqce_calc's advice depends on
// the query kind.
constexpr TClassErrorMessages kClassErrors[] = {
    {vlqce_classfile, 4402, 4403}, {vlqce_opid, 4404, 4405}, {vlqce_loctype, 4450, 0},
    {vlqce_tabs, 1186, 0, false},  {vlqce_calc, 4406, 4407}, {vlqce_params, 2282, 0},
};
// Replaces the solution of the vlqce_calc row when the data source is a single query.
constexpr std::uint16_t kSolSingleQuerySyntax = 4451;

// A source without a layer query counts as not single.
bool IsSingleQuery(const TGClass_LogDataSource& ASource) {
  const TGClass_LogLayerQuery* query = ASource.LayerQuery();
  return query != nullptr && query->LayerQueryType() == dloglqt_singlequery;
}

// The platform's rule: left and top inside, right and bottom outside.
bool Contains(const TRect32& ARect, const TPoint32& APoint) {
  return APoint.x >= ARect.left && APoint.x < ARect.right && APoint.y >= ARect.top && APoint.y < ARect.bottom;
}

// The addition is done in double, so two large coordinates cannot overflow an integer before
// SaturatedInt32 narrows the result.
std::int32_t Sum(std::int32_t a, std::int64_t b) { return SaturatedInt32(static_cast<double>(a) + b); }

}  // namespace

// ---- Problems and names ----

void TGClass_DrawLog::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  // Runs first because its answer is the fallback: whatever the branches below do not overwrite
  // stays as the frame's objects set it.
  GetProblemInfoFrameObjects(ProblemInfo);
  if (DATA_GetObject() == nullptr || CalcOK) return;
  const TGClass_LogDataSource* source = DataSourceParams();
  // A failed query explains everything else, so this branch returns even when no row matches, and
  // the layer checks below are not reached.
  if (source != nullptr && source->SignSourceType() == dlogsst_query && FClassError != vlqce_OK) {
    for (const TClassErrorMessages& row : kClassErrors) {
      if (row.Error != FClassError) continue;
      ProblemInfo.TheProblem = row.Problem;
      if (row.SetsSolution) ProblemInfo.TheLoesung = row.Solution;
      if (row.Error == vlqce_calc && IsSingleQuery(*source)) ProblemInfo.TheLoesung = kSolSingleQuerySyntax;
    }
    return;
  }
  if (IsImageLog()) {
    // An image log takes its range from a master log. Without one that is the problem to report;
    // with one, the images are what is missing.
    if (CALC_GetMaster() != nullptr) {
      ProblemInfo.TheProblem = kMsgNoImages;
      ProblemInfo.TheLoesung = kSolNoImages;
    } else {
      ProblemInfo.TheProblem = kMsgImageLogNeedsLog;
      ProblemInfo.TheLoesung = 0;
    }
    return;
  }
  // An empty table is tested before CalcError, so a thickest-layer error is reported only when
  // there are layers.
  if (PictCount() == 0) {
    ProblemInfo.TheProblem = kMsgLayerTableEmpty;
    ProblemInfo.TheLoesung = 0;
  } else if (CalcError == kErrorLayerTooThick) {
    ProblemInfo.TheProblem = kMsgThickestLayer;
    ProblemInfo.TheLoesung = kSolThickestLayer;
  }
}

std::string TGClass_DrawLog::GetObjName() const {
  // The questions below read the frame's object and the data source; they change nothing.
  auto& self = const_cast<TGClass_DrawLog&>(*this);
  // The name is built up as type, master mark and data source in brackets; the last part is left
  // out while there is no object to ask.
  std::string name = GetResourceText(IsTableForm() ? kMsgBoreholeTable : kMsgBoreholeLogColumn);
  if (IsMaster) name += " " + GetResourceText(kMsgMaster);
  if (self.DATA_GetObject() != nullptr) name += " [" + self.GetLogDataSourceDesc() + "]";
  return name;
}

// ---- Layers under a point ----

bool TGClass_DrawLog::BreaksByPictures() {
  // True only for a master column whose scale has neither user nor automatic breaks. Its pages
  // then begin and end at whole pictures, and PageLayerBands and SnapPoint both switch on this.
  const IElementScaleParams* scale = INFO_GetScaleParams();
  return IsMaster && scale != nullptr && !scale->UserBreak() && !scale->AutoBreak();
}

// Gives the vertical extent of each layer on the page, in picture order, for both hit testing and
// snapping. The result is empty when there are no layers or no scale, so callers can loop over it
// without further tests.
std::vector<TGClass_DrawLog::TLayerBand> TGClass_DrawLog::PageLayerBands(std::int32_t OnPage) {
  std::vector<TLayerBand> bands;
  if (!FLayerPics || INFO_GetScaleParams() == nullptr) return bands;
  const double outScale = GetOutScaleFromFrame();
  if (!BreaksByPictures()) {
    const double begin = GetPageBeg(OnPage), end = GetPageEnd(OnPage);
    for (std::int32_t i = 0; i < PictCount(); ++i) {
      TRect32 rect{};
      // Pictures for which CalculateLayerY reports nothing are left out. A band's place in the
      // vector can therefore differ from its picture index, which is why the band carries the
      // index.
      if (CalculateLayerY(begin, end, PictHG(i), PictLG(i), outScale, rect))
        bands.push_back({i, rect.top, rect.bottom});
    }
    return bands;
  }
  // A flexible page is measured from its first picture's top.
  const TFlexPages* pages = CALC_GetFlexPages();
  // The scale must be finite and above zero because the depths are divided by it below.
  if (pages == nullptr || OnPage < 1 || OnPage > pages->PageCount || !(std::isfinite(outScale) && outScale > 0))
    return bands;
  // The page's picture range is cut to the pictures that exist. With no pictures, last becomes -1
  // and the next test returns before PictHG is asked for a picture.
  const std::int32_t first = std::max(pages->BeginPic(OnPage), 0);
  const std::int32_t last = std::min(pages->EndPic(OnPage), PictCount() - 1);
  if (first > last) return bands;
  const double hg0 = PictHG(first);
  // Depth to page coordinate: with hg0 = 10, a scale of 0.05 and YPos 300, a depth of 12 lies 2 /
  // 0.05 = 40 below the top, at 340.
  const auto y = [&](double ADepth) { return Sum(YPos(), RoundHalfEvenInt32((ADepth - hg0) / outScale)); };
  for (std::int32_t i = first; i <= last; ++i) bands.push_back({i, y(PictHG(i)), y(PictLG(i))});
  return bands;
}

void TGClass_DrawLog::GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt,
                                   TGL_RightInfo& RightInfo) {
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  if (!CalcOK || PictCount() == 0 || INFO_GetScaleParams() == nullptr) return;
  const std::int32_t page = GetGraphActPage();
  if (!DRAW_IsOnPage(page)) return;
  const bool table = IsTableForm();
  // In table form the whole width of the element reacts to the mouse; otherwise only the part from
  // the column's base to InnerRight does.
  const std::int32_t left = table ? XPos() : Sum(XPos(), BasePX());
  const std::int32_t right = Sum(XPos(), table ? XWide() : InnerRight);
  for (const TLayerBand& band : PageLayerBands(page)) {
    const TRect32 rect{left, band.Top, right, band.Bottom};
    // Since the bottom edge is outside, a point on the line shared by the bands 100 to 150 and 150
    // to 200 belongs to the second one.
    if (!Contains(rect, MousePnt)) continue;
    // Stored counting from 1, so picture 3 is reported as 4. FindSectionToolLayer takes the 1 off
    // again.
    RightInfo.RightIParam = band.Picture + 1;
    RightInfo.RightRect = rect;
    break;
  }
  // -1 stands for no hit, and the data source is then not filled in.
  if (RightInfo.RightIParam != -1) RightInfo.RightDParam = GetLogDataSourceDesc();
}

// ---- Section tool ----

bool TGClass_DrawLog::FindSectionToolLayer(TGO_SectionTool& SectionTool, TGClass_GraphicPage* ThePage,
                                           const TPoint32& MousePnt, bool ShiftPress) {
  // The tool uses the same hit test as the right-click information, so both agree on which layer
  // lies under the mouse. False tells the caller that nothing was changed: either no layer was
  // hit, or the column is already selected and Shift is not pressed.
  TGL_RightInfo hit;
  GetRightInfo(ThePage, MousePnt, hit);
  if (hit.RightIParam == -1) return false;
  IVarnikGraphic* graphic = nullptr;
  // The graphic is fetched on the first refresh and reused for the second. Without a graphic the
  // selection still changes and only the repaint is skipped.
  const auto refresh = [&](const TRect32& ARect) {
    if (graphic != nullptr || GetGraphicInterface(graphic)) graphic->AddToUpdateRectangle(ARect);
  };
  TGO_SectionToolItem* item = SectionTool.FindItem(this);
  // The first click on a column selects the one layer hit, with or without Shift. There is one
  // item per column, and later Shift clicks change its range.
  if (item == nullptr) {
    auto added = std::make_unique<TGO_SectionToolItem>();
    added->GraphicElement = this;
    added->RightInfo = hit;
    // Back to an index from 0, with a range check before the picture list is read.
    const std::int32_t picture = hit.RightIParam - 1;
    if (picture >= 0 && picture < PictCount()) added->LayerSign = FLayerPics->At(picture)->FillSign;
    std::string symbolTable;
    GetSignSymbolTables(added->SignTab, symbolTable);
    added->SignMergeTRC = FSignMergeTRC;
    added->BreakProz = FLayerPics ? FLayerPics->BreakProz : 0;
    // Ownership passes to the tool here, so the rectangle to repaint is read from the item that
    // Add returns, not from the moved pointer.
    refresh(SectionTool.Add(std::move(added)).RightInfo.RightRect);
    return true;
  }
  if (!ShiftPress) return false;
  // A reference into the item, so the changes below take effect at once. The copy keeps the old
  // extent, which must be repainted too when the range shrinks.
  TRect32& range = item->RightInfo.RightRect;
  const TRect32 before = range;
  bool remove = false;
  // A layer inside the range is taken away, one outside is added. From 100 to 200, a hit on 100 to
  // 130 leaves 130 to 200, and a hit on 170 to 200 leaves 100 to 170. Layers that merely touch the
  // range do not count as inside.
  if (range.top < hit.RightRect.bottom && hit.RightRect.top < range.bottom) {
    if (range.top == hit.RightRect.top) {
      range.top = hit.RightRect.bottom;
      // Taking away the last layer leaves no height, and the item goes.
      remove = range.top >= range.bottom;
    } else if (range.bottom == hit.RightRect.bottom) {
      range.bottom = hit.RightRect.top;
      remove = range.top >= range.bottom;
    } else {
      // A layer from the middle would split the range in two, which a single rectangle cannot
      // hold, so the whole selection is dropped.
      remove = true;
    }
  } else {
    // The range grows to enclose the hit, including any layers between: 100 to 200 and a hit on
    // 260 to 300 give 100 to 300.
    range.top = std::min(range.top, hit.RightRect.top);
    range.bottom = std::max(range.bottom, hit.RightRect.bottom);
  }
  // Both refreshes come before Remove, because range refers to a rectangle inside the item.
  refresh(before);
  refresh(range);
  if (remove) SectionTool.Remove(*item);
  return true;
}

// ---- Snapping ----

bool TGClass_DrawLog::SnapPoint(TGClass_GraphicPage*, const TPoint32& MousePnt, TPoint32& SPoint) {
  if (INFO_GetScaleParams() == nullptr) return false;
  const TGClass_Log* params = LogParams();
  const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
  if (graphic == nullptr) return false;
  const bool table = IsTableForm();
  // These two choose which points are offered: layer corners at both sides, or points on the
  // centre line. A table never offers the centre, and a column can offer both.
  bool corners = false, centre = false;
  if (table) {
    const TGClass_LogTable* form = graphic->LogTable();
    corners = form != nullptr && form->TableType() == dlogtt_table;
  } else {
    const TGClass_LogLayers* layers = graphic->LogLayers();
    const TGClass_MainLayers* main = layers != nullptr ? layers->MainLayers() : nullptr;
    corners = layers != nullptr && layers->DrawLayers() && main != nullptr && main->DrawMainLayers();
    const TGClass_LogSpecialElements* special = graphic->LogSpecialElements();
    const TGClass_LogLines* lines = special != nullptr ? special->LogLines() : nullptr;
    centre = lines != nullptr && lines->DrawLines();
  }
  if ((!corners && !centre) || !CalcOK || PictCount() == 0) return false;
  const std::int32_t page = GetGraphActPage();
  if (!DRAW_IsOnPage(page)) return false;
  const std::int32_t x1 = table ? XPos() : Sum(XPos(), BasePX());
  const std::int32_t x2 = table ? Sum(XPos(), XWide()) : Sum(x1, TRCBSWide);
  // The difference is taken in 64 bits so that it cannot overflow. The half is cut to a whole
  // number: 100 and 175 give 137.
  const std::int32_t xc = Sum(x1, (static_cast<std::int64_t>(x2) - x1) / 2);

  std::optional<TPoint32> best;
  std::int64_t bestDistance = 0;
  const auto offer = [&](std::int32_t X, std::int32_t Y) {
    const std::int64_t dx = std::int64_t{MousePnt.x} - X, dy = std::int64_t{MousePnt.y} - Y;
    // The reach is a square around the mouse, tested for each axis, while the choice among the
    // points within it goes by squared distance.
    if (std::llabs(dx) > kSnapTolerance || std::llabs(dy) > kSnapTolerance) return;
    const std::int64_t distance = dx * dx + dy * dy;
    // A later point wins at equal distance.
    if (!best || distance <= bestDistance) {
      best = TPoint32{X, Y};
      bestDistance = distance;
    }
  };
  const auto offerRow = [&](std::int32_t Y) {
    if (page > 1) Y = Sum(Y, BasePY());
    if (corners) {
      offer(x1, Y);
      offer(x2, Y);
    }
    if (centre) offer(xc, Y);
  };
  const std::vector<TLayerBand> bands = PageLayerBands(page);
  const bool flexible = BreaksByPictures();
  for (std::size_t k = 0; k < bands.size(); ++k) {
    offerRow(bands[k].Top);
    // On flexible pages a layer's bottom is offered for the last band only, the next band's top
    // standing in for the others. Three bands thus offer four rows there and six on other pages.
    if (!flexible || k + 1 == bands.size()) offerRow(bands[k].Bottom);
  }
  if (!best) return false;
  SPoint = *best;
  return true;
}

// ---- Position point and outlines ----

TPoint32 TGClass_DrawLog::PositionPointOffset() const {
  if (IsTableForm()) return {0, 0};
  // The distance from the element's position to the top middle of the column, the width halved to
  // a whole number. SetPosPoint adds it and DrawPositionFaks subtracts it, so a change here moves
  // both together.
  return {Sum(BasePX(), TRCBSWide / 2), BasePY()};
}

void TGClass_DrawLog::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // The base class sets the point for the element's position first; the offset below is added to
  // that result and must follow it.
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  if (IsTableForm()) return;
  TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return;
  const TPoint32 offset = PositionPointOffset();
  TGL_ObjPKoord& point = page->ObjPosPoint;
  point.ObjPointX1 = Sum(point.ObjPointX1, offset.x);
  point.ObjPointY1 = Sum(point.ObjPointY1, offset.y);
  // Computed again from the shifted coordinates; otherwise these values would still describe the
  // point before the offset.
  point.ObjPointWX1 = page->GetWX(point.ObjPointX1);
  point.ObjPointWY1 = page->GetWY(point.ObjPointY1);
}

void TGClass_DrawLog::DrawColumnOutline(TDeviceContext& FaksDC, const TWO_System& World, double X, double Y,
                                        double Width, double Height, double ColumnLeft, double ColumnRight) {
  World.RectangleEdges(FaksDC, X, Y, X + Width, Y + Height, kFaksEdgeWidth);
  World.Rectangle(FaksDC, ColumnLeft, Y, ColumnRight, Y + Height);
}

void TGClass_DrawLog::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                               std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // Tables, image logs and the dragging of a corner use the base class outline. The column inside
  // is drawn only when the whole element is moved.
  if (IsTableForm() || IsImageLog() || ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  const double beginPX = static_cast<double>(XPos()) + BasePX();
  // With the right edge at 300, the column's start at 120 and a width of 200, the sides become
  // min(250, 120) = 120 and min(280, 320) = 280.
  const double columnLeft = std::min(static_cast<double>(ExtR.right) - kFaksColumnRight, beginPX);
  const double columnRight = std::min(static_cast<double>(ExtR.right) - kFaksColumnLeft, beginPX + TRCBSWide);
  // The movement is added after the sides were capped against the unmoved extent, so the column
  // keeps its place within the outline while both move.
  DrawColumnOutline(*FaksDC, World, static_cast<double>(ExtR.left) + ByX, static_cast<double>(ExtR.top) + ByY,
                    static_cast<double>(ExtR.right) - ExtR.left, static_cast<double>(ExtR.bottom) - ExtR.top,
                    columnLeft + ByX, columnRight + ByX);
}

void TGClass_DrawLog::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (FaksDC == nullptr || page == nullptr) return;
  const TGL_ObjPKoord& point = page->ObjPosPoint;
  const TPoint32 offset = PositionPointOffset();
  // An image log is drawn as a plain rectangle but still has its position point on the axis; only
  // a table has a zero offset.
  const bool plain = IsTableForm() || IsImageLog();
  const auto outline = [&](std::int32_t PX, std::int32_t PY, std::int32_t Width, std::int32_t Height) {
    // The stored point lies on the column's axis, so the offset is taken off to get back to the
    // corner of the outline.
    const double x = static_cast<double>(PX) - offset.x, y = static_cast<double>(PY) - offset.y;
    if (plain) {
      World.Rectangle(*FaksDC, x, y, x + Width, y + Height);
      return;
    }
    DrawColumnOutline(*FaksDC, World, x, y, Width, Height, x + BasePX(), x + BasePX() + TRCBSWide);
  };
  // Status 1 draws the old and the new outline, 2 only the old one and 0 only the new one. The X2
  // and Y2 members are passed as width and height, not as a second corner.
  if (point.ChangeStatus == 1 || point.ChangeStatus == 2)
    outline(point.OldNewPointX1, point.OldNewPointY1, point.OldNewPointX2, point.OldNewPointY2);
  if (point.ChangeStatus == 0 || point.ChangeStatus == 1)
    outline(point.NewPointX1, point.NewPointY1, point.NewPointX2, point.NewPointY2);
}

// ---- Editor lists ----

std::string TGClass_DrawLog::TabList_GetInfoHint() const { return GetResourceText(kMsgListNeedsObject); }

void TGClass_DrawLog::TabList_AddListItems(TG_Varnik*, std::int32_t, TStringList& List) {
  // The automatic entry is added before the object is looked up, so the list has this one choice
  // even without an object.
  TabList_AddListItem(List, "(" + GetResourceText(kMsgAutomatic) + ")", PR_Borehole);
  const TGClass_VarnikObject* object = LoadedObject();
  if (object == nullptr) return;
  object->LAYERS_AddTableNamesLV(List, true);
  if (const TGClass_Table* groundwater = object->TABLES_FindTable(kGroundwaterTable)) {
    std::string dataSource;
    TabList_AddListItem(List, object->TABLES_GetDisplayName(*groundwater, false, dataSource), PR_DrawGWater);
  }
  // The image tables of the object type, kind by kind in this order.
  const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions();
  TLTO_BuildTableListOptions options;
  for (const TLTO_BuildTableListOption option : {lbtlo_ExcludeUnvisible, lbtlo_AddImageIndex, lbtlo_LocalizeUIName})
    options.Include(option);
  // One call per kind, because the order of the array is meant to be the order in the list;
  // without definitions the image tables are skipped.
  for (const std::uint8_t kind : kImageTableKinds) {
    if (definitions != nullptr) definitions->AddTableNames(object->ObjectDescriptor(), List, TLTO_TabSet{kind}, options);
  }
  if (object->TABLES_HasDataStructure(kPiezometerTableType, false)) {
    for (std::int32_t i = 1; i <= kPiezometerCount; ++i) {
      // Each entry shows its number and, in brackets, its source: the prefix and the number padded
      // to four digits, ABRT0003 for the third.
      TabList_AddListItem(List, GetResourceText(kMsgPiezometerNumber) + " " + std::to_string(i) + " [" +
                                    std::string(kPiezometerSourcePrefix) + IntToStrZeroPad(i, 4) + "]",
                          PR_Piezo);
    }
  }
  TabList_AddListItem(List, GetResourceText(kMsgDocuments) + " [" + std::string(kDocumentsSource) + "]",
                      PR_DocManager);
}

bool TGClass_DrawLog::BuildParameterTree(TG_Varnik*, std::int32_t, TGClass_VarnikTree& Tree, std::string& InfoHint) {
  // Set in advance for the case without an object, and left in place when the tree is built. The
  // return value is true on every path, so it does not tell whether the tree has entries.
  InfoHint = GetResourceText(kMsgListNeedsObject);
  TGClass_VarnikObject* object = LoadedObject();
  if (object == nullptr) return true;
  const bool queryTexts = LayerColumnQueries().UsesLayerQueryTexts(*this);
  // An ordinary layer column offers the parameters of its own layer table. Query texts and image
  // logs go on to the fields of the object type instead.
  if (!queryTexts && !IsImageLog()) {
    object->TRANSLATE_BuildParameters(GetLogDataTableDesc(), Tree, nullptr, true);
    return true;
  }
  TLTO_BuildFieldListOptions options;
  options.Include(lbtvo_locvars);
  options.Include(lbtvo_vlqlocvars);
  // Reached without query texts only by an image log, which therefore gets the head tables as
  // well.
  if (!queryTexts) options.Include(lbtvo_addallheadtables);
  if (const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions())
    definitions->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), {}, -1, -1, options, {});
  return true;
}

// ---- Layer preview ----

void TGClass_DrawLog::LayerPreview_Init(std::string_view ALTPDesc, std::string_view ASVDesc,
                                        std::uint8_t ATranslationID, const TGClass_DrawLog* ATemplateDrawLog) {
  TGClass_Log* params = LogParams();
  if (params == nullptr) return;
  // The reset comes before the copy, so parameters outside the three copied groups have their
  // defaults, not values from an earlier preview.
  params->ResetProperties();
  const TGClass_Log* templateParams = ATemplateDrawLog != nullptr ? ATemplateDrawLog->LogParams() : nullptr;
  if (templateParams != nullptr) {
    const auto copy = [](TG_Varnik* ATarget, const TG_Varnik* ASource) {
      if (ATarget != nullptr && ASource != nullptr) ATarget->AssignClass(ASource);
    };
    copy(params->LogDataSource(), templateParams->LogDataSource());
    copy(params->LogGraphic(), templateParams->LogGraphic());
    copy(params->LogText(), templateParams->LogText());
  }
  TGClass_LogDataSource* source = params->LogDataSource();
  TGClass_LogGraphic* graphic = params->LogGraphic();
  TGClass_LogLayers* layers = params->LogLayers();
  TGClass_LogText* text = params->LogText();
  TGClass_LogTextOptions* options = text != nullptr ? text->LogTextOptions() : nullptr;
  TGClass_LogTextMacro* macro = text != nullptr ? text->LogTextMacro() : nullptr;
  // The setters below use these pointers without further tests. Sub-layers are not in the list and
  // are tested where they are used.
  if (source == nullptr || graphic == nullptr || layers == nullptr || options == nullptr || macro == nullptr) return;
  // From here on the preview's own values replace what the template brought: its data source, a
  // borehole column of fixed width, no depth or data texts, and one translation for both signs and
  // texts.
  source->SetDataSource(ASVDesc);
  graphic->SetDrawType(dlogdt_Borhole);
  layers->SetLogWidthAuto(false);
  layers->SetLogTRC(ATranslationID);
  TGClass_SubLayers* subLayers = layers->SubLayers();
  // Sub-layers are switched on only without a template, whose own choice is otherwise kept.
  if (templateParams == nullptr && subLayers != nullptr) subLayers->SetDrawSubLayers(true);
  options->SetDrawDepth(false);
  options->SetDrawData(false);
  macro->SetIgnoreUnknownFields(true);
  options->SetTextTRC(ATranslationID);
  // A template also keeps its text type and sign levels, so ALTPDesc matters only without one.
  if (templateParams != nullptr) return;

  // The default for all tables; the three named in the last branch change it to DIN.
  macro->SetTextType(Klartext);
  if (ALTPDesc == "ABDBHLUG" || ALTPDesc == "ALGBRLP") {
    // These layer tables preview their main and sub-layers merged, coloured by the second level.
    const auto merge = [](TGClass_LayerSignLevel* ALevel) {
      if (ALevel == nullptr) return;
      ALevel->SetLevelType(dlogsl_merge);
      ALevel->SetBackColorLevel(2);
      ALevel->SetSignLevel(1);
    };
    // The merge is applied to the main layers and to the ROVU sub-layers alike, so both use the
    // same colour and sign levels. A missing level is skipped.
    const TGClass_MainLayers* main = layers->MainLayers();
    merge(main != nullptr ? main->LayerSignLevel() : nullptr);
    const TGClass_SubLayersROVU* rovu = subLayers != nullptr ? subLayers->SubLayersROVU() : nullptr;
    const TGClass_SubLayersROVULayers* rovuLayers = rovu != nullptr ? rovu->SubLayersROVULayers() : nullptr;
    merge(rovuLayers != nullptr ? rovuLayers->LayerSignLevel() : nullptr);
  } else if (ALTPDesc == "G1BORLOG" || ALTPDesc == "GTBORLOG" || ALTPDesc == "UGBORLOG") {
    macro->SetTextType(DIN);
  }
}

}  // namespace varnik
