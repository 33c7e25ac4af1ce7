// Selectors and pre-selections: named, stored selection expressions over a table's records with
// at most one parameter placeholder, collected in pre-selections (classes 339, 340, 341, 425),
// and the table selection of a single table (338).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/FieldTypes.h"

namespace varnik {

class TCollectionOptions;
class TStringList;

// Class ID 339.
class TGClass_Selector : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SelectorNameIdent = 1,
    SelectionObjectIdent,
    ExpressionMacroIdent,
    OptionsIdent,
    SelectorDefaultParamIdent,
    AllowQuickConfigIdent,
    SelectorDictionaryIdent,
  };

  std::string SelectorName() const { return GetPVString(SelectorNameIdent); }
  void SetSelectorName(std::string_view AValue) { SetPVString(SelectorNameIdent, AValue); }
  // Empty or blanks: any object; three characters: a measurement data type; else a table.
  std::string SelectionObject() const { return GetPVString(SelectionObjectIdent); }
  void SetSelectionObject(std::string_view AValue) { SetPVString(SelectionObjectIdent, AValue); }
  std::string ExpressionMacro() const { return GetPVString(ExpressionMacroIdent); }
  void SetExpressionMacro(std::string_view AValue) { SetPVString(ExpressionMacroIdent, AValue); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t AValue) { SetPVWord32(OptionsIdent, AValue); }
  std::string SelectorDefaultParam() const { return GetPVString(SelectorDefaultParamIdent); }
  void SetSelectorDefaultParam(std::string_view AValue) { SetPVString(SelectorDefaultParamIdent, AValue); }
  bool AllowQuickConfig() const { return GetPVBoolean(AllowQuickConfigIdent); }
  void SetAllowQuickConfig(bool AValue) { SetPVBoolean(AllowQuickConfigIdent, AValue); }
  std::string SelectorDictionary() const { return GetPVString(SelectorDictionaryIdent); }
  void SetSelectorDictionary(std::string_view AValue) { SetPVString(SelectorDictionaryIdent, AValue); }

  // The first placeholder of the upper-cased macro: numeric, then string, then date.
  TSelectorParamType ParamType() const;
  bool HasParam() const { return ParamType() != tspt_without; }
  // The macro with every placeholder of ParamType (any case) replaced by the parameter, a
  // string or date between apostrophes.
  std::string Expression() const;
  // The parameter as "YYYYMMDD"; 0 for a text that is no date.
  double GetParamAsDate() const;
  // The date part as "YYYYMMDD".
  void SetParamAsDate(double AValue);
  // The parameter in the point form; 0 for a text that does not read.
  double GetParamAsNumber() const;
  void SetParamAsNumber(double AValue);
  bool UndefinedObject() const;
  // The selector applies to Relation: an undefined object, or SelectionObject equal to it
  // ignoring case.
  bool RelatesTo(std::string_view Relation) const;
  bool IsDataTypeSelection() const;
  // The parameter as users see it: a number with the local decimal separator, a date
  // ("YYYYMMDD") in the local order and separator, any other parameter as stored.
  std::string GetParamFrameText() const;
  // SelectorDictionary names a registered dictionary.
  bool HasDictionary() const;
  // The upper-cased expression holds both "HAS" and "%ANY".
  bool ContainsHasAny() const;

  void InitProperties() override;
};

// Class ID 340: the ordered selectors of a pre-selection.
class TGClass_Selectors : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Null outside 0 to Count - 1 or for a member of another class.
  TGClass_Selector* Selector(std::int32_t AIndex) const;
  TGClass_Selector* AddSelector(std::string_view AExpressionMacro, std::string_view ASelectionObject);

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
};

// Class ID 341.
// Quick-configurable entries: the name offered and the selector it changes.
using TQuickConfigList = std::vector<std::pair<std::string, TGClass_Selector*>>;

class TGClass_PreSelection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SelectorsIdent = 1, SelectionNameIdent };

  TGClass_Selectors* GetSelectors() const;
  std::string SelectionName() const { return GetPVString(SelectionNameIdent); }
  void SetSelectionName(std::string_view AValue) { SetPVString(SelectionNameIdent, AValue); }
  // Appends the expression of every selector, in order, whose expression is not empty.
  void AddSelectorsToList(TStringList& List) const;
  // Some selector relates to Relation (TGClass_Selector::RelatesTo).
  bool HasRelatedSelection(std::string_view Relation) const;
  // Some selector allows quick configuration. Without a list the first ends the search; with
  // one, every such selector is appended in order under its name.
  bool HasQVSelectors(TQuickConfigList* List) const;
  // Every quick-configurable selector of that name (letter case ignored) takes the value: as
  // its parameter when it has one, else as its whole macro. True when any matched.
  bool HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam);

  void InitProperties() override;
};

// Class ID 425: the named pre-selections of a query.
class TGClass_PreSelections : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Null outside 0 to Count - 1 or for a member of another class.
  TGClass_PreSelection* PreSelection(std::int32_t AIndex) const;
  TGClass_PreSelection* AddPreSelection();

  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 338: the selection attached to one table. Its parameter operations run through a
// run-time selector that mirrors the four items.
class TGClass_TableSelection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ExpressionMacroIdent = 1,
    SelectionNameIdent,
    SelectorDefaultParamIdent,
    AllowQuickConfigIdent,
  };
  // A quick-configurable entry: its name and the selector it changes.
  using TQuickConfigList = varnik::TQuickConfigList;

  TGClass_TableSelection();
  ~TGClass_TableSelection() override;

  std::string GetExpressionMacro() const { return GetPVString(ExpressionMacroIdent); }
  // Item 1 and the mirror's macro.
  void SetExpressionMacro(std::string_view Value);
  std::string SelectionName() const { return GetPVString(SelectionNameIdent); }
  void SetSelectionName(std::string_view AValue) { SetPVString(SelectionNameIdent, AValue); }
  std::string SelectorDefaultParam() const { return GetPVString(SelectorDefaultParamIdent); }
  void SetSelectorDefaultParam(std::string_view AValue) { SetPVString(SelectorDefaultParamIdent, AValue); }
  bool AllowQuickConfig() const { return GetPVBoolean(AllowQuickConfigIdent); }
  void SetAllowQuickConfig(bool AValue) { SetPVBoolean(AllowQuickConfigIdent, AValue); }

  // The run-time mirror; null only between FreeRuntime and InitRuntime.
  TGClass_Selector* Selector() const { return FSelector.get(); }
  // Item 1 with the placeholder replaced by item 3, by the selector's rule.
  std::string Expression() const;
  TSelectorParamType ParamType() const;
  bool HasParam() const { return ParamType() != tspt_without; }
  std::string GetParamFrameText() const;
  double GetParamAsDate() const;
  double GetParamAsNumber() const;
  // The mirror's parameter, its text copied into item 3.
  void SetParamAsDate(double AValue);
  void SetParamAsNumber(double AValue);
  // The data-type codes of the field macros written "XXX:FIELD", each once.
  void GetUsedDatTypes(TStringList& List) const;
  // The field macros of the upper-cased macro with ":" made ".", each once.
  void AddQueryFieldNames(TStringList& List) const;
  // AllowQuickConfig; with a list, the selection's name and its mirror are appended.
  bool HasQVSelector(TQuickConfigList* List);
  // A quick configuration of this selection: the parameter, or without a placeholder the whole
  // macro. False for another name or a selection that allows none.
  bool HasChangedQVSelector(std::string_view SelectorName, std::string_view SelectorParam);

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

 private:
  // The four items into the mirror.
  void FillSelector();

  std::unique_ptr<TGClass_Selector> FSelector;
};

// Offers classes 338 to 341 and 425 to the class-ID table and registers their item names (once).
void ProvideSelectorClasses();

}  // namespace varnik
