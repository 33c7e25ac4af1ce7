// Files and folders for the whole system: existence, creating and deleting, searching by
// masks, copying, temporary and unique names, name and path manipulation, the files deleted
// at exit, the check functions of edit fields and the (server-less) file dialogs.
// Names are texts in the Windows form as stored ("\" delimiters, drive letters); names built
// here use the delimiter the given path uses ("\" unless it uses only "/"). Every file-system
// access maps the name through ResolveStoredPath (PathResolver.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"

namespace varnik {

// ---- Name parts ("\" and "/" both delimit folders; "X:" is a drive) ----

// "/" when path holds "/" and no "\", else "\".
char PathDelimiterOf(std::string_view path);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// The folder with its trailing delimiter, the name, the extension with its ".".
std::string ExtractFilePath(std::string_view FileName);
std::string ExtractFileName(std::string_view FileName);
std::string ExtractFileExt(std::string_view FileName);

std::string ExtractFileNameNoExt(std::string_view FileName);
std::string RemoveFileExt(std::string_view FileName);
std::string ExtractFileExtNoDot(std::string_view FileName);
// Ext includes its "."; an empty Ext removes the extension.
std::string ChangeFileExtension(std::string_view FileName, std::string_view Ext);
// The last folder of a path (one trailing delimiter ignored); the whole text without one.
std::string ExtractLastFolderName(std::string_view Path);
// "C:\a\b\c\file.txt" with MaxLen 10 gives "C:\...\c\file.txt": FileName itself when shorter
// than MaxLen characters or when its folder has at most two "\"-separated parts.
std::string ShortenFilePath(std::string_view FileName, int MaxLen);
// ? < > | " ' * . , / \ : ; become "_".
std::string ReplaceInvalidFileNameChars(std::string_view S);
// The folder of FileName relative to the folder of BaseFileName (".." where needed, folders
// compared ignoring case) + its name; FileName unchanged when the folders share no root.
std::string MakeRelativeFileName(std::string_view BaseFileName, std::string_view FileName);
// The folder of FileName, behind the folder of BaseFileName when relative, with "." and ".."
// resolved, + its name.
std::string ExpandRelativeFileName(std::string_view BaseFileName, std::string_view FileName);
// No mapped network drives on this server: Path stays as it is; true when it is a UNC name.
bool IsUNCPath(std::string& Path);

// ---- Folders and files ----

bool FolderExists(std::string_view Path);  // links followed
bool FileExists(std::string_view FileName);  // a file, not a folder; links followed
// Creates the folder of FileName with its missing parents; raises EVarnikError 2759
// ("The directory '%s' could not be created.") with the folder.
void ForceFileFolder(std::string_view FileName);
// The folder with everything below it; links inside are removed, not followed.
void DeleteFolderRecursive(std::string_view Path);
// Folders and Masks are ";"-separated. List is cleared (unless Folders is empty) and gets the
// full names of the matching files of each existing folder (and its sub-folders when
// Recursive), sorted ignoring case, each once; after a failing search the names found so far.
void FindFilesInFolders(std::string_view Folders, std::string_view Masks, TStringList& List, bool Recursive);
// Appends the full paths of the sub-folders (all levels when Recursive), in name order;
// hidden folders (names starting with ".") only when IncludeHidden.
void ListSubFolders(std::string_view Path, TStringList& List, bool Recursive, bool IncludeHidden);
// -1 when the file does not exist; 0 for a folder.
std::int64_t GetFileSizeByName(std::string_view FileName);
// The last-write time as a local date-time (links followed); 0 when the file does not exist.
double GetFileDateTime(std::string_view FileName);
// 0 on success, else the system's error code (errno).
int SetFileDateTime(std::string_view FileName, double DateTime);
// Copies Source over Dest through a temporary file renamed into place (the old Dest stays
// whole on failure), with Source's last-write time and normal permissions. Raises
// EVarnikError 1044 ("The file %s could not be opened.") when Source cannot be opened, and a
// failing copy as EVarnikError with the line 1709 ("The file %s could not be created.").
void CopyFileOverwrite(std::string_view Source, std::string_view Dest);
// Copies when Source exists and Dest is missing or, by Mode, 0: Source is not older;
// 1: Source is newer; 2: always; others: never. Creates Dest's folder. True when it copied.
bool UpdateFileCopy(std::string_view Source, std::string_view Dest, int Mode);
// Line + CR LF in UTF-8 at the end of the file, created when missing. False on failure.
bool AppendLineToFile(std::string_view FileName, std::string_view Line);
// Creates the file or truncates it to 0 bytes. False on failure.
bool CreateEmptyFile(std::string_view FileName);
// Raises EVarnikError 1709 with FileName when the file cannot be created (or, when it exists,
// cannot be written). An existing file is left as it is.
void EnsureFileCreatable(std::string_view FileName);
bool TryDeleteFile(std::string_view FileName);
// Moves the file to ChangeFileExtension(FileName, NewExt) (not over an existing file; a
// failing move is ignored) and returns that name in any case.
std::string RenameFileExt(std::string_view FileName, std::string_view NewExt);
// A name part that stays in its folder: not empty, no "/", "\", ":" (drive prefix) or "..";
// with refuseControlChars no character below 32 (or 127) either.
bool IsPlainFileName(std::string_view name, bool refuseControlChars = true);
// Raises what a missing FileName raises on load (3692 under 1686, EC_IOError) when part, from
// which FileName is built, is not a plain file name: a caller cannot tell the two apart.
void CheckPlainFileNamePart(std::string_view part, std::string_view FileName);
// $TMPDIR (else /tmp) in its real form with a trailing "/"; empty when it does not exist.
std::string GetTempFolder();
// A new empty file "VAR" + 6 letters or digits + ".tmp" in the temporary folder, created
// race-free; raises EVarnikError 5642 ("Unable to create a temporary file.") on failure.
std::string CreateTempFileName();
// Folder + delimiter + "VARNIK_" + 32 upper-case hexadecimal digits of a new random GUID
// + "." + Ext (without doubling a leading "."); no extension for an empty Ext. Not created.
std::string MakeUniqueFileName(std::string_view Folder, std::string_view Ext);

// The bytes of the whole file (empty when it cannot be read), and the bytes written to a
// file through a temporary file (false on failure).
std::vector<std::uint8_t> FileToByteVariant(std::string_view FileName);
bool ByteVariantToFile(std::string_view FileName, std::span<const std::uint8_t> Data);

// ---- Files deleted at exit ----

// Request threads may append at any time.
void AddFileToDeleteAtExit(std::string FileName);
// The service calls this once at shutdown: each listed file is deleted in list order
// (failures ignored) and the list is emptied.
void DeleteFilesAtExit();

// ---- Check functions of edit fields ----
// State: -1 empty text, 364 (PR_OKHacken) valid, 420 (PR_Warning) invalid; Hint is written
// only for 420.

void CheckFolderExists(std::string_view Text, int& State, std::string& Hint);    // 8212
void CheckFileExists(std::string_view Text, int& State, std::string& Hint);      // 3692
void CheckFileNotExists(std::string_view Text, int& State, std::string& Hint);   // 10105
void CheckNotEmpty(std::string_view Text, int& State, std::string& Hint);        // 10382 (empty: 420)

// ---- File dialogs ----
// A server shows no dialogs: every selection returns false at once and leaves its name
// unchanged. The folders the dialogs remember are per-user settings (Key "Folders", Section
// "Recent", the value named after VarnikRegKey); an empty VarnikRegKey remembers nothing.

std::string RememberedFolder(std::string_view VarnikRegKey);
void RememberFolder(std::string_view VarnikRegKey, std::string_view Folder);

bool SelectSaveFileName(std::string_view Filter, std::string& FileName, std::string_view VarnikRegKey,
                        bool AllowOtherExt);
bool SelectSaveFileNameFilters(const TStringList& Filters, std::string& FileName, std::string_view VarnikRegKey,
                               bool ExtensionDifferent);
bool SelectOpenFileName(std::string_view FiltersText, std::string& FileName, std::string_view VarnikRegKey);
bool SelectFolder(std::string_view Caption, std::string& Folder, std::string_view VarnikRegKey,
                  std::uint32_t Options);

// The save-name dialog's settings. Filters are "description|pattern" texts.
class TEIO_SaveName {
 public:
  TStringList Filters;
  int FilterIndex = 1;  // from 1
  std::string FileName;
  std::string VarnikRegKey;
  bool ExtensionDifferent = false;

  // The six characters after "|*." of the filter at FilterIndex ("Text (*.txt)|*.txt" gives
  // "txt"); empty when there is none.
  std::string DefaultExtension() const;
  // Where the dialog would start: the remembered folder when FileName is empty.
  std::string InitialFolder() const;
  // No dialog on a server: false at once.
  bool Execute() { return false; }
};

class TEIO_OpenName {
 public:
  TStringList Filters;
  std::string FileName;
  std::string VarnikRegKey;

  // The folder of FileName, else the remembered folder.
  std::string InitialFolder() const;
  bool Execute() { return false; }
};

}  // namespace varnik
