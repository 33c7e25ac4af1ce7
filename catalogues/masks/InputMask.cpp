// The mask classes: their items, run-time fields, names and the look-ups of a mask. Binding to a
// table structure is in MaskBinding.cpp, reading a mask stream in MaskLoading.cpp.
#include "catalogues/masks/InputMask.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogues/measurements/DataTypeMembers.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "model/tables/FieldDef.h"

namespace varnik {

namespace {

constexpr std::int32_t kFontNameIdent = 1;
// The server has no screen; its masks are laid out for the reference resolution.
constexpr double kScreenPixelsPerInch = 96.0;
constexpr double kScaleFactor = 1.25;

void NoClipboard(TTG_ClipboardInfo& clipboardInfo) { clipboardInfo = {}; }

std::int32_t ScaleValue(std::int32_t value, double factor) {
  return static_cast<std::int32_t>(std::lround(value * factor));
}

void RegisterMaskAttributes() {
  RegisterVarnikAttributes(TGClass_MaskItem_Position::StaticVarnikClass(),
                           {{1, "Left", "TG_PropertyInt16"}, {2, "Top", "TG_PropertyInt16"},
                            {3, "Width", "TG_PropertyInt16"}, {4, "Height", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_MaskItem_Basic::StaticVarnikClass(),
                           {{1, "Position", "TGClass_MaskItem_Position"}});
  RegisterVarnikAttributes(TGClass_MaskItem_Label::StaticVarnikClass(),
                           {{2, "LabelLocalizeStrings", "TGClass_LocalizeStrings"}, {3, "Font", "TGClass_Font"},
                            {4, "Border", "TG_PropertyByte"}, {5, "IsVarText", "TG_PropertyBoolean"},
                            {6, "Field_Name", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_MaskItem_Button::StaticVarnikClass(),
                           {{2, "LabelLocalizeStrings", "TGClass_LocalizeStrings"},
                            {3, "ButtonID", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_MaskItem_Radio::StaticVarnikClass(),
                           {{2, "LabelLocalizeStrings", "TGClass_LocalizeStrings"}, {3, "RadioID", "TG_PropertyByte"},
                            {4, "Checked", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(
      TGClass_MaskItem_Edit::StaticVarnikClass(),
      {{2, "FieldName", "TG_PropertyString"}, {3, "Required", "TG_PropertyBoolean"},
       {4, "Enabled", "TG_PropertyBoolean"}, {5, "Multiline", "TG_PropertyBoolean"},
       {6, "JoinFields", "TG_PropertyBoolean"}, {7, "CharCase", "TG_PropertyByte"},
       {8, "ValidationType", "TG_PropertyByte"}, {9, "EditValidRange", "TGClass_MaskItem_EditValidRange"},
       {10, "EditValidFloat", "TGClass_MaskItem_EditValidFloat"},
       {11, "EditValidFormat", "TGClass_MaskItem_EditValidFormat"},
       {12, "EditValidLookup", "TGClass_MaskItem_EditValidLookup"},
       {13, "EditValidDictionary", "TGClass_MaskItem_EditValidDictionary"},
       {14, "ShortHelpLocalizeStrings", "TGClass_LocalizeStrings"},
       {15, "LongHelpLocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_MaskItem_EditValidRange::StaticVarnikClass(),
                           {{1, "Min", "TG_PropertyInt32"}, {2, "Max", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_MaskItem_EditValidFloat::StaticVarnikClass(),
                           {{1, "MinPreDecimals", "TG_PropertyByte"}, {2, "MaxPreDecimals", "TG_PropertyByte"},
                            {3, "MinDecimals", "TG_PropertyByte"}, {4, "MaxDecimals", "TG_PropertyByte"},
                            {5, "Signed", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_MaskItem_EditValidFormat::StaticVarnikClass(), {{1, "Format", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_MaskItem_EditValidLookup::StaticVarnikClass(),
                           {{1, "Strings", "TGClass_StringList"}});
  RegisterVarnikAttributes(TGClass_MaskItem_EditValidDictionary::StaticVarnikClass(),
                           {{1, "DictionaryInputType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_MaskPage::StaticVarnikClass(),
                           {{1, "CaptionLocalizeStrings", "TGClass_LocalizeStrings"},
                            {2, "MaskItems", "TGClass_MaskItems"}});
  RegisterVarnikAttributes(TGClass_Mask::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"}, {2, "Name", "TG_PropertyString"},
                            {3, "CaptionLocalizeStrings", "TGClass_LocalizeStrings"}, {4, "Width", "TG_PropertyInt16"},
                            {5, "Height", "TG_PropertyInt16"}, {6, "MaskPages", "TGClass_MaskPages"},
                            {7, "MaskCategories", "TG_PropertyString"}});
}

}  // namespace

void ProvideInputMaskClasses() {
  ProvideVarnikClass(kMaskItem_EditValidDictionaryClassID, TGClass_MaskItem_EditValidDictionary::StaticVarnikClass(),
                     {.ImageIndex = 169});
  ProvideVarnikClass(kMaskItem_BevelClassID, TGClass_MaskItem_Bevel::StaticVarnikClass(), {.ImageIndex = 204});
  ProvideVarnikClass(kMaskItem_LabelClassID, TGClass_MaskItem_Label::StaticVarnikClass());
  ProvideVarnikClass(kMaskItem_RadioClassID, TGClass_MaskItem_Radio::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kMaskItem_ButtonClassID, TGClass_MaskItem_Button::StaticVarnikClass(), {.ImageIndex = 15});
  ProvideVarnikClass(kMaskItem_EditClassID, TGClass_MaskItem_Edit::StaticVarnikClass(), {.ImageIndex = 38});
  ProvideVarnikClass(kMaskItem_EditValidRangeClassID, TGClass_MaskItem_EditValidRange::StaticVarnikClass(),
                     {.ImageIndex = 58});
  ProvideVarnikClass(kMaskItem_EditValidFloatClassID, TGClass_MaskItem_EditValidFloat::StaticVarnikClass(),
                     {.ImageIndex = 58});
  ProvideVarnikClass(kMaskItem_EditValidFormatClassID, TGClass_MaskItem_EditValidFormat::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kMaskItem_EditValidLookupClassID, TGClass_MaskItem_EditValidLookup::StaticVarnikClass(),
                     {.ImageIndex = 64});
  ProvideVarnikClass(kMaskItemsClassID, TGClass_MaskItems::StaticVarnikClass());
  ProvideVarnikClass(kMaskPageClassID, TGClass_MaskPage::StaticVarnikClass(), {.ImageIndex = 107});
  ProvideVarnikClass(kMaskPagesClassID, TGClass_MaskPages::StaticVarnikClass());
  ProvideVarnikClass(kMaskClassID, TGClass_Mask::StaticVarnikClass(), {.ImageIndex = 107});
  ProvideVarnikClass(kMaskItem_BasicClassID, TGClass_MaskItem_Basic::StaticVarnikClass());
  ProvideVarnikClass(kMaskItem_PositionClassID, TGClass_MaskItem_Position::StaticVarnikClass(), {.ImageIndex = 24});
  ProvideVarnikClass(kInputMasksRefClassID, TGClass_InputMasksRef::StaticVarnikClass(), {.ImageIndex = 477});
  RegisterMaskAttributes();
}

// ---- Position ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Position, TG_Varnik, "TGClass_MaskItem_Position")

void TGClass_MaskItem_Position::InitProperties() {
  for (std::int32_t ident = LeftIdent; ident <= HeightIdent; ++ident) InitProperty<TG_PropertyInt16>(ident);
}

std::string TGClass_MaskItem_Position::GetUserClassName() const { return GetResourceText(kMsgPosition); }

void TGClass_MaskItem_Position::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NoClipboard(clipboardInfo);
}

void TGClass_MaskItem_Position::SetBounds(std::int16_t ALeft, std::int16_t ATop, std::int16_t AWidth,
                                          std::int16_t AHeight) {
  SetPVInt16(LeftIdent, ALeft);
  SetPVInt16(TopIdent, ATop);
  SetPVInt16(WidthIdent, AWidth);
  SetPVInt16(HeightIdent, AHeight);
}

TRect32 TGClass_MaskItem_Position::UnscaledBounds() const { return {Left(), Top(), Width(), Height()}; }

TRect32 TGClass_MaskItem_Position::BoundsRect() const {
  return {Left(), Top(), Left() + Width(), Top() + Height()};
}

TRect32 TGClass_MaskItem_Position::CheckScaleBounds(TRect32 ScaleBound, bool Scaled) {
  const auto scaleAll = [&ScaleBound](double factor) {
    ScaleBound = {ScaleValue(ScaleBound.left, factor), ScaleValue(ScaleBound.top, factor),
                  ScaleValue(ScaleBound.right, factor), ScaleValue(ScaleBound.bottom, factor)};
  };
  if (Scaled) scaleAll(kScaleFactor);
  if (const double screenRatio = kScreenPixelsPerInch / 96.0; screenRatio != 1.0) scaleAll(screenRatio);
  return ScaleBound;
}

// ---- Basic item ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Basic, TG_Varnik, "TGClass_MaskItem_Basic")

void TGClass_MaskItem_Basic::InitProperties() { InitVarnikClass<TGClass_MaskItem_Position>(PositionIdent); }

TGClass_MaskItem_Position* TGClass_MaskItem_Basic::Position() const {
  return ChildAs<TGClass_MaskItem_Position>(*this, PositionIdent);
}

void TGClass_MaskItem_Basic::PasteKeepingPosition(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  if (insertOption != tclpo_PasteClass || clipClass == nullptr || Position() == nullptr) {
    TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
    return;
  }
  const TRect32 bounds = Position()->UnscaledBounds();
  TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
  if (TGClass_MaskItem_Position* position = Position())
    position->SetBounds(static_cast<std::int16_t>(bounds.left), static_cast<std::int16_t>(bounds.top),
                        static_cast<std::int16_t>(bounds.right), static_cast<std::int16_t>(bounds.bottom));
}

// ---- Label ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Label, TGClass_MaskItem_Basic, "TGClass_MaskItem_Label")

void TGClass_MaskItem_Label::InitProperties() {
  TGClass_MaskItem_Basic::InitProperties();
  InitVarnikClass<TGClass_LocalizeStrings>(LabelLocalizeStringsIdent);
  if (InitVarnikClass(RegisteredClassOf(kFontClassID), FontIdent)) {
    // While the font class is a placeholder it declares no items: the name is declared here, in
    // the font's own item number, so a new label still stores its font.
    if (TG_Varnik* font = Font()) {
      if (font->FindProperty(kFontNameIdent) == nullptr) font->InitProperty<TG_PropertyString>(kFontNameIdent);
      font->SetPVString(kFontNameIdent, "Tahoma");
    }
  }
  if (InitProperty<TG_PropertyByte>(BorderIdent)) SetPVByte(BorderIdent, 1);
  InitProperty<TG_PropertyByte>(IsVarTextIdent);
  InitProperty<TG_PropertyString>(Field_NameIdent);
}

void TGClass_MaskItem_Label::InitRuntime() {
  LabelComponent = nullptr;
  IsGroundDescriptionHeader = false;
  UGLPropertyGUID = 0;
}

std::string TGClass_MaskItem_Label::GetUserClassName() const { return GetResourceText(kMsgText); }

void TGClass_MaskItem_Label::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteKeepingPosition(clipClass, insertOption);
}

TGClass_LocalizeStrings* TGClass_MaskItem_Label::LabelLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, LabelLocalizeStringsIdent);
}

TG_Varnik* TGClass_MaskItem_Label::Font() const { return ChildOf(*this, FontIdent); }

// ---- Frame ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Bevel, TGClass_MaskItem_Basic, "TGClass_MaskItem_Bevel")

void TGClass_MaskItem_Bevel::InitProperties() { TGClass_MaskItem_Basic::InitProperties(); }

std::string TGClass_MaskItem_Bevel::GetUserClassName() const { return GetResourceText(kMsgFrame); }

void TGClass_MaskItem_Bevel::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NoClipboard(clipboardInfo);
}

// ---- Button ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Button, TGClass_MaskItem_Basic, "TGClass_MaskItem_Button")

void TGClass_MaskItem_Button::InitProperties() {
  TGClass_MaskItem_Basic::InitProperties();
  InitVarnikClass<TGClass_LocalizeStrings>(LabelLocalizeStringsIdent);
  InitProperty<TG_PropertyByte>(ButtonIDIdent);
}

std::string TGClass_MaskItem_Button::GetUserClassName() const { return GetResourceText(kMsgButton); }

void TGClass_MaskItem_Button::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteKeepingPosition(clipClass, insertOption);
}

TGClass_LocalizeStrings* TGClass_MaskItem_Button::LabelLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, LabelLocalizeStringsIdent);
}

// ---- Radio button ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Radio, TGClass_MaskItem_Basic, "TGClass_MaskItem_Radio")

void TGClass_MaskItem_Radio::InitProperties() {
  TGClass_MaskItem_Basic::InitProperties();
  InitVarnikClass<TGClass_LocalizeStrings>(LabelLocalizeStringsIdent);
  InitProperty<TG_PropertyByte>(RadioIDIdent);
  InitProperty<TG_PropertyByte>(CheckedIdent);
}

std::string TGClass_MaskItem_Radio::GetUserClassName() const { return GetResourceText(kMsgRadioButton); }

void TGClass_MaskItem_Radio::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteKeepingPosition(clipClass, insertOption);
}

TGClass_LocalizeStrings* TGClass_MaskItem_Radio::LabelLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, LabelLocalizeStringsIdent);
}

// ---- Validation children ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_EditValidRange, TG_Varnik, "TGClass_MaskItem_EditValidRange")

void TGClass_MaskItem_EditValidRange::InitProperties() {
  InitProperty<TG_PropertyInt32>(MinIdent);
  InitProperty<TG_PropertyInt32>(MaxIdent);
}

std::string TGClass_MaskItem_EditValidRange::GetUserClassName() const { return GetResourceText(kMsgValueRange); }

bool TGClass_MaskItem_EditValidRange::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (Max() < Min()) return MarkInvalid(validInfo, this, kMsgMaximumBelowMinimum);
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_MaskItem_EditValidFloat, TG_Varnik, "TGClass_MaskItem_EditValidFloat")

void TGClass_MaskItem_EditValidFloat::InitProperties() {
  for (std::int32_t ident = MinPreDecimalsIdent; ident <= SignedIdent; ++ident) InitProperty<TG_PropertyByte>(ident);
}

std::string TGClass_MaskItem_EditValidFloat::GetUserClassName() const { return GetResourceText(kMsgKindDouble); }

bool TGClass_MaskItem_EditValidFloat::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (MaxPreDecimals() < MinPreDecimals() || MaxDecimals() < MinDecimals())
    return MarkInvalid(validInfo, this, kMsgMaximumBelowMinimum);
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_MaskItem_EditValidFormat, TG_Varnik, "TGClass_MaskItem_EditValidFormat")

void TGClass_MaskItem_EditValidFormat::InitProperties() { InitProperty<TG_PropertyString>(FormatIdent); }

std::string TGClass_MaskItem_EditValidFormat::GetUserClassName() const { return GetResourceText(kMsgFormatMaskItem); }

VARNIK_CLASS_DEFINE(TGClass_MaskItem_EditValidLookup, TG_Varnik, "TGClass_MaskItem_EditValidLookup")

void TGClass_MaskItem_EditValidLookup::InitProperties() { InitVarnikClass<TGClass_StringList>(StringsIdent); }

std::string TGClass_MaskItem_EditValidLookup::GetUserClassName() const { return GetResourceText(kMsgValues); }

TGClass_StringList* TGClass_MaskItem_EditValidLookup::Strings() const {
  return ChildAs<TGClass_StringList>(*this, StringsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_MaskItem_EditValidDictionary, TG_Varnik, "TGClass_MaskItem_EditValidDictionary")

void TGClass_MaskItem_EditValidDictionary::InitProperties() {
  InitProperty<TG_PropertyByte>(DictionaryInputTypeIdent);
}

std::string TGClass_MaskItem_EditValidDictionary::GetUserClassName() const {
  return GetResourceText(kMsgDictionaryMaskItem);
}

// ---- Input field ----

VARNIK_CLASS_DEFINE(TGClass_MaskItem_Edit, TGClass_MaskItem_Basic, "TGClass_MaskItem_Edit")

void TGClass_MaskItem_Edit::InitProperties() {
  TGClass_MaskItem_Basic::InitProperties();
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyByte>(RequiredIdent);
  if (InitProperty<TG_PropertyByte>(EnabledIdent)) SetEnabled(true);
  InitProperty<TG_PropertyByte>(MultilineIdent);
  InitProperty<TG_PropertyByte>(JoinFieldsIdent);
  InitProperty<TG_PropertyByte>(CharCaseIdent);
  InitProperty<TG_PropertyByte>(ValidationTypeIdent);
  InitVarnikClass<TGClass_MaskItem_EditValidRange>(EditValidRangeIdent);
  InitVarnikClass<TGClass_MaskItem_EditValidFloat>(EditValidFloatIdent);
  InitVarnikClass<TGClass_MaskItem_EditValidFormat>(EditValidFormatIdent);
  InitVarnikClass<TGClass_MaskItem_EditValidLookup>(EditValidLookupIdent);
  InitVarnikClass<TGClass_MaskItem_EditValidDictionary>(EditValidDictionaryIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(ShortHelpLocalizeStringsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(LongHelpLocalizeStringsIdent);
}

void TGClass_MaskItem_Edit::InitRuntime() {
  EditFieldDef = nullptr;
  EditComponent = nullptr;
  DictionaryError.clear();
  SEPDictionary = false;
  MaskEditTabOrder = 0;
}

void TGClass_MaskItem_Edit::AssignRuntime(const TG_Varnik& source) {
  if (const auto* edit = dynamic_cast<const TGClass_MaskItem_Edit*>(&source)) EditFieldDef = edit->EditFieldDef;
}

std::string TGClass_MaskItem_Edit::GetUserClassName() const { return GetResourceText(kMsgInputField); }

void TGClass_MaskItem_Edit::TreeViewUI_CreateChildNodes() {
  switch (ValidationType()) {
    case VPxPV:
      if (EditFieldDef == nullptr || (!EditFieldDef->IsDateField() && !EditFieldDef->IsTimeStampField()))
        TreeViewUI_AddChildClass(EditValidFormat());
      break;
    case VRangeV: TreeViewUI_AddChildClass(EditValidRange()); break;
    case VStrLV: TreeViewUI_AddChildClass(EditValidLookup()); break;
    case VRealV: TreeViewUI_AddChildClass(EditValidFloat()); break;
    case VDictV:
    case VDictComboV: TreeViewUI_AddChildClass(EditValidDictionary()); break;
    default: break;
  }
  TreeViewUI_AddChildClass(Position());
  TreeViewUI_AddChildClass(ShortHelpLocalizeStrings());
  TreeViewUI_AddChildClass(LongHelpLocalizeStrings());
}

void TGClass_MaskItem_Edit::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteKeepingPosition(clipClass, insertOption);
}

TGClass_MaskItem_EditValidRange* TGClass_MaskItem_Edit::EditValidRange() const {
  return ChildAs<TGClass_MaskItem_EditValidRange>(*this, EditValidRangeIdent);
}

TGClass_MaskItem_EditValidFloat* TGClass_MaskItem_Edit::EditValidFloat() const {
  return ChildAs<TGClass_MaskItem_EditValidFloat>(*this, EditValidFloatIdent);
}

TGClass_MaskItem_EditValidFormat* TGClass_MaskItem_Edit::EditValidFormat() const {
  return ChildAs<TGClass_MaskItem_EditValidFormat>(*this, EditValidFormatIdent);
}

TGClass_MaskItem_EditValidLookup* TGClass_MaskItem_Edit::EditValidLookup() const {
  return ChildAs<TGClass_MaskItem_EditValidLookup>(*this, EditValidLookupIdent);
}

TGClass_MaskItem_EditValidDictionary* TGClass_MaskItem_Edit::EditValidDictionary() const {
  return ChildAs<TGClass_MaskItem_EditValidDictionary>(*this, EditValidDictionaryIdent);
}

TGClass_LocalizeStrings* TGClass_MaskItem_Edit::ShortHelpLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, ShortHelpLocalizeStringsIdent);
}

TGClass_LocalizeStrings* TGClass_MaskItem_Edit::LongHelpLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, LongHelpLocalizeStringsIdent);
}

// ---- Items, page, pages ----

VARNIK_CLASS_DEFINE(TGClass_MaskItems, TG_Varnik, "TGClass_MaskItems")

// Labels, frames, buttons and input fields stand mixed in stored order.
void TGClass_MaskItems::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

bool TMaskItem_Edit_Enumerator::MoveNext() {
  const TGClass_MaskItems* items = FMaskPage->MaskItems();
  if (items == nullptr) return false;
  while (++FIndex < items->Count()) {
    const auto* edit = MemberAs<TGClass_MaskItem_Edit>(*items, FIndex);
    if (edit != nullptr && edit->EditFieldDef != nullptr) return true;
  }
  return false;
}

TGClass_MaskItem_Edit* TMaskItem_Edit_Enumerator::Current() const {
  const TGClass_MaskItems* items = FMaskPage->MaskItems();
  return items != nullptr && FIndex >= 0 ? MemberAs<TGClass_MaskItem_Edit>(*items, FIndex) : nullptr;
}

VARNIK_CLASS_DEFINE(TGClass_MaskPage, TG_Varnik, "TGClass_MaskPage")

void TGClass_MaskPage::InitProperties() {
  InitVarnikClass<TGClass_LocalizeStrings>(CaptionLocalizeStringsIdent);
  InitVarnikClass<TGClass_MaskItems>(MaskItemsIdent);
}

void TGClass_MaskPage::InitRuntime() { FMaskPageAvail = true; }

std::string TGClass_MaskPage::GetUserClassName() const {
  const TGClass_LocalizeStrings* caption = CaptionLocalizeStrings();
  return caption != nullptr ? caption->GetUIString(gstr_automatic) : std::string();
}

void TGClass_MaskPage::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NoClipboard(clipboardInfo);
}

TGClass_LocalizeStrings* TGClass_MaskPage::CaptionLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, CaptionLocalizeStringsIdent);
}

TGClass_MaskItems* TGClass_MaskPage::MaskItems() const { return ChildAs<TGClass_MaskItems>(*this, MaskItemsIdent); }

bool TGClass_MaskPage::HasEditField(std::string_view FieldName) const {
  for (TMaskItem_Edit_Enumerator fields = GetEnumerator(); fields.MoveNext();)
    if (SameTextAscii(fields.Current()->FieldName(), FieldName)) return true;
  return false;
}

std::int32_t TGClass_MaskPage::EditFieldCount() const {
  const TGClass_MaskItems* items = MaskItems();
  std::int32_t count = 0;
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
    if (MemberAs<TGClass_MaskItem_Edit>(*items, i) != nullptr) ++count;
  return count;
}

VARNIK_CLASS_DEFINE(TGClass_MaskPages, TG_Varnik, "TGClass_MaskPages")

void TGClass_MaskPages::InitProperties() { LoadClassCollection(TGClass_MaskPage::StaticVarnikClass()); }

TGClass_MaskPage* TGClass_MaskPages::Page(std::int32_t index) const { return MemberAs<TGClass_MaskPage>(*this, index); }

// ---- Mask ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_Mask, TG_Varnik, "TGClass_Mask",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{std::string(kInputMaskStreamID), 6, 6, 0, 0},
                               .OldStreamClassID = kInputMaskOldStreamClassID})

void TGClass_Mask::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(CaptionLocalizeStringsIdent);
  InitProperty<TG_PropertyInt16>(WidthIdent);
  InitProperty<TG_PropertyInt16>(HeightIdent);
  InitVarnikClass<TGClass_MaskPages>(MaskPagesIdent);
  InitProperty<TG_PropertyString>(MaskCategoriesIdent);
}

void TGClass_Mask::AssignRuntime(const TG_Varnik& source) {
  if (const auto* mask = dynamic_cast<const TGClass_Mask*>(&source)) MaskType = mask->MaskType;
}

std::int32_t TGClass_Mask::GetLanguageID() const {
  const TG_Varnik* registration = GetParentClass(kInputMaskRegistrationClassID);
  return registration != nullptr ? registration->GetChildClassLanguageID(this) : -1;
}

void TGClass_Mask::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NoClipboard(clipboardInfo);
}

TGClass_LocalizeStrings* TGClass_Mask::CaptionLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, CaptionLocalizeStringsIdent);
}

TGClass_MaskPages* TGClass_Mask::MaskPages() const { return ChildAs<TGClass_MaskPages>(*this, MaskPagesIdent); }

TGClass_MaskItem_Edit* TGClass_Mask::FindItem_Edit(std::string_view FieldName) const {
  const TGClass_MaskPages* pages = MaskPages();
  for (std::int32_t p = 0; pages != nullptr && p < pages->Count(); ++p) {
    const TGClass_MaskItems* items = pages->Page(p) != nullptr ? pages->Page(p)->MaskItems() : nullptr;
    for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
      if (auto* edit = MemberAs<TGClass_MaskItem_Edit>(*items, i);
          edit != nullptr && SameTextAscii(edit->FieldName(), FieldName))
        return edit;
  }
  return nullptr;
}

TGClass_MaskItem_Edit* TGClass_Mask::FindFirstItem_Edit() const {
  const TGClass_MaskPages* pages = MaskPages();
  for (std::int32_t p = 0; pages != nullptr && p < pages->Count(); ++p) {
    const TGClass_MaskItems* items = pages->Page(p) != nullptr ? pages->Page(p)->MaskItems() : nullptr;
    for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
      if (auto* edit = MemberAs<TGClass_MaskItem_Edit>(*items, i)) return edit;
  }
  return nullptr;
}

TGClass_MaskItem_Radio* TGClass_Mask::FindItem_Radio(std::uint8_t RadioID) const {
  const TGClass_MaskPages* pages = MaskPages();
  for (std::int32_t p = 0; pages != nullptr && p < pages->Count(); ++p) {
    const TGClass_MaskItems* items = pages->Page(p) != nullptr ? pages->Page(p)->MaskItems() : nullptr;
    for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
      if (auto* radio = MemberAs<TGClass_MaskItem_Radio>(*items, i); radio != nullptr && radio->RadioID() == RadioID)
        return radio;
  }
  return nullptr;
}

bool TGClass_Mask::HasInputCategory(std::string_view InputCategory) const {
  const std::string categories = MaskCategories();
  std::size_t start = 0;
  while (start <= categories.size()) {
    const std::size_t comma = std::min(categories.find(',', start), categories.size());
    const std::string category = Trim(std::string_view(categories).substr(start, comma - start));
    if (!category.empty() && SameTextAscii(category, InputCategory)) return true;
    start = comma + 1;
  }
  return false;
}

bool TGClass_Mask::ShouldScale() const { return CanScale() && CoreEditDimension() == 1; }

std::int32_t TGClass_Mask::DisplayWidth() const {
  return ShouldScale() ? ScaleValue(Width(), kScaleFactor) : Width();
}

std::int32_t TGClass_Mask::DisplayHeight() const {
  return ShouldScale() ? ScaleValue(Height(), kScaleFactor) : Height();
}

// ---- Reference node ----

VARNIK_CLASS_DEFINE(TGClass_InputMasksRef, TG_Varnik, "TGClass_InputMasksRef")

std::string TGClass_InputMasksRef::GetUserClassName() const { return GetResourceText(kMsgInputForms); }

}  // namespace varnik
