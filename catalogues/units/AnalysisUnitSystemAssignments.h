// The geotechnical-analysis configuration's own per-unit-system settings, told when one of the
// product's unit systems is deleted or duplicated. The analyses lie above the catalogues and
// register here at start-up; until then nothing else keeps such settings.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class IAnalysisUnitSystemAssignments {
 public:
  virtual ~IAnalysisUnitSystemAssignments() = default;
  // Before the unit system with the GUID is deleted.
  virtual void RemoveUnitSystem(std::string_view AGUID) = 0;
  // After a unit system was duplicated: ADestGUID is the copy's new GUID.
  virtual void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) = 0;
};

// No analysis configuration: nothing to tell.
class TNoAnalysisUnitSystemAssignments : public IAnalysisUnitSystemAssignments {
 public:
  void RemoveUnitSystem(std::string_view) override {}
  void CopyUnitSystem(std::string_view, std::string_view) override {}
};

IAnalysisUnitSystemAssignments& AnalysisUnitSystemAssignments();
// Null puts the neutral form back; the replaced one is handed back.
std::unique_ptr<IAnalysisUnitSystemAssignments> RegisterAnalysisUnitSystemAssignments(
    std::unique_ptr<IAnalysisUnitSystemAssignments> impl);

}  // namespace varnik
