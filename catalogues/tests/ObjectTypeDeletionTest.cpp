// Deleting object types against the real dictionary and input-mask registrations: the refusal for
// linked object types, what only the deleted type needed leaving the registrations and the system
// folder, and the definitions' collection hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/DefinitionsMaskServices.h"
#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "database/DatabaseClasses.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/definitions/DefinitionsMasksUnits.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideDeletionTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideCatalogueClasses();
}

std::vector<std::string> Lines(const TStringList& list) { return {list.begin(), list.end()}; }

// Records which configurations were deleted; nothing is loaded.
class TRecordingConfigs : public TNoGroundDescriptionConfigs {
 public:
  void DeleteUGL(std::string_view ADescriptor) override { Deleted.emplace_back(ADescriptor); }
  std::vector<std::string> Deleted;
};

// BOREHOLE (tables B_GD kind 1, LAYERS kind 2 as class data) and WELL (W_GD kind 1, LAYERS).
// Dictionaries: SHARED on B_GD and W_GD, ONLYBH on B_GD, its own BHOWN. The system folder "SYS"
// holds every file the registrations name.
class ObjectTypeDeletionTest : public TTempFolderTest {
 protected:
  ObjectTypeDeletionTest() : TTempFolderTest("otdelete") {
    RegisterCoreClassesOnce(&ProvideDeletionTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
    RegisterDefinitionsMaskServices();
    RegisterDefinitionsDictionaryServices();
    std::filesystem::create_directories(Folder() / "SYS");
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("SYS") + "/");
    CreateSystemInputMaskRegistration();
    SystemInputMaskRegistration()->SetSystemFolder(PathOf("SYS") + "/");
    CreateSystemDictionaryRegistration();

    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddType("BOREHOLE", "Borehole", {"B_GD", "LAYERS"})->ObjectTypeDictionaries()->AddString("BHOWN");
    AddType("WELL", "Well", {"W_GD", "LAYERS"});
    AddTable("B_GD", 1, {{"STRAT", "SHARED"}, {"SOIL", "ONLYBH"}});
    AddTable("W_GD", 1, {{"STRAT", "SHARED"}});
    AddTable("LAYERS", 2, {})->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                                               TGClass_TableDescription::tob_IsClassData, true);
    for (const char* dictionary : {"SHARED", "ONLYBH", "BHOWN"}) {
      SystemDictionaryRegistration()->AddRegistrationItem(dictionary, dictionary, ",", 0, 1, {});
      WriteBytes(std::string("SYS/") + dictionary + ".VSD", "d");
    }
    // MGD a general-data mask of BOREHOLE, MLAYER a layer mask of the shared table, MWELL WELL's.
    RegisterMask("MGD", gmaskt_GeneralData, "BOREHOLE");
    RegisterMask("MBHONLY", gmaskt_LayerData, "BOREHOLE");
    RegisterMask("MLAYER", gmaskt_LayerData, "LAYERS");
    RegisterMask("MWELL", gmaskt_GeneralData, "WELL");
  }
  ~ObjectTypeDeletionTest() override {
    FDefinitions.reset();
    FreeSystemInputMaskRegistration();
    FreeSystemDictionaryRegistration();
    RegisterDefinitionsMaskRegistry(nullptr);
    RegisterDataSequenceCatalogue(nullptr);
    RegisterDefinitionsDictionaries(nullptr);
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  TGClass_ObjectType* AddType(std::string_view descriptor, std::string_view name,
                              std::initializer_list<const char*> tables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetDisplayName(name);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
    return objectType;
  }

  struct TField {
    const char* Name;
    const char* Dictionary;
  };
  TGClass_TableStructure* AddTable(std::string_view descriptor, std::uint16_t kind, std::initializer_list<TField> fields) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    for (const TField& field : fields)
      structure->GetFieldDefs()->AddField(field.Name, "C", 20, 0)->SetField_Dic(field.Dictionary);
    return structure;
  }

  void RegisterMask(std::string_view mask, TVarnikMaskType type, std::string_view link) {
    auto* item = static_cast<TGClass_InputMaskRegistrationItem*>(
        Masks().RegistrationItems()->AddClassToCollection(TGClass_InputMaskRegistrationItem::StaticVarnikClass()));
    item->SetDescriptor(mask);
    item->SetMaskType(type);
    Masks().AddToMaskLists(link, mask);
    for (const char* extension : {".VBM", ".VBM2"}) WriteBytes("SYS/" + std::string(mask) + extension, "m");
  }

  static TGClass_InputMaskRegistration& Masks() { return *SystemInputMaskRegistration(); }
  static TGClass_DictionaryRegistration& Dictionaries() { return *SystemDictionaryRegistration(); }
  bool InSystemFolder(std::string_view name) const { return std::filesystem::exists(Folder() / "SYS" / name); }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::string FFormerDataFolder;
};

TEST_F(ObjectTypeDeletionTest, LinkedObjectTypesRefuseTheDeletionCaseSensitively) {
  EXPECT_EQ(FDefinitions->CanDeleteObjectType("WELL"), "");
  AddType("SITE", "Site", {})->LinkedObjectTypes()->AddString("WELL");
  AddType("AREA", "Area", {})->LinkedObjectTypes()->AddString("WELL");
  AddType("ZONE", "Zone", {})->LinkedObjectTypes()->AddString("well");
  const std::string refusal = FDefinitions->CanDeleteObjectType("WELL");
  EXPECT_EQ(refusal, GetResourceTextFmt(8727, {std::string("Site\r\nArea\r\n")}));
  EXPECT_EQ(refusal, "The object type is linked into the following object types: Site\r\nArea\r\n");
  // A type listing itself is not counted; only "well" in this case refers to ZONE's link.
  FDefinitions->FindObjectType("WELL")->LinkedObjectTypes()->AddString("WELL");
  EXPECT_EQ(FDefinitions->CanDeleteObjectType("WELL"), refusal);
  EXPECT_EQ(FDefinitions->CanDeleteObjectType("well"), "The object type is linked into the following object types: Zone\r\n");

  // The collection hook shows 8728, a blank and the refusal, and the object type stays.
  std::string message = "old";
  TGClass_ObjectTypes* objectTypes = FDefinitions->GetObjectTypes();
  EXPECT_FALSE(objectTypes->CanDeleteCollectionItem(FDefinitions->FindObjectType("WELL"), message));
  EXPECT_EQ(message, "Unable to deinstall the object type. " + refusal);
  EXPECT_TRUE(objectTypes->CanDeleteCollectionItem(FDefinitions->FindObjectType("BOREHOLE"), message));
  EXPECT_EQ(message, "");
  EXPECT_TRUE(FDefinitions->CanDeleteCollectionItem(FDefinitions->FindDefinitionsCoreStructure("B_GD"), message));
  EXPECT_TRUE(FDefinitions->HasObjectType("WELL"));
}

TEST_F(ObjectTypeDeletionTest, OnlyWhatTheDeletedTypeNeededLeavesTheRegistrations) {
  TRecordingConfigs configs;
  TStringList files;
  FDefinitions->DeleteObjectTypeFromDefinitions("BOREHOLE", &Dictionaries(), &Masks(), &configs, &files);

  EXPECT_FALSE(FDefinitions->HasObjectType("BOREHOLE"));
  EXPECT_EQ(FDefinitions->FindDefinitionsCoreStructure("B_GD"), nullptr);
  EXPECT_NE(FDefinitions->FindDefinitionsCoreStructure("LAYERS"), nullptr);  // WELL still uses it
  EXPECT_TRUE(Dictionaries().HasRegistrationItem("SHARED"));
  EXPECT_FALSE(Dictionaries().HasRegistrationItem("ONLYBH"));
  EXPECT_FALSE(Dictionaries().HasRegistrationItem("BHOWN"));
  EXPECT_TRUE(configs.Deleted.empty());  // the layer configuration is WELL's too

  EXPECT_EQ(Masks().GetRegistrationItemByDescriptor("MGD"), nullptr);
  EXPECT_EQ(Masks().GetRegistrationItemByDescriptor("MBHONLY"), nullptr);
  EXPECT_NE(Masks().GetRegistrationItemByDescriptor("MLAYER"), nullptr);
  EXPECT_NE(Masks().GetRegistrationItemByDescriptor("MWELL"), nullptr);
  // BOREHOLE's list went with it; the shared table's list stays.
  EXPECT_EQ(Masks().FindMaskList("BOREHOLE"), nullptr);
  EXPECT_NE(Masks().FindMaskList("LAYERS"), nullptr);
  EXPECT_NE(Masks().FindMaskList("WELL"), nullptr);

  // Sorted lists: dictionaries, then the general-data mask with its companion, the other mask only ".VBM".
  EXPECT_EQ(Lines(files), (std::vector<std::string>{"BHOWN.VSD", "ONLYBH.VSD", "MBHONLY.VBM", "MGD.VBM", "MGD.VBM2"}));
}

TEST_F(ObjectTypeDeletionTest, TheLastUserOfAConfigurationDeletesItAndStrayMaskListsGo) {
  TRecordingConfigs configs;
  TStringList files;
  // Lists of a descriptor that is neither an object type nor a table go, wherever they stand.
  Masks().AddToMaskLists("GONE1", "MWELL");
  Masks().AddToMaskLists("GONE2", "MWELL");
  FDefinitions->DeleteObjectTypeFromDefinitions("BOREHOLE", &Dictionaries(), &Masks(), &configs, nullptr);
  EXPECT_EQ(Masks().FindMaskList("GONE1"), nullptr);
  EXPECT_EQ(Masks().FindMaskList("GONE2"), nullptr);
  FDefinitions->DeleteObjectTypeFromDefinitions("WELL", &Dictionaries(), &Masks(), &configs, &files);
  EXPECT_EQ(configs.Deleted, (std::vector<std::string>{"LAYERS"}));
  EXPECT_EQ(Masks().MaskLists()->Count(), 0);
  EXPECT_EQ(Lines(files), (std::vector<std::string>{"SHARED.VSD", "LAYERS.UGL", "MLAYER.VBM", "MWELL.VBM", "MWELL.VBM2"}));

  // A type the set does not hold changes nothing.
  FDefinitions->DeleteObjectTypeFromDefinitions("NOSUCH", &Dictionaries(), &Masks(), &configs, &files);
  EXPECT_EQ(files.Count(), 5);
}

TEST_F(ObjectTypeDeletionTest, TheCollectionHookDeletesFromTheConfigurationWithItsFiles) {
  WriteBytes("SYS/MGD.VBM2", "m");
  // A stored name that is no plain file name is passed over, the file beside the folder kept.
  WriteBytes("OUTSIDE.VSD", "keep");
  FDefinitions->FindObjectType("BOREHOLE")->ObjectTypeDictionaries()->AddString("../OUTSIDE");
  Dictionaries().AddRegistrationItem("../OUTSIDE", "Outside", ",", 0, 1, {});

  bool removed = false;
  FDefinitions->GetObjectTypes()->BeforeDeleteCollectionItem(FDefinitions->FindObjectType("BOREHOLE"), removed);
  EXPECT_TRUE(removed);
  EXPECT_FALSE(FDefinitions->HasObjectType("BOREHOLE"));
  for (const char* gone : {"ONLYBH.VSD", "BHOWN.VSD", "MGD.VBM", "MGD.VBM2", "MBHONLY.VBM"})
    EXPECT_FALSE(InSystemFolder(gone)) << gone;
  for (const char* kept : {"SHARED.VSD", "MLAYER.VBM", "MWELL.VBM", "MBHONLY.VBM2"}) EXPECT_TRUE(InSystemFolder(kept)) << kept;
  EXPECT_TRUE(std::filesystem::exists(Folder() / "OUTSIDE.VSD"));

  // The three system files are written and read back without the deleted type's parts.
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  definitions->LoadVarnikClassFromFile(PathOf("SYS/LTPDEF.SYS"), true);
  EXPECT_FALSE(definitions->HasObjectType("BOREHOLE"));
  EXPECT_TRUE(definitions->HasObjectType("WELL"));
  ASSERT_TRUE(InSystemFolder("DICREG.SYS"));
  ASSERT_TRUE(InSystemFolder("MSKREG.SYS"));
  auto masks = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
  masks->LoadVarnikClassFromFile(PathOf("SYS/MSKREG.SYS"), true);
  EXPECT_EQ(masks->GetRegistrationItemByDescriptor("MGD"), nullptr);
  EXPECT_NE(masks->GetRegistrationItemByDescriptor("MWELL"), nullptr);

  // A table structure leaves every object type's table list; the hook removes nothing itself.
  removed = false;
  FDefinitions->BeforeDeleteCollectionItem(FDefinitions->FindDefinitionsCoreStructure("LAYERS"), removed);
  EXPECT_FALSE(removed);
  EXPECT_FALSE(FDefinitions->FindObjectType("WELL")->CoreTableNames()->HasString("LAYERS", true));
  EXPECT_TRUE(FDefinitions->FindObjectType("WELL")->CoreTableNames()->HasString("W_GD", true));
}

TEST_F(ObjectTypeDeletionTest, WithoutAFileListNoFileIsTouched) {
  FDefinitions->DeleteObjectTypeFromDefinitions("BOREHOLE", &Dictionaries(), &Masks(), nullptr, nullptr);
  EXPECT_FALSE(Dictionaries().HasRegistrationItem("ONLYBH"));
  for (const char* file : {"ONLYBH.VSD", "BHOWN.VSD", "MGD.VBM", "MGD.VBM2"}) EXPECT_TRUE(InSystemFolder(file)) << file;
  // Saving the configuration without deleting files also leaves them.
  FDefinitions->DeleteObjectTypeFromConfiguration("WELL", false);
  EXPECT_TRUE(InSystemFolder("LTPDEF.SYS"));
  for (const char* file : {"SHARED.VSD", "MWELL.VBM", "MWELL.VBM2"}) EXPECT_TRUE(InSystemFolder(file)) << file;
}

}  // namespace
}  // namespace varnik
