// The configuration report of a connection: its settings with the password masked, the DDL
// names in use and, while connected, the access layer's view.
#include "sql/VDODatabase.h"

#include <array>

#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/Messages.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/VDODatabaseInternal.h"

namespace varnik {

using vdo::ContainsTextAscii;

namespace {

// The value of every "Password" part of a ";"-separated connection text replaced by "*****";
// only the value, so that the same text elsewhere (a database named like the password) stays.
std::string MaskedPasswordParam(std::string_view text) {
  if (!ContainsTextAscii(text, "Password")) return std::string(text);
  std::string result;
  std::size_t start = 0;
  // The "<=" lets a text ending in ";" yield one last empty part. The real exit is the break
  // below, since start never passes the size otherwise.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    std::size_t equals = part.find('=');
    // The first part is "FireDACConnection=" followed by the first name of the string.
    std::size_t nameStart = start == 0 && equals != std::string_view::npos ? equals + 1 : 0;
    std::size_t nameEquals = part.find('=', nameStart);
    // The name is compared trimmed and without regard to case, so " PASSWORD =abc" is cut to "
    // PASSWORD =". The name and its "=" keep their original spelling in the report.
    if (nameEquals != std::string_view::npos &&
        SameTextAscii(Trim(part.substr(nameStart, nameEquals - nameStart)), "Password"))
      part = part.substr(0, nameEquals + 1);
    result.append(part);
    // A part shorter than its source is the sign that a value was cut off. "Password=" with
    // nothing behind it is not shortened and therefore shows no asterisks.
    if (part.size() < end - start) result += "*****";
    if (end == text.size()) break;
    result += ';';
    start = end + 1;
  }
  return result;
}

}  // namespace

// Attaches the DDL names first, then writes one "key=name" line for each table row. Each name
// comes from one of three sources: the built-in names, the user's own, or those of the provider.
void TVDODatabase::AddDDLReportLines(TStringList& List) {
  AttachDDLNames();
  const auto* ddl = dynamic_cast<const TGClass_DatabaseSettingsDDL*>(FDatabaseSettings->DDL());
  struct TReportLine {
    std::string_view Key;
    std::int32_t Ident;
  };
  using D = TGClass_DatabaseSettingsDDL;
  // The report's order, which is not the order of the items.
  constexpr std::array<TReportLine, 11> kLines{{
      {"DDL_SMALLINT", D::UserDDLSMALLINTIdent},
      {"DDL_INTEGER", D::UserDDLINTEGERIdent},
      {"DDL_FLOAT", D::UserDDLFLOATIdent},
      {"DDL_VARCHAR", D::UserDDLVARCHARIdent},
      {"DDL_DATE", D::UserDDLDATEIdent},
      {"DDL_DATETIME", D::UserDDLTIMESTAMPIdent},
      {"DDL_MEMO", D::UserDDLMEMOIdent},
      {"DDL_BLOB", D::UserDDLBLOBIdent},
      {"DDL_ADDCOLUMN", D::UserDDLADDCOLUMNIdent},
      {"DDL_ALTERCOLUMN", D::UserDDLALTERCOLUMNIdent},
      {"DDL_DROPCOLUMN", D::UserDDLDROPCOLUMNIdent},
  }};
  for (const TReportLine& line : kLines) {
    std::string_view commonDefault;
    // The default is looked up by item number, as the report's order differs from that of the
    // keys; it stays empty when no key carries the number.
    for (const TDDLNameKey& key : DDLNameKeys())
      if (key.Item == line.Ident) commonDefault = key.CommonDefault;
    std::string name;
    if (ddl == nullptr)  // the DDL class is not registered: the built-in names
      name = BuiltInDDLName(VarnikDBType(), GetProviderType(), line.Key, commonDefault);
    else if (ddl->UserDefined())
      name = ddl->UserDDL(line.Ident);
    else
      name = ddl->GetProviderSecificDDL(line.Key, commonDefault);
    List.Add(std::string(line.Key) + "=" + name);
  }
}

// Appends to List without clearing it, so lines the caller put there stay in front. Nearly all
// lines have the form "key=value"; the first key is a message text from the resources, not a fixed
// word.
void TVDODatabase::VDO_GetConfigParams(TStringList& List) {
  List.Add(GetResourceText(1087) + "=" + FDatabaseName);
  // The connection text can carry the password, so it must pass through the masking before it
  // enters the list.
  List.Add(MaskedPasswordParam(DatabaseConnectionParam()));
  List.Add("DatabaseType=" + ProviderDisplayName(GetProviderType()));
  const TGClass_DatabaseSettings& settings = *FDatabaseSettings;
  auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
  // Inverted: the line shows 1 when the settings are not the user's registry.
  List.Add("SystemDataBase=" + flag(!settings.UserRegistry));
  List.Add("VOMGroup=" + settings.VOMGroup());
  const std::string schema = settings.Schema();
  // Cut at the first point: "abc." and "abc.def" both give "abc". Without a point, find returns
  // npos and substr keeps the whole text.
  List.Add("Schema=" + schema.substr(0, schema.find('.')));
  AddDDLReportLines(List);
  List.Add("ParamDateFormat=" + settings.FParamDateFormat);
  List.Add(settings.FObjOwnerWSLogin ? "ObjOwner=WORKSTATIONLOGIN" : "ObjOwner=DBLOGIN");
  List.Add("ProjectListDataSource=" + settings.FProjectListDataSource);
  List.Add("StatusFlag=" + std::to_string(settings.FStatusFlag));
  List.Add("AutoOpen=" + flag(settings.AutoOpen()));
  List.Add("AutoOpenMethodID=" + std::to_string(settings.FAutoOpenMethodID));
  List.Add("HideLocationTypes=" + flag(settings.HideLocationTypes()));
  List.Add("HideEmptyLocationTypes=" + flag(settings.HideEmptyLocationTypes()));
  List.Add("HideMesPointTypes=" + flag(settings.HideMesPointTypes()));
  List.Add("HideEmptyMesPointTypes=" + flag(settings.HideEmptyMesPointTypes()));
  List.Add("HideDBSysQueries=" + flag(settings.HideDBSysQueries()));
  List.Add("AllowedObjectTypes=" + settings.FAllowedObjectTypes);
  for (std::string_view name : {"ProjectCreateProc", "ProjectAliasFormat", "ProjectAliasDesc"})
    List.Add(std::string(name) + "=" + settings.ConfigParams().Values(name));
  List.Add("LoginProc=" + settings.FLoginProc);
  List.Add("LocLoadProc=" + settings.FLocLoadProc);
  List.Add("LocEditProc=" + settings.FLocEditProc);
  // The pointer test guards the Backend access below, because a closed connection has no FFDCCon.
  // The report of a closed database therefore ends with the line before.
  if (VarnikDBType() == FDC_DataBase && FFDCCon) {
    List.Add("");
    List.Add("Backend=" + FFDCCon->Backend);
    // Asked separately, since an existing connection object does not by itself prove that the
    // session is connected.
    List.Add(std::string("Connected=") + (Connected() ? "1" : "0"));
  }
}

}  // namespace varnik
