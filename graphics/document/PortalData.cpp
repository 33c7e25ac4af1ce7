// Portal request data read from the request's parameter text.
#include "graphics/document/PortalData.h"

#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/ExtIniFile.h"

namespace varnik {

namespace {

constexpr std::string_view kSelectedVOMObject = "SelectedVOMObject";

// Split at "~" when the value holds one, else at "+"; parts trimmed, empty ones dropped. The
// first part names the query.
void AddPortalQuery(std::string_view value, std::vector<TGO_PortalQuery>& queries) {
  TStringList parts;
  SplitAtChar(value, value.find('~') != std::string_view::npos ? U'~' : U'+', parts, true, true);
  if (parts.Count() == 0) return;
  TGO_PortalQuery& query = queries.emplace_back();
  query.QueryName = parts[0];
  for (int i = 1; i < parts.Count(); ++i) query.QueryParams.Add(parts[i]);
}

}  // namespace

void TGO_PortalData::InitFromParams(const TExtMemIniFile& parameters) {
  DataBase = parameters.ReadString("Database", "Name", "");
  UserName = parameters.ReadString("Database", "Username", "");
  Password = parameters.ReadString("Database", "Password", "");
  parameters.CheckSectionParams("Objects", "ObjectID", ObjectIDs);
  TStringList queryValues;
  parameters.CheckSectionParams("QueryParams", "Query", queryValues);
  PortalQueries.clear();
  for (const std::string& value : queryValues) AddPortalQuery(value, PortalQueries);
  parameters.CheckSectionParams("QLConfigs", "QLConfig", QLConfigs);
  VersionName = parameters.ReadString("Params", "VersionName", "");
  Scale = parameters.ReadInteger("Params", "Scale", 0);
  DocumentName = parameters.ReadString("DOCUMENT", "Name", "");
}

void TGO_PortalData::InitFromRequestString(std::string_view requestText) {
  TExtMemIniFile parameters;
  parameters.SetStringsFromString(requestText);
  InitFromParams(parameters);
}

bool TGO_PortalData::ObjectIsSelectedVOMObject(std::string_view requestText) {
  InitFromRequestString(requestText);
  return ObjectIDs.Count() > 0 && SameTextAscii(ObjectIDs[0], kSelectedVOMObject);
}

void TGO_PortalData::AssignPortalData(const TGO_PortalData& source) {
  DataBase = source.DataBase;
  UserName = source.UserName;
  Password = source.Password;
  VersionName = source.VersionName;
  Scale = source.Scale;
  PortalQueries = source.PortalQueries;
  // Copies first: the source may be this object.
  const TStringList objectIDs = source.ObjectIDs;
  const TStringList configs = source.QLConfigs;
  ObjectIDs.AddStrings(objectIDs);
  QLConfigs.AddStrings(configs);
}

}  // namespace varnik
