// Text-key transformers: the codes and phrases of layer texts replaced when layer descriptions
// move from one description key to another, each replacement logged for the conversion's report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TStringList;

// One replacement (class ID 824). An input beginning with "RE:" holds a regular expression; the
// output "->" deletes the phrase.
class TGClass_SvzCodeTransformItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InputCodeIdent = 1, OutputCodeIdent, AlternativFieldIdent, AlternativTranslationIdent, RemarksIdent };

  std::string InputCode() const { return GetPVString(InputCodeIdent); }
  void SetInputCode(std::string_view value) { SetPVString(InputCodeIdent, value); }
  std::string OutputCode() const { return GetPVString(OutputCodeIdent); }
  void SetOutputCode(std::string_view value) { SetPVString(OutputCodeIdent, value); }
  std::string AlternativField() const { return GetPVString(AlternativFieldIdent); }
  void SetAlternativField(std::string_view value) { SetPVString(AlternativFieldIdent, value); }
  // Computed by the dictionary: the other outputs of the same input, separated by ",".
  std::string AlternativTranslation() const { return GetPVString(AlternativTranslationIdent); }
  void SetAlternativTranslation(std::string_view value) { SetPVString(AlternativTranslationIdent, value); }
  std::string Remarks() const { return GetPVString(RemarksIdent); }
  void SetRemarks(std::string_view value) { SetPVString(RemarksIdent, value); }

  void InitProperties() override;
  // Input + " --> " + output; message 1778 for an empty input.
  std::string GetUserClassName() const override;
};

// The replacements of one dictionary, applied in this order (class ID 825).
class TGClass_SvzCodeTransformItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_SvzCodeTransformItem* Item(std::int32_t index) const;
  TGClass_SvzCodeTransformItem* AddItem(std::string_view inputCode, std::string_view outputCode);

  // Lines "input§output§remark"; a line without "§", with an empty output or with the trimmed
  // input equal to the output is skipped. With AFirstItemQuota an input not starting with an
  // apostrophe is enclosed in apostrophes.
  void AddFromCsv(const TStringList& ACsvList, bool AFirstItemQuota);
  void SetToCsv(TStringList& ACsvList) const;
  // The inputs of the items whose output starts with ADestClass (case-sensitive).
  void GetListForDestinationClass(std::string_view ADestClass, TStringList& AList) const;
  TGClass_SvzCodeTransformItem* FindTransformItem(std::string_view ACode) const;
  bool HasTransformation(std::string_view ACode) const { return FindTransformItem(ACode) != nullptr; }
  // The output of the first item with exactly that input, AAlternative := its alternatives;
  // empty without one (AAlternative untouched).
  std::string ConvertCode(std::string_view ACode, std::string& AAlternative) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// The replacements of one source field, destination field and dictionary (class ID 826).
class TGClass_SvzCodeTransformDictionary : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    InputFieldNameIdent = 1,
    OutputFieldNameIdent,
    SvzCodeTransformItemsIdent,
    DictionaryNameIdent,
    RemarksIdent
  };

  std::string InputFieldName() const { return GetPVString(InputFieldNameIdent); }
  void SetInputFieldName(std::string_view value) { SetPVString(InputFieldNameIdent, value); }
  std::string OutputFieldName() const { return GetPVString(OutputFieldNameIdent); }
  void SetOutputFieldName(std::string_view value) { SetPVString(OutputFieldNameIdent, value); }
  std::string DictionaryName() const { return GetPVString(DictionaryNameIdent); }
  void SetDictionaryName(std::string_view value) { SetPVString(DictionaryNameIdent, value); }
  std::string Remarks() const { return GetPVString(RemarksIdent); }
  void SetRemarks(std::string_view value) { SetPVString(RemarksIdent, value); }

  TGClass_SvzCodeTransformItems* GetSvzCodeTransformItems() const;
  std::string ConvertCode(std::string_view ACode, std::string& AAlternative) const;
  TGClass_SvzCodeTransformItem* FindTransformItem(std::string_view ACode) const;
  void GetListForDestinationClass(std::string_view ADestClass, TStringList& AList) const;
  // ACode with every occurrence of the first input that occurs in it replaced by that item's
  // output; empty when no input occurs.
  std::string ConvertCodeParts(std::string_view ACode) const;
  void GetLists(TStringList& ASrcList, TStringList& ADstList) const;
  // The text with every item applied in order, case-sensitively; each replacement made is
  // appended to AnActionList. A pattern that does not compile raises its message with the text
  // of the earlier items discarded; a pattern stopped by its search limit replaces nothing.
  std::string ReplacePhrase(std::string_view AInpString, TStringList& AnActionList) const;
  // Recomputes every item's AlternativTranslation.
  void UpdateAlternativTranslations();

  void InitProperties() override;
  // Recomputes the alternatives, after creation and after every load.
  void AfterInitProperties() override;
  // DictionaryName + " : " + InputFieldName; message 5832 when InputFieldName is empty.
  std::string GetUserClassName() const override;
};

// The dictionaries of a text-key transformer (class ID 827).
class TGClass_SvzCodeTransformDictionaries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_SvzCodeTransformDictionary* Dictionary(std::int32_t index) const;
  TGClass_SvzCodeTransformDictionary* AddDictionary();

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// The text-key transformer of an object conversion (class ID 828).
class TGClass_SvzCodeTransformer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SvzCodeTransformDictionariesIdent = 1 };

  TGClass_SvzCodeTransformDictionaries* GetSvzCodeTransformDictionaries() const;
  // DictionaryName, input and output field all ignoring case; null without one.
  TGClass_SvzCodeTransformDictionary* GetDictionary(std::string_view ATypeIn, std::string_view ATypeOut,
                                                    std::string_view ATabName) const;
  // Appends the dictionaries of the code transformer stored in the file, with their input and
  // output codes; reading errors reach the caller.
  void ImportDictCodeTransformer(const std::string& AFileName);

  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Offers the five classes to the class-ID table and registers their item names (once).
void ProvideTextKeyTransformerClasses();

}  // namespace varnik
