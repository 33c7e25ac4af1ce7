// Analysis objects found through their option rows on every test engine: by project or GUID,
// by option, in the order of their long names, as copies of their class data (binary and XML
// class tables) or as loaded objects, and GUIDs that never change the statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/util/ClassStream.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/KorvelResults.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "objects/tests/support/StoredObjectType.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// The table type goes with the storage form of the class data, 37 for binary and 36 for class XML,
// so the two object types together cover both ways of reading.
constexpr std::uint16_t kBinaryClassDataType = 37;
constexpr std::uint16_t kXMLClassDataType = 36;
using stored_object_detail::AddTable;
using stored_object_detail::kIsClassData;

// Source describes two object types, Fill registers them and stores six objects through Insert
// with plain SQL, and Texts makes the objects read back comparable. Each test goes through Source
// and Fill before it reads, on each engine anew.
class KorvelObjectsTest : public TModelDatabaseTest {
 protected:
  KorvelObjectsTest() : TModelDatabaseTest("korvelobj") {}

  // "G1GRANLY" gets the tables G1GRANLYH, G1GROOPT and G1GRANLY. G1GROOPT is shared by both types,
  // so a GUID can be looked up there without knowing the type.
  static void AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                      std::string_view classTable) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetOptions(3);
    objectType->AddCoreTableDescriptor(std::string(descriptor) + "H");
    objectType->AddCoreTableDescriptor("G1GROOPT");
    objectType->AddCoreTableDescriptor(classTable);
  }

  // The class data of the table's class holding the items of a string of text.
  static TVarnikStream ClassStream(std::uint16_t classID, const std::string& text, bool xml) {
    // The text is first written as a string object and then loaded as the class with classID,
    // which gives that class its items without naming its type here.
    auto value = TG_Varnik::CreateRoot<TGClass_String>();
    value->SetStringValue(text);
    TVarnikStream plain;
    value->SaveVarnikClassToStream(plain);
    // Writing leaves the position at the end; without going back to 0 the load would have nothing
    // to read.
    plain.SetPosition(0);
    std::unique_ptr<TG_Varnik> classData = CreateRootByClassID(classID);
    classData->LoadVarnikClassFromStream(plain);
    TVarnikStream stream;
    // The form has to match the table that receives the data: class XML for G1GRGRM, binary for
    // G1GRANLY.
    if (xml)
      classData->SaveToClassXMLStream(stream);
    else
      classData->SaveVarnikClassToStream(stream);
    return stream;
  }

  // "G1GRANLY" keeps its class data as a binary stream, "G1GRGRM" as class XML.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Source() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddType(*definitions, "G1GRANLY", "G1GRANLY");
    AddType(*definitions, "G1GRGRM", "G1GRGRM");
    // The field lists leave out PRJ_ID, although Insert fills a column of that name in the option
    // and class tables.
    AddTable(*definitions, "G1GRANLYH", 1, {"LOCID", "RECID", "NAME"});
    AddTable(*definitions, "G1GRGRMH", 1, {"LOCID", "RECID", "NAME"});
    AddTable(*definitions, "G1GROOPT", 3, {"LOCID", "RECID", "OBJECTGUID", "PARENTGUID", "OBJECTOPT"});
    AddTable(*definitions, "G1GRANLY", kBinaryClassDataType, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"},
             kIsClassData);
    AddTable(*definitions, "G1GRGRM", kXMLClassDataType, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"},
             kIsClassData);
    return definitions;
  }

  // LocID identifies an object within its project alone: Fill uses 1 and 2 in both "P'1" and "P2".
  // A GUID may repeat as well, as {A} does.
  struct TRow {
    std::string Project;
    int LocID;
    std::string Type;
    std::string LongName;
    std::string GUID;
    int Option;
    std::string ClassText;  // empty: no class data
  };

  // Texts are bound as parameters because the apostrophe in "P'1" or "{O'K}" would end an SQL
  // literal. Numbers are joined into the statement as digits.
  static void Insert(TVDOBASDatabase& connection, const TRow& row) {
    const std::string id = std::to_string(row.LocID);
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, OPT_PARAM) VALUES (:P1, " + id +
            ", :P2, :P3, :P4, 0)",
        {{"P1", row.Project}, {"P2", row.Type}, {"P3", row.Project + id}, {"P4", row.LongName}});
    // An object gets its option row even without class data, since the objects are found through
    // that row. PARENTGUID is left out here; the results test sets it.
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_G1GROOPT (PRJ_ID, LOCID, RECID, OBJECTGUID, OBJECTOPT) "
                              "VALUES (:P1, " + id + ", 1, :P2, " + std::to_string(row.Option) + ")",
                              {{"P1", row.Project}, {"P2", row.GUID}});
    // "Aaron" ends here and so has no row in the class table.
    if (row.ClassText.empty()) return;
    const bool binary = row.Type == "G1GRANLY";
    const std::string table = binary ? "VARNIK_LOC_G1GRANLY" : "VARNIK_LOC_G1GRGRM";
    // The blob goes into an existing row, so the row is inserted without GCLASSDATA first and then
    // addressed by project and object ID.
    connection.VDO_ExecuteSQL("INSERT INTO " + table + " (PRJ_ID, LOCID, RECID, GCLASSID) VALUES (:P1, " + id +
                                  ", 1, 0)",
                              {{"P1", row.Project}});
    // Class 811 goes with the binary table and 804 with the XML one, so ID, form and table have to
    // change together.
    TVarnikStream stream = ClassStream(binary ? 811 : 804, row.ClassText, !binary);
    // The class data is stored zipped. Zipping replaces the stream's contents, so data pointer and
    // size are read afterwards.
    ZipStreamInPlace(stream, "GCLASSDATA");
    connection.VDO_PutBlobData(table, "GCLASSDATA",
                               TVDOBASDatabase::SQL_GetObjectIDCondition(row.Project, row.LocID),
                               std::string(reinterpret_cast<const char*>(stream.Data()),
                                           static_cast<std::size_t>(stream.Size())));
  }

  static void Fill(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
    // A fatal failure inside a called function ends that function alone; the wrapper makes Fill
    // stop too instead of inserting into tables that may be missing.
    ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(database, "G1GRANLY", source, true));
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    ASSERT_TRUE(database.OBJECTTYPE_Register("G1GRGRM", &source, options, {}, {}));
    // The tables of the second type have to be there before Insert writes to VARNIK_LOC_G1GRGRM.
    database.OBJECTTYPE_CheckObjectTypeLOCTables("G1GRGRM");
    TVDOBASDatabase& connection = *database.VDODatabase;
    // The names run against the IDs (Aaron 3, Alpha 2, Beta 1), so sorting by name cannot be
    // mistaken for sorting by ID.
    for (const TRow& row : std::vector<TRow>{
             {"P'1", 1, "G1GRANLY", "Beta", "{A}", 1, "beta"},
             {"P'1", 2, "G1GRANLY", "Alpha", "{B}", 2, "alpha"},
             {"P'1", 3, "G1GRANLY", "Aaron", "{C}", 1, ""},
             {"P'1", 4, "G1GRGRM", "Ground", "{G}", 1, "ground"},
             {"P2", 1, "G1GRANLY", "Delta", "{A}", 2, "delta"},
             {"P2", 2, "G1GRANLY", "Apostrophe", "{O'K}", 1, "quoted"},
         })
      Insert(connection, row);
  }

  // Gives one string for each object, its known word and its SortID, e.g. "alpha@1". The word is
  // searched as element content and as a quoted value, so either XML form will do; "?" remains if
  // no word is found.
  static std::vector<std::string> Texts(const TG_Varnik& objects) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < objects.Count(); ++i) {
      const TG_Varnik* item = objects.CollectionItemClass(i);
      const std::string xml = const_cast<TG_Varnik*>(item)->SaveToClassXMLString();
      std::string text = "?";
      for (const char* known : {"alpha", "beta", "delta", "ground", "quoted"})
        if (xml.find(std::string(">") + known + "<") != std::string::npos ||
            xml.find(std::string("\"") + known + "\"") != std::string::npos)
          text = known;
      texts.push_back(text + "@" + std::to_string(item->SortID));
    }
    return texts;
  }
};

// Option 0 and an empty GUID set no restriction. A GUID takes the place of the project, while type
// and option still apply: {A} finds Beta and Delta for G1GRANLY, just Delta with option 2, and
// nothing for G1GRGRM.
TEST_F(KorvelObjectsTest, ClassDataCopiesFollowProjectGUIDAndOption) {
  struct TCase {
    std::string Project;
    std::string Type;
    std::int32_t Option;
    std::string GUID;
    std::vector<std::string> Expected;
  };
  // SortIDs have no gap for an object without class data: Aaron comes first by name, yet alpha has
  // 1 and beta 2.
  const std::vector<TCase> cases = {
      // By name; the object without class data adds nothing.
      {"P'1", "G1GRANLY", 0, "", {"alpha@1", "beta@2"}},
      {"P'1", "G1GRANLY", 1, "", {"beta@1"}},
      {"P'1", "G1GRANLY", 2, "", {"alpha@1"}},
      // A GUID finds its objects in every project.
      {"P'1", "G1GRANLY", 0, "{A}", {"beta@1", "delta@2"}},
      {"", "G1GRANLY", 2, "{A}", {"delta@1"}},
      // The class XML table.
      {"P'1", "G1GRGRM", 0, "", {"ground@1"}},
      {"P'1", "G1GRGRM", 0, "{A}", {}},
      // Values only ever compared.
      {"P2", "G1GRANLY", 0, "{O'K}", {"quoted@1"}},
      {"P'1", "G1GRANLY", 0, "' OR 1=1 --", {}},
      {"' OR '", "G1GRANLY", 0, "", {}},  // as long as a project ID may be
      {"P'1", "G1GRANLY' OR 'A'='A", 0, "", {}},
      // An unknown type reads nothing.
      {"P'1", "NOTYPE", 0, "", {}},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Project + " " + c.Type + " " + std::to_string(c.Option) + " " + c.GUID);
      // A new collection for each case keeps the results of one query out of the next.
      auto objects = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
      records->KORVEL_ReadObjects(database, c.Project, c.Type, *objects, c.Option, c.GUID, false);
      EXPECT_EQ(Texts(*objects), c.Expected);
    }
    // Nothing was changed by the texts above.
    EXPECT_EQ(database.VDODatabase->GetRecordCountPrefix("LOC_G1GROOPT", "*", {}), 6);
  });
}

TEST_F(KorvelObjectsTest, LoadedObjectsAreOwnedByTheCollection) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto objects = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
    // With true as last argument the objects themselves are loaded, so Aaron counts although it
    // has no class data: three objects where the copies give two.
    records->KORVEL_ReadObjects(database, "P'1", "G1GRANLY", *objects, 0, "", true);
    ASSERT_EQ(objects->Count(), 3);
    std::vector<std::uint32_t> ids;
    for (std::int32_t i = 0; i < objects->Count(); ++i) {
      const auto* object = dynamic_cast<const TGClass_VarnikObject*>(objects->CollectionItemClass(i));
      ASSERT_NE(object, nullptr);
      ids.push_back(object->ObjectID());
    }
    // Aaron, Alpha, Beta.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 2, 1}));
  });
}

// Project and type play no part: {G} belongs to the other type and {O'K} to "P2". An empty GUID
// finds nothing here, whereas KORVEL_ReadObjects takes it as no restriction.
TEST_F(KorvelObjectsTest, ResultObjectsAreFoundByTheirGUIDOnly) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (const auto& [guid, found] : std::vector<std::pair<std::string, bool>>{
             {"{A}", true}, {"{G}", true}, {"{O'K}", true}, {"{Z}", false}, {"' OR 1=1 --", false}, {"", false}}) {
      SCOPED_TRACE(guid);
      EXPECT_EQ(records->KORVEL_HasResultObject(database, guid), found);
    }
  });
}

// A result names its analysis object by holding that object's GUID in PARENTGUID. The link crosses
// projects: {A} has results in both "P'1" and "P2".
TEST_F(KorvelObjectsTest, ResultsAreFoundByTheirParentAndAnAnalysisObjectIsDeletedAfterItsNotice) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Fill(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    // Alpha and the apostrophe object are results of {A}; Ground one of {B}.
    for (const auto& [project, id, parent] : std::vector<std::tuple<std::string, int, std::string>>{
             {"P'1", 2, "{A}"}, {"P2", 2, "{A}"}, {"P'1", 4, "{B}"}})
      connection.VDO_ExecuteSQL("UPDATE VARNIK_LOC_G1GROOPT SET PARENTGUID = :P1 WHERE PRJ_ID = :P2 AND LOCID = " +
                                    std::to_string(id),
                                {{"P1", parent}, {"P2", project}});
    std::vector<std::pair<std::int32_t, std::string>> rows;
    for (const TKorvelResultRow& row : KORVEL_ReadResults(database, "{A}")) rows.emplace_back(row.LocationID, row.ObjectGUID);
    // Sorted because the order of the rows is not part of the check. Both results have ID 2, in
    // different projects, so the GUID tells them apart.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::pair<std::int32_t, std::string>>{{2, "{B}"}, {2, "{O'K}"}}));
    // {B} is a result of {A} and has Ground as a result of its own. {G} exists as an object but is
    // no one's parent.
    for (const auto& [guid, found] : std::vector<std::pair<std::string, bool>>{
             {"{A}", true}, {"{B}", true}, {"{G}", false}, {"' OR 1=1 --", false}}) {
      SCOPED_TRACE(guid);
      EXPECT_EQ(KORVEL_HasResults(database, guid), found);
      // The two functions must agree: a GUID without results gives an empty list.
      EXPECT_EQ(KORVEL_ReadResults(database, guid).empty(), !found);
    }
    EXPECT_TRUE(KORVEL_TellsOfDelete("g1grpanl"));
    EXPECT_FALSE(KORVEL_TellsOfDelete("G1GRGRM"));
    // The analysis object is loaded for its notice and then deleted as any other.
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // Deletes "Apostrophe" of "P2", which has both an option row and class data.
    records->OBJECT_Delete(database, "P2", 2, TPJ_DeleteObjectOptions{doopt_WithoutMeasurements});
    // Six option rows become five. The class table held four rows, as Aaron has none, and keeps
    // three.
    EXPECT_EQ(connection.GetRecordCountPrefix("LOC_G1GROOPT", "*", {}), 5);
    EXPECT_EQ(connection.GetRecordCountPrefix("LOC_G1GRANLY", "*", {}), 3);
  });
}

}  // namespace
}  // namespace varnik
