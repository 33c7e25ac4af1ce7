// The kernel's output and result files, read through the element tree (pugixml underneath: no
// DTD, no entities beyond the predefined ones). Names the kernel writes stay data.
#include "analyses/run/KernelResults.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/run/KernelResultObjects.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Only an upper bound for the loop in ReadExecuteResults, which normally ends at the first number
// without a file.
constexpr std::int64_t kMaxResultFiles = 1'000'000;
constexpr std::string_view kMessageTable = "G1GRWAER";

// Appends one record per matching child of the container and returns how many were added; a
// missing container counts as zero.
std::int32_t ReadKernelMessageList(const TGClass_VarnikTree& ATree, TGClass_Table& ATable, std::string_view AContainer,
                                   std::string_view AItem) {
  const TGClass_VarnikTreeNode* container = FindFirstAnywhere(ATree, AContainer);
  if (container == nullptr) return 0;
  std::int32_t count = 0;
  for (const TGClass_VarnikTreeNode* item = container->GetFirstChild(); item != nullptr; item = item->GetNextSibling()) {
    if (!SameTextAscii(item->Text(), AItem)) continue;
    TGClass_Record* record = ATable.AppendObjectRecord(false);
    if (record == nullptr) continue;
    // The five texts go to the field indexes 2 to 6 in the order of the list, so the order must
    // match the table. A missing child writes an empty text and still uses up its index, which
    // keeps the later ones in their columns.
    std::int32_t field = 2;
    for (const std::string_view child : {"type", "category", "message", "ID", "analysisGUID"}) {
      const TGClass_VarnikTreeNode* node = FindDirectChild(*item, child);
      record->SetValue(field++, node != nullptr ? EntryValue(*node, "text") : std::string());
    }
    ++count;
  }
  return count;
}

void RemoveFile(const std::string& AFileName) {
  std::error_code error;
  // With the error code overload a failed deletion does not throw, so one file that cannot be
  // removed does not keep the next from being read.
  std::filesystem::remove(AFileName, error);
}

}  // namespace

// The root itself can be the match, and an empty tree gives null. Letter case is ignored in the
// comparison.
TGClass_VarnikTreeNode* FindFirstAnywhere(const TGClass_VarnikTree& ATree, std::string_view AName) {
  for (TGClass_VarnikTreeNode* node = ATree.RootNode(); node != nullptr; node = node->GetNext())
    if (SameTextAscii(node->Text(), AName)) return node;
  return nullptr;
}

TGClass_VarnikTreeNode* FindDirectChild(const TGClass_VarnikTreeNode& AParent, std::string_view AName) {
  for (TGClass_VarnikTreeNode* node = AParent.GetFirstChild(); node != nullptr; node = node->GetNextSibling())
    if (SameTextAscii(node->Text(), AName)) return node;
  return nullptr;
}

// The result readers use this to tell an element that carries a value from one that only groups
// others.
bool HasEntries(const TGClass_VarnikTreeNode& ANode) {
  return ANode.Attributes() != nullptr && ANode.Attributes()->Count() > 0;
}

// Attributes are stored as "name=value" lines and split at the first equals sign, so "text=a=b"
// gives "a=b". A missing attribute and an empty one both give an empty string.
std::string EntryValue(const TGClass_VarnikTreeNode& ANode, std::string_view AName) {
  const TStringList* entries = ANode.Attributes();
  if (entries == nullptr) return {};
  for (std::int32_t i = 0; i < entries->Count(); ++i) {
    const std::string& line = (*entries)[i];
    const std::size_t equal = line.find('=');
    if (equal != std::string::npos && SameTextAscii(std::string_view(line).substr(0, equal), AName))
      return line.substr(equal + 1);
  }
  return {};
}

// The number replaces the extension: "run/out.xml" with 3 gives "run/out_3.xml".
std::string KernelResultFileName(std::string_view AOutputFileName, std::int64_t ANumber) {
  const std::filesystem::path output(AOutputFileName);
  return (output.parent_path() / (output.stem().string() + "_" + std::to_string(ANumber) + ".xml")).string();
}

// ReadKernelMessages only appends, so earlier messages remain unless they are cleared here first.
void ResetExecuteMessages(TGClass_KorvelO_AnalyseExecute& AExecute) {
  TGClass_VarnikObject* object = AExecute.OwningObject();
  if (TGClass_Table* table = object != nullptr ? object->TABLES_FindTable(kMessageTable) : nullptr) table->ClearRecords();
}

TKernelMessageCounts ReadKernelMessages(TGClass_KorvelO_AnalyseExecute& AExecute, const TGClass_VarnikTree& ATree) {
  TKernelMessageCounts counts;
  TGClass_VarnikObject* object = AExecute.OwningObject();
  TGClass_Table* table = object != nullptr ? object->TABLES_TableNeeded(kMessageTable) : nullptr;
  if (table == nullptr) return counts;
  counts.Errors = ReadKernelMessageList(ATree, *table, "Errors", "Error");
  counts.Warnings = ReadKernelMessageList(ATree, *table, "Warnings", "Warning");
  // Plain messages are stored like the others, but their number is not returned.
  ReadKernelMessageList(ATree, *table, "Messages", "Message");
  return counts;
}

// Takes only the first message; without one the target keeps the text it had.
void ReadExecuteMessage(const TGClass_VarnikTree& ATree, TGClass_KorvelO_AnalyseExecute& ATarget) {
  const TGClass_VarnikTreeNode* messages = FindFirstAnywhere(ATree, "Messages");
  const TGClass_VarnikTreeNode* message = messages != nullptr ? FindDirectChild(*messages, "Message") : nullptr;
  if (message != nullptr && HasEntries(*message))
    ATarget.SetPVString(TGClass_KorvelO_AnalyseExecute::ExecuteMessageIdent, EntryValue(*message, "text"));
}

void ReadResult(TGClass_KorvelO_AnalyseExecute& AExecute, const std::string& FileName) {
  if (AExecute.ParentDatabase() == nullptr) return;
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // A file that cannot be loaded fails here, before any object has been created.
  tree->LoadXMLFile(FileName);
  ReadResultObjects(AExecute, *AExecute.ParentDatabase(), *tree, FileName);
}

void ReadExecuteResults(TGClass_KorvelO_AnalyseExecute& AExecute, const std::string& FileName,
                        bool ACalculationCancel, TKernelMessageCounts& ACounts) {
  TGClass_VarnikObject* object = AExecute.OwningObject();
  if (object == nullptr) return;
  if (!FileExists(FileName)) throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {FileName});
  if (!ACalculationCancel) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    tree->LoadXMLFile(FileName);
    ACounts = ReadKernelMessages(AExecute, *tree);
    ReadExecuteMessage(*tree, AExecute);
    object->GENDATA_SetVarnikClassTableUpdated();
  }
  // With the request marked as cancelled, the loop below reads no result file and only deletes
  // them.
  if (ACalculationCancel) CancelCurrentRequest();
  for (std::int64_t n = 1; n <= kMaxResultFiles; ++n) {
    const std::string resultFile = KernelResultFileName(FileName, n);
    // The first gap ends the loop: with files 1, 2 and 4 present, number 4 is neither read nor
    // deleted.
    if (!FileExists(resultFile)) break;
    // Asked again for each file, so a cancel halfway keeps the results already saved. If reading
    // throws, the loop ends and that file stays on disk.
    if (!RequestCancelled()) ReadResult(AExecute, resultFile);
    RemoveFile(resultFile);
  }
}

}  // namespace varnik
