// Code transformers: per source field and destination table the input codes with the codes or
// values that replace them, read by the object conversion and imported by the text-key
// transformer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TCollectionOptions;

// One code mapping (class ID 564).
class TGClass_DictCodeTransformItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InputCodeIdent = 1, OutputCodeIdent, AlternativFieldIdent, UseDescriptionTagIdent };

  std::string InputCode() const { return GetPVString(InputCodeIdent); }
  void SetInputCode(std::string_view value) { SetPVString(InputCodeIdent, value); }
  std::string OutputCode() const { return GetPVString(OutputCodeIdent); }
  void SetOutputCode(std::string_view value) { SetPVString(OutputCodeIdent, value); }
  // When not empty, the destination field that receives the output.
  std::string AlternativField() const { return GetPVString(AlternativFieldIdent); }
  void SetAlternativField(std::string_view value) { SetPVString(AlternativFieldIdent, value); }
  bool UseDescriptionTag() const { return GetPVBoolean(UseDescriptionTagIdent); }
  void SetUseDescriptionTag(bool value) { SetPVBoolean(UseDescriptionTagIdent, value); }

  void InitProperties() override;
  // Input + " --> " + output; message 1778 for an empty input.
  std::string GetUserClassName() const override;
};

// The code mappings of one field (class ID 565).
class TGClass_DictCodeTransformItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Null outside 0 to Count - 1.
  TGClass_DictCodeTransformItem* Item(std::int32_t index) const;
  TGClass_DictCodeTransformItem* AddItem(std::string_view inputCode, std::string_view outputCode);

  // One item per line "input;output;alternative field;1|0": only the input is trimmed, and the
  // flag counts only with an alternative field.
  void AddFromCsv(const TStringList& ACsvList);
  void SetToCsv(TStringList& ACsvList) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// The mapping of one source field into one destination field (class ID 566).
class TGClass_DictCodeTransformDictionary : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    InputFieldNameIdent = 1,
    OutputFieldNameIdent,
    DictCodeTransformItemsIdent,
    InputTableNameIdent,
    NeedDestEmptyIdent,
    DefaultValueIdent,
    RemarksIdent,
    AppendContentIdent,
    LinkedActionIdent
  };

  // A source table may precede the field, separated by the first ".".
  std::string InputFieldName() const { return GetPVString(InputFieldNameIdent); }
  void SetInputFieldName(std::string_view value) { SetPVString(InputFieldNameIdent, value); }
  std::string OutputFieldName() const { return GetPVString(OutputFieldNameIdent); }
  void SetOutputFieldName(std::string_view value) { SetPVString(OutputFieldNameIdent, value); }
  std::string InputTableName() const { return GetPVString(InputTableNameIdent); }
  void SetInputTableName(std::string_view value) { SetPVString(InputTableNameIdent, value); }
  bool NeedDestEmpty() const { return GetPVBoolean(NeedDestEmptyIdent); }
  void SetNeedDestEmpty(bool value) { SetPVBoolean(NeedDestEmptyIdent, value); }
  std::string DefaultValue() const { return GetPVString(DefaultValueIdent); }
  void SetDefaultValue(std::string_view value) { SetPVString(DefaultValueIdent, value); }
  std::string Remarks() const { return GetPVString(RemarksIdent); }
  void SetRemarks(std::string_view value) { SetPVString(RemarksIdent, value); }
  bool AppendContent() const { return GetPVBoolean(AppendContentIdent); }
  void SetAppendContent(bool value) { SetPVBoolean(AppendContentIdent, value); }
  std::string LinkedAction() const { return GetPVString(LinkedActionIdent); }
  void SetLinkedAction(std::string_view value) { SetPVString(LinkedActionIdent, value); }

  TGClass_DictCodeTransformItems* GetDictCodeTransformItems() const;
  // The output of the first item whose input equals ACode exactly; empty without one.
  std::string ConvertCode(std::string_view ACode) const;
  // ACode with every occurrence of the first input that occurs in it replaced by that item's
  // output; empty when no input occurs.
  std::string ConvertCodeParts(std::string_view ACode) const;
  void GetLists(TStringList& ASrcList, TStringList& ADstList) const;
  void AddSimpleTransformItem(std::string_view AInputCode, std::string_view AOutputCode);

  void InitProperties() override;
  // InputFieldName; message 5832 when it is empty.
  std::string GetUserClassName() const override;
};

// The field mappings of a transformer (class ID 567).
class TGClass_DictCodeTransformDictionaries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DictCodeTransformDictionary* Dictionary(std::int32_t index) const;
  TGClass_DictCodeTransformDictionary* AddDictionary();

  // A dictionary's InputTableName equals ADestination exactly.
  bool HasDestination(std::string_view ADestination) const;
  // The InputFieldName of every dictionary whose InputTableName equals ADestination ignoring case.
  void DestinationSrcFieldList(std::string_view ADestination, TStringList& AFieldList) const;
  // "<source table>|<InputTableName>" once each, for the field names with a "." in them.
  void GetSourceTabList(TStringList& ASrcTabList) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// A general transformer or one per destination table (class ID 568). It has no stream
// identifier: its files are read without a header check.
class TGClass_DictCodeTransformer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DictCodeTransformDictionariesIdent = 1, DstTabNameIdent, SrcTabNameIdent, NameIdent };

  std::string DstTabName() const { return GetPVString(DstTabNameIdent); }
  void SetDstTabName(std::string_view value) { SetPVString(DstTabNameIdent, value); }
  std::string SrcTabName() const { return GetPVString(SrcTabNameIdent); }
  void SetSrcTabName(std::string_view value) { SetPVString(SrcTabNameIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }

  TGClass_DictCodeTransformDictionaries* GetDictCodeTransformDictionaries() const;
  // AOutputCode := AInputCode; for a non-empty code the first dictionary of the field that
  // holds the code exactly decides, and a dictionary of the field without it does not stop the
  // search. An empty code leaves AAlternativField and AUseTags as they were.
  void TranformCode(std::string_view AInputDictionary, std::string_view AInputCode, std::string& AOutputCode,
                    std::string& AAlternativField, bool& AUseTags) const;
  std::string TranformCode(std::string_view AInputDictionary, std::string_view AInputCode) const;
  // Table, input and output field all ignoring case; null without one.
  TGClass_DictCodeTransformDictionary* GetDictionary(std::string_view ATypeIn, std::string_view ATypeOut,
                                                     std::string_view ATabName) const;

  void InitProperties() override;
  // Name; message 3997 when it is empty.
  std::string GetUserClassName() const override;
  // The tab frame inside a collection of transformers, else the default.
  const TVarnikClass& GetFrameClass() const override;
};

// The further transformers, one per destination table (class ID 841).
class TGClass_DictCodeTransformers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DictCodeTransformer* Transformer(std::int32_t index) const;
  TGClass_DictCodeTransformer* AddTransformer();
  // The first whose DstTabName equals ADstTabName ignoring case; null without one.
  TGClass_DictCodeTransformer* GetDictTransformer(std::string_view ADstTabName) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// The editor frame of a transformer inside a collection of transformers; no items, no class ID.
class TGFrame_DictCodeTransformerTabs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Input + " --> " + output; message 1778 for an empty input: both families name their items so.
std::string CodeMappingCaption(const std::string& input, const std::string& output);
// Both lists cleared, then per item of the collection its input and its output code.
template <class Items>
void GetCodeLists(const Items* items, TStringList& ASrcList, TStringList& ADstList) {
  ASrcList.Clear();
  ADstList.Clear();
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
    if (const auto* item = items->Item(i)) {
      ASrcList.Add(item->InputCode());
      ADstList.Add(item->OutputCode());
    }
}
// The code with every occurrence of the first of inputs that occurs in it replaced by the output
// beside it; empty when none occurs (an empty input never occurs). Both transformer families
// convert code parts this way.
std::string ReplaceFirstOccurringCode(std::string_view code, const TStringList& inputs, const TStringList& outputs);
// The collection options both transformer families share: members of memberClass, all buttons,
// hint message 3256, no minimum count.
void SetTransformCollectionInfo(const TG_Varnik& collection, TCollectionOptions& options,
                                const TVarnikClass& memberClass);

// Offers the six classes to the class-ID table and registers their item names (once).
void ProvideDictCodeTransformerClasses();

}  // namespace varnik
