// What the sets of input property values ask the analysis object that holds them (ground model,
// foundation, execution). The analysis object classes implement it; a placeholder does not and
// counts as no owner: no generator, no foundation type, nothing prepared again.
#pragma once

#include <string>

#include "analyses/AnalysisTypes.h"

namespace varnik {

class IAnalysisInputOwner {
 public:
  virtual ~IAnalysisInputOwner() = default;
  // Binds the owner's value sets to the configuration again.
  virtual void PrepareProperties() = 0;
  // An input a user defined (its values may vary), not a result.
  virtual bool IsGenerator() const = 0;
  // Empty for owners without a foundation type.
  virtual std::string FoundationTypeGUID() const = 0;
  // ganltp_basic for owners without a process type.
  virtual TKorvelAnalysisProcessType AnalysisProcessType() const = 0;
};

}  // namespace varnik
