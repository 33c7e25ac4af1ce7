// An object prepared for a graphic: the "%Project_" fields of its general data (names, labels,
// values, the extended fields of the project table) and the project-details table with the
// class data's own preparation.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/GraphicPreparation.h"
#include "objects/location/ObjectsCache.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Class data that notes the preparation it is asked for; a class of its own, since class data
// of exactly TG_Varnik counts as empty.
class TPreparingClassData : public TG_Varnik {
 public:
  const TVarnikClass& VarnikClass() const override { return FClass; }
  // Notes the arguments and prepares nothing. The database is kept as a pointer, so a test can
  // check that it is the same object; the unit system is copied, because a string_view need not
  // outlive the call.
  void GObjectClassData_PrepareForGraphic(TG_Varnik& ADatabase, std::string_view AUnitSystem) override {
    Calls.push_back({&ADatabase, std::string(AUnitSystem)});
  }
  std::vector<std::pair<const TG_Varnik*, std::string>> Calls;

 private:
  // A member, so the reference returned by VarnikClass is valid as long as this class data exists.
  TVarnikClass FClass{"TPreparingClassData", &TG_Varnik::StaticVarnikClass(), nullptr};
};

// The extended project manager is in use where its dictionary exists.
class TGeoZoneDictionaries : public TNoDictionaryService {
 public:
  // Answers for V1GEOZON alone. That is the name asked for here, not the one stored in the
  // position field, whose dictionary the tests expect to be G1GEOZON.
  bool HasDictionary(TGClass_Database&, std::string_view ADescriptor) override { return ADescriptor == "V1GEOZON"; }
};

// The tests put a project into the cache of FDatabase, prepare an object against that database and
// read the result back from the object. The system structures and the dictionary service are
// global, so whatever a test sets up there must be undone in the destructor.
class GraphicPreparationTest : public TGeneralDataObjectTest {
 protected:
  GraphicPreparationTest() : TGeneralDataObjectTest("graphic-preparation") {}
  ~GraphicPreparationTest() override {
    // Frees the structures only if this fixture made them; others may still be using structures
    // that were there before.
    if (FMadeStructures) FreeSystemStructures();
    // Done after every test, also after one that registered no service, so that none is carried
    // into the next.
    RegisterDictionaryService(nullptr);
  }

  // The built-in structures the project-details table copies; made after the test's objects,
  // whose test structures would not pass the checks against them.
  void NeedSystemStructures() {
    // Returning early leaves FMadeStructures false, which keeps the destructor from freeing
    // structures that were not made here.
    if (SystemStructures() != nullptr) return;
    CreateSystemStructures();
    FMadeStructures = true;
  }

  // The project "PRJ001" in the database's projects cache, as a graphic's load leaves it.
  TGClass_ProjectParams& CacheProject(double ACreateDate = 45356, std::vector<std::string> AEnhanced = {}) {
    TGClass_DatabaseProject* project = FDatabase->PROJECT_Add("PRJ001");
    // A reference into the cached project: the setters below change the cache itself, and nothing
    // has to be written back.
    TGClass_ProjectParams& params = *project->ProjectParams();
    params.SetPrjName("North");
    params.SetPrjAlias("N");
    params.SetPrjAuthor("Mara");
    params.SetPrjOptions(5);
    // The date is a day number; 45356 is 5 March 2024.
    params.SetPrjCreateDate(ACreateDate);
    // The extended values are a plain list without field names. Only the position of an entry
    // decides which field it belongs to.
    for (const std::string& entry : AEnhanced) params.EnhancedProjectParams()->AddString(entry);
    return params;
  }

  // The project table as the open database checked it.
  void RegisterProjectTable(const std::vector<std::string>& AFields) {
    TDatabaseStructure* table = FDatabase->DatabaseStructures.AddDatabaseStructure("PRJMGR", sql::TVDOFieldDefs{},
                                                                                    sql::TVDO_DF_TabDef{}, false);
    // The order of AFields is the order of the table's fields, and it matters: the extended
    // entries are matched to the fields by position.
    for (std::size_t i = 0; i < AFields.size(); ++i)
      table->FieldDefs.AddField_Intf(AFields[i], varnft_Text, 40, ftString, static_cast<std::int32_t>(i));
  }

  static std::vector<std::string> ProjectFieldNames(const TGClass_VarnikObject& AObject) {
    std::vector<std::string> names;
    // Reads the object's general-data structure, not the structure copy of the table GEN1. The
    // names come in structure order, so a comparison checks the order as well.
    const TGClass_FieldDefs& fields = *AObject.TABLES_FindGenDataStructure()->GetFieldDefs();
    for (std::int32_t i = 0; i < fields.Count(); ++i) {
      const std::string name = fields.GetFieldName(i);
      if (name.starts_with("%Project_")) names.push_back(name);
    }
    return names;
  }

  // The display name: the long name of the automatic language.
  static std::string DisplayName(const TGClass_FieldDef& AField) {
    return AField.Field_LongLocalizeStrings()->GetString(gstr_automatic);
  }

  static std::string GeneralValue(TGClass_VarnikObject& AObject, std::string_view AField) {
    TGClass_Table* table = nullptr;
    // The call also sets table to the table of the record found, so the field index on the next
    // line belongs to the same structure as the record.
    const TGClass_Record* record = AObject.GENDATA_FindRecord("GEN1", table);
    return record->GetValue(table->FindFieldIndex(AField));
  }

  // Several tests replace this within a loop to get an empty projects cache for each round.
  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
  bool FMadeStructures = false;
};

TEST_F(GraphicPreparationTest, ProjectFieldsWithTheirLabelsAndValues) {
  // 2084 ending in a colon: the display name still carries exactly one.
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english, "2084\t2\tProject:\n");
  // The project has to be in the cache before the object is prepared; for one that is not there no
  // fields are added.
  CacheProject();
  auto object = NewObject();
  GENDATA_AddProjectInfo(*object, *FDatabase);
  EXPECT_EQ(ProjectFieldNames(*object), (std::vector<std::string>{"%Project_PRJ_ID", "%Project_PRJ_NAME",
                                                                  "%Project_PRJ_ALIAS", "%Project_PRJ_USER",
                                                                  "%Project_PRJ_DATE"}));
  struct Row {
    const char* Field;
    const char* Value;
    const char* DisplayName;
    const char* German;
  };
  // Two languages are expected from the same call. The English names take their first part from
  // message 2084, while the German names have no colon. The date shows the day number 45356 as
  // day, month and year.
  const Row rows[] = {
      {"%Project_PRJ_ID", "PRJ001", "Project: ID", "Projekt ID"},
      {"%Project_PRJ_NAME", "North", "Project: Name", "Projekt Name"},
      {"%Project_PRJ_ALIAS", "N", "Project: Alias", "Projekt Alias"},
      {"%Project_PRJ_USER", "Mara", "Project: Author", "Projekt Autor"},
      {"%Project_PRJ_DATE", "05.03.2024", "Project: Date", "Projekt Datum"},
  };
  const TGClass_FieldDefs& fields = *object->TABLES_FindGenDataStructure()->GetFieldDefs();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Field);
    const TGClass_FieldDef* field = fields.FindFieldDef(row.Field);
    // An ASSERT, since the field is dereferenced in the checks that follow.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Field_Len(), 254);
    EXPECT_EQ(DisplayName(*field), row.DisplayName);
    EXPECT_EQ(field->Field_LongLocalizeStrings()->GetString(gstr_german), row.German);
    EXPECT_EQ(GeneralValue(*object, row.Field), row.Value);
  }
  // The general-data table's own structure is a copy of the extended one.
  TGClass_Table* table = object->TABLES_FindTable("GEN1");
  ASSERT_NE(table->GetObject(TGClass_Table::TableStructureIdent), nullptr);
  EXPECT_TRUE(table->GetFieldDefs()->HasField("%Project_PRJ_DATE"));
}

TEST_F(GraphicPreparationTest, DatesFieldsAddedOnceAndMissingProjects) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  // Zero and NaN both stand for no date and have to give empty text, not the day on which the day
  // numbers begin.
  for (const double date : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
    // A new database for each round, as the previous one already holds PRJ001 with the other date.
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    CacheProject(date);
    auto object = NewObject();
    GENDATA_AddProjectInfo(*object, *FDatabase);
    EXPECT_EQ(GeneralValue(*object, "%Project_PRJ_DATE"), "");
  }
  // Uses the database left by the last round, where PRJ001 is still cached under the name "North".
  auto object = NewObject();
  GENDATA_AddProjectInfo(*object, *FDatabase);
  // The name is changed in the cache between two preparations of the same object. The second finds
  // the five fields already there, adds none and only renews their values, so "South" appears.
  FDatabase->DatabaseProjectsCache()->FindProject("PRJ001")->ProjectParams()->SetPrjName("South");
  GENDATA_AddProjectInfo(*object, *FDatabase);
  EXPECT_EQ(ProjectFieldNames(*object).size(), 5u);
  EXPECT_EQ(GeneralValue(*object, "%Project_PRJ_NAME"), "South");

  // PRJ777 is not in the projects cache: the object gets no project fields at all, not even empty
  // ones.
  auto unlisted = NewObject("PRJ777");
  GENDATA_AddProjectInfo(*unlisted, *FDatabase);
  EXPECT_TRUE(ProjectFieldNames(*unlisted).empty());
}

TEST_F(GraphicPreparationTest, ExtendedFieldsFromTheProjectTable) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  struct Case {
    const char* Name;
    std::vector<std::string> Table;
    std::vector<std::string> Enhanced;
    std::vector<std::pair<std::string, std::string>> Expected;  // fields after the five, with values
  };
  // Entry 0 belongs to the first field after PRJ_PATH, so "Ada" goes to DRILLER and "East" to
  // REGION, and a surplus entry is dropped. A field without an entry is still added, with empty
  // text. In the last case the table lists only PRJ_REPORT and PRJ_GEOPOS, yet four fields are
  // expected: title and client come in between, and the three entries fill the first three.
  const std::vector<Case> cases = {
      {"after PRJ_PATH", {"PRJ_ID", "PRJ_PATH", "DRILLER", "REGION"}, {"Ada", "East", "unused"},
       {{"%Project_DRILLER", "Ada"}, {"%Project_REGION", "East"}}},
      {"without PRJ_PATH all fields from entry 0", {"DRILLER", "REGION"}, {"Ada"},
       {{"%Project_DRILLER", "Ada"}, {"%Project_REGION", ""}}},
      {"extended project manager", {"PRJ_ID", "PRJ_PATH", "PRJ_REPORT", "PRJ_GEOPOS"}, {"R-1", "Dam", "City"},
       {{"%Project_PRJ_REPORT", "R-1"},
        {"%Project_PRJ_TITLE", "Dam"},
        {"%Project_PRJ_CLIENT", "City"},
        {"%Project_PRJ_GEOPOS", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new database and new definitions, so neither the cached project nor the
    // PRJMGR table of the case before remains. The object of that case is local to the loop body
    // and is gone by now.
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDefinitions = GeneralDataDefinitions();
    CacheProject(45356, c.Enhanced);
    RegisterProjectTable(c.Table);
    auto object = NewObject();
    GENDATA_AddProjectInfo(*object, *FDatabase);
    const std::vector<std::string> names = ProjectFieldNames(*object);
    // An ASSERT, because names is indexed below up to this size.
    ASSERT_EQ(names.size(), 5 + c.Expected.size());
    const TGClass_FieldDefs& fields = *object->TABLES_FindGenDataStructure()->GetFieldDefs();
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
      // The five standard fields always come first, so the extended ones start at index 5.
      EXPECT_EQ(names[5 + i], c.Expected[i].first);
      EXPECT_EQ(GeneralValue(*object, c.Expected[i].first), c.Expected[i].second);
      // Table fields are labelled by their name alone, the four of the extended manager by message.
      const std::string label = DisplayName(*fields.FindFieldDef(c.Expected[i].first));
      EXPECT_TRUE(label.starts_with("Project: ")) << label;
    }
    // The position field occurs only in the case of the extended manager, so finding it selects
    // the labels to expect: the text of a message there, the bare field name in the other two
    // cases.
    if (const TGClass_FieldDef* geoPosition = fields.FindFieldDef("%Project_PRJ_GEOPOS")) {
      EXPECT_EQ(geoPosition->Field_Dic(), "G1GEOZON");
      EXPECT_EQ(DisplayName(*fields.FindFieldDef("%Project_PRJ_TITLE")), "Project: Project title");
    } else {
      EXPECT_EQ(DisplayName(*fields.FindFieldDef("%Project_DRILLER")), "Project: DRILLER");
      EXPECT_EQ(fields.FindFieldDef("%Project_DRILLER")->Field_LongLocalizeStrings()->Count(), 1);  // no languages
    }
  }
}

TEST_F(GraphicPreparationTest, ProjectDetailsTableAndClassData) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  CacheProject();
  auto object = NewObject();
  TGClass_Table* probes = object->TABLES_TableNeeded("PROBE");
  // The table takes over the class data, so the test reaches it through a plain pointer fetched
  // back from the table. The static_cast is valid because this very type was set here.
  probes->SetTableClassData(std::make_unique<TPreparingClassData>());
  NeedSystemStructures();
  auto* classData = static_cast<TPreparingClassData*>(probes->TableClassData());
  CLASSDATA_PrepareForGraphic(*object, *FDatabase, "SI");
  // Exactly one call is expected from one preparation, and the ASSERT covers the access to
  // Calls[0].
  ASSERT_EQ(classData->Calls.size(), 1u);
  // Compares addresses: the class data must be given this database itself, not another one with
  // the same content.
  EXPECT_EQ(classData->Calls[0].first, FDatabase.get());
  EXPECT_EQ(classData->Calls[0].second, "SI");

  TGClass_Table* details = object->TABLES_FindTable("PRJMGR");
  ASSERT_NE(details, nullptr);
  const TGClass_TableStructure& structure = *details->GetTableStructure();
  EXPECT_EQ(structure.GetDescription()->Tab_Type(), 16);
  EXPECT_EQ(structure.GetDescription()->DisplayName_LocalizeStrings()->GetUIString(gstr_automatic), "Project details");
  ASSERT_EQ(details->RecordCount(), 1);
  const TGClass_Record& record = *details->GetTableData()->Record(0);
  const std::vector<std::pair<const char*, std::string>> values = {
      {"PRJ_ID", "PRJ001"}, {"PRJ_NAME", "North"}, {"PRJ_ALIAS", "N"}, {"PRJ_OPT", "5"}, {"PRJ_USER", "Mara"}};
  for (const auto& [field, value] : values) EXPECT_EQ(record.GetValue(details->FindFieldIndex(field)), value) << field;
  // The details table keeps the date as a day number, unlike the general-data field
  // %Project_PRJ_DATE, which holds it as formatted text.
  EXPECT_DOUBLE_EQ(record.GetValueDate(details->FindFieldIndex("PRJ_DATE")), 45356);

  // Keep as specified: preparing again appends a second record.
  CLASSDATA_PrepareForGraphic(*object, *FDatabase, "SI");
  EXPECT_EQ(object->TABLES_FindTable("PRJMGR")->RecordCount(), 2);
}

TEST_F(GraphicPreparationTest, ExtendedProjectDetailsAsFarAsTheListGoes) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  // Has to come before the next line, which dereferences the configuration that this call brings
  // into being.
  SetCustomerSwitch(1, false);  // starts a configuration
  VarnikConfig()->ConfigDatabase()->GeotechnicalProjectDialog = true;
  // The registration takes ownership of the service; the fixture's destructor replaces it with
  // none.
  RegisterDictionaryService(std::make_unique<TGeoZoneDictionaries>());
  CacheProject(45356, {"R-1", "Dam", "City"});
  auto object = NewObject();
  NeedSystemStructures();
  CLASSDATA_PrepareForGraphic(*object, *FDatabase, "");
  // The extended table takes the place of the plain one; the two are not made side by side.
  EXPECT_EQ(object->TABLES_FindTable("PRJMGR"), nullptr);
  TGClass_Table* details = object->TABLES_FindTable("PRJMGR_OstraE");
  ASSERT_NE(details, nullptr);
  const TGClass_Record& record = *details->GetTableData()->Record(0);
  // The three entries fill the first three fields in order. The other four have no entry left and
  // must be present but empty.
  const std::vector<std::pair<const char*, std::string>> values = {
      {"PRJ_REPORT", "R-1"}, {"PRJ_TITLE", "Dam"}, {"PRJ_CLIENT", "City"}, {"PRJ_GEOPOS", ""},
      {"PRJ_ODCLNT", ""},    {"PRJ_ODCONT", ""},   {"PRJ_ODLTP", ""}};
  for (const auto& [field, value] : values) {
    // The index is checked first, so that a field missing from the structure cannot pass as one
    // that is merely empty.
    ASSERT_GE(details->FindFieldIndex(field), 0) << field;
    EXPECT_EQ(record.GetValue(details->FindFieldIndex(field)), value) << field;
  }
}

TEST_F(GraphicPreparationTest, TheObjectsCachePreparesWhatItRegistersForAGraphic) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  CacheProject();
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  auto loaded = NewObject();
  // Needed before the object goes to the cache, because adding it already runs the preparation
  // that makes the project-details table.
  NeedSystemStructures();
  // The object moves into the cache and loaded is null from here on, so the checks reach it
  // through the entry returned.
  TGClass_LoadedVarnikObject* entry = cache->AddLoadedGraphicVarnikObject(*FDatabase, std::move(loaded), "");
  TGClass_VarnikObject& object = *entry->LoadedObject();
  EXPECT_EQ(GeneralValue(object, "%Project_PRJ_NAME"), "North");
  ASSERT_NE(object.TABLES_FindTable("PRJMGR"), nullptr);
  // One record shows that the cache prepared the object exactly once; a second run would have
  // appended another.
  EXPECT_EQ(object.TABLES_FindTable("PRJMGR")->RecordCount(), 1);
}

}  // namespace
}  // namespace varnik
