// The definitions' look-ups of object-type variables, the check of a stored sort order before it
// may enter SQL, and the runtime variables of all object types.
#include "core/app/LocalizeStrings.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/LogSink.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kSortOrderVar = 27;

bool IsOrderDirection(std::string_view word) { return SameTextAscii(word, "ASC") || SameTextAscii(word, "DESC"); }

// One term: a field name of the structure (or PRJ_ID), optionally followed by ASC or DESC,
// separated by blanks only. Anything else (";", brackets, sub-selects, quotes) is refused.
bool IsOrderTerm(std::string_view term, const TGClass_FieldDefs& fields) {
  TStringList words;
  SplitAtChar(term, U' ', words, true, true);
  if (words.Count() == 0 || words.Count() > 2) return false;
  if (words.Count() == 2 && !IsOrderDirection(words[1])) return false;
  const std::string& name = words[0];
  return SameTextAscii(name, "PRJ_ID") || fields.FindFieldIndex(name) >= 0;
}

}  // namespace

TGClass_ObjectTypeVars* TGClass_ObjectTypeDefinitions::FindObjectTypeVars(std::string_view AObjectTypeDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return objectType != nullptr ? objectType->ObjectTypeVars() : nullptr;
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeDefinitions::FindObjectTypeVarByDescriptor(
    std::string_view AObjectTypeDescriptor, std::string_view ADescriptor) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i)
    if (TGClass_ObjectTypeVar* var = vars->Var(i); var != nullptr && SameTextAscii(var->Descriptor(), ADescriptor))
      return var;
  return nullptr;
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeDefinitions::FindObjectTypeVarByType(std::string_view AObjectTypeDescriptor,
                                                                              std::int32_t AVarType) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i)
    if (TGClass_ObjectTypeVar* var = vars->Var(i); var != nullptr && var->VarType() == AVarType) return var;
  return nullptr;
}

bool TGClass_ObjectTypeDefinitions::GetObjectTypeVarValueByType(std::string_view AObjectTypeDescriptor,
                                                                std::int32_t AVarType, std::string& AVarValue) const {
  const TGClass_ObjectTypeVar* var = FindObjectTypeVarByType(AObjectTypeDescriptor, AVarType);
  if (var == nullptr) return false;
  AVarValue = var->ObjectTypeVarValue();
  return true;
}

bool TGClass_ObjectTypeDefinitions::GetObjectTypeVarInfoByTypeAndValue(std::string_view AObjectTypeDescriptor,
                                                                       std::int32_t AVarType, std::string_view AVarValue,
                                                                       std::string& AVarDesc,
                                                                       std::string& AVarName) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var == nullptr || var->VarType() != AVarType || !SameTextAscii(var->ObjectTypeVarValue(), AVarValue)) continue;
    AVarDesc = var->Descriptor();
    AVarName = var->DisplayNameCLDefault();
    return true;
  }
  return false;
}

bool TGClass_ObjectTypeDefinitions::FindObjectTypeVarDefs(std::string_view AObjectTypeDescriptor,
                                                          std::string_view ADescriptor, std::int32_t& AVarType,
                                                          std::string& AVarValue) const {
  const TGClass_ObjectTypeVar* var = FindObjectTypeVarByDescriptor(AObjectTypeDescriptor, ADescriptor);
  if (var == nullptr) return false;
  AVarType = var->VarType();
  AVarValue = var->ObjectTypeVarValue();
  return true;
}

std::string TGClass_ObjectTypeDefinitions::GetObjectTypeVarsSQLOrder(std::string_view AObjectTypeDescriptor,
                                                                     std::string_view ATabDesc) const {
  std::string order;
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var != nullptr && var->VarType() == kSortOrderVar && SameTextAscii(var->DisplayNameCLDefault(), ATabDesc))
      order = var->ObjectTypeVarValue();
  }
  return order;
}

std::string TGClass_ObjectTypeDefinitions::SQLOrderForStructure(std::string_view AObjectTypeDescriptor,
                                                                const TGClass_TableStructure& AStructure) const {
  const std::string tableDescriptor = AStructure.GetDescription()->Tab_Desc();
  const std::string order = Trim(GetObjectTypeVarsSQLOrder(AObjectTypeDescriptor, tableDescriptor));
  if (order.empty()) return AStructure.GetDatabaseReadSortFieldName();
  TStringList terms;
  SplitAtChar(order, U',', terms, false, true);
  bool valid = terms.Count() > 0;
  for (const std::string& term : terms) valid = valid && IsOrderTerm(term, *AStructure.GetFieldDefs());
  if (valid) return order;
  // Refusing with an error would keep every object of the type from loading.
  LogWarning("The sort order of the table " + tableDescriptor + " of the object type " +
             std::string(AObjectTypeDescriptor) + " is not a list of its fields and is ignored: " + order);
  return AStructure.GetDatabaseReadSortFieldName();
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeDefinitions::FindMesEditObjectNameVar(std::string_view AObjectTypeDescriptor,
                                                                               TMesPointRegType AMesPointRegType) const {
  const std::int32_t wanted = AMesPointRegType == mprt_FilReg ? 20 : AMesPointRegType == mprt_PrbReg ? 21 : 19;
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i) {
    TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var == nullptr || var->VarType() != wanted) continue;
    if (SameTextAscii(var->DisplayNameCLDefault(), "Default") || SameTextAscii(var->Descriptor(), AObjectTypeDescriptor))
      return var;
  }
  return nullptr;
}

TLTO_TabSet TGClass_ObjectTypeDefinitions::GetTabSetForObjectTypeVar(std::string_view AObjectTypeDescriptor,
                                                                     std::string_view AObjectTypeVarValue) const {
  TLTO_TabSet result;
  if (!HasObjectType(AObjectTypeDescriptor)) return result;
  TStringList macros, tables;
  ExtractMacros(AObjectTypeVarValue, macros, &tables, false, false, false);
  for (const std::string& table : tables) {
    const TGClass_TableStructure* structure = FindObjectTypeDataStructure(AObjectTypeDescriptor, std::string_view(table));
    if (structure == nullptr) continue;
    const std::int32_t kind = structure->GetDescription()->Tab_Type();
    if (kind <= 255) result.Include(static_cast<std::uint8_t>(kind));
  }
  return result;
}

void TGClass_ObjectTypeDefinitions::GetSpecialObjectTypeVarList(std::string_view AObjectTypeDescriptor,
                                                                std::int32_t AVType1, std::int32_t AVType2,
                                                                TStringList& AList) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var == nullptr) continue;
    const std::int32_t type = var->VarType();
    if ((AVType1 != -1 && type == AVType1) || (AVType2 != -1 && type == AVType2)) AList.Add(var->ParameterListName());
  }
}

void TGClass_ObjectTypeDefinitions::AddObjectTypeVarsToList(std::string_view AObjectTypeDescriptor, std::int32_t AVType,
                                                            std::int32_t AVValue, TStringList& AList) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  for (std::int32_t i = 0; vars != nullptr && i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var != nullptr && var->VarType() == AVType && TextToIntOrZero(var->ObjectTypeVarValue()) == AVValue)
      AList.Add("%" + var->Descriptor());
  }
}

void TGClass_ObjectTypeDefinitions::AddRuntimeObjectTypeVars() {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (TGClass_ObjectType* objectType = objectTypes->ObjectType(i)) objectType->ObjectTypeVars()->AddRuntimeObjectTypeVars();
}

void TGClass_ObjectTypeDefinitions::DeleteRuntimeObjectTypeVars() {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (TGClass_ObjectType* objectType = objectTypes->ObjectType(i))
      objectType->ObjectTypeVars()->DeleteRuntimeObjectTypeVars();
}

}  // namespace varnik
