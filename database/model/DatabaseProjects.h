// The projects opened in a database: the projects cache of an open database, its entries, and
// a plain collection of project parameters.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_ProjectParams;
class TGClass_PrjDefItems;
class TCollectionOptions;

// Class ID 1071: one opened project. Item 1 ProjectParams (class 139); its stored and default
// queries are run-time only.
class TGClass_DatabaseProject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DatabaseProject();
  ~TGClass_DatabaseProject() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetDescriptor() const override;  // PrjID

  TGClass_ProjectParams* ProjectParams() const;
  TGClass_PrjDefItems* ProjectQueries() const { return FProjectQueries.get(); }
  // The name of the database the entry belongs to; PrjDatabaseName without one.
  std::string DatabaseName() const;
  std::string ProjectID() const;
  std::string ProjectName() const;
  // "1," + database + "," + project ID + "," + name [+ "," + alias].
  std::string PROJECT_CreateString(bool& HasName) const;
  // The largest LOCID of the project + 1 (1 without any); -1 without a database.
  std::int32_t OBJECT_GetFirstFreeID() const;

 private:
  std::unique_ptr<TGClass_PrjDefItems> FProjectQueries;
};

// Class ID 1180: the projects opened in one database (item 4 of TGClass_Database).
class TGClass_DatabaseProjectsCache : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // The first entry whose ProjectID equals PrjID ignoring case, or null.
  TGClass_DatabaseProject* FindProject(std::string_view PrjID) const;
  std::int32_t ProjectCount() const;
  TGClass_DatabaseProject* Project(std::int32_t index) const;
};

// Class ID 1072: a collection of project parameters.
class TGClass_DatabaseProjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_ProjectParams* FindProjectParams(std::string_view PrjID) const;
};

void ProvideDatabaseProjectClasses();

}  // namespace varnik
