// The object comparison's processing object: its stored results and the pairs it connects.
#pragma once

#include <memory>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "objects/compare/CompareRecords.h"

namespace varnik {

class TGClass_VarnikCompareObjects;
class TGClass_VarnikObject;

// Class ID 1453.
class TGClass_VarnikCompareProcessing : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CompareObjectsIdent = 1 };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_VarnikCompareObjects* CompareObjects() const;
  // The messages of the last add or connect operation.
  TStringList& LoadObjectsMessages() const { return *FLoadObjectsMessages; }
  // The connected pairs; they refer to the loaded objects of the two lists without owning them.
  TCollectionSyncItems& SyncObjects() const { return *FSyncObjects; }
  // Pairs the loaded objects of the two lists in rounds over the identifying fields "VARNIKGUID"
  // (only between two databases), "BID", "LONGNAME" and "SHORTNAME": the object-type descriptor
  // + ":" + the general-data value, exact; an empty value takes no part; an object linked in one
  // round takes part in no later one, and each ident links its first destination object only.
  // True when some pair was connected.
  bool ConnectByIdentifyingFields(const std::vector<TGClass_VarnikObject*>& ADestination,
                                  const std::vector<TGClass_VarnikObject*>& ASource, bool ATwoDatabases);
  // An object that leaves its list takes its pairs along, so that none refers to a freed object.
  void ObjectLeavesList(const TG_Varnik* AObject) { FSyncObjects->RemoveItemsReferring(AObject); }

 private:
  std::unique_ptr<TStringList> FLoadObjectsMessages;
  std::unique_ptr<TCollectionSyncItems> FSyncObjects;
};

}  // namespace varnik
