// Input masks: the form layout of one table (pages with labels, frames, buttons, radio buttons
// and input fields), read for what it says about the fields, and bound to a table structure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/InputMaskTypes.h"
#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_FieldDef;
class TGClass_LocalizeStrings;
class TGClass_MaskPage;
class TGClass_StringList;
class TGClass_TableStructure;
class TTG_ValidInfo;
struct TTG_ClipboardInfo;

// Stream header of a mask file; versions up to kLastLegacyMaskVersion hold an older mask object.
inline constexpr std::string_view kInputMaskStreamID = "Varnik20-MASK";
inline constexpr std::int16_t kInputMaskOldStreamClassID = 2022;
inline constexpr std::uint8_t kLastLegacyMaskVersion = 4;
// The default value that marks a field read-only once its record exists.
inline constexpr std::string_view kReadOnlyAfterCreateMarker = "$%ReadOnlyAfterCreate$";

// Class ID 1173.
class TGClass_MaskItem_Position : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LeftIdent = 1, TopIdent, WidthIdent, HeightIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1256
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  std::int16_t Left() const { return GetPVInt16(LeftIdent); }
  std::int16_t Top() const { return GetPVInt16(TopIdent); }
  std::int16_t Width() const { return GetPVInt16(WidthIdent); }
  std::int16_t Height() const { return GetPVInt16(HeightIdent); }
  void SetBounds(std::int16_t ALeft, std::int16_t ATop, std::int16_t AWidth, std::int16_t AHeight);
  // left, top, right and bottom hold Left, Top, Width and Height as stored.
  TRect32 UnscaledBounds() const;
  TRect32 BoundsRect() const;
  TRect32 Bounds(bool Scaled) const { return CheckScaleBounds(UnscaledBounds(), Scaled); }
  // Each value times 1.25 when Scaled, then times the screen's pixels per inch / 96.
  static TRect32 CheckScaleBounds(TRect32 ScaleBound, bool Scaled);
};

// Class ID 1170: the base of every placed item.
class TGClass_MaskItem_Basic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PositionIdent = 1 };

  void InitProperties() override;
  TGClass_MaskItem_Position* Position() const;

 protected:
  // The paste of a whole item: the pasted object's items, this item's own position.
  void PasteKeepingPosition(TG_Varnik* clipClass, TClipInsertOption insertOption);
};

// Class ID 634: a text or a variable text.
class TGClass_MaskItem_Label : public TGClass_MaskItem_Basic {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LabelLocalizeStringsIdent = 2, FontIdent, BorderIdent, IsVarTextIdent, Field_NameIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;  // message 1008
  std::int32_t GetImageIndex() const override { return IsVarText() ? 50 : 21; }
  std::uint16_t GetClassChangeMsg() const override { return 201; }
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  TGClass_LocalizeStrings* LabelLocalizeStrings() const;
  // The font child; its class belongs to the graphics and may still be a placeholder.
  TG_Varnik* Font() const;
  std::uint8_t Border() const { return GetPVByte(BorderIdent); }
  bool IsVarText() const { return GetPVBoolean(IsVarTextIdent); }
  std::string Field_Name() const { return GetPVString(Field_NameIdent); }

  // Run time only.
  TG_Object* LabelComponent = nullptr;
  bool IsGroundDescriptionHeader = false;
  std::uint16_t UGLPropertyGUID = 0;
};

// Class ID 633: a frame.
class TGClass_MaskItem_Bevel : public TGClass_MaskItem_Basic {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 7412
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 636.
class TGClass_MaskItem_Button : public TGClass_MaskItem_Basic {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LabelLocalizeStringsIdent = 2, ButtonIDIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1743
  std::uint16_t GetClassChangeMsg() const override { return 201; }
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  TGClass_LocalizeStrings* LabelLocalizeStrings() const;
  std::uint8_t ButtonID() const { return GetPVByte(ButtonIDIdent); }
};

// Class ID 635.
class TGClass_MaskItem_Radio : public TGClass_MaskItem_Basic {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LabelLocalizeStringsIdent = 2, RadioIDIdent, CheckedIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1739
  std::uint16_t GetClassChangeMsg() const override { return 201; }
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  TGClass_LocalizeStrings* LabelLocalizeStrings() const;
  std::uint8_t RadioID() const { return GetPVByte(RadioIDIdent); }
  bool Checked() const { return GetPVBoolean(CheckedIdent); }
};

// Class ID 638: an integer range.
class TGClass_MaskItem_EditValidRange : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MinIdent = 1, MaxIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 2266
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::int32_t Min() const { return GetPVInt32(MinIdent); }
  void SetMin(std::int32_t value) { SetPVInt32(MinIdent, value); }
  std::int32_t Max() const { return GetPVInt32(MaxIdent); }
  void SetMax(std::int32_t value) { SetPVInt32(MaxIdent, value); }
};

// Class ID 639: the digits of a real number.
class TGClass_MaskItem_EditValidFloat : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MinPreDecimalsIdent = 1, MaxPreDecimalsIdent, MinDecimalsIdent, MaxDecimalsIdent, SignedIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5184
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint8_t MinPreDecimals() const { return GetPVByte(MinPreDecimalsIdent); }
  std::uint8_t MaxPreDecimals() const { return GetPVByte(MaxPreDecimalsIdent); }
  std::uint8_t MinDecimals() const { return GetPVByte(MinDecimalsIdent); }
  std::uint8_t MaxDecimals() const { return GetPVByte(MaxDecimalsIdent); }
  bool Signed() const { return GetPVBoolean(SignedIdent); }
};

// Class ID 640: a picture format.
class TGClass_MaskItem_EditValidFormat : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FormatIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3376

  std::string Format() const { return GetPVString(FormatIdent); }
  void SetFormat(std::string_view value) { SetPVString(FormatIdent, value); }
};

// Class ID 641: a list of values.
class TGClass_MaskItem_EditValidLookup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StringsIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 4216

  TGClass_StringList* Strings() const;
};

// Class ID 570: how a dictionary field is entered.
class TGClass_MaskItem_EditValidDictionary : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DictionaryInputTypeIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5832

  TVAL_InpFldType DictionaryInputType() const {
    return static_cast<TVAL_InpFldType>(GetPVByte(DictionaryInputTypeIdent));
  }
  void SetDictionaryInputType(TVAL_InpFldType value) { SetPVByte(DictionaryInputTypeIdent, value); }
};

// Class ID 637: an input field bound by name to a field of the table.
class TGClass_MaskItem_Edit : public TGClass_MaskItem_Basic {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FieldNameIdent = 2, RequiredIdent, EnabledIdent, MultilineIdent, JoinFieldsIdent, CharCaseIdent,
    ValidationTypeIdent, EditValidRangeIdent, EditValidFloatIdent, EditValidFormatIdent, EditValidLookupIdent,
    EditValidDictionaryIdent, ShortHelpLocalizeStringsIdent, LongHelpLocalizeStringsIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;  // message 1744
  std::uint16_t GetClassChangeMsg() const override { return 201; }
  void TreeViewUI_CreateChildNodes() override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  std::string FieldName() const { return GetPVString(FieldNameIdent); }
  void SetFieldName(std::string_view value) { SetPVString(FieldNameIdent, value); }
  bool Required() const { return GetPVBoolean(RequiredIdent); }
  void SetRequired(bool value) { SetPVBoolean(RequiredIdent, value); }
  bool Enabled() const { return GetPVBoolean(EnabledIdent); }
  void SetEnabled(bool value) { SetPVBoolean(EnabledIdent, value); }
  bool Multiline() const { return GetPVBoolean(MultilineIdent); }
  void SetMultiline(bool value) { SetPVBoolean(MultilineIdent, value); }
  bool JoinFields() const { return GetPVBoolean(JoinFieldsIdent); }
  void SetJoinFields(bool value) { SetPVBoolean(JoinFieldsIdent, value); }
  TMaskItem_Edit_CharCase CharCase() const { return static_cast<TMaskItem_Edit_CharCase>(GetPVByte(CharCaseIdent)); }
  void SetCharCase(TMaskItem_Edit_CharCase value) { SetPVByte(CharCaseIdent, value); }
  TVAL_VType ValidationType() const { return static_cast<TVAL_VType>(GetPVByte(ValidationTypeIdent)); }
  void SetValidationType(TVAL_VType value) { SetPVByte(ValidationTypeIdent, value); }
  TGClass_MaskItem_EditValidRange* EditValidRange() const;
  TGClass_MaskItem_EditValidFloat* EditValidFloat() const;
  TGClass_MaskItem_EditValidFormat* EditValidFormat() const;
  TGClass_MaskItem_EditValidLookup* EditValidLookup() const;
  TGClass_MaskItem_EditValidDictionary* EditValidDictionary() const;
  TGClass_LocalizeStrings* ShortHelpLocalizeStrings() const;
  TGClass_LocalizeStrings* LongHelpLocalizeStrings() const;

  bool IsMemoEdit() const { return ValidationType() == VNoV && Multiline(); }

  // Run time only: valid for the table structure last bound (TGClass_MaskPage::CreateEditInfo).
  TGClass_FieldDef* EditFieldDef = nullptr;  // not owned
  TG_Object* EditComponent = nullptr;
  std::string DictionaryError;
  bool SEPDictionary = false;
  std::int32_t MaskEditTabOrder = 0;
};

// Class ID 642: the items of a page, of any item class, in stored order.
class TGClass_MaskItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
};

// Walks the input fields of a page that are bound to a field definition.
class TMaskItem_Edit_Enumerator {
 public:
  explicit TMaskItem_Edit_Enumerator(const TGClass_MaskPage& AMaskPage) : FMaskPage(&AMaskPage) {}
  bool MoveNext();
  TGClass_MaskItem_Edit* Current() const;

 private:
  const TGClass_MaskPage* FMaskPage;
  std::int32_t FIndex = -1;
};

// Class ID 643.
class TGClass_MaskPage : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CaptionLocalizeStringsIdent = 1, MaskItemsIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_LocalizeStrings* CaptionLocalizeStrings() const;
  TGClass_MaskItems* MaskItems() const;

  // Binds the input fields to CurrentStructure's field definitions and recomputes MaskPageAvail.
  void CreateEditInfo(const TGClass_TableStructure& CurrentStructure);
  // Writes what the input field says into the validation options of its bound field.
  void PrepareValidationOptions(const TGClass_TableStructure& ACurrentStructure, TGClass_MaskItem_Edit& AMaskItem_Edit);
  TMaskItem_Edit_Enumerator GetEnumerator() const { return TMaskItem_Edit_Enumerator(*this); }
  bool HasEditField(std::string_view FieldName) const;
  // Input fields on the page, bound or not.
  std::int32_t EditFieldCount() const;

  bool MaskPageAvail() const { return FMaskPageAvail; }

 private:
  bool FMaskPageAvail = true;
};

// Class ID 644.
class TGClass_MaskPages : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TGClass_MaskPage* Page(std::int32_t index) const;
};

// Class ID 645: one mask, the content of its file descriptor + kInputMaskFileExtension.
class TGClass_Mask : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1, NameIdent, CaptionLocalizeStringsIdent, WidthIdent, HeightIdent, MaskPagesIdent,
    MaskCategoriesIdent
  };

  void InitProperties() override;
  void InitRuntime() override { MaskType = gmaskt_GeneralData; }
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override { return Name(); }
  // The enclosing registration's language for this mask (class ID 936); -1 without one.
  std::int32_t GetLanguageID() const override;
  std::string GetDescriptor() const override { return Descriptor(); }
  // Current masks are class streams; older ones come through the legacy mask object (ILegacyMask).
  TStreamVersions StreamVersions() const override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  TGClass_LocalizeStrings* CaptionLocalizeStrings() const;
  std::int16_t Width() const { return GetPVInt16(WidthIdent); }
  void SetWidth(std::int16_t value) { SetPVInt16(WidthIdent, value); }
  std::int16_t Height() const { return GetPVInt16(HeightIdent); }
  void SetHeight(std::int16_t value) { SetPVInt16(HeightIdent, value); }
  TGClass_MaskPages* MaskPages() const;
  std::string MaskCategories() const { return GetPVString(MaskCategoriesIdent); }
  void SetMaskCategories(std::string_view value) { SetPVString(MaskCategoriesIdent, value); }

  // ---- Look-ups ----
  // Over all pages in order; FieldName compared ignoring ASCII case.
  TGClass_MaskItem_Edit* FindItem_Edit(std::string_view FieldName) const;
  TGClass_MaskItem_Edit* FindFirstItem_Edit() const;
  TGClass_MaskItem_Radio* FindItem_Radio(std::uint8_t RadioID) const;
  bool HasInputCategory(std::string_view InputCategory) const;
  // Binds every page to AStructure and appends the field index of each first bound input field
  // for a field (read-only := not Enabled, validation options prepared).
  void PrepareGeneralDataGrid(const TGClass_TableStructure& AStructure, std::vector<std::int32_t>& AFldIndexes);

  // ---- Scaling ----
  bool CanScale() const { return MaskType <= gmaskt_FilterData; }
  // CanScale and the user's "EditDimension" setting is 1.
  bool ShouldScale() const;
  std::int32_t DisplayWidth() const;
  std::int32_t DisplayHeight() const;
  std::int32_t MaskFontSize() const { return ShouldScale() ? 10 : 8; }

  // Run time only: set by the registration when the mask is loaded.
  TVarnikMaskType MaskType = gmaskt_GeneralData;
};

// Class ID 1261: the node standing for the input masks of a table or object type.
class TGClass_InputMasksRef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // message 4130
};

// Offers the mask classes for their class IDs and registers their JSON attributes (once).
void ProvideInputMaskClasses();

}  // namespace varnik
