// Dictionaries and tables in both directions: codes filled from a table's rows (the database
// dictionaries among them), a dictionary brought up to date from an imported code table, and a
// dictionary written out as a table. Free functions taking the table first: the dictionary lies
// above the table model, so the table cannot carry them itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class IVarnikTable;
class TGClass_Dictionary;
class TGClass_DictionaryRegistrationItem;
class TGClass_Table;
class TStringList;

// Value 0 the code, value 1 the long text, value 2 the norm text (read with AReadNorm), each
// right-trimmed. Rows without code or long text are skipped; a repeated long text becomes
// long + " [" + code + "]". Raises 1740 for a repeated code (case-sensitive) and 1742 when the
// extended long text is taken too; the codes added before the failing row stay.
void DICTIONARY_FillFromTable(IVarnikTable& ATable, TGClass_Dictionary& ADictionary, bool AReadNorm);

// A parameter text ending in a blank gets a "'" appended, so the blank survives the grid and
// the database.
std::string MarkTrailingBlank(std::string_view text);

// A run-time dictionary described by a registration item, without codes.
std::unique_ptr<TGClass_Dictionary> CreateRegisteredRuntimeDictionary(const TGClass_DictionaryRegistrationItem& AItem);

// The loaded dictionary of the descriptor, else one built from the rows ATable holds when the
// registration names a database dictionary (columns by the item's field names, rows by its
// condition), sorted and handed to the registration; null otherwise. A failing fill raises and
// registers nothing.
TGClass_Dictionary* DICTIONARY_LoadDatabaseDictionary(TGClass_Table& ATable, std::string_view ADictionaryDescriptor);

// Makes ADictionary's codes exactly those of ATable's rows. Category keys outside
// AInputCategoriesCodes go to AErrors (once each) when it is given.
void Dictionary_RefreshCodes(IVarnikTable& ATable, TGClass_Dictionary& ADictionary, std::int32_t ACodeTextIdx,
                             std::int32_t ALongTextIdx, std::int32_t ANormTextIdx, std::int32_t ACategoriesIdx,
                             std::int32_t ADefaultCodeBaseOptions, std::string_view AInputCategoriesCodes,
                             bool ASEP3BGR, TStringList* AErrors);

// Appends the dictionary table's fields to ATable and one record per code, parameter and type
// parameter; each record's VarnikTag points to its source object.
void Dictionary_BuildTable(TGClass_Table& ATable, const TGClass_Dictionary& ADictionary, bool AForDictionaryEdit);

}  // namespace varnik
