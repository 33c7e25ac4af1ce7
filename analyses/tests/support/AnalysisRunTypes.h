// The analysis object types of the run tests and the result-file fuzz target (no test framework
// here): generators and results with their option rows, class data in the general data, the
// message table, data sequences and XY data; ground models; post-processing executions with
// their relation table; and foundations unless left out.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

inline constexpr std::string_view kRunProject = "P00001";

namespace analysis_run_detail {

constexpr std::uint32_t kMainTable = 1U;
constexpr std::uint32_t kIsClassData = 1U << 10;

inline void AddRunTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                        std::initializer_list<std::string_view> fields, std::uint32_t options = 0) {
  TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
  structure->GetDescription()->SetTab_Type(kind);
  structure->GetDescription()->SetTab_Opt(options);
  std::uint16_t count = 1;
  for (const std::string_view field : fields) {
    // The data-sequence depth has the stored dimension the registration checks: 20,4.
    const bool depth = field == "DEPTH";
    const bool number = field == "LOCID" || field == "RECID" || field == "SNDID" || field == "GCLASSID" ||
                        field == "OBJECTOPT";
    const bool blob = field == "SNDDATA" || field == "GCLASSDATA";
    // A stored structure needs a long name for each field: its field name here.
    structure->GetFieldDefs()->AddField(field, blob ? "B" : (number || depth) ? "N" : "C",
                                        depth ? 20 : number ? 10 : blob ? 0 : 60, depth ? 4 : 0, count++, 0, field);
  }
}

}  // namespace analysis_run_detail

// AWithFoundations false leaves "G1GRACTN" out: creating a foundation result then fails.
inline std::unique_ptr<TGClass_ObjectTypeDefinitions> AnalysisRunDefinitions(bool AWithFoundations) {
  using namespace analysis_run_detail;
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  std::vector<std::string> types{"G1GRANLY", "G1GRGRM", "G1GRPANL"};
  if (AWithFoundations) types.push_back("G1GRACTN");
  for (const std::string& type : types) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(type);
    objectType->SetOptions(3);
    // The general data hold the class data, as the analysis object types have them.
    for (const std::string& table : {type, std::string("G1GROOPT")}) objectType->AddCoreTableDescriptor(table);
    AddRunTable(*definitions, type, 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "RESOBJNAME", "GCLASSID", "GCLASSDATA"},
                kIsClassData);
    // The investigation type makes the objects' INVIDs, by which requests name them.
    definitions->FindDefinitionsCoreStructure(type)->GetDescription()->SetTab_InvestigationType("LOC");
    if (type == "G1GRPANL") {
      objectType->AddCoreTableDescriptor("G1PCAREL");
      AddRunTable(*definitions, "G1PCAREL", 3, {"LOCID", "RECID", "CONSANGUID", "ANTYPEGUID"});
    }
    if (type != "G1GRANLY") continue;
    // Stored names are short: table descriptors have at most eight characters, field names ten.
    for (const char* table : {"G1GRWAER", "G1GRSEQR", "G1GRSEQV", "G1GRDYDA"})
      objectType->AddCoreTableDescriptor(table);
    AddRunTable(*definitions, "G1GRDYDA", 37, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"}, kIsClassData);
    AddRunTable(*definitions, "G1GRWAER", 3, {"LOCID", "RECID", "TYPE", "CATEGORY", "MESSAGE", "ID", "ANALYSGUID"});
    AddRunTable(*definitions, "G1GRSEQR", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "SNDDATA", "PARDESC"},
                kMainTable);
    AddRunTable(*definitions, "G1GRSEQV", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
  }
  AddRunTable(*definitions, "G1GROOPT", 1, {"LOCID", "RECID", "OBJECTGUID", "PARENTGUID", "OBJECTOPT", "ANTYPEGUID"});
  return definitions;
}

}  // namespace varnik
