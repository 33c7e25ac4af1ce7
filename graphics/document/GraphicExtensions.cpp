// The extension configuration's and the groups' slots with their neutral answers.
#include "graphics/document/GraphicExtensions.h"

#include <algorithm>
#include <utility>

#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"

namespace varnik {

// Searches the tree of child copies under a snippet entry for a file and gathers its messages,
// both depth first, and passes the overview condition on to the extension configuration. Children
// are held by value, so the recursion ends at a copy without any.
bool EmbeddedChildHasFile(const TEmbeddedLayoutRuntime& ARuntime, const TSnippetFileMatch& AMatch) {
  return std::any_of(ARuntime.EmbeddedChildLayouts.begin(), ARuntime.EmbeddedChildLayouts.end(),
                     [&AMatch](const TEmbeddedLayoutCopy& child) {
                       return AMatch(child.AbsoluteFileName) || EmbeddedChildHasFile(child.Runtime, AMatch);
                     });
}

bool EmbeddedLayoutDependsOn(const std::string& AAbsoluteFileName, const TEmbeddedLayoutRuntime& ARuntime,
                             const TSnippetFileMatch& AMatch) {
  // The runtime holds only the children's names, so the entry's own is tested separately.
  return AMatch(AAbsoluteFileName) || EmbeddedChildHasFile(ARuntime, AMatch);
}

void AddEmbeddedLayoutMessage(std::string& AMessage, std::string_view ALine) {
  if (!AMessage.empty()) AMessage += "\r\n";
  AMessage += ALine;
}

namespace {

void AppendChildMessages(std::string& ASummary, const TEmbeddedLayoutRuntime& ARuntime) {
  for (const TEmbeddedLayoutCopy& child : ARuntime.EmbeddedChildLayouts) {
    // An empty line would still add a CR LF, so a silent child is skipped, but its children are
    // walked.
    if (!child.Runtime.CurrentMessage.empty()) AddEmbeddedLayoutMessage(ASummary, child.Runtime.CurrentMessage);
    AppendChildMessages(ASummary, child.Runtime);
  }
}

}  // namespace

std::string EmbeddedLayoutSummary(const TEmbeddedLayoutRuntime& ARuntime) {
  // Own "a", a silent child and "b" below it give "a", CR LF, "b".
  std::string summary = ARuntime.CurrentMessage;
  AppendChildMessages(summary, ARuntime);
  return summary;
}

std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& AGraphic) {
  return DrawingExtensions().ExtensionConfig().LayoutOverviewCondition(AGraphic);
}

}  // namespace varnik
