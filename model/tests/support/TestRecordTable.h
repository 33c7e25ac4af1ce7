// The owning table that record tests give their records: a table structure of the kind and
// fields asked for and the table data that holds the rows; with the classes such tests need.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"

namespace varnik {

inline void ProvideRecordTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
}

class TTestRecordTable : public TG_Varnik, public IVarnikRecordTable {
 public:
  // Fields by name and type: "N" fields are 20.4, the others text of textLength.
  TTestRecordTable(std::uint16_t kind, std::initializer_list<std::pair<const char*, const char*>> fields,
                   std::int32_t textLength = 10) {
    Structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    Structure->GetDescription()->SetTab_Type(kind);
    for (const auto& [name, type] : fields) {
      const bool number = std::string_view(type) == "N";
      Structure->GetFieldDefs()->AddField(name, type, number ? 20 : textLength, number ? 4 : 0);
    }
    Data = TG_Varnik::CreateWithParent<TGClass_TableData>(this);
  }
  TGClass_TableStructure* GetRecordTableStructure() const override { return Structure.get(); }
  std::int32_t FindMainRecordIndex(const TGClass_Record& /*record*/) const override { return 0; }
  TGClass_Record* Row() { return Data->AppendRecord(); }

  std::unique_ptr<TGClass_TableStructure> Structure;
  std::unique_ptr<TGClass_TableData> Data;
};

}  // namespace varnik
