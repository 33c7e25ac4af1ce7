// Lets the grid of the user-interface layer read the columns of a named-tree node's data.
#pragma once

namespace varnik {

// Registers the reader of TGClass_TreeNodeData with the grid; called at start-up.
void RegisterTreeNodeDataGridReader();

}  // namespace varnik
