// The data-sequence column's parameter tree: declarations with their defaults, what is re-set
// after every load, the libraries it draws with, and the column's answer to the value axes.
#include "drawings/dataseq/DataSequenceColumn.h"

#include <memory>
#include <optional>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// TextAlign codes: centred at the top, centred at the bottom, right at the bottom.
constexpr std::uint16_t kCaptionAlign = 6, kValueLabelAlign = 14, kDepthLabelAlign = 10;

void SetFontAlign(TGClass_Font* AFont, std::uint16_t AAlign) {
  if (AFont != nullptr) AFont->SetTextAlign(AAlign);
}

// The sign table of a fill, replaced first when ChangeVARNDEF names one, into the registry.
void LoadFillSignTable(const TGClass_SignOutLine* AFill, std::string_view ChangeVARNDEF) {
  const TGClass_GraphicSign* sign = AFill != nullptr ? AFill->Sign() : nullptr;
  TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
  if (defs == nullptr) return;
  if (!ChangeVARNDEF.empty()) defs->SetSignTab(ChangeVARNDEF);
  LoadSignTable(defs->SignTab());
}

void LoadSerieTables(const TGClass_DataSeqSerie& ASerie, std::string_view ChangeVARNDEF) {
  const TGClass_DataSeqGraphic* graphic = ASerie.Graphic();
  if (graphic == nullptr) return;
  if (const TGClass_DataSeqCurve* curve = graphic->Curve()) LoadFillSignTable(curve->SignOutLine(), ChangeVARNDEF);
  const TGClass_DataSeqSymbol* symbol = graphic->Symbol();
  const TGClass_GraphicSymbol* drawn = symbol != nullptr ? symbol->Symbol() : nullptr;
  if (const TGClass_SingleSymbol* defs = drawn != nullptr ? drawn->SymbolDefs() : nullptr) LoadSymbolTable(defs->SymbTab());
}

// The value-axis parts inside a column name themselves and choose their nodes by its options.
class TDataSeqColumnAxisOptions final : public IAxisColumnOptions {
 public:
  std::optional<TDataSeqAxisOptions> ColumnOptionsOf(const TG_Varnik& AxisPart) const override {
    const auto* column = dynamic_cast<const TGClass_DataSeq*>(AxisPart.GetParentClass(kDataSeqClassID));
    if (column == nullptr) return std::nullopt;
    TDataSeqAxisOptions options;
    const TGClass_DataSeqDrawSeries* drawSeries = column->DrawSeries();
    if (const TGClass_DataSeqSeriesOptions* series = drawSeries != nullptr ? drawSeries->SeriesOptions() : nullptr) {
      options.ArangeHorizontal = series->ArangeHorizontal();
      options.ParameterAxisEachSerie = series->ParameterAxisEachSerie();
    }
    if (const TGClass_ValueAxis* axis = column->ParameterAchse()) options.UseMasterSkala = axis->UseMasterSkala();
    return options;
  }
};

}  // namespace

// ---- Depth axis ----

VARNIK_CLASS_DEFINE(TGClass_DepthAxisParams, TG_Varnik, "TGClass_DepthAxisParams")

void TGClass_DepthAxisParams::InitProperties() {
  if (InitProperty<TG_PropertyReal>(StepIdent)) SetStep(1.0);
  if (InitProperty<TG_PropertyByte>(AnzahlTeilIdent)) SetAnzahlTeil(1);
  InitBooleanDefault(*this, UseAnzahlHauptIdent, false);
  if (InitProperty<TG_PropertyByte>(AnzahlHauptIdent)) SetAnzahlHaupt(2);
}

VARNIK_CLASS_DEFINE(TGClass_DepthAxisText, TG_Varnik, "TGClass_DepthAxisText")

void TGClass_DepthAxisText::InitProperties() {
  InitBooleanDefault(*this, DrawTextIdent, true);
  InitBooleanDefault(*this, AbsTiefeIdent, false);
  if (InitProperty<TG_PropertyByte>(AnzKommaIdent)) SetAnzKomma(1);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  InitBooleanDefault(*this, UseObjectAngleIdent, false);
}

void TGClass_DepthAxisText::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  GetFontPasteInfo(*this, clipboardClass, clipboardInfo);
}

void TGClass_DepthAxisText::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteFontOrClass(*this, Schriftart(), clipClass, insertOption);
}

TGClass_Font* TGClass_DepthAxisText::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

VARNIK_CLASS_DEFINE(TGClass_DepthAxis, TG_Varnik, "TGClass_DepthAxis")

void TGClass_DepthAxis::InitProperties() {
  InitVarnikClass<TGClass_DepthAxisParams>(SkalaIdent);
  InitVarnikClass<TGClass_DepthAxisText>(BeschriftungIdent);
  if (InitVarnikClass<TGClass_AxisGraphic>(DarstellungIdent)) Darstellung()->HideBottomRightTicks();
}

void TGClass_DepthAxis::AfterInitProperties() {
  TLogParameterNode::AfterInitProperties();
  if (TGClass_AxisGraphic* sides = Darstellung()) sides->SetTopLeftDefaultLengths();
}

void TGClass_DepthAxis::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(Skala());
  TreeViewUI_AddChildClass(Beschriftung());
  if (const TGClass_AxisGraphic* sides = Darstellung()) {
    TreeViewUI_AddChildClass(sides->GetTopLeft());
    TreeViewUI_AddChildClass(sides->GetBottomRight());
  }
}

TGClass_DepthAxisParams* TGClass_DepthAxis::Skala() const { return ChildAs<TGClass_DepthAxisParams>(*this, SkalaIdent); }
TGClass_DepthAxisText* TGClass_DepthAxis::Beschriftung() const {
  return ChildAs<TGClass_DepthAxisText>(*this, BeschriftungIdent);
}
TGClass_AxisGraphic* TGClass_DepthAxis::Darstellung() const {
  return ChildAs<TGClass_AxisGraphic>(*this, DarstellungIdent);
}

// ---- Grid ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqGridLines, TG_Varnik, "TGClass_DataSeqGridLines")

void TGClass_DataSeqGridLines::InitProperties() {
  InitVarnikClass<TGClass_Line>(MainLineIdent);
  InitVarnikClass<TGClass_Line>(HelpLineIdent);
}

std::string TGClass_DataSeqGridLines::GetUserClassName() const {
  return GetResourceText(Ident() == TGClass_DataSeqGrid::GridHorIdent ? kMsgHorizontalGridLines : kMsgVerticalGridLines);
}

TGClass_Line* TGClass_DataSeqGridLines::MainLine() const { return ChildAs<TGClass_Line>(*this, MainLineIdent); }
TGClass_Line* TGClass_DataSeqGridLines::HelpLine() const { return ChildAs<TGClass_Line>(*this, HelpLineIdent); }

VARNIK_CLASS_DEFINE(TGClass_DataSeqGrid, TG_Varnik, "TGClass_DataSeqGrid")

void TGClass_DataSeqGrid::InitProperties() {
  InitBooleanDefault(*this, BisEndtiefeIdent, false);
  InitBooleanDefault(*this, VordergrundIdent, false);
  InitVarnikClass<TGClass_DataSeqGridLines>(GridHorIdent, 1);
  InitVarnikClass<TGClass_DataSeqGridLines>(GridVerIdent, 2);
  InitVarnikClass<TGClass_Line>(BegrenzungslinieIdent, 3);
  InitBooleanDefault(*this, DrawWithOutDataIdent, false);
}

TGClass_DataSeqGridLines* TGClass_DataSeqGrid::GridHor() const {
  return ChildAs<TGClass_DataSeqGridLines>(*this, GridHorIdent);
}
TGClass_DataSeqGridLines* TGClass_DataSeqGrid::GridVer() const {
  return ChildAs<TGClass_DataSeqGridLines>(*this, GridVerIdent);
}
TGClass_Line* TGClass_DataSeqGrid::Begrenzungslinie() const { return ChildAs<TGClass_Line>(*this, BegrenzungslinieIdent); }

// ---- Heading and layout ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqCaption, TG_Varnik, "TGClass_DataSeqCaption")

void TGClass_DataSeqCaption::InitProperties() {
  InitBooleanDefault(*this, DrawCaptionIdent, true);
  if (InitVarnikClass<TGClass_Font>(SchriftartIdent)) SetFontAlign(Schriftart(), kCaptionAlign);
  InitProperty<TG_PropertyInt16>(XOffsetIdent);
  InitProperty<TG_PropertyInt16>(YOffsetIdent);
}

void TGClass_DataSeqCaption::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  GetFontPasteInfo(*this, clipboardClass, clipboardInfo);
}

void TGClass_DataSeqCaption::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteFontOrClass(*this, Schriftart(), clipClass, insertOption, true);
}

TGClass_Font* TGClass_DataSeqCaption::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

VARNIK_CLASS_DEFINE(TGClass_DataSeqLayout, TG_Varnik, "TGClass_DataSeqLayout")

void TGClass_DataSeqLayout::InitProperties() {
  InitVarnikClass<TGClass_DataSeqGrid>(GitterIdent, 1);
  InitVarnikClass<TGClass_SignOutLine>(BackFillIdent, 2);
  InitVarnikClass<TGClass_DataSeqCaption>(SeqCaptionIdent, 3);
}

TGClass_DataSeqGrid* TGClass_DataSeqLayout::Gitter() const { return ChildAs<TGClass_DataSeqGrid>(*this, GitterIdent); }
TGClass_SignOutLine* TGClass_DataSeqLayout::BackFill() const { return ChildAs<TGClass_SignOutLine>(*this, BackFillIdent); }
TGClass_DataSeqCaption* TGClass_DataSeqLayout::SeqCaption() const {
  return ChildAs<TGClass_DataSeqCaption>(*this, SeqCaptionIdent);
}

// ---- Series ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqDrawSeries, TG_Varnik, "TGClass_DataSeqDrawSeries")

void TGClass_DataSeqDrawSeries::InitProperties() {
  InitVarnikClass<TGClass_DataSeqSeries>(SeriesIdent, 1);
  InitVarnikClass<TGClass_DataSeqSeriesOptions>(SeriesOptionsIdent, 0);
  InitVarnikClass<TGClass_DataSeqSeriesExtOptions>(SeriesExtOptionsIdent, 2);
}

TGClass_DataSeqSeries* TGClass_DataSeqDrawSeries::Series() const { return ChildAs<TGClass_DataSeqSeries>(*this, SeriesIdent); }
TGClass_DataSeqSeriesOptions* TGClass_DataSeqDrawSeries::SeriesOptions() const {
  return ChildAs<TGClass_DataSeqSeriesOptions>(*this, SeriesOptionsIdent);
}
TGClass_DataSeqSeriesExtOptions* TGClass_DataSeqDrawSeries::SeriesExtOptions() const {
  return ChildAs<TGClass_DataSeqSeriesExtOptions>(*this, SeriesExtOptionsIdent);
}

// ---- Root ----

VARNIK_CLASS_DEFINE(TGClass_DataSeq, TG_Varnik, "TGClass_DataSeq")

void TGClass_DataSeq::InitProperties() {
  InitVarnikClass<TGClass_DataSeqDrawSeries>(DrawSeriesIdent);
  InitVarnikClass<TGClass_ValueAxis>(ParameterAchseIdent);  // UseMasterSkala true when new
  InitVarnikClass<TGClass_DepthAxis>(TiefenAchseIdent);
  InitVarnikClass<TGClass_DataSeqLayout>(LayoutIdent);
}

void TGClass_DataSeq::AfterInitProperties() {
  TLogParameterNode::AfterInitProperties();
  TGClass_ValueAxis* valueAxis = ParameterAchse();
  if (const TGClass_ValueAxisText* labels = valueAxis != nullptr ? valueAxis->Beschriftung() : nullptr)
    SetFontAlign(labels->Schriftart(), kValueLabelAlign);
  const TGClass_DepthAxis* depthAxis = TiefenAchse();
  if (const TGClass_DepthAxisText* labels = depthAxis != nullptr ? depthAxis->Beschriftung() : nullptr)
    SetFontAlign(labels->Schriftart(), kDepthLabelAlign);
  TGClass_DataSeqSeries* series = Serien();
  if (valueAxis != nullptr && valueAxis->UseMasterSkala() && valueAxis->Skala() != nullptr && series != nullptr)
    series->ParamAxisChange(*valueAxis->Skala());
}

void TGClass_DataSeq::TreeViewUI_CreateChildNodes() {
  if (TG_Varnik* scale = GraphicScaleParamsNode(*this)) TreeViewUI_AddChildClass(scale);
  TreeViewUI_AddChildClass(DrawSeries());
  TreeViewUI_AddChildClass(ParameterAchse());
  TreeViewUI_AddChildClass(TiefenAchse());
  TreeViewUI_AddChildClass(Layout());
}

TGClass_DataSeqDrawSeries* TGClass_DataSeq::DrawSeries() const {
  return ChildAs<TGClass_DataSeqDrawSeries>(*this, DrawSeriesIdent);
}
TGClass_ValueAxis* TGClass_DataSeq::ParameterAchse() const { return ChildAs<TGClass_ValueAxis>(*this, ParameterAchseIdent); }
TGClass_DepthAxis* TGClass_DataSeq::TiefenAchse() const { return ChildAs<TGClass_DepthAxis>(*this, TiefenAchseIdent); }
TGClass_DataSeqLayout* TGClass_DataSeq::Layout() const { return ChildAs<TGClass_DataSeqLayout>(*this, LayoutIdent); }

TGClass_DataSeqSeries* TGClass_DataSeq::Serien() const {
  const TGClass_DataSeqDrawSeries* drawSeries = DrawSeries();
  return drawSeries != nullptr ? drawSeries->Series() : nullptr;
}

void TGClass_DataSeq::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  if (const TGClass_DataSeqSeries* series = Serien())
    for (std::int32_t i = 0; i < series->Count(); ++i)
      if (const TGClass_DataSeqSerie* serie = series->Serie(i)) LoadSerieTables(*serie, ChangeVARNDEF);
  if (const TGClass_DataSeqLayout* layout = Layout()) LoadFillSignTable(layout->BackFill(), ChangeVARNDEF);
}

void ProvideDataSequenceColumnClasses() {
  ProvideLogParameterClass(120, TGClass_DepthAxisParams::StaticVarnikClass(),
                           {{1, "Step", "TG_PropertyReal"}, {2, "AnzahlTeil", "TG_PropertyByte"},
                            {3, "UseAnzahlHaupt", "TG_PropertyBoolean"}, {4, "AnzahlHaupt", "TG_PropertyByte"}});
  ProvideLogParameterClass(121, TGClass_DepthAxisText::StaticVarnikClass(),
                           {{1, "DrawText", "TG_PropertyBoolean"}, {2, "AbsTiefe", "TG_PropertyBoolean"},
                            {3, "AnzKomma", "TG_PropertyByte"}, {4, "Schriftart", "TGClass_Font"},
                            {5, "UseObjectAngle", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(122, TGClass_DepthAxis::StaticVarnikClass(),
                           {{1, "Skala", "TGClass_DepthAxisParams"}, {2, "Beschriftung", "TGClass_DepthAxisText"},
                            {3, "Darstellung", "TGClass_AxisGraphic"}});
  ProvideLogParameterClass(142, TGClass_DataSeqGridLines::StaticVarnikClass(),
                           {{1, "MainLine", "TGClass_Line"}, {2, "HelpLine", "TGClass_Line"}});
  ProvideLogParameterClass(133, TGClass_DataSeqGrid::StaticVarnikClass(),
                           {{1, "BisEndtiefe", "TG_PropertyBoolean"}, {2, "Vordergrund", "TG_PropertyBoolean"},
                            {3, "GridHor", "TGClass_DataSeqGridLines"}, {4, "GridVer", "TGClass_DataSeqGridLines"},
                            {5, "Begrenzungslinie", "TGClass_Line"}, {6, "DrawWithOutData", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(229, TGClass_DataSeqCaption::StaticVarnikClass(),
                           {{1, "DrawCaption", "TG_PropertyBoolean"}, {2, "Schriftart", "TGClass_Font"},
                            {3, "XOffset", "TG_PropertyInt16"}, {4, "YOffset", "TG_PropertyInt16"}});
  ProvideLogParameterClass(230, TGClass_DataSeqLayout::StaticVarnikClass(),
                           {{1, "Gitter", "TGClass_DataSeqGrid"}, {2, "BackFill", "TGClass_SignOutLine"},
                            {3, "SeqCaption", "TGClass_DataSeqCaption"}});
  ProvideLogParameterClass(232, TGClass_DataSeqDrawSeries::StaticVarnikClass(),
                           {{1, "Series", "TGClass_DataSeqSeries"}, {2, "SeriesOptions", "TGClass_DataSeqSeriesOptions"},
                            {3, "SeriesExtOptions", "TGClass_DataSeqSeriesExtOptions"}});
  ProvideLogParameterClass(134, TGClass_DataSeq::StaticVarnikClass(),
                           {{2, "DrawSeries", "TGClass_DataSeqDrawSeries"}, {3, "ParameterAchse", "TGClass_ValueAxis"},
                            {4, "TiefenAchse", "TGClass_DepthAxis"}, {5, "Layout", "TGClass_DataSeqLayout"}});
}

IAxisColumnOptions& DataSeqColumnAxisOptions() {
  static TDataSeqColumnAxisOptions options;
  return options;
}

}  // namespace varnik
