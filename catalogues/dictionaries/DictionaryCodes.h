// The code side of a dictionary: the sorted codes, each code's definitions per language with
// their sign, graphic and grammar, the code's type lists, and the index by default long text.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

class TCollectionOptions;
class TGClass_IDList;
class TGClass_LocalizeStrings;
class TPublishedProperties;
class TStringList;
struct TDrawSign;

// How a number written with a code is translated; stored as a byte.
enum TDictCodeTranslateNumberType : std::uint8_t {
  dctnu_Empty, dctnu_Anteil1, dctnu_Anteil2, dctnu_Menge1, dctnu_Menge2, dctnu_Qualitaet, dctnu_Menge3
};

// The resource language of a translation type (German when the type is unknown or the
// process-wide translation types are not made yet).
TResourceLanguage DictionaryResourceLanguage(std::int32_t translationType);
// The translation types of a resource language, in the order of the translation-type table.
std::vector<std::int32_t> DictionarySearchIDs(TResourceLanguage language);

// Published text and integer properties of the dictionary classes' export form.
void PublishText(TPublishedProperties& properties, std::string name, std::function<std::string()> reader);
void PublishInteger(TPublishedProperties& properties, std::string name, std::function<std::int64_t()> reader);

// Class ID 888: the fill sign of a definition.
class TGClass_DictionaryCodeSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    IntensityIdent = 1, Sign1Ident, Sign2Ident, SignColorIdent, BackColorIdent, BarWideIdent,
    PercentFormulaIdent, TransparentIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1561

  std::uint8_t Intensity() const { return GetPVByte(IntensityIdent); }
  std::uint8_t BarWide() const { return GetPVByte(BarWideIdent); }
  std::uint16_t Sign1() const { return GetPVWord16(Sign1Ident); }
  std::uint16_t Sign2() const { return GetPVWord16(Sign2Ident); }
  std::uint32_t SignColor() const { return GetPVWord32(SignColorIdent); }
  std::uint32_t BackColor() const { return GetPVWord32(BackColorIdent); }
  bool Transparent() const { return GetPVBoolean(TransparentIdent); }
  // Two signs are drawn three parts each; a single sign as one part.
  void DrawSign(TDrawSign& sign) const;
};

// Class ID 919: graphic representation of a definition.
class TGClass_DictionaryCodeGraphic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GraphicTypeIdent = 1, SymbolNumberIdent, LineStyleIdent, DrawOrderIdent, TextAlignIdent };
  void InitProperties() override;

  std::uint16_t GraphicType() const { return GetPVWord16(GraphicTypeIdent); }
  void SetGraphicType(std::uint16_t value) { SetPVWord16(GraphicTypeIdent, value); }
  std::uint16_t SymbolNumber() const { return GetPVWord16(SymbolNumberIdent); }
  void SetSymbolNumber(std::uint16_t value) { SetPVWord16(SymbolNumberIdent, value); }
};

// Class ID 918: grammatical gender of a definition.
class TGClass_DictionaryCodeGrammar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UseGrammarIdent = 1, GrammarTypeIdent };
  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
};

// Class ID 924: the types, transitions and attributes of a code or of a type parameter.
class TGClass_DictionaryCodeTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TypesIdent = 1, TransitionsIdent, AttributesIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3469
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  TGClass_IDList* Types() const;
  TGClass_IDList* Transitions() const;
  TGClass_IDList* Attributes() const;
  bool HasTypeInfo() const;
};

// Class ID 738: a code's definition in one language (CodeStandard, a translation type).
class TGClass_DictionaryCodeDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    CodeStandardIdent = 1, LongStreamIdent, NormIdent, SignIdent, GraphicIdent, GrammarIdent, LongLocalizeIdent
  };
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::uint16_t CodeStandard() const { return GetPVWord16(CodeStandardIdent); }
  void SetCodeStandard(std::uint16_t value) { SetPVWord16(CodeStandardIdent, value); }
  std::string LongStream() const { return GetPVString(LongStreamIdent); }
  std::string Norm() const { return GetPVString(NormIdent); }
  void SetNorm(std::string_view value) { SetPVString(NormIdent, value); }
  // The localized long text of the current language, else the stored one.
  std::string Long() const;
  void SetLong(std::string_view value);
  // Long without a trailing "[...]" comment.
  std::string LongWithoutComment() const;

  TGClass_DictionaryCodeSign* Sign() const;
  TGClass_DictionaryCodeGraphic* Graphic() const;
  TGClass_DictionaryCodeGrammar* Grammar() const;
  TGClass_LocalizeStrings* LongLocalizeStrings() const;
};

// Class ID 739: the definitions of a code, one per language as a rule.
class TGClass_DictionaryCodeDefs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1795
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DictionaryCodeDef* FindCodeDef(std::int32_t ATranslateLanguage) const;
  TGClass_DictionaryCodeDef* DefaultCodeDef() const;
  void CheckDefaultItem();
  TGClass_DictionaryCodeDef* LanguageCodeDefNeeded(std::int32_t ATranslateLanguage);
  void RemoveCodeDef(std::int32_t ATranslateLanguage);
  void ChangeCodeDefLanguage(std::int32_t AFromTRC, std::int32_t AToTRC);
  void CopyCodeDef(std::int32_t AFromTRC, std::int32_t AToTRC);
  // The enclosing dictionary's default language (0 outside a dictionary).
  std::int32_t DefaultLanguage() const;
};

// Class ID 736: one code.
class TGClass_DictionaryCode : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    CodeIdent = 1, CodeDBIdent, CodeBaseOptionsIdent, CodeDefsIdent, TranslateNumberTypeIdent,
    CodeGroupOptionsIdent, SymbolLogGroupIdent, CodeTypesIdent, CodeCategoriesIdent
  };
  // Bits of CodeBaseOptions.
  enum TCodeBaseOption : std::int32_t {
    SyntaxOptionColonBit, SyntaxOptionParenthesisBit, TranslateOptionRemoveSeparatorBit,
    GraphicOptionRemoveSignBit, SyntaxOptionMeasurementPointBit, SyntaxOptionWellDesignPointBit,
    TranslateOptionUseCommaSeparatorBit, TranslateOptionTopDepthOnlyBit
  };

  void InitProperties() override;
  std::string GetUserClassName() const override { return Code(); }
  std::string GetDescriptor() const override { return Code(); }
  std::string GetCollectionItemListBoxText() const override { return DefaultLong(); }
  TVarValue GetSortValue() const override;
  void AfterAddCollectionItem() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string Code() const { return GetPVString(CodeIdent); }
  void SetCode(std::string_view value) { SetPVString(CodeIdent, value); }
  std::string CodeDB() const { return GetPVString(CodeDBIdent); }
  void SetCodeDB(std::string_view value) { SetPVString(CodeDBIdent, value); }
  std::uint32_t CodeBaseOptions() const { return GetPVWord32(CodeBaseOptionsIdent); }
  bool CodeBaseOption(TCodeBaseOption bit) const { return GetItemOption(CodeBaseOptionsIdent, bit); }
  void SetCodeBaseOption(TCodeBaseOption bit, bool value) { SetItemOption(CodeBaseOptionsIdent, bit, value); }
  TDictCodeTranslateNumberType TranslateNumberType() const;
  void SetTranslateNumberType(TDictCodeTranslateNumberType value) { SetPVByte(TranslateNumberTypeIdent, value); }
  std::uint32_t CodeGroupOptions() const { return GetPVWord32(CodeGroupOptionsIdent); }
  void SetCodeGroupOptions(std::uint32_t value) { SetPVWord32(CodeGroupOptionsIdent, value); }
  std::uint8_t SymbolLogGroup() const { return GetPVByte(SymbolLogGroupIdent); }
  void SetSymbolLogGroup(std::uint8_t value) { SetPVByte(SymbolLogGroupIdent, value); }
  std::string CodeCategories() const { return GetPVString(CodeCategoriesIdent); }
  void SetCodeCategories(std::string_view value) { SetPVString(CodeCategoriesIdent, value); }
  TGClass_DictionaryCodeDefs* CodeDefs() const;
  TGClass_DictionaryCodeTypes* CodeTypes() const;

  std::string DefaultLong() const;
  void SetDefaultLong(std::string_view value);
  std::string DefaultNormText() const;
  void SetDefaultNormText(std::string_view value);
  std::string TranslationLong(std::int32_t ATranslateLanguage, bool RemoveComment) const;
  std::string TranslationLong(std::int32_t ATranslateLanguage, bool UseInputLanguage, bool UseUILanguage) const;
  std::string TranslationInputLong() const;
  std::string TranslationNorm(std::int32_t ATranslateLanguage) const;
  std::string FindLong(bool UseDefaultLong, const std::vector<std::int32_t>& LongSearchIDs) const;
  // Appends FindLong (with " [code]" when the text is there already) and this code as object.
  void AddLongToList(bool UseDefaultLong, const std::vector<std::int32_t>& LongSearchIDs, TStringList& List,
                     std::vector<TG_Varnik*>& objects);

  std::uint32_t GetObjectCodeOpt() const;
  void SetObjectCodeOpt(std::uint32_t Value);
  bool IsKonsistenz() const;
  bool HasCodeGroupOption(std::int32_t Bit) const;
  std::int32_t CodeGroupOptionType() const;
  void SetCodeGroupOptionType(std::int32_t value);
  bool CodeHasInputCategory(std::string_view AInputCategory) const;
  bool HasTypeID(std::uint32_t ID) const;
  bool HasAttributeID(std::uint32_t ID) const;
  bool AllowedAttributeOf(const TGClass_DictionaryCode& ADictionaryCode) const;

 private:
  // The long text of the first translation type of language whose definition has one.
  std::string LongOfResourceLanguage(TResourceLanguage language) const;
};

// One entry of the index by default long text.
struct TDictionaryCodesLongItem {
  std::string DefaultLong;
  std::int32_t CodeItemIndex = 0;
};

// The codes' indexes ordered by default long text (ordinal); equal texts in insertion order.
class TDictionaryCodesLongReferences {
 public:
  void Clear() { FItems.clear(); }
  void Add(std::string defaultLong, std::int32_t codeItemIndex);
  // The index of the items at once, in the order Add would give them.
  void Assign(std::vector<TDictionaryCodesLongItem> items);
  // Found: true with index at the first equal entry; else false with the insertion position.
  bool Search(std::string_view defaultLong, std::int32_t& index) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  const TDictionaryCodesLongItem& operator[](std::int32_t index) const { return FItems[static_cast<std::size_t>(index)]; }

 private:
  std::vector<TDictionaryCodesLongItem> FItems;
};

// Class ID 737: the codes of a dictionary, sorted by code text (case-sensitive).
class TGClass_DictionaryCodes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void AfterInitProperties() override { PrepareRuntimes(); }
  std::string GetUserClassName() const override;  // message 4071
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t CodeCount() const { return Count(); }
  TGClass_DictionaryCode* CodeAt(std::int32_t index) const;

  TGClass_DictionaryCode* SEARCH_SearchCode(std::string_view Code, bool IgnoreCase) const;
  std::int32_t SEARCH_CodeIndexByDefaultLong(std::string_view DefaultLong) const;
  TGClass_DictionaryCode* SEARCH_CodeByDefaultLong(std::string_view DefaultLong) const;
  TGClass_DictionaryCode* SEARCH_CodeByInputLong(std::string_view AInputLong) const;
  TGClass_DictionaryCode* SEARCH_SearchCodeByDefaultNormText(std::string_view NormText) const;
  TGClass_DictionaryCode* CODE_Add(std::string_view ACode, std::string_view ALong, std::string_view ANorm);
  void CODE_DeleteCode(std::string_view ACode);
  std::int32_t GetNearestIndex(std::string_view AKey, bool SearchLong) const;
  void RemoveCodeCategories();
  bool HasSyntaxOptionMeasurementPoint() const;

  void PrepareRuntimes();
  void PrepareLongReferences();
  void PrepareExtIntCodes();
  void PrepareLanguageList();

  const TDictionaryCodesLongReferences& LongReferences() const { return FLongReferences; }
  const std::vector<std::int32_t>& Languages() const { return FLanguages; }
  void RemoveLanguageFromList(std::int32_t language);
  bool InExtIntCodes(std::string_view code) const { return FExtIntCodes.contains(std::string(code)); }

 private:
  TDictionaryCodesLongReferences FLongReferences;
  std::vector<std::int32_t> FLanguages;
  std::set<std::string> FExtIntCodes;
};

}  // namespace varnik
