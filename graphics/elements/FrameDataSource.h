// The frame data source: everything the drawing branch reads of the data road (objects, their
// databases, frame queries, portal queries and measurement series), one slot that drawings/data
// fills at start-up. Each concern is a small interface of its own; until the slot is filled, and
// for any concern an implementation leaves alone, the neutral form answers none. A database
// reaches graphics as its view (FrameDatabase.h), handed out by the frames and the concerns.
#pragma once

#include <memory>

namespace varnik {

class IElementDataServices;
class IGroupMeasurementData;
class IObjectFrameData;
// Portal links, frame assignment, frame operations and the portal's database.
class IFrameAssignmentData;
class IGraphicFrameServices;
class IPortalDatabases;
class IPortalLinkRecordSource;
// Folded concerns: units, sign tables, definitions, selectors and the databases' state.
class IElementDepthUnits;
class IUngenerateSignTableReader;
class IGraphicDefinitionsCache;
class IGraphicAttributeObjectTypes;
class IGraphicSelectorTexts;
class IChooseRenameDatabases;

class IFrameDataSource {
 public:
  virtual ~IFrameDataSource() = default;

  // One accessor per concern, each answering a neutral instance unless overridden.

  // A frame's queries, scratch queries and objects cache.
  virtual IObjectFrameData& ObjectFrames() const;
  // An element's loaded objects, databases, documents and frame query results.
  virtual IElementDataServices& ElementData() const;
  // A group's measurement lists.
  virtual IGroupMeasurementData& GroupMeasurements() const;
  // Portal links, frame assignment, frame operations and the portal's database.
  virtual IPortalLinkRecordSource& PortalLinkRecords() const;  // graphics/elements/PortalLinkModel.h
  virtual IFrameAssignmentData& FrameAssignment() const;       // graphics/document/GraphicFrames.h
  virtual IGraphicFrameServices& FrameServices() const;        // graphics/document/GraphicDocumentServices.h
  virtual IPortalDatabases& PortalDatabases() const;           // graphics/document/PortalServices.h
  // Depth conversions between unit symbols (graphics/elements/ElementCalculation.h).
  virtual IElementDepthUnits& DepthUnits() const;
  // The companion sign table of an ungenerate line file (graphics/document/GraphicImport.h).
  virtual IUngenerateSignTableReader& SignTableReader() const;
  // The graphic's object-type definitions cache (graphics/document/GraphicSlots.h).
  virtual IGraphicDefinitionsCache& DefinitionsCache() const;
  // Object types of the program's definitions for the graphic attributes (GraphicAttributes.h).
  virtual IGraphicAttributeObjectTypes& AttributeObjectTypes() const;
  // Parameters and dictionaries of the selector macros (graphics/document/GraphicSelectorTexts.h).
  virtual IGraphicSelectorTexts& SelectorTexts() const;
  // The configured databases' choose-and-rename state (graphics/document/GraphicDocumentServices.h).
  virtual IChooseRenameDatabases& ChooseRenameDatabases() const;
};

IFrameDataSource& FrameDataSource();
// Null puts the neutral source back; the replaced one is handed back.
std::unique_ptr<IFrameDataSource> RegisterFrameDataSource(std::unique_ptr<IFrameDataSource> ASource);

}  // namespace varnik
