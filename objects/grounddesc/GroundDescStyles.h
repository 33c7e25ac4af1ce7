// What a description standard carries to turn layer descriptions into text: its style-sheet
// pairs (its own and the extended ones), sample settings, description types and the default
// log text macros per translation type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TPublishedProperties;
class TStringList;
class TTG_ValidInfo;

// The field group of the fields that the extended style sheets fill.
inline constexpr std::string_view kUGLStyleSheetFieldGroup = "%UGLStyleSheet";

// Class ID 596: one XSL style sheet.
class TGClass_UGL_Conf_TransStyleSheet : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ContentIdent = 1 };

  void InitProperties() override;
  // Message 2660 as item 2 of its pair, else 2659.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return IsSubLayerSheet() ? 44 : 43; }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string Content() const { return GetPVString(ContentIdent); }
  void SetContent(std::string_view value) { SetPVString(ContentIdent, value); }

 private:
  bool IsSubLayerSheet() const;
};

// Class ID 597: a pair of style sheets with a name, a macro name and a translation type.
class TGClass_UGL_Conf_TransStyleSheets : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MainLayerXSLIdent = 1, SubLayerXSLIdent, NameIdent, MacroNameIdent, TranslateTRCIdent };

  void InitProperties() override;
  // Inside the extended collection its Name (message 1042 when empty), else message 5850.
  std::string GetUserClassName() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  TGClass_UGL_Conf_TransStyleSheet* MainLayerXSL() const;
  TGClass_UGL_Conf_TransStyleSheet* SubLayerXSL() const;
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string MacroName() const { return GetPVString(MacroNameIdent); }
  void SetMacroName(std::string_view value) { SetPVString(MacroNameIdent, value); }
  // 0: each dictionary's own default translation type.
  std::uint8_t TranslateTRC() const { return GetPVByte(TranslateTRCIdent); }
  void SetTranslateTRC(std::uint8_t value) { SetPVByte(TranslateTRCIdent, value); }
};

// Class ID 880: the extended pairs of a standard.
class TGClass_UGL_Conf_ExtendedTransStyleSheets : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 4077
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_TransStyleSheets* Pair(std::int32_t index) const;
  TGClass_UGL_Conf_TransStyleSheets* AddPair();
};

// Class ID 622: the sample settings of a standard.
class TGClass_UGL_Conf_Samples : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SampleTypesIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1069
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  // The described sample test types, separated by ","; empty admits every sample.
  std::string SampleTypes() const { return GetPVString(SampleTypesIdent); }
  void SetSampleTypes(std::string_view value) { SetPVString(SampleTypesIdent, value); }
};

// Class ID 1267: a description type under which a borehole holds a ground description.
class TGClass_UGL_Conf_DescriptionType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptionTypeNameIdent = 1, DescriptionTypeStylesheetRefIdent, DescriptionTypeDataSourceMacroIdent,
    BoreholeFullTextMacroIdent, TranslateTRCIdent
  };

  void InitProperties() override;
  // Its name, or message 5684 when empty.
  std::string GetUserClassName() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  // Messages 5604, 5605, 5606 for an empty item, then the configuration's uniqueness checks.
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;

  std::string DescriptionTypeName() const { return GetPVString(DescriptionTypeNameIdent); }
  void SetDescriptionTypeName(std::string_view value) { SetPVString(DescriptionTypeNameIdent, value); }
  std::string DescriptionTypeStylesheetRef() const { return GetPVString(DescriptionTypeStylesheetRefIdent); }
  void SetDescriptionTypeStylesheetRef(std::string_view value) { SetPVString(DescriptionTypeStylesheetRefIdent, value); }
  std::string DescriptionTypeDataSourceMacro() const { return GetPVString(DescriptionTypeDataSourceMacroIdent); }
  void SetDescriptionTypeDataSourceMacro(std::string_view value) {
    SetPVString(DescriptionTypeDataSourceMacroIdent, value);
  }
  std::string BoreholeFullTextMacro() const { return GetPVString(BoreholeFullTextMacroIdent); }
  void SetBoreholeFullTextMacro(std::string_view value) { SetPVString(BoreholeFullTextMacroIdent, value); }
  std::int16_t TranslateTRC() const { return GetPVInt16(TranslateTRCIdent); }
  void SetTranslateTRC(std::int16_t value) { SetPVInt16(TranslateTRCIdent, value); }
  // The enclosing standard's Name, one blank, the type's name; empty without a standard.
  std::string DescriptionTypeFullName() const;
};

// Class ID 1268.
class TGClass_UGL_Conf_DescriptionTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5688
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_DescriptionType* DescriptionType(std::int32_t index) const;
  TGClass_UGL_Conf_DescriptionType* AddDescriptionType();
};

// Class ID 1328: the borehole-log text macro of one translation type.
class TGClass_UGL_Conf_DefaultMacro : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TranslateLanguageIdent = 1, FullTextMacroIdent };

  void InitProperties() override;
  // The translation type's name; empty when the type is not defined.
  std::string GetUserClassName() const override;

  std::int16_t TranslateLanguage() const { return GetPVInt16(TranslateLanguageIdent); }
  void SetTranslateLanguage(std::int16_t value) { SetPVInt16(TranslateLanguageIdent, value); }
  std::string FullTextMacro() const { return GetPVString(FullTextMacroIdent); }
  void SetFullTextMacro(std::string_view value) { SetPVString(FullTextMacroIdent, value); }
};

// Class ID 1329.
class TGClass_UGL_Conf_DefaultMacros : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3301
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_DefaultMacro* DefaultMacro(std::int32_t index) const;
  // The FullTextMacro of the first entry of that translation type; empty when none.
  std::string FindMacro(std::int32_t TranslateLanguage) const;
};

// Offers the style-sheet, sample, description-type and default-macro classes.
void ProvideGroundDescStyleClasses();

}  // namespace varnik
