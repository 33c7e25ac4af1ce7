// Boreholes for the AGS export's tests: an object type with a general-data table holding
// "LONGNAME" and a ground-description table, and objects stored with layers and sub-layers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "database/model/Database.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "exchange/exports/AGSExport.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik::ags_test {

inline constexpr const char* kProject = "PRJ001";
inline constexpr std::string_view kGroundType = "BOHRG";
inline constexpr std::string_view kGroundTable = "BOHRGUGL";

struct TSubLayer {
  double Top;
  double Bottom;  // negative: described at its top only
  const char* Description;
};

// A layer gives no top; only its bottom goes to AddLayer, in the order of the list.
struct TLayer {
  double Bottom;
  const char* GroundUnit;
  const char* Description;
  std::vector<TSubLayer> SubLayers;
};

// Opens ADatabase with the borehole type.
inline void OpenWithBoreholeType(TGClass_Database& ADatabase) {
  using namespace stored_object_detail;
  auto source = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      source->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kGroundType);
  objectType->SetOptions(3);
  objectType->AddCoreTableDescriptor("BOHRGGEN");
  objectType->AddCoreTableDescriptor(kGroundTable);
  AddTable(*source, "BOHRGGEN", 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "VARNIKGUID"});
  AddTable(*source, kGroundTable, 2, {"LOCID", "RECID", "DEPTH"}, kIsClassData);
  // A fatal gtest failure leaves only the function it occurs in, so a caller that must stop as
  // well has to wrap its own call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(ADatabase, kGroundType, *source));
}

// Object AID ("B" + AID) with one borehole of these layers.
inline void StoreBorehole(TGClass_Database& ADatabase, std::uint32_t AID, const std::string& ALongName,
                          const std::vector<TLayer>& ALayers) {
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_InitialisationNewInProject(kProject, AID, *ADatabase.ObjectTypeDefinitions, kGroundType);
  // The three zeros are fixed text, not padding: AID 7 gives "PRJ0010007" and AID 12 gives
  // "PRJ00100012".
  object->Params()->SetINVID(std::string(kProject) + "000" + std::to_string(AID));
  object->CreateDate = "20260105";
  AddStoredRecord(*object, "BOHRGGEN", 1, {{"SHORTNAME", "B" + std::to_string(AID)}, {"LONGNAME", ALongName}});
  TGClass_Table* table = object->TABLES_TableNeeded(kGroundTable);
  // The cast gives null when the table's class data is of another type; the assertion then ends
  // the function before anything is saved.
  auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->TableClassData());
  ASSERT_NE(ground, nullptr);
  auto* borehole = static_cast<TGClass_UGL_Borehole*>(
      ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
  for (const TLayer& layer : ALayers) {
    TGClass_UGL_Layer* added = borehole->LayerData()->AddLayer(layer.Bottom);
    added->SetGroundUnit(layer.GroundUnit);
    added->SetDescription(layer.Description);
    for (const TSubLayer& sub : layer.SubLayers) {
      auto* subLayer = static_cast<TGClass_UGL_SubLayer*>(
          added->UGL_SubLayers()->AddClassToCollection(TGClass_UGL_SubLayer::StaticVarnikClass()));
      subLayer->SetTop(sub.Top);
      subLayer->SetTopDefined(true);
      // A bottom of 0 still counts as a bottom. {1.5, -1} sets top 1.5 and the at-flag and leaves
      // the bottom unset; {1.5, 2.0} clears the at-flag and defines both depths.
      if (sub.Bottom < 0) {
        subLayer->SetAtDefined(true);
      } else {
        subLayer->SetAtDefined(false);
        subLayer->SetBottom(sub.Bottom);
        subLayer->SetBottomDefined(true);
      }
      subLayer->SetDescription(sub.Description);
    }
  }
  object->TABLES_SetAllUpdStatus();
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  records->OBJECT_LOCREGCmd(ADatabase, *object, sql::tecmd_insert);
  records->OBJECT_SaveData(ADatabase, *object, TPJO_SaveLOCOptions{});
}

// An executed query of these objects ("B" + ID).
inline std::unique_ptr<TGClass_GQQuery> QueryOf(const std::vector<std::int32_t>& AObjects) {
  // Nothing is searched in the database: the result list is filled by hand and Executed is set, so
  // a number that was never stored is listed too.
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  for (std::int32_t id : AObjects)
    query->QueryResult()->Objects()->AddLocationObject(kProject, id, "B" + std::to_string(id));
  query->Executed = true;
  return query;
}

// A node of these objects with the AGS method made on it as the node's methods make it.
struct TAGSMethodOnNode {
  // The order of these members matters, as they are destroyed in reverse: Methods points to Node,
  // and Node points to Query and does not own it. The struct must also stay where it is after
  // Make, because the method keeps the address of Node.
  std::unique_ptr<TGClass_GQQuery> Query;
  TStandInPublicationNode Node;
  std::unique_ptr<TGClass_PublicationMethods> Methods;

  // The returned method belongs to Methods; a second call replaces Query and Methods, which ends
  // the life of the method returned before.
  TGClass_PublicationMethodExportAGS& Make(TGClass_Database& ADatabase, const std::vector<std::int32_t>& AObjects,
                                           std::uint16_t ANodeClass = kTVOMDB_ObjectQueryClassID) {
    Query = QueryOf(AObjects);
    Node.FClassID = ANodeClass;
    Node.FDatabase = &ADatabase;
    Node.FExecutedQuery = Query.get();
    Methods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
    auto* method = static_cast<TGClass_PublicationMethodExportAGS*>(
        Methods->AddClassToCollection(TGClass_PublicationMethodExportAGS::StaticVarnikClass()));
    method->Database = &ADatabase;
    method->VOMClass = &Node;
    // Comes last, so that the method already has its database and a fully filled node when it
    // initialises.
    method->InitMethod();
    return *method;
  }
};

}  // namespace varnik::ags_test
