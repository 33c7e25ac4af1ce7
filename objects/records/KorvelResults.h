// What deleting an analysis object needs from the records: the notice its class data takes before
// the object's rows go, and the result objects found through the option table by "PARENTGUID".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_Database;

// Class data that must act before its location object is deleted (an analysis execution
// deletes its results). The analyses library implements it.
class IObjectDeletedNotice {
 public:
  virtual ~IObjectDeletedNotice() = default;
  virtual void GObjectClassData_ObjectDeleted() = 0;
};

// Object types whose class data is told of a delete ("G1GRANLY", "G1GRPANL", ignoring case).
bool KORVEL_TellsOfDelete(std::string_view ADescriptor);

struct TKorvelResultRow {
  std::int32_t LocationID = 0;
  std::string ObjectGUID;
};

// Whether an option row names AParentGUID as its "PARENTGUID" (bound).
bool KORVEL_HasResults(TGClass_Database& ADatabase, std::string_view AParentGUID);
// The option rows whose "PARENTGUID" is AParentGUID, in the order read (bound).
std::vector<TKorvelResultRow> KORVEL_ReadResults(TGClass_Database& ADatabase, std::string_view AParentGUID);

}  // namespace varnik
