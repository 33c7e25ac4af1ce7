// The first record of a frame query's current-frame result, for the portal links of elements.
#include "drawings/data/PortalLinkRecords.h"

#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/PortalLinkModel.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "query/LoadedResults.h"

namespace varnik {

namespace {

class TPortalLinkRecords final : public IPortalLinkRecordSource {
 public:
  bool FirstFrameQueryRecord(const IFrameDatabase& ADatabase, const IFrameQueries& AFrameQueries,
                             const TG_Varnik& ASourceQuery, TGQResultObjectType AObjectType, std::string_view AObjectID,
                             std::string_view AUnitSystem, TG_Varnik*& ATableStructure,
                             TG_Varnik*& ARecord) const override {
    ATableStructure = nullptr;
    ARecord = nullptr;
    // No optional fields, not distinct, no value conversion: the frame query keeps the result.
    const TLoadedSingleQueryResult* result =
        ADatabase.FrameQueryResult(AFrameQueries, ASourceQuery, AObjectType, AObjectID, nullptr, false, AUnitSystem);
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
