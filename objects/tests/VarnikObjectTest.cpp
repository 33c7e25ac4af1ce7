// The location object: identity after the run-time set-up, the definitions in force (own or
// from a cache owner), the object stream with its header and refusals, the older form and the
// object checks without a database.
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/DateFormats.h"
#include "core/util/ActingUser.h"
#include "core/util/ClassStream.h"
#include "sql/CommandLog.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/definitions/LegacyDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/location/LegacyLocationObject.h"
#include "objects/location/QueryLoadedObject.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"
#include "objects/tests/support/TestCacheOwner.h"

namespace varnik {
namespace {

// The fixture hands this function to its base class by address, so the definitions, database and
// object classes are all provided through one entry point.
void ProvideObjectTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
}

// The one object type in the shared definitions. FillTables asks for its structures by this name
// and NewObject sets objects up with it, so all three must agree.
constexpr const char* kType = "TESTBOHR";

// An older object as the legacy stream classes hand it over.
class TTestLegacyDefinitions : public ILegacyObjectTypeDefinitions {
 public:
  // The type refers to its table by the descriptor OLDGEN, which has to match the structure
  // returned below. The conversion test expects OLDTYPE as the descriptor of the converted object.
  std::vector<TLegacyObjectType> LegacyObjectTypes() const override {
    return {{"OLDTYPE", "Old type", 0, {"OLDGEN"}, {}}};
  }
  std::vector<TLegacyTableStructure> LegacyTableStructures() const override {
    // NAME comes first and DEPTH second, which gives them the field numbers 1 and 2 that the
    // legacy records use as keys.
    TLegacyTableStructure general{"OLDGEN", "General", 0, 1, 0, "", {}};
    general.Fields.push_back({"NAME", "C", 20, 0, 1, 0, "", "", "", "", "", ""});
    general.Fields.push_back({"DEPTH", "C", 20, 0, 2, 0, "", "", "", "", "", ""});
    return {general};
  }
};

class VarnikObjectTest : public TDefinitionsTest {
 protected:
  VarnikObjectTest() : TDefinitionsTest("varnik-object", &ProvideObjectTestClasses) {}

  // General data in two type-1 structures, then one table of each kind an object carries:
  // layers, samples, filters, piezometers, data-sequence register and values, layer versions,
  // pumping tests and saved well designs.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> SourceDefinitions() {
    auto definitions = NewDefinitions();
    // Thirteen tables in all. The round-trip test relies on this number as its lower bound, so a
    // table removed here has to be taken off there too.
    const std::vector<std::pair<const char*, std::uint16_t>> tables = {
        {"GENMAIN", 1}, {"GENMORE", 1}, {"LAYERS", 2},  {"SAMPLES", 9}, {"FILTERS", 8},
        {"PIEZO", 6},   {"SNDREG", 10}, {"SNDVAL", 11}, {"LAYVER", 18}, {"LAYVERD", 19},
        {"PUMPT", 22},  {"PUMPTD", 23}, {"WELLSAVE", 26}};
    std::vector<const char*> names;
    for (const auto& [name, kind] : tables) {
      names.push_back(name);
      // Only GENMAIN gets LONGNAME and the main-tab mark. GENMORE has the same kind but neither of
      // these, so tests can tell the main general-data table from a further one.
      const bool main = std::string_view(name) == "GENMAIN";
      std::vector<std::string> fields = {"VARNIKGUID", "NAME", "INTV", "DEPTH"};
      if (main) fields.push_back("LONGNAME");
      AddTable(*definitions, name, kind, fields, main ? kTestMainTab : 0);
    }
    // The type starts without tables, and the loop below attaches each descriptor in the order of
    // the list above.
    TGClass_ObjectType* type = AddType(*definitions, kType, {});
    for (const char* name : names) type->AddCoreTableDescriptor(name);
    // A set in memory carries the run-time variables of its types (added after every load and
    // store); a type added by hand has none until the set adds them.
    definitions->AddRuntimeObjectTypeVars();
    return definitions;
  }

  // Every table of the type with two records of distinct values.
  static void FillTables(TGClass_VarnikObject& object) {
    // The structures are taken from the object's own definitions, so the object must have been
    // initialised with kType before it is filled.
    TGClass_ObjectTypeDefinitions& definitions = *object.VarnikObjectDefinitions();
    for (TGClass_TableStructure* structure : definitions.ObjectTypeCoreStructures(kType)) {
      // A table the object already carries is reused. A missing one is added blank and bound to
      // its structure before any record goes in, since the values below are addressed by field
      // number.
      TGClass_Table* table = object.DataTables()->FindTableByDescriptor(structure->StructureDescriptor());
      if (table == nullptr) {
        table = static_cast<TGClass_Table*>(object.DataTables()->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
        table->GetTableStructure()->AssignClass(structure);
      }
      // Each value depends on the table or the record number, so a swapped record or field shows
      // up. The second record of LAYERS gets "LAYERS-2", "2" and "3.000000".
      for (int r = 1; r <= 2; ++r) {
        TGClass_Record* record = table->AppendRecord();
        record->SetValue(1, structure->StructureDescriptor() + "-" + std::to_string(r));
        record->SetValue(2, std::to_string(r));
        record->SetValue(3, std::to_string(r * 1.5));
      }
    }
  }

  // Gives an object with identity and definitions but does not call RUNTIME_PrepareAfterCreate; a
  // test that checks the records made for new objects has to call that itself.
  std::unique_ptr<TGClass_VarnikObject> NewObject(std::uint32_t locationID = 7) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", locationID, *FSource, kType);
    return object;
  }

  // The saved bytes serve as the measure of equality: tests compare whole streams to show that an
  // object was reproduced or left unchanged.
  static std::vector<std::uint8_t> Saved(TGClass_VarnikObject& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }

  // A stream header as the writer puts it, then a legacy record of old class 2000.
  static TVarnikStream Header(std::string_view id, std::uint8_t major, std::uint8_t minor) {
    // The stream ends after the class word, with no object content behind it, so a load can get no
    // further than the header and the start of a record.
    TVarnikStream stream;
    TSWriter writer(stream);
    writer.WriteInt16(kLocationObjectOldStreamClassID);
    writer.WriteSTM_ID(std::string(id));
    writer.WriteByte(major);
    writer.WriteByte(minor);
    writer.WriteWord16(static_cast<std::uint16_t>(kLocationObjectOldStreamClassID));
    // Writing leaves the position at the end; without going back to the start a reader would find
    // nothing.
    stream.SetPosition(0);
    return stream;
  }

  // Members are initialised after the base class, so the base constructor has already received the
  // class provider when the definitions are built. Each test has its own fixture and therefore its
  // own definitions.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FSource = SourceDefinitions();
};

TEST_F(VarnikObjectTest, RunTimeInitialisationSetsTheIdentity) {
  auto inProject = TGClass_VarnikObject::Empty_Create();
  inProject->RUNTIME_InitialisationNewInProject("PRJ001", 7, *FSource, kType);
  EXPECT_EQ(inProject->ProjectID(), "PRJ001");
  EXPECT_EQ(inProject->ObjectID(), 7u);
  // Equality alone would also hold for two empty texts, so the next line asks for a filled INVID
  // as well.
  EXPECT_EQ(inProject->Params()->INVID(), inProject->INVID_GetLocationINVID());
  EXPECT_FALSE(inProject->Params()->INVID().empty());
  // The floor drops the time of day, leaving the whole day that is turned into YYYYMMDD text.
  EXPECT_EQ(inProject->CreateDate, DateToYYYYMMDDText(std::floor(LocalNowDateTime()), false));
  EXPECT_EQ(inProject->LocRegOptions, 0u);
  // The initialisation itself makes the category lists; RUNTIME_PrepareAfterCreate has not been
  // called here.
  for (const TCategorieTableType category :
       {CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription, CatT_Pumpingtest, CatT_SaveWellDesign})
    EXPECT_NE(inProject->CategoryTables(category), nullptr) << int(category);
  EXPECT_EQ(inProject->ObjectDescriptor(), kType);

  // The overload without project and location fills in a fixed project and location number. The
  // system-variables object below ends with the same pair.
  auto noProject = TGClass_VarnikObject::Empty_Create();
  noProject->RUNTIME_Initialisation(*FSource, kType);
  EXPECT_EQ(noProject->ProjectID(), "030164");
  EXPECT_EQ(noProject->ObjectID(), 9999u);

  auto loaded = TGClass_VarnikObject::Empty_Create();
  // The given date is kept instead of today's. The options value 5 is binary 101, so its lowest
  // bit is set and the object is read-only.
  loaded->RUNTIME_InitialisationLoadFromProject("PRJ002", 12, *FSource, kType, "20240131", 5);
  EXPECT_EQ(loaded->CreateDate, "20240131");
  EXPECT_TRUE(loaded->ObjectReadOnly());

  auto system = TGClass_VarnikObject::TranslateSysVars_Create();
  EXPECT_EQ(system->ObjectDescriptor(), "%SYSLTPG");
  EXPECT_EQ(system->ProjectID(), "030164");
  EXPECT_EQ(system->ObjectID(), 9999u);
}

TEST_F(VarnikObjectTest, NewObjectsGetTheirGeneralDataRecordsWithGUIDs) {
  auto object = NewObject();
  // This step puts exactly one record into each general-data table, the main one and the further
  // one alike.
  object->RUNTIME_PrepareAfterCreate();
  for (const char* descriptor : {"GENMAIN", "GENMORE"}) {
    const TGClass_Table* table = object->DataTables()->FindTableByDescriptor(descriptor);
    ASSERT_NE(table, nullptr) << descriptor;
    EXPECT_EQ(table->GetRecordCount(), 1) << descriptor;
  }
  // The object's GUID is read from the main general-data table only.
  const std::string guid = object->GENDATA_GetFieldContent("VARNIKGUID");
  // 38 characters is the length of a GUID in braces: 32 hexadecimal digits, four hyphens and the
  // two braces.
  EXPECT_EQ(guid.size(), 38u) << guid;
  EXPECT_EQ(object->DataTables()->FindTableByDescriptor("GENMAIN")->GetRecord(0)->GetValue("VARNIKGUID"), guid);
  // A second object set up with the same project and location must still get a GUID of its own.
  auto other = NewObject();
  other->RUNTIME_PrepareAfterCreate();
  EXPECT_NE(other->GENDATA_GetFieldContent("VARNIKGUID"), guid);
}

TEST_F(VarnikObjectTest, QueriesReadTheGeneralDataOfALoadedObject) {
  auto object = NewObject();
  // The value goes into GENMORE, not the main table, so the queries below succeed only if they
  // look through all the general data.
  object->GENDATA_FindRecord("GENMORE")->SetValue("DEPTH", "12.5");
  const TQueryLoadedVarnikObject loaded(*object);
  // Starts as true so that the false expected below proves the call wrote to it. The lower-case
  // "depth" also shows that field names match without regard to case.
  bool classData = true;
  EXPECT_TRUE(loaded.FindGeneralDataField("depth", classData));
  EXPECT_FALSE(classData);
  EXPECT_EQ(loaded.GeneralDataFieldContent("DEPTH"), "12.5");
  EXPECT_FALSE(loaded.FindGeneralDataField("NOSUCH", classData));
  // The general data translates now: a text without field macros stays, a macro is filled.
  EXPECT_EQ(loaded.TranslateGeneralData("<<DEPTH>>", "PRJ0010007LOC000"), "<<DEPTH>>");
  // Only the part from dollar sign to dollar sign is replaced, so the outer angle brackets stay
  // around the value.
  EXPECT_EQ(loaded.TranslateGeneralData("<$DEPTH$>", "PRJ0010007LOC000"), "<12.5>");
  // Without a database there is no registry record.
  std::string value = "kept";
  // A lookup that fails must leave the caller's text alone, hence the value set beforehand.
  EXPECT_FALSE(loaded.RegistrationFieldContent("LONGNAME", value));
  EXPECT_EQ(value, "kept");
}

TEST_F(VarnikObjectTest, PropertiesOfTheObjectType) {
  // An object without any set-up has no type, and these properties must answer with blanks instead
  // of raising an error.
  auto empty = TGClass_VarnikObject::Empty_Create();
  EXPECT_EQ(empty->ObjectDescriptor(), "");
  EXPECT_EQ(empty->ObjectTypeNameUILocalized(), "");
  EXPECT_EQ(empty->ObjectTypeNameIPLocalized(), "");
  EXPECT_EQ(empty->ObjectLinkType(), ltNotLinked);

  struct TCase {
    const char* Descriptor;
    std::uint16_t LinkTableType;  // 0: none
    bool SEP3;
    TObjectLinkType Link;
  };
  // The SEP3 test compares the whole name without regard to case: one character less or more gives
  // false. The link type follows from the kind of the linked table, 12 for a location and 14 for
  // ltPrbLinked.
  const TCase cases[] = {
      {"ABDBSEP3", 0, true, ltNotLinked},
      {"abdbSep3", 12, true, ltLocLinked},
      {"ABDBSEP", 14, false, ltPrbLinked},
      {"ABDBSEP33", 0, false, ltNotLinked},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Descriptor);
    auto definitions = NewDefinitions();
    AddTable(*definitions, "GEN", 1, {"NAME"}, kTestMainTab);
    if (c.LinkTableType != 0) AddTable(*definitions, "LINK", c.LinkTableType, {"NAME"});
    // The type names LINK even in the cases where no such table was added. The descriptor then has
    // no structure behind it and the object counts as not linked.
    AddType(*definitions, c.Descriptor, {"GEN", "LINK"});
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation(*definitions, c.Descriptor);
    EXPECT_EQ(object->IsSEP3(), c.SEP3);
    EXPECT_EQ(object->ObjectLinkType(), c.Link);
  }

  // Only the lowest bit decides: 2 leaves the object writable, while 3 and 0x80000001 make it
  // read-only whatever the other bits say.
  for (const std::uint32_t options : {0u, 1u, 2u, 3u, 0x80000001u}) {
    empty->LocRegOptions = options;
    EXPECT_EQ(empty->ObjectReadOnly(), (options & 1u) != 0) << options;
  }
}

TEST_F(VarnikObjectTest, ChecksWithoutADatabaseAnswerFalse) {
  auto object = NewObject();
  // The precondition for the rest of the test: the object was created without a parent, so there
  // is no database to ask.
  EXPECT_EQ(object->GetParentDatabase(), nullptr);
  EXPECT_FALSE(object->RUNTIME_CanDeleteFromDatabase());
  EXPECT_FALSE(object->RUNTIME_LocEditRARAV());
  EXPECT_FALSE(object->RUNTIME_LocEditRARAV_SEP());
  EXPECT_FALSE(object->RUNTIME_SpecialWarningAfterEditAfterSave());
  EXPECT_EQ(object->GetObjectOwner(), "");
  // Without a database the macro text comes back unchanged.
  EXPECT_EQ(object->RUNTIME_CalcSimpleMacros("<<NAME>> [DATE]"), "<<NAME>> [DATE]");
}

TEST_F(VarnikObjectTest, CachedDefinitionsComeFromTheFirstCacheOwnerAbove) {
  // The owner is declared before the parent that points to it, so it is destroyed after it.
  TTestCacheOwner owner;
  TG_Varnik plainParent;
  plainParent.ParentVarnik = &owner;
  std::string guid;
  // The key of the stored definitions comes back through guid. The object that lends them lives
  // only until the end of this statement, while the lookups follow later.
  owner.AddDifferentObjectTypeDefinitions(*NewObject()->VarnikObjectDefinitions(), 0, guid);

  // Below the owner through a parent that offers no cache.
  auto object = TGClass_VarnikObject::Graphic_Create(&plainParent);
  // Both steps are needed: the GUID says which definitions to look for, and clearing the object's
  // own instance makes it turn to the cache at all.
  object->Params()->SetObjectTypeDefinitionsCacheGUID(guid);
  object->ClearObjectTypeDefinitionsInstance();
  // The pointers are compared, so the object must use the very instance held by the owner and not
  // an equal copy.
  EXPECT_EQ(object->VarnikObjectDefinitions(), owner.FindObjectTypeDefinitions(guid));
  EXPECT_EQ(object->ObjectDescriptor(), kType);
  EXPECT_EQ(object->FindCachedDataStructure("LAYERS"),
            owner.FindObjectTypeDefinitions(guid)->FindObjectTypeDataStructure(kType, "LAYERS"));

  // Without a parent, through the holder's ancestors; the holder itself is not asked.
  auto held = TGClass_VarnikObject::Empty_Create();
  held->Params()->SetObjectTypeDefinitionsCacheGUID(guid);
  held->ClearObjectTypeDefinitionsInstance();
  // The search starts above the holder: from plainParent it climbs to the owner and finds the
  // cache. With the owner as holder, below, nothing lies above it and the search fails.
  held->SetObjectTypeDefinitionsCacheHolder(&plainParent);
  EXPECT_EQ(held->ObjectDescriptor(), kType);
  held->SetObjectTypeDefinitionsCacheHolder(&owner);
  IVarnikObjectTypeDefinitionsCache* cache = nullptr;
  EXPECT_FALSE(held->FindDefinitionsCache(cache));

  // Own definitions win over the cache; without a GUID nothing is looked up in it.
  auto own = TGClass_VarnikObject::Graphic_Create(&owner);
  EXPECT_NE(own->OwnObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(own->VarnikObjectDefinitions(), own->OwnObjectTypeDefinitions());
  EXPECT_EQ(own->FindCachedDataStructure("LAYERS"), nullptr);
}

TEST_F(VarnikObjectTest, DefinitionsAccessWithoutAReachableCacheFailsPlainly) {
  TTestCacheOwner owner;
  TG_Varnik noCache;
  struct TCase {
    const char* Name;
    TG_Varnik* Parent;
    const char* GUID;
    const char* Error;
  };
  // Two failures are told apart: no cache owner can be reached, or one is reached but holds
  // nothing under the GUID. An empty GUID counts as the second kind.
  const TCase cases[] = {
      {"no parent", nullptr, "GUID-1", "IERR:20171101"},
      {"no owner above", &noCache, "GUID-1", "IERR:20171101"},
      {"unknown GUID", &owner, "GUID-9", "IERR:20170720"},
      {"empty GUID", &owner, "", "IERR:20170720"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto object = TGClass_VarnikObject::Graphic_Create(c.Parent);
    object->Params()->SetObjectTypeDefinitionsCacheGUID(c.GUID);
    object->ClearObjectTypeDefinitionsInstance();
    // EVarnikError is caught ahead of std::exception because handlers are tried in order; the
    // error has to be a plain exception, not one of the program's own.
    try {
      object->VarnikObjectDefinitions();
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError&) {
      ADD_FAILURE() << "an EVarnikError";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.Error);
    }
    // The failed lookup must not alter the GUID stored in the parameters.
    EXPECT_EQ(object->Params()->ObjectTypeDefinitionsCacheGUID(), c.GUID);
  }
}

TEST_F(VarnikObjectTest, StreamRoundTripKeepsEveryItem) {
  auto object = NewObject();
  object->Params()->SetObjectTypeUnits(tgotu_imperial);
  FillTables(*object);
  const std::vector<std::uint8_t> saved = Saved(*object);
  EXPECT_EQ(Saved(*object), saved);  // saving leaves the object as it was

  // Old class ID, the identifier and the stored version bytes 1.1.
  TVarnikStream header(saved);
  // The header is read by hand, item by item, so a change of the stored layout fails here even if
  // saving and loading still agree with each other.
  TSReader reader(header);
  EXPECT_EQ(reader.ReadInt16(), 2000);
  // The identifier is stored as a 16-bit length followed by its characters. The string is first
  // sized from the length, 15 for this identifier, and then filled byte by byte.
  std::string identifier(reader.ReadWord16(), ' ');
  for (char& c : identifier) c = static_cast<char>(reader.ReadByte());
  EXPECT_EQ(identifier, "Varnik20-LOCOBJ");
  EXPECT_EQ(reader.ReadByte(), 1);
  EXPECT_EQ(reader.ReadByte(), 1);
  TSTMIdf idf;
  std::int16_t oldClassID = 0;
  object->GetStmIdf(idf, oldClassID);
  // The bytes are widened to int so that a failure prints numbers instead of control characters,
  // all four at once.
  EXPECT_EQ(std::vector<int>({idf.STM_SVHi, idf.STM_LVHi, idf.STM_SVLo, idf.STM_LVLo}), std::vector<int>({1, 1, 1, 1}));

  // The receiving object gets no run-time set-up, so what it holds after loading has to come from
  // the stream.
  auto loaded = TGClass_VarnikObject::Empty_Create();
  TVarnikStream in(saved);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(object.get()));
  EXPECT_EQ(Saved(*loaded), saved);
  EXPECT_EQ(loaded->DataTables()->Count(), object->DataTables()->Count());
  // FillTables adds each table of the type that is missing, so at least the thirteen listed in
  // SourceDefinitions must be there.
  EXPECT_GE(loaded->DataTables()->Count(), 13);
  EXPECT_EQ(loaded->Params()->ObjectTypeUnits(), tgotu_imperial);
  EXPECT_EQ(loaded->Params()->INVID(), object->Params()->INVID());
  // Records count from zero, so index 1 is the second record, which FillTables named "GENMORE-2".
  EXPECT_EQ(loaded->DataTables()->FindTableByDescriptor("GENMORE")->GetRecordFieldData(1, 1), "GENMORE-2");
}

TEST_F(VarnikObjectTest, RefusedStreamsNameTheirCause) {
  struct TCase {
    const char* Name;
    TVarnikStream Stream;
    std::uint16_t Error;
  };
  // The version is judged against the stored 1.1: 2.0 is refused as newer and 0.0 is taken for the
  // older form. A single byte cannot even hold the two-byte class ID and gives the same error as a
  // foreign identifier.
  TCase cases[] = {
      {"other identifier", Header("Varnik20-LTPDEF", 1, 1), 1633},
      {"newer version", Header("Varnik20-LOCOBJ", 2, 0), 1627},
      {"too short", TVarnikStream(std::vector<std::uint8_t>{0xD0}), 1633},
      // The older form's classes come with the legacy subsystem: until then it is unreadable.
      {"older form", Header("Varnik20-LOCOBJ", 0, 0), 3208},
  };
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto object = NewObject();
    Saved(*object);
    const std::vector<std::uint8_t> before = Saved(*object);
    const EVarnikError error = RaisedError([&] { object->LoadVarnikClassFromStream(c.Stream); });
    EXPECT_EQ(error.GDError(), c.Error) << error.Message();
    // The first three cases must leave the object exactly as it was. The older form passes the
    // header checks before it fails, and the object's state is not compared for it.
    if (c.Error != 3208) {
      EXPECT_EQ(Saved(*object), before);
    }
  }
}

TEST_F(VarnikObjectTest, LegacyObjectsConvertIntoTheCurrentForm) {
  TTestLegacyDefinitions legacyDefinitions;
  TLegacyListData general{"OLDGEN", "General", 0, 1, 0, "", {}};
  // Each value is keyed by its field number. The second record has no entry for field 1, which
  // must read as empty text after the conversion.
  general.TabData.push_back({{{1, "B-1"}, {2, "12.5"}}});
  general.TabData.push_back({{{2, "3"}}});
  const TLegacyListData unknown{"NOSUCH", "Gone", 0, 2, 0, "", {{{{1, "lost"}}}}};

  struct TCase {
    const char* Name;
    bool WithDefinitions;
    std::int16_t LOCID;
    bool Imperial;
    std::uint32_t LocationID;
    std::vector<std::string> Tables;
  };
  // The legacy location is a signed 16-bit number and the new one is unsigned 32-bit. The sign is
  // extended on the way, so -2 becomes 0xFFFFFFFE.
  const TCase cases[] = {
      {"own definitions", true, 42, true, 42, {"OLDGEN"}},
      {"tables unknown to the definitions", false, 7, false, 7, {}},
      {"negative location", true, -2, false, 0xFFFFFFFEu, {"OLDGEN"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLegacyLocationObject legacy;
    legacy.PrjIDCreate = "OLDPRJ";
    legacy.LOCID = c.LOCID;
    legacy.LoadedINVID = "OLDPRJ0000420000";
    legacy.ImperialUnits = c.Imperial;
    // The unknown table stands first, so the conversion has to pass over it and still take the one
    // behind it.
    legacy.AllTables = {unknown, general};
    if (c.WithDefinitions) legacy.SVLTP = &legacyDefinitions;

    auto object = TGClass_VarnikObject::Empty_Create();
    // A blank table is put in beforehand. It must not turn up in the list of tables compared
    // below.
    object->DataTables()->AddClassToCollection(TGClass_Table::StaticVarnikClass());
    ConvertLegacyLocationObject(legacy, *object, false);
    EXPECT_EQ(object->ProjectID(), "OLDPRJ");
    EXPECT_EQ(object->ObjectID(), c.LocationID);
    EXPECT_EQ(object->Params()->INVID(), "OLDPRJ0000420000");
    EXPECT_EQ(object->Params()->ObjectTypeUnits(), c.Imperial ? tgotu_imperial : tgotu_metric);
    std::vector<std::string> tables;
    for (TGClass_Table* table : object->ObjectDataTables()) tables.push_back(table->TableDescriptor());
    EXPECT_EQ(tables, c.Tables);
    // Without preparation the category lists are not made.
    EXPECT_EQ(object->CategoryTables(CatT_Piezometer), nullptr);
    // The case without definitions ends with no tables, so there are no records left to check.
    if (c.Tables.empty()) continue;
    const TGClass_Table* table = object->DataTables()->FindTableByDescriptor("OLDGEN");
    ASSERT_EQ(table->GetRecordCount(), 2);
    EXPECT_EQ(table->GetRecordFieldData(0, 1), "B-1");
    EXPECT_EQ(table->GetRecordFieldData(0, 2), "12.5");
    EXPECT_EQ(table->GetRecordFieldData(1, 1), "");
    EXPECT_EQ(table->GetRecordFieldData(1, 2), "3");
    EXPECT_EQ(table->GetFieldDefs()->Count(), 2);
    EXPECT_EQ(object->ObjectDescriptor(), "OLDTYPE");
  }

  // With preparation the object ends ready for use.
  TLegacyLocationObject legacy;
  legacy.SVLTP = &legacyDefinitions;
  legacy.AllTables = {general};
  auto prepared = TGClass_VarnikObject::Empty_Create();
  // The last argument asks for preparation. The loop above passed false and found no category
  // list; here one must exist.
  ConvertLegacyLocationObject(legacy, *prepared, true);
  EXPECT_NE(prepared->CategoryTables(CatT_LayerDescription), nullptr);
}

TEST_F(VarnikObjectTest, ObjectOwnerIsTheActingUserWhereTheConnectionNamesNone) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  auto object = TGClass_VarnikObject::Database_Create(database.get());
  ASSERT_EQ(object->GetParentDatabase(), database.get());
  // This is a reference to the connection's live settings, so the changes made in each case reach
  // the same object without creating it again.
  TGClass_DatabaseSettings& settings = database->VDODatabase->DatabaseSettings();

  struct TCase {
    const char* Name;
    bool WorkstationLogin;
    const char* StoredUser;
    std::int32_t Width;
    const char* Owner;
  };
  // A stored user is trimmed and put in upper case, so " Bob " gives "BOB". The acting user keeps
  // its spelling, takes over on a workstation login even when a user is stored, and is cut to the
  // width: six characters leave "lab.re".
  const TCase cases[] = {
      {"stored connection user", false, " Bob ", 50, "BOB"},
      {"no stored user", false, "", 50, "lab.requester"},
      {"workstation login", true, "bob", 50, "lab.requester"},
      {"cut to its column", true, "", 6, "lab.re"},
  };
  // The scope is opened before the request user is set, and it stays open for all the cases.
  TActingUserScope request;
  SetRequestUser("lab.requester");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    settings.FObjOwnerWSLogin = c.WorkstationLogin;
    settings.SetUseStoredPassword(true);
    settings.SetUserName(c.StoredUser);
    EXPECT_EQ(object->GetObjectOwner(c.Width), c.Owner);
  }
}

}  // namespace
}  // namespace varnik
