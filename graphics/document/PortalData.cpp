// Portal request data taken from the typed request.
#include "graphics/document/PortalData.h"

#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "graphics/document/PortalRequest.h"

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

void TGO_PortalData::InitFromRequest(const TPortalRequest& ARequest) {
  DataBase = ARequest.DatabaseName;
  UserName = ARequest.UserName;
  Password = ARequest.Password;
  ObjectIDs.Clear();
  for (const TPortalObjectKey& key : ARequest.ObjectKeys) ObjectIDs.Add(key.Text());
  PortalQueries.clear();
  for (const TPortalNamedValue& entry : ARequest.QueryValues) AddPortalQuery(entry.Value, PortalQueries);
  QLConfigs.Clear();
  for (const TPortalNamedValue& entry : ARequest.QuickSettings) QLConfigs.Add(entry.Value);
  VersionName = ARequest.VersionName;
  Scale = ARequest.Scale;
  DocumentName = ARequest.DocumentName;
}

void TGO_PortalData::InitFromRequestString(std::string_view requestText) {
  InitFromRequest(PortalRequestFromIniText(requestText));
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
