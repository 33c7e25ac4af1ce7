// The elements' data services on their records, the configured databases, the document store and
// the frame queries.
#include "drawings/data/ElementDataAccess.h"

#include <memory>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/PictureElementServices.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/Record.h"
#include "query/FrameQuery.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

class TElementDataAccess final : public IElementDataServices {
 public:
  std::unique_ptr<IFrameObjectView> ObjectView(std::unique_ptr<IFrameObjectView> AObject) const override {
    return AObject;
  }

  void ClearRecord(TG_Varnik& ARecord) const override {
    if (auto* record = dynamic_cast<TGClass_Record*>(&ARecord)) record->Clear();
  }

  TG_Varnik* DatabaseObjectTypeDefinitions(TG_Varnik& ADatabase) const override {
    auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
    return database != nullptr ? database->ObjectTypeDefinitions.get() : nullptr;
  }

  void ProjectNeeded(TGClass_ProjectParams& AProjectParams) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->ProjectNeeded(AProjectParams, {prnop_AllowChooseDB});
  }

  bool CheckChooseDatabaseName(TGClass_ProjectParams& AProjectParams) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    return databases != nullptr && databases->CheckChooseDatabaseName(AProjectParams);
  }

  void DatabaseNeeded(std::string_view ADatabaseName) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->DataBaseNeed(ADatabaseName);
  }

  bool DatabaseHasDocumentTables(TG_Varnik& ADatabase) const override {
    const auto* database = dynamic_cast<const TGClass_Database*>(&ADatabase);
    return database != nullptr && database->HasDocumentTables;
  }

  void ReadDocumentsOfObject(TG_Varnik& ADatabase, TGClass_DocumentsOfObject& AOwner) const override {
    auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
    if (database == nullptr) return;
    TDocumentStore store(*database);
    store.DOCUMENTS_ReadDocumentsOfObject(AOwner);
  }

  TLoadedSingleQueryResult* FrameQueryResult(TG_Varnik& ADatabase, TG_Varnik& AFrameQuery, TG_Varnik& AGQSingleQuery,
                                             TGQResultObjectType ActFrameObjectType, std::string_view ActFrameObjectID,
                                             const TStringList* AOptionalFieldList, bool UseDistinct,
                                             std::string_view AUnitSystem) const override {
    auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
    auto* frameQuery = dynamic_cast<TGClass_GQFrameQuery*>(&AFrameQuery);
    auto* singleQuery = dynamic_cast<TGClass_GQSingleQuery*>(&AGQSingleQuery);
    if (database == nullptr || frameQuery == nullptr || singleQuery == nullptr) return nullptr;
    return frameQuery->CurrentFrameResultNeeded(database, *singleQuery, ActFrameObjectType, ActFrameObjectID,
                                                AOptionalFieldList, UseDistinct, AUnitSystem, {});
  }
};

class TPictureElementAccess final : public IPictureElementServices {
 public:
  std::vector<std::string> DocumentRoots(TG_Varnik& ADatabase) const override {
    auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
    return database != nullptr ? TDocumentStore(*database).DocumentRoots() : std::vector<std::string>{};
  }

  void PrepareDocumentForDisplay(TG_Varnik& ADatabase, TGClass_DocumentItem& AItem) const override {
    if (auto* database = dynamic_cast<TGClass_Database*>(&ADatabase))
      TDocumentShow(*database).DOCUMENTS_ADCPrepare(AItem, AdcPo_GraphicDisplay | AdcPo_WithoutUnLoad);
  }
};

}  // namespace

IElementDataServices& ElementDataAccess() {
  static TElementDataAccess access;
  return access;
}

IPictureElementServices& PictureElementAccess() {
  static TPictureElementAccess access;
  return access;
}

}  // namespace varnik
