// Update lists, build updates and their file actions. Every file name of an action comes from a
// stored list: it is confined to the update folder as source and to its target folder.
#include "core/app/Updates.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// Keeps a stored tree of updates, from major versions through builds down to single file actions,
// and carries out and checks those actions. The file name of an action is resolved to a source
// below the update folder and a target below a configured folder; DoAction then backs up the
// target, copies, and sets the done flag or an error text. IsDone later tests the flags against
// file dates and the reference build, and can delete the update folder. Without a current
// configuration there is no update folder, so no source resolves and nothing is copied.
constexpr std::string_view kUpdatesStreamID = "VARNIK-UPDATES";
constexpr std::string_view kLocalBuildUpdatesName = "builds.vol";
constexpr std::uint8_t kFirstUnicodeUpdatesMajor = 2;
// Stands in when TGClass_Updates::GetLastBuildUpdate is asked for a major version below 1.
constexpr std::uint8_t kDefaultMajorVersion = 9;

std::string ProgramDataFolderOfConfig() {
  const TGClass_VarnikConfigSystem* system = CurrentConfigSystem();
  return system != nullptr ? system->ProgramDataFolder() : std::string();
}

std::string UpdateFolderOfConfig() {
  // The empty string given without a configuration is refused as a root by ConfinedFile, so
  // sources are not looked up relative to the working folder.
  const TGClass_VarnikConfigSystem* system = CurrentConfigSystem();
  return system != nullptr ? system->UpdateFolder() : std::string();
}

// A stored relative name that stays in its folder: no "..", drive, leading separator or NUL.
bool IsConfinedRelativeName(std::string_view name) {
  // The colon test rejects "C:\x" and also "C:x", which Windows reads relative to the current
  // folder of that drive.
  if (name.empty() || name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
  if (name.front() == '\\' || name.front() == '/') return false;
  std::size_t start = 0;
  // Both separators split the name, and a part must equal ".." as a whole to refuse it: "A\..\b"
  // fails, "A\b..c" passes. The loop still runs when start equals the size, which happens after a
  // trailing separator; the part is then empty and the next start ends the loop.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The folder the first part of FileName names, and the rest below it.
struct TTargetPlace {
  std::string Root;
  std::string Relative;
};

TTargetPlace TargetPlaceOf(std::string_view fileName) {
  const std::string programData = ProgramDataFolderOfConfig();
  const std::size_t first = fileName.find('\\');
  // Only a backslash ends the first part here. A name without one goes to the program data folder
  // as a whole.
  if (first == std::string_view::npos) return {programData, std::string(fileName)};
  const std::string_view head = fileName.substr(0, first + 1);
  const std::string rest(fileName.substr(first + 1));
  if (const TGClass_VarnikConfigSystem* system = CurrentConfigSystem()) {
    // The first part is matched with the last folder name of each configured path. If SourceFolder
    // ends in "Source", then "Source\a.txt" gives SourceFolder as Root and "a.txt" as Relative.
    // The first match wins, which matters when two paths end in the same name, and a configured
    // folder named BIN comes before the fixed BIN case below.
    for (const std::string& folder :
         {system->SyslibFolder(), system->ConfigFolder(), system->SourceFolder(), system->ShuttleFolder()}) {
      if (SameTextLocale(head, ExtractLastFolderName(folder) + "\\")) return {folder, rest};
    }
  }
  if (SameTextLocale(head, "BIN\\")) return {programData + "BIN" + PathDelimiterOf(programData), rest};
  // A first part that matches nothing is dropped: "Docs\a.txt" has its target at "a.txt" directly
  // in the program data folder.
  return {programData, rest};
}

// Root + relative confined to root; empty when it escapes.
std::string ConfinedFile(const std::string& root, const std::string& relative) {
  // An empty root counts as a refusal, like a path that ConfinePath rejects. Callers have to test
  // for the empty result before they use it as a file name.
  if (root.empty()) return {};
  std::string resolved;
  if (!ConfinePath(ResolveStoredPath(root), relative, resolved)) return {};
  return resolved;
}

// The confinement functions report a refusal as an empty name; here that reads as a file that is
// not there, so their result can be passed in directly.
bool FileOnDisk(const std::string& fileName) { return !fileName.empty() && FileExists(fileName); }

// Hundredths of a day, as the build times are compared.
std::int64_t Hundredths(double dateTime) { return static_cast<std::int64_t>(std::trunc(dateTime * 100)); }

std::int32_t BuildNrPart(std::string_view buildNr, std::size_t start, std::size_t count) {
  // The test of start keeps substr from throwing std::out_of_range on a short text, which the size
  // test then reports as an invalid number. A count of 0 passes and gives 0, so a caller with an
  // empty text has to test for that itself, as AddBuildUpdate does.
  const std::string_view part = start < buildNr.size() ? buildNr.substr(start, count) : std::string_view();
  if (part.size() != count) throw EVarnikError::CreateResFmt(kMsgNotAValidNumber, {std::string(buildNr)});
  std::int32_t value = 0;
  for (const char c : part) {
    // Testing each character refuses signs and blanks too. "X1230524" with start 1 and count 3
    // gives 123. The message carries the whole text, not just the part that failed.
    if (c < '0' || c > '9') throw EVarnikError::CreateResFmt(kMsgNotAValidNumber, {std::string(buildNr)});
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// The name is appended without a separator, so the configured folder has to end with one.
// AddToLocalCollection writes this file and GetLocalBuildUpdates reads it, so both take the path
// from here.
std::string LocalBuildUpdatesFile() { return ProgramDataFolderOfConfig() + std::string(kLocalBuildUpdatesName); }

// ---- TGClass_UpdateAction ----

VARNIK_CLASS_DEFINE(TGClass_UpdateAction, TG_Varnik, "TGClass_UpdateAction")

void TGClass_UpdateAction::InitProperties() {
  InitProperty<TG_PropertyString>(FileNameIdent);
  InitProperty<TG_PropertyString>(StatusIdent);
  InitProperty<TG_PropertyString>(ErrorMsgIdent);
  InitProperty<TG_PropertyDateTime>(FileDateIdent);
  // The default mode is set only when InitProperty returns true; otherwise the mode the item
  // already has is kept.
  if (InitProperty<TG_PropertyByte>(UpdatemodeIdent)) SetUpdatemode(2);
  InitProperty<TG_PropertyByte>(DoneIdent);
  InitProperty<TG_PropertyString>(NameGermanIdent);
  InitProperty<TG_PropertyString>(NameEnglishIdent);
}

std::string TGClass_UpdateAction::GetUserClassName() const { return NameGerman(); }

bool TGClass_UpdateAction::IsProgramFile() const {
  // The folder part of the stored name is ignored, so these two programs are recognized wherever
  // the list places them.
  const std::string name = ExtractFileName(FileName());
  return name == kMainExecutableName || name == kShuttleExecutableName;
}

// IsDone uses this to judge the main executable by build number and time instead of by file dates.
bool TGClass_UpdateAction::IsMainExecutable() const {
  return SameTextAscii(ExtractFileName(FileName()), kMainExecutableName);
}

std::string TGClass_UpdateAction::GetDestFile() const {
  // A program file maps to the executable of the running process, whatever folder is stored. The
  // name check comes after this because the stored path is not used for such a file.
  if (IsProgramFile()) return CurrentProcessOrigin().ExecutableFile;
  const std::string fileName = FileName();
  if (!IsConfinedRelativeName(fileName)) return {};
  const TTargetPlace place = TargetPlaceOf(fileName);
  return ConfinedFile(place.Root, place.Relative);
}

bool TGClass_UpdateAction::ResolvedFiles(std::string& source, std::string& target) const {
  source.clear();
  target.clear();
  const std::string fileName = FileName();
  if (!IsConfinedRelativeName(fileName)) return false;
  // The source keeps the whole stored name, while the target gives up its first part to the folder
  // it selects. "BIN\a.dll" is read from "BIN\a.dll" below the update folder and, if no configured
  // folder is named BIN, written to "a.dll" in the BIN folder of the program data.
  source = ConfinedFile(UpdateFolderOfConfig(), fileName);
  target = GetDestFile();
  // Source and target are given together or not at all, so a caller that gets false never sees
  // half a pair.
  if (source.empty() || target.empty()) {
    source.clear();
    target.clear();
    return false;
  }
  return true;
}

void TGClass_UpdateAction::DoAction(std::string_view ABackupFolder) {
  std::string source;
  std::string target;
  // Program files are left out before anything is resolved, so this method does not copy over
  // them.
  const bool resolved = !IsProgramFile() && ResolvedFiles(source, target);
  if (!resolved) {
    // A refused name and the service's own program: nothing is copied.
    if (IsProgramFile() && Done() && FileOnDisk(GetDestFile())) return;
    // A program file that is marked done and present has returned above without an error. A
    // refused name gets the error whatever its done flag says.
    SetErrorMsg(GetResourceTextFmt(kMsgCantReplaceFile, {UpdateFolderOfConfig() + FileName()}));
    return;
  }
  // Both conditions are needed: a done action whose target has since disappeared is carried out
  // again.
  if (Done() && FileOnDisk(target)) return;
  if (!FileOnDisk(source)) {
    SetErrorMsg(GetResourceTextFmt(kMsgFileDoesNotExist, {source}));
    return;
  }
  const bool targetExists = FileOnDisk(target);
  if (targetExists) {
    // The backup comes before the copy and keeps the whole stored name, so files of the same name
    // from different folders stay apart. If no backup path can be formed, the exception leaves the
    // target as it was. An earlier backup of this file in the same folder is replaced.
    const std::string backup = ConfinedFile(std::string(ABackupFolder), FileName());
    if (backup.empty()) throw EVarnikError::CreateResFmt(kMsgFolderNotCreated, {std::string(ABackupFolder)});
    ForceFileFolder(backup);
    CopyFileOverwrite(target, backup);
  }
  const std::uint8_t mode = Updatemode();
  if (UpdateFileCopy(source, target, mode)) {
    SetDone(true);
  } else {
    // When nothing was copied, the action can still count as done: in mode 0 if the target is
    // newer, in mode 1 if it is newer or the same, in mode 3 whatever the dates. With both dates
    // at 45000.5, mode 1 is done and mode 0 is not. A date of 0 counts as no date and settles
    // nothing. Other modes, such as the default 2, leave the flag as it was.
    const double sourceDate = GetFileDateTime(source);
    const double targetDate = GetFileDateTime(target);
    const bool bothDated = sourceDate != 0 && targetDate != 0;
    if ((mode == 0 && bothDated && targetDate > sourceDate) || (mode == 1 && bothDated && targetDate >= sourceDate) ||
        mode == 3)
      SetDone(true);
  }
  if (!Done()) SetErrorMsg(GetResourceTextFmt(kMsgCantReplaceFile, {source}));
}

// ---- TGClass_UpdateActions ----

VARNIK_CLASS_DEFINE(TGClass_UpdateActions, TG_Varnik, "TGClass_UpdateActions")

void TGClass_UpdateActions::InitProperties() { LoadClassCollection(TGClass_UpdateAction::StaticVarnikClass()); }

std::string TGClass_UpdateActions::GetUserClassName() const { return GetResourceText(kMsgUpdateActions); }

TGClass_UpdateAction* TGClass_UpdateActions::Action(std::int32_t AIndex) const {
  return MemberAs<TGClass_UpdateAction>(*this, AIndex);
}

TGClass_UpdateAction* TGClass_UpdateActions::AddAction() {
  return static_cast<TGClass_UpdateAction*>(AddClassToCollection(TGClass_UpdateAction::StaticVarnikClass()));
}

void TGClass_UpdateActions::FillUpdateActionsFiles(const TStringList& AList) {
  // Actions are appended to those already there, so a second call with the same list doubles them.
  // Just the file name is set, and the update mode keeps its default.
  for (int i = 0; i < AList.Count(); ++i) AddAction()->SetFileName(AList[i]);
}

void TGClass_UpdateActions::GetFileList(TStringList& AList) const {
  // The given list is replaced, not extended. Members that are no update action are skipped, so a
  // line number need not equal the action's index.
  AList.Clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_UpdateAction* action = Action(i)) AList.Add(action->FileName());
  }
}

// ---- TGClass_BuildUpdate ----

VARNIK_CLASS_DEFINE(TGClass_BuildUpdate, TG_Varnik, "TGClass_BuildUpdate")

void TGClass_BuildUpdate::InitProperties() {
  InitProperty<TG_PropertyString>(VersionIdent);
  InitProperty<TG_PropertyString>(BuildNrIdent);
  InitProperty<TG_PropertyDateTime>(BuildTimeIdent);
  InitVarnikClass<TGClass_UpdateActions>(UpdateActionsIdent);
  InitProperty<TG_PropertyString>(BackupFolderIdent);
}

std::string TGClass_BuildUpdate::GetUserClassName() const { return BuildNr(); }

TGClass_UpdateActions* TGClass_BuildUpdate::UpdateActions() const {
  return ChildAs<TGClass_UpdateActions>(*this, UpdateActionsIdent);
}

bool TGClass_BuildUpdate::CompareWith(TGClass_BuildUpdate* AOther) { return AOther != nullptr && IsEqual(AOther); }

bool TGClass_BuildUpdate::IsEqual(TGClass_BuildUpdate* AOther) {
  if (AOther == nullptr) return false;
  // BackupFolder takes no part, so builds that differ in it alone can be equal. The build time has
  // to match exactly here, whereas IsDone compares it in hundredths of a day.
  if (Version() != AOther->Version() || BuildNr() != AOther->BuildNr() || BuildTime() != AOther->BuildTime())
    return false;
  TGClass_UpdateActions* mine = UpdateActions();
  TGClass_UpdateActions* theirs = AOther->UpdateActions();
  // At least one pointer is null at this point, so the comparison is true only when both builds
  // lack an action list.
  if (mine == nullptr || theirs == nullptr) return mine == theirs;
  return mine->Compare_ClassIdenticalWith(theirs);
}

bool TGClass_BuildUpdate::HasUpdateFile(std::string_view AFile) const {
  const TGClass_UpdateActions* actions = UpdateActions();
  if (actions == nullptr) return false;
  for (std::int32_t i = 0; i < actions->Count(); ++i) {
    const TGClass_UpdateAction* action = actions->Action(i);
    // This is a case-sensitive search for a part of the name: "a.exe" matches "BIN\a.exe" and also
    // "ba.exe". An empty AFile matches the first action there is.
    if (action != nullptr && action->FileName().find(AFile) != std::string::npos) return true;
  }
  return false;
}

void TGClass_BuildUpdate::AddToLocalCollection() {
  const std::string fileName = LocalBuildUpdatesFile();
  // The whole list is read, extended by a copy of this build and written back; without a file it
  // starts empty. This build stays with its owner. Equal entries are not looked for, so calling
  // twice stores the build twice, and the newest one is last, where GetLastBuildUpdateFromLocal
  // takes it.
  auto list = TG_Varnik::CreateRoot<TGClass_BuildUpdates>();
  if (FileExists(fileName)) list->LoadVarnikClassFromFile(fileName, false);
  list->AddClassCopyToCollection(this);
  list->SaveVarnikClassToFile(fileName);
}

bool TGClass_BuildUpdate::IsDone(bool ADeleteFiles, bool& AShouldSave) {
  // The result starts as true, so a build without actions counts as done, also for the deletion at
  // the end. AShouldSave becomes true when a done flag changes; clearing an error text alone does
  // not set it.
  bool result = true;
  AShouldSave = false;
  const std::string buildNr = BuildNr();
  const bool sameAsReference = SameTextAscii(buildNr, kReferenceBuildNr);
  // Times are cut to hundredths of a day, which is 14.4 minutes: 45000.507 and 45000.509 both
  // become 4500050 and count as the same time.
  const std::int64_t ownTime = Hundredths(BuildTime());
  const std::int64_t referenceTime = Hundredths(kReferenceBuildTime);
  TGClass_UpdateActions* actions = UpdateActions();
  for (std::int32_t i = 0; actions != nullptr && i < actions->Count(); ++i) {
    TGClass_UpdateAction* action = actions->Action(i);
    if (action == nullptr) continue;
    const bool mainExecutable = action->IsMainExecutable();
    double sourceDate = 0;
    double targetDate = 0;
    if (!mainExecutable) {
      std::string source;
      std::string target;
      if (action->ResolvedFiles(source, target)) {
        sourceDate = FileOnDisk(source) ? GetFileDateTime(source) : 0;
        targetDate = FileOnDisk(target) ? GetFileDateTime(target) : 0;
      }
    }
    // Without both dates nothing is concluded and the flag keeps its value. A done action
    // therefore stays done after its source file has been removed.
    const bool datesComparable = sourceDate > 0 && targetDate != 0;
    if (!action->Done()) {
      // The main executable is done when the reference build is a later one, or the same one with
      // a time at least as late: reference 4500050 against own 4500050 is done, against own
      // 4500051 it is not. The build numbers are compared here as text. For other files the copy
      // has to carry exactly the date of its source.
      const bool nowDone = mainExecutable
                               ? buildNr < kReferenceBuildNr || (sameAsReference && referenceTime >= ownTime)
                               : datesComparable && sourceDate == targetDate;
      if (nowDone) {
        action->SetDone(true);
        AShouldSave = true;
      }
    }
    if (action->Done()) {
      // This is the reverse test, and it runs on flags set long ago too. A target replaced by a
      // file of another date loses its done flag, so a later DoAction handles it again.
      const bool undone = mainExecutable ? buildNr > kReferenceBuildNr || (sameAsReference && ownTime > referenceTime)
                                         : datesComparable && sourceDate != targetDate;
      if (undone) {
        action->SetDone(false);
        AShouldSave = true;
        result = false;
      }
    }
    // One open action makes the result false, but the loop goes on so that the remaining flags and
    // error texts are brought up to date as well.
    if (!action->Done()) {
      result = false;
    } else {
      action->SetErrorMsg("");
    }
  }
  // The source files are deleted only when every action is done, since an open action still needs
  // its source for the next DoAction.
  if (ADeleteFiles && result) {
    // Only the configured update folder; links inside it are removed, not followed.
    const std::string folder = UpdateFolderOfConfig();
    if (!folder.empty() && FolderExists(folder)) DeleteFolderRecursive(folder);
  }
  return result;
}

void TGClass_BuildUpdate::SetClassFileDates(std::string_view ARootFolder) {
  TGClass_UpdateActions* actions = UpdateActions();
  for (std::int32_t i = 0; actions != nullptr && i < actions->Count(); ++i) {
    TGClass_UpdateAction* action = actions->Action(i);
    if (action == nullptr) continue;
    // The whole stored name is looked up below ARootFolder; its first part does not select a
    // folder as it does in GetDestFile. A refused name or a missing file gets the date 0.
    const std::string file =
        IsConfinedRelativeName(action->FileName()) ? ConfinedFile(std::string(ARootFolder), action->FileName()) : "";
    action->SetFileDate(FileOnDisk(file) ? GetFileDateTime(file) : 0);
  }
}

int TGClass_BuildUpdate::CompareBuildNr(std::string_view AOtherBuildNr) const {
  const std::string own = BuildNr();
  // Equal texts return before any part is read, so the digit check and its exception apply only to
  // numbers that differ.
  if (SameTextAscii(own, AOtherBuildNr)) return 0;
  // Characters 2-4, then 7-8, then 5-6.
  for (const auto& [start, count] : {std::pair{1u, 3u}, std::pair{6u, 2u}, std::pair{4u, 2u}}) {
    const std::int32_t mine = BuildNrPart(own, start, count);
    const std::int32_t other = BuildNrPart(AOtherBuildNr, start, count);
    if (mine != other) return mine > other ? 1 : -1;
  }
  // Reached when the texts differ but the three parts agree, as with another first character.
  return -1;
}

// ---- TGClass_BuildUpdates ----

VARNIK_CLASS_DEFINE(TGClass_BuildUpdates, TG_Varnik, "TGClass_BuildUpdates")

void TGClass_BuildUpdates::InitProperties() { LoadClassCollection(TGClass_BuildUpdate::StaticVarnikClass()); }

std::string TGClass_BuildUpdates::GetUserClassName() const { return GetResourceText(kMsgBuildUpdateList); }

TGClass_BuildUpdate* TGClass_BuildUpdates::BuildUpdate(std::int32_t AIndex) const {
  return MemberAs<TGClass_BuildUpdate>(*this, AIndex);
}

TGClass_BuildUpdate* TGClass_BuildUpdates::AddBuildUpdate() {
  return static_cast<TGClass_BuildUpdate*>(AddClassToCollection(TGClass_BuildUpdate::StaticVarnikClass()));
}

bool TGClass_BuildUpdates::GetLocalBuildUpdates() {
  const std::string fileName = LocalBuildUpdatesFile();
  // A missing file returns before loading, so the list keeps what it held. The result is also
  // false when the file was read but holds no builds.
  if (!FileExists(fileName)) return false;
  LoadVarnikClassFromFile(fileName, false);
  return Count() > 0;
}

TGClass_BuildUpdate* TGClass_BuildUpdates::GetLastBuildUpdateFromLocal() {
  if (!GetLocalBuildUpdates()) return nullptr;
  // AddToLocalCollection appends, so the last member is the build stored most recently. The
  // pointer is to a member of this list and must not outlive it.
  return BuildUpdate(Count() - 1);
}

TGClass_BuildUpdate* TGClass_BuildUpdates::GetLastUpdateByUpdateFile(std::string_view AFile,
                                                                     std::int32_t ASkipCount) const {
  // The search runs from the newest entry back, and ASkipCount counts only builds that contain the
  // file. With matches at 1, 3 and 4, a count of 0 gives 4, a count of 1 gives 3, and a count of 3
  // gives null.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    TGClass_BuildUpdate* update = BuildUpdate(i);
    if (update == nullptr || !update->HasUpdateFile(AFile)) continue;
    if (ASkipCount > 0) {
      --ASkipCount;
      continue;
    }
    return update;
  }
  return nullptr;
}

// ---- TGClass_Update ----

VARNIK_CLASS_DEFINE(TGClass_Update, TG_Varnik, "TGClass_Update")

void TGClass_Update::InitProperties() {
  InitProperty<TG_PropertyByte>(MajorVersionIdent);
  InitVarnikClass<TGClass_BuildUpdates>(BuildUpdatesIdent);
}

std::string TGClass_Update::GetUserClassName() const { return std::to_string(MajorVersion()); }

TGClass_BuildUpdates* TGClass_Update::BuildUpdates() const {
  return ChildAs<TGClass_BuildUpdates>(*this, BuildUpdatesIdent);
}

TGClass_BuildUpdate* TGClass_Update::GetLastBuildUpdate() const {
  const TGClass_BuildUpdates* updates = BuildUpdates();
  // Builds that bring other files but not the main executable are passed over, so this need not be
  // the last member of the list.
  return updates != nullptr ? updates->GetLastUpdateByUpdateFile(kMainExecutableName, 0) : nullptr;
}

// ---- TGClass_Updates ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_Updates, TG_Varnik, "TGClass_Updates",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kUpdatesStreamID),
                                                 .FirstUnicodeMajor = kFirstUnicodeUpdatesMajor})

void TGClass_Updates::InitProperties() { LoadClassCollection(TGClass_Update::StaticVarnikClass()); }

std::string TGClass_Updates::GetUserClassName() const { return GetResourceText(kMsgUpdateList); }

TGClass_Update* TGClass_Updates::Update(std::int32_t AIndex) const { return MemberAs<TGClass_Update>(*this, AIndex); }

TGClass_Update* TGClass_Updates::AddUpdate() {
  return static_cast<TGClass_Update*>(AddClassToCollection(TGClass_Update::StaticVarnikClass()));
}

TGClass_Update* TGClass_Updates::FindUpdate(std::uint8_t AMajorVersion) const {
  // The first update with that major version wins, so a second one with the same number would not
  // be found.
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Update* update = Update(i);
    if (update != nullptr && update->MajorVersion() == AMajorVersion) return update;
  }
  return nullptr;
}

TGClass_BuildUpdate* TGClass_Updates::GetLastUpdateFromFileByUpdateFile(const std::string& AFileName,
                                                                        std::string_view AUpdateFile,
                                                                        std::uint8_t AMajorVersion,
                                                                        std::int32_t ASkipCount) {
  if (!FileExists(AFileName)) return nullptr;
  // The file is loaded into this object, and the build returned is a member of it, so the object
  // has to live as long as the result is used.
  LoadVarnikClassFromFile(AFileName, true);
  const TGClass_Update* update = FindUpdate(AMajorVersion);
  if (update == nullptr || update->BuildUpdates() == nullptr) return nullptr;
  return update->BuildUpdates()->GetLastUpdateByUpdateFile(AUpdateFile, ASkipCount);
}

TGClass_BuildUpdate* TGClass_Updates::GetLastBuildUpdate(std::int32_t AMajorVersion) const {
  if (Count() == 0) return nullptr;
  const std::int32_t major = AMajorVersion < 1 ? kDefaultMajorVersion : AMajorVersion;
  // The major version is stored as a byte. Without this test the cast below would turn 265 into 9
  // and return a build of the wrong version.
  if (major > 255) return nullptr;
  const TGClass_Update* update = FindUpdate(static_cast<std::uint8_t>(major));
  return update != nullptr ? update->GetLastBuildUpdate() : nullptr;
}

void TGClass_Updates::AddBuildUpdate(TGClass_BuildUpdate* ABuildUpdate) {
  if (ABuildUpdate == nullptr) return;
  const std::string version = ABuildUpdate->Version();
  // Without a dot the whole text is taken: find gives npos, and substr then runs to the end. "9.1"
  // and "9" both give "9".
  const std::string majorText = version.substr(0, version.find('.'));
  const std::int32_t major = BuildNrPart(majorText, 0, majorText.size());
  // An empty major text has passed BuildNrPart as 0, so it is refused here, together with numbers
  // that do not fit into the stored byte.
  if (majorText.empty() || major > 255) throw EVarnikError::CreateResFmt(kMsgNotAValidNumber, {version});
  TGClass_Update* update = FindUpdate(static_cast<std::uint8_t>(major));
  if (update == nullptr) {
    update = AddUpdate();
    update->SetMajorVersion(static_cast<std::uint8_t>(major));
  }
  TGClass_BuildUpdate* last = update->GetLastBuildUpdate();
  // The build is compared only with the latest one that contains the main executable; an equal
  // entry further back does not stop the append. A copy is stored, so the caller keeps its own
  // object.
  if (last == nullptr || !last->IsEqual(ABuildUpdate)) update->BuildUpdates()->AddClassCopyToCollection(ABuildUpdate);
}

void ProvideUpdateClasses() {
  // Each class is offered under its ID and then gets its item names. The three list classes
  // register a single entry under number 0 that names the class of their members, while the other
  // classes number their items from 1.
  ProvideVarnikClass(kUpdateActionClassID, TGClass_UpdateAction::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_UpdateAction::StaticVarnikClass(),
                           {{1, "FileName", "TG_PropertyString"},
                            {2, "Status", "TG_PropertyString"},
                            {3, "ErrorMsg", "TG_PropertyString"},
                            {4, "FileDate", "TG_PropertyDateTime"},
                            {5, "Updatemode", "TG_PropertyByte"},
                            {6, "Done", "TG_PropertyBoolean"},
                            {7, "NameGerman", "TG_PropertyString"},
                            {8, "NameEnglish", "TG_PropertyString"}});
  ProvideVarnikClass(kUpdateActionsClassID, TGClass_UpdateActions::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_UpdateActions::StaticVarnikClass(), {{0, "UpdateAction", "TGClass_UpdateAction"}});
  ProvideVarnikClass(kBuildUpdateClassID, TGClass_BuildUpdate::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_BuildUpdate::StaticVarnikClass(),
                           {{1, "Version", "TG_PropertyString"},
                            {2, "BuildNr", "TG_PropertyString"},
                            {3, "BuildTime", "TG_PropertyDateTime"},
                            {4, "UpdateActions", "TGClass_UpdateActions"},
                            {5, "BackupFolder", "TG_PropertyString"}});
  ProvideVarnikClass(kBuildUpdatesClassID, TGClass_BuildUpdates::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_BuildUpdates::StaticVarnikClass(), {{0, "BuildUpdate", "TGClass_BuildUpdate"}});
  ProvideVarnikClass(kUpdateClassID, TGClass_Update::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_Update::StaticVarnikClass(),
                           {{1, "MajorVersion", "TG_PropertyByte"}, {2, "BuildUpdates", "TGClass_BuildUpdates"}});
  ProvideVarnikClass(kUpdatesClassID, TGClass_Updates::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_Updates::StaticVarnikClass(), {{0, "Update", "TGClass_Update"}});
}

}  // namespace varnik
