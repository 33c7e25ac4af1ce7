// The first record of a frame query's current-frame result, for the portal links of elements.
#include "drawings/data/PortalLinkRecords.h"

#include "database/model/Database.h"
#include "graphics/elements/PortalLinkModel.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "query/FrameQuery.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

class TPortalLinkRecords final : public IPortalLinkRecordSource {
 public:
  bool FirstFrameQueryRecord(TG_Varnik& ADatabase, TG_Varnik& AFrameQuery, TG_Varnik& ASourceQuery,
                             TGQResultObjectType AObjectType, std::string_view AObjectID, std::string_view AUnitSystem,
                             TG_Varnik*& ATableStructure, TG_Varnik*& ARecord) const override {
    ATableStructure = nullptr;
    ARecord = nullptr;
    auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
    auto* frameQuery = dynamic_cast<TGClass_GQFrameQuery*>(&AFrameQuery);
    auto* sourceQuery = dynamic_cast<TGClass_GQSingleQuery*>(&ASourceQuery);
    if (database == nullptr || frameQuery == nullptr || sourceQuery == nullptr) return false;
    const TLoadedSingleQueryResult* result = frameQuery->CurrentFrameResultNeeded(
        database, *sourceQuery, AObjectType, AObjectID, nullptr, false, AUnitSystem, TConvertValuesOptions{});
    const TGClass_Table* table = result != nullptr ? result->ResultTable.get() : nullptr;
    if (table == nullptr || table->RecordCount() == 0) return false;
    ATableStructure = table->TableStructure();
    ARecord = table->GetRecord(0);
    return true;
  }
};

}  // namespace

IPortalLinkRecordSource& DrawingPortalLinkRecords() {
  static TPortalLinkRecords records;
  return records;
}

}  // namespace varnik
