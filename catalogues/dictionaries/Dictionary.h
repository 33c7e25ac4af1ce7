// One code dictionary: its description, codes, parameters, type parameters and class tree, with
// the searches, validation, language upkeep, parameter and class-tree queries callers use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/DictionaryTypes.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "core/model/Varnik.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class TDictionaryQueryHelper;
class TDictionaryQueryRestriction;
class TGClass_VarnikTree;
class TTG_ValidInfo;
class TVarnikMemTable;
class ILegacyDictionary;

// The stream identifier of a dictionary file (its file extension, kDictionaryFileExtension, is the
// table model's, so the definitions name the same files).
inline constexpr std::string_view kDictionaryStreamID = "Varnik20-DICSTM";
inline constexpr std::int16_t kDictionaryOldStreamClassID = 2049;

// Class ID 878. It is also the table model's view of a loaded dictionary, so the view lives
// exactly as long as the dictionary.
class TGClass_Dictionary : public TG_Varnik, public IFieldDictionary {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptionIdent = 1, CodesIdent, ParamsIdent, TypeParamsIdent, DictionaryTreeIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // message 7787 + display name
  std::int32_t GetLanguageID() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  void ConvertLegacyObject(TSObject& legacy) override;
  // Replaces the whole dictionary by the converted older form (DictionaryLegacy.cpp).
  void ConvertLegacyDictionary(const ILegacyDictionary& older);

  TGClass_DictionaryDescription* Description() const;
  TGClass_DictionaryCodes* Codes() const;
  TGClass_DictionaryParams* Params() const;
  TGClass_DictionaryTypeParams* TypeParams() const;
  TGClass_DictionaryTree* DictionaryTree() const;

  std::int32_t MaxLongLen = 0;
  std::int32_t MaxCodeLen() const { return FMaxCodeLen; }
  std::int32_t Dic_MinZahl() const { return FDic_MinZahl; }
  std::int32_t Dic_MaxZahl() const { return FDic_MaxZahl; }

  // ---- Searches ----
  bool SEARCH_CODEExists(std::string_view Code) const;
  // FZ is a "?" or "!" split off the code; it becomes a blank when the marked code exists.
  TGClass_DictionaryCode* SEARCH_CODEExt(std::string_view Code, char32_t& FZ,
                                         TDictionaryQueryRestriction* Restriction) const;
  bool SEARCH_CODEExistExt(std::string_view Code, char32_t& FZ, TDictionaryQueryRestriction* Restriction) const;
  TGClass_DictionaryCodeDef* SEARCH_CodeDef(std::string_view Code, std::int32_t ATranslateLanguage) const;
  std::string SEARCH_GetRecodeDB(std::string_view Code, char32_t FZ) const;
  std::string SEARCH_DefaultLong(std::string_view Code, bool IgnoreCase) const;
  bool SEARCH_InputLong(std::string_view Code, std::string& ResultLong) const;
  std::string SEARCH_CODEGetDefaultNormText(std::string_view Code) const;
  bool SEARCH_CODEIsMeasurementPointCode(std::string_view Code) const;
  bool SEARCH_CODEIsWellDesignPoint(std::string_view Code) const;
  std::string SEARCH_CodeStringByDefaultLong(std::string_view DefaultLong, bool IgnoreCase) const;
  bool SEARCH_CodeStringByInputLong(std::string_view AInputLong, std::string_view AClassData, std::string& AResultCode,
                                    bool& AEmptyClass) const;
  bool SEARCH_CodeInExtIntCodes(std::string_view Code) const;
  // The codes written together in AConcatCode, in written order: (text, code or null).
  void SEARCH_ConcatCodes(std::string_view AConcatCode, TDictionaryQueryRestriction* Restriction,
                          std::vector<std::pair<std::string, TGClass_DictionaryCode*>>& CodeList) const;
  static std::string SEARCH_ReplaceLich(std::string_view S, std::int32_t ATranslateLanguage);
  // The helper's code, long-text and norm-text lists for its restriction (DictionaryQueryHelper.cpp).
  void SEARCH_FillQueryHelper(TDictionaryQueryHelper& QueryHelper) const;
  // Whether no norm text serves two codes; DinCodesEmpty: no code has one.
  bool SEARCH_UniqueDinCodes(bool& DinCodesEmpty) const;

  // ---- Validation ----
  bool VALID_IsValidCode(const TGClass_DictionaryCode& DictionaryCode, TTG_ValidInfo& ValidInfo) const;
  bool VALID_IsValidDefaultLong(const TGClass_DictionaryCode& DictionaryCode, TTG_ValidInfo& ValidInfo) const;
  bool VALID_IsValidParam(const TGClass_DictionaryParam& DictionaryParam, TTG_ValidInfo& ValidInfo) const;
  bool VALID_IsValidTypeParam(const TGClass_DictionaryTypeParam& DictionaryTypeParam, TTG_ValidInfo& ValidInfo) const;
  bool SYNTAX_CheckLong(std::string_view LongText, bool LongEdit, TTG_ValidInfo& ValidInfo) const;
  bool SYNTAX_CheckSimpleNumber(std::string_view S) const;
  std::string TRANSLATE_MultiCodeInputContent(std::string_view AContent) const;

  // ---- Languages ----
  void RemoveLanguage(std::int32_t language);
  void ChangeDefaultLanguage(std::int32_t ANewTRC);
  void CopyLanguage(std::int32_t AFromTRC, std::int32_t AToTRC);
  // The stored long texts (contents) of AFromTRC become localized texts of the AToTRC definitions.
  void CopyResLanguage(std::int32_t AFromTRC, std::int32_t AToTRC);
  bool HasDifferentResourceLanguage(std::int32_t language) const;
  bool HasSymbol(std::int32_t language) const;

  // ---- Other ----
  void PrepareEmptyDictionary(std::string_view Descriptor, std::string_view Value, std::string_view Delimiters,
                              std::uint32_t Options, std::int32_t AClassLanguage);
  void REFRESH_CodesRuntimes();
  std::string LANU_GetDGK5(double RW, double HW) const;
  // Replaces the codes by those of SourceDictionary whose code equals its CodeDB (ASCII case
  // ignored), each with its code text only.
  void LANU_ReplaceDGK5R(const TGClass_Dictionary& SourceDictionary);
  // The long texts of the codes for a picker; objects[i] is the code of line i (null for the
  // empty entry). ListLanguage automatic means the user-interface language.
  void GetDefaultLongs(TStringList& List, std::vector<TG_Varnik*>& objects, TDictionaryBuildListOptions BuildOptions,
                       const TDictionaryQueryRestriction* Restriction, TResourceLanguage ListLanguage) const;
  // Two text fields of 255 (code, default long text), one record per code in code order.
  void GetDictionaryAsTable(TVarnikMemTable& ATable, std::string_view AFieldName1, std::string_view AFieldName2) const;

  // ---- Types ----
  std::int32_t TYPES_GetTypeIDByTypeOption(std::int32_t TypeOption) const;
  std::int32_t TYPES_GetTypeOptionOfType(std::int32_t TypID) const;
  std::string TYPES_GetCodeTypeName(std::int32_t TypID) const;
  std::int32_t TYPES_GetTypeID(std::string_view TypeName) const;
  bool TYPES_CodeHasType(std::string_view ACode, std::int32_t ATypeNumber) const;
  std::int32_t TYPES_GetSampleTypeNumber(std::string_view TestType, bool& AttemtSubNumbering) const;
  // TypeListNr 0 Types, 1 Transitions, any other value Attributes.
  bool TYPES_CodeHasTypeNameInList(std::string_view Code, std::string_view TypeName, std::int32_t TypeListNr) const;
  std::string TYPES_GetTypeNames(const TGClass_IDList& Types) const;
  void TYPES_GetTypeList(const TGClass_IDList& Types, TStringList& List, bool WithDescNumb) const;
  // Types holds decimal type numbers; one that is not raises EConvertError.
  void TYPES_GetCodesByTypeList(std::int32_t CompareList, const TStringList& Types, TStringList& List,
                                bool OnlyCodes) const;
  void TYPES_DefineNumberType(TGClass_DictionaryCodeTypes& Types) const;

  // ---- Parameters ----
  std::string PARAMS_GetNumberTranslation(std::int32_t Number, std::int32_t ATranslateLanguage,
                                          TDictCodeTranslateNumberType NumberType) const;
  std::string PARAMS_GetNormExtension(std::int32_t Number, std::int32_t ATranslateLanguage) const;
  std::int32_t PARAMS_GetProzent(std::int32_t Number) const;
  std::int32_t PARAMS_GetBreakProzent() const;
  std::string PARAMS_GetMinusTranslation(std::int32_t ATranslateLanguage, bool TXWhat) const;
  std::string PARAMS_GetPlusTranslation(std::int32_t ATranslateLanguage, bool TXWhat) const;
  void PARAMS_PrepareAllowedNumbers();

  // ---- Class tree ----
  bool TREE_HasTree() const;
  // Appends the codes of the code nodes from StartNode down (references, repeats kept).
  void TREE_GetTreeNodeCodes(TGClass_DictionaryTreeNode* StartNode, std::vector<TGClass_DictionaryCode*>& NodeCodes) const;
  void TREE_GetCodesForClassData(std::string_view ClassData, std::vector<TGClass_DictionaryCode*>& Codes) const;
  TGClass_DictionaryCode* TREE_GetTreeNodeCode(const TGClass_DictionaryTreeNode& Node) const;
  TGClass_DictionaryTreeNode* TREE_GetTreeNodeByCode(std::string_view ACode) const;
  TGClass_DictionaryTreeNode* TREE_GetTreeNodeByNodeData(std::string_view NodeData) const;
  void TREE_Reset();
  void TREE_ClearNodeData();
  // A flat tree of the keys that are codes; the message of the last key that is none, or empty.
  std::string TREE_BuildValidKeysTree(const TStringList& AList);
  // The selection tree users pick codes from; a shown node's data is its dictionary tree node.
  void TREE_GenTree(TGClass_VarnikTree& ATree, const TDictionaryQueryRestriction* ARestriction,
                    TResourceLanguage AListLanguage);
  // Removes class nodes left without children from a tree built by TREE_GenTree.
  static void TREE_RemoveEmptyClassNodes(TGClass_VarnikTree& Tree);

  // ---- IFieldDictionary (FieldDictionaryCatalogue.cpp) ----
  // A restriction given as text names the class nodes a code must lie below; empty: none.
  std::string Descriptor() const override;
  bool UseRecode() const override;
  std::int32_t BreakPercent() const override { return PARAMS_GetBreakProzent(); }
  bool SearchInputLong(std::string_view code, std::string& inputLong) const override;
  bool SearchCodeStringByInputLong(std::string_view inputLong, std::string& code) const override;
  std::string TranslateMultiCodeInputContent(std::string_view content) const override;
  bool CodeExistsExt(std::string_view code, std::string_view restriction) const override;
  bool CodeExistsInRestriction(std::string_view code, TDictionaryQueryRestriction& restriction) const override;
  std::string DefaultLong(std::string_view code, bool ignoreCase) const override;
  const TG_Varnik* SearchCode(std::string_view code, bool ignoreCase) const override;
  const TG_Varnik* SearchCodeByDefaultNormText(std::string_view normText) const override;
  std::string CodeText(const TG_Varnik& code) const override;
  std::string TranslationInputLong(const TG_Varnik& code) const override;
  // With an empty first entry, in the user-interface language.
  void DefaultLongs(std::vector<std::pair<std::string, const TG_Varnik*>>& list,
                    std::string_view restriction) const override;
  std::int32_t SampleTypeNumber(std::string_view testType, bool& attemptSubNumbering) const override;
  bool CodeHasType(std::string_view code, std::int32_t typeNumber) const override;

 private:
  TGClass_DictionaryCode* SearchInSelection(std::string_view Code, TDictionaryQueryRestriction* Restriction) const;
  std::int32_t FMaxCodeLen = 0;
  std::int32_t FDic_MinZahl = 0;
  std::int32_t FDic_MaxZahl = 0;
};

// Offers the dictionary classes for their class IDs and registers their JSON names (once).
void ProvideDictionaryClasses();

}  // namespace varnik
