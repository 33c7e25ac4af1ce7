// A tree's nodes as lines for a test to compare: each node's text and image, children indented
// by two blanks, in tree order.
#pragma once

#include <string>
#include <vector>

#include "core/model/NamedTree.h"

namespace varnik {

inline void AppendTreeLines(const TGClass_VarnikTreeNodes& ANodes, const std::string& AIndent,
                            std::vector<std::string>& ALines) {
  for (std::int32_t i = 0; i < ANodes.Count(); ++i) {
    const TGClass_VarnikTreeNode* node = ANodes.NodeAt(i);
    ALines.push_back(AIndent + node->Text() + " #" + std::to_string(node->GetImageIndex()));
    if (node->Items() != nullptr) AppendTreeLines(*node->Items(), AIndent + "  ", ALines);
  }
}

inline std::vector<std::string> TreeLines(const TGClass_VarnikTree& ATree) {
  std::vector<std::string> lines;
  if (ATree.Items() != nullptr) AppendTreeLines(*ATree.Items(), "", lines);
  return lines;
}

}  // namespace varnik
