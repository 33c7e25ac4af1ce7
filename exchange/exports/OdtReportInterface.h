// The OpenDocument text a database report fills, as the report method sees it: the six calls
// it makes. The document subsystem lies above this library and registers the factory; until
// then the slot is empty and the report method raises 1094.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class IVarnikOdtReport {
 public:
  virtual ~IVarnikOdtReport() = default;

  // Whether the document's property values are filled; the report runs only then.
  virtual bool PropertiesValuesFilled() const = 0;
  virtual void PrepareDocument() = 0;
  virtual void ProducePropertiesValues() = 0;
  // The credentials are handed over in memory for this call only. An implementation writes
  // them into no document, protocol, error text or log line, and keeps no copy after it.
  virtual void ProduceLayouts(std::string_view ADatabaseName, std::string_view AUserName, std::string_view APassword,
                              bool ADoReplace) = 0;
  virtual void ProduceMakros(bool ADoReplace) = 0;
  virtual void CloseDocument() = 0;
};

// Makes the document object of one report method.
using TOdtReportFactory = std::function<std::unique_ptr<IVarnikOdtReport>()>;
TRegisteredValue<TOdtReportFactory>& OdtReportFactory();

}  // namespace varnik
