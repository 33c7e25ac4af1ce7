// The DDL type names of the seven engines and the user's own names of a database's settings.
#include "sql/DdlTypeNames.h"

#include <array>

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

// Oracle's drop clause is empty on purpose: the column list follows the table name directly.
constexpr std::array<TDDLNameKey, 11> kDDLNameKeys{{
    {TGClass_DatabaseSettingsDDL::UserDDLSMALLINTIdent, "DDL_SMALLINT", "SMALLINT"},
    {TGClass_DatabaseSettingsDDL::UserDDLINTEGERIdent, "DDL_INTEGER", "INTEGER"},
    {TGClass_DatabaseSettingsDDL::UserDDLFLOATIdent, "DDL_FLOAT", "FLOAT"},
    {TGClass_DatabaseSettingsDDL::UserDDLVARCHARIdent, "DDL_VARCHAR", "VARCHAR"},
    {TGClass_DatabaseSettingsDDL::UserDDLBLOBIdent, "DDL_BLOB", "BLOB"},
    {TGClass_DatabaseSettingsDDL::UserDDLDATEIdent, "DDL_DATE", "DATE"},
    {TGClass_DatabaseSettingsDDL::UserDDLTIMESTAMPIdent, "DDL_DATETIME", "DATETIME"},
    {TGClass_DatabaseSettingsDDL::UserDDLMEMOIdent, "DDL_MEMO", "MEMO"},
    {TGClass_DatabaseSettingsDDL::UserDDLADDCOLUMNIdent, "DDL_ADDCOLUMN", "ADD COLUMN"},
    {TGClass_DatabaseSettingsDDL::UserDDLALTERCOLUMNIdent, "DDL_ALTERCOLUMN", "ALTER COLUMN"},
    {TGClass_DatabaseSettingsDDL::UserDDLDROPCOLUMNIdent, "DDL_DROPCOLUMN", "DROP COLUMN"},
}};

}  // namespace

// The span views a constexpr array with static storage, so callers may keep it, and the string
// views in it, for the whole run.
std::span<const TDDLNameKey> DDLNameKeys() { return kDDLNameKeys; }

std::string BuiltInDDLName(TVDO_DataBaseType databaseType, TVDO_ProviderType provider,
                           std::string_view ddlType, std::string_view defaultValue) {
  // Only an FDC_DataBase connection reports its engine; other types have no built-in names.
  if (databaseType != FDC_DataBase) return std::string(defaultValue);
  return ProviderSpecificDDL(provider, databaseType, ddlType, defaultValue);
}

// ---- TGClass_DatabaseSettingsDDL ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseSettingsDDL, TG_Varnik, "TGClass_DatabaseSettingsDDL")

void TGClass_DatabaseSettingsDDL::InitProperties() {
  // The loop relies on the eleven name idents being consecutive. UserDefinedIdent follows them and
  // is created separately because it holds a flag, not a text.
  for (std::int32_t ident = UserDDLSMALLINTIdent; ident <= UserDDLDROPCOLUMNIdent; ++ident)
    InitProperty<TG_PropertyString>(ident);
  // A new object starts with the built-in names. When InitProperty returns false, the flag's
  // present value is left alone.
  if (InitProperty<TG_PropertyByte>(UserDefinedIdent)) SetUserDefined(false);
}

std::string TGClass_DatabaseSettingsDDL::GetUserClassName() const {
  return GetResourceText(kMsgDDLOptions);
}

std::string TGClass_DatabaseSettingsDDL::GetProviderSecificDDL(
    std::string_view ddlType, std::string_view defaultValue) const {
  // Calling an empty std::function throws, so the link is tested first. It is asked anew on each
  // call and nothing is cached, so a changed engine or provider shows in the next name requested.
  const std::optional<TDDLDatabase> database =
      FDatabaseLink ? FDatabaseLink() : std::optional<TDDLDatabase>();
  if (!database) return std::string(defaultValue);
  return BuiltInDDLName(database->DatabaseType, database->ProviderType, ddlType,
                             defaultValue);
}

std::string TGClass_DatabaseSettingsDDL::EffectiveName(std::int32_t ident) const {
  // A user-defined set is taken as it stands: an item left empty yields an empty name and does not
  // fall back to the built-in one.
  if (UserDefined()) return UserDDL(ident);
  // The row is found by position, so kDDLNameKeys must keep the order of the enum without gaps.
  // UserDDLFLOATIdent is 3, giving index 2 and the row DDL_FLOAT with default FLOAT. Only idents 1
  // to 11 are valid here; UserDefinedIdent would index past the end.
  const TDDLNameKey& key = kDDLNameKeys[static_cast<size_t>(ident - UserDDLSMALLINTIdent)];
  return GetProviderSecificDDL(key.Key, key.CommonDefault);
}

bool TGClass_DatabaseSettingsDDL::HasDDLSetting() const {
  // Stops at the first name with text. Without a database link and with UserDefined off, the first
  // row already gives SMALLINT and the answer is true. It is false only if all eleven names are
  // empty, as with UserDefined on and no texts entered.
  for (const TDDLNameKey& key : kDDLNameKeys)
    if (!EffectiveName(key.Item).empty()) return true;
  return false;
}

std::string TGClass_DatabaseSettingsDDL::DDLColumnType(TVarnikFieldType fieldType,
                                                       std::int32_t length) const {
  switch (fieldType) {
    case varnft_Text:
      // Only text columns use the length: with the default name and length 50 the result is
      // VARCHAR(50). The parentheses are added here, so the configured name must not bring its
      // own.
      return DDLVARCHAR() + "(" + std::to_string(length) + ")";
    case varnft_Int:
      return DDLINTEGER();
    case varnft_Double:
      return DDLFLOAT();
    case varnft_Date:
      return DDLDATE();
    case varnft_TimeStamp:
      return DDLTIMESTAMP();
    case varnft_Blob:
      return DDLBLOB();
    case varnft_Memo:
      return DDLMEMO();
    // An unsupported type does not raise; the marker text is returned like a column type, so a
    // caller has to compare for it before building a statement.
    default:
      return "UNKNOWN FIELDTYPE";
  }
}

// ---- Registration ----

namespace {

void RegisterDdlTypeNameAttributes() {
  // The numbers must match the idents of the class. Item 12 is created as a TG_PropertyByte but
  // read through GetPVBoolean, and is therefore listed under the boolean type name.
  RegisterVarnikAttributes(TGClass_DatabaseSettingsDDL::StaticVarnikClass(),
                           {{1, "UserDDLSMALLINT", "TG_PropertyString"},
                            {2, "UserDDLINTEGER", "TG_PropertyString"},
                            {3, "UserDDLFLOAT", "TG_PropertyString"},
                            {4, "UserDDLVARCHAR", "TG_PropertyString"},
                            {5, "UserDDLBLOB", "TG_PropertyString"},
                            {6, "UserDDLDATE", "TG_PropertyString"},
                            {7, "UserDDLTIMESTAMP", "TG_PropertyString"},
                            {8, "UserDDLMEMO", "TG_PropertyString"},
                            {9, "UserDDLADDCOLUMN", "TG_PropertyString"},
                            {10, "UserDDLALTERCOLUMN", "TG_PropertyString"},
                            {11, "UserDDLDROPCOLUMN", "TG_PropertyString"},
                            {12, "UserDefined", "TG_PropertyBoolean"}});
}

}  // namespace

void ProvideDdlTypeNameClasses() {
  ProvideVarnikClass(kDatabaseSettingsDDLClassID, TGClass_DatabaseSettingsDDL::StaticVarnikClass(),
                     {.ImageIndex = 423});
  RegisterDdlTypeNameAttributes();
}

}  // namespace varnik
