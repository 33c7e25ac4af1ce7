// The rules every export keeps: its target lies inside the program-data folder and is refused
// before anything is written, files replace their target in one step, a run stops at the
// method's or the request's cancel flag, and what a desktop would show goes to the log.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_PublicationMethod;

// The file-system path of an export target: the stored path (backslashes, drive letters, the
// program-data macro; a relative one lies below the folder) resolved and confined to the
// program-data folder. EVarnikError 22902 naming the file when it lies outside, when no
// program-data folder is set, or when the name is empty. Checked before anything is written.
std::string ConfineExportTarget(std::string_view AFileName);

// Writes ABytes to the target (confined first) through a temporary file beside it that is
// renamed into place: a failed write leaves an older file as it was. The writers of tables and
// workbooks (SaveToSimpleCSV, TExcelAdapter::SaveToFile) do the same on their own; they are
// handed a confined name. EVarnikError naming the file when it cannot be written.
void WriteExportFile(std::string_view AFileName, std::string_view ABytes);

// EVarnikError 1709 naming the file, with the cause's text as its line: how a write failure of
// the file layer (std::system_error) reaches the caller of an export.
[[noreturn]] void RaiseExportFileNotWritten(const std::string& AFileName, const std::exception& ACause);

// Makes the missing folders of a confined target's folder (the save element's "folder made
// when missing"). EVarnikError naming the folder when one cannot be made.
void MakeExportFolder(const std::string& AConfinedFileName);

// Whether a run must stop before its next object: the method's Cancel (null: not asked) or the
// calling request's cancel flag.
bool ExportCancelled(const TGClass_PublicationMethod* AMethod);

// Access files are only read on this server (the driver writes none): an export to one raises
// EVarnikError 1094 with the line "Microsoft Access: " + the file, before any connection opens.
[[noreturn]] void RaiseAccessExportUnavailable(std::string_view AFileName);

// A message a desktop export shows in a box: the server has none, so it goes to the log sink.
void ShowExportMessage(const std::string& AText);

}  // namespace varnik
