// Comparing stored objects and synchronising the destination, between two databases and within
// one: pairing by identifying fields, record actions, table copies and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "objects/compare/CompareProcessing.h"
#include "objects/compare/CompareTree.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/location/ObjectsCache.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/StoredObjectType.h"

namespace varnik {
namespace {

// Runs the object comparison end to end on real databases. Objects are stored, put into the
// destination and source lists, connected into pairs and compared, which leaves a tree of elements
// for what differs. A test then has an element's details listed, sets actions on elements, applies
// them and reads the destination back from the database. The steps build on each other: pairs come
// before compare objects, and a table's records appear as children only once its details are
// prepared. Many tests run both between two databases and within one, where GUIDs are treated
// differently.
constexpr std::string_view kType = "CMPW";
constexpr std::string_view kLayers = "CMPWSCH";
constexpr const char* kProject = "PC001";

// "CMPW" with general data and a layer table; "CMPX" with general data only. AWithAlias gives
// "CMPW" one more general-data field, so that the two definitions differ.
std::unique_ptr<TGClass_ObjectTypeDefinitions> CompareTypeDefinitions(bool AWithAlias = false) {
  using stored_object_detail::AddTable;
  // A type only names its tables; their fields are added further down under the same descriptors.
  // A table missing from either place would be known to the type without a structure, or the other
  // way round.
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  const auto addType = [&](std::string_view descriptor, std::initializer_list<std::string_view> tables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetOptions(3);
    for (std::string_view table : tables) objectType->AddCoreTableDescriptor(table);
  };
  addType(kType, {"CMPWGEN", kLayers, "CMPWLVM", "CMPWLVD", "CMPWGD", "CMPWKOMP"});
  addType("CMPX", {"CMPXGEN"});
  if (AWithAlias)
    AddTable(*definitions, "CMPWGEN", 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "BID", "VARNIKGUID", "ALIAS"});
  else
    AddTable(*definitions, "CMPWGEN", 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "BID", "VARNIKGUID"});
  AddTable(*definitions, kLayers, 2, {"LOCID", "RECID", "DEPTH", "PETRO", "VARNIKGUID"});
  // The long name and unit turn up in the titles of the layer elements, such as "Tiefe: 1.5000m",
  // so changing them here breaks the names the tests look for.
  TGClass_FieldDef* depth = definitions->FindDefinitionsCoreStructure(kLayers)->GetFieldDefs()->FindFieldDef("DEPTH");
  depth->SetField_LongPlain("Tiefe");
  depth->SetField_Unit("m");
  AddTable(*definitions, "CMPWLVM", 18, {"LOCID", "RECID", "INTV", "VNAME", "VARNIKGUID"});
  AddTable(*definitions, "CMPWLVD", 19, {"LOCID", "RECID", "INTV", "DEPTH", "SOIL", "VARNIKGUID"});
  // INTV ties the two tables together: a layer in CMPWLVD belongs to the version in CMPWLVM with
  // the same number. It is therefore given the same numeric type and length in both.
  for (const char* table : {"CMPWLVM", "CMPWLVD"}) {
    TGClass_FieldDef* version = definitions->FindDefinitionsCoreStructure(table)->GetFieldDefs()->FindFieldDef("INTV");
    version->SetField_Type("N");
    version->SetField_Len(10);
  }
  // Main layers ("LAYERCNTR" 0) with their components.
  AddTable(*definitions, "CMPWKOMP", 2, {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO"}, 1U << 8);
  // Depths get 20 places with 4 decimals, the layer ID and counter 10 places without any. The four
  // decimals are visible in titles such as "Bis: 2.0000".
  for (const char* name : {"LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO"}) {
    TGClass_FieldDef* field = definitions->FindDefinitionsCoreStructure("CMPWKOMP")->GetFieldDefs()->FindFieldDef(name);
    const bool depth = std::string_view(name).starts_with("DEPTH");
    field->SetField_Type("N");
    field->SetField_Len(depth ? 20 : 10);
    field->SetField_Dec(depth ? 4 : 0);
  }
  definitions->FindDefinitionsCoreStructure("CMPWKOMP")->GetFieldDefs()->FindFieldDef("DEPTHTO")->SetField_LongPlain("Bis");
  AddTable(*definitions, "CMPWGD", 2, {"LOCID", "RECID", "DEPTH", "GCLASSID", "GCLASSDATA"}, 1U << 10);
  AddTable(*definitions, "CMPXGEN", 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "BID", "VARNIKGUID"});
  return definitions;
}

// Base classes are constructed in the order listed, so the object classes are provided before the
// database fixture is set up and are given up after it is gone.
class CompareSyncTest : private TClassesProvided<&ProvideObjectClasses>, public TModelDatabaseTest {
 protected:
  CompareSyncTest() : TModelDatabaseTest("cmpsync") {}

  // Returns the first table element found one level below the groups, whatever its table, or null.
  // It fits tests in which a single table differs; layer versions are table elements too and would
  // be found the same way.
  static TGClass_VarnikCompareElementTable* LayersElement(const TGClass_VarnikCompareObject& compareObject) {
    for (TGClass_VarnikCompareElement* group : compareObject.Elements())
      for (TGClass_VarnikCompareElement* element : group->ChildElements())
        if (auto* table = dynamic_cast<TGClass_VarnikCompareElementTable*>(element)) return table;
    return nullptr;
  }

  // An object with general data and its layers as (depth, petrography, GUID).
  static void Store(TGClass_Database& database, std::uint32_t id, std::string_view bid, std::string_view longName,
                    const std::vector<std::vector<std::string>>& layers, std::uint32_t locRegOptions = 0,
                    std::string_view type = kType, const std::vector<std::vector<std::string>>& versions = {},
                    const std::vector<std::vector<std::string>>& versionLayers = {},
                    const std::vector<std::pair<std::string, std::string>>& boreholes = {},
                    const std::vector<std::vector<std::string>>& components = {}) {
    // Writes an object the way the program stores one: the registry entry is inserted first, then
    // the data of the tables. Empty lists leave their tables without records, which some tests use
    // for an object that lacks a table.
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_InitialisationNewInProject(kProject, id, *database.ObjectTypeDefinitions, type);
    object->Params()->SetINVID(std::string(kProject) + std::to_string(id));
    object->LocRegOptions = locRegOptions;
    // Short name and GUID follow from the ID. Objects with the same ID in two databases therefore
    // share both, while objects 1 and 2 within one database can agree only in BID or long name.
    AddStoredRecord(*object, std::string(type) + "GEN", 1, {{"SHORTNAME", "S" + std::to_string(id)}, {"LONGNAME", std::string(longName)},
                                            {"BID", std::string(bid)}, {"VARNIKGUID", "{G" + std::to_string(id) + "}"}});
    // Record IDs start again at 1 for each table and follow the order of the list, so the second
    // layer has RECID 2. A later test deletes a record by that number.
    std::int32_t recordID = 1;
    for (const auto& layer : layers)
      AddStoredRecord(*object, kLayers, recordID++, {{"DEPTH", layer[0]}, {"PETRO", layer[1]}, {"VARNIKGUID", layer[2]}});
    recordID = 1;
    for (const auto& version : versions)
      AddStoredRecord(*object, "CMPWLVM", recordID++, {{"INTV", version[0]}, {"VNAME", version[1]}});
    recordID = 1;
    for (const auto& layer : versionLayers)
      AddStoredRecord(*object, "CMPWLVD", recordID++, {{"INTV", layer[0]}, {"DEPTH", layer[1]}, {"SOIL", layer[2]}});
    recordID = 1;
    for (const auto& row : components)
      AddStoredRecord(*object, "CMPWKOMP", recordID++,
                      {{"LAYERID", row[0]}, {"LAYERCNTR", row[1]}, {"DEPTHTO", row[2]}, {"PETRO", row[3]}});
    if (!boreholes.empty()) {
      // One layer per borehole, 3 m deep, described by the text. Each gets GUIDs of its own, so
      // equal boreholes of two objects differ only in them.
      TGClass_Table* table = object->TABLES_TableNeeded("CMPWGD");
      // Boreholes belong to the table's class data and not to records of their own, so the table
      // has to be made first to get at them.
      auto* ground = static_cast<TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
      for (const auto& [macro, text] : boreholes) {
        auto* borehole = static_cast<TGClass_UGL_Borehole*>(
            ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
        borehole->SetStandardID(1);
        borehole->SetDescriptionTypeMacro(macro);
        borehole->LayerData()->AddLayer(3)->SetDescription(text);
      }
      // The table gets this one record however many boreholes its class data hold.
      AddStoredRecord(*object, "CMPWGD", 1, {{"GCLASSID", "1270"}});
    }
    // Set after the last record and borehole have been added, so that the save below finds the
    // status of the finished tables.
    object->TABLES_SetAllUpdStatus();
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});
  }

  // "depth petro guid" per stored layer.
  static std::vector<std::string> Layers(TGClass_Database& database, std::uint32_t id) {
    // Loads a new object each time, so the rows show what is stored in the database and not what
    // the comparison holds in memory.
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = TGClass_VarnikObject::Database_Create(&database);
    records->OBJECT_LoadData(database, *object, kProject, id);
    std::vector<std::string> rows;
    for (TGClass_Record* record : TableRecords(object->TABLES_FindTable(kLayers)))
      rows.push_back(record->GetValue("DEPTH") + " " + record->GetValue("PETRO") + " " + record->GetValue("VARNIKGUID"));
    return rows;
  }

  // "dest/source": Same, New, Missing, Different.
  static std::string States(const TGClass_VarnikCompareElement& element) {
    // A state without a letter shows as "?", which makes the string comparison fail visibly
    // instead of passing for one of the four.
    const auto letter = [](TClassCompareState state) {
      switch (state) {
        case ccmpst_SameClass: return "S";
        case ccmpst_NewClass: return "N";
        case ccmpst_MissingClass: return "M";
        case ccmpst_SameClassPropsDifferent: return "D";
        default: return "?";
      }
    };
    // The destination comes first. "N/M" is something only the destination has, "M/N" something
    // only the source has, and "D/D" something both have with different contents.
    return std::string(letter(element.DestinationCompareState())) + "/" + letter(element.SourceCompareState());
  }

  // "name dest/source" per child element.
  static std::vector<std::string> Elements(const TGClass_VarnikCompareElement& table) {
    // Lists direct children only; for components, the tests call it again on the main layer.
    std::vector<std::string> rows;
    for (TGClass_VarnikCompareElement* element : table.ChildElements())
      rows.push_back(element->ElementName() + " " + States(*element));
    return rows;
  }

  // Object 1 of the destination and ASourceID of the source in the lists, connected and compared:
  // the compare object, null when they are equal.
  static TGClass_VarnikCompareObject* CompareObjectOne(TGClass_VarnikCompareProcessing& processing,
                                                      TGClass_Database& destination, TGClass_Database& source,
                                                      std::uint32_t sourceID = 1) {
    // Both objects must be in the lists before they can be connected, and connected before compare
    // objects can be made. A pair without differences is not kept, so index 0 is then empty and
    // the result is null.
    processing.AddObject(aot_Destination, destination, "Ziel", kProject, 1);
    processing.AddObject(aot_Source, source, "Quelle", kProject, sourceID);
    EXPECT_EQ(processing.LoadObjectsMessages().Count(), 0);
    EXPECT_TRUE(processing.AutoConnectObjects());
    processing.AddCompareObjects();
    return processing.CompareObjects()->CompareObject(0);
  }

  // "Daten A" and "Daten B", two SQLite files opened with the test types.
  std::pair<std::unique_ptr<TGClass_Database>, std::unique_ptr<TGClass_Database>> TwoSQLiteDatabases() {
    // Both files are opened with the same definitions, because an object whose definition differs
    // between the two databases is refused when it is added.
    auto definitions = CompareTypeDefinitions();
    auto a = NewDatabase(NewSQLiteDatabase("a.db"), "Daten A");
    auto b = NewDatabase(NewSQLiteDatabase("b.db"), "Daten B");
    OpenWithObjectType(*a, kType, *definitions);
    OpenWithObjectType(*b, kType, *definitions);
    return {std::move(a), std::move(b)};
  }

  // Per engine, its database as the destination and a SQLite file as the source, both opened
  // with the test types.
  void OnEveryEngineAgainstSQLite(const std::function<void(TGClass_Database&, TGClass_Database&)>& body) {
    auto definitions = CompareTypeDefinitions();
    OnEveryEngineClosed([&](TGClass_Database& destination) {
      // The source is a new file database for each engine, while the engine under test is the
      // destination, the side that gets written.
      auto source = NewDatabase(NewSQLiteDatabase("quelle.db"), "Quelle");
      OpenWithObjectType(destination, kType, *definitions);
      OpenWithObjectType(*source, kType, *definitions);
      body(destination, *source);
      // The next engine's run uses the same file name again, so the source is closed before this
      // one ends.
      source->VarnikClose();
    });
  }

  // Destination 1 and source 2 (or 1 in another database), connected and compared: the layers
  // table element, its records listed.
  TGClass_VarnikCompareElementTable* CompareLayers(TGClass_VarnikCompareProcessing& processing,
                                                   TGClass_Database& destination, TGClass_Database& source,
                                                   std::uint32_t sourceID) {
    // Comparing only finds that the layer table differs; its records become child elements when
    // the details are prepared. Null means that the objects are equal or that no table element
    // exists.
    TGClass_VarnikCompareObject* compareObject = CompareObjectOne(processing, destination, source, sourceID);
    if (compareObject == nullptr) return nullptr;
    TGClass_VarnikCompareElementTable* table = LayersElement(*compareObject);
    if (table != nullptr) {
      EXPECT_EQ(processing.PrepareElementDetails(*compareObject, *table), table);
    }
    return table;
  }

  // Matches the full title including number format and unit, so "Tiefe: 3m" would not find the
  // layer "Tiefe: 3.0000m".
  static TGClass_VarnikCompareElement* Child(const TGClass_VarnikCompareElement& parent, std::string_view name) {
    for (TGClass_VarnikCompareElement* element : parent.ChildElements())
      if (element->ElementName() == name) return element;
    return nullptr;
  }

  // The registry options of the destination object (1: read-only).
  std::uint32_t FDestinationOptions = 0;

  // Per engine: the engine's database as the destination and a SQLite file as the source, then
  // both lists from the engine's database.
  void OnBothSetups(const std::function<void(TGClass_Database&, TGClass_Database&, std::uint32_t)>& body) {
    auto definitions = CompareTypeDefinitions();
    OnEveryEngineClosed([&](TGClass_Database& destination) {
      SCOPED_TRACE("two databases");
      auto source = NewDatabase(NewSQLiteDatabase("quelle.db"), "Quelle");
      OpenWithObjectType(destination, kType, *definitions);
      OpenWithObjectType(*source, kType, *definitions);
      // The depths 1.50 and 1.5 come out as the same stored value, so that layer counts as equal.
      // The 3 m layer is left to the destination alone and the 4 m layer to the source alone.
      Store(destination, 1, "B-7", "Bohrung", {{"1.50", "Sand", "{L1}"}, {"3", "Ton", "{L2}"}}, FDestinationOptions);
      Store(*source, 1, "B-7", "Bohrung", {{"1.5", "Sand", "{L1}"}, {"4", "Kies", "{L3}"}});
      body(destination, *source, 1);
      source->VarnikClose();
    });
    OnEveryEngineClosed([&](TGClass_Database& database) {
      SCOPED_TRACE("one database");
      OpenWithObjectType(database, kType, *definitions);
      // The BID is empty and the two IDs differ, so the objects are connected by their common long
      // name. The equal layers carry different GUIDs, {L1} and {L4}, which must not make them
      // differ.
      Store(database, 1, "", "Bohrung", {{"1.50", "Sand", "{L1}"}, {"3", "Ton", "{L2}"}}, FDestinationOptions);
      Store(database, 2, "", "Bohrung", {{"1.5", "Sand", "{L4}"}, {"4", "Kies", "{L3}"}});
      // The same database is passed as both sides, and tests tell this setup from the other by
      // comparing the two addresses.
      body(database, database, 2);
    });
  }
};

TEST_F(CompareSyncTest, RecordActionsReachTheDestinationOnly) {
  OnBothSetups([&](TGClass_Database& destination, TGClass_Database& source, std::uint32_t sourceID) {
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareElementTable* table = CompareLayers(*processing, destination, source, sourceID);
    ASSERT_NE(table, nullptr);
    // Records paired by depth and shown by it with its unit; then the one-sided ones.
    EXPECT_EQ(Elements(*table), (std::vector<std::string>{"Tiefe: 1.5000m S/S", "Tiefe: 3.0000m N/M", "Tiefe: 4.0000m M/N"}));
    // Each action fits its side: the layer only the destination has is deleted, and the one only
    // the source has is copied over.
    Child(*table, "Tiefe: 3.0000m")->SetElementAction(CmpElAction_DeleteDest);
    Child(*table, "Tiefe: 4.0000m")->SetElementAction(CmpElAction_Source2Dest);
    TGClass_VarnikCompareObject& compareObject = *EnclosingCompareObject(*table);
    TCompareElementList update;
    // Collects the elements that were given an action, so the equal layer at 1.5 m is not touched
    // by the update.
    compareObject.GetUpdateElements(update);
    processing->UpdateCompareObject(compareObject, update);
    // The source's GUID is not copied into the new record (the saver gives it one of its own);
    // the deleted one leaves the tree on closing.
    const std::vector<std::string> layers = Layers(destination, 1);
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0], "1.5 Sand {L1}");
    EXPECT_EQ(layers[1].substr(0, 7), "4 Kies ");
    EXPECT_NE(layers[1], "4 Kies {L3}");
    // After the update the deleted layer is missing on both sides and the copied one is the same
    // on both. The tree is brought up to date without comparing again.
    EXPECT_EQ(Elements(*table), (std::vector<std::string>{"Tiefe: 1.5000m S/S", "Tiefe: 3.0000m M/M", "Tiefe: 4.0000m S/S"}));
    processing->CloseRecordCompareView(*static_cast<TGClass_VarnikCompareElementRecord*>(Child(*table, "Tiefe: 3.0000m")));
    EXPECT_EQ(Elements(*table), (std::vector<std::string>{"Tiefe: 1.5000m S/S", "Tiefe: 4.0000m S/S"}));
    // The source must still hold its two layers; within one database this also shows that object 2
    // was not written along with object 1.
    EXPECT_EQ(Layers(source, sourceID).size(), 2U);
  });
}

TEST_F(CompareSyncTest, TableCopyGivesNewGuidsOnlyWithinOneDatabase) {
  OnBothSetups([&](TGClass_Database& destination, TGClass_Database& source, std::uint32_t sourceID) {
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareElementTable* table = CompareLayers(*processing, destination, source, sourceID);
    ASSERT_NE(table, nullptr);
    // An action on the table itself replaces the destination's layers as a whole: the 3 m layer
    // disappears although no action was set on it.
    table->SetElementAction(CmpElAction_Source2Dest);
    processing->UpdateCompareElement(*table);
    const std::vector<std::string> layers = Layers(destination, 1);
    ASSERT_EQ(layers.size(), 2U);
    // Between two databases the copied layers keep the source's GUIDs. Within one database the
    // same GUID would then exist twice, so the copies get new ones.
    if (&destination != &source) {
      EXPECT_EQ(layers, (std::vector<std::string>{"1.5 Sand {L1}", "4 Kies {L3}"}));
    } else {
      // One GUID in braces each, none the source's.
      const std::regex fresh(R"((1\.5 Sand|4 Kies) \{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
      EXPECT_TRUE(std::regex_match(layers[0], fresh)) << layers[0];
      EXPECT_TRUE(std::regex_match(layers[1], fresh)) << layers[1];
      EXPECT_EQ(layers[0].substr(0, 4), "1.5 ");
    }
    // The listed records are dropped after a table copy, as the table no longer differs and its
    // details are out of date.
    EXPECT_EQ(table->ChildElements().size(), 0U);
    EXPECT_TRUE(table->SameClassState());
  });
}

TEST_F(CompareSyncTest, ChangedDatabaseAndFailedSaveLeaveTreeAndDataAsBefore) {
  OnBothSetups([&](TGClass_Database& destination, TGClass_Database& source, std::uint32_t sourceID) {
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareElementTable* table = CompareLayers(*processing, destination, source, sourceID);
    ASSERT_NE(table, nullptr);
    auto* record = static_cast<TGClass_VarnikCompareElementRecord*>(Child(*table, "Tiefe: 3.0000m"));
    // The record goes from the destination database after the comparison.
    destination.VDODatabase->ExecuteSQL("DELETE FROM VARNIK_LOC_" + std::string(kLayers) + " WHERE RECID = 2");
    try {
      // Preparing the details reads the record again, and this is where its absence is noticed.
      processing->PrepareElementDetails(*EnclosingCompareObject(*table), *record);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.Message(), "Values in the database \"" + destination.DatabaseName() +
                                     "\" have been changed in the meantime.\r\n\r\nUpdate the object comparison.");
    }
    // Synchronising it fails the same way after an element applied before it: nothing saved,
    // and that element shows its difference again.
    TGClass_VarnikCompareElement* added = Child(*table, "Tiefe: 4.0000m");
    added->SetElementAction(CmpElAction_Source2Dest);
    record->SetElementAction(CmpElAction_Source2Dest);
    // Taken after the actions are set and after the record was deleted, so the comparison below is
    // with the state just before the failed update.
    const std::vector<std::string> before = Elements(*table);
    const std::vector<std::string> stored = Layers(destination, 1);
    TGClass_VarnikCompareObject& compareObject = *EnclosingCompareObject(*table);
    // The elements are passed by hand to fix their order: the copy that works comes first, so that
    // there is something to take back when the second one fails.
    EXPECT_THROW(processing->UpdateCompareObject(compareObject, {added, record}), EVarnikError);
    EXPECT_EQ(Layers(destination, 1), stored);
    // The table element is looked up again and not taken from the earlier pointer, so the check
    // does not depend on the tree keeping its old elements after a failure.
    ASSERT_NE(LayersElement(compareObject), nullptr);
    EXPECT_EQ(Elements(*LayersElement(compareObject)), before);
  });
}

TEST_F(CompareSyncTest, ReadOnlyDestinationIsRefused) {
  // Must be set before OnBothSetups, which hands it to Store when it writes the destination
  // object.
  FDestinationOptions = 1;
  OnBothSetups([&](TGClass_Database& destination, TGClass_Database& source, std::uint32_t sourceID) {
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareElementTable* table = CompareLayers(*processing, destination, source, sourceID);
    ASSERT_NE(table, nullptr);
    table->SetElementAction(CmpElAction_Source2Dest);
    const std::vector<std::string> stored = Layers(destination, 1);
    // Caught by hand instead of with EXPECT_THROW, because both the error number and the text are
    // checked.
    try {
      processing->UpdateCompareElement(*table);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 21100);
      EXPECT_EQ(error.Message(), "The destination object or its project is read-only; nothing was synchronised.");
    }
    EXPECT_EQ(Layers(destination, 1), stored);
    // All three records are still listed, whereas a successful table copy would have emptied the
    // list.
    EXPECT_EQ(Elements(*table).size(), 3U);
  });
}

TEST_F(CompareSyncTest, GeneralDataDetailsAndUpdateAndEqualObjectsDropped) {
  auto [a, b] = TwoSQLiteDatabases();
  // Object 1 differs between the databases in its long name alone, and object 2 in nothing that is
  // compared.
  Store(*a, 1, "B-7", "Alt", {{"2", "Sand", "{L1}"}});
  Store(*a, 2, "B-8", "Gleich", {{"2", "Sand", "{L1}"}});
  Store(*b, 1, "B-7", "Neu", {{"2", "Sand", "{L1}"}});
  // The GUID differs and is never compared.
  Store(*b, 2, "B-8", "Gleich", {{"2", "Sand", "{L9}"}});
  auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  for (std::uint32_t id : {1U, 2U}) {
    processing->AddObject(aot_Destination, *a, "A" + std::to_string(id), kProject, id);
    processing->AddObject(aot_Source, *b, "B" + std::to_string(id), kProject, id);
  }
  ASSERT_TRUE(processing->AutoConnectObjects());
  ASSERT_EQ(processing->SyncObjects().Count(), 2);
  processing->AddCompareObjects();
  // Only the pair that differs is kept, and in it only its general data.
  TGClass_VarnikCompareObjects& compareObjects = *processing->CompareObjects();
  ASSERT_NE(compareObjects.CompareObject(0), nullptr);
  EXPECT_EQ(compareObjects.CompareObject(1), nullptr);
  TGClass_VarnikCompareObject& compareObject = *compareObjects.CompareObject(0);
  EXPECT_EQ(compareObject.DestObjectName(), "A1");
  ASSERT_EQ(compareObject.Elements().size(), 1U);
  auto* general = dynamic_cast<TGClass_VarnikCompareElementRecord*>(compareObject.Elements()[0]);
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->ElementName(), "General data");
  EXPECT_EQ(processing->PrepareElementDetails(compareObject, *general), general);
  TGClass_VarnikCompareElementRecordValue* longName = nullptr;
  std::vector<std::string> differing;
  // Preparing a record lists its fields, equal ones included, so the loop picks out those that
  // differ and remembers the long name for the action below.
  for (TGClass_VarnikCompareElement* element : general->ChildElements()) {
    auto* value = static_cast<TGClass_VarnikCompareElementRecordValue*>(element);
    if (value->DestinationCompareState() != ccmpst_SameClass)
      differing.push_back(value->FieldName() + " " + value->DestValue() + ">" + value->SourceValue());
    if (value->FieldName() == "LONGNAME") longName = value;
  }
  EXPECT_EQ(differing, std::vector<std::string>{"LONGNAME Alt>Neu"});
  ASSERT_NE(longName, nullptr);
  // Two levels of action work together: the value is marked to be taken from the source, and the
  // record is marked to update just its details instead of being copied whole.
  longName->SetElementAction(CmpElAction_Source2Dest);
  general->SetElementAction(CmpElAction_UpdateDetails);
  processing->UpdateCompareElement(*general);
  EXPECT_EQ(longName->DestValue(), "Neu");
  EXPECT_TRUE(general->SameClassState());
  // Read back through a new object; the unchanged BID shows that the update left the other fields
  // alone.
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  auto stored = TGClass_VarnikObject::Database_Create(a.get());
  records->OBJECT_LoadData(*a, *stored, kProject, 1);
  EXPECT_EQ(stored->GENDATA_GetFieldContent("LONGNAME"), "Neu");
  EXPECT_EQ(stored->GENDATA_GetFieldContent("BID"), "B-7");
}

TEST_F(CompareSyncTest, SourceOnlyLayerVersionIsAdded) {
  OnEveryEngineAgainstSQLite([&](TGClass_Database& destination, TGClass_Database& source) {
    // Version 1 is the same on both sides, while version 2 with its two layers is stored only in
    // the source.
    Store(destination, 1, "B-7", "Bohrung", {}, 0, kType, {{"1", "Erst"}}, {{"1", "2", "Sand"}});
    Store(source, 1, "B-7", "Bohrung", {}, 0, kType, {{"1", "Erst"}, {"2", "Zweit"}},
          {{"1", "2", "Sand"}, {"2", "5", "Kies"}, {"2", "7", "Ton"}});
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareObject* compareObject = CompareObjectOne(*processing, destination, source);
    ASSERT_NE(compareObject, nullptr);
    // The equal first version gives nothing; the second exists in the source only.
    ASSERT_EQ(compareObject->Elements().size(), 1U);
    const TCompareElementList versions = compareObject->Elements()[0]->ChildElements();
    ASSERT_EQ(versions.size(), 1U);
    auto* version = static_cast<TGClass_VarnikCompareElementTable*>(versions[0]);
    EXPECT_EQ(version->ElementType(), CmpEl_LayerVersion);
    // The name is the prefix SV_V with the version number padded to four digits, so version 2
    // gives SV_V0002.
    EXPECT_EQ(version->SourceLayerVersionDesc(), "SV_V0002");
    // A version element has two parts, the record that describes the version and the table of its
    // layers, and each has compare states of its own.
    ASSERT_NE(version->GetLayerVersionMasterRecord(), nullptr);
    ASSERT_NE(version->GetLayerVersionTable(), nullptr);
    EXPECT_EQ(version->GetLayerVersionMasterRecord()->DestinationCompareState(), ccmpst_MissingClass);
    EXPECT_EQ(version->GetLayerVersionTable()->DestinationCompareState(), ccmpst_MissingClass);
    // Only the layer table gets an action, yet the stored result also has the master record "2
    // Zweit". Without it the new layers would refer to a version that does not exist.
    version->GetLayerVersionTable()->SetElementAction(CmpElAction_Source2Dest);
    TCompareElementList update;
    compareObject->GetUpdateElements(update);
    processing->UpdateCompareObject(*compareObject, update);
    EXPECT_TRUE(version->SameClassState());

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto stored = TGClass_VarnikObject::Database_Create(&destination);
    records->OBJECT_LoadData(destination, *stored, kProject, 1);
    std::vector<std::string> masters;
    for (TGClass_Record* record : TableRecords(stored->TABLES_FindTable("CMPWLVM")))
      masters.push_back(record->GetValue("INTV") + " " + record->GetValue("VNAME"));
    EXPECT_EQ(masters, (std::vector<std::string>{"1 Erst", "2 Zweit"}));
    std::vector<std::string> layers;
    for (TGClass_Record* record : TableRecords(stored->TABLES_FindTable("CMPWLVD")))
      layers.push_back(record->GetValue("INTV") + " " + record->GetValue("DEPTH") + " " + record->GetValue("SOIL"));
    // Sorted so that the check does not rest on the order in which the layers are loaded.
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(layers, (std::vector<std::string>{"1 2 Sand", "2 5 Kies", "2 7 Ton"}));
  });
}

TEST_F(CompareSyncTest, FailingSaveLeavesDatabaseAndTreeUnchanged) {
  OnEveryEngineAgainstSQLite([&](TGClass_Database& destination, TGClass_Database& source) {
    Store(destination, 1, "B-7", "Alt", {{"2", "Sand", "{L1}"}});
    Store(source, 1, "B-7", "Neu", {{"2", "Sand", "{L1}"}, {"4", "Sand", "{L2}"}});
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareObject* compareObject = CompareObjectOne(*processing, destination, source);
    ASSERT_NE(compareObject, nullptr);
    const TCompareElementList elements = compareObject->Elements();
    ASSERT_EQ(elements.size(), 2U);
    // The general data and the layer table both get an action, so the save has already written one
    // part when it fails at the other.
    elements[0]->SetElementAction(CmpElAction_Source2Dest);
    TGClass_VarnikCompareElementTable* table = LayersElement(*compareObject);
    ASSERT_NE(table, nullptr);
    table->SetElementAction(CmpElAction_Source2Dest);
    // The second layer cannot be written: the general data written before it go back too.
    destination.VDODatabase->ExecuteSQL("CREATE UNIQUE INDEX CMPW_PETRO ON VARNIK_LOC_" + std::string(kLayers) + " (PETRO)");
    // Both source layers are "Sand", so the unique index on PETRO refuses the second one. The
    // index is made after storing and only in the destination.
    TCompareElementList update;
    compareObject->GetUpdateElements(update);
    try {
      processing->UpdateCompareObject(*compareObject, update);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      // Only the start of the message is fixed here; the full text is printed if the check fails.
      EXPECT_EQ(error.Message().rfind("The object could not be saved.", 0), 0U) << error.Message();
    }
    // Read by SQL to see the table itself: "Neu" here would mean that the general data had stayed
    // although the save failed.
    EXPECT_EQ(Values(*destination.VDODatabase, "SELECT LONGNAME FROM VARNIK_LOC_CMPWGEN"),
              std::vector<std::string>{"Alt"});
    // Taken from the compare object again, as the list fetched before the update need not describe
    // the tree after it.
    const TCompareElementList after = compareObject->Elements();
    ASSERT_EQ(after.size(), 2U);
    EXPECT_EQ(after[0]->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
    ASSERT_NE(LayersElement(*compareObject), nullptr);
    EXPECT_EQ(LayersElement(*compareObject)->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  });
}

TEST_F(CompareSyncTest, GroundDescriptionBoreholesByDescriptionType) {
  OnEveryEngineAgainstSQLite([&](TGClass_Database& destination, TGClass_Database& source) {
    // Type A has different texts, B exists only in the destination and C only in the source. D is
    // alike in both but for the GUIDs each stored borehole gets.
    Store(destination, 1, "B-7", "Bohrung", {}, 0, kType, {}, {}, {{"A", "Sand"}, {"B", "Ton"}, {"D", "Mergel"}});
    Store(source, 1, "B-7", "Bohrung", {}, 0, kType, {}, {}, {{"A", "Kies"}, {"C", "Lehm"}, {"D", "Mergel"}});
    auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
    TGClass_VarnikCompareObject* compareObject = CompareObjectOne(*processing, destination, source);
    ASSERT_NE(compareObject, nullptr);
    ASSERT_EQ(compareObject->Elements().size(), 1U);
    // Boreholes equal but for their layer GUIDs give nothing; the others pair by description type.
    std::vector<std::string> elements;
    std::map<std::string, TGClass_VarnikCompareElementClass*> bySearchID;
    for (TGClass_VarnikCompareElement* element : compareObject->Elements()[0]->ChildElements()) {
      auto* classElement = dynamic_cast<TGClass_VarnikCompareElementClass*>(element);
      ASSERT_NE(classElement, nullptr);
      elements.push_back(classElement->SearchID() + " " + States(*classElement) + " " + classElement->Descriptor());
      bySearchID[classElement->SearchID()] = classElement;
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"A D/D CMPWGD", "B N/M CMPWGD", "C M/N CMPWGD"}));
    ASSERT_EQ(bySearchID.size(), 3U);
    // Preparing a borehole makes the destination's class available for a side-by-side view, and it
    // stays available until the view is closed.
    EXPECT_NE(processing->PrepareElementDetails(*compareObject, *bySearchID["A"]), nullptr);
    EXPECT_NE(processing->CompareDestinationClass(), nullptr);
    processing->CloseClassCompareView();
    EXPECT_EQ(processing->CompareDestinationClass(), nullptr);

    // One action for each kind of difference: A is overwritten, B deleted and C, which the
    // destination lacks, taken over with Assign.
    bySearchID["A"]->SetElementAction(CmpElAction_Source2Dest);
    bySearchID["B"]->SetElementAction(CmpElAction_DeleteDest);
    bySearchID["C"]->SetElementAction(CmpElAction_Assign);
    TCompareElementList update;
    compareObject->GetUpdateElements(update);
    processing->UpdateCompareObject(*compareObject, update);

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto stored = TGClass_VarnikObject::Database_Create(&destination);
    records->OBJECT_LoadData(destination, *stored, kProject, 1);
    TGClass_UGL_Boreholes* boreholes = GroundDescriptionBoreholes(*stored);
    ASSERT_NE(boreholes, nullptr);
    std::vector<std::string> stores;
    for (std::int32_t i = 0; i < boreholes->Count(); ++i) {
      TGClass_UGL_Borehole* borehole = boreholes->Borehole(i);
      stores.push_back(borehole->DescriptionTypeMacro() + " " + borehole->LayerData()->Layer(0)->Description());
    }
    // A keeps its place with the new text, B is gone and C is added at the end, behind the
    // untouched D.
    EXPECT_EQ(stores, (std::vector<std::string>{"A Kies", "D Mergel", "C Lehm"}));
  });
}

TEST_F(CompareSyncTest, LayersWithComponentsPairMainLayersThenComponents) {
  // The rows give layer ID, counter, lower depth and petrography. Counter 0 is the main layer and
  // higher ones are its components, which have no depth of their own here.
  auto [a, b] = TwoSQLiteDatabases();
  // The layer IDs differ and are never compared.
  Store(*a, 1, "B-7", "Bohrung", {}, 0, kType, {}, {}, {},
        {{"1", "0", "2", "Sand"}, {"1", "1", "", "Kies"}, {"2", "0", "5", "Ton"}});
  Store(*b, 1, "B-7", "Bohrung", {}, 0, kType, {}, {}, {},
        {{"7", "0", "2", "Sand"}, {"7", "1", "", "Kies"}, {"7", "2", "", "Stein"}, {"8", "0", "5", "Ton"}});
  auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  TGClass_VarnikCompareObject* compareObject = CompareObjectOne(*processing, *a, *b);
  ASSERT_NE(compareObject, nullptr);
  TGClass_VarnikCompareElementTable* table = LayersElement(*compareObject);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->DestinationDescriptor(), "CMPWKOMP");
  ASSERT_EQ(processing->PrepareElementDetails(*compareObject, *table), table);
  // Main layers pair by their lower depth: ID 1 meets 7 at 2 m, and ID 2 meets 8 at 5 m. Both show
  // as equal, because a difference among the components is shown one level further down.
  ASSERT_EQ(Elements(*table), (std::vector<std::string>{"Bis: 2.0000 S/S", "Bis: 5.0000 S/S"}));
  TGClass_VarnikCompareElement* first = table->ChildElements()[0];
  // Components pair by their counter within the main layer, so 1 finds its partner and 2 exists in
  // the source only.
  EXPECT_EQ(Elements(*first), (std::vector<std::string>{"Sub-layer: 1 S/S", "Sub-layer: 2 M/N"}));
  EXPECT_TRUE(table->ChildElements()[1]->ChildElements().empty());

  // The missing component is made in the destination's own layer.
  first->ChildElements()[1]->SetElementAction(CmpElAction_Source2Dest);
  processing->UpdateCompareElement(*first->ChildElements()[1]);
  // The component was 7:2 in the source and must arrive as 1:2. With the source's ID it would
  // belong to no main layer of the destination.
  EXPECT_EQ(Values(*a->VDODatabase, "SELECT LAYERID || ':' || LAYERCNTR || ':' || PETRO FROM VARNIK_LOC_CMPWKOMP "
                                    "ORDER BY LAYERID, LAYERCNTR"),
            (std::vector<std::string>{"1:0:Sand", "1:1:Kies", "1:2:Stein", "2:0:Ton"}));
}

TEST_F(CompareSyncTest, TableMissingInTheSourceEmptiesTheDestination) {
  auto [a, b] = TwoSQLiteDatabases();
  Store(*a, 1, "B-7", "Bohrung", {{"2", "Sand", "{L1}"}, {"4", "Kies", "{L2}"}});
  Store(*b, 1, "B-7", "Bohrung", {});
  auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  TGClass_VarnikCompareObject* compareObject = CompareObjectOne(*processing, *a, *b);
  ASSERT_NE(compareObject, nullptr);
  TGClass_VarnikCompareElementTable* table = LayersElement(*compareObject);
  ASSERT_NE(table, nullptr);
  // The table counts as existing in the destination only, since the source object was stored
  // without layers.
  EXPECT_EQ(States(*table), "N/M");
  // The source's side is made empty: its records show as destination-only.
  ASSERT_EQ(processing->PrepareElementDetails(*compareObject, *table), table);
  EXPECT_EQ(Elements(*table), (std::vector<std::string>{"Tiefe: 2.0000m N/M", "Tiefe: 4.0000m N/M"}));
  // Copying from a source without the table means copying nothing, so both of the destination's
  // layers are removed and the two sides are then the same.
  table->SetElementAction(CmpElAction_Source2Dest);
  processing->UpdateCompareElement(*table);
  EXPECT_EQ(Values(*a->VDODatabase, "SELECT COUNT(*) FROM VARNIK_LOC_" + std::string(kLayers)),
            std::vector<std::string>{"0"});
  EXPECT_EQ(States(*table), "S/S");
}

TEST_F(CompareSyncTest, BoreholeReachesADestinationWithoutGroundDescription) {
  auto [a, b] = TwoSQLiteDatabases();
  // This object is stored without boreholes, so the update has to set up the ground description in
  // the destination before it can add one.
  Store(*a, 1, "B-7", "Bohrung", {});
  Store(*b, 1, "B-7", "Bohrung", {}, 0, kType, {}, {}, {{"A", "Kies"}});
  auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  TGClass_VarnikCompareObject* compareObject = CompareObjectOne(*processing, *a, *b);
  ASSERT_NE(compareObject, nullptr);
  ASSERT_EQ(compareObject->Elements().size(), 1U);
  EXPECT_EQ(Elements(*compareObject->Elements()[0]).size(), 1U);
  TGClass_VarnikCompareElement* borehole = compareObject->Elements()[0]->ChildElements()[0];
  EXPECT_EQ(States(*borehole), "M/N");
  borehole->SetElementAction(CmpElAction_Source2Dest);
  processing->UpdateCompareElement(*borehole);
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  auto stored = TGClass_VarnikObject::Database_Create(a.get());
  records->OBJECT_LoadData(*a, *stored, kProject, 1);
  TGClass_UGL_Boreholes* boreholes = GroundDescriptionBoreholes(*stored);
  ASSERT_NE(boreholes, nullptr);
  ASSERT_EQ(boreholes->Count(), 1);
  EXPECT_EQ(boreholes->Borehole(0)->DescriptionTypeMacro(), "A");
  // The element that was applied shows the new state itself, without another comparison.
  EXPECT_EQ(States(*borehole), "S/S");
}

TEST_F(CompareSyncTest, ListsTakeObjectsOfOneDatabaseOnceAndConnectOnlyLikeTypes) {
  auto definitions = CompareTypeDefinitions();
  // These definitions have the extra field ALIAS in the general data, which is enough for the two
  // databases to disagree about CMPW.
  auto other = CompareTypeDefinitions(true);
  auto a = NewDatabase(NewSQLiteDatabase("a.db"), "Daten A");
  auto b = NewDatabase(NewSQLiteDatabase("b.db"), "Daten B");
  OpenWithObjectType(*a, kType, *definitions);
  // CMPX is registered on top of the one type the database was opened with, and its tables are
  // checked separately before an object of that type is stored.
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  a->OBJECTTYPE_Register("CMPX", definitions.get(), options, {}, {});
  a->OBJECTTYPE_CheckObjectTypeLOCTables("CMPX");
  OpenWithObjectType(*b, kType, *other);
  Store(*a, 1, "B-7", "Bohrung", {});
  Store(*a, 2, "", "Bohrung", {});
  Store(*a, 3, "B-7", "Bohrung", {}, 0, "CMPX");
  Store(*b, 1, "B-7", "Bohrung", {});
  auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  TStringList& messages = processing->LoadObjectsMessages();
  // Clears the messages before each attempt, so the lines returned belong to that call alone. An
  // empty result means that the object was accepted.
  const auto add = [&](TAddObjectsTarget target, TGClass_Database& database, std::string_view name, std::uint32_t id) {
    messages.Clear();
    processing->AddObject(target, database, name, kProject, id);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < messages.Count(); ++i) lines.push_back(messages[i]);
    return lines;
  };
  using TLines = std::vector<std::string>;
  EXPECT_EQ(add(aot_Destination, *a, "A1", 1), TLines{});
  EXPECT_EQ(add(aot_Destination, *b, "B1", 1),
            (TLines{"The list already contains objects from the database \"Daten A\".",
                    "Only objects from the same database can be added to the list."}));
  EXPECT_EQ(add(aot_Destination, *a, "A1", 1), TLines{"A1: The object is already in the list."});
  EXPECT_EQ(add(aot_Source, *a, "A1", 1), TLines{"A1: The object is already in the opposite list."});
  // An object of another type may enter the list; the types are looked at only when objects are
  // connected.
  EXPECT_EQ(add(aot_Source, *a, "A3", 3), TLines{});
  EXPECT_EQ(processing->ListObjects(aot_Destination).size(), 1U);

  // Objects of two types are not connected by hand, nor by their equal "BID".
  TGClass_LoadedVarnikObject* a1 = processing->ListObjects(aot_Destination)[0];
  // A1 and A3 agree in both BID and long name, so the type is what keeps them apart here.
  EXPECT_FALSE(processing->AutoConnectObjects());
  EXPECT_EQ(processing->ManualConnectObjects(a1, processing->ListObjects(aot_Source)[0]), nullptr);
  EXPECT_EQ(add(aot_Source, *a, "A2", 2), TLines{});
  EXPECT_EQ(messages.Count(), 0);
  // Repeated because adding A2 cleared the messages of the first refusal. A3 is still the first
  // entry of the source list.
  processing->ManualConnectObjects(a1, processing->ListObjects(aot_Source)[0]);
  EXPECT_EQ(messages.Count(), 2);
  if (messages.Count() == 2) {
    EXPECT_EQ(messages[0], "The objects cannot be compared.");
    EXPECT_EQ(messages[1], "The objekt type is different for the objects \"A1\" und \"A3\".");
  }
  // The second source entry is A2, which has the same type. A pair made by hand carries "manual"
  // where an automatic one has the name of the field that matched.
  TCollectionSyncItem* pair = processing->ManualConnectObjects(a1, processing->ListObjects(aot_Source)[1]);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->FDisplayName, "manual");

  // Emptying the source list forgets its database; a differing definition is refused then.
  processing->RemoveListObjects(aot_Source, processing->ListObjects(aot_Source));
  // Removing the source objects also removes the pair they were part of.
  EXPECT_EQ(processing->SyncObjects().Count(), 0);
  EXPECT_EQ(processing->SourceDatabase(), nullptr);
  // The source list is empty now, so the other database itself is acceptable, and the refusal can
  // come only from the differing definition.
  const TLines refused = add(aot_Source, *b, "B1", 1);
  ASSERT_EQ(refused.size(), 1U);
  // Start and end of the message are checked separately, which leaves the name of the definition
  // between the quotation marks open.
  EXPECT_EQ(refused[0].rfind("B1: The object definition \"", 0), 0U) << refused[0];
  EXPECT_NE(refused[0].find("\" differs in the two databases."), std::string::npos) << refused[0];
  EXPECT_TRUE(processing->ListObjects(aot_Source).empty());
}

}  // namespace
}  // namespace varnik
