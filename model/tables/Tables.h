// TGClass_Tables, the data tables of a location object, looked up by descriptor.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Table;
class TStringList;
class TCollectionOptions;

// Class ID 342. The order of the tables carries no meaning.
class TGClass_Tables : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_Table* Table(std::int32_t index) const;
  // Compares TableDescriptor ignoring case (A to Z); null when none.
  TGClass_Table* FindTableByDescriptor(std::string_view Descriptor) const;
  bool HasTable(std::string_view ADescriptor) const;
  // Adds every table's StructureDescriptor; the list is not cleared.
  void GetTableDescriptors(TStringList& AList) const;
  void DeleteTableByDescriptor(std::string_view Descriptor);

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void TreeViewUI_CreateChildNodes() override;
};

}  // namespace varnik
