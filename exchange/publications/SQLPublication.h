// The SQL publication element (class ID 1193) with its statement per engine, table list and
// web style: the named raw-data publications of the HTTP server are members of this class.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "exchange/publications/PublicationElement.h"
#include "exchange/publications/SQLParams.h"
#include "sql/CommandLog.h"

namespace varnik {

class TGClass_Database;
class TGClass_GQTables;
class TGClass_Publication;
class TGClass_SQLParamsDef;
class TGClass_UserRestrictions;
class TPublicationNode;

// Class ID 1190: one statement for one engine (ProviderType_Unknown: for all databases).
class TGClass_SQLCommand : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ProviderTypeIdent = 1, SQLIdent };

  void InitProperties() override;
  // The engine's display name; 2381 for all databases.
  std::string GetUserClassName() const override;

  TVDO_ProviderType ProviderType() const { return static_cast<TVDO_ProviderType>(GetPVByte(ProviderTypeIdent)); }
  void SetProviderType(TVDO_ProviderType value) { SetPVByte(ProviderTypeIdent, value); }
  std::string SQL() const { return GetPVString(SQLIdent); }
  void SetSQL(std::string_view value) { SetPVString(SQLIdent, value); }
  // Asked with itself: 2654 when an earlier command of its list has the same provider type.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
};

// Class ID 1191.
class TGClass_SQLCommands : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2312

  TGClass_SQLCommand* CommandAt(std::int32_t index) const;
  TGClass_SQLCommand* AddCommand(TVDO_ProviderType AProviderType, std::string_view ASQL);
  // The engine's own command, else the first for all databases; null when neither exists.
  TGClass_SQLCommand* FindCommand(TVDO_ProviderType AProviderType) const;
};

// Class ID 1192.
class TGClass_SQLExecute : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptionIdent = 1, TableNamesIdent, SQLCommandsIdent, IgnoreSQLErrorIdent, SQLParamsDefIdent };

  void InitProperties() override;

  std::string Description() const { return GetPVString(DescriptionIdent); }
  void SetDescription(std::string_view value) { SetPVString(DescriptionIdent, value); }
  TGClass_GQTables* TableNames() const;
  TGClass_SQLCommands* SQLCommands() const;
  bool IgnoreSQLError() const { return GetPVBoolean(IgnoreSQLErrorIdent); }
  void SetIgnoreSQLError(bool value) { SetPVBoolean(IgnoreSQLErrorIdent, value); }
  TGClass_SQLParamsDef* SQLParamsDef() const;
};

// Class ID 1705.
class TGClass_PublicationWebConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StyleDescriptionIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 11131

  std::string StyleDescription() const { return GetPVString(StyleDescriptionIdent); }
  void SetStyleDescription(std::string_view value) { SetPVString(StyleDescriptionIdent, value); }
};

// The ID placeholders of a text replaced for a node; empty for a web request, which has none.
using TParseIDs = std::function<std::string(std::string_view)>;

// Class ID 1193: items 1 and 2 are the element's; its stored form is the one it had before it
// was an element.
class TGClass_PublicationElementSQLExecute : public TGClass_PublicationElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SQLExecuteIdent = 6, ProceedChildsIdent, SelectDataIdent, UserRestrictionsIdent, WebConfigIdent };

  void InitProperties() override;
  // Name, or 2287 when it is empty.
  std::string GetUserClassName() const override;

  bool ProceedChilds() const { return GetPVBoolean(ProceedChildsIdent); }
  void SetProceedChilds(bool value) { SetPVBoolean(ProceedChildsIdent, value); }
  bool SelectData() const { return GetPVBoolean(SelectDataIdent); }
  void SetSelectData(bool value) { SetPVBoolean(SelectDataIdent, value); }

  TGClass_SQLExecute* SQLExecute() const;
  TGClass_UserRestrictions* UserRestrictions() const;
  TGClass_PublicationWebConfig* GetWebConfig() const;

  // Whether a web user may run it: true when its restrictions are switched off, else by the
  // user's name and groups.
  bool WebUserAllowed(std::string_view AUserName) const;
  // The web configuration's style text.
  std::string StyleDescription() const;
  // The statement for the database's engine with the owner before every listed table; ID
  // placeholders and parameter names stay. Raises 10335 when the engine has no statement.
  std::string PrepareForWebExecute(TGClass_Database& ADatabase) const;
  // The same for an engine and owner, without a database.
  std::string PrepareForWebExecute(TVDO_ProviderType AProviderType, std::string_view ADBOwner) const;

  // Target becomes a copy of the table list, each name with the node's IDs.
  void CopyParsedTableNames(TGClass_GQTables& Target, const TParseIDs& AParseIDs) const;
  // The command's text for a node (both roads): the owner before every listed table (the names
  // with the node's IDs), then the node's IDs in the text.
  std::string SQLTextFor(const TGClass_SQLCommand& ACommand, std::string_view ADBOwner,
                         const TParseIDs& AParseIDs) const;

  // Runs the element inside a user publication: nothing without a statement for the engine;
  // with ProceedChilds once per child node, answering false when the run or the request was
  // cancelled after a child. Raises 10334 for a user it does not admit, before anything runs.
  bool Execute(TGClass_Database* Database, TPublicationNode* VOMClass) override;
  // One run of the statement for a node; nothing outside a running user-configured method.
  // An error is passed on unless IgnoreSQLError: then it goes to the log as a warning.
  void ExecuteForNode(TGClass_Database& Database, const TGClass_SQLCommand& Command, TPublicationNode* Node);
  // Whether the element may run in a publication: its restrictions off, or the request's login
  // admitted. The server has no desktop login: outside a request nobody is admitted.
  bool RunUserAllowed() const;
  // 10334 naming the element unless RunUserAllowed.
  void CheckRunUserAllowed() const;
};

// The parameter definitions of a publication run: the publication's own, then those of its
// active SQL elements, in element order.
TSQLParamsDefs CollectSQLParamsDefs(const TGClass_Publication& APublication);

// The node's IDs for its statements: the project ID and INVID pass the object-ID rule (5931)
// before they enter SQL text; empty without a node.
TParseIDs StatementIDParser(const TPublicationNode* ANode);

// Offers the classes for their class IDs.
void ProvidePublicationClasses();

}  // namespace varnik
