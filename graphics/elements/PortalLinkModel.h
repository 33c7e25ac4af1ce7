// What an element's portal links ask above graphics: the conditional portal links of the layouts
// (which condition holds, how its link builds its request, whether a page jump leads anywhere)
// and the first record of a frame query's result that a record condition is tested on (the
// frame data source's). Until the layouts register theirs no condition holds, so elements carry
// no links.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/util/ResultObjectTypes.h"
#include "graphics/document/PortalData.h"

namespace varnik {

class IFrameDatabase;
class IFrameQueries;
class TG_Varnik;
class TGClass_VarnikTree;

// Class ID of the computed link, created by the element and filled by the link.

// The computed link as the link map copies it: items 1 to 3 and the run-time jump page.
struct TPortalLinkParams {
  std::string VarnikServiceAction;
  std::string URLParams;
  std::string HREFMacro;
  std::int32_t ClientJumpPageNumber = 0;
};

// The conditional portal links. A condition link (class 572) is a member of an element's
// condition-link list (class 573); both are held by their persistent base here.
class IPortalLinkModel {
 public:
  virtual ~IPortalLinkModel() = default;
  // The first condition link of the list whose condition holds; null for none.
  virtual TG_Varnik* FindTrueCondition(TG_Varnik& ConditionLinks, std::string_view AConditionText, TG_Varnik* DS,
                                       TG_Varnik* TableStructure, std::int32_t CurrentObjectCount) const;
  // The type of the condition link's portal link.
  virtual TGLinkType GetLinkType(const TG_Varnik& ConditionLink) const;
  // Item 6: the font colour shown while the condition holds.
  virtual std::int32_t GetConditionFontColor(const TG_Varnik& ConditionLink) const;
  // Whether a page-change link leads to another page; true for every other link type.
  virtual bool CheckCanGoToPage(TG_Varnik& ConditionLink) const;
  // A new, empty computed link.
  virtual std::unique_ptr<TG_Varnik> CreateLinkParams() const;
  // The condition link's portal link built into GLLinkParams; false when it can not be filled.
  virtual bool GetLinkParams(TG_Varnik& ConditionLink, TG_Varnik& GLLinkParams, std::string_view ActFrameObjectID,
                             TG_Varnik* VarnikObject, TG_Varnik* DS, TG_Varnik* TableStructure) const;
  virtual TPortalLinkParams ReadLinkParams(const TG_Varnik& GLLinkParams) const;

  // ---- The link editor's trees ----
  // A condition link tested on the data-source record.
  virtual bool IsRecordCondition(const TG_Varnik& /*ConditionLink*/) const { return false; }
  virtual void BuildCellTextParameters(const TG_Varnik& /*ConditionLink*/, TGClass_VarnikTree& /*Tree*/) const {}
  virtual void AddReportNames(const TG_Varnik& /*PortalReport*/, TGClass_VarnikTree& /*Tree*/) const {}
  // The destination layout of a link (class 498); false when its kind has none.
  virtual bool GetDestinationLayout(const TG_Varnik& /*Link*/, std::string& /*LayoutName*/) const { return false; }
};

// The record a link's conditions and macros read for one frame object, a concern of the frame
// data source (FrameDataSource.h).
class IPortalLinkRecordSource {
 public:
  virtual ~IPortalLinkRecordSource() = default;
  // The frame query's current-frame result of ASourceQuery for the object (no optional fields,
  // not distinct, no value conversion): its table structure and first record, kept by the frame
  // query. False when the result has no record; a failing query raises. Neutral: no record.
  virtual bool FirstFrameQueryRecord(const IFrameDatabase& ADatabase, const IFrameQueries& AFrameQueries,
                                     const TG_Varnik& ASourceQuery, TGQResultObjectType AObjectType,
                                     std::string_view AObjectID, std::string_view AUnitSystem,
                                     TG_Varnik*& ATableStructure, TG_Varnik*& ARecord) const;
};

}  // namespace varnik
