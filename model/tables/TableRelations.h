// Table relations: how each physical table of a query over an object type joins to the
// location registry; the query preparation of the query model fills them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;

// The depth of a table in the join; the ordinals are stored.
enum TJoinLevel : std::uint8_t { jl_Main, jl_Level1, jl_Level2, jl_Level3 };

// One physical table and its keys (class ID 1245).
class TGClass_TableRelation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableNameIdent = 1, JoinLevelIdent, PK1Ident, PK2Ident, FK1Ident, FK2Ident };

  void InitProperties() override;

  std::string TableName() const { return GetPVString(TableNameIdent); }
  void SetTableName(std::string_view value) { SetPVString(TableNameIdent, value); }
  TJoinLevel GetJoinLevel() const;
  void SetJoinLevel(TJoinLevel value);
  std::string PK1() const { return GetPVString(PK1Ident); }
  void SetPK1(std::string_view value) { SetPVString(PK1Ident, value); }
  std::string PK2() const { return GetPVString(PK2Ident); }
  void SetPK2(std::string_view value) { SetPVString(PK2Ident, value); }
  std::string FK1() const { return GetPVString(FK1Ident); }
  void SetFK1(std::string_view value) { SetPVString(FK1Ident, value); }
  std::string FK2() const { return GetPVString(FK2Ident); }
  void SetFK2(std::string_view value) { SetPVString(FK2Ident, value); }
};

// The relations of one query (class ID 1246).
class TGClass_TableRelations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_TableRelation* Relation(std::int32_t index) const;  // null outside the list
  TGClass_TableRelation* AddRelation();
  // The first relation whose TableName is exactly Prefix_LOC + "LOCREG"; null when none.
  TGClass_TableRelation* GetRelation_LOCREG() const;

  // Not stored: the table prefix followed by "_LOC_" ("VARNIK_LOC_").
  std::string Prefix_LOC;
};

}  // namespace varnik
