// The document store's preparer of picture, metafile and graphic documents: the database model
// lies below the graphics that make them, so the drawings hand them over at start-up.
#pragma once

namespace varnik {

// Fills the document store's content preparer; at start-up, before requests run.
void RegisterDocumentPictureServices();

}  // namespace varnik
