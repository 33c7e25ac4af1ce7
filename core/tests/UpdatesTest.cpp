// The update model: its stored forms ("VARNIK-UPDATES", "builds.vol"), the targets of the file
// actions and their confinement, the copy by update mode, the completeness check and the build
// identifiers.
#include "core/app/Updates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/StreamHeaderChecks.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Saved(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

std::unique_ptr<TG_Varnik> Loaded(std::uint16_t classID, const Bytes& bytes) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
  TVarnikStream stream(bytes);
  object->LoadVarnikClassFromStream(stream);
  return object;
}

TGClass_BuildUpdate* AddBuild(TGClass_BuildUpdates& list, std::string_view version, std::string_view buildNr,
                              std::initializer_list<const char*> files) {
  TGClass_BuildUpdate* build = list.AddBuildUpdate();
  build->SetVersion(version);
  build->SetBuildNr(buildNr);
  build->SetBuildTime(44000.5);
  for (const char* file : files) build->UpdateActions()->AddAction()->SetFileName(file);
  return build;
}

class UpdatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreClassesOnce();
    for (const char* folder : {"UPDATE", "SYSLIB", "CONFIG", "SOURCE", "SHUTTLE", "BIN", "BACKUP"})
      fs::create_directories(FFolder.Path() / folder);
    StartVarnikConfig(FFolder.Path().string() + "/");
  }
  void TearDown() override {
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramData);
  }

  std::string PathOf(std::string_view name) const { return FFolder.PathOf(name); }

  TTempFolder FFolder{"updates"};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FOldProgramData = ProgramDataFolder();
};

// ---- Stored forms ----

TEST_F(UpdatesTest, ClassesRoundTripAndNameTheirItems) {
  auto updates = TG_Varnik::CreateRoot<TGClass_Updates>();
  for (const std::uint8_t major : {8, 9}) {
    TGClass_Update* update = updates->AddUpdate();
    update->SetMajorVersion(major);
    TGClass_BuildUpdate* build = AddBuild(*update->BuildUpdates(), std::to_string(major) + ".1", "V2620222",
                                          {"varnik.exe", "SYSLIB\\Zeichen.sys"});
    TGClass_UpdateAction* action = build->UpdateActions()->Action(1);
    action->SetNameGerman("Zeichenbibliothek");
    action->SetNameEnglish("Sign library");
    action->SetUpdatemode(1);
    action->SetFileDate(44000.25);
    build->SetBackupFolder("C:\\Sicherung");
  }
  const std::string file = PathOf("updates.upd");
  updates->SaveVarnikClassToFile(file);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Updates>();
  loaded->LoadVarnikClassFromFile(file, true);
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->Update(1)->MajorVersion(), 9);
  EXPECT_EQ(loaded->Update(1)->GetUserClassName(), "9");
  const TGClass_UpdateAction* action = loaded->Update(1)->BuildUpdates()->BuildUpdate(0)->UpdateActions()->Action(1);
  EXPECT_EQ(action->GetUserClassName(), "Zeichenbibliothek");
  EXPECT_EQ(action->Updatemode(), 1);
  EXPECT_EQ(Saved(*loaded), Saved(*updates));

  for (const std::uint16_t classID :
       {kUpdateActionClassID, kUpdateActionsClassID, kBuildUpdateClassID, kBuildUpdatesClassID, kUpdateClassID,
        kUpdatesClassID}) {
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    EXPECT_EQ(dynamic_cast<TG_PassThrough*>(object.get()), nullptr) << classID;
  }
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_UpdateAction>()->Updatemode(), 2);
  EXPECT_EQ(updates->GetUserClassName(), "Update list");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_BuildUpdates>()->GetUserClassName(), "Build update list");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_UpdateActions>()->GetUserClassName(), "Update actions");
  ExpectRealClassesNameTheirItems({"TGClass_UpdateAction", "TGClass_UpdateActions", "TGClass_BuildUpdate",
                                   "TGClass_BuildUpdates", "TGClass_Update", "TGClass_Updates"},
                                  {}, true);
}

TEST_F(UpdatesTest, TheHeaderIsCheckedAndAnOlderListReadsEightBitTexts) {
  auto updates = TG_Varnik::CreateRoot<TGClass_Updates>();
  TGClass_Update* update = updates->AddUpdate();
  update->SetMajorVersion(9);
  AddBuild(*update->BuildUpdates(), "9.1", "Wärme", {})->SetBackupFolder("Öl");
  const Bytes current = Saved(*updates);
  ExpectStreamHeaderRefusals(current, "VARNIK-UPDATES", [](const Bytes& bytes) { Loaded(kUpdatesClassID, bytes); });
  const std::size_t version = StreamVersionOffset(current, "VARNIK-UPDATES");
  EXPECT_EQ(current[version], 2);

  // Major version 1: the texts are 16-bit counts and code page 1252 bytes.
  Bytes older = current;
  const auto toAnsi = [&](const std::u16string& wide) {
    Bytes utf16 = {static_cast<std::uint8_t>(wide.size() * 2), 0, 0, 0};
    Bytes ansi = {static_cast<std::uint8_t>(wide.size()), 0};
    for (const char16_t ch : wide) {
      utf16.push_back(static_cast<std::uint8_t>(ch & 0xFF));
      utf16.push_back(static_cast<std::uint8_t>(ch >> 8));
      ansi.push_back(static_cast<std::uint8_t>(ch));
    }
    const auto text = std::search(older.begin(), older.end(), utf16.begin(), utf16.end());
    ASSERT_NE(text, older.end());
    const auto end = older.erase(text, text + static_cast<std::ptrdiff_t>(utf16.size()));
    older.insert(end, ansi.begin(), ansi.end());
  };
  toAnsi(u"9.1");
  toAnsi(u"Wärme");
  toAnsi(u"Öl");
  older[version] = 1;
  std::unique_ptr<TG_Varnik> loaded = Loaded(kUpdatesClassID, older);
  const auto& list = static_cast<TGClass_Updates&>(*loaded);
  EXPECT_EQ(list.Update(0)->BuildUpdates()->BuildUpdate(0)->BuildNr(), "Wärme");
  EXPECT_EQ(list.Update(0)->BuildUpdates()->BuildUpdate(0)->BackupFolder(), "Öl");
  // Written again in the current form.
  EXPECT_EQ(Saved(*loaded), current);
}

TEST_F(UpdatesTest, TheLocalListGrowsByOneBuildUpdatePerCall) {
  auto none = TG_Varnik::CreateRoot<TGClass_BuildUpdates>();
  EXPECT_FALSE(none->GetLocalBuildUpdates());
  EXPECT_EQ(none->GetLastBuildUpdateFromLocal(), nullptr);

  auto source = TG_Varnik::CreateRoot<TGClass_BuildUpdates>();
  AddBuild(*source, "9.1", "V2620222", {"varnik.exe"})->AddToLocalCollection();
  AddBuild(*source, "9.2", "V2630101", {"BIN\\a.dll"})->AddToLocalCollection();
  EXPECT_EQ(LocalBuildUpdatesFile(), PathOf("builds.vol"));
  EXPECT_EQ(FolderContent(FFolder.Path()).count("builds.vol"), 1u);

  auto local = TG_Varnik::CreateRoot<TGClass_BuildUpdates>();
  ASSERT_TRUE(local->GetLocalBuildUpdates());
  ASSERT_EQ(local->Count(), 2);
  EXPECT_TRUE(local->BuildUpdate(0)->IsEqual(source->BuildUpdate(0)));
  EXPECT_TRUE(local->BuildUpdate(1)->IsEqual(source->BuildUpdate(1)));
  auto again = TG_Varnik::CreateRoot<TGClass_BuildUpdates>();
  ASSERT_NE(again->GetLastBuildUpdateFromLocal(), nullptr);
  EXPECT_EQ(again->GetLastBuildUpdateFromLocal()->BuildNr(), "V2630101");
}

// ---- Lists ----

TEST_F(UpdatesTest, BuildUpdatesAreFoundFromTheLastAndAddedOnlyWhenNew) {
  auto list = TG_Varnik::CreateRoot<TGClass_BuildUpdates>();
  AddBuild(*list, "9.1", "V1", {"varnik.exe"});
  AddBuild(*list, "9.2", "V2", {"SYSLIB\\x.sys"});
  AddBuild(*list, "9.3", "V3", {"BIN\\varnik.exe"});
  struct TCase {
    const char* File;
    int Skip;
    const char* Expected;
  };
  for (const TCase& c : {TCase{"varnik.exe", 0, "V3"}, TCase{"varnik.exe", 1, "V1"}, TCase{"varnik.exe", 2, nullptr},
                         TCase{"x.sys", 0, "V2"}, TCase{"VARNIK.EXE", 0, nullptr}}) {
    SCOPED_TRACE(std::string(c.File) + " " + std::to_string(c.Skip));
    const TGClass_BuildUpdate* found = list->GetLastUpdateByUpdateFile(c.File, c.Skip);
    if (c.Expected == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->BuildNr(), c.Expected);
    }
  }

  auto updates = TG_Varnik::CreateRoot<TGClass_Updates>();
  EXPECT_EQ(updates->GetLastBuildUpdate(9), nullptr);
  updates->AddBuildUpdate(list->BuildUpdate(0));
  updates->AddBuildUpdate(list->BuildUpdate(0));  // equal to the last: not again
  updates->AddBuildUpdate(list->BuildUpdate(2));
  updates->AddBuildUpdate(nullptr);
  ASSERT_EQ(updates->Count(), 1);
  EXPECT_EQ(updates->Update(0)->MajorVersion(), 9);
  EXPECT_EQ(updates->Update(0)->BuildUpdates()->Count(), 2);
  TGClass_BuildUpdate* other = AddBuild(*list, "10", "V4", {"varnik.exe"});
  updates->AddBuildUpdate(other);
  ASSERT_EQ(updates->Count(), 2);
  EXPECT_EQ(updates->Update(1)->MajorVersion(), 10);
  // Below 1 means major version 9.
  ASSERT_NE(updates->GetLastBuildUpdate(0), nullptr);
  EXPECT_EQ(updates->GetLastBuildUpdate(0)->BuildNr(), "V3");
  EXPECT_EQ(updates->GetLastBuildUpdate(10)->BuildNr(), "V4");
  EXPECT_EQ(updates->GetLastBuildUpdate(8), nullptr);

  const std::string file = PathOf("list.upd");
  updates->SaveVarnikClassToFile(file);
  auto fromFile = TG_Varnik::CreateRoot<TGClass_Updates>();
  EXPECT_EQ(fromFile->GetLastUpdateFromFileByUpdateFile(PathOf("missing.upd"), "varnik.exe", 9, 0), nullptr);
  ASSERT_NE(fromFile->GetLastUpdateFromFileByUpdateFile(file, "varnik.exe", 9, 1), nullptr);
  EXPECT_EQ(fromFile->GetLastUpdateFromFileByUpdateFile(file, "varnik.exe", 9, 1)->BuildNr(), "V1");
  EXPECT_EQ(fromFile->GetLastUpdateFromFileByUpdateFile(file, "varnik.exe", 7, 0), nullptr);

  TStringList files = TestLines({"a.txt", "BIN\\b.dll"});
  auto actions = TG_Varnik::CreateRoot<TGClass_UpdateActions>();
  actions->FillUpdateActionsFiles(files);
  actions->FillUpdateActionsFiles(files);
  TStringList back = TestLines({"old"});
  actions->GetFileList(back);
  EXPECT_EQ(LinesOf(back), (std::vector<std::string>{"a.txt", "BIN\\b.dll", "a.txt", "BIN\\b.dll"}));
}

// ---- Targets and copies ----

TEST_F(UpdatesTest, TargetsFollowTheFirstFolderAndStayInIt) {
  const std::string root = FFolder.Path().string() + "/";
  struct TCase {
    const char* FileName;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"varnik.exe", CurrentProcessOrigin().ExecutableFile},
      {"BIN\\vshuttle.exe", CurrentProcessOrigin().ExecutableFile},
      {"VARNIK.EXE", root + "VARNIK.EXE"},
      {"readme.txt", root + "readme.txt"},
      {"BIN\\lib\\a.dll", root + "BIN/lib/a.dll"},
      {"syslib\\Zeichen.sys", root + "SYSLIB/Zeichen.sys"},
      {"CONFIG\\x.cfg", root + "CONFIG/x.cfg"},
      {"Source\\y.src", root + "SOURCE/y.src"},
      {"SHUTTLE\\z", root + "SHUTTLE/z"},
      {"OTHER\\w.txt", root + "w.txt"},
      {"..\\x", ""},
      {"BIN\\..\\..\\x", ""},
      {"C:\\x.txt", ""},
      {"\\x.txt", ""},
      {"/x.txt", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FileName);
    auto action = TG_Varnik::CreateRoot<TGClass_UpdateAction>();
    action->SetFileName(c.FileName);
    EXPECT_EQ(action->GetDestFile(), c.Expected);
  }
  // A link inside the target folder does not lead out of it.
  fs::create_directory_symlink("/tmp", FFolder.Path() / "SYSLIB" / "out");
  auto linked = TG_Varnik::CreateRoot<TGClass_UpdateAction>();
  linked->SetFileName("SYSLIB\\out\\x");
  EXPECT_EQ(linked->GetDestFile(), "");
}

TEST_F(UpdatesTest, DoActionCopiesByUpdateModeWithABackup) {
  const double older = 44000.25;
  const double newer = 44001.25;
  struct TCase {
    const char* Name;
    std::uint8_t Mode;
    double SourceDate;
    double TargetDate;  // 0: no target
    bool Copied;
    bool Done;
  };
  const std::vector<TCase> cases = {
      {"no target, mode never", 9, newer, 0, true, true},
      {"mode 0, same date", 0, older, older, true, true},
      {"mode 0, source older", 0, older, newer, false, true},
      {"mode 1, same date", 1, older, older, false, true},
      {"mode 1, source newer", 1, newer, older, true, true},
      {"mode 2, source older", 2, older, newer, true, true},
      {"mode 3", 3, newer, older, false, true},
      {"mode 4", 4, newer, older, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    PutFileText(FFolder.Path() / "UPDATE" / "CONFIG" / "a.cfg", "neu");
    ASSERT_EQ(SetFileDateTime(PathOf("UPDATE/CONFIG/a.cfg"), c.SourceDate), 0);
    const fs::path target = FFolder.Path() / "CONFIG" / "a.cfg";
    fs::remove(target);
    fs::remove_all(FFolder.Path() / "BACKUP");
    if (c.TargetDate != 0) {
      PutFileText(target, "alt");
      ASSERT_EQ(SetFileDateTime(target.string(), c.TargetDate), 0);
    }
    auto action = TG_Varnik::CreateRoot<TGClass_UpdateAction>();
    action->SetFileName("CONFIG\\a.cfg");
    action->SetUpdatemode(c.Mode);
    action->DoAction(PathOf("BACKUP"));
    EXPECT_EQ(FileText(target), c.Copied ? "neu" : (c.TargetDate != 0 ? "alt" : ""));
    EXPECT_EQ(action->Done(), c.Done);
    if (c.TargetDate != 0) {
      EXPECT_EQ(FileText(FFolder.Path() / "BACKUP" / "CONFIG" / "a.cfg"), "alt");
    }
    if (c.Done) {
      EXPECT_EQ(action->ErrorMsg(), "");
    } else {
      EXPECT_NE(action->ErrorMsg().find("Can't replace file"), std::string::npos);
    }
  }

  auto missing = TG_Varnik::CreateRoot<TGClass_UpdateAction>();
  missing->SetFileName("CONFIG\\fehlt.cfg");
  missing->DoAction(PathOf("BACKUP"));
  EXPECT_EQ(missing->ErrorMsg(), "The file " + PathOf("UPDATE/CONFIG/fehlt.cfg") + " does not exist.");
  EXPECT_FALSE(missing->Done());
}

TEST_F(UpdatesTest, RefusedNamesAndTheProgramFilesCopyNothing) {
  PutFileText(FFolder.Path() / "UPDATE" / "varnik.exe", "desktop program");
  PutFileText(FFolder.Path() / "x", "escape");
  const std::set<std::string> before = FolderContent(FFolder.Path());
  for (const char* name : {"varnik.exe", "vshuttle.exe", "..\\x", "BIN\\..\\..\\x", "C:\\x"}) {
    SCOPED_TRACE(name);
    auto action = TG_Varnik::CreateRoot<TGClass_UpdateAction>();
    action->SetFileName(name);
    action->DoAction(PathOf("BACKUP"));
    EXPECT_FALSE(action->Done());
    EXPECT_NE(action->ErrorMsg().find("Can't replace file"), std::string::npos);
    EXPECT_EQ(FolderContent(FFolder.Path()), before);
    EXPECT_TRUE(FolderContent(FFolder.Path() / "BACKUP").empty());
  }
  EXPECT_NE(FileText(CurrentProcessOrigin().ExecutableFile), "desktop program");
}

// ---- Completeness ----

TEST_F(UpdatesTest, IsDoneJudgesTheMainExecutableByItsBuild) {
  const double reference = kReferenceBuildTime;
  struct TCase {
    const char* BuildNr;
    double BuildTime;
    bool DoneBefore;
    bool Expected;
    bool ShouldSave;
  };
  const std::vector<TCase> cases = {
      {"V2610101", 0, false, true, true},
      {"V2620222", reference, false, true, true},
      {"V2620222", reference + 0.004, false, true, true},  // the same hundredth of a day
      {"V2620222", reference + 0.02, false, false, false},
      {"V2620222", reference + 0.02, true, false, true},
      {"V2630101", 0, false, false, false},
      {"V2630101", 0, true, false, true},
      {"W0000000", 0, false, false, false},  // ordinally above
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.BuildNr) + " " + std::to_string(c.BuildTime));
    auto build = TG_Varnik::CreateRoot<TGClass_BuildUpdate>();
    build->SetBuildNr(c.BuildNr);
    build->SetBuildTime(c.BuildTime);
    TGClass_UpdateAction* action = build->UpdateActions()->AddAction();
    action->SetFileName("BIN\\Varnik.EXE");
    action->SetDone(c.DoneBefore);
    action->SetErrorMsg("alt");
    bool shouldSave = false;
    EXPECT_EQ(build->IsDone(false, shouldSave), c.Expected);
    EXPECT_EQ(action->Done(), c.Expected);
    EXPECT_EQ(shouldSave, c.ShouldSave);
    EXPECT_EQ(action->ErrorMsg(), c.Expected ? "" : "alt");
  }
}

TEST_F(UpdatesTest, IsDoneComparesFileDatesAndDeletesOnlyTheUpdateFolder) {
  PutFileText(FFolder.Path() / "UPDATE" / "SYSLIB" / "a.sys", "a");
  PutFileText(FFolder.Path() / "SYSLIB" / "a.sys", "a");
  PutFileText(FFolder.Path() / "outside" / "keep.txt", "keep");
  fs::create_directory_symlink(FFolder.Path() / "outside", FFolder.Path() / "UPDATE" / "link");
  ASSERT_EQ(SetFileDateTime(PathOf("UPDATE/SYSLIB/a.sys"), 44000.5), 0);
  ASSERT_EQ(SetFileDateTime(PathOf("SYSLIB/a.sys"), 44001.5), 0);
  auto build = TG_Varnik::CreateRoot<TGClass_BuildUpdate>();
  build->SetBuildNr("V2610101");
  TGClass_UpdateAction* action = build->UpdateActions()->AddAction();
  action->SetFileName("SYSLIB\\a.sys");
  action->SetDone(true);
  bool shouldSave = false;
  EXPECT_FALSE(build->IsDone(true, shouldSave));
  EXPECT_FALSE(action->Done());
  EXPECT_TRUE(shouldSave);
  EXPECT_TRUE(fs::exists(FFolder.Path() / "UPDATE"));

  ASSERT_EQ(SetFileDateTime(PathOf("SYSLIB/a.sys"), 44000.5), 0);
  EXPECT_TRUE(build->IsDone(true, shouldSave));
  EXPECT_TRUE(action->Done());
  EXPECT_TRUE(shouldSave);
  EXPECT_FALSE(fs::exists(FFolder.Path() / "UPDATE"));
  EXPECT_EQ(FileText(FFolder.Path() / "outside" / "keep.txt"), "keep");

  build->SetClassFileDates(PathOf("SYSLIB"));
  EXPECT_EQ(action->FileDate(), 0) << "SYSLIB/SYSLIB/a.sys does not exist";
  build->SetClassFileDates(FFolder.Path().string());
  EXPECT_DOUBLE_EQ(action->FileDate(), GetFileDateTime(PathOf("SYSLIB/a.sys")));
}

TEST_F(UpdatesTest, BuildIdentifiersCompareByTheirNumberGroups) {
  struct TCase {
    const char* Own;
    const char* Other;
    int Expected;
  };
  const std::vector<TCase> cases = {
      {"V2620222", "v2620222", 0},  {"V2630000", "V2629999", 1}, {"V2610999", "V2620000", -1},
      {"V2620122", "V2620221", 1},  {"V2620221", "V2620122", -1}, {"V2621022", "V2620922", 1},
      {"V2620222", "W2620222", -1}, {"W2620222", "V2620222", -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Own) + " " + c.Other);
    auto build = TG_Varnik::CreateRoot<TGClass_BuildUpdate>();
    build->SetBuildNr(c.Own);
    EXPECT_EQ(build->CompareBuildNr(c.Other), c.Expected);
  }
  for (const char* bad : {"V26A0222", "V26"}) {
    SCOPED_TRACE(bad);
    auto build = TG_Varnik::CreateRoot<TGClass_BuildUpdate>();
    build->SetBuildNr("V2620222");
    const EVarnikError error = RaisedError([&] { build->CompareBuildNr(bad); });
    EXPECT_EQ(error.GDError(), kMsgNotAValidNumber);
    EXPECT_NE(std::string(error.what()).find(bad), std::string::npos);
  }
}

}  // namespace
}  // namespace varnik
