// Fixed tables that several subsystems read: reserved field names, record comparison by table
// type, dictionary code prefixes, field types, map layer kinds, groundwater calculations,
// user SQL placeholders, category tables, macro functions and units. A position in a table is
// a number wherever a caller uses it as one: rows are never reordered.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/BoreholeTypes.h"
#include "core/util/FieldTypes.h"
#include "core/util/MapLayerTypes.h"
#include "core/util/SharedRecords.h"
#include "core/util/UnitTypes.h"

namespace varnik {

// Names no database field may have because a supported database system reserves them.
extern const std::array<std::string_view, 900> ReservedSQLWords;
// Equal to one of the words by the ASCII case rule; a hashed look-up (called per field name).
bool IsReservedSQLWord(std::string_view name);

// The fields the system itself keeps in every object and data table.
inline constexpr std::array<std::string_view, 12> ReservedKeyFieldNames = {
    "LOCID",   "RECID",    "INVID",    "SMPID",    "SMPNAME",    "SMPDATE",
    "SMPTIME", "INV_TYPE", "DAT_TYPE", "PARSMPID", "VARNIKGUID", "INVTYPE"};
// ASCII case rule.
bool IsReservedKeyFieldName(std::string_view name);

// The fields that identify a record of a table type when two records are compared.
const std::array<TTableCompareDefault, 20>& TableCompareDefaults();
// Null for a table type without a row.
const TTableCompareDefault* FindTableCompareDefault(std::int32_t tabType);

// Mark the dictionary of a code inside coded layer texts.
inline constexpr std::array<std::string_view, 5> DictionaryCodePrefixes = {
    "S:", "P:", "G:", "F:", "Z:"};

// The sign-table field of the cut codes 4 to 12 of a SEP layer text, at position code - 4.
inline constexpr std::array<std::string_view, 9> SignTableFieldNames = {
    "SGSTRAT", "SGPETRO", "SGGENES", "SGFARBE", "SGZUSA", "SGBSBG", "SGBSBV", "SGBOGRP", "SGKALK"};
// Empty outside the cut codes 4 to 12.
std::string_view SignTableFieldNameOfCutCode(std::int32_t cutCode);

// Russian grammar of dictionary texts. The endings are process-wide texts that the
// dictionaries replace by the messages below in the current language; reads and writes are
// guarded, so a reader sees either the old or the new text.
inline constexpr std::array<std::string_view, 5> RussianAdjectiveEndingsInitial = {"ый", "ый", "ая",
                                                                                   "ое", "ые"};
inline constexpr std::string_view RussianSoftEndingInitial = "ий";
// One per TCWB_GrammatikType from gcgrat_unknown to gcgrat_mehrzahl.
inline constexpr std::array<std::uint16_t, 5> RussianAdjectiveEndingMessageIDs = {9235, 9235, 9236,
                                                                                  9237, 9238};
inline constexpr std::uint16_t RussianSoftEndingMessageID = 9234;
// The fourth is the Cyrillic о (U+043E), the others are Latin letters.
inline constexpr std::array<std::string_view, 5> RussianLinkVowels = {"o", "o", "a", "\xD0\xBE",
                                                                      "o"};
// Indexed by TCWB_GrammatikType.
std::array<std::string, 5> RussianAdjectiveEndings();
void SetRussianAdjectiveEndings(const std::array<std::string, 5>& endings);
std::string RussianSoftEnding();
void SetRussianSoftEnding(std::string_view ending);

// The macro functions of object texts, FuncID 0 to 3.
const std::array<TMacroFunction, 4>& MacroFunctions();
// The text before the first "(" of a macro call, trimmed, against the names by the ASCII case
// rule: the FuncID of the first equal name, -1 for none or a text without "(".
std::int32_t FindMacroFunction(std::string_view macroCall);

inline constexpr std::array<std::string_view, 7> SIBaseUnitSymbols = {"m", "kg",  "s", "A",
                                                                      "K", "mol", "cd"};
// By the user's locale case rule (so "M" matches "m" and "k" matches "K").
bool IsSIBaseUnitSymbol(std::string_view symbol);

// In the order of TScaleUnit.
inline constexpr std::array<std::string_view, 4> ScaleUnitSymbols = {"cm", "m", "in", "ft"};
// Empty for a value outside TScaleUnit.
std::string_view ScaleUnitSymbol(TScaleUnit unit);

// The built-in sign and symbol table; the sign registry replaces the process-wide name at
// start-up by the user's library and falls back to this one.
inline constexpr std::string_view BuiltInSignLibrary = "VARNDEF";
std::string DefaultSignLibrary();
void SetDefaultSignLibrary(std::string_view library);

// One row per TVarnikFieldType in ordinal order.
inline constexpr std::array<TVarnikFieldTypeDef, 8> VarnikFieldTypeDefs = {{
    {U'C', 50, 254, 0},
    {U'N', 10, 10, 0},
    {U'N', 20, 20, 4},
    {U'D', 10, 10, 0},
    {U'S', 20, 20, 10},
    {U'B', 0, 0, 0},
    {U'M', 0, 0, 0},
    {U'U', 0, 0, 0},
}};
// C, N, D, S, B and M: every type letter but that of varnft_Unknown.
bool IsValidFieldTypeChar(char32_t typeChar);

inline const TVarnikFieldTypes NumericFieldTypes{varnft_Int, varnft_Double};
inline const TVarnikFieldTypes IntegerFieldTypes{varnft_Int};
inline const TVarnikFieldTypes TextFieldTypes{varnft_Text, varnft_Memo};
inline const TVarnikFieldTypes DateFieldTypes{varnft_Date, varnft_TimeStamp};

// Layer kinds of maps, stored as 32-bit masks with bit number = ordinal.
inline constexpr std::uint32_t VectorLayerTypesMask = 0x000A8493;
inline constexpr std::uint32_t DocumentLayerTypesMask = 0x000B376F;
inline constexpr std::uint32_t WebLayerTypesMask = 0x00044800;
inline const TEGISLayerClass VectorLayerTypes = TEGISLayerClass::FromUInt(VectorLayerTypesMask);
inline const TEGISLayerClass DocumentLayerTypes = TEGISLayerClass::FromUInt(DocumentLayerTypesMask);
inline const TEGISLayerClass WebLayerTypes = TEGISLayerClass::FromUInt(WebLayerTypesMask);
// A layer type above 31 belongs to no mask.
bool LayerTypeInMask(std::uint32_t mask, TEGISLayerType layerType);
bool IsVectorLayerType(TEGISLayerType layerType);
bool IsDocumentLayerType(TEGISLayerType layerType);
bool IsWebLayerType(TEGISLayerType layerType);

// One row per TGWaterCalculation in ordinal order.
const std::array<TGWaterCalculationFields, 5>& GWaterCalculationFieldDefs();
// Null for a value outside TGWaterCalculation.
const TGWaterCalculationFields* FindGWaterCalculationFields(TGWaterCalculation calculation);
// Which groundwater table an object type has and which calculation applies automatically.
const std::array<TGWaterAutoCalculation, 20>& GWaterAutoCalculations();
// The first row whose descriptor equals by the ASCII case rule; null for none.
const TGWaterAutoCalculation* FindGWaterAutoCalculation(std::string_view objectTypeDescriptor);

// The placeholder prefixes of user queries and their field types.
const std::array<TParamMapItem, 4>& SQLParamPrefixMap();
// One row per TSQLParamType in ordinal order.
const std::array<TSQLParamDef, 5>& SQLParamDefs();

// One row per TCategorieTableType in ordinal order.
const std::array<TCategorieTableDef, 5>& CategorieTableDefs();
// The category's detail table prefix followed by id zero-padded to four digits.
std::string CategorieDetailTableDescriptor(TCategorieTableType category, std::int32_t id);

}  // namespace varnik
