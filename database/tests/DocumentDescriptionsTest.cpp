// Document descriptions: description rows, borehole-picture placements, map display options,
// links and the look-ups of files already linked.
#include "database/model/DocumentDescriptions.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestUnitCatalogue.h"
#include "sql/BASDatabase.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// Fixture for the description tests. Most tests run once per engine through OnEveryEngine, call
// Prepare on the database they are handed, and put rows there either with Insert, which writes
// plain SQL, or through TDocumentStore. They then call TDocumentDescriptions and compare what it
// left in the items or in the tables. Results are read back with new owners, new items or direct
// SQL, so that a value still held in memory cannot pass for a stored one.
class DocumentDescriptionsTest : public TModelDatabaseTest {
 protected:
  DocumentDescriptionsTest() : TModelDatabaseTest("documentdesc") {}

  // Installs one description type whose descriptor also names its core table. The order of the
  // field list becomes the column order, so ADC_ID has to come first. EGISDISOPT becomes a "C"
  // field of 40; the others are "N" fields of 20, with 4 in the next argument except for ADC_ID,
  // which gets 0.
  static void AddDescriptionType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                 std::initializer_list<const char*> fields) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->AddCoreTableDescriptor(descriptor);
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(33);
    // Column numbers start at 1 and rise with each AddField call. In AD_PROF this gives ADC_ID 1,
    // EGISDISOPT 2, DEPTHTOP 3 and DEPTHBOT 4.
    std::uint16_t count = 1;
    for (const std::string field : fields) {
      const bool text = field == "EGISDISOPT";
      TGClass_FieldDef* def = structure->GetFieldDefs()->AddField(
          field, text ? "C" : "N", text ? 40 : 20, text || field == "ADC_ID" ? 0 : 4, count++, 0, "");
      // Depths are stored in metres and shown in feet in the built-in unit system.
      if (field.starts_with("DEPTH")) {
        // The prefix matches DEPTHFROM, DEPTHTO, DEPTHTOP and DEPTHBOT. Pixel columns and ANGLE
        // get no unit, so a unit system has nothing to convert in them.
        def->SetField_Unit("m");
        def->Internal_AddDisplayUnitsToMeter();
      }
    }
  }

  // Documents enabled with "Ablage" as their root, their tables, and four description types:
  // depths as FROM/TO, as TOP/BOT, none, and TOP/BOT in the third and fourth columns behind a
  // display option.
  void Prepare(TGClass_Database& database) const {
    TDocumentStore store(database);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    // A fatal assertion needs a function that returns void, and it leaves only Prepare, not the
    // test that called it.
    ASSERT_NE(settings, nullptr);
    settings->SetEnabled(true);
    // The one root lies in the test's own folder. Link tests depend on it: their files are put
    // below "Ablage" so that the root covers them.
    settings->DocumentRoots = {PathOf("Ablage")};
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    // A new definitions root replaces what the database held, so the four types added next are the
    // whole set. It must be in place before the loop below, which passes the types by name alone.
    database.ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_BILD",
                       {"ADC_ID", "DEPTHFROM", "DEPTHTO", "PIXTOP", "PIXBOTTOM", "ANGLE", "PIXLEFT"});
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_LOG", {"ADC_ID", "DEPTHTOP", "DEPTHBOT", "PIXHEADTOP"});
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_KARTE", {"ADC_ID", "EGISDISOPT"});
    AddDescriptionType(*database.ObjectTypeDefinitions, "AD_PROF", {"ADC_ID", "EGISDISOPT", "DEPTHTOP", "DEPTHBOT"});
    // Each type gets its description table here. The tests address it as "ADC_" plus the
    // descriptor, for example ADC_AD_BILD.
    for (const char* type : {"AD_BILD", "AD_LOG", "AD_KARTE", "AD_PROF"})
      database.OBJECTTYPE_CheckObjectTypeADCTables(type);
  }

  // The owner of the database's own documents, its stored structure read.
  static std::unique_ptr<TGClass_DocumentsOfObject> DatabaseOwner(TGClass_Database& database) {
    // Every call builds a new owner and selects its structure from the database. A test that calls
    // this again after a write therefore sees the stored folders, not those of an owner it changed
    // earlier.
    auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    owner->PRJID = kDocumentDatabasePrjID;
    owner->INVID = kDocumentDatabaseINVID;
    owner->LinkType = AdcTet_Database;
    TDocumentStore(database).DOCUMENTS_HandleStructure(sql::tecmd_select, *owner);
    return owner;
  }

  // The IDs of the documents directly below a folder.
  static std::vector<std::int32_t> ChildIDs(const TGClass_DocumentStructureNode& folder) {
    // The IDs keep the order of the children, so comparing two of these vectors checks the order
    // of the documents as well as their number.
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < folder.ChildCount(); ++i) ids.push_back(folder.Child(i)->DocumentID());
    return ids;
  }

  // Takes the table name without its prefix, as in "ADC_ADCLINK", and adds the prefix itself. The
  // table must have an ADC_ID column, because that is the column counted.
  static std::int64_t Rows(TGClass_Database& database, std::string_view table) {
    return database.VDODatabase->GetRecordCount(VDO_GetPrefixTabName(table), "ADC_ID", "");
  }

  // Passes when the action throws an EVarnikError and one of its lines equals the text exactly; a
  // line that merely contains it is not enough. An exception of another type is not caught here
  // and fails the test by itself.
  static void ExpectError(const std::function<void()>& action, const std::string& text) {
    try {
      action();
      ADD_FAILURE() << "no error, expected " << text;
    } catch (const EVarnikError& e) {
      const std::vector<std::string> lines = ErrorLines(e);
      // On a mismatch the whole error list is printed, since the expected line may be one of
      // several.
      EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << ErrorListText(e, true);
    }
  }

  // Writes a row past the classes under test. The values must be named P1, P2 and so on, in the
  // order of the columns, because the placeholders are numbered that way. Columns left out of the
  // list stay unset, which the tests use for missing pixel values and depths.
  static void Insert(TGClass_Database& database, std::string_view table, std::string_view columns,
                     const TVDOParams& values) {
    std::string placeholders;
    // Three values give ":P1,:P2,:P3": the first placeholder goes without a comma, the later ones
    // bring their own.
    for (std::size_t i = 1; i <= values.size(); ++i) placeholders += (i > 1 ? ",:P" : ":P") + std::to_string(i);
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + database.SQL_GetTableName(table) + " (" +
                                             std::string(columns) + ") VALUES (" + placeholders + ")",
                                         values);
  }

  // Creates the item in memory only, nothing is written. The ID and the description type are what
  // the look-up of a description row needs; the item stays in the collection and the pointer is
  // for further use by the test.
  static TGClass_DocumentItem* AddItem(TGClass_DocumentItems& items, std::int32_t id, std::string_view desc) {
    TGClass_DocumentItem* item = items.AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME("Bild " + std::to_string(id));
    item->SetADC_DESC(desc);
    return item;
  }
};

// Five items go in and two must remain, in their old order: item 1 with its depths as FROM/TO and
// item 3 with TOP/BOT. The other three each lack a range for a different reason.
TEST_F(DocumentDescriptionsTest, BoreholePicturesKeepOnlyThoseWithADepthRange) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    // Wraps whole numbers as 64-bit integers, the integer type a TVDOValue holds; doubles and
    // strings are passed as they are.
    auto p = [](std::int64_t v) { return TVDOValue(v); };
    Insert(database, "ADC_AD_BILD", "ADC_ID,DEPTHFROM,DEPTHTO,PIXTOP,PIXBOTTOM,ANGLE",
           {{"P1", p(1)}, {"P2", 2.5}, {"P3", 7.25}, {"P4", p(10)}, {"P5", p(900)}, {"P6", p(90)}});
    // The row exists and both depths are set, so the only reason to drop item 2 is that the range
    // from 3.0 to 3.0 has no extent.
    Insert(database, "ADC_AD_BILD", "ADC_ID,DEPTHFROM,DEPTHTO", {{"P1", p(2)}, {"P2", 3.0}, {"P3", 3.0}});
    // A top of 0.0 is a real depth at the surface. Were zero read as "no value", item 3 would be
    // lost.
    Insert(database, "ADC_AD_LOG", "ADC_ID,DEPTHTOP,DEPTHBOT,PIXHEADTOP",
           {{"P1", p(3)}, {"P2", 0.0}, {"P3", 12.0}, {"P4", p(44)}});
    // Item 4 has a row too, so it is dropped for the missing depth columns and not for a missing
    // row.
    Insert(database, "ADC_AD_KARTE", "ADC_ID,EGISDISOPT", {{"P1", p(4)}, {"P2", std::string("Punkte")}});
    auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
    AddItem(*items, 1, "AD_BILD");
    AddItem(*items, 2, "AD_BILD");    // top equals bottom
    AddItem(*items, 3, "AD_LOG");
    AddItem(*items, 4, "AD_KARTE");   // no depth columns
    AddItem(*items, 5, "UNBEKANNT");  // no description table
    TDocumentDescriptions(database).DOCUMENTS_LoadBoreholeImageDescriptions(*items, "");
    // Fatal, because the loop below uses the position of an item as index into the two expected
    // entries.
    ASSERT_EQ(items->Count(), 2);
    struct TExpected {
      std::int32_t ID;
      double Top, Bottom;
      std::int32_t PixTop, PixBottom, Angle, PixLeft, PixHeaderTop;
    };
    // Pixel values without a source are expected as 0: PIXLEFT of item 1 was left out of the
    // insert, and AD_LOG has no PIXTOP, PIXBOTTOM, ANGLE or PIXLEFT column. In the same way
    // PIXHEADTOP exists for item 3 only, which gives 0 for item 1 and 44 for item 3.
    const std::vector<TExpected> expected = {{1, 2.5, 7.25, 10, 900, 90, 0, 0}, {3, 0.0, 12.0, 0, 0, 0, 0, 44}};
    for (std::int32_t i = 0; i < items->Count(); ++i) {
      const TGClass_DocumentItem& item = *items->Item(i);
      const TExpected& e = expected[static_cast<std::size_t>(i)];
      EXPECT_EQ(item.ADC_ID(), e.ID);
      // The depth information is dereferenced in the next line, so a null pointer has to end the
      // test here.
      ASSERT_NE(item.ADC_PicLogInfo(), nullptr);
      const TADCPicLogInfo& info = *item.ADC_PicLogInfo();
      EXPECT_DOUBLE_EQ(info.DepthTop, e.Top) << e.ID;
      EXPECT_DOUBLE_EQ(info.DepthBottom, e.Bottom) << e.ID;
      EXPECT_EQ(info.PixTop, e.PixTop) << e.ID;
      EXPECT_EQ(info.PixBottom, e.PixBottom) << e.ID;
      EXPECT_EQ(info.Angle, e.Angle) << e.ID;
      EXPECT_EQ(info.PixLeft, e.PixLeft) << e.ID;
      EXPECT_EQ(info.PixHeaderTop, e.PixHeaderTop) << e.ID;
    }
  });
}

// Covers the three outcomes of a look-up: a row with a display option, a table without a row for
// the ID, and a type without a table. DOCUMENTS_GetEGISDocInfo leaves the record it used in the
// item, where the test inspects it.
TEST_F(DocumentDescriptionsTest, DescriptionRowAndMapDisplayOption) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    Insert(database, "ADC_AD_KARTE", "ADC_ID,EGISDISOPT", {{"P1", TVDOValue(std::int64_t{4})}, {"P2", std::string("Punkte")}});
    auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
    TDocumentDescriptions descriptions(database);
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(*AddItem(*items, 4, "AD_KARTE")), "Punkte");
    // Without a row the record holds only the ID; without a description table nothing is read.
    TGClass_DocumentItem& missing = *AddItem(*items, 9, "AD_KARTE");
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(missing), "");
    ASSERT_NE(missing.ADC_DESCRecord(), nullptr);
    // Field 0 is ADC_ID, the first column of AD_KARTE, and its value is held as text.
    EXPECT_EQ(missing.ADC_DESCRecord()->GetValue(0), "9");
    TGClass_DocumentItem& unknown = *AddItem(*items, 5, "UNBEKANNT");
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(unknown), "");
    // The returned text is the same as for a missing row. Only the null record shows that there
    // was no table to read.
    EXPECT_EQ(unknown.ADC_DESCRecord(), nullptr);
  });
}

// The rows hold metres throughout; the unit system passed to the load decides what arrives in the
// items. Both spellings of the depth columns, FROM/TO and TOP/BOT, have to be converted.
TEST_F(DocumentDescriptionsTest, BoreholeDepthsAreConvertedIntoTheUnitSystem) {
  TUnitCatalogueGuard catalogue;
  // A foot is 0.3048 m, so a metre is about 3.2808 feet. The stored 3.048 and 30.48 become 10 and
  // 100 feet.
  constexpr double kFeetPerMetre = 1.0 / 0.3048;
  constexpr std::string_view kMetric = "{75B31B90-E720-4986-83C8-099AAD85F1A7}";
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    auto p = [](std::int64_t v) { return TVDOValue(v); };
    Insert(database, "ADC_AD_BILD", "ADC_ID,DEPTHFROM,DEPTHTO", {{"P1", p(1)}, {"P2", 3.048}, {"P3", 30.48}});
    // A depth of 0 stays 0 in every system, and the bottom of 1.0 turns into the factor itself.
    Insert(database, "ADC_AD_LOG", "ADC_ID,DEPTHTOP,DEPTHBOT", {{"P1", p(2)}, {"P2", 0.0}, {"P3", 1.0}});
    struct TCase {
      std::string_view UnitSystem;
      double Factor;  // shown per stored value
    };
    // The built-in system shows feet; a system without a view of its own keeps metres.
    for (const TCase& c : {TCase{TGClass_FieldDef::BuiltInUnitSystemGUID, kFeetPerMetre}, TCase{kMetric, 1.0},
                           TCase{"", 1.0}}) {
      // Each case needs new items, because the load writes the converted depths into them and
      // removes those without a range.
      auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
      AddItem(*items, 1, "AD_BILD");
      AddItem(*items, 2, "AD_LOG");
      TDocumentDescriptions(database).DOCUMENTS_LoadBoreholeImageDescriptions(*items, c.UnitSystem);
      ASSERT_EQ(items->Count(), 2) << c.UnitSystem;
      const TADCPicLogInfo& fromTo = *items->Item(0)->ADC_PicLogInfo();
      // Compared with a tolerance, since multiplying by the rounded factor need not give exactly
      // 10.
      EXPECT_NEAR(fromTo.DepthTop, 3.048 * c.Factor, 1e-9) << c.UnitSystem;
      EXPECT_NEAR(fromTo.DepthBottom, 30.48 * c.Factor, 1e-9) << c.UnitSystem;
      const TADCPicLogInfo& topBottom = *items->Item(1)->ADC_PicLogInfo();
      EXPECT_NEAR(topBottom.DepthTop, 0.0, 1e-9) << c.UnitSystem;
      EXPECT_NEAR(topBottom.DepthBottom, c.Factor, 1e-9) << c.UnitSystem;
    }
  });
}

// Adding a document also writes its description row, with the depth range taken from the item. In
// AD_PROF the depth columns stand behind EGISDISOPT, so a write that relied on the second and
// third column would show up here.
TEST_F(DocumentDescriptionsTest, TheDescriptionRowTakesTheDepthRangeAndKeepsItsColumns) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    TDocumentStore store(database);
    // Stores a linked document of the database and returns the ID the store gave it. The file
    // itself is not created by this test; for the row its name is enough. The false passed to the
    // store goes with a document that brings no data of its own.
    const auto addLinked = [&](std::optional<TADCDepthInfo> depth) {
      auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
      item->SetADC_NAME("Profil");
      item->SetADC_TYPE("pdf");
      item->SetADC_FILE(PathOf("Ablage/Profil.pdf"));
      item->SetADC_DESC("AD_PROF");
      item->SetADCLink_PRJID(kDocumentDatabasePrjID);
      item->SetADCLink_INVID(kDocumentDatabaseINVID);
      item->SetADC_DepthInfo(depth);
      store.DOCUMENTS_AddDocument(*item, false);
      return item->ADC_ID();
    };
    const std::int32_t withDepth = addLinked(TADCDepthInfo{2.5, 7.75});
    const std::int32_t without = addLinked(std::nullopt);
    const std::string select = "SELECT DEPTHTOP, DEPTHBOT FROM " + database.SQL_GetTableName("ADC_AD_PROF") +
                               " WHERE ADC_ID = :P1";
    // Reads the two columns by plain SQL, independent of the class under test. No row gives an
    // empty vector, a row with unset depths gives "NULL" twice, so the two cases cannot be
    // confused.
    const auto depths = [&](std::int32_t id) {
      const TVDOReadResult rows = database.VDODatabase->VDO_ReadSQL(select, {{"P1", std::int64_t{id}}});
      std::vector<std::string> values;
      if (rows.Rows.empty()) return values;
      for (const TVDOValue& value : rows.Rows[0]) {
        double number = 0;
        // A number may arrive as double, integer or text, depending on the engine. All three are
        // turned into a double and printed the same way, so that one expected text such as "7.75"
        // fits everywhere.
        if (const auto* real = std::get_if<double>(&value)) number = *real;
        else if (const auto* integer = std::get_if<std::int64_t>(&value)) number = static_cast<double>(*integer);
        else if (const auto* text = std::get_if<std::string>(&value)) number = std::stod(*text);
        else {
          values.push_back("NULL");
          continue;
        }
        values.push_back(FloatToStrPoint(number));
      }
      return values;
    };
    EXPECT_EQ(depths(withDepth), (std::vector<std::string>{"2.5", "7.75"}));
    // Without a depth range the row is still written, and its depths stay null instead of becoming
    // 0, which would be a valid depth.
    EXPECT_EQ(depths(without), (std::vector<std::string>{"NULL", "NULL"}));

    // Writing the display option of an item that was read without its depth range keeps it.
    auto read = store.DOCUMENTS_ReadDocumentItem(withDepth);
    ASSERT_NE(read, nullptr);
    TDocumentDescriptions descriptions(database);
    // The item read back brings no depth range. If the update wrote the row from the item alone,
    // both depths would be overwritten with null.
    descriptions.DOCUMENTS_SetEGISDocInfo(*read, "Linien");
    EXPECT_EQ(depths(withDepth), (std::vector<std::string>{"2.5", "7.75"}));
    // Another item is read so that "Linien" has to come from the table and not from the record
    // still attached to the first one.
    auto again = store.DOCUMENTS_ReadDocumentItem(withDepth);
    EXPECT_EQ(descriptions.DOCUMENTS_GetEGISDocInfo(*again), "Linien");
  });
}

// DOCUMENTS_AddPhoto has to do two things: store the document with its bytes, and store the
// owner's structure with the new document in the given folder. The first half checks the objects
// in memory, the second reads both back.
TEST_F(DocumentDescriptionsTest, APhotoIsStoredInTheOwnersFolder) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    // The apostrophe is deliberate test data. Pasted unescaped into a statement it would end the
    // string literal, so writing and reading under these IDs works only if they are bound or
    // quoted properly.
    owner->PRJID = "AB'DEF";
    owner->INVID = "AB'DEF0001000000";
    owner->LinkType = AdcTet_Location;
    TGClass_DocumentStructure& tree = *owner->DocumentStructure();
    // The folder exists only in memory so far. It can be found later in the stored structure only
    // if AddPhoto writes the structure as well.
    TGClass_DocumentStructureNode* folder = tree.AddFolder(tree.RootNode(), "Fotos");
    // A zero byte sits in the middle, so code that took the data for a terminated string would
    // keep 2 bytes of the 5.
    const TVarnikStream picture(std::vector<std::uint8_t>{0xFF, 0xD8, 0x00, 0xFF, 0xD9});
    TDocumentDescriptions(database).DOCUMENTS_AddPhoto(*owner, folder, "Aufschluss", picture);

    ASSERT_EQ(owner->DocumentItems()->Count(), 1);
    TGClass_DocumentItem& item = *owner->DocumentItems()->Item(0);
    EXPECT_EQ(item.ADC_TYPE(), "JPG");
    EXPECT_EQ(item.ADC_DESC(), "AD_FOTO");
    EXPECT_EQ(item.ADC_SIZE(), 5);
    EXPECT_EQ(item.ADCLink_DatabaseName(), database.DatabaseName());
    // The item also has to know its database and the document roots, as the gate for files decides
    // by them.
    EXPECT_EQ(item.DocumentRoots(), std::vector<std::string>{PathOf("Ablage")});
    EXPECT_TRUE(item.StoredInDB());
    EXPECT_EQ(ChildIDs(*folder), std::vector<std::int32_t>{item.ADC_ID()});

    // The rows and the stored structure, read back.
    TDocumentStore store(database);
    auto read = store.DOCUMENTS_ReadDocumentItem(item.ADC_ID());
    ASSERT_NE(read, nullptr);
    store.DOCUMENTS_ReadDocumentData(*read, true);
    EXPECT_EQ(read->ADC_DATA()->Bytes(), picture.Bytes());
    // This owner gets nothing but the two IDs; its items and folders can therefore only come from
    // the database.
    auto stored = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    stored->PRJID = owner->PRJID;
    stored->INVID = owner->INVID;
    store.DOCUMENTS_ReadDocumentsOfObject(*stored);
    ASSERT_EQ(stored->DocumentItems()->Count(), 1);
    const TGClass_DocumentStructureNode* storedFolder = stored->DocumentStructure()->FindFolder("Fotos");
    ASSERT_NE(storedFolder, nullptr);
    EXPECT_EQ(ChildIDs(*storedFolder), std::vector<std::int32_t>{item.ADC_ID()});
  });
}

// After a failed insert the owner must look as it did before the call: an item or a node left
// behind would stand for a document that has no row.
TEST_F(DocumentDescriptionsTest, APhotoThatCannotBeStoredLeavesNoItem) {
  // No document tables: the insert fails.
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  owner->PRJID = "ABCDEF";
  owner->INVID = "PROJECT";
  TGClass_DocumentStructure& tree = *owner->DocumentStructure();
  // Which error type the driver raises is left open, so any std::exception will do.
  EXPECT_THROW(TDocumentDescriptions(*database).DOCUMENTS_AddPhoto(*owner, tree.RootNode(), "Foto",
                                                                   TVarnikStream(std::vector<std::uint8_t>{1, 2})),
               std::exception);
  EXPECT_EQ(owner->DocumentItems()->Count(), 0);
  EXPECT_EQ(tree.RootNode()->ChildCount(), 0);
}

// Follows a link from its insertion to its use: the type is checked first, then the row and the
// folder entry are written, and finally the returned item is prepared for display without being
// read again.
TEST_F(DocumentDescriptionsTest, LinksGoToTheLinkedDocumentsFolderAndTheGateAdmitsThem) {
  // The files are made once, ahead of the engine loop, since all engines link the same ones. They
  // must really exist: their time and their resolved path are compared below.
  std::filesystem::create_directories(PathOf("Ablage"));
  PutFileText(PathOf("Ablage/Plan.pdf"), "%PDF-Plan");
  PutFileText(PathOf("Ablage/LIESMICH"), "lies mich");
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    TDocumentDescriptions descriptions(database);
    TDocumentStore store(database);

    // An uninstalled description type stops before anything is written.
    auto owner = DatabaseOwner(database);
    ExpectError([&] { descriptions.DOCUMENTS_InsertLink(*owner, PathOf("Ablage/Plan.pdf"), "AD_KEINE", false); },
                GetResourceTextFmt(8522, {"AD_KEINE"}));
    // Neither a document row nor a folder may remain, so the type has to be checked before the
    // first write.
    EXPECT_EQ(Rows(database, "ADC_ADCDATA"), 0);
    EXPECT_EQ(DatabaseOwner(database)->DocumentStructure()->FindFolder(GetResourceText(8161)), nullptr);

    struct TCase {
      std::string Input;
      bool WebLink;
      std::string Type;
      std::string Name;
    };
    // The type comes from the extension, as in "pdf" for Plan.pdf, and is empty for a file without
    // one. A web link has the type "URL" and its whole address as its name, where a file is named
    // without its folder.
    const std::vector<TCase> cases = {{PathOf("Ablage/Plan.pdf"), false, "pdf", "Plan.pdf"},
                                      {PathOf("Ablage/LIESMICH"), false, "", "LIESMICH"},
                                      {"https://karte.example/plan", true, "URL", "https://karte.example/plan"}};
    std::vector<std::int32_t> ids;
    for (const TCase& c : cases) {
      // The owner is read anew for each link. The second and third insertion must therefore find
      // the folder in the stored structure; otherwise each would create its own, and the ID list
      // at the end would be too short.
      auto linkOwner = DatabaseOwner(database);
      std::unique_ptr<TGClass_DocumentItem> item = descriptions.DOCUMENTS_InsertLink(*linkOwner, c.Input, "AD_KARTE",
                                                                                      c.WebLink);
      ASSERT_NE(item, nullptr) << c.Input;
      ids.push_back(item->ADC_ID());
      EXPECT_EQ(item->ADC_TYPE(), c.Type) << c.Input;
      EXPECT_EQ(item->ADC_NAME(), c.Name) << c.Input;
      EXPECT_EQ(item->ADC_DESC(), "AD_KARTE") << c.Input;
      // Written out as literals, not through the constants used for the owner, so that a change of
      // the stored IDs is noticed.
      EXPECT_EQ(item->ADCLink_PRJID(), "DBDEF") << c.Input;
      EXPECT_EQ(item->ADCLink_INVID(), "DATABASE") << c.Input;
      EXPECT_EQ(item->ADCLink_DatabaseName(), database.DatabaseName()) << c.Input;
      // Compared through the store's own look-up, because the text kept in ADC_FILE need not be
      // the full path that was put in.
      EXPECT_EQ(store.DOCUMENTS_GetDocumentFileName(item->ADC_FILE()), c.Input) << c.Input;
      // A web link has neither a file time nor a file that could be opened.
      if (c.WebLink) continue;
      EXPECT_EQ(item->ADC_DATETIME(), GetFileDateTime(c.Input)) << c.Input;
      // The returned item's file passes the gate of its database's roots.
      const std::string file = TDocumentShow(database).DOCUMENTS_ADCPrepareOLE(*item, false);
      // The gate returns the resolved path. The expected side is resolved too, as the test folder
      // may itself lie behind a symbolic link.
      EXPECT_EQ(std::filesystem::path(file), std::filesystem::canonical(c.Input)) << c.Input;
    }

    // One folder of the language's name holds every link, in order.
    auto stored = DatabaseOwner(database);
    const TGClass_DocumentStructureNode* folder = stored->DocumentStructure()->FindFolder("Linked Documents");
    ASSERT_NE(folder, nullptr);
    // Comparing with the IDs in order of insertion shows that new links are appended. The three
    // link rows below also show that the refused first attempt added none.
    EXPECT_EQ(ChildIDs(*folder), ids);
    EXPECT_EQ(Rows(database, "ADC_ADCLINK"), 3);
  });
}

// Covers two separate look-ups: one lists the linked files of the whole database, the other sorts
// new files by whether a given owner already has them.
TEST_F(DocumentDescriptionsTest, FilesAlreadyLinked) {
  OnEveryEngine([&](TGClass_Database& database) {
    Prepare(database);
    TDocumentStore store(database);
    struct TRow {
      std::string Type;
      std::string File;
    };
    // The rows of type NULL and ADCL have a file text as well, so they must be left out for their
    // type and not for an empty name. That leaves Plan.pdf twice and LIESMICH once.
    const std::vector<TRow> rows = {{"pdf", PathOf("Plan.pdf")},  {"URL", "https://karte.example/"},
                                    {"NULL", PathOf("leer")},      {"ADCL", "Ziel"},
                                    {"txt", PathOf("LIESMICH")},   {"pdf", PathOf("Plan.pdf")}};
    auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    for (const TRow& row : rows) {
      // The items stay in the owner and are also written to the database: the list of names is
      // asked for without an owner, while the check further down searches this one.
      TGClass_DocumentItem* item = owner->DocumentItems()->AddItem();
      item->SetADC_NAME("Dokument");
      item->SetADC_TYPE(row.Type);
      item->SetADC_FILE(row.File);
      item->SetADCLink_PRJID("DBDEF");
      item->SetADCLink_INVID("DATABASE");
      store.DOCUMENTS_AddDocument(*item, false);
    }
    TDocumentDescriptions descriptions(database);
    TStringList files;
    descriptions.DOCUMENTS_GetLinkedDocumentFileNames(files, true);
    // Web links, empty documents and document links are no files; a file linked twice is listed once.
    ASSERT_EQ(files.Count(), 2);
    EXPECT_EQ(files[0], PathOf("Plan.pdf"));
    EXPECT_EQ(files[1], PathOf("LIESMICH"));

    TStringList input;
    // Differs from the linked Plan.pdf in case only and must still count as the same file.
    input.Add(PathOf("plan.PDF"));
    input.Add(PathOf("neu.pdf"));
    TStringList result;
    TStringList alreadyIn;
    // Without an owner there is nothing to compare with, so both files are returned as new.
    descriptions.DOCUMENTS_CheckAlreadyInserted(nullptr, input, result, alreadyIn);
    EXPECT_EQ(result.Count(), 2);
    EXPECT_EQ(alreadyIn.Count(), 0);
    // The lists still hold the result of the first call. One entry in result instead of three
    // shows that they are emptied before they are filled.
    descriptions.DOCUMENTS_CheckAlreadyInserted(owner.get(), input, result, alreadyIn);
    ASSERT_EQ(result.Count(), 1);
    EXPECT_EQ(result[0], PathOf("neu.pdf"));
    ASSERT_EQ(alreadyIn.Count(), 1);
    // The second list holds document IDs as text, not file names. Plan.pdf is linked by the first
    // and the last item, and the ID of the first is given.
    EXPECT_EQ(alreadyIn[0], std::to_string(owner->DocumentItems()->Item(0)->ADC_ID()));
    // For a single file the answer is a number, and -1 stands for a file that is not linked yet.
    EXPECT_EQ(descriptions.DOCUMENTS_CheckAlreadyInsertedFile(owner.get(), PathOf("neu.pdf")), -1);
  });
}

}  // namespace
}  // namespace varnik
