// A location object of a small definitions set for the tests of general data and INVIDs: two
// general-data tables, filters, samples, well elements and links, with test records.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseClasses.h"
#include "model/tables/TableData.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

inline void ProvideGeneralDataObjectClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
}

inline constexpr std::string_view kTestObjectType = "BOHRUNG";

// A record appended to the object's table of that descriptor (made when missing), state read.
inline TGClass_Record* AddTestRecord(TGClass_VarnikObject& AObject, std::string_view ADescriptor,
                                     const std::vector<std::pair<std::string, std::string>>& AValues) {
  TGClass_Table* table = AObject.TABLES_TableNeeded(ADescriptor);
  TGClass_Record* record = table->GetTableData()->AppendRecord(table->RecordCount() + 1, false);
  for (const auto& [field, value] : AValues) record->SetValue(table->FindFieldIndex(field), value);
  return record;
}

class TGeneralDataObjectTest : public TDefinitionsTest {
 protected:
  explicit TGeneralDataObjectTest(std::string_view prefix)
      : TDefinitionsTest(prefix, &ProvideGeneralDataObjectClasses) {}

  // "BOHRUNG": general data in GEN1 (the main table) and GEN2, filters (8), samples (9), well
  // elements (6) and links (12). INVID and the point names sit at the same places in filters
  // and samples; link INVIDs at positions 2 and 3.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> GeneralDataDefinitions() {
    auto definitions = NewDefinitions();
    AddType(*definitions, kTestObjectType, {"GEN1", "GEN2", "FILTER", "PROBE", "ELEMENT", "LINKS"});
    TGClass_TableStructure* main = AddTable(*definitions, "GEN1", 1,
                                            {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "XCOORD", "YCOORD", "ZCOORDB",
                                             "ARNUM", "TK25", "VARNIKGUID", "ALIAS"});
    main->GetDescription()->SetTab_InvestigationType("LOC");
    main->GetFieldDefs()->FindFieldDef("SHORTNAME")->SetField_Def("KB");
    AddTable(*definitions, "GEN2", 1, {"PRJ_ID", "LOCID", "ALIAS", "EPSG", "VARNIKGUID", "XCOORD"});
    const std::vector<std::string> points = {"PRJ_ID", "LOCID", "INVID", "INVNAME", "INVZBEG", "INVZEND", "KIND"};
    AddTable(*definitions, "FILTER", 8, points)->GetDescription()->SetTab_InvestigationType("FIL");
    AddTable(*definitions, "PROBE", 9, points)->GetDescription()->SetTab_InvestigationType("PRB");
    AddTable(*definitions, "ELEMENT", 6, {"PRJ_ID", "LOCID", "INVID"})
        ->GetDescription()
        ->SetTab_InvestigationType("ELE");
    AddTable(*definitions, "LINKS", 12, {"PRJ_ID", "LOCID", "OWNINV", "LINKINV"});
    return definitions;
  }

  // An object of "BOHRUNG" owning its definitions, without a database.
  std::unique_ptr<TGClass_VarnikObject> NewObject(std::string_view AProjectID = "PRJ001",
                                                  std::uint32_t ALocationID = 12) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation(AProjectID, ALocationID, *FDefinitions, kTestObjectType);
    return object;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = GeneralDataDefinitions();
};

}  // namespace varnik
