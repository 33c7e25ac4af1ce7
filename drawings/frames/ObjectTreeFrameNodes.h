// The object-manager nodes as the object frames see them: their kind, project, location and
// measuring point, their single query, and their objects copied into a frame's result.
#pragma once

namespace varnik {

// Fills the object frames' node slots with the object-manager tree's answers.
void RegisterObjectTreeFrameNodes();

}  // namespace varnik
