// The object comparison's processing object: its stored results and the pairs it connects.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/model/ClassCompare.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "objects/compare/CompareRecords.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

class TGClass_Database;
class TGClass_LoadedVarnikObject;
class TGClass_LoadedVarnikObjects;
class TGClass_Record;
class TGClass_Table;
class TGClass_UGL_Boreholes;
class TGClass_VarnikCompareElement;
class TGClass_VarnikCompareElementClass;
class TGClass_VarnikCompareElementRecord;
class TGClass_VarnikCompareElementTable;
class TGClass_VarnikCompareObject;
class TGClass_VarnikCompareObjects;
class TGClass_VarnikObject;
class TVOM_Elementar;

enum TAddObjectsTarget : std::uint8_t { aot_Destination, aot_Source };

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

  // ---- The two lists ----
  TGClass_Database* DestinationDatabase() const { return FDestinationDatabase; }
  TGClass_Database* SourceDatabase() const { return FSourceDatabase; }
  TGClass_DBData_Object* DestinationDBData_Object() const { return FDestinationDBData_Object.get(); }
  TGClass_DBData_Object* SourceDBData_Object() const { return FSourceDBData_Object.get(); }
  // The loaded objects of one list, in list order.
  std::vector<TGClass_LoadedVarnikObject*> ListObjects(TAddObjectsTarget ATarget) const;
  // Adds the node's object, or the result objects of its executed object query, to the list;
  // LoadObjectsMessages says what was not added and why.
  void AddObjectsFromVOM(TVOM_Elementar& AVOMElementar, TAddObjectsTarget ATarget);
  // Adds one object of ADatabase to the list, or says in the messages why not (another
  // database, already in a list, general data as a class, a differing definition).
  void AddObject(TAddObjectsTarget ATarget, TGClass_Database& ADatabase, std::string_view AName,
                 std::string_view AProjectID, std::uint32_t ALocationID);
  // Takes the objects out of the list with their pairs; an emptied list forgets its database.
  void RemoveListObjects(TAddObjectsTarget ATarget, const std::vector<TGClass_LoadedVarnikObject*>& AObjects);
  bool AutoConnectObjects();
  TCollectionSyncItem* ManualConnectObjects(TGClass_LoadedVarnikObject* ADestinationLoadedObject,
                                            TGClass_LoadedVarnikObject* ASourceLoadedObject);
  bool SameDatabase() const { return FDestinationDatabase == FSourceDatabase; }

  // ---- Building the comparison ----
  // Compares every connected pair on fresh loads of both objects.
  void AddCompareObjects();
  void AddCompareObject(std::string_view ADestinationObjectName, TGClass_VarnikObject& ADestinationObject,
                        std::string_view ASourceObjectName, TGClass_VarnikObject& ASourceObject);

  // ---- Details and synchronisation ----
  // The element whose details were loaded (record values, a table's records), else null.
  TG_Varnik* PrepareElementDetails(TGClass_VarnikCompareObject& AVarnikCompareObject,
                                   TGClass_VarnikCompareElement& AVarnikCompareElement);
  void CloseRecordCompareView(TGClass_VarnikCompareElementRecord& AVarnikCompareRecord);
  // Frees the two objects and the two comparison results of a borehole's details.
  void CloseClassCompareView();
  TGClass_VarnikCompareResult* CompareDestinationClass() const { return FCompareDestinationClass.get(); }
  TGClass_VarnikCompareResult* CompareSourceClass() const { return FCompareSourceClass.get(); }
  void AfterUpdateRecords(TGClass_VarnikCompareElementTable& AVarnikCompareTable);
  // Applies the elements' actions to a fresh destination object and saves it; a read-only
  // destination is refused with 21100, and on any error the compare object is as before.
  void UpdateCompareObject(TGClass_VarnikCompareObject& AVarnikCompareObject,
                           const std::vector<TGClass_VarnikCompareElement*>& AUpdateElements);
  void UpdateCompareElement(TGClass_VarnikCompareElement& ACompareElement);

 private:
  TG_Varnik* PrepareClassDetails(TGClass_VarnikCompareObject& ACompareObject, TGClass_VarnikCompareElementClass& CE);
  TGClass_LoadedVarnikObjects& List(TAddObjectsTarget ATarget) const;
  TGClass_Database*& ListDatabase(TAddObjectsTarget ATarget) {
    return ATarget == aot_Destination ? FDestinationDatabase : FSourceDatabase;
  }

  TGClass_Database* FDestinationDatabase = nullptr;
  TGClass_Database* FSourceDatabase = nullptr;
  std::unique_ptr<TGClass_DBData_Object> FDestinationDBData_Object;
  std::unique_ptr<TGClass_DBData_Object> FSourceDBData_Object;
  // A borehole's details: the results refer into the two objects, so they go first.
  std::unique_ptr<TGClass_VarnikObject> FDetailDestinationVarnikClass;
  std::unique_ptr<TGClass_VarnikObject> FDetailSourceVarnikClass;
  std::unique_ptr<TGClass_VarnikCompareResult> FCompareDestinationClass;
  std::unique_ptr<TGClass_VarnikCompareResult> FCompareSourceClass;
  std::unique_ptr<TStringList> FLoadObjectsMessages;
  std::unique_ptr<TCollectionSyncItems> FSyncObjects;
};

// Shared by building the comparison and by the synchronisation.
std::vector<TGClass_Record*> TableRecords(const TGClass_Table* ATable);
TCompareTableLayout TableCompareLayout(const TGClass_Table& ATable);
// A general-data table of the destination's type, the destination's record first.
std::unique_ptr<TGClass_Table> GeneralDataTable(TGClass_VarnikObject& ADestination, TGClass_VarnikObject& ASource);
// A layer table with components as its main layers, each with its components in order.
struct TLayerSplit {
  std::vector<TGClass_Record*> Mains;
  std::unordered_map<TGClass_Record*, std::vector<TGClass_Record*>> Subs;
  // The components of a main layer of the split; none for null.
  std::vector<TGClass_Record*> SubsOf(TG_Varnik* AMain) const;
};
TLayerSplit SplitLayers(const TGClass_Table* ATable);
// Main layers paired by depth and equal, and within each pair the components by counter.
bool LayerTablesEqual(const TGClass_Table& ADestination, const TGClass_Table& ASource);
// Layer records are shown by their depth with its unit (sub-layers by their counter); the key
// stays where the text comes out empty.
void SetDisplayTexts(TCollectionSyncItems& AItems, const TGClass_Table& ATable, TGClass_VarnikObject& ADestination,
                     TGClass_VarnikObject& ASource, bool ASubLayer);
// The boreholes of the object's ground description (class data 1270), else null.
TGClass_UGL_Boreholes* GroundDescriptionBoreholes(const TGClass_VarnikObject& AObject);
// The record element of a pair below AParent, with its states.
TGClass_VarnikCompareElementRecord* AddRecordElement(TGClass_VarnikCompareElement& AParent,
                                                     const TCollectionSyncItem& AItem,
                                                     const TCompareTableLayout& ALayout);

}  // namespace varnik
