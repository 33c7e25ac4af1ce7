// The editor tree an object shows, read through a headless tree view.
#pragma once

#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/ui/ViewHandlers.h"

namespace varnik {

// The captions of the nodes the object shows below itself.
inline std::vector<std::string> ChildCaptions(TG_Varnik& object) {
  THeadlessTreeView view;
  object.TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  std::vector<std::string> captions;
  const std::vector<THeadlessTreeNode*> nodes = view.NodesInIndexOrder();
  if (!nodes.empty())
    for (const auto& child : nodes.front()->Children()) captions.push_back(child->Caption);
  object.TreeViewUI_ClearConnection();
  return captions;
}

}  // namespace varnik
