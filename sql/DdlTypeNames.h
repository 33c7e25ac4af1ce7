// The column types and ALTER TABLE clauses written into DDL statements: the user's own texts
// or the built-in names of the connected engine (TGClass_DatabaseSettingsDDL, class ID 1671).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/FieldTypes.h"
#include "sql/SqlDialect.h"

namespace varnik {

// The built-in name of one key (compared ignoring case) for an engine, from the engine table
// of sql/CommandLog.h: defaultValue when the table has no row for it, and always for a
// database type other than FDC_DataBase.
std::string BuiltInDDLName(TVDO_DataBaseType databaseType, TVDO_ProviderType provider,
                           std::string_view ddlType, std::string_view defaultValue);

// The configuration key and common default of each user item (items 1 to 11, in item order).
struct TDDLNameKey {
  std::int32_t Item;
  std::string_view Key;
  std::string_view CommonDefault;
};
std::span<const TDDLNameKey> DDLNameKeys();

// What the built-in names depend on: the enclosing settings' database type and the provider of
// its connection.
struct TDDLDatabase {
  TVDO_DataBaseType DatabaseType = Unkown_DataBase;
  TVDO_ProviderType ProviderType = ProviderType_Unknown;
};

class TGClass_DatabaseSettingsDDL : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UserDDLSMALLINTIdent = 1,
    UserDDLINTEGERIdent,
    UserDDLFLOATIdent,
    UserDDLVARCHARIdent,
    UserDDLBLOBIdent,
    UserDDLDATEIdent,
    UserDDLTIMESTAMPIdent,
    UserDDLMEMOIdent,
    UserDDLADDCOLUMNIdent,
    UserDDLALTERCOLUMNIdent,
    UserDDLDROPCOLUMNIdent,
    UserDefinedIdent,
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  // The user items 1 to 11 by ident.
  std::string UserDDL(std::int32_t ident) const { return GetPVString(ident); }
  void SetUserDDL(std::int32_t ident, std::string_view value) { SetPVString(ident, value); }
  bool UserDefined() const { return GetPVBoolean(UserDefinedIdent); }
  void SetUserDefined(bool value) { SetPVBoolean(UserDefinedIdent, value); }

  // The enclosing database settings hand in how to reach their connection; without a link, or
  // when it answers nothing, the built-in names are the common defaults.
  void SetDatabaseLink(std::function<std::optional<TDDLDatabase>()> link) {
    FDatabaseLink = std::move(link);
  }

  // Effective names: the user item when UserDefined, else the built-in name.
  std::string DDLSMALLINT() const { return EffectiveName(UserDDLSMALLINTIdent); }
  std::string DDLINTEGER() const { return EffectiveName(UserDDLINTEGERIdent); }
  std::string DDLFLOAT() const { return EffectiveName(UserDDLFLOATIdent); }
  std::string DDLVARCHAR() const { return EffectiveName(UserDDLVARCHARIdent); }
  std::string DDLBLOB() const { return EffectiveName(UserDDLBLOBIdent); }
  std::string DDLDATE() const { return EffectiveName(UserDDLDATEIdent); }
  std::string DDLTIMESTAMP() const { return EffectiveName(UserDDLTIMESTAMPIdent); }
  std::string DDLMEMO() const { return EffectiveName(UserDDLMEMOIdent); }
  std::string DDLADDCOLUMN() const { return EffectiveName(UserDDLADDCOLUMNIdent); }
  std::string DDLALTERCOLUMN() const { return EffectiveName(UserDDLALTERCOLUMNIdent); }
  std::string DDLDROPCOLUMN() const { return EffectiveName(UserDDLDROPCOLUMNIdent); }

  std::string GetProviderSecificDDL(std::string_view ddlType, std::string_view defaultValue) const;
  // At least one of the eleven effective names is not empty.
  bool HasDDLSetting() const;
  // The column type of a field in CREATE and ALTER TABLE; "UNKNOWN FIELDTYPE" for other types.
  std::string DDLColumnType(TVarnikFieldType fieldType, std::int32_t length) const;

 private:
  std::string EffectiveName(std::int32_t ident) const;

  std::function<std::optional<TDDLDatabase>()> FDatabaseLink;
};

// Offers TGClass_DatabaseSettingsDDL for its class ID and registers its JSON attributes (once).
void ProvideDdlTypeNameClasses();

}  // namespace varnik
