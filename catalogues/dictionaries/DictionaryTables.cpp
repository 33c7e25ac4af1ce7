// Dictionaries and tables in both directions. The fill from a table runs on every opening of a
// database whose object types use database dictionaries: the taken codes and long texts are
// hash sets, so a table of 20,000 rows costs no more per row than one of 2,000.
#include "catalogues/dictionaries/DictionaryTables.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryConditionText.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "core/app/TranslationTypes.h"
#include "core/model/TableInterfaces.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "sql/DictionaryDBOptions.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Gives an empty name while no translation types exist, so captions and error messages can be
// built without them.
std::string LanguageName(std::int32_t language) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  return types != nullptr ? types->GetTypeName(language) : std::string();
}

// ---- Database dictionary from the rows of a table ----

// The selection text of the item's conditions; empty without conditions, none when they exist
// but cannot be built (then no row is taken, never all of them).
std::optional<std::string> ItemSelection(const TGClass_DictionaryRegistrationItem& item) {
  const TGClass_DRI_DBOption* option = item.DRI_DBOption();
  const TG_Varnik* conditions = option != nullptr ? option->GetGQWhere() : nullptr;
  IDictionaryConditionText& builder = DictionaryConditionText();
  // An empty text and an empty optional mean opposite things to the caller: the first takes every
  // row, the second takes none.
  if (conditions == nullptr || !builder.HasConditions(*conditions)) return std::string();
  return builder.SelectionText(*conditions);
}

// Copies the wanted columns of the matching rows into a small work table laid out as
// DICTIONARY_FillFromTable expects it (code, long text, norm text) and leaves the checks for
// repeated entries to that function.
void FillFromTableRows(TGClass_Table& table, const TGClass_DictionaryRegistrationItem& item,
                       TGClass_Dictionary& dictionary) {
  const std::int32_t codeIndex =
      table.FindFieldIndex(item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent));
  const std::int32_t longIndex =
      table.FindFieldIndex(item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent));
  const std::string normName = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent);
  // The norm column is optional: an item that names none, or one the table lacks, gives a negative
  // index, and the fill runs without norm texts.
  const std::int32_t normIndex = normName.empty() ? -1 : table.FindFieldIndex(normName);
  // Without the code or long text column the dictionary simply stays without codes; no error is
  // raised.
  if (codeIndex < 0 || longIndex < 0) return;
  const std::optional<std::string> selection = ItemSelection(item);
  if (!selection) return;
  sql::TVDOTable rows;
  sql::TVDOFieldDefs& fields = rows.FieldDefs();
  fields.AddTextFieldDef("CODE", 255);
  fields.AddTextFieldDef("LONG", 255);
  if (normIndex >= 0) fields.AddTextFieldDef("NORM", 255);
  const TGClass_FieldDefs* fieldDefs = table.GetFieldDefs();
  for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) {
    const TGClass_Record* record = table.GetRecord(i);
    // The selection is tested on the source record with the source table's field definitions,
    // since its conditions may name columns that the work table does not have.
    if (!selection->empty() && !RecordMatchesSelection(*selection, record, fieldDefs)) continue;
    IVarnikRecord* row = rows.AppendRecord_Intf(i);
    row->SetValue(0, Trim(record->GetValue(codeIndex)));
    row->SetValue(1, Trim(record->GetValue(longIndex)));
    if (normIndex >= 0) row->SetValue(2, Trim(record->GetValue(normIndex)));
  }
  // The flag must agree with the third column added above, because the fill reads value 2 whenever
  // it is set.
  DICTIONARY_FillFromTable(rows, dictionary, normIndex >= 0);
}

// ---- Refreshing codes ----

bool IsNormAppendingDictionary(std::string_view descriptor) {
  // For these two descriptors Dictionary_RefreshCodes puts the norm text into the long text. Upper
  // and lower case are not told apart.
  return SameTextAscii(descriptor, "BL30192") || SameTextAscii(descriptor, "RP30192");
}

// Finds the code or creates it. The default options go to a new code only, so an existing code
// keeps the options it has.
TGClass_DictionaryCode& CodeNeeded(TGClass_DictionaryCodes& codes, const std::string& code,
                                   std::int32_t defaultCodeBaseOptions) {
  std::int32_t index = 0;
  // When the search fails, it leaves in index the place where the code belongs, which the
  // insertion below uses.
  if (codes.Search(TVarValue(code), index, false)) return *codes.CodeAt(index);
  // Inserted at its sorted place: the codes stay sorted without a sort per new code.
  auto* added = static_cast<TGClass_DictionaryCode*>(
      codes.InsertClassToCollection(index, TGClass_DictionaryCode::StaticVarnikClass()));
  added->SetCode(code);
  added->SetPVWord32(TGClass_DictionaryCode::CodeBaseOptionsIdent, static_cast<std::uint32_t>(defaultCodeBaseOptions));
  return *added;
}

// Sets both texts and keeps the long text distinct from those of other codes. If another code
// already has "Sand", code "10" with norm "S1" gets "Sand [S1]", and without a norm it gets "Sand
// [10]".
void SetLongAndNorm(TGClass_DictionaryCodes& codes, TGClass_DictionaryCode& code, std::string longText,
                    const std::string& norm) {
  if (code.DefaultLong() != longText) {
    // The code's own old text is cleared and the references are prepared again before the search,
    // so that a hit means another code and not this one.
    code.SetDefaultLong("");
    codes.PrepareLongReferences();
    if (codes.SEARCH_CodeByDefaultLong(longText) != nullptr)
      longText += " [" + (norm.empty() ? code.Code() : norm) + "]";
  }
  code.SetDefaultLong(longText);
  code.SetDefaultNormText(norm);
}

// Adds categories and takes none away: a code holding "A,B" that meets a record with "B, C" ends
// with "A,B,C".
void MergeCategories(TGClass_DictionaryCode& code, std::string_view recordCategories) {
  std::string packed(recordCategories);
  // Blanks go before the split, otherwise " C" would count as a key different from "C".
  std::erase(packed, ' ');
  TStringList added;
  SplitAtChar(packed, U',', added, true, false);
  TStringList categories;
  SplitAtChar(code.CodeCategories(), U',', categories, true, false);
  for (const std::string& category : added)
    if (categories.IndexOf(category) < 0) categories.Add(category);
  code.SetCodeCategories(JoinNonEmptyLines(categories, ","));
}

// Checks all categories the code holds after the merge, so a key it had before the import is
// reported too when it is not among the valid ones.
void ReportUnknownCategories(const TGClass_DictionaryCode& code, const TStringList& validKeys, TStringList& errors) {
  TStringList categories;
  SplitAtChar(code.CodeCategories(), U',', categories, true, false);
  for (const std::string& category : categories) {
    if (validKeys.IndexOf(category) >= 0) continue;
    // The message has no text in the tables yet: the key alone, never an empty line.
    std::string line = GetResourceTextFmt(kMsgCategoryKeyNotDefined, {category});
    if (line.empty()) line = category;
    // The line is built from the category alone, so the same unknown key on many codes gives one
    // entry in the shared list.
    if (errors.IndexOf(line) < 0) errors.Add(line);
  }
}

// ---- Dictionary as table ----

bool HasTypeColumns(const TGClass_Dictionary& dictionary, bool forDictionaryEdit) {
  // Type columns appear only outside dictionary editing and only when the dictionary defines type
  // parameters. The answer is worked out once and passed to the field and record builders, which
  // must agree on it.
  return !forDictionaryEdit && dictionary.TypeParams()->Count() > 0;
}

// The order of this list fixes the columns: the language at position j has its text in column 4 +
// j, in the fields as in the records.
std::vector<std::int32_t> FurtherLanguages(const TGClass_Dictionary& dictionary) {
  std::vector<std::int32_t> languages;
  const std::int32_t defaultLanguage = dictionary.Description()->DefaultStandard();
  for (std::int32_t language : dictionary.Codes()->Languages())
    if (language != defaultLanguage) languages.push_back(language);
  return languages;
}

// The order of the fields is binding, because the record builders write by column number, counted
// from a table that has no fields yet. With default language 1 and further languages 2 and 3,
// CODE_L1 is column 3, CODE_L2 and CODE_L3 are columns 4 and 5, and CODE_TYP1 to CODE_TYP3 are
// columns 6 to 8.
void AddDictionaryFields(TGClass_FieldDefs& fields, const TGClass_Dictionary& dictionary,
                         const std::vector<std::int32_t>& furtherLanguages, bool typeColumns) {
  TGClass_FieldDef* code = fields.AddTextFieldDef("CODE_INP", 80, GetResourceText(kMsgCode));
  code->SetIsRequired(true);
  code->SetField_FmtText("30");
  fields.AddTextFieldDef("CODE_DB", 80, GetResourceText(kMsgDBCode));
  fields.AddIntFieldDef("CODE_OPT", GetResourceText(kMsgCodeOptions));
  const std::int32_t defaultLanguage = dictionary.Description()->DefaultStandard();
  TGClass_FieldDef* defaultLong =
      fields.AddTextFieldDef("CODE_L" + std::to_string(defaultLanguage), 254, LanguageName(defaultLanguage));
  defaultLong->SetIsRequired(true);
  defaultLong->SetField_Dic("@BTN3DOTS");
  for (std::int32_t language : furtherLanguages)
    fields.AddTextFieldDef("CODE_L" + std::to_string(language), 254, LanguageName(language))
        ->SetField_Dic("@BTN3DOTS");
  if (!typeColumns) return;
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "CODE_TYP" + std::to_string(i);
    fields.AddTextFieldDef(name, 254, name);
  }
}

// Fills three neighbouring columns in the order types, transitions, attributes, matching CODE_TYP1
// to CODE_TYP3.
void SetTypeNames(TGClass_Record& record, std::int32_t firstIndex, const TGClass_Dictionary& dictionary,
                  const TGClass_DictionaryCodeTypes& types) {
  record.SetValue(firstIndex, dictionary.TYPES_GetTypeNames(*types.Types()));
  record.SetValue(firstIndex + 1, dictionary.TYPES_GetTypeNames(*types.Transitions()));
  record.SetValue(firstIndex + 2, dictionary.TYPES_GetTypeNames(*types.Attributes()));
}

void AppendCodeRecords(TGClass_Table& table, const TGClass_Dictionary& dictionary,
                       const std::vector<std::int32_t>& furtherLanguages, bool typeColumns) {
  const TGClass_DictionaryCodes& codes = *dictionary.Codes();
  // Four fixed columns come first, then one for each further language; two further languages put
  // the type columns at 6.
  const std::int32_t typeIndex = 4 + static_cast<std::int32_t>(furtherLanguages.size());
  for (std::int32_t i = 0; i < codes.CodeCount(); ++i) {
    const TGClass_DictionaryCode& code = *codes.CodeAt(i);
    TGClass_Record& record = *table.AppendRecord();
    record.SetValue(0, code.Code());
    // The categories have no column of their own and travel as a comment on the code's value.
    if (const std::string categories = code.CodeCategories(); !categories.empty())
      record.GetValueExtWrite(0)->SetMesComment(categories);
    record.SetValue(1, code.CodeDB());
    record.SetValueInt(2, static_cast<std::int32_t>(code.GetObjectCodeOpt()));
    record.SetValue(3, code.DefaultLong());
    // A language in which the code has no definition leaves its cell unset.
    for (std::size_t j = 0; j < furtherLanguages.size(); ++j)
      if (const TGClass_DictionaryCodeDef* def = code.CodeDefs()->FindCodeDef(furtherLanguages[j]))
        record.SetValue(4 + static_cast<std::int32_t>(j), def->Long());
    if (typeColumns) SetTypeNames(record, typeIndex, dictionary, *code.CodeTypes());
    // The tag is a plain pointer into the dictionary, usable only as long as the dictionary keeps
    // this code. The const is cast away because the tag takes a non-const pointer.
    record.VarnikTag = static_cast<TG_Varnik*>(const_cast<TGClass_DictionaryCode*>(&code));
  }
}

// Parameters follow the codes in the same columns, with the parameter name in the code column and
// its contents in the language columns.
void AppendParamRecords(TGClass_Table& table, const TGClass_Dictionary& dictionary,
                        const std::vector<std::int32_t>& furtherLanguages, bool forDictionaryEdit) {
  const TGClass_DictionaryParams& params = *dictionary.Params();
  for (std::int32_t i = 0; i < params.Count(); ++i) {
    const TGClass_DictionaryParam& param = *params.ParamAt(i);
    TGClass_Record& record = *table.AppendRecord();
    record.SetValue(0, param.ParamName());
    // Parameters whose name starts with "$TRNUMB", in any case, go unmarked into the options
    // column 2, or into the long text column 3 when the table is meant for editing.
    if (!UpperCaseLocale(param.ParamName()).starts_with("$TRNUMB"))
      record.SetValue(3, MarkTrailingBlank(param.DefaultContent()));
    else
      record.SetValue(forDictionaryEdit ? 3 : 2, param.DefaultContent());
    for (std::size_t j = 0; j < furtherLanguages.size(); ++j)
      record.SetValue(4 + static_cast<std::int32_t>(j),
                      MarkTrailingBlank(param.ParamDefs()->ParamContent(furtherLanguages[j])));
    record.VarnikTag = static_cast<TG_Varnik*>(const_cast<TGClass_DictionaryParam*>(&param));
  }
}

// Type parameters come last, under a made-up code such as "$TYP5" for type ID 5. Their name goes
// into the default language's column, and the further language columns stay unset.
void AppendTypeParamRecords(TGClass_Table& table, const TGClass_Dictionary& dictionary,
                            std::int32_t furtherLanguageCount, bool typeColumns) {
  const TGClass_DictionaryTypeParams& typeParams = *dictionary.TypeParams();
  for (std::int32_t i = 0; i < typeParams.Count(); ++i) {
    auto* typeParam = static_cast<TGClass_DictionaryTypeParam*>(typeParams.CollectionItemClass(i));
    TGClass_Record& record = *table.AppendRecord();
    record.SetValue(0, "$TYP" + std::to_string(typeParam->TypeID()));
    record.SetValueInt(2, typeParam->TypeOption());
    record.SetValue(3, typeParam->TypeName());
    if (typeColumns) SetTypeNames(record, 4 + furtherLanguageCount, dictionary, *typeParam->TypeTypes());
    record.VarnikTag = static_cast<TG_Varnik*>(typeParam);
  }
}

}  // namespace

// Only the last character counts: "Abc " becomes "Abc '", while "Abc" and an empty text stay as
// they are.
std::string MarkTrailingBlank(std::string_view text) {
  std::string marked(text);
  if (!marked.empty() && marked.back() == ' ') marked += '\'';
  return marked;
}

// The sets start empty and know only the rows of this call, so the checks for repeated entries do
// not cover codes the dictionary already holds.
void DICTIONARY_FillFromTable(IVarnikTable& ATable, TGClass_Dictionary& ADictionary, bool AReadNorm) {
  TGClass_DictionaryCodes& codes = *ADictionary.Codes();
  std::unordered_set<std::string> takenCodes;
  std::unordered_set<std::string> takenLongs;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    const IVarnikRecord* record = ATable.GetRecord_Intf(i);
    std::string code = TrimRight(record->GetValue(0));
    std::string longText = TrimRight(record->GetValue(1));
    if (code.empty() || longText.empty()) continue;
    if (takenCodes.contains(code)) throw EVarnikError::CreateResFmt(kMsgDictionaryCodeTwice, {code});
    // Codes "1" and "2" that both say "Sand" become "Sand" and "Sand [2]". If an earlier row
    // already brought "Sand [2]" as its own text, the extended text is taken as well and the fill
    // raises.
    if (takenLongs.contains(longText)) {
      longText += " [" + code + "]";
      if (takenLongs.contains(longText))
        throw EVarnikError::CreateResFmt(kMsgDictionaryDoubleLongEntry,
                                         {LanguageName(ADictionary.Description()->DefaultStandard()), longText});
    }
    // The code is added before its strings are moved into the sets, since they are empty or
    // unspecified afterwards.
    codes.CODE_Add(code, longText, AReadNorm ? TrimRight(record->GetValue(2)) : std::string());
    takenCodes.insert(std::move(code));
    takenLongs.insert(std::move(longText));
  }
}

// Copies the item's data into the new description. This has to happen before a fill, whose error
// message takes the language from the description's default standard.
std::unique_ptr<TGClass_Dictionary> CreateRegisteredRuntimeDictionary(const TGClass_DictionaryRegistrationItem& AItem) {
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(AItem.Descriptor());
  description->SetDisplayName(AItem.DisplayNameCLDefault());
  description->SetSystemOptions(AItem.Options());
  description->SetDefaultStandard(AItem.DefaultStandard());
  description->SetDelimiters(AItem.Delimiters());
  return dictionary;
}

TGClass_Dictionary* DICTIONARY_LoadDatabaseDictionary(TGClass_Table& ATable, std::string_view ADictionaryDescriptor) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return nullptr;
  // A loaded dictionary wins over the table, so ATable is not read and changed rows do not show
  // until it is unloaded.
  if (TGClass_Dictionary* loaded = registration->GetDictionaryByDescriptor(ADictionaryDescriptor)) return loaded;
  const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(ADictionaryDescriptor);
  if (item == nullptr || !item->IsDatabaseDictionary()) return nullptr;
  std::unique_ptr<TGClass_Dictionary> dictionary = CreateRegisteredRuntimeDictionary(*item);
  // A fill that finds no columns or cannot build its selection returns normally, so the dictionary
  // is then registered without codes. If the fill raises, the unique pointer frees the dictionary.
  FillFromTableRows(ATable, *item, *dictionary);
  dictionary->Codes()->SortUp(true);
  return registration->AddLoadedDictionary(std::move(dictionary));
}

// Works in two passes: each row updates or creates its code, then the codes no row named are
// removed. An error raised in the first pass leaves the rows before it applied and removes
// nothing.
void Dictionary_RefreshCodes(IVarnikTable& ATable, TGClass_Dictionary& ADictionary, std::int32_t ACodeTextIdx,
                             std::int32_t ALongTextIdx, std::int32_t ANormTextIdx, std::int32_t ACategoriesIdx,
                             std::int32_t ADefaultCodeBaseOptions, std::string_view AInputCategoriesCodes,
                             bool ASEP3BGR, TStringList* AErrors) {
  TGClass_DictionaryCodes& codes = *ADictionary.Codes();
  const std::string descriptor = ADictionary.Description()->Descriptor();
  const bool isSEP3 = ADictionary.Description()->IsSEP3();
  std::unordered_set<std::string> seenCodes;
  TStringList validKeys;
  SplitAtChar(AInputCategoriesCodes, U',', validKeys, true, true);
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    const IVarnikRecord* record = ATable.GetRecord_Intf(i);
    const std::string code = record->GetValue(ACodeTextIdx);
    // Rows skipped here do not enter seenCodes, so a code that occurs only in such rows is removed
    // at the end.
    if (ASEP3BGR && (code.empty() || code.find('.') != std::string::npos || (isSEP3 && record->GetValueEmpty(4))))
      continue;
    // The insertion stands first in the condition because it must run in both modes: the removal
    // below depends on the set. With ASEP3BGR a repeated code is allowed, and the later row
    // updates it again.
    if (!seenCodes.insert(code).second && !ASEP3BGR) throw EVarnikError::CreateResFmt(kMsgDictionaryCodeTwice, {code});
    std::string longText = record->GetValue(ALongTextIdx);
    const std::string norm = ANormTextIdx == -1 ? std::string() : record->GetValue(ANormTextIdx);
    if (longText.empty()) throw EVarnikError::CreateResFmt(kMsgDictionaryNoTextInLanguage, {descriptor});
    TGClass_DictionaryCode& dictionaryCode = CodeNeeded(codes, code, ADefaultCodeBaseOptions);
    // The norm is appended before the comparison with the stored text, so "Sand" with norm "S1" is
    // compared and stored as "Sand (S1)".
    if (IsNormAppendingDictionary(descriptor) && !norm.empty()) longText += " (" + norm + ")";
    SetLongAndNorm(codes, dictionaryCode, std::move(longText), norm);
    if (ACategoriesIdx == -1) continue;
    MergeCategories(dictionaryCode, record->GetValue(ACategoriesIdx));
    // Runs after the merge, and only for rows with a category column, so without one AErrors stays
    // untouched.
    if (AErrors != nullptr) ReportUnknownCategories(dictionaryCode, validKeys, *AErrors);
  }
  // Counts down because each removal moves the later codes forward; counting up would skip the
  // code after a removed one.
  for (std::int32_t i = codes.CodeCount() - 1; i >= 0; --i)
    if (!seenCodes.contains(codes.CodeAt(i)->Code())) codes.AtFree(i);
  // Comes last, when the set of codes and their texts are final.
  ADictionary.REFRESH_CodesRuntimes();
}

// The languages and the type column decision are worked out once and shared by all steps, so
// fields and records cannot disagree. The fields must exist before the first record is appended.
void Dictionary_BuildTable(TGClass_Table& ATable, const TGClass_Dictionary& ADictionary, bool AForDictionaryEdit) {
  const std::vector<std::int32_t> furtherLanguages = FurtherLanguages(ADictionary);
  const bool typeColumns = HasTypeColumns(ADictionary, AForDictionaryEdit);
  AddDictionaryFields(*ATable.GetFieldDefs(), ADictionary, furtherLanguages, typeColumns);
  AppendCodeRecords(ATable, ADictionary, furtherLanguages, typeColumns);
  AppendParamRecords(ATable, ADictionary, furtherLanguages, AForDictionaryEdit);
  AppendTypeParamRecords(ATable, ADictionary, static_cast<std::int32_t>(furtherLanguages.size()), typeColumns);
}

}  // namespace varnik
