// The symbol log column: its parameters, the pictures from the object graphics with the frame's
// depth conversions, the drawing of a page's symbols and its legend items.
#include "drawings/logs/SymbolLog.h"

#include <algorithm>
#include <cmath>

#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/LogColumnElement.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolDrawing.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Draws a column of symbols beside a depth scale, taking them from a data table of the frame's
// object. CreateElementPictures reads the table named in the data source, keeps the result in
// FSymbolLogPictures and converts its depths. CalcDraw then sets CalcOK, which needs both pictures
// and a calculated master element, and DrawToDevice draws either the page's symbols or an error
// marker. The legend reads the same pictures and the same FLanguageID, so both depend on
// CreateElementPictures having run first.
VARNIK_CLASS_DEFINE(TGClass_SymbolLogDataSource, TG_Varnik, "TGClass_SymbolLogDataSource")
VARNIK_CLASS_DEFINE(TGClass_SymbolLog, TG_Varnik, "TGClass_SymbolLog")
VARNIK_CLASS_DEFINE(TGClass_DrawSymbolLog, TGClass_GraphicElementar, "TGClass_DrawSymbolLog")

namespace {

constexpr std::int32_t kBasicHelpID = 1316, kDataSourceHelpID = 1312,
                       kLineTypeHelpID = 1319;
constexpr std::int16_t kDefaultGroupCode = 16;
// Lower limit for the column width, and the width used when the user has set none.
constexpr std::int32_t kMinWidth = 20;
// Calculation errors: master not calculated, no master.
constexpr std::uint8_t kErrorMasterNotCalculated = 1, kErrorNoMaster = 10;
constexpr std::uint16_t kVerticalStyleBits = 4 | 16;
// A single symbol: drawn once, on the page holding the interval's bottom.
constexpr std::int32_t kSingleSymbolDrawType = 42;
constexpr TColorRef kColorObjectWithPictures = 0x0000FF, kColorObjectWithoutPictures = 0xFF00FF;

}  // namespace

// ---- Data source ----

TGClass_SymbolLogDataSource::TGClass_SymbolLogDataSource() : TLogParameterNode(kMsgDataSource, 25, kMsgPropertiesChanged) {}

// A default is written only where InitProperty returns true. Setting it unconditionally would
// overwrite the user's value each time this method runs.
void TGClass_SymbolLogDataSource::InitProperties() {
  InitProperty<TG_PropertyString>(DataSourceIdent);
  if (InitProperty<TG_PropertyInt16>(GroupCodeIdent)) SetGroupCode(kDefaultGroupCode);
  // The index counts from 1, so the default means the first object of the frame; DATA_ObjectIndex
  // converts it to a count from 0.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  InitProperty<TG_PropertyByte>(UseComponentDataIdent);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
  InitProperty<TG_PropertyInt32>(SymbolLogTRCIdent);
}

// ---- Parameters ----

TGClass_SymbolLog::TGClass_SymbolLog() : TLogParameterNode(kMsgProperties, 33, kMsgPropertiesChanged) {}

void TGClass_SymbolLog::InitProperties() {
  InitVarnikClass<TGClass_SymbolLogDataSource>(SymbolLogDataSourceIdent, 1);
  InitVarnikClass<TGClass_Line>(LineTypeIdent, 2);
}

// The base class runs first so that the two help IDs set here have the last word. Either child may
// be missing, hence the tests.
void TGClass_SymbolLog::InitHelp() {
  TG_Varnik::InitHelp();
  if (TG_Varnik* source = SymbolLogDataSource()) source->FHelpClassID = kDataSourceHelpID;
  if (TG_Varnik* line = LineType()) line->FHelpClassID = kLineTypeHelpID;
}

TGClass_SymbolLogDataSource* TGClass_SymbolLog::SymbolLogDataSource() const {
  return ChildAs<TGClass_SymbolLogDataSource>(*this, SymbolLogDataSourceIdent);
}

TGClass_Line* TGClass_SymbolLog::LineType() const { return ChildAs<TGClass_Line>(*this, LineTypeIdent); }

// ---- The element: persistent protocol and self-description ----

TGClass_DrawSymbolLog::TGClass_DrawSymbolLog() = default;
TGClass_DrawSymbolLog::~TGClass_DrawSymbolLog() = default;

// The Basic child is created from the class registered under its ID, not from a type named here,
// so that registration must be in place before an element is set up.
void TGClass_DrawSymbolLog::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent, 1);
  InitVarnikClass<TGClass_SymbolLog>(SymbolLogParamsIdent, 2);
}

// Leaves the element without pictures and with language 0 until CreateElementPictures fills both.
void TGClass_DrawSymbolLog::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FLanguageID = 0;
  FSymbolLogPictures.reset();
}

// Reverse order of InitRuntime: the pictures go before the base class gives up its own runtime
// data.
void TGClass_DrawSymbolLog::FreeRuntime() {
  FSymbolLogPictures.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

// Marks the Basic record with this element's kind. It has to wait until InitProperties has created
// that record.
void TGClass_DrawSymbolLog::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawSymbolLog);
}

void TGClass_DrawSymbolLog::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

// A name given by the user wins; an empty one falls back on the general text that GetObjName
// returns in every case.
std::string TGClass_DrawSymbolLog::GetUserClassName() const {
  const std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgSpecialSymbol) : name;
}

std::string TGClass_DrawSymbolLog::GetObjName() const { return GetResourceText(kMsgSpecialSymbol); }

// Resets the info whichever class is asked about, so nothing the caller had in it survives.
void TGClass_DrawSymbolLog::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawSymbolLog::TreeViewUI_DefaultClass() { return DataSourceParams(); }

TGClass_SymbolLog* TGClass_DrawSymbolLog::SymbolLogParams() const {
  return ChildAs<TGClass_SymbolLog>(*this, SymbolLogParamsIdent);
}

TGClass_SymbolLogDataSource* TGClass_DrawSymbolLog::DataSourceParams() const {
  const TGClass_SymbolLog* params = SymbolLogParams();
  return params != nullptr ? params->SymbolLogDataSource() : nullptr;
}

// Problems of the frame's objects take precedence. Only when none is found, and an object exists
// without any pictures, is the missing extra information reported.
void TGClass_DrawSymbolLog::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (ProblemInfo.TheProblem != kMsgElementShownCorrectly) return;
  if (DATA_GetObject() != nullptr && !CalcOK && !HasPict()) ProblemInfo.TheProblem = kMsgNoExtraInformation;
}

// Clears bits 4 and 16 and keeps the others: style 23 (16 + 4 + 2 + 1) becomes 3. The cast is
// needed because the operators work in int.
void TGClass_DrawSymbolLog::CheckStyle() { SetStyle(static_cast<std::uint16_t>(Style() & ~kVerticalStyleBits)); }

// An AUserWide of -1 stands for no user width. Both -1 and 12 give 20, while 50 stays 50. The
// vertical range is always 0 to 0, and the return value tells whether there are pictures, not
// whether the width was changed.
bool TGClass_DrawSymbolLog::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                         std::int32_t& ObjYEnd) {
  ObjXWide = std::max(AUserWide == -1 ? kMinWidth : AUserWide, kMinWidth);
  ObjYBeg = 0;
  ObjYEnd = 0;
  return HasPict();
}

// Tests for the list itself, not for entries in it. CreateElementPictures stores a list only after
// a successful calculation, so the pointer alone is enough.
bool TGClass_DrawSymbolLog::HasPict() { return FSymbolLogPictures != nullptr; }

// ---- The frame's object ----

std::int32_t TGClass_DrawSymbolLog::DATA_ObjectIndex() {
  const TGClass_SymbolLogDataSource* source = DataSourceParams();
  const std::int32_t index = source != nullptr ? source->MFrameObjIndex() : 1;
  return index - 1;
}

// Passes the index as stored, counted from 1, unlike DATA_ObjectIndex.
void TGClass_DrawSymbolLog::MFrameGetUsedObjects(TStringList& IDList) {
  if (const TGClass_SymbolLogDataSource* source = DataSourceParams())
    ColumnAddUsedObject(*this, source->MFrameObjIndex(), IDList);
}

// ---- Pictures ----

void TGClass_DrawSymbolLog::CreateElementPictures() {
  // Dropping the old pictures first means that each early return below leaves HasPict false, and
  // no symbols of a previous object or table remain.
  FSymbolLogPictures.reset();
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject());
  const TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*this);
  const TGClass_SymbolLogDataSource* source = DataSourceParams();
  if (object == nullptr || graphics == nullptr || source == nullptr) return;
  const std::string descriptor = GetFinalLogDataSourceDesc(source->DataSource());
  const TGClass_TableStructure* structure = object->TABLES_FindDataStructure(descriptor);
  if (structure == nullptr) return;
  // An explicit SymbolLogTRC wins, and 0 means the language of the table: with a table language of
  // 7, a setting of 0 gives 7 and a setting of 3 gives 3. The result is kept because drawing and
  // legend later look up their sign tables with it.
  FLanguageID = static_cast<std::uint16_t>(source->SymbolLogTRC() != 0 ? source->SymbolLogTRC()
                                                                        : structure->GetDescription()->Tab_Language());
  // Filled as a local list and moved into the member only on success, so a failed calculation
  // cannot leave a partly filled one behind.
  auto pictures = std::make_unique<TGOG_SymbolLogPictures>();
  if (!graphics->LAYERS_CalcSymbolLogPictures(*object, descriptor, source->GroupCode(), source->UseComponentData(),
                                              *pictures, FLanguageID))
    return;
  // The member must be set before the depths are converted, since RecalcPictureDepths uses it
  // without a null test.
  FSymbolLogPictures = std::move(pictures);
  RecalcPictureDepths();
}

// Inclination, then scale factor, then the multi-object frame's elevation, in this order.
void TGClass_DrawSymbolLog::RecalcPictureDepths() {
  // Without scale parameters the depths keep their scaling, but the elevation below is still
  // applied. The scale factor goes through the same call as the angle factor.
  if (IElementScaleParams* scale = INFO_GetScaleParams()) {
    if (scale->UseAngleInGraphic()) FSymbolLogPictures->RecalcBoreholeAngle(scale->AngleFactor());
    if (scale->UseFactor()) FSymbolLogPictures->RecalcBoreholeAngle(scale->ScaleFactor());
  }
  // Shifts by the difference between the frame's elevation and the object's own: 120 and 100 give
  // 20. As this comes last, the factors above do not act on the shift.
  if (double elevation = 0; DATA_MFrameUseElevation(elevation))
    FSymbolLogPictures->RecalcElevation(elevation - DATA_GetElevation());
}

// The update region is extended before CalcWorldCoord, while the coordinates are still those of
// the previous calculation. Coordinates and the base calculation follow even if CalcOK stays
// false, because the error marker needs a position as well.
void TGClass_DrawSymbolLog::CalcDraw(TDeviceContext* CalcDC) {
  AddToGraphicUpdateRegion();
  CalcOK = false;
  if (HasPict()) {
    // The master supplies pages and depth unit, so it must be calculated before this column.
    // CalcError is written only when pictures exist; without them the problem shows through
    // HasPict.
    TGClass_GraphicElementar* master = CALC_GetMaster();
    if (master != nullptr && master->CalcOK)
      CalcOK = true;
    else
      CalcError = master != nullptr ? kErrorMasterNotCalculated : kErrorNoMaster;
  }
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

// ---- Drawing ----

void TGClass_DrawSymbolLog::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                         const TGL_DrawOptions& DrawOpt) {
  // A calculated column ends here in any case: without scale parameters it draws nothing, not even
  // a marker.
  if (CALC_GetMaster() != nullptr && CalcOK) {
    if (INFO_GetScaleParams() != nullptr) DrawPage(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  // Markers appear only when the draw options ask for them and a device is present, so an export
  // without a device context gets none.
  if (!DrawOptionsNoData(DrawOpt) || DrawDC == nullptr) return;
  const bool hasObject = DATA_GetObject() != nullptr;
  // In a section's object layer an existing object suppresses the marker; a missing object is
  // still marked.
  if (hasObject && ElementInSectionObjectLayer()) return;
  // Three cases get three colours: no object, an object whose pictures could not be placed, and an
  // object without pictures.
  if (!hasObject)
    DrawErrorFaks(*DrawDC, World, kErrorMarkingColor);
  else
    DrawErrorFaks(*DrawDC, World, HasPict() ? kColorObjectWithPictures : kColorObjectWithoutPictures);
}

void TGClass_DrawSymbolLog::DrawPage(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                     const TGL_DrawOptions& DrawOpt) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  IElementScaleParams* scale = INFO_GetScaleParams();
  const TGClass_SymbolLog* params = SymbolLogParams();
  const TGClass_Line* lineType = params != nullptr ? params->LineType() : nullptr;
  // Tests the pictures too, because the loop below dereferences them.
  if (master == nullptr || scale == nullptr || lineType == nullptr || !FSymbolLogPictures) return;
  // Without loaded libraries their signs and symbols stay empty; the lines are drawn all the same.
  const TSignDrawingLibraries libraries{SymbolLibraries(), SignLibraries()};
  const double outScale = scale->GetGraphicOutScaleUCS(CALC_GetMasterDepthUnitSymbol());
  std::string signTable, symbolTable;
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes())
    types->GetSignSymbTables(FLanguageID, signTable, symbolTable);
  const std::int32_t page = GetGraphActPage();
  // The page limits come from the master, so the symbols break at the same depths as the scale
  // they stand beside.
  const double pageBegin = master->GetPageBeg(page), pageEnd = master->GetPageEnd(page);
  // With XPos 200 and XWide 100, x is 200 + 50 - 25 = 225 and half is 50. Each division truncates
  // on its own, so a width of 21 adds 10 - 5 = 5.
  const std::int32_t x = XPos() + XWide() / 2 - XWide() / 4;
  TG_Varnik* out = ParentClass;
  // With a parent the output becomes export elements, placed in the export block if there is one
  // and otherwise directly under the parent. The device context is then null, so nothing is
  // painted as well.
  if (ParentClass != nullptr) {
    if (TG_Varnik* block = CheckExportBlock(ParentClass, {})) out = block;
  }
  TDeviceContext* dc = ParentClass != nullptr ? nullptr : DrawDC;
  const bool bitmapFill = DrawOpt.OutDest == GLDT_Screen;
  const std::int32_t half = XWide() / 2;
  for (const TGOG_SymbolLogPicture* picture : *FSymbolLogPictures) {
    std::int32_t y1 = 0, y2 = 0;
    // Converts the picture's depths into y1 and y2 for this page; on false the picture is skipped,
    // and the two values must not be used.
    if (!CalculateLayerY(pageBegin, pageEnd, picture->PictureTop, picture->PictureBottom, outScale, y1, y2)) continue;
    // The first reference decides for the whole picture.
    const bool single = picture->ConsistencyRefs[0].DrawType == kSingleSymbolDrawType;
    // An interval crossing a page break could otherwise show its single symbol on both pages. With
    // pages 0 to 10 and 10 to 20, an interval from 8 to 12 gets its symbol on the second page
    // only, where its bottom at 12 lies.
    if (single && !(pageBegin <= picture->PictureBottom && picture->PictureBottom <= pageEnd)) continue;
    DrawKons(libraries, dc, out, World, Layer(), "SYMBOLLOG", bitmapFill, x, y1, y2, half, half,
             picture->ConsistencyRefs, symbolTable, signTable, *lineType);
  }
}

// Corner 0 means the whole element is being moved, shown by a simplified outline shifted by ByX
// and ByY. Any other corner goes to the base class, which also receives a null context unchanged.
void TGClass_DrawSymbolLog::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                                     std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  const double left = static_cast<double>(ExtR.left) + ByX, right = static_cast<double>(ExtR.right) + ByX;
  const double top = static_cast<double>(ExtR.top) + ByY, bottom = static_cast<double>(ExtR.bottom) + ByY;
  // Truncated to a whole unit: a height of 100 gives 33, so the ellipse spans 33 to 66 below the
  // top edge, in the middle third of the column.
  const double third = std::trunc(YWide() / 3.0);
  World.Line(*FaksDC, left, top, right, top);
  World.Line(*FaksDC, left, bottom, right, bottom);
  World.Ellipse(*FaksDC, left, top + third, right, top + 2 * third);
}

// Adds nothing unless consistency items are wanted, the data source allows the legend, pictures
// exist and the destination really is a legend item list. Every picture is handed over, repeated
// ones included; this method does not filter them.
void TGClass_DrawSymbolLog::LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) {
  const TGClass_SymbolLogDataSource* source = DataSourceParams();
  const TGClass_SymbolLog* params = SymbolLogParams();
  auto* items = dynamic_cast<TGClass_LegendItems*>(&DestinationItems);
  if (!ItemTypes.Contains(legit_Consistency) || !HasPict() || source == nullptr || !source->ShowInLegend() ||
      items == nullptr || params == nullptr || params->LineType() == nullptr)
    return;
  std::string signTable, symbolTable;
  // The call returns both tables, but the legend needs only the sign table. Using the FLanguageID
  // of the drawing keeps the legend's signs in line with those in the column.
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes())
    types->GetSignSymbTables(FLanguageID, signTable, symbolTable);
  for (const TGOG_SymbolLogPicture* picture : *FSymbolLogPictures)
    items->AddConsistencyLegendSymbol(picture->ConsistencyRefs, signTable, *params->LineType());
}

void ProvideSymbolLogClasses() {
  // The six items are numbered in the order in which InitProperties creates them. Number, name and
  // type have to be changed together with that method.
  ProvideLogParameterClass(kSymbolLogDataSourceClassID, TGClass_SymbolLogDataSource::StaticVarnikClass(),
                           {{1, "DataSource", "TG_PropertyString"},
                            {2, "GroupCode", "TG_PropertyInt16"},
                            {3, "MFrameObjIndex", "TG_PropertyWord16"},
                            {4, "UseComponentData", "TG_PropertyBoolean"},
                            {5, "ShowInLegend", "TG_PropertyBoolean"},
                            {6, "SymbolLogTRC", "TG_PropertyInt32"}});
  ProvideLogParameterClass(kSymbolLogClassID, TGClass_SymbolLog::StaticVarnikClass(),
                           {{1, "SymbolLogDataSource", "TGClass_SymbolLogDataSource"},
                            {2, "LineType", "TGClass_Line"}}, {.HelpClassID = 1317});
  // The element names its items in a separate call, whereas the two parameter classes above pass
  // theirs along with the class.
  ProvideVarnikClass(kDrawSymbolLogClassID, TGClass_DrawSymbolLog::StaticVarnikClass(),
                     {.ImageIndex = 40, .HelpClassID = 1314});
  RegisterVarnikAttributes(TGClass_DrawSymbolLog::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SymbolLogParams", "TGClass_SymbolLog"}});
}

}  // namespace varnik
