// A multi-object frame for the chart collection tests: its objects, measurement list and the
// one source query "Q" a test gives; object i is the location "OBJ<i>".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/ResultObjectTypes.h"
#include "drawings/tests/support/ObjectListFrame.h"

namespace varnik {

class TChartDataMFrame : public TObjectListFrame {
 public:
  TG_Varnik* MesData = nullptr;  // not owned
  TG_Varnik* Query = nullptr;    // not owned
  TG_Varnik* GetDATA_MesData() override { return MesData; }
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override {
    return SourceName == "Q" ? Query : nullptr;
  }
  void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override {
    ObjectType = tmofot_location;
    ObjectID = "OBJ" + std::to_string(ObjectIndex);
    MesPointINVID.clear();
  }
};

}  // namespace varnik
