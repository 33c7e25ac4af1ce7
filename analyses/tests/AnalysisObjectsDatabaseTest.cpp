// An analysis object's look-ups in a SQLite database: the ground models and foundations its pick
// lists offer (a generator's definitions, a result's own result object), the loads by GUID that
// the graphic preparation and the kernel document use, and the chosen result analyses of a
// post-processing analysis checked against the database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/AnalysisRunDatabase.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {
namespace {

using TSample = TAnalysisObjectsSample;

// The item of a ground model's and a foundation's name and GUID.
constexpr std::int32_t kNameIdent = 1, kGUIDIdent = 2;

// What a test keeps of a saved object: the ID for loading or deleting its record, the GUID for
// look-ups and for references from an execution.
struct TStored {
  std::uint32_t ID = 0;
  std::string GUID;
};

// Runs the execution's look-ups against a real database file. The sample S is declared before the
// database and the loaded objects, so it outlives both.
class AnalysisObjectsDatabaseTest : public TKorvelTest {
 protected:
  AnalysisObjectsDatabaseTest() : TKorvelTest("AnalysisObjectsDatabaseTest") {
    auto* bottom = AddSampleMember<TGClass_InputProperty>(*S.Config->InputProperties());
    bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
    bottom->SetMacroName("zbot");
    bottom->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 1);
    // Built after the bottom property has its GUID and macro name, so that the indexes are made
    // from the finished property.
    S.Config->BuildIndexes();
    FDatabase = std::make_unique<TAnalysisRunDatabase>(PathOf("objekte.db"), true);
  }

  // An object of the type saved under the name with its "OBJECTOPT" (1 a definition, 2 a result);
  // AFill changes its class data first. The GUID is the class data's.
  TStored Store(std::string_view AType, std::string_view AName, std::int32_t AOption,
                const std::function<void(TG_Varnik&)>& AFill = {}) {
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    TStored stored;
    // The record is created first and then loaded, so the class data filled below is the one the
    // object type itself brings along.
    stored.ID = records->OBJECT_NewToProject(FDatabase->Database(), AType, kRunProject);
    std::unique_ptr<TGClass_VarnikObject> object = FDatabase->Load(stored.ID);
    TG_Varnik* data = object->GENDATA_GetVarnikClassTable()->TableClassData();
    // An execution keeps its name and GUID under other idents than a ground model or foundation,
    // so the kind is settled before either is accessed.
    const bool execution = dynamic_cast<TGClass_KorvelO_AnalyseExecute*>(data) != nullptr;
    data->SetPVString(execution ? TGClass_KorvelO_AnalyseExecute::NameIdent : kNameIdent, AName);
    // Runs after the name is set and before the save, so a fill can override what was prepared,
    // for example by emptying the GUID.
    if (AFill) AFill(*data);
    object->GENDATA_SetFieldContentInteger("OBJECTOPT", AOption, true);
    object->GENDATA_SetFieldContent("LONGNAME", AName, true, false);
    // The class data was changed through its own pointer, not through the table, so the table is
    // marked as updated before the save.
    object->GENDATA_SetVarnikClassTableUpdated();
    records->OBJECT_SaveData(FDatabase->Database(), *object, TPJO_SaveLOCOptions::FromUInt(3));
    // Read after the fill: an object whose GUID was emptied returns an empty GUID here too.
    stored.GUID = data->GetPVString(execution ? TGClass_KorvelO_AnalyseExecute::GUIDIdent : kGUIDIdent);
    return stored;
  }
  // A new execution of the type, loaded; a result (OBJECTOPT 2) unless AGenerator.
  TGClass_KorvelO_AnalyseExecute& Execution(bool AGenerator, std::string_view AType = "G1GRANLY") {
    // The fixture keeps the object because the returned reference points into its class data.
    // Later calls may grow the vector, but the objects stay where they are. The object of the
    // latest call is FObjects.back(), which the tests use to reach it.
    FObjects.push_back(FDatabase->NewGenerator(AType));
    FObjects.back()->GENDATA_SetFieldContentInteger("OBJECTOPT", AGenerator ? 1 : 2, true);
    return *TAnalysisRunDatabase::Execution(*FObjects.back());
  }
  // A null collection gives an empty list just like an empty one, so a test that needs to tell
  // them apart has to check the pointer itself.
  static std::vector<std::string> Names(const TGClass_VarnikCollection* AItems) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; AItems != nullptr && i < AItems->Count(); ++i)
      names.push_back(AItems->CollectionItemClass(i)->GetPVString(kNameIdent));
    return names;
  }
  // The casts are unchecked: the class data must be that of a ground model. No bottom depths are
  // set, so depths seen after a load come from its preparation.
  static void AddUnits(TG_Varnik& AGroundMass, std::initializer_list<const char*> ATypes) {
    for (const char* type : ATypes)
      static_cast<TGClass_KorvelO_GroundUnit*>(
          static_cast<TGClass_KorvelO_GroundMass&>(AGroundMass)
              .KorvelO_GroundUnits()
              ->AddClassToCollection(TGClass_KorvelO_GroundUnit::StaticVarnikClass()))
          ->SetGroundType(type);
  }

  TSample S;
  std::unique_ptr<TAnalysisRunDatabase> FDatabase;
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
};

TEST_F(AnalysisObjectsDatabaseTest, AGeneratorIsOfferedTheDefinitionsAResultOnlyItsOwnObject) {
  // Member function pointers let one test body run for ground models and foundations, with the
  // ident under which the execution holds the chosen GUIDs.
  struct TKind {
    std::string_view Type;
    void (TGClass_KorvelO_AnalyseExecute::*Read)();
    TGClass_VarnikCollection* (TGClass_KorvelO_AnalyseExecute::*Objects)() const;
    std::int32_t GUIDsIdent;
  };
  for (const TKind& kind : {
           TKind{"G1GRGRM", &TGClass_KorvelO_AnalyseExecute::ReadDBGroundMasses,
                 &TGClass_KorvelO_AnalyseExecute::DBGroundMasses, TGClass_KorvelO_AnalyseExecute::GroundMassGUIDsIdent},
           TKind{"G1GRACTN", &TGClass_KorvelO_AnalyseExecute::ReadDBActions,
                 &TGClass_KorvelO_AnalyseExecute::DBActions, TGClass_KorvelO_AnalyseExecute::ActionGUIDsIdent},
       }) {
    SCOPED_TRACE(kind.Type);
    // "Ton" is saved before "Sand" so that the expected order by name differs from the order of
    // saving.
    Store(kind.Type, "Ton", 1);
    Store(kind.Type, "Sand", 1);
    const TStored own = Store(kind.Type, "Kies", 2);
    // A second result that nothing refers to; it must be offered neither to the generator nor to
    // the result that owns "Kies".
    Store(kind.Type, "Lehm", 2);

    // Ordered by name; read once for the object's lifetime.
    TGClass_KorvelO_AnalyseExecute& generator = Execution(true);
    (generator.*kind.Read)();
    EXPECT_EQ(Names((generator.*kind.Objects)()), (std::vector<std::string>{"Sand", "Ton"}));
    // Saved after the first read and sorted ahead of "Sand", so a second query would show it at
    // once.
    Store(kind.Type, "Auffüllung", 1);
    (generator.*kind.Read)();
    EXPECT_EQ(Names((generator.*kind.Objects)()), (std::vector<std::string>{"Sand", "Ton"}));

    TGClass_KorvelO_AnalyseExecute& result = Execution(false);
    // The GUID is set before the read because it decides which single object a result is offered.
    result.SetPVString(kind.GUIDsIdent, own.GUID);
    (result.*kind.Read)();
    EXPECT_EQ(Names((result.*kind.Objects)()), std::vector<std::string>{"Kies"});
    // Without an object of its own a result is offered none, not every result's.
    TGClass_KorvelO_AnalyseExecute& bare = Execution(false);
    (bare.*kind.Read)();
    // Checked apart from the names, since Names would also return an empty list for a null
    // collection. The read has to leave an empty collection behind.
    ASSERT_NE((bare.*kind.Objects)(), nullptr);
    EXPECT_EQ(Names((bare.*kind.Objects)()), std::vector<std::string>{});
  }
}

TEST_F(AnalysisObjectsDatabaseTest, ALoadByGUIDFindsThatObjectAndPreparesIt) {
  // Saved first, so a load that ignored the GUID and took the first record would come back with
  // "Erster".
  Store("G1GRGRM", "Erster", 1, [](TG_Varnik& AData) { AddUnits(AData, {"S"}); });
  const TStored second = Store("G1GRGRM", "Zweiter", 2, [](TG_Varnik& AData) { AddUnits(AData, {"T", "U"}); });
  // A ground model whose GUID got lost: an empty GUID must not find it.
  Store("G1GRGRM", "Ohne", 1, [](TG_Varnik& AData) { AData.SetPVString(kGUIDIdent, ""); });
  const TStored foundation = Store("G1GRACTN", "Streifen", 1, [](TG_Varnik& AData) {
    static_cast<TGClass_KorvelO_Foundation&>(AData).SetFoundationTypeGUID(TSample::T1);
  });
  TGClass_KorvelO_AnalyseExecute& execution = Execution(true);

  auto groundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  // The execution is a generator and the model a result, yet the load succeeds: a look-up by GUID
  // is not narrowed by "OBJECTOPT" as the pick lists are.
  ASSERT_TRUE(execution.LoadGroundMassByGUID(&FDatabase->Database(), second.GUID, *groundMass));
  EXPECT_EQ(groundMass->Name(), "Zweiter");
  ASSERT_EQ(groundMass->KorvelO_GroundUnits()->Count(), 2);
  // Prepared: the units have their bottom values from the configuration's property.
  EXPECT_NE(groundMass->KorvelO_GroundUnits()->Unit(1)->BottomVariant(), nullptr);
  // Unit(1) is the second of the two units. Its depth was not set when it was stored, so 2.0 comes
  // from the preparation.
  EXPECT_EQ(groundMass->KorvelO_GroundUnits()->Unit(1)->Bottom(), 2.0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  ASSERT_TRUE(execution.LoadFoundationByGUID(&FDatabase->Database(), foundation.GUID, *loaded));
  EXPECT_EQ(loaded->Name(), "Streifen");
  EXPECT_EQ(loaded->FoundationTypeGUID(), TSample::T1);

  // The texts with quotes must be compared as plain values: pasted into a quoted SQL condition,
  // '1'='1' would match any record. The foundation's GUID does exist, but under another object
  // type, so it must not be found as a ground model.
  const std::vector<std::string> missingGUIDs{"", "{00000000-0000-0000-0000-000000000000}", "{x' OR '1'='1}",
                                              "' OR 1=1 --", foundation.GUID};
  for (const std::string& guid : missingGUIDs) {
    SCOPED_TRACE(guid);
    auto missing = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
    EXPECT_FALSE(execution.LoadGroundMassByGUID(&FDatabase->Database(), guid, *missing));
    // A failed load must leave the target alone, so its name is compared with that of a newly made
    // ground model.
    EXPECT_EQ(missing->Name(), TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>()->Name());
  }
}

TEST_F(AnalysisObjectsDatabaseTest, TheGraphicPreparationDrawsTheGroundModelAndFoundationOfItsGUIDs) {
  // The units are stored without depths; the expected 1.0, 2.0 and 3.0 come from the preparation
  // after the load.
  const TStored model =
      Store("G1GRGRM", "Baugrund", 2, [](TG_Varnik& AData) { AddUnits(AData, {"Ton", "Sand", "Kies"}); });
  const TStored foundation = Store("G1GRACTN", "Streifen", 2, [](TG_Varnik& AData) {
    static_cast<TGClass_KorvelO_Foundation&>(AData).SetFoundationTypeGUID(TSample::T1);
  });
  // Objects with empty GUIDs, which a result without ground model or foundation must not pick up.
  Store("G1GRGRM", "Ohne", 2, [](TG_Varnik& AData) {
    AData.SetPVString(kGUIDIdent, "");
    AddUnits(AData, {"Fels"});
  });
  Store("G1GRACTN", "Ohne", 2, [](TG_Varnik& AData) { AData.SetPVString(kGUIDIdent, ""); });

  TGClass_KorvelO_AnalyseExecute& result = Execution(false);
  result.SetGroundMassGUIDs(model.GUID);
  result.SetActionGUIDs(foundation.GUID);
  // Taken before the next Execution call, after which back() would be another object.
  TGClass_VarnikObject& object = *FObjects.back();
  // The execution holds nothing but GUIDs here; the preparation has to load both objects from the
  // database it is given.
  result.GObjectClassData_PrepareForGraphic(FDatabase->Database(), "");
  EXPECT_EQ(object.GENDATA_GetFieldContent("%GROUNDMODEL_NAME"), "Baugrund");
  EXPECT_EQ(object.GENDATA_GetFieldContent("%FOUNDATION_NAME"), "Streifen");
  EXPECT_EQ(object.GENDATA_GetFieldContent("%FOUNDATIONTYPENAME"), "Streifen");
  const TGClass_Table* table = object.TABLES_FindTable("%GROUNDMODEL");
  ASSERT_NE(table, nullptr);
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < table->RecordCount(); ++i)
    rows.push_back(table->GetRecord(i)->GetValue(2) + " " + table->GetRecord(i)->GetValue(4));
  // The depths carry one decimal, as set for the bottom property in the fixture's constructor.
  EXPECT_EQ(rows, (std::vector<std::string>{"1.0 Ton", "2.0 Sand", "3.0 Kies"}));

  // No GUIDs are set here. A look-up with the empty text would match the two "Ohne" objects, and
  // "Fels" would turn up in the table.
  TGClass_KorvelO_AnalyseExecute& bare = Execution(false);
  TGClass_VarnikObject& bareObject = *FObjects.back();
  bare.GObjectClassData_PrepareForGraphic(FDatabase->Database(), "");
  EXPECT_EQ(bareObject.GENDATA_GetFieldContent("%GROUNDMODEL_NAME"), "");
  EXPECT_EQ(bareObject.GENDATA_GetFieldContent("%FOUNDATION_NAME"), "");
  // Either no table or one without records is accepted; what matters is that no unit is shown.
  const TGClass_Table* bareTable = bareObject.TABLES_FindTable("%GROUNDMODEL");
  EXPECT_TRUE(bareTable == nullptr || bareTable->RecordCount() == 0);
  EXPECT_EQ(bareObject.GENDATA_GetFieldContent("%KERNELRUN"), "");
}

TEST_F(AnalysisObjectsDatabaseTest, ChosenResultAnalysesWhoseObjectIsGoneAreDropped) {
  const TStored kept = Store("G1GRANLY", "Ergebnis 1", 2);
  const TStored deleted = Store("G1GRANLY", "Ergebnis 2", 2);
  // The execution is of the post-processing type, whose object has the "G1PCAREL" relation table
  // read below.
  TGClass_KorvelO_AnalyseExecute& post = Execution(true, "G1GRPANL");
  TGClass_VarnikObject& object = *FObjects.back();
  // Two GUIDs of stored results alternate with two that no object has. The last contains quotes
  // and must be looked up as a plain value, or it would match other records and be kept.
  for (const std::string& guid : {kept.GUID, std::string("{gone}"), deleted.GUID, std::string("{x' OR '1'='1}")}) {
    TG_Varnik* entry =
        post.PostProcExeResults()->AddClassToCollection(TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass());
    entry->SetPVString(TGClass_KorvelO_Analyse_ExeResult::ResultAnalysisGUIDIdent, guid);
    entry->SetPVString(TGClass_KorvelO_Analyse_ExeResult::ResultAnalysisTypeGUIDIdent, TSample::A);
  }
  const auto chosen = [&] {
    std::vector<std::string> guids;
    for (std::int32_t i = 0; i < post.PostProcExeResults()->Count(); ++i)
      guids.push_back(post.PostProcExeResults()->Result(i)->ResultAnalysisGUID());
    return guids;
  };
  // Reads by field name and treats a missing table as no rows.
  const auto relations = [&] {
    std::vector<std::string> rows;
    const TGClass_Table* table = object.TABLES_FindTable("G1PCAREL");
    for (std::int32_t i = 0; table != nullptr && i < table->RecordCount(); ++i)
      rows.push_back(table->GetRecord(i)->GetValue("CONSANGUID") + " " + table->GetRecord(i)->GetValue("ANTYPEGUID"));
    return rows;
  };

  post.CheckExistingPostProcExeResults();
  // The two survivors keep their order. The test does not refresh the relation table itself, so
  // the check must have brought it in line with the choice.
  EXPECT_EQ(chosen(), (std::vector<std::string>{kept.GUID, deleted.GUID}));
  EXPECT_EQ(relations(), (std::vector<std::string>{kept.GUID + " " + std::string(TSample::A),
                                                   deleted.GUID + " " + std::string(TSample::A)}));

  // This result was found by the first check, so its removal shows that the second check asks the
  // database again and does not rely on the earlier answer.
  TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_Delete(FDatabase->Database(), kRunProject, deleted.ID, {});
  post.CheckExistingPostProcExeResults();
  EXPECT_EQ(chosen(), std::vector<std::string>{kept.GUID});
  // The relation of the deleted result must be gone as well, leaving one record and not a second
  // copy of the kept one.
  EXPECT_EQ(relations(), std::vector<std::string>{kept.GUID + " " + std::string(TSample::A)});
}

}  // namespace
}  // namespace varnik
