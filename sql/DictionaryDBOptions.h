// The two persistent classes of a dictionary registration that the SQL layer keeps: the database
// option of a dictionary held in a table, and the link to additional information on a code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1429. Item 1 is a TGClass_GQWhere (class ID 412) of the query model; without the query
// library it is the pass-through placeholder, which keeps what was stored.
class TGClass_DRI_DBOption : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GQWhereIdent = 1, VisibleConditionIdent = 2, ReloadTableStructureNameIdent = 3 };

  void InitProperties() override;

  // The where clause with which a dictionary held in a database table is read (item 1).
  TG_Varnik* GetGQWhere() const;
  std::string VisibleCondition() const { return GetPVString(VisibleConditionIdent); }
  void SetVisibleCondition(std::string_view value) { SetPVString(VisibleConditionIdent, value); }
  std::string ReloadTableStructureName() const { return GetPVString(ReloadTableStructureNameIdent); }
  void SetReloadTableStructureName(std::string_view value) { SetPVString(ReloadTableStructureNameIdent, value); }
};

// Class ID 1431.
class TGClass_DRIL_LinkInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LinkInfoBaseURLIdent = 1, UseLinkInfoIdent = 2 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 10548

  std::string LinkInfoBaseURL() const { return GetPVString(LinkInfoBaseURLIdent); }
  void SetLinkInfoBaseURL(std::string_view value) { SetPVString(LinkInfoBaseURLIdent, value); }
  bool UseLinkInfo() const { return GetPVBoolean(UseLinkInfoIdent); }
  void SetUseLinkInfo(bool value) { SetPVBoolean(UseLinkInfoIdent, value); }

  // LinkInfoBaseURL + "DictionaryItemInfo?Dictionary=" + ADicDesc + "&Code=" + ACode; the
  // values go in as they stand, as the pages that answer expect them.
  std::string GetURL(std::string_view ADicDesc, std::string_view ACode) const;
};

// Offers both classes for their class IDs and registers their JSON names (once).
void ProvideDictionaryDBOptionClasses();

}  // namespace varnik
