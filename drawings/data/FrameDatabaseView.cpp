// A frame's database as the elements, pictures and links ask it: documents, definitions,
// frame query results and the connection's login.
#include "drawings/data/FrameDatabaseView.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

class TFrameDatabaseView final : public IFrameDatabase {
 public:
  explicit TFrameDatabaseView(TGClass_Database& ADatabase) : FDatabase(ADatabase) {}

  TG_Varnik& DatabaseObject() const override { return FDatabase; }
  TGClass_Database* ModelDatabase() const override { return &FDatabase; }

  bool ConnectionOpen() const override {
    return FDatabase.VDODatabase != nullptr && FDatabase.VDODatabase->Connected();
  }

  TG_Varnik* ObjectTypeDefinitions() const override { return FDatabase.ObjectTypeDefinitions.get(); }

  bool HasDocumentTables() const override { return FDatabase.HasDocumentTables; }

  void ReadDocumentsOfObject(TGClass_DocumentsOfObject& AOwner) const override {
    TDocumentStore store(FDatabase);
    store.DOCUMENTS_ReadDocumentsOfObject(AOwner);
  }

  std::vector<std::string> DocumentRoots() const override { return TDocumentStore(FDatabase).DocumentRoots(); }

  void PrepareDocumentForDisplay(TGClass_DocumentItem& AItem) const override {
    TDocumentShow(FDatabase).DOCUMENTS_ADCPrepare(AItem, AdcPo_GraphicDisplay | AdcPo_WithoutUnLoad);
  }

  void Login(std::string& AUserName, std::string& APassword) const override {
    IFrameDatabase::Login(AUserName, APassword);
    if (FDatabase.VDODatabase == nullptr) return;
    AUserName = FDatabase.VDODatabase->DatabaseSettings().UserName();
    APassword = FDatabase.VDODatabase->DatabaseSettings().Password();
  }

  TLoadedSingleQueryResult* FrameQueryResult(const IFrameQueries& AFrameQueries, const TG_Varnik& AGQSingleQuery,
                                             TGQResultObjectType ActFrameObjectType, std::string_view ActFrameObjectID,
                                             const TStringList* AOptionalFieldList, bool UseDistinct,
                                             std::string_view AUnitSystem) const override {
    return AFrameQueries.FrameQueryResult(*this, AGQSingleQuery, ActFrameObjectType, ActFrameObjectID,
                                          AOptionalFieldList, UseDistinct, AUnitSystem);
  }

 private:
  TGClass_Database& FDatabase;  // the view's only state
};

}  // namespace

IFrameDatabase* FrameDatabaseView(TGClass_Database* ADatabase) {
  if (ADatabase == nullptr) return nullptr;
  // Pictures are drawn outside the request lock, so the views are made under a lock of their own.
  // A database made at the address of a freed one gets the same view, which then points at it.
  static std::mutex GViewsLock;
  static std::unordered_map<const TGClass_Database*, std::unique_ptr<TFrameDatabaseView>> GViews;
  const std::lock_guard<std::mutex> guard(GViewsLock);
  std::unique_ptr<TFrameDatabaseView>& view = GViews[ADatabase];
  if (view == nullptr) view = std::make_unique<TFrameDatabaseView>(*ADatabase);
  return view.get();
}

}  // namespace varnik
