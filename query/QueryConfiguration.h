// The configuration of an object query: its requirements, the options of a system query and
// the object-manager options with the method lists that hide methods.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "query/QueryTypes.h"

namespace varnik {

class TGClass_IDList;
class TGClass_StringList;

// The options of a system query (gqgqt_SysExecute), class ID 430.
class TGClass_GQConfigSysExecute : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ParentNodeTypeIdent = 1,
    NodeConditionsIdent,
    OnlyIfResultsExistsIdent,
    OrderIDIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3488
  std::uint16_t GetClassChangeMsg() const override { return 305; }

  TGQ_QueryParentNodeType ParentNodeType() const {
    return static_cast<TGQ_QueryParentNodeType>(GetPVByte(ParentNodeTypeIdent));
  }
  void SetParentNodeType(TGQ_QueryParentNodeType value) { SetPVByte(ParentNodeTypeIdent, value); }
  TGClass_StringList* NodeConditions() const;
  bool OnlyIfResultsExists() const { return GetPVBoolean(OnlyIfResultsExistsIdent); }
  void SetOnlyIfResultsExists(bool value) { SetPVBoolean(OnlyIfResultsExistsIdent, value); }
  std::int32_t OrderID() const { return GetPVInt32(OrderIDIdent); }
  void SetOrderID(std::int32_t value) { SetPVInt32(OrderIDIdent, value); }
};

// The object-manager options of a query, class ID 571.
class TGClass_GQConfigVOM : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    AllowOpenChildNodesIdent = 1,
    DetailsForChildsNodesIdent,
    MethodListQueryIdent,
    MethodListResultObjectsIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5814
  std::uint16_t GetClassChangeMsg() const override { return 305; }

  bool AllowOpenChildNodes() const { return GetPVBoolean(AllowOpenChildNodesIdent); }
  void SetAllowOpenChildNodes(bool value) { SetPVBoolean(AllowOpenChildNodesIdent, value); }
  bool DetailsForChildsNodes() const { return GetPVBoolean(DetailsForChildsNodesIdent); }
  void SetDetailsForChildsNodes(bool value) { SetPVBoolean(DetailsForChildsNodesIdent, value); }
  TGClass_IDList* MethodListQuery() const;
  TGClass_IDList* MethodListResultObjects() const;

  // An empty list hides nothing; a non-empty one shows only the methods it names.
  bool IsHiddenQueryMethod(std::uint32_t methodVUID) const;
  bool IsHiddenResultObjectsMethod(std::uint32_t methodVUID) const;
};

// The configuration of a query, class ID 423.
class TGClass_GQConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { QueryConditionsIdent = 1, ConfigSysExecuteIdent, ConfigVOMIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3477
  std::uint16_t GetClassChangeMsg() const override { return 305; }
  // Shown as a comparison when the requirements differ in their items from their counterpart.
  bool GetDisplayCompareFrame() const override;

  TGClass_StringList* QueryConditions() const;
  TGClass_GQConfigSysExecute* ConfigSysExecute() const;
  TGClass_GQConfigVOM* ConfigVOM() const;
};

// Offers the configuration classes for their class IDs and registers their JSON names once.
void ProvideQueryConfigurationClasses();

}  // namespace varnik
