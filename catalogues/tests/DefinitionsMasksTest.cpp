// The definitions against the real input-mask registrations and data-sequence catalogues:
// preloading and binding masks, the masks still needed, copying an object type's masks, and the
// data-sequence catalogues read from the system library folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/masks/DefinitionsMaskServices.h"
#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/measurements/DataSequenceTypes.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/DefinitionsMasksUnits.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Runs an object-type definition set against the real input-mask registration and data-sequence
// catalogues, with mask files in temporary folders. The fixture builds two object types with four
// tables and a process-wide registration that reads from the folder SYS. Tests link mask names to
// object types or tables with List, describe masks with Register and write files with WriteMask;
// these three steps are independent, so a test can leave one out to check its effect. The derived
// copy fixture adds a separate source and destination registration. Process-wide services are
// released after each test.
void ProvideDefinitionsMaskTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideCatalogueClasses();
}

// The null test stands in the loop condition, so a missing list gives an empty result instead of a
// crash.
std::vector<std::string> Strings(const TGClass_StringList* list) {
  std::vector<std::string> strings;
  for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) strings.push_back(list->GetString(i));
  return strings;
}

// One edit field that WriteMask puts on the page of a mask file: the field it edits, how it
// validates, and the dictionary input type stored with it.
struct TEdit {
  const char* Field;
  TVAL_VType Validation;
  TVAL_InpFldType InputType;
};

// Object type BOREHOLE with B_GD (kind 1), LAYERS (kind 2) and B_T4 (kind 4); WELL with W_GD
// (kind 1). The process-wide registration reads its masks from the folder "SYS".
class DefinitionsMasksTest : public TTempFolderTest {
 protected:
  // Classes are registered before the first CreateRoot, and the system registration exists before
  // its folder is set. The folder is passed with a trailing delimiter. SYS serves the process-wide
  // registration, while SRC and DST serve the copy tests; all three exist from the start, so an
  // empty DST later means that nothing was written.
  DefinitionsMasksTest() : TTempFolderTest("defmasks") {
    RegisterCoreClassesOnce(&ProvideDefinitionsMaskTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
    RegisterDefinitionsMaskServices();
    for (const char* folder : {"SYS", "SRC", "DST"}) std::filesystem::create_directories(Folder() / folder);
    CreateSystemInputMaskRegistration();
    SystemInputMaskRegistration()->SetSystemFolder(PathOf("SYS") + "/");

    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddType("BOREHOLE", {"B_GD", "LAYERS", "B_T4"});
    AddType("WELL", {"W_GD"});
    AddTable("B_GD", 1, {"STRAT", "SEP", "RANGE", "FREE"});
    AddTable("LAYERS", 2, {"DEPTH", "STRAT"});
    AddTable("B_T4", 4, {"VALUE"});
    AddTable("W_GD", 1, {"STRAT"});
  }
  // The registration, the mask registry and the data-sequence catalogue are process-wide, and
  // clearing them keeps one test's masks out of the next. One test has already freed the
  // registration itself, so this can be the second call.
  ~DefinitionsMasksTest() override {
    FreeSystemInputMaskRegistration();
    RegisterDefinitionsMaskRegistry(nullptr);
    RegisterDataSequenceCatalogue(nullptr);
  }

  // Records table names only; AddTable creates the structures. An empty list is allowed and gives
  // an object type without tables.
  void AddType(std::string_view descriptor, std::initializer_list<const char*> tables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  }

  // The kind decides how the mask code treats a table: 1 is general data, 2 a layer table, and 4 a
  // table whose masks are not preloaded.
  TGClass_TableStructure* AddTable(std::string_view descriptor, std::uint16_t kind,
                                   std::initializer_list<const char*> fields) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    for (const char* field : fields) structure->GetFieldDefs()->AddField(field, "C", 20, 0);
    return structure;
  }

  // The structure is used without a null check, so the table must already have been added.
  TGClass_FieldDef* Field(std::string_view table, std::string_view name) const {
    return FDefinitions->FindDefinitionsCoreStructure(table)->GetFieldDefs()->FindFieldDef(name);
  }

  // Valid only while the process-wide registration exists, so a test must not call it after
  // FreeSystemInputMaskRegistration.
  static TGClass_InputMaskRegistration& System() { return *SystemInputMaskRegistration(); }

  // The link is the descriptor of an object type or of a table. The call neither needs nor creates
  // a registration item or a mask file.
  static void List(TGClass_InputMaskRegistration& registration, std::string_view link,
                   std::initializer_list<const char*> masks) {
    for (const char* mask : masks) registration.AddToMaskLists(link, mask);
  }

  // Appends without looking for an item of the same descriptor, so a second call for one mask
  // would give two items. The mask type set here decides how edits are bound to fields.
  static TGClass_InputMaskRegistrationItem* Register(TGClass_InputMaskRegistration& registration,
                                                     std::string_view mask, TVarnikMaskType type,
                                                     std::string_view displayName = "") {
    auto* item = static_cast<TGClass_InputMaskRegistrationItem*>(registration.RegistrationItems()->AddClassToCollection(
        TGClass_InputMaskRegistrationItem::StaticVarnikClass()));
    item->SetDescriptor(mask);
    item->SetMaskType(type);
    item->DisplayName_LocalizeStrings()->SetString(gstr_automatic, displayName);
    return item;
  }

  // A one-page mask file descriptor + ".VBM" in the folder.
  void WriteMask(std::string_view folder, std::string_view descriptor, const std::vector<TEdit>& edits = {}) {
    auto mask = TG_Varnik::CreateRoot<TGClass_Mask>();
    mask->SetDescriptor(descriptor);
    auto* page = static_cast<TGClass_MaskPage*>(mask->MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
    for (const TEdit& e : edits) {
      auto* edit = static_cast<TGClass_MaskItem_Edit*>(
          page->MaskItems()->AddClassToCollection(TGClass_MaskItem_Edit::StaticVarnikClass()));
      edit->SetFieldName(e.Field);
      edit->SetValidationType(e.Validation);
      edit->EditValidDictionary()->SetDictionaryInputType(e.InputType);
    }
    // The file name comes from the descriptor: folder "SYS" and descriptor "MB1" give SYS/MB1.VBM,
    // the name the registration looks for when it loads MB1.
    mask->SaveVarnikClassToFile(PathOf(std::string(folder) + "/" + std::string(descriptor) + ".VBM"));
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

TEST_F(DefinitionsMasksTest, PreloadTakesTheMasksOfMaskTables) {
  List(System(), "BOREHOLE", {"MB1", "MBROKEN", "MB2"});
  List(System(), "B_GD", {"MGD"});  // general data is listed under the object type, not the table
  List(System(), "LAYERS", {"ML1"});
  List(System(), "B_T4", {"M4"});  // kind 4 has no masks
  List(System(), "WELL", {"MW"});
  // MGD and M4 get readable files as well, so if they are not loaded, the reason is that
  // preloading never asked for them and not that a file was absent.
  for (const char* mask : {"MB1", "MB2", "MGD", "ML1", "M4", "MW"}) WriteMask("SYS", mask);
  // The damaged mask sits between MB1 and MB2 in its list, which shows that loading goes on after
  // a failure.
  PutFileText(PathOf("SYS/MBROKEN.VBM"), "not a mask");
  std::vector<std::string> logged;
  FDefinitions->OnLogMsg = [&logged](const std::string& message) { logged.push_back(message); };

  FDefinitions->PreLoadInputMasks();

  struct TCase {
    const char* Mask;
    bool Loaded;
  };
  const std::vector<TCase> cases = {{"MB1", true}, {"MBROKEN", false}, {"MB2", true}, {"MGD", false},
                                    {"ML1", true}, {"M4", false},      {"MW", true}};
  for (const TCase& c : cases) EXPECT_EQ(System().FindLoadVarnikMask(c.Mask) != nullptr, c.Loaded) << c.Mask;
  ASSERT_EQ(logged.size(), 1u);  // the unreadable mask is reported, the others still load
  EXPECT_NE(logged[0].find("MBROKEN"), std::string::npos) << logged[0];
}

// Each field covers one path through the masks listed under B_GD, which are searched in list
// order. The masks differ in their input types, so the result tells which one was used.
TEST_F(DefinitionsMasksTest, DictionaryInputTypesFromTheFirstLoadedMaskWithTheField) {
  List(System(), "B_GD", {"MUNLOADED", "MGD1", "MGD2"});
  List(System(), "BOREHOLE", {"MOBJECT"});
  WriteMask("SYS", "MUNLOADED", {{"FREE", VDictV, TVQK_Multi}});
  WriteMask("SYS", "MGD1", {{"STRAT", VDictV, TVQC_Multi}, {"RANGE", VRangeV, TVQK_Single}});
  WriteMask("SYS", "MGD2", {{"RANGE", VDictComboV, TVKK_EditK}, {"SEP", VDictComboV, TVQK_Single},
                            {"STRAT", VDictV, TVKK_NoEditK}});
  WriteMask("SYS", "MOBJECT", {{"FREE", VDictV, TVQC_Single}});
  // MUNLOADED has a file and heads the list but is left out here: preparing the display types uses
  // masks already in memory and does not load others.
  for (const char* mask : {"MGD1", "MGD2", "MOBJECT"}) System().LoadVarnikMask(mask);
  for (const char* field : {"STRAT", "SEP", "RANGE", "FREE"}) {
    Field("B_GD", field)->SetField_Dic("DIC");  // an input type belongs to a coded field
    // No mask file above uses this input type, so finding it afterwards proves that the field was
    // left alone.
    Field("B_GD", field)->SetDictionaryInputType(TVKK_NoEditC);
  }

  FDefinitions->PrepareMaskDictionaryDisplayType(*FDefinitions->FindDefinitionsCoreStructure("B_GD"));

  struct TCase {
    const char* Field;
    TVAL_InpFldType Expected;
  };
  const std::vector<TCase> cases = {
      {"STRAT", TVQC_Multi},    // the first loaded mask with the field wins
      {"SEP", TVQK_Single},     // found in the second mask
      {"RANGE", TVKK_NoEditC},  // first found with a range edit: a later dictionary edit is not looked at
      {"FREE", TVKK_NoEditC},   // only in a mask not loaded and in the object type's list
  };
  for (const TCase& c : cases) EXPECT_EQ(Field("B_GD", c.Field)->DictionaryInputType(), c.Expected) << c.Field;
  EXPECT_NE(Field("B_GD", "STRAT")->ValidateOptions(), nullptr);
}

// The registered mask type selects the tables to search. A general-data mask is bound through an
// object type, a layer mask through the table itself. Both names are matched without regard to
// case, as "mgd" and "strat" show.
TEST_F(DefinitionsMasksTest, MaskEditsBindToTheFieldsOfTheirLink) {
  Register(System(), "MGD", gmaskt_GeneralData);
  Register(System(), "ML", gmaskt_LayerData);
  auto general = TG_Varnik::CreateRoot<TGClass_Mask>();
  auto layer = TG_Varnik::CreateRoot<TGClass_Mask>();
  auto unregistered = TG_Varnik::CreateRoot<TGClass_Mask>();
  general->SetDescriptor("mgd");
  layer->SetDescriptor("ML");
  unregistered->SetDescriptor("MNONE");
  // Reuses the first page if there is one, so both edits of the general mask land on the same
  // page.
  auto addEdit = [](TGClass_Mask& mask, const char* field) {
    TG_Varnik* pages = mask.MaskPages();
    auto* page = static_cast<TGClass_MaskPage*>(pages->Count() > 0 ? pages->CollectionItemClass(0)
                                                                     : pages->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
    auto* edit = static_cast<TGClass_MaskItem_Edit*>(
        page->MaskItems()->AddClassToCollection(TGClass_MaskItem_Edit::StaticVarnikClass()));
    edit->SetFieldName(field);
    return edit;
  };
  TGClass_MaskItem_Edit* generalStrat = addEdit(*general, "strat");
  TGClass_MaskItem_Edit* generalMissing = addEdit(*general, "NOSUCH");
  auto placeholder = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  // A recognisable reference set beforehand: if binding cleared the edits it cannot resolve, the
  // comparison below would find null.
  generalMissing->EditFieldDef = placeholder.get();
  TGClass_MaskItem_Edit* layerDepth = addEdit(*layer, "DEPTH");
  TGClass_MaskItem_Edit* unregisteredStrat = addEdit(*unregistered, "STRAT");

  FDefinitions->PrepareMaskEditFieldDefInfo("BOREHOLE", *general);
  FDefinitions->PrepareMaskEditFieldDefInfo("LAYERS", *layer);
  FDefinitions->PrepareMaskEditFieldDefInfo("LAYERS", *unregistered);

  EXPECT_EQ(generalStrat->EditFieldDef, Field("B_GD", "STRAT"));  // a general-data mask: the object type's kind-1 tables
  EXPECT_EQ(generalMissing->EditFieldDef, placeholder.get());          // a field not found keeps its reference
  EXPECT_EQ(layerDepth->EditFieldDef, Field("LAYERS", "DEPTH"));
  // LAYERS does have a field STRAT, so the edit stays unbound only because MNONE has no
  // registration item to give its type.
  EXPECT_EQ(unregisteredStrat->EditFieldDef, nullptr);
}

TEST_F(DefinitionsMasksTest, MasksStillNeeded) {
  List(System(), "BOREHOLE", {"MB1"});
  List(System(), "LAYERS", {"ML1"});
  List(System(), "WELL", {"MW"});
  List(System(), "OTHERTYPE", {"MOTHER"});
  List(System(), "OTHERTABLE", {"MOTHER2"});
  TStringList masks{"mb1", "ML1", "MOTHER", "MW", "MOTHER2", "MNOLIST"};
  // Takes out the masks listed under an object type or table of these definitions, ignoring case:
  // "mb1" goes through BOREHOLE, "ML1" through LAYERS and "MW" through WELL. What remains keeps
  // its order, including a mask that stands in no list.
  FDefinitions->RemoveNeededInputMasksFromList(masks);
  EXPECT_EQ(masks.Lines(), (std::vector<std::string>{"MOTHER", "MOTHER2", "MNOLIST"}));

  // Without a registration no mask is needed.
  FreeSystemInputMaskRegistration();
  EXPECT_FALSE(FDefinitions->NeedMask("MB1"));
}

// Adds two registrations apart from the process-wide one, for copying BOREHOLE's masks from SRC to
// DST. Their content is chosen so that each mask shows a different outcome of the copy.
class DefinitionsMaskCopyTest : public DefinitionsMasksTest {
 protected:
  DefinitionsMaskCopyTest() {
    FSource = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
    FDestination = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
    // SHARED is listed under a table and under the object type, to show that it is not added
    // twice. MW belongs only to WELL and must stay behind although its file exists.
    List(*FSource, "LAYERS", {"ML1", "SHARED"});
    List(*FSource, "BOREHOLE", {"MB1", "SHARED"});
    List(*FSource, "WELL", {"MW"});
    Register(*FSource, "ML1", gmaskt_LayerData, "Layers from the source");
    Register(*FSource, "SHARED", gmaskt_GeneralData, "Shared");
    for (const char* mask : {"ML1", "SHARED", "MB1", "MW"}) WriteMask("SRC", mask);
    // A second file beside the mask with a different extension; it has to travel with ML1.VBM.
    PutFileText(PathOf("SRC/ML1.VBM2"), "companion");
    // The destination spells "layers" and "ml1" in lower case, so the copy must recognise both as
    // existing entries instead of adding new ones.
    List(*FDestination, "layers", {"OLD"});
    Register(*FDestination, "OTHER", gmaskt_GeneralData, "Before");
    Register(*FDestination, "ml1", gmaskt_LayerData, "Old layers");
  }

  std::unique_ptr<TGClass_InputMaskRegistration> FSource;
  std::unique_ptr<TGClass_InputMaskRegistration> FDestination;
};

TEST_F(DefinitionsMaskCopyTest, FilesListsAndItemsOfTheObjectType) {
  // The source folder without, the destination with its trailing delimiter.
  FDefinitions->CopyObjectTypeMasks("BOREHOLE", *FSource, *FDestination, PathOf("SRC"), PathOf("DST") + "/");

  EXPECT_EQ(FolderContent(Folder() / "DST"),
            (std::set<std::string>{"MB1.VBM", "ML1.VBM", "ML1.VBM2", "SHARED.VBM", "MSKREG.SYS"}));
  EXPECT_EQ(ReadBytes("DST/ML1.VBM2"), "companion");
  auto saved = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
  saved->LoadVarnikClassFromFile(PathOf("DST/MSKREG.SYS"), true);
  // The same checks run on the registration in memory and on the one read back from MSKREG.SYS, so
  // a change that was made but not saved would show.
  for (const TGClass_InputMaskRegistration* registration : {FDestination.get(), saved.get()}) {
    // A mask named by a table and by the object type is added once to each list.
    EXPECT_EQ(Strings(registration->FindMaskList("LAYERS")->MaskDescriptors()),
              (std::vector<std::string>{"OLD", "ML1", "SHARED"}));
    EXPECT_EQ(Strings(registration->FindMaskList("BOREHOLE")->MaskDescriptors()),
              (std::vector<std::string>{"MB1", "SHARED"}));
    EXPECT_EQ(registration->FindMaskList("WELL"), nullptr);
    // An existing item is replaced where it stands; a missing one is appended; MB1 has none.
    const TGClass_InputMaskRegistrationItems* items = registration->RegistrationItems();
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->ItemAt(0)->DisplayNameCLDefault(), "Before");
    EXPECT_EQ(items->ItemAt(1)->DisplayNameCLDefault(), "Layers from the source");
    EXPECT_EQ(items->ItemAt(2)->Descriptor(), "SHARED");
  }
}

// The bad name stands under B_T4, after LAYERS with its valid masks. An empty DST therefore proves
// that all names are checked before the first file is copied, and the unchanged lists prove the
// same for the registration.
TEST_F(DefinitionsMaskCopyTest, ARefusedMaskNameChangesNothing) {
  List(*FSource, "B_T4", {"../ESCAPE"});
  try {
    FDefinitions->CopyObjectTypeMasks("BOREHOLE", *FSource, *FDestination, PathOf("SRC"), PathOf("DST"));
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    std::string text = error.Message();
    // The file name may stand in the main message or in one of the attached errors, so both are
    // searched.
    for (int i = 0; i < error.Errors().Count(); ++i) text += "\n" + error.Errors()[i];
    EXPECT_NE(text.find("../ESCAPE.VBM"), std::string::npos) << text;
  }
  EXPECT_TRUE(FolderContent(Folder() / "DST").empty());
  EXPECT_EQ(FDestination->FindMaskList("BOREHOLE"), nullptr);
  EXPECT_EQ(Strings(FDestination->FindMaskList("LAYERS")->MaskDescriptors()), (std::vector<std::string>{"OLD"}));

  // A missing object type copies nothing and writes no registration.
  FDefinitions->CopyObjectTypeMasks("NOSUCH", *FSource, *FDestination, PathOf("SRC"), PathOf("DST"));
  EXPECT_TRUE(FolderContent(Folder() / "DST").empty());
}

// Needs a running configuration, because the catalogue files are found through its system library
// folder. The test starts one on a temporary data folder and puts the former program data folder
// back at the end.
TEST_F(DefinitionsMasksTest, DataSequenceCataloguesComeFromTheSystemLibraryFolder) {
  const std::string formerDataFolder = ProgramDataFolder();
  PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
  StartVarnikConfig((Folder() / "Daten").string());
  // Has to come before the catalogue is saved below, since saving and loading both go to this
  // folder.
  VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("SYS") + "/");
  auto holder = TG_Varnik::CreateRoot<TGClass_DataSequenceTypesHolder>();
  holder->DataSequenceTypesCPT()->AddType("Cone resistance", "{C0000000-0000-0000-0000-000000000001}");
  holder->SaveByObjecttypeDesc("BOREHOLE");

  FDefinitions->LoadDataSequenceTypes();
  EXPECT_TRUE(FDefinitions->HasObjectTypeDataSequenceTypes("BOREHOLE"));
  EXPECT_FALSE(FDefinitions->HasObjectTypeDataSequenceTypes("WELL"));  // no file: an empty catalogue
  // The definitions hand out a more general type; the cast confirms that the real catalogue class
  // was loaded and gives access to its descriptor.
  const auto* loaded = dynamic_cast<const TGClass_DataSequenceTypesHolder*>(FDefinitions->GetDataSequenceTypesHolder("BOREHOLE"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ObjectTypeDesc(), "BOREHOLE");

  // A damaged catalogue raises and the one loaded before stays.
  PutFileText(PathOf("SYS/BOREHOLE_SNDTYPES.SYS"), "<VarnikClass><DataSequenceTypesHolder");
  EXPECT_THROW(FDefinitions->LoadDataSequenceTypes(), EVarnikError);
  // The same object as before, not an equal one: the failed load must not have replaced or freed
  // the earlier catalogue.
  EXPECT_EQ(FDefinitions->GetDataSequenceTypesHolder("BOREHOLE"), loaded);

  // An object type whose descriptor is no plain file name is refused, naming the file.
  std::filesystem::remove(PathOf("SYS/BOREHOLE_SNDTYPES.SYS"));
  AddType("../OUT", {});
  try {
    FDefinitions->LoadDataSequenceTypes();
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    std::string text = error.Message();
    for (int i = 0; i < error.Errors().Count(); ++i) text += "\n" + error.Errors()[i];
    EXPECT_NE(text.find("../OUT_SNDTYPES.SYS"), std::string::npos) << text;
  }
  StopVarnikConfig();
  SetProgramDataFolder(formerDataFolder);
}

}  // namespace
}  // namespace varnik
