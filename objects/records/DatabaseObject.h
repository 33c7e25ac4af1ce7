// The database object (class 1068): a self-contained, comparable image of one location object as
// stored, with its identity, a copy of its definitions, the measurement description its
// investigation types need and its data tables; merged with a changed version and given back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/util/BoreholeTypes.h"
#include "model/tables/Table.h"

namespace varnik {

class TGClass_Database;
class TGClass_MeasurementDescription;
class TGClass_MesdataInvidList;
class TGClass_ObjectTypeDefinitions;
class TGClass_Record;
class TGClass_Tables;
class TGClass_VarnikObject;
class TGClass_VarnikObjectParams;

class TGClass_DatabaseObject : public TG_Varnik, public IVarnikObject {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamsIdent = 1, ObjectTypeDefinitionsIdent, MeasurementDescriptionIdent, DataTablesIdent };

  TGClass_DatabaseObject();
  ~TGClass_DatabaseObject() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  void SetUserClassName(const std::string& value) override;
  void TreeViewUI_CreateChildNodes() override;

  // ---- IVarnikObject: tables taken over from a cache-sharing object find their structures in
  // the definitions copy ----
  TGClass_TableStructure* FindCachedDataStructure(std::string_view ADescriptor) override;
  void GENDATA_UpdateRecordFromGrid(TG_Varnik*, TG_Varnik*, TG_Varnik*) override {}

  TGClass_VarnikObjectParams* Params() const;
  TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const;
  TGClass_MeasurementDescription* MeasurementDescription() const;
  TGClass_Tables* DataTables() const;
  // Item 1 of the first object type of the definitions; empty without one.
  std::string ObjectDescriptor() const;

  // Fills the object once from a loaded location object, which gives up the tables taken over.
  void Build(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& VarnikObject);
  // The measurements of the object's INVIDs (types 1, 9, 8) into FLoadedMeasurements.
  void CheckLoadMeasurements(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& VarnikObject);
  void CheckAddMeasurements(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& VarnikObject,
                            std::int32_t TableType, TGClass_Record& DestinationRecord);
  void AddObjectTables(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& VarnikObject, std::int32_t TableType);
  // True when the register table was taken over with its detail tables.
  bool AddDetailData(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& AVarnikObject,
                     std::int32_t AMasterTabType, std::int32_t ADetailTabType, TCategorieTableType ATableCategorie);

  // ---- Comparison ----
  void Compare_Reduce();
  void Compare_HandleAllChanges(TGClass_DatabaseObject& MyChangedVersion);
  void Compare_HandleSimpleTable(TGClass_Table& ATable_orininally, TGClass_Table& ATable_Modified);
  // Gives the tables back to a location object for saving.
  void SyncBack(TGClass_VarnikObject& VarnikObject);

  std::string FDisplayName;
  // Run-time: the measurements CheckAddMeasurements attaches to the records as type-36 tables.
  std::unique_ptr<TGClass_MesdataInvidList> FLoadedMeasurements;
};

void ProvideDatabaseObjectClass();

}  // namespace varnik
