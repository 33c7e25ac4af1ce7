// The update model: update lists by major version, build updates with their file actions, and
// the local list of applied build updates ("builds.vol"). The classes are read and written as
// stored files; no request of the server starts an update. Class IDs and items are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TStringList;
class TGClass_BuildUpdates;

// The main executable and its sibling: on the server their actions copy nothing, since the
// service's own program must never be replaced by a desktop program file.
inline constexpr std::string_view kMainExecutableName = "varnik.exe";
inline constexpr std::string_view kShuttleExecutableName = "vshuttle.exe";
// Builds up to this identifier and build time count their main executable as installed.
inline constexpr std::string_view kReferenceBuildNr = "V2620222";
inline constexpr double kReferenceBuildTime = 44729.6404753241;

// Class ID 903: one file to copy from the update folder into the installation.
class TGClass_UpdateAction : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FileNameIdent = 1,
    StatusIdent,
    ErrorMsgIdent,
    FileDateIdent,
    UpdatemodeIdent,
    DoneIdent,
    NameGermanIdent,
    NameEnglishIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // NameGerman

  std::string FileName() const { return GetPVString(FileNameIdent); }
  void SetFileName(std::string_view AValue) { SetPVString(FileNameIdent, AValue); }
  std::string Status() const { return GetPVString(StatusIdent); }
  void SetStatus(std::string_view AValue) { SetPVString(StatusIdent, AValue); }
  std::string ErrorMsg() const { return GetPVString(ErrorMsgIdent); }
  void SetErrorMsg(std::string_view AValue) { SetPVString(ErrorMsgIdent, AValue); }
  double FileDate() const { return GetPVTDateTime(FileDateIdent); }
  void SetFileDate(double AValue) { SetPVTDateTime(FileDateIdent, AValue); }
  std::uint8_t Updatemode() const { return GetPVByte(UpdatemodeIdent); }
  void SetUpdatemode(std::uint8_t AValue) { SetPVByte(UpdatemodeIdent, AValue); }
  bool Done() const { return GetPVBoolean(DoneIdent); }
  void SetDone(bool AValue) { SetPVBoolean(DoneIdent, AValue); }
  std::string NameGerman() const { return GetPVString(NameGermanIdent); }
  void SetNameGerman(std::string_view AValue) { SetPVString(NameGermanIdent, AValue); }
  std::string NameEnglish() const { return GetPVString(NameEnglishIdent); }
  void SetNameEnglish(std::string_view AValue) { SetPVString(NameEnglishIdent, AValue); }

  // The stored target: the running executable for "varnik.exe" and "vshuttle.exe", else the
  // configured folder the first part of FileName names (see the .cpp). Empty for a FileName
  // that could leave its folder.
  std::string GetDestFile() const;
  // Copies the file with a backup of the old one below ABackupFolder. A missing source (3692)
  // or a file not replaced (5637) goes to ErrorMsg; failing to create the backup folder (2759)
  // or to copy (1709, 1044) raises EVarnikError.
  void DoAction(std::string_view ABackupFolder);
  // The main executable or its sibling (name part compared exactly).
  bool IsProgramFile() const;
  // The main executable, name part compared ignoring case.
  bool IsMainExecutable() const;
  // The source in the update folder and the target, resolved and confined to their folders;
  // false (both empty) for a FileName that is refused.
  bool ResolvedFiles(std::string& source, std::string& target) const;
};

// Class ID 904.
class TGClass_UpdateActions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5655
  TGClass_UpdateAction* Action(std::int32_t AIndex) const;
  TGClass_UpdateAction* AddAction();
  // One action per line, FileName = the line.
  void FillUpdateActionsFiles(const TStringList& AList);
  // AList cleared, then every action's FileName in order.
  void GetFileList(TStringList& AList) const;
};

// Class ID 905: one version and build with its actions.
class TGClass_BuildUpdate : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { VersionIdent = 1, BuildNrIdent, BuildTimeIdent, UpdateActionsIdent, BackupFolderIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // BuildNr

  std::string Version() const { return GetPVString(VersionIdent); }
  void SetVersion(std::string_view AValue) { SetPVString(VersionIdent, AValue); }
  std::string BuildNr() const { return GetPVString(BuildNrIdent); }
  void SetBuildNr(std::string_view AValue) { SetPVString(BuildNrIdent, AValue); }
  double BuildTime() const { return GetPVTDateTime(BuildTimeIdent); }
  void SetBuildTime(double AValue) { SetPVTDateTime(BuildTimeIdent, AValue); }
  TGClass_UpdateActions* UpdateActions() const;
  std::string BackupFolder() const { return GetPVString(BackupFolderIdent); }
  void SetBackupFolder(std::string_view AValue) { SetPVString(BackupFolderIdent, AValue); }

  bool CompareWith(TGClass_BuildUpdate* AOther);  // false for null, else IsEqual
  // Version and BuildNr equal (case-sensitive), BuildTime equal, actions identical.
  bool IsEqual(TGClass_BuildUpdate* AOther);
  // Some action's FileName contains AFile (case-sensitive).
  bool HasUpdateFile(std::string_view AFile) const;
  // Appends a copy of this build update to "builds.vol" of the program-data folder.
  void AddToLocalCollection();
  // Whether every action is in place; AShouldSave tells whether a Done flag changed. With
  // ADeleteFiles and a true result the configured update folder is deleted.
  bool IsDone(bool ADeleteFiles, bool& AShouldSave);
  // FileDate of each action := the date of ARootFolder + FileName, 0 when missing.
  void SetClassFileDates(std::string_view ARootFolder);
  // By characters 2-4, then 7-8, then 5-6 as numbers; 0 when equal ignoring case, -1 when the
  // numbers are all equal. EVarnikError naming the identifier for a non-digit.
  int CompareBuildNr(std::string_view AOtherBuildNr) const;
};

// Class ID 906: build updates, oldest first.
class TGClass_BuildUpdates : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5654
  TGClass_BuildUpdate* BuildUpdate(std::int32_t AIndex) const;
  TGClass_BuildUpdate* AddBuildUpdate();

  // Loads "builds.vol" when it exists; true when it holds at least one build update.
  bool GetLocalBuildUpdates();
  // The last build update of "builds.vol", or null.
  TGClass_BuildUpdate* GetLastBuildUpdateFromLocal();
  // From the last to the first, the build updates naming AFile; ASkipCount of them skipped.
  TGClass_BuildUpdate* GetLastUpdateByUpdateFile(std::string_view AFile, std::int32_t ASkipCount) const;
};

// Class ID 907: the build updates of one major version.
class TGClass_Update : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MajorVersionIdent = 1, BuildUpdatesIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // MajorVersion in decimal

  std::uint8_t MajorVersion() const { return GetPVByte(MajorVersionIdent); }
  void SetMajorVersion(std::uint8_t AValue) { SetPVByte(MajorVersionIdent, AValue); }
  TGClass_BuildUpdates* BuildUpdates() const;
  // The last build update with "varnik.exe".
  TGClass_BuildUpdate* GetLastBuildUpdate() const;
};

// Class ID 908: the update list, "VARNIK-UPDATES" 2.0. A stream of major version 1 or less
// holds 8-bit texts and is read in the ANSI string mode (by its own reader only).
class TGClass_Updates : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5653
  TGClass_Update* Update(std::int32_t AIndex) const;
  TGClass_Update* AddUpdate();
  // The update of that major version, or null.
  TGClass_Update* FindUpdate(std::uint8_t AMajorVersion) const;

  // Null when AFileName does not exist; else this list is loaded from it, and the last build
  // update of AMajorVersion naming AUpdateFile (ASkipCount skipped) is returned.
  TGClass_BuildUpdate* GetLastUpdateFromFileByUpdateFile(const std::string& AFileName, std::string_view AUpdateFile,
                                                         std::uint8_t AMajorVersion, std::int32_t ASkipCount);
  // The last build update with "varnik.exe" of that major version (9 below 1), or null.
  TGClass_BuildUpdate* GetLastBuildUpdate(std::int32_t AMajorVersion) const;
  // Appends a copy of ABuildUpdate under its major version unless it equals the last one.
  void AddBuildUpdate(TGClass_BuildUpdate* ABuildUpdate);
};

// The local list of applied build updates in the program-data folder.
std::string LocalBuildUpdatesFile();

// Offers the six classes for their IDs, with the JSON names of their items.
void ProvideUpdateClasses();

}  // namespace varnik
