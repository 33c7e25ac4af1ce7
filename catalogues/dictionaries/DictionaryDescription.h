// The parts of a dictionary beside its codes: the description (identity, options, language,
// delimiters), the named parameters, the type parameters and the class tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Models what a dictionary holds beside its codes as objects derived from TG_Varnik, whose values
// sit in numbered items reached through the GetPV and SetPV calls. The description packs its
// switches into one options word and keeps its cut characters as plain members next to the items.
// Parameters nest in levels: a named parameter holds definitions, and a definition holds the
// content and norm for one language. Type parameters join a number, a name and an option with the
// same kind of type lists that codes carry. The tree starts at one root node and nests through
// child collections, which Walk visits depth first.
class TCollectionOptions;
class TGClass_DictionaryCodeTypes;
class TGClass_LocalizeStrings;
class TPublishedProperties;
class TStringList;

// Class ID 879.
class TGClass_DictionaryDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Item numbers count up from 1, so Delimiters is item 5. A name inserted between two others
  // renumbers those after it, and their accessors would then address different items.
  enum : std::int32_t { DescriptorIdent = 1, DisplayNameIdent, OptionsIdent, DefaultStandardIdent, DelimitersIdent };
  // Bits of Options (bits 0 to 2 hold the dictionary type).
  enum TOptionBit : std::int32_t {
    // The values are bit positions and not masks. Options 40 (binary 101000) has bits 3 and 5 set,
    // so AllowCodeChange answers false and UseExtIntCodes true.
    NoCodeChangeBit = 3, IsSEP3Bit = 4, UseExtIntCodesBit = 5, AllowConcatCodeBit = 6, UseRecodeBit = 7,
    TwoDelimitersBit = 8, NoKlartextBit = 9, IsKA4Bit = 10, ClassXMLFormatBit = 11, UniqueCodeInputBit = 12
  };

  void InitProperties() override;
  void AfterInitProperties() override { PrepareDelimiters(); }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  // Replaces the whole word, including the dictionary type in bits 0 to 2; to change one switch
  // and keep the rest, use SetOption.
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  bool Option(TOptionBit bit) const { return GetItemOption(OptionsIdent, bit); }
  void SetOption(TOptionBit bit, bool value) { SetItemOption(OptionsIdent, bit, value); }
  std::uint16_t DefaultStandard() const { return GetPVWord16(DefaultStandardIdent); }
  void SetDefaultStandard(std::uint16_t value) { SetPVWord16(DefaultStandardIdent, value); }
  std::string Delimiters() const { return GetPVString(DelimitersIdent); }
  void SetDelimiters(std::string_view value);

  // Stored negated, as is AllowKlartext: the set bit forbids. An options word of 0 therefore
  // permits both.
  bool AllowCodeChange() const { return !Option(NoCodeChangeBit); }
  bool IsSEP3() const { return Option(IsSEP3Bit); }
  bool UseExtIntCodes() const { return Option(UseExtIntCodesBit); }
  bool AllowConcatCode() const { return Option(AllowConcatCodeBit); }
  bool UseRecode() const { return Option(UseRecodeBit); }
  bool AllowKlartext() const { return !Option(NoKlartextBit); }
  bool IsKA4() const { return Option(IsKA4Bit); }
  bool ClassXMLFormat() const { return Option(ClassXMLFormatBit); }
  bool UniqueCodeInput() const { return Option(UniqueCodeInputBit); }

  void PrepareDelimiters();
  const std::u32string& Dic_CutChar() const { return FCutChar; }
  char32_t Dic_CutMain() const { return FCutMain; }
  char32_t Dic_CutDef() const { return FCutDef; }

  bool LANU_IsDGK5() const;
  bool IsInMem() const;
  bool CheckSpaces(std::string_view S) const;
  // Takes bits 3, 4, 10, 11 and 12 from a registration item's options.
  void SetSystemOptions(std::uint32_t ASystemOptions);

 private:
  // Members and not items: the three getters above hand them out as they stand, without looking at
  // the Delimiters text. The two single characters are 0 until they are set.
  std::u32string FCutChar;
  char32_t FCutMain = 0;
  char32_t FCutDef = 0;
};

// Whether a descriptor names a dictionary that exists in memory only.
bool IsInMemDescriptor(std::string_view descriptor);

// Class ID 920: a parameter's content in one language.
class TGClass_DictionaryParamDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamDefStandardIdent = 1, ContentStreamIdent, NormIdent, ContentLocalizeIdent };
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // message 3469
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::uint16_t ParamDefStandard() const { return GetPVWord16(ParamDefStandardIdent); }
  void SetParamDefStandard(std::uint16_t value) { SetPVWord16(ParamDefStandardIdent, value); }
  // Has no setter beside it; a caller changes the content through SetContent.
  std::string ContentStream() const { return GetPVString(ContentStreamIdent); }
  std::string Norm() const { return GetPVString(NormIdent); }
  void SetNorm(std::string_view value) { SetPVString(NormIdent, value); }
  std::string Content() const;
  void SetContent(std::string_view value);
  TGClass_LocalizeStrings* ContentLocalizeStrings() const;
};

// Class ID 921.
class TGClass_DictionaryParamDefs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1795
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DictionaryParamDef* FindParamDef(std::int32_t ATranslateLanguage) const;
  TGClass_DictionaryParamDef* DefaultParamDef() const;
  void CheckDefaultItem();
  // For code that is about to write: callers store through the result without a null check, so it
  // has to yield a definition for the language asked for. The caller settles the language
  // beforehand; the conversion of an older dictionary replaces language 0 by the default language
  // first.
  TGClass_DictionaryParamDef* LanguageParamDefNeeded(std::int32_t ATranslateLanguage);
  void RemoveParamDef(std::int32_t ATranslateLanguage);
  void CopyParamDef(std::int32_t AFromLanguage, std::int32_t AToLanguage);
  // Only the language changes: the localized entries stay under their resource language.
  void ChangeParamDefLanguage(std::int32_t AFromLanguage, std::int32_t AToLanguage);
  std::string ParamContent(std::int32_t ATranslateLanguage) const;
  // The database export asks for every block language, also for one that this parameter has no
  // definition in, so a missing definition must give a text and not a failure.
  std::string ParamNorm(std::int32_t ATranslateLanguage) const;

 private:
  TGClass_DictionaryParamDef* DefOf(std::int32_t ATranslateLanguage) const;
};

// Class ID 922.
class TGClass_DictionaryParam : public TG_Varnik {
  // The name stands here once, while the texts that depend on a language lie below in ParamDefs.
  // Content and norm of the same name thus meet in one parameter.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamNameIdent = 1, ParamDefsIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override { return ParamName(); }
  void AfterAddCollectionItem() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string ParamName() const { return GetPVString(ParamNameIdent); }
  void SetParamName(std::string_view value) { SetPVString(ParamNameIdent, value); }
  TGClass_DictionaryParamDefs* ParamDefs() const;
  std::string DefaultContent() const;
  void SetDefaultContent(std::string_view value);
  bool IsTRNUMBVar() const;
};

// Class ID 923.
class TGClass_DictionaryParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 4071
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DictionaryParam* ParamAt(std::int32_t index) const;
  // By name, ignoring ASCII case.
  TGClass_DictionaryParam* FindParam(std::string_view ParamName) const;
  // Look the name up first. The conversion of an older dictionary calls this only after FindParam
  // returned null, so a name that occurs in several languages or in both source tables ends in one
  // parameter.
  TGClass_DictionaryParam* AddParam(std::string_view ParamName);
  std::string GetParamContent(std::string_view ParamName, std::int32_t ATranslateLanguage) const;
  std::string GetParamNorm(std::string_view ParamName, std::int32_t ATranslateLanguage) const;
};

// Class ID 925.
class TGClass_DictionaryTypeParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TypeIDIdent = 1, TypeNameIdent, TypeOptionIdent, TypeTypesIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // TypeName, message 1778 when empty
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::int32_t TypeID() const { return GetPVInt32(TypeIDIdent); }
  void SetTypeID(std::int32_t value) { SetPVInt32(TypeIDIdent, value); }
  std::string TypeName() const { return GetPVString(TypeNameIdent); }
  void SetTypeName(std::string_view value) { SetPVString(TypeNameIdent, value); }
  std::int32_t TypeOption() const { return GetPVInt32(TypeOptionIdent); }
  void SetTypeOption(std::int32_t value) { SetPVInt32(TypeOptionIdent, value); }
  // The same class as a code's own type lists: types, transitions and attributes, which the
  // conversion fills with one routine for both owners.
  TGClass_DictionaryCodeTypes* TypeTypes() const;
};

// Class ID 926.
class TGClass_DictionaryTypeParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 4071
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // For an older dictionary the three arguments are the entry's type number, its text and its norm
  // type, in that order.
  TGClass_DictionaryTypeParam* AddTypeParam(std::int32_t ATypeID, std::string_view AName, std::int32_t AOption);
  // A null result tells that the number is still free; the conversion relies on this to keep the
  // first of several types with the same number.
  TGClass_DictionaryTypeParam* FindParamByID(std::int32_t ATypeID) const;
  TGClass_DictionaryTypeParam* FindParamByTypeName(std::string_view AName) const;
  TGClass_DictionaryTypeParam* FindParamByTypeOption(std::int32_t Option) const;

 private:
  template <class P>
  TGClass_DictionaryTypeParam* FirstWhere(P&& predicate) const;
};

// SetNodeType stores the value as a byte, 0 for a class and 1 for a code, so reordering the names
// would change the meaning of bytes already stored.
enum TDictTreeNodeType : std::uint8_t { dicttn_class, dicttn_code };

class TGClass_DictionaryTreeNodes;

// Class ID 586.
class TGClass_DictionaryTreeNode : public TG_Varnik {
  // In a converted tree a class node carries a name and data, while a code node carries only the
  // input text of its code as its name.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NodeTypeIdent = 1, NodeNameIdent, NodeDataIdent, ChildNodesIdent, NodeCategoriesIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  TDictTreeNodeType NodeType() const;
  void SetNodeType(TDictTreeNodeType value) { SetPVByte(NodeTypeIdent, value); }
  std::string NodeName() const { return GetPVString(NodeNameIdent); }
  void SetNodeName(std::string_view value) { SetPVString(NodeNameIdent, value); }
  std::string NodeData() const { return GetPVString(NodeDataIdent); }
  void SetNodeData(std::string_view value) { SetPVString(NodeDataIdent, value); }
  std::string NodeCategories() const { return GetPVString(NodeCategoriesIdent); }
  void SetNodeCategories(std::string_view value) { SetPVString(NodeCategoriesIdent, value); }
  TGClass_DictionaryTreeNodes* ChildNodes() const;
  std::int32_t ChildCount() const;
  // Walk uses the result unchecked, so an index from 0 to ChildCount() - 1 has to yield a node.
  TGClass_DictionaryTreeNode* Child(std::int32_t index) const;
  // Type and name may be provisional: the conversion adds an unnamed class node and sets the real
  // values afterwards.
  TGClass_DictionaryTreeNode* AddChild(TDictTreeNodeType type, std::string_view name, std::string_view data = {});

  // The names of the enclosing nodes, nearest first.
  void GetParentNodeNameList(TStringList& AList) const;
  bool NodeHasInputCategory(std::string_view AInputCategory) const;
  // This node, then its sub-trees in order; the visitor answers false to stop the walk.
  template <class F>
  bool Walk(F&& visit) {
    // The node comes before its children. With children A (holding A1) and B, the order is node,
    // A, A1, B; answering false at A ends the walk before A1 and B.
    if (!visit(this)) return false;
    // The count is read again on each turn, so children appended to this node during the walk are
    // visited too.
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
      // The visitor is handed down by reference, so state it gathers spans the whole tree. A false
      // result climbs through the levels, which means a visitor cannot skip just one sub-tree.
      if (!Child(i)->Walk(visit)) return false;
    }
    return true;
  }
};

// Class ID 587.
class TGClass_DictionaryTreeNodes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 588.
class TGClass_DictionaryTree : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { RootNodeIdent = 1 };
  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  // The conversion fills this node in place without adding it, so it must exist as soon as the
  // dictionary's properties have been reset.
  TGClass_DictionaryTreeNode* RootNode() const;
  // The last class node met whose NodeData equals the text; a match's sub-tree is not searched.
  TGClass_DictionaryTreeNode* GetTreeClassEntryByClassData(std::string_view AClassData) const;
  // Code nodes refer to their code by text and not by pointer, so renaming a code has to be
  // carried into the tree or its nodes would keep the old name.
  void CodeChanged(std::string_view AOldCode, std::string_view ANewCode);
};

}  // namespace varnik
