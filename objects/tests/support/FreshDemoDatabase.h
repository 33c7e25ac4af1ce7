// A fresh demonstration database on SQLite, filled by the demonstration's own builders, and its
// objects loaded by short name as a graphic loads them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/VDODatabase.h"

namespace varnik {

class TFreshDemoDatabase {
 public:
  // ADatabase: a closed database on an empty SQLite file.
  explicit TFreshDemoDatabase(std::unique_ptr<TGClass_Database> ADatabase) : FDatabase(std::move(ADatabase)) {
    RegisterDemoObjects();
    EXPECT_TRUE(FDatabase->VarnikOpen(true, "", true));
    FillDemoDatabase(*FDatabase);
  }
  ~TFreshDemoDatabase() { FDatabase->VarnikClose(); }
  TFreshDemoDatabase(const TFreshDemoDatabase&) = delete;
  TFreshDemoDatabase& operator=(const TFreshDemoDatabase&) = delete;

  TGClass_Database& Database() const { return *FDatabase; }

  // The object of that short name, loaded with its database.
  std::unique_ptr<TGClass_VarnikObject> Load(std::string_view AShortName) const {
    std::string projectID;
    std::int32_t locationID = 0;
    EXPECT_TRUE(FindDemoObject(*FDatabase, AShortName, projectID, locationID)) << AShortName;
    auto object = TGClass_VarnikObject::Database_Create(FDatabase.get());
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_LoadData(*FDatabase, *object, projectID, static_cast<std::uint32_t>(locationID));
    return object;
  }

 private:
  std::unique_ptr<TGClass_Database> FDatabase;
};

}  // namespace varnik
