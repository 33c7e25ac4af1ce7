// The charts' user texts and symbols, their collections, the text draw option and the symbol
// text: items, names, and the editor questions answered from the enclosing chart's type.
#include "graphics/elements/ChartUserRecords.h"

#include <cstdlib>
#include <memory>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

constexpr std::int32_t kUserTextFontHelpID = 4143;
constexpr std::int32_t kUserSymbolDefsHelpID = 5784;
constexpr std::int32_t kUserSymbolOutlineHelpID = 5786;
// The user collections' editor: frame option 1.
constexpr std::uint32_t kUserCollectionFrameOption = 1;

// The stored ordinals of the chart types the editor questions name.
constexpr std::uint8_t kChartTypeXY = 2;
constexpr std::uint8_t kChartTypeTimeLine = 3;
constexpr std::uint8_t kChartTypeGrain = 8;
constexpr std::uint8_t kChartTypeSchoeller = 9;
constexpr std::uint8_t kChartTypeCircle = 11;
// The axis labels' option: sort position 1 of a chart template.
constexpr std::int32_t kAxisLabelsSortPosition = 1;

void UserCollectionInfo(const TVarnikClass& ItemClass, TCollectionOptions& options) {
  options.CollectionClass = &ItemClass;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kUserCollectionFrameOption);
  options.PropsMsg = kMsgChartRecordsChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

std::optional<std::uint8_t> EnclosingChartType(const TG_Varnik& AOption) {
  return GraphicChartServices().TextDrawOptionChartType(AOption);
}

}  // namespace

bool UserRecordStands(bool Clip, double RX, double RY) {
  return !Clip || (RX >= 0 && RX <= 1 && RY >= 0 && RY <= 1);
}

// ---- User text ----

VARNIK_CLASS_DEFINE(TGClass_UserText, TG_Varnik, "TGClass_UserText")

void TGClass_UserText::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyReal>(RXPosIdent);
  InitProperty<TG_PropertyReal>(RYPosIdent);
  InitProperty<TG_PropertyString>(TextIdent);
  InitVarnikClass<TGClass_Font>(FontIdent);
  InitProperty<TG_PropertyByte>(AbsoluteCoordsIdent);
  InitProperty<TG_PropertyByte>(ClipTextIdent);
}

void TGClass_UserText::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (const TGClass_Font* font = Font()) {
    font->CheckCyrillicProperty(*this, NameIdent);
    font->CheckCyrillicProperty(*this, TextIdent);
  }
}

void TGClass_UserText::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(Font(), kUserTextFontHelpID);
}

std::string TGClass_UserText::GetUserClassName() const {
  const std::string name = Name();
  return name.empty() ? GetResourceText(kMsgTextCaption) : name;
}

TGClass_Font* TGClass_UserText::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

void TGClass_UserText::DrawAt(TG_Varnik* ChartElement, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                              const TWO_System& World, const TGL_DrawOptions& DrawOpt, std::uint8_t Layer,
                              std::int32_t X, std::int32_t Y) const {
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(ChartElement, Layer, Font());
  text->PointTextOut(ParentClass != nullptr ? nullptr : DrawDC, ParentClass, World, DrawOpt, X, Y, Text());
}

// ---- User symbol ----

VARNIK_CLASS_DEFINE(TGClass_UserSymbol, TG_Varnik, "TGClass_UserSymbol")

void TGClass_UserSymbol::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  if (InitProperty<TG_PropertyReal>(RXPosIdent)) SetRXPos(0.5);
  if (InitProperty<TG_PropertyReal>(RYPosIdent)) SetRYPos(0.5);
  if (InitProperty<TG_PropertyReal>(RXWideIdent)) SetRXWide(0.5);
  if (InitProperty<TG_PropertyReal>(RYWideIdent)) SetRYWide(0.5);
  InitVarnikClass<TGClass_GraphicSymbol>(SymbolIdent);
  InitProperty<TG_PropertyByte>(AbsoluteCoordsIdent);
  InitProperty<TG_PropertyByte>(ClipSymbolIdent);
}

void TGClass_UserSymbol::InitHelp() {
  TG_Varnik::InitHelp();
  TGClass_GraphicSymbol* symbol = Symbol();
  if (symbol != nullptr) {
    SetHelpClassIDOf(symbol->SymbolDefs(), kUserSymbolDefsHelpID);
    SetHelpClassIDOf(symbol->SignOutLine(), kUserSymbolOutlineHelpID);
  }
}

std::string TGClass_UserSymbol::GetUserClassName() const {
  const std::string name = Name();
  return name.empty() ? GetResourceText(kMsgSymbol) : name;
}

TGClass_GraphicSymbol* TGClass_UserSymbol::Symbol() const { return ChildAs<TGClass_GraphicSymbol>(*this, SymbolIdent); }

void TGClass_UserSymbol::DrawAt(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t XWide,
                                std::int32_t YWide) const {
  const TGClass_GraphicSymbol* symbol = Symbol();
  if (symbol == nullptr) return;
  const auto positive = [](std::int32_t V) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(std::int64_t{V}), INT32_MAX));
  };
  auto element = TG_Varnik::CreateRoot<TGClass_DrawSymbol>();
  element->GetSymbol()->AssignClass(symbol);
  element->SetLayer(Layer);
  element->SetXPos(X);
  element->SetYPos(Y);
  element->SetXWide(positive(XWide));
  element->SetYWide(positive(YWide));
  element->SetExtention();
  element->DrawToDevice(ParentClass != nullptr ? nullptr : DrawDC, ParentClass, World, TGL_DrawOptions{});
}

// ---- The collections ----

VARNIK_CLASS_DEFINE(TGClass_UserTexts, TG_Varnik, "TGClass_UserTexts")

void TGClass_UserTexts::InitProperties() { LoadClassCollection(TGClass_UserText::StaticVarnikClass()); }

void TGClass_UserTexts::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  UserCollectionInfo(TGClass_UserText::StaticVarnikClass(), options);
}

std::string TGClass_UserTexts::GetUserClassName() const { return GetResourceText(kMsgLabeling); }

TGClass_UserText* TGClass_UserTexts::UserText(std::int32_t Index) const {
  return Index < 0 || Index >= Count() ? nullptr : MemberAs<TGClass_UserText>(*this, Index);
}

TGClass_UserText* TGClass_UserTexts::AddUserText() {
  return InsertItem(TG_Varnik::CreateWithParent<TGClass_UserText>(this));
}

VARNIK_CLASS_DEFINE(TGClass_UserSymbols, TG_Varnik, "TGClass_UserSymbols")

void TGClass_UserSymbols::InitProperties() { LoadClassCollection(TGClass_UserSymbol::StaticVarnikClass()); }

void TGClass_UserSymbols::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  UserCollectionInfo(TGClass_UserSymbol::StaticVarnikClass(), options);
}

std::string TGClass_UserSymbols::GetUserClassName() const { return GetResourceText(kMsgSymbols); }

TGClass_UserSymbol* TGClass_UserSymbols::UserSymbol(std::int32_t Index) const {
  return Index < 0 || Index >= Count() ? nullptr : MemberAs<TGClass_UserSymbol>(*this, Index);
}

TGClass_UserSymbol* TGClass_UserSymbols::AddUserSymbol() {
  return InsertItem(TG_Varnik::CreateWithParent<TGClass_UserSymbol>(this));
}

// ---- Text draw option ----

VARNIK_CLASS_DEFINE(TGClass_TextDrawOption, TG_Varnik, "TGClass_TextDrawOption")

void TGClass_TextDrawOption::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DoDrawIdent)) SetDoDraw(true);
  InitVarnikClass<TGClass_Font>(FontIdent);
}

std::string TGClass_TextDrawOption::GetUserClassName() const {
  return GetResourceText(Ident() == 1 ? kMsgAxisLabels : kMsgParameterLabels);
}

TGClass_Font* TGClass_TextDrawOption::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

bool TGClass_TextDrawOption::ShowVertAlignFrame() const {
  if (SortID != kAxisLabelsSortPosition) return false;
  const std::optional<std::uint8_t> type = EnclosingChartType(*this);
  return type && (*type == kChartTypeXY || *type == kChartTypeTimeLine || *type == kChartTypeGrain ||
                  *type == kChartTypeSchoeller);
}

bool TGClass_TextDrawOption::ShowHorAlignOpaqueFrame() const {
  if (SortID != kAxisLabelsSortPosition) return false;
  const std::optional<std::uint8_t> type = EnclosingChartType(*this);
  return type && *type == kChartTypeCircle;
}

// ---- Symbol text ----

VARNIK_CLASS_DEFINE(TGClass_SymbolText, TG_Varnik, "TGClass_SymbolText")

void TGClass_SymbolText::InitProperties() {
  InitProperty<TG_PropertyByte>(UseRTFTextIdent);
  InitVarnikClass<TGClass_String>(SymbolStringIdent);
}

TGClass_String* TGClass_SymbolText::SymbolString() const { return ChildAs<TGClass_String>(*this, SymbolStringIdent); }

}  // namespace varnik
