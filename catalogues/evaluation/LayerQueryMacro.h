// The value of the macro parameter "%VLQ=KEY": a layer query run on one layer record. The layer
// queries lie above the catalogues, so they register the evaluation; until then the parameter
// stays missing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

class IMacroObject;
class TGClass_Record;

class ILayerQueryMacro {
 public:
  virtual ~ILayerQueryMacro() = default;
  // The value for ARecord of AObject by the database settings named AKey; none when the
  // parameter stays missing.
  virtual std::optional<std::string> LayerQueryMacroValue(IMacroObject& AObject, TGClass_Record& ARecord,
                                                          std::string_view AKey) const = 0;
};

const ILayerQueryMacro& LayerQueryMacro();
// Null puts the neutral evaluation back; the replaced one is handed back.
std::unique_ptr<ILayerQueryMacro> RegisterLayerQueryMacro(std::unique_ptr<ILayerQueryMacro> AMacro);

}  // namespace varnik
