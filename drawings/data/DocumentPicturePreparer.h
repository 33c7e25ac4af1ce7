// The document store's preparer of picture, metafile and graphic documents: the database model
// lies below the graphics that make them, so the drawings hand them over at start-up.
#pragma once

namespace varnik {

class IDocumentContentPreparer;

// Fills the document store's content preparer; at start-up, before requests run.
void RegisterDocumentPictureServices();

// The preparer that the one above hands map documents ("VGM") to: the maps lie above the
// drawings and lend it at start-up; until then a map records 1094. Null unregisters.
void RegisterMapDocumentPreparer(IDocumentContentPreparer* APreparer);

}  // namespace varnik
