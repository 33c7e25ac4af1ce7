// Reading what a kernel wrote: the messages of its output file into the running object's table
// "G1GRWAER", then its numbered result files, each deleted after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_KorvelO_AnalyseExecute;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;

// The errors and warnings one output file reported.
struct TKernelMessageCounts {
  std::int32_t Errors = 0;
  std::int32_t Warnings = 0;
};

// The first element of that name in document order, the root included (names ignoring case).
TGClass_VarnikTreeNode* FindFirstAnywhere(const TGClass_VarnikTree& ATree, std::string_view AName);
// The first direct child of that name (ignoring case).
TGClass_VarnikTreeNode* FindDirectChild(const TGClass_VarnikTreeNode& AParent, std::string_view AName);
// At least one attribute or a text content.
bool HasEntries(const TGClass_VarnikTreeNode& ANode);
// An entry looked up ignoring case; "text" gives the text content, else the attribute.
std::string EntryValue(const TGClass_VarnikTreeNode& ANode, std::string_view AName);

// "<folder>/<name without extension>_<n>.xml" of the output file.
std::string KernelResultFileName(std::string_view AOutputFileName, std::int64_t ANumber);

// 3692 for a missing output file, 1632 for one that does not parse. Unless ACalculationCancel
// the messages are read (counts into ACounts, the execute message into the object); then every
// result file from number 1 until the first missing one (at most 1,000,000) is read unless the
// calling thread's run was cancelled, and deleted.
void ReadExecuteResults(TGClass_KorvelO_AnalyseExecute& AExecute, const std::string& FileName,
                        bool ACalculationCancel, TKernelMessageCounts& ACounts);
// Removes the records of the owning object's "G1GRWAER" table.
void ResetExecuteMessages(TGClass_KorvelO_AnalyseExecute& AExecute);
// The message records of the tree; the counts of its errors and warnings.
TKernelMessageCounts ReadKernelMessages(TGClass_KorvelO_AnalyseExecute& AExecute, const TGClass_VarnikTree& ATree);
// The first "Message" of the first "Messages", when it has entries, becomes the execute message.
void ReadExecuteMessage(const TGClass_VarnikTree& ATree, TGClass_KorvelO_AnalyseExecute& ATarget);
// One result file into new objects (1632 when it cannot be read); without a database nothing.
void ReadResult(TGClass_KorvelO_AnalyseExecute& AExecute, const std::string& FileName);

}  // namespace varnik
