// The extension configuration's and the groups' slots with their neutral answers.
#include "graphics/document/GraphicExtensions.h"

#include <algorithm>
#include <utility>

#include "core/util/RegisteredSlot.h"
#include "graphics/document/Graphic.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(GraphicExtensionConfigSlot, "RegisterGraphicExtensionConfig", "layout configuration (drawings)",
                      IGraphicExtensionConfig);

VARNIK_INTERFACE_SLOT(GraphicGroupDataSlot, "RegisterGraphicGroupData", "groups and object frames (drawings)",
                      IGraphicGroupData);

}  // namespace

bool EmbeddedChildHasFile(const TEmbeddedLayoutRuntime& ARuntime, const TSnippetFileMatch& AMatch) {
  return std::any_of(ARuntime.EmbeddedChildLayouts.begin(), ARuntime.EmbeddedChildLayouts.end(),
                     [&AMatch](const TEmbeddedLayoutCopy& child) {
                       return AMatch(child.AbsoluteFileName) || EmbeddedChildHasFile(child.Runtime, AMatch);
                     });
}

bool EmbeddedLayoutDependsOn(const std::string& AAbsoluteFileName, const TEmbeddedLayoutRuntime& ARuntime,
                             const TSnippetFileMatch& AMatch) {
  return AMatch(AAbsoluteFileName) || EmbeddedChildHasFile(ARuntime, AMatch);
}

void AddEmbeddedLayoutMessage(std::string& AMessage, std::string_view ALine) {
  if (!AMessage.empty()) AMessage += "\r\n";
  AMessage += ALine;
}

namespace {

void AppendChildMessages(std::string& ASummary, const TEmbeddedLayoutRuntime& ARuntime) {
  for (const TEmbeddedLayoutCopy& child : ARuntime.EmbeddedChildLayouts) {
    if (!child.Runtime.CurrentMessage.empty()) AddEmbeddedLayoutMessage(ASummary, child.Runtime.CurrentMessage);
    AppendChildMessages(ASummary, child.Runtime);
  }
}

}  // namespace

std::string EmbeddedLayoutSummary(const TEmbeddedLayoutRuntime& ARuntime) {
  std::string summary = ARuntime.CurrentMessage;
  AppendChildMessages(summary, ARuntime);
  return summary;
}

IGraphicExtensionConfig& GraphicExtensionConfig() { return GraphicExtensionConfigSlot().Get(); }

std::unique_ptr<IGraphicExtensionConfig> RegisterGraphicExtensionConfig(std::unique_ptr<IGraphicExtensionConfig> impl) {
  return GraphicExtensionConfigSlot().Replace(std::move(impl));
}

std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& AGraphic) {
  return GraphicExtensionConfig().LayoutOverviewCondition(AGraphic);
}

IGraphicGroupData& GraphicGroupData() { return GraphicGroupDataSlot().Get(); }

std::unique_ptr<IGraphicGroupData> RegisterGraphicGroupData(std::unique_ptr<IGraphicGroupData> impl) {
  return GraphicGroupDataSlot().Replace(std::move(impl));
}

}  // namespace varnik
