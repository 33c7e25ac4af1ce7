// What the AGS export needs of the layouts and layer queries that lie above the objects: the
// report "AGSExport" of an export configuration (a layout list) with its layouts, their comment
// parameters and AGS lines, and the legend classification of an object's layers. The drawings
// library registers the implementation at start-up; until then the export raises 1094.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TGClass_GQResult;
class TGClass_VarnikObject;

// The layouts of the report "AGSExport" of one loaded configuration, in the report's order.
class IAGSReportLayouts {
 public:
  virtual ~IAGSReportLayouts() = default;

  virtual std::int32_t LayoutCount() const = 0;
  virtual std::string LayoutName(std::int32_t AIndex) const = 0;
  // The layout's comment parameter (name ignoring case); empty when it has none.
  virtual std::string LayoutCommentParam(std::int32_t AIndex, std::string_view AName) const = 0;
  // The layout takes AResult in its first frames and appends its reports' AGS lines to ALines.
  virtual void AppendLayoutAGSLines(std::int32_t AIndex, TGClass_GQResult& AResult,
                                    std::vector<std::string>& ALines) = 0;
};

class IAGSLayouts {
 public:
  virtual ~IAGSLayouts() = default;

  // Loads AFileName as a layout list; EVarnikError 3304 formatted with "AGSExport" when it has
  // no such report, the load's errors otherwise. Neutral: 1094.
  virtual std::unique_ptr<IAGSReportLayouts> OpenAGSReport(const std::string& AFileName);
  // Classifies the layers of AObject's layer data of that description type by the system
  // library's "AGSLEGEND.VLQ", which sets their AGS legend numbers. The problem's text, empty
  // when it ran. Neutral: 1094.
  virtual std::string ClassifyAGSLegend(TGClass_VarnikObject& AObject, std::string_view ADescriptionTypeDesc);
};

inline constexpr std::string_view kAGSReportName = "AGSExport";

TRegisteredSlot<IAGSLayouts>& AGSLayoutsSlot();

}  // namespace varnik
