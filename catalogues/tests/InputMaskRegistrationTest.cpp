// The input-mask registration: lookups and maintenance, "MSKREG.SYS" and its older form, mask
// rights, masks loaded on demand, the choice of a table's mask and its part of the core start.
#include "catalogues/masks/InputMaskRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/InputMaskServices.h"
#include "catalogues/masks/LegacyInputMaskRegistration.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The tests build table structures, user rights and masks, so the database classes are provided
// along with the catalogue's own.
void ProvideMaskTestClasses() {
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

// Carries what the tests need out of the catch block, because the exception object itself is gone
// once the block ends.
struct TCaught {
  std::uint16_t ID = 0;
  std::string Lines;
};

// Runs the action and expects it to raise. If nothing is raised, the test is marked as failed and
// the result keeps ID 0 and no text. Just EVarnikError is caught; another exception type passes
// through to GoogleTest.
TCaught CatchVarnikError(const std::function<void()>& action) {
  TCaught caught;
  try {
    action();
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    caught.ID = error.GDError();
    // Joins the whole error list, so a search finds a file name no matter which entry mentions it.
    for (int i = 0; i < error.Errors().Count(); ++i) caught.Lines += error.Errors()[i] + "\n";
  }
  return caught;
}

std::vector<std::string> Lines(const TStringList& list) { return list.Lines(); }

std::vector<std::string> Strings(const TGClass_StringList& list) {
  std::vector<std::string> strings;
  for (std::int32_t index = 0; index < list.Count(); ++index) strings.push_back(list.GetString(index));
  return strings;
}

// A registration over the test's folder: masks of table "HEAD" (general data) and "LAYER".
class InputMaskRegistrationTest : public TTempFolderTest {
 protected:
  InputMaskRegistrationTest() : TTempFolderTest("maskreg") {
    RegisterCoreClassesOnce(&ProvideMaskTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
    registration = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
    // Masks are loaded from this folder, which is also where WriteMask puts them. The trailing
    // slash is part of the value.
    registration->SetSystemFolder(Folder().string() + "/");
  }

  // Makes a mask known in both places that matter: as a registration item, and in the mask list of
  // its table. Tests that need one without the other call AddToMaskLists directly. The item
  // belongs to the registration; the returned pointer is borrowed.
  TGClass_InputMaskRegistrationItem* Register(std::string_view table, std::string_view descriptor,
                                              std::string_view displayName, TVarnikMaskType type,
                                              bool primary = false) {
    auto* item = static_cast<TGClass_InputMaskRegistrationItem*>(registration->RegistrationItems()->AddClassToCollection(
        TGClass_InputMaskRegistrationItem::StaticVarnikClass()));
    item->SetDescriptor(descriptor);
    item->DisplayName_LocalizeStrings()->SetString(gstr_automatic, displayName);
    item->SetMaskType(type);
    item->SetIsPrimaryMask(primary);
    registration->AddToMaskLists(table, descriptor);
    return item;
  }

  // The mask file as the desktop product writes it: descriptor + ".VBM".
  void WriteMask(std::string_view descriptor, std::string_view name, std::string_view categories = {}) {
    auto mask = TG_Varnik::CreateRoot<TGClass_Mask>();
    mask->SetDescriptor(descriptor);
    mask->SetName(name);
    mask->SetMaskCategories(categories);
    mask->SaveVarnikClassToFile(PathOf(std::string(descriptor) + ".VBM"));
  }

  std::unique_ptr<TGClass_InputMaskRegistration> registration;
};

TEST_F(InputMaskRegistrationTest, MaskListsAndLookups) {
  Register("HEAD", "M1", "First", gmaskt_GeneralData);
  Register("HEAD", "M2", "Second", gmaskt_GeneralData);
  registration->AddToMaskLists("HEAD", "m1");  // already listed, ignoring case
  // A list entry needs no registration item, so L1 can be looked up by its table link although no
  // item describes it.
  registration->AddToMaskLists("LAYER", "L1");

  EXPECT_EQ(registration->GetRegistrationItemByDescriptor("m2")->DisplayNameCLDefault(), "Second");
  EXPECT_EQ(registration->GetRegistrationItemByDescriptor("M3"), nullptr);
  // FindMaskList accepts "head" for "HEAD", whereas InputMaskListHasItem below wants the table
  // name exact and ignores case for the mask alone. The second "m1" left no third entry.
  EXPECT_EQ(Strings(*registration->FindMaskList("head")->MaskDescriptors()), (std::vector<std::string>{"M1", "M2"}));
  const struct {
    const char* Table;
    const char* Mask;
    bool Listed;
  } listed[] = {{"HEAD", "m2", true}, {"head", "M2", false} /* the list is found exactly */, {"LAYER", "M1", false}};
  for (const auto& current : listed)
    EXPECT_EQ(registration->InputMaskListHasItem(current.Table, current.Mask), current.Listed) << current.Table << current.Mask;
  EXPECT_EQ(registration->FindMaskLink("l1"), "LAYER");
  EXPECT_EQ(registration->FindMaskLink("NONE"), "");

  // A list left empty is taken out.
  registration->DeleteFromMaskLists("LAYER", "l1");
  EXPECT_EQ(registration->FindMaskList("LAYER"), nullptr);
  registration->RemoveRegistrationItemByDescriptor("m1");
  EXPECT_EQ(registration->GetRegistrationItemByDescriptor("M1"), nullptr);

  auto copies = TG_Varnik::CreateRoot<TGClass_InputMaskRegistrationItems>();
  // Just M2 comes back, since M1's item was removed before. The result goes into a collection
  // owned by the test.
  registration->GetCompareRegistrationItems("HEAD", *copies);
  ASSERT_EQ(copies->Count(), 1);
  EXPECT_EQ(copies->ItemAt(0)->Descriptor(), "M2");

  TStringList typeNames;
  TGClass_InputMaskRegistrationItem::GetMaskTypeNamesAsList(typeNames);
  // The position in the list matters as well as the text, so the first, a middle and the last name
  // are pinned together with the count.
  ASSERT_EQ(typeNames.Count(), 11);
  EXPECT_EQ(typeNames[0], "General data");
  EXPECT_EQ(typeNames[6], "Sublayer description");
  EXPECT_EQ(typeNames[10], "Documents");
}

TEST_F(InputMaskRegistrationTest, RememberedMaskKeys) {
  // The sublayer choice is stored first and must survive the general one, so it has a key of its
  // own. Layer data was never stored, yet it answers "GEN": it shares the key of general data.
  registration->PutIniMask("X", "SUB", gmaskt_SubLayerData);
  registration->PutIniMask("X", "GEN", gmaskt_GeneralData);
  const struct {
    TVarnikMaskType Type;
    const char* Expected;
  } cases[] = {{gmaskt_SubLayerData, "SUB"}, {gmaskt_GeneralData, "GEN"}, {gmaskt_LayerData, "GEN"}};
  for (const auto& current : cases) EXPECT_EQ(registration->GetIniMask("X", current.Type), current.Expected);
}

TEST_F(InputMaskRegistrationTest, MaskNamesSkipUnregisteredOtherTypesAndOtherCategories) {
  Register("HEAD", "M1", "First", gmaskt_GeneralData);
  registration->AddToMaskLists("HEAD", "GHOST");  // listed without a registration item
  // No file is written for W1, and its name is still returned below: without a category, the
  // registration is enough to build the list.
  Register("HEAD", "W1", "Well", gmaskt_GeneralDataWellDesign);
  Register("HEAD", "M2", "Second", gmaskt_GeneralData);
  // The request for "LAB" has to match the second part of "field, lab", so the text is split at
  // the comma, the blank is dropped and letter case is ignored.
  WriteMask("M1", "First mask", "field, lab");
  WriteMask("M2", "Second mask", "office");

  const struct {
    const char* Case;
    TVarnikMaskType Type;
    const char* Category;
    std::vector<std::string> Expected;
  } cases[] = {
      {"general data", gmaskt_GeneralData, "", {"First [M1]", "Second [M2]"}},
      {"well design", gmaskt_GeneralDataWellDesign, "", {"Well [W1]"}},
      {"category lab", gmaskt_GeneralData, "LAB", {"First [M1]"}},
      {"unknown table", gmaskt_GeneralData, "", {}},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    TStringList names;
    // An old line in the list shows that GetMaskNames clears it first, even when the table is
    // unknown and nothing is added.
    names.Add("left over");
    // The result lines have the form "display name [descriptor]", for example "First [M1]". The
    // row labelled "unknown table" is the one that asks for "NONE".
    registration->GetMaskNames(std::string_view(current.Case) == "unknown table" ? "NONE" : "HEAD", current.Type,
                               current.Category, names);
    EXPECT_EQ(Lines(names), current.Expected);
  }
}

TEST_F(InputMaskRegistrationTest, MasksLoadOnDemandAndStay) {
  Register("LAYER", "L1", "Layers", gmaskt_LayerData);
  WriteMask("L1", "Layer mask");
  // FindLoadVarnikMask looks among the loaded masks and never reads a file, so it returns null
  // although L1.VBM exists.
  EXPECT_EQ(registration->FindLoadVarnikMask("L1"), nullptr);
  // Asks in lower case for a file written as L1.VBM, so the file is found whatever the letter case
  // of the request.
  TGClass_Mask* mask = registration->LoadVarnikMask("l1");
  ASSERT_NE(mask, nullptr);
  // The requested descriptor wins; the type comes from the registration item.
  EXPECT_EQ(mask->Descriptor(), "l1");
  EXPECT_EQ(mask->Name(), "Layer mask");
  EXPECT_EQ(mask->MaskType, gmaskt_LayerData);
  // With the file gone, the same pointer can come from memory alone. The lookup also ignores case,
  // as the mask is held as "l1".
  std::filesystem::remove(PathOf("L1.VBM"));
  EXPECT_EQ(registration->LoadVarnikMask("L1"), mask);

  EXPECT_EQ(registration->TryLoadVarnikMask(gmaskt_LayerData, "L1"), mask);
  // The text is the mask's own name, not "Layers" from its registration item. For a type without a
  // current mask it is empty.
  EXPECT_EQ(registration->GetCurrentMaskDisplayName(gmaskt_LayerData), "Layer mask");
  EXPECT_EQ(registration->GetCurrentMaskDisplayName(gmaskt_GeneralData), "");
  // After this call the pointer "mask" must not be used any more; the registration owned the mask.
  registration->UnloadVarnikMask("L1");
  EXPECT_EQ(registration->FindLoadVarnikMask("L1"), nullptr);
}

TEST_F(InputMaskRegistrationTest, UnreadableOrRefusedMaskLeavesNothingLoaded) {
  WriteBytes("BAD.VBM", "not a mask");
  const struct {
    const char* Descriptor;
    std::uint16_t Innermost;
  } cases[] = {{"NOFILE", 3692}, {"BAD", 1633}, {"../M1", 3692}, {"a/b", 3692}, {"", 3692}};
  // A missing file, a descriptor with path parts and an empty descriptor all end in 3692, while a
  // file with foreign content gives 1633. The text names the file in each case, even if that is
  // just ".VBM".
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Descriptor);
    const TCaught caught = CatchVarnikError([&] { registration->LoadVarnikMask(current.Descriptor); });
    EXPECT_EQ(caught.ID, current.Innermost);
    // The error names the mask file.
    EXPECT_NE(caught.Lines.find(std::string(current.Descriptor) + ".VBM"), std::string::npos) << caught.Lines;
    // A failed load must not leave an entry behind, or the next request would get a half-read mask
    // from memory instead of the error.
    EXPECT_EQ(registration->FindLoadVarnikMask(current.Descriptor), nullptr);
  }
  // The grid mask's load error is swallowed.
  registration->AddToMaskLists("GRID", "NOFILE");
  // Null stands for two situations here, a listed mask that cannot be loaded and a table without a
  // list, so a caller cannot tell them apart.
  EXPECT_EQ(registration->TryLoadGridMask("GRID"), nullptr);
  EXPECT_EQ(registration->TryLoadGridMask("NOLIST"), nullptr);
}

TEST_F(InputMaskRegistrationTest, SpecificMaskMovesPastAMissingFile) {
  // P1 sorts first by display name but has no file, so the search has to go on to P2. N1 has a
  // file and is not primary, which shows that the option still holds after the first miss.
  Register("HEAD", "P1", "A primary", gmaskt_GeneralData, true);
  Register("HEAD", "P2", "B primary", gmaskt_GeneralData, true);
  Register("HEAD", "N1", "C plain", gmaskt_GeneralData);
  WriteMask("P2", "Second primary");
  WriteMask("N1", "Plain");
  TGClass_Mask* mask = registration->PrepareSpecificMask("HEAD", gmaskt_GeneralData, {}, {smo_Primary});
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Descriptor(), "P2");
  // The mask that was finally loaded is remembered, not the one tried first.
  EXPECT_EQ(registration->LastUsedMasks[gmaskt_GeneralData], "P2");
  // None of the three is marked for the maps module, so nothing fits and null is returned without
  // an error.
  EXPECT_EQ(registration->PrepareSpecificMask("HEAD", gmaskt_GeneralData, {}, {smo_MapsModule}), nullptr);
}

TEST_F(InputMaskRegistrationTest, EditMaskWithoutDialogs) {
  Register("HEAD", "B", "B plain", gmaskt_GeneralData);
  Register("HEAD", "A", "A plain", gmaskt_GeneralData);
  Register("HEAD", "P", "P primary", gmaskt_GeneralData, true);
  for (const char* descriptor : {"A", "B", "P"}) WriteMask(descriptor, descriptor);

  // The rows build on one another: the last one finds "P" unchanged because the row before has
  // just chosen it. Reordering them changes the expected results.
  const struct {
    const char* Case;
    TMaskSelectionOptions Options;
    const char* Expected;  // null: no mask
    bool Changed;
  } cases[] = {
      {"dialog asked for: no dialog, no mask", {mslop_ShowDialog}, nullptr, true},
      {"dialog allowed, nothing remembered", {mslop_AllowDialog}, nullptr, false},
      {"primary mask chosen first", {mslop_AutoSelectPrimaryMask}, "P", true},
      {"the same again: unchanged", {mslop_AutoSelectPrimaryMask}, "P", false},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Starts as the opposite of the expected value, so a call that forgets to set it fails the
    // row.
    bool changed = !current.Changed;
    const TGClass_Mask* mask = registration->LoadVarnikEditMask("HEAD", gmaskt_GeneralData, current.Options, changed);
    EXPECT_EQ(mask != nullptr ? mask->Descriptor() : "(none)", current.Expected != nullptr ? current.Expected : "(none)");
    EXPECT_EQ(changed, current.Changed);
  }
  // The automatic choice was also stored as the remembered mask for this table and type.
  EXPECT_EQ(registration->GetIniMask("HEAD", gmaskt_GeneralData), "P");

  // A remembered choice is loaded again once the last-used one is forgotten.
  registration->PutIniMask("HEAD", "B", gmaskt_GeneralData);
  // The last-used mask "P" would otherwise come first and hide the remembered "B".
  registration->LastUsedMasks[gmaskt_GeneralData].clear();
  bool changed = false;
  const TGClass_Mask* remembered = registration->LoadVarnikEditMask("HEAD", gmaskt_GeneralData, {}, changed);
  ASSERT_NE(remembered, nullptr);
  EXPECT_EQ(remembered->Descriptor(), "B");
  EXPECT_TRUE(changed);

  // Without a remembered choice or a primary mask: the first name in sorted order.
  Register("LAYER", "Y", "Y layers", gmaskt_LayerData);
  Register("LAYER", "X", "X layers", gmaskt_LayerData);
  for (const char* descriptor : {"X", "Y"}) WriteMask(descriptor, descriptor);
  const TGClass_Mask* first = registration->LoadVarnikEditMask("LAYER", gmaskt_LayerData, {});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Descriptor(), "X");
  // Choosing a new mask needs a dialog. None is connected here, so the answer is false.
  EXPECT_FALSE(registration->SelectNewVarnikEditMask("LAYER", gmaskt_LayerData, changed, true));
}

TEST_F(InputMaskRegistrationTest, ItemsAndMasksTakeTheirLanguageFromTheDefinitions) {
  TGClass_InputMaskRegistrationItem* item = Register("HEAD", "M1", "First", gmaskt_GeneralData);
  WriteMask("M1", "First mask");
  TGClass_Mask* mask = registration->LoadVarnikMask("M1");
  EXPECT_EQ(item->GetLanguageID(), -1);  // no event linked
  // The event receives the table's descriptor, not the mask's. M1 is listed under HEAD, so the
  // item and the loaded mask both get 7; a mask without a list passes an empty text and gets 3.
  registration->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = [](std::string_view descriptor) {
    return descriptor == "HEAD" ? 7 : 3;
  };
  EXPECT_EQ(item->GetLanguageID(), 7);
  // A loaded mask asks its owner for the language, so both ways of asking must agree.
  EXPECT_EQ(registration->GetChildClassLanguageID(mask), 7);
  EXPECT_EQ(mask->GetLanguageID(), 7);
  EXPECT_EQ(registration->FindMaskTranslationID("UNLISTED"), 3);  // asked with an empty link
}

TEST_F(InputMaskRegistrationTest, RegistrationFileRoundTripsAndOlderVersionsNeedTheLegacyReader) {
  // Type, primary mark and maps-module mark all differ from a plain item, so a value lost in the
  // file shows up in the checks on the loaded copy.
  TGClass_InputMaskRegistrationItem* item = Register("HEAD", "M1", "First", gmaskt_SubLayerData, true);
  item->SetIsMapsModuleMask(true);
  registration->SaveInputMaskRegistration(Folder().string() + "/");

  auto loaded = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
  loaded->LoadVarnikClassFromFile(PathOf("MSKREG.SYS"), true);
  const TGClass_InputMaskRegistrationItem* back = loaded->GetRegistrationItemByDescriptor("M1");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->DisplayNameCLDefault(), "First");
  EXPECT_EQ(back->MaskType(), gmaskt_SubLayerData);
  EXPECT_TRUE(back->IsPrimaryMask());
  EXPECT_TRUE(back->IsMapsModuleMask());
  EXPECT_TRUE(loaded->InputMaskListHasItem("HEAD", "M1"));

  std::string bytes = ReadBytes("MSKREG.SYS");
  // The identifier has 15 characters, so this offset is the byte directly after it, which holds
  // the file's version. Newly written files carry 2.
  ASSERT_EQ(bytes[bytes.find("Varnik20-MSKREG") + 15], 2);
  // A version-1 file: the older object (its class 2083) from the first byte.
  bytes = LegacyFileBytes(2083, "Varnik20-MSKREG", 1, 0, std::string(2, '\0'));
  WriteBytes("MSKREG.SYS", bytes);
  // No reader for the older object is present, so the load has to fail, and the message has to
  // name the class number 2083 it could not handle.
  const TCaught caught = CatchVarnikError([&] { loaded->LoadVarnikClassFromFile(PathOf("MSKREG.SYS"), true); });
  EXPECT_NE(caught.Lines.find(GetResourceTextFmt(3208, {"2083"})), std::string::npos) << caught.Lines;
}

// Supplies the older registration's data from memory, so the conversion can be tested without a
// version-1 file. The accessors return references to its own vectors, so the object has to live
// until the conversion is done.
class TLegacyRegistration final : public ILegacyInputMaskRegistration {
 public:
  std::vector<TLegacyMaskRegistrationEntry> Entries;
  std::vector<TLegacyMaskList> Lists;
  const std::vector<TLegacyMaskRegistrationEntry>& LegacyMaskEntries() const override { return Entries; }
  const std::vector<TLegacyMaskList>& LegacyMaskLists() const override { return Lists; }
};

TEST_F(InputMaskRegistrationTest, VersionOneTypeCodes) {
  // Adding 256 marks a primary mask: 257 = 256 + 1 is general data and 262 = 256 + 6 is grid data,
  // both primary. The exception is 258 = 256 + 2, which becomes sublayer data and is not primary.
  // Code 11 falls back to general data, like 0 and 1.
  const struct {
    std::int32_t Code;
    TVarnikMaskType Type;
    bool Primary;
  } cases[] = {
      {0, gmaskt_GeneralData, false},           {1, gmaskt_GeneralData, false},
      {2, gmaskt_LayerData, false},             {3, gmaskt_FilterData, false},
      {4, gmaskt_GeneralDataWellDesign, false}, {5, gmaskt_GeneralDataLayerData, false},
      {6, gmaskt_GridData, false},              {7, gmaskt_GraphicAttributes, false},
      {8, gmaskt_Documents, false},             {9, gmaskt_GeneralDataDataSequence, false},
      {10, gmaskt_GeneralDataPumpTest, false},  {11, gmaskt_GeneralData, false},
      {258, gmaskt_SubLayerData, false},        {257, gmaskt_GeneralData, true},
      {262, gmaskt_GridData, true},
  };
  TLegacyRegistration older;
  for (const auto& current : cases)
    older.Entries.push_back({"M" + std::to_string(current.Code), "Mask " + std::to_string(current.Code), current.Code});
  older.Lists.push_back({"HEAD", {"M0", "M257"}});
  registration->ConvertLegacyRegistration(older);
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Code);
    const TGClass_InputMaskRegistrationItem* item =
        registration->GetRegistrationItemByDescriptor("M" + std::to_string(current.Code));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MaskType(), current.Type);
    EXPECT_EQ(item->IsPrimaryMask(), current.Primary);
    EXPECT_EQ(item->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Mask " + std::to_string(current.Code));
  }
  // The mask lists are converted along with the items; without them a mask would have lost its
  // table.
  EXPECT_EQ(registration->FindMaskLink("M257"), "HEAD");
}

TEST_F(InputMaskRegistrationTest, MaskRightsWithdrawAndGrant) {
  Register("HEAD", "M1", "First", gmaskt_GeneralData);
  Register("HEAD", "M2", "Second", gmaskt_GeneralData);
  // Takes the state that RestoreRegistration goes back to. It has to come after both masks are
  // registered.
  registration->SaveRegistration();
  // Looks the list up anew on each call instead of holding a pointer, because restoring and
  // applying rights change the lists in between.
  const auto descriptors = [&] { return Strings(*registration->FindMaskList("HEAD")->MaskDescriptors()); };
  const struct {
    const char* Case;
    std::vector<std::pair<std::int32_t, std::string>> Rights;  // type, value; selector "S"
    std::vector<std::string> Listed;
    bool M1Registered;
  } cases[] = {
      {"no mask rights", {{4, "abc=x"}, {4, "=1"}, {3, "M1=0"}}, {"M1", "M2"}, true},
      {"withdrawn", {{4, "m1=0"}}, {"M2"}, false},
      {"withdrawn, then granted again", {{4, "M1=1"}, {4, "M1=0"}}, {"M2", "M1"}, true},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Each row starts from the saved state; otherwise the M1 withdrawn in one row would be missing
    // in the next.
    registration->RestoreRegistration();
    auto rights = TG_Varnik::CreateRoot<TGClass_UserRights>();
    for (const auto& [type, value] : current.Rights) {
      auto* right = static_cast<TGClass_UserRight*>(rights->AddClassToCollection(TGClass_UserRight::StaticVarnikClass()));
      right->SetTyp(type);
      right->SetVal(value);
      // Lower case on purpose: the rights are applied for "S", so selectors match without regard
      // to case.
      right->SetSel("s");
    }
    registration->SetUserRights(rights.get(), "S");
    EXPECT_EQ(descriptors(), current.Listed);
    EXPECT_EQ(registration->GetRegistrationItemByDescriptor("M1") != nullptr, current.M1Registered);
  }
  // An empty selector restores the registration first.
  registration->SetUserRights(nullptr, "");
  // The last row left the order M2, M1, so getting M1, M2 back proves that the registration was
  // restored and not merely left alone.
  EXPECT_EQ(descriptors(), (std::vector<std::string>{"M1", "M2"}));
}

// ---- Core start ----

class InputMaskCoreStartTest : public TTempFolderTest {
 protected:
  InputMaskCoreStartTest() : TTempFolderTest("maskstart") {
    RegisterCoreClassesOnce(&ProvideMaskTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
    ResetCoreSystemFileStepsForTests();
    RegisterInputMaskServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    // Has to be set before StartCore, which takes the system files from the SYSLIB folder below
    // it.
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  // Stops the core while its folder and steps are still in place, then clears both. The base class
  // destructor runs after this body, so the temporary folder outlasts the running core.
  ~InputMaskCoreStartTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }
  std::string SystemFolder() { return PathOf("data/SYSLIB") + "/"; }
};

TEST_F(InputMaskCoreStartTest, RegistrationLoadsAtStartAndItsMasksOnDemand) {
  EXPECT_TRUE(CreateEmptyInputMaskRegistrationFile(SystemFolder()));
  // The second call finds the file already there and returns false, so an existing registration is
  // not replaced by an empty one.
  EXPECT_FALSE(CreateEmptyInputMaskRegistrationFile(SystemFolder()));
  {
    auto files = TG_Varnik::CreateRoot<TGClass_InputMaskRegistration>();
    // Fills the empty file just created. The inner block ends before the start, so the core can
    // get this data from the files alone.
    files->LoadVarnikClassFromFile(SystemFolder() + "MSKREG.SYS", true);
    auto* item = static_cast<TGClass_InputMaskRegistrationItem*>(
        files->RegistrationItems()->AddClassToCollection(TGClass_InputMaskRegistrationItem::StaticVarnikClass()));
    item->SetDescriptor("HEADMASK");
    item->SetIsPrimaryMask(true);
    files->AddToMaskLists("HEAD", "HEADMASK");
    files->SaveInputMaskRegistration(SystemFolder());
    auto mask = TG_Varnik::CreateRoot<TGClass_Mask>();
    mask->SetName("Head data");
    auto* page = static_cast<TGClass_MaskPage*>(
        mask->MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
    // Adds an input field to the single page and returns it, still owned by the page, for further
    // settings.
    const auto addEdit = [&](std::string_view field, TVAL_VType type) {
      auto* edit = static_cast<TGClass_MaskItem_Edit*>(
          page->MaskItems()->AddClassToCollection(TGClass_MaskItem_Edit::StaticVarnikClass()));
      edit->SetFieldName(field);
      edit->SetValidationType(type);
      return edit;
    };
    // The field name is in lower case while the table below defines "DEPTH", so the later checks
    // also show that names are matched without regard to case.
    TGClass_MaskItem_Edit* depth = addEdit("depth", VRealV);
    depth->SetRequired(true);
    depth->EditValidFloat()->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxDecimalsIdent, 2);
    addEdit("NAME", VNoV);
    // The mask has no descriptor set. It is found by its file name and takes the requested
    // descriptor when it is loaded.
    mask->SaveVarnikClassToFile(SystemFolder() + "HEADMASK.VBM");
  }

  ASSERT_NO_THROW(StartCore());
  TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
  ASSERT_NE(registration, nullptr);
  // The start has to connect this event; without it, items and masks would report language -1.
  EXPECT_NE(registration->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID, nullptr);
  // Starting reads the registration but no mask files. The mask appears in memory with the request
  // that follows.
  EXPECT_EQ(registration->FindLoadVarnikMask("HEADMASK"), nullptr);
  const TGClass_Mask* mask =
      registration->LoadVarnikEditMask("HEAD", gmaskt_GeneralData, {mslop_AutoSelectPrimaryMask});
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Name(), "Head data");
  EXPECT_EQ(registration->FindLoadVarnikMask("headmask"), mask);
  // The 2 comes from the input field's maximum number of decimals, set on "depth" above.
  EXPECT_EQ(registration->PrimaryMaskFieldDecimals("HEAD", "DEPTH"), 2);

  // Bound to the table: validation options from the input fields, the marked field read-only.
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  TGClass_FieldDef* depthField = structure->GetFieldDefs()->AddDoubleFieldDef("DEPTH", "Depth");
  TGClass_FieldDef* nameField = structure->GetFieldDefs()->AddTextFieldDef("NAME", 40, "Name");
  // The marker sits in the field's default text. Binding the mask turns it into a read-only field,
  // while DEPTH without the marker stays editable.
  nameField->SetField_Def("$%ReadOnlyAfterCreate$");
  std::vector<std::int32_t> indexes;
  registration->FindLoadVarnikMask("HEADMASK")->PrepareGeneralDataGrid(*structure, indexes);
  // Gives the positions of the mask's fields in the table structure: DEPTH is 0 and NAME is 1.
  EXPECT_EQ(indexes, (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(depthField->IsRequired());
  ASSERT_NE(depthField->ValidateOptions(), nullptr);
  EXPECT_EQ(depthField->ValidateOptions()->ValidateType(), VRealV);
  EXPECT_EQ(depthField->ValidateOptions()->ValidateFloatMaxDec(), 2);
  EXPECT_FALSE(depthField->IsReadOnly());
  EXPECT_TRUE(nameField->IsReadOnly());
  // Stopping releases the registration and its masks, so the pointers fetched above must not be
  // used past this line.
  StopCore();
  EXPECT_EQ(SystemInputMaskRegistration(), nullptr);
}

TEST_F(InputMaskCoreStartTest, MissingOrDamagedRegistrationFileStopsTheStart) {
  const struct {
    const char* Case;
    const char* Content;  // null: no file
    std::uint16_t ID;
  } cases[] = {{"missing", nullptr, 3692}, {"another identifier", "not a class stream", 1633}};
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Removing a file that is not there is no error for std::filesystem::remove, so this line
    // serves the first row too.
    std::filesystem::remove(SystemFolder() + "MSKREG.SYS");
    if (current.Content != nullptr) PutFileText(SystemFolder() + "MSKREG.SYS", current.Content);
    const TCaught caught = CatchVarnikError([] { StartCore(); });
    EXPECT_EQ(caught.ID, current.ID);
    EXPECT_NE(caught.Lines.find("MSKREG.SYS"), std::string::npos) << caught.Lines;
    // A start that failed must not count as loaded, or later code would work with a registration
    // that does not exist.
    EXPECT_FALSE(CoreSystemFilesLoaded());
    // Takes down what the failed start left behind, so that the next row begins from a stopped
    // core.
    StopCore();
  }
}

}  // namespace
}  // namespace varnik
