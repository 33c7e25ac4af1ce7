// The layer column element: its items, the settings it reads from the object's layer table
// before every calculation, its placement (column, depth-text margin, text column), the text
// space of a layer during the page breaking, and which layers a page shows. Its pictures are made
// in LayerColumnPictures.cpp.
#include "drawings/logs/LayerColumn.h"

#include <algorithm>
#include <cmath>

#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "drawings/logs/WellPictures.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LogColumnElement.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_DrawLog, TGClass_GraphicElementar, "TGClass_DrawLog")

namespace {

constexpr std::int32_t kBasicHelpID = 2456;
// The depth texts stand in a margin as wide as this sample plus a gap.
constexpr std::string_view kDepthTextSample = "888.00";
// World units per this many device units tell the scale a text block was measured at.
constexpr std::int32_t kMeasuredScaleProbe = 1 << 20;
constexpr std::size_t kMaxMeasuredBlocks = 65536;
constexpr std::int32_t kDepthTextGap = 50, kTableFormBasePX = 50;
constexpr std::int32_t kTableInnerMargin = 20, kTableTextMargin = 40, kBoreholeTextGap = 120;
constexpr std::int32_t kTableTextOffset = 20, kBoreholeTextOffset = 70;
constexpr std::int32_t kDefaultUserWide = 800;
constexpr std::int32_t kImageLogMinXWide = 10, kTableMinXWide = 30, kBoreholeMinXWide = 400;

}  // namespace

TGClass_DrawLog::TGClass_DrawLog() = default;
TGClass_DrawLog::~TGClass_DrawLog() = default;

// ---- Persistent protocol and self-description ----

void TGClass_DrawLog::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_Log>(LogParamsIdent);
}

void TGClass_DrawLog::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  TRCBSWide = kDefaultColumnWidth;
  FGraphicADCs = std::make_unique<TADCGraphicADCs>();
}

void TGClass_DrawLog::FreeRuntime() {
  ClearElementPictures();
  FGraphicADCs.reset();
  FPassLookups = {};
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawLog::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawLog);
}

void TGClass_DrawLog::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

std::string TGClass_DrawLog::GetUserClassName() const {
  return ColumnUserClassName(ElementName(), kMsgBoreholeLogColumn, IsMaster);
}

void TGClass_DrawLog::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

// The frame's scale parameters are the class the editor opens with.
TG_Varnik* TGClass_DrawLog::TreeViewUI_DefaultClass() { return dynamic_cast<TG_Varnik*>(INFO_GetScaleParams()); }

TGClass_Log* TGClass_DrawLog::LogParams() const { return ChildAs<TGClass_Log>(*this, LogParamsIdent); }

TGClass_LogDataSource* TGClass_DrawLog::DataSourceParams() const {
  const TGClass_Log* params = LogParams();
  return params != nullptr ? params->LogDataSource() : nullptr;
}

TGClass_LogText* TGClass_DrawLog::TextParams() const {
  const TGClass_Log* params = LogParams();
  return params != nullptr ? params->LogText() : nullptr;
}

TGClass_LogTextOptions* TGClass_DrawLog::TextOptionsParams() const {
  const TGClass_LogText* text = TextParams();
  return text != nullptr ? text->LogTextOptions() : nullptr;
}

void TGClass_DrawLog::LoadSgnSymTabs(std::string_view) {
  if (const TGClass_Log* params = LogParams()) params->LoadSgnSymTabs();
}

bool TGClass_DrawLog::IsTableForm() const {
  const TGClass_Log* params = LogParams();
  const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
  return graphic != nullptr && graphic->DrawType() == dlogdt_table;
}

bool TGClass_DrawLog::IsImageLog() const {
  const TGClass_LogDataSource* source = DataSourceParams();
  return source != nullptr && source->BuildFromDocuments();
}

TRect32 TGClass_DrawLog::CalculateScreenRefreshRectangle() {
  TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  IVarnikGraphicGroup* group = nullptr;
  if (IsImageLog() && GetGraphicGroupInterface(group)) {
    if (const auto* enclosing = dynamic_cast<const TGClass_GraphicElementar*>(group))
      ScreenRefreshRectangle.top = enclosing->YPos();
  }
  return ScreenRefreshRectangle;
}

// ---- The loaded object and the names of its layer data ----

std::int32_t TGClass_DrawLog::DATA_ObjectIndex() {
  const TGClass_LogDataSource* source = DataSourceParams();
  const std::int32_t index = source != nullptr ? source->MFrameObjIndex() : 1;
  return index - 1;
}

TGClass_VarnikObject* TGClass_DrawLog::LoadedObject() { return dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject()); }

void TGClass_DrawLog::MFrameGetUsedObjects(TStringList& IDList) {
  const TGClass_LogDataSource* source = DataSourceParams();
  if (source != nullptr) ColumnAddUsedObject(*this, source->MFrameObjIndex(), IDList);
}

std::string TGClass_DrawLog::DataSourceName() const {
  const TGClass_LogDataSource* source = DataSourceParams();
  return source != nullptr ? source->DataSource() : std::string();
}

TGClass_DrawLog::TPassLookups* TGClass_DrawLog::PassLookups(const std::string& ADataSource) {
  IVarnikGraphic* graphic = nullptr;
  const std::uint64_t pass = GetGraphicInterface(graphic) ? graphic->PassNumber() : 0;
  if (pass == 0) return nullptr;
  const TG_Varnik* object = DATA_GetObject();
  TPassLookups& kept = FPassLookups;
  if (kept.Pass != pass || kept.Object != object || kept.DataSource != ADataSource) {
    kept = {};
    kept.Pass = pass;
    kept.Object = object;
    kept.DataSource = ADataSource;
  }
  return &kept;
}

std::string TGClass_DrawLog::GetLogDataSourceDesc() {
  const std::string dataSource = DataSourceName();
  TPassLookups* kept = PassLookups(dataSource);
  if (kept == nullptr) return GetFinalLogDataSourceDesc(dataSource);
  if (!kept->SourceDesc) kept->SourceDesc = GetFinalLogDataSourceDesc(dataSource);
  return *kept->SourceDesc;
}

// The source's descriptor without its version, as GetFinalLogDataTableDesc cuts it.
std::string TGClass_DrawLog::GetLogDataTableDesc() {
  std::string descriptor = GetLogDataSourceDesc();
  if (const std::size_t colon = descriptor.find(':'); colon != std::string::npos) descriptor.resize(colon);
  return descriptor;
}

std::string TGClass_DrawLog::GetDefaultTextMacro() {
  TGClass_VarnikObject* object = LoadedObject();
  const TGClass_LogText* text = TextParams();
  if (object == nullptr || text == nullptr || text->LogTextOptions() == nullptr || text->LogTextMacro() == nullptr)
    return {};
  const std::string source = GetLogDataSourceDesc();
  return object->LAYERS_GetDefaultMacro(source, source, text->LogTextOptions()->TextTRC(),
                                        text->LogTextMacro()->TextType());
}

std::string TGClass_DrawLog::GetBoreholeVersionName() {
  const TGClass_VarnikObject* object = LoadedObject();
  return object != nullptr ? object->LAYERS_GetVersionNameBySVDesc(GetLogDataSourceDesc()) : std::string();
}

std::string TGClass_DrawLog::GetLayerText(std::int32_t AIndex) const {
  if (!FLayerTexts || AIndex < 0 || AIndex >= FLayerTexts->Count()) return {};
  return FLayerTexts->At(AIndex)->TheText;
}

// ---- Settings of the object ----

// The standard configurations of the ground-description boreholes (class 539) are not built:
// every layer table speaks the language of its description.
std::uint8_t TGClass_DrawLog::GetStandardTRC(TGClass_VarnikObject&, const TGClass_TableStructure& AStructure) {
  const TGClass_TableDescription* description = AStructure.GetDescription();
  return description != nullptr ? static_cast<std::uint8_t>(description->Tab_Language()) : std::uint8_t{0};
}

std::string TGClass_DrawLog::DefaultTextMacroOf(TGClass_VarnikObject& AObject, const std::string& ATableDesc,
                                                TWB_WhatText AType) {
  TPassLookups* kept = PassLookups(DataSourceName());
  if (kept != nullptr && kept->DefaultMacro && kept->DefaultMacroTRC == FTextTRC && kept->DefaultMacroType == AType)
    return *kept->DefaultMacro;
  std::string macro = AObject.LAYERS_GetDefaultMacro(ATableDesc, GetLogDataSourceDesc(), FTextTRC, AType);
  if (kept != nullptr) {
    kept->DefaultMacro = macro;
    kept->DefaultMacroTRC = FTextTRC;
    kept->DefaultMacroType = AType;
  }
  return macro;
}

void TGClass_DrawLog::ReadObjectSettings() {
  FNullBased = false;
  FDepthDecimals = 2;
  TRCBSWide = kDefaultColumnWidth;
  TGClass_VarnikObject* object = LoadedObject();
  TGClass_Log* params = LogParams();
  if (object == nullptr || params == nullptr) return;
  const std::string tableDesc = GetLogDataTableDesc();
  const TGClass_TableStructure* structure = object->TABLES_FindDataStructure(tableDesc);
  if (structure == nullptr) return;
  const std::uint8_t standard = GetStandardTRC(*object, *structure);
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();

  const TGClass_LogLayers* layers = params->LogLayers();
  FSignTRC = layers != nullptr && layers->LogTRC() != 0 ? layers->LogTRC() : standard;
  const TGClass_MainLayers* main = layers != nullptr ? layers->MainLayers() : nullptr;
  const TGClass_LayerSign* sign = main != nullptr ? main->LayerSign() : nullptr;
  if (sign != nullptr && sign->SignType() != dlogst_auto)
    FSignMergeTRC = sign->SignType();
  else
    FSignMergeTRC = types != nullptr ? types->GetSignMergeType(FSignTRC) : dlogst_merge;
  if (layers != nullptr) {
    TRCBSWide = layers->LogWidthAuto() ? (types != nullptr ? types->GetBoreholeLogWide(FSignTRC) : kDefaultColumnWidth)
                                       : layers->LogWidth();
  }

  const TGClass_LogText* text = params->LogText();
  const TGClass_LogTextOptions* options = text != nullptr ? text->LogTextOptions() : nullptr;
  FTextTRC = options != nullptr && options->TextTRC() != 0 ? options->TextTRC() : standard;
  // Only top, centre and bottom place a block: any other stored value counts as none given.
  if (options != nullptr && options->TextAlignTRC() >= 1 && options->TextAlignTRC() <= 3)
    FTextAlignTC = options->TextAlignTRC();
  else
    FTextAlignTC = static_cast<std::uint8_t>(types != nullptr ? types->GetBoreholeTextAlign(standard) : 3);
  if (TGClass_LogTextMacro* macro = text != nullptr ? text->LogTextMacro() : nullptr;
      macro != nullptr && macro->TextType() != UserDef)
    macro->SetTextMacro(DefaultTextMacroOf(*object, tableDesc, macro->TextType()));
  if (const TGClass_TableDescription* description = structure->GetDescription())
    FNullBased = description->NullBasedLayers();
  const TGClass_FieldDef* depthTo = structure->GetDepthToFld();
  if (options != nullptr && options->SetDecimals())
    FDepthDecimals = options->Decimals();
  else if (depthTo != nullptr)
    FDepthDecimals = depthTo->GetLayoutUnitSystemDisplayDecimals();
}

std::string TGClass_DrawLog::INFO_GetDepthUnitSymbol() {
  TPassLookups* kept = PassLookups(DataSourceName());
  std::string unitSystem = INFO_UnitSystem();
  if (kept != nullptr && kept->DepthUnitSymbol && kept->UnitSystem == unitSystem) return *kept->DepthUnitSymbol;
  const TGClass_VarnikObject* object = LoadedObject();
  std::string symbol = ColumnDepthUnitSymbol(
      object != nullptr ? object->TABLES_FindDataStructure(GetLogDataTableDesc()) : nullptr, unitSystem);
  if (kept != nullptr) {
    kept->UnitSystem = std::move(unitSystem);
    kept->DepthUnitSymbol = symbol;
  }
  return symbol;
}

bool TGClass_DrawLog::UseAbsoluteTiefenText() {
  const TGClass_LogTextOptions* options = TextOptionsParams();
  return options != nullptr && options->AbsoluteDepth();
}

bool TGClass_DrawLog::UseAngleTiefenText() {
  const TGClass_LogTextOptions* options = TextOptionsParams();
  return options != nullptr && options->UseObjectAngle();
}

// ---- Pictures as the page breaking reads them ----

bool TGClass_DrawLog::HasPict() {
  if (IsImageLog()) return FGraphicADCs && FGraphicADCs->ADCList && FGraphicADCs->ADCList->Item(0) != nullptr;
  return FLayerPics && FLayerPics->Count() > 0;
}

std::int32_t TGClass_DrawLog::PictCount() { return FLayerPics ? FLayerPics->Count() : 0; }

double TGClass_DrawLog::PictHG(std::int32_t Nr) {
  return Nr >= 0 && Nr < PictCount() ? FLayerPics->At(Nr)->HG : 0;
}

double TGClass_DrawLog::PictLG(std::int32_t Nr) {
  return Nr >= 0 && Nr < PictCount() ? FLayerPics->At(Nr)->LG : 0;
}

double TGClass_DrawLog::GetMinTiefe() { return PictHG(0); }

double TGClass_DrawLog::GetMaxTiefe() { return PictLG(PictCount() - 1); }

double TGClass_DrawLog::GetMaxTiefeParams() {
  const TGClass_VarnikObject* object = LoadedObject();
  return object != nullptr ? object->TABLES_GetMaxTableDepth(GetLogDataTableDesc()) : 0;
}

void TGClass_DrawLog::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = 0;
  Maecht = 0;
  for (std::int32_t i = 0; i < PictCount(); ++i) {
    const double thickness = PictLG(i) - PictHG(i);
    SumM += thickness;
    Maecht = std::max(Maecht, thickness);
  }
}

// ---- Placement ----

std::int32_t TGClass_DrawLog::CalculateBasePX(const TWO_System& World) {
  if (IsTableForm()) return kTableFormBasePX;
  const TGClass_Log* params = LogParams();
  const TGClass_Font* font = params != nullptr && params->LogText() != nullptr ? params->LogText()->Schriftart() : nullptr;
  std::int32_t width = 0, height = 0;
  if (font != nullptr) font->GetTextExtend(World, kDepthTextSample, width, height);
  return SaturatedInt32(static_cast<double>(width) + kDepthTextGap);
}

std::int32_t TGClass_DrawLog::CalculateBasePY(const TWO_System&) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return 0;
  const double top = PictHG(0);
  if (!scale->AutoRange() && top > 0) return 0;
  const double outScale = GetOutScaleFromFrame();
  if (!(outScale > 0)) return 0;
  return SaturatedInt32(RoundHalfEven(std::fabs(top) / outScale));
}

std::uint8_t TGClass_DrawLog::PrepareCalculation(const TWO_System& World) {
  if (DATA_GetObject() == nullptr) return 0;
  ReadObjectSettings();
  CorrectBasePX(World);
  InnerRight = IsTableForm() ? XWide() - kTableInnerMargin : SaturatedInt32(static_cast<double>(BasePX()) + TRCBSWide);
  return 0;
}

std::int32_t TGClass_DrawLog::WideForText() {
  return IsTableForm() ? XWide() - kTableTextMargin
                       : SaturatedInt32(static_cast<double>(XWide()) - InnerRight - kBoreholeTextGap);
}

std::int32_t TGClass_DrawLog::TextOriginX() {
  return SaturatedInt32(IsTableForm() ? static_cast<double>(XPos()) + kTableTextOffset
                                      : static_cast<double>(XPos()) + InnerRight + kBoreholeTextOffset);
}

bool TGClass_DrawLog::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                   std::int32_t& ObjYEnd) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return false;
  ObjXWide = AUserWide == -1 ? kDefaultUserWide : AUserWide;
  if (!HasPict()) return false;
  ColumnMinDepthRange(*scale, GetMaxTiefe(), ObjYBeg, ObjYEnd);
  return true;
}

void TGClass_DrawLog::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  if (IsTableForm()) return;
  const TGClass_GraphicPage* page = GetGraphicPage();
  const double x = static_cast<double>(XPos()) + BasePX() + TRCBSWide / 2;
  const double y = static_cast<double>(YPos()) + BasePY();
  SetRXPos(page != nullptr ? page->GetWX(SaturatedInt32(x)) : 0);
  SetRYPos(page != nullptr ? page->GetWY(SaturatedInt32(y)) : 0);
}

bool TGClass_DrawLog::SetNewBSWide() {
  const TGClass_Log* params = LogParams();
  const TGClass_LogLayers* layers = params != nullptr ? params->LogLayers() : nullptr;
  if (layers == nullptr) return false;
  const std::int32_t width = layers->LogWidth();
  if (width == TRCBSWide) return false;
  const std::int32_t diff = width - TRCBSWide;
  AddRectToUpdOld(ScreenRefreshRectangle);
  SetXPos(SaturatedInt32(static_cast<double>(XPos()) - diff));
  SetXWide(SaturatedInt32(static_cast<double>(XWide()) + diff));
  SetBasePX(SaturatedInt32(static_cast<double>(BasePX()) + diff - diff / 2));
  InnerRight = SaturatedInt32(static_cast<double>(width) + BasePX());
  SetExtention();
  AddRectToUpdNew(ScreenRefreshRectangle);
  TRCBSWide = width;
  FrameCALC_ChildUpdated(this, GLPU_Move);
  return true;
}

void TGClass_DrawLog::SwitchDrawType() {
  const std::int32_t margin = CalculateBasePX(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
  const std::int32_t shift = SaturatedInt32(static_cast<double>(margin) - BasePX());
  SetXPos(SaturatedInt32(static_cast<double>(XPos()) + shift));
  SetXWide(SaturatedInt32(static_cast<double>(XWide()) - shift));
}

// ---- Calculation ----

void TGClass_DrawLog::CalcDraw(TDeviceContext* CalcDC) {
  FMeasuredBlocks.Blocks.clear();
  AddToGraphicUpdateRegion();
  if (IsImageLog()) {
    if (FGraphicADCs) FGraphicADCs->ClearPictureLogPages();
    SetMinXWide(kImageLogMinXWide);
    CalcOK = HasPict() && CALC_GetMaster() != nullptr;
  } else {
    SetMinXWide(IsTableForm() ? kTableMinXWide : kBoreholeMinXWide);
    DoCalculation(CalcDC, FNullBased);
  }
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(this, IsMaster ? GLPU_Master : GLPU_NoMaster);
}

bool TGClass_DrawLog::CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr, double,
                                     std::string& TheText) {
  const TGClass_LogTextOptions* options = TextOptionsParams();
  const bool drawData = options != nullptr && options->DrawData() && FLayerTexts != nullptr;
  TheText = drawData ? GetLayerText(PictNr) : std::string();
  ScreenTextBlockHigh = MeasureTextBlock(CalcDC, World, TheText, RealMLineTextXWide);
  // The word break leaves a line wider than the column only where one word alone is: that word
  // stands on a line of its own and runs over, as the text engine draws it. Only a column that
  // leaves no room for a text fails the page.
  const bool result = !(RealMLineTextXWide > 0 && WideForText() <= 0);
  CheckTextAlign(FTextAlignTC, false, ScreenTextBlockHigh, ScreenTextBlockHigh, AlignedTextBlockTop);
  return result;
}

std::int32_t TGClass_DrawLog::MeasureTextBlock(TDeviceContext* CalcDC, const TWO_System& World,
                                               std::string_view TheText, std::int32_t& Widest) {
  Widest = 0;
  if (CalcDC != nullptr && FMeasuredBlocks.DrawingWorld == &World) {
    if (const TMeasuredBlock* measured = MeasuredBlock(TheText)) {
      Widest = measured->Widest;
      return measured->Height;
    }
  }
  std::int32_t textHigh = 0, depthHigh = 0;
  const TGClass_Font* font = TextBlockFont();
  const bool drawDepth = TextBlocksWithDepth();
  if (font == nullptr || (TheText.empty() && !drawDepth)) return 0;
  TMeasuredBlock* kept = nullptr;
  if (CalcDC != nullptr) {
    kept = &KeptTextBlock(font->DeviceFontDescription(&World, true), World.ConToW(kMeasuredScaleProbe), drawDepth,
                          TheText);
    if (kept->Height >= 0) {
      Widest = kept->Widest;
      return kept->Height;
    }
  }
  TSelectedFont selection;
  if (CalcDC != nullptr) selection = font->SelectFont(&World, *CalcDC, false, true);
  if (!TheText.empty() && font->FontAngle() == 0) {
    if (!FMeasuringText) FMeasuringText = TG_Varnik::CreateRoot<TGClass_DrawText>();
    FMeasuringText->PrepareSimpleText(this, Layer(), font);
    FMeasuringText->CalcTextExtentionWordBreak(CalcDC, World, TheText, WideForText(), Widest, textHigh);
  }
  if (drawDepth) {
    std::int32_t width = 0;
    if (CalcDC != nullptr)
      font->GetDCTextExtend(World, *CalcDC, kDepthTextSample, width, depthHigh);
    else
      font->GetTextExtend(World, kDepthTextSample, width, depthHigh);
  }
  if (kept != nullptr) *kept = {std::max(textHigh, depthHigh), Widest, textHigh};
  return std::max(textHigh, depthHigh);
}

const TGClass_Font* TGClass_DrawLog::TextBlockFont() const {
  const TGClass_LogText* text = TextParams();
  return text != nullptr ? text->Schriftart() : nullptr;
}

bool TGClass_DrawLog::TextBlocksWithDepth() const {
  const TGClass_LogText* text = TextParams();
  const TGClass_LogTextOptions* options = text != nullptr ? text->LogTextOptions() : nullptr;
  return options != nullptr && options->DrawDepth() && !IsTableForm();
}

bool TGClass_DrawLog::TMeasuredBlocks::KeptFor(const TLogFont& AFont, double AScale, std::int32_t AWide,
                                               bool ADepth) const {
  return Font == AFont && Scale == AScale && Wide == AWide && Depth == ADepth;
}

TGClass_DrawLog::TMeasuredBlock& TGClass_DrawLog::KeptTextBlock(const TLogFont& AFont, double AScale, bool ADepth,
                                                               std::string_view TheText) {
  TMeasuredBlocks& kept = FMeasuredBlocks;
  const std::int32_t wide = WideForText();
  if (kept.Blocks.size() >= kMaxMeasuredBlocks || !kept.KeptFor(AFont, AScale, wide, ADepth)) {
    kept.Blocks.clear();
    kept.Font = AFont;
    kept.Scale = AScale;
    kept.Wide = wide;
    kept.Depth = ADepth;
  }
  if (const auto found = kept.Blocks.find(TheText); found != kept.Blocks.end()) return found->second;
  return kept.Blocks.try_emplace(std::string(TheText)).first->second;
}

bool TGClass_DrawLog::MeasuredBlocksFor(const TWO_System& World) {
  const TGClass_Font* font = TextBlockFont();
  return font != nullptr && font->FontAngle() == 0 &&
         FMeasuredBlocks.KeptFor(font->DeviceFontDescription(&World, true), World.ConToW(kMeasuredScaleProbe),
                                 WideForText(), TextBlocksWithDepth());
}

const TGClass_DrawLog::TMeasuredBlock* TGClass_DrawLog::MeasuredBlock(std::string_view TheText) const {
  const auto found = FMeasuredBlocks.Blocks.find(TheText);
  return found != FMeasuredBlocks.Blocks.end() && found->second.Height >= 0 ? &found->second : nullptr;
}

// ---- Pages ----

std::vector<std::int32_t> TGClass_DrawLog::PagePictures(std::int32_t OnPage) {
  std::vector<std::int32_t> shown;
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (!FLayerPics || scale == nullptr) return shown;
  const auto drawn = [&](std::int32_t i) { return FLayerPics->At(i)->DrawType != svoldt_nodraw; };
  if (IsMaster && !scale->UserBreak() && !scale->AutoBreak()) {
    const TFlexPages* pages = CALC_GetFlexPages();
    if (pages == nullptr || OnPage < 1 || OnPage > pages->PageCount) return shown;
    const std::int32_t last = std::min(pages->EndPic(OnPage), PictCount() - 1);
    for (std::int32_t i = std::max(pages->BeginPic(OnPage), 0); i <= last; ++i) {
      if (drawn(i)) shown.push_back(i);
    }
    return shown;
  }
  const double begin = GetPageBeg(OnPage), end = GetPageEnd(OnPage);
  const double outScale = GetOutScaleFromFrame();
  for (std::int32_t i = 0; i < PictCount(); ++i) {
    TRect32 rect{};
    if (drawn(i) && CalculateLayerY(begin, end, PictHG(i), PictLG(i), outScale, rect)) shown.push_back(i);
  }
  return shown;
}

void ProvideLayerColumnClasses() {
  ProvideVarnikClass(kDrawLogClassID, TGClass_DrawLog::StaticVarnikClass(), {.ImageIndex = 23, .HelpClassID = 2454});
  RegisterVarnikAttributes(TGClass_DrawLog::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "LogParams", "TGClass_Log"}});
}

}  // namespace varnik
