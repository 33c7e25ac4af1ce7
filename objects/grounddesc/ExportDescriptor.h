// The layer-description type an export of ground descriptions runs for, as the layer classes
// see it during that export (the sample texts follow it, ExportDescriptionTypeMacro). Per thread:
// exports on other threads keep their own.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// Empty outside an export.
const std::string& CurrentExportDescriptor();

// Sets the current export descriptor for its life and puts the previous one back on every path.
class TExportDescriptorScope {
 public:
  explicit TExportDescriptorScope(std::string_view ADescriptor);
  ~TExportDescriptorScope();
  TExportDescriptorScope(const TExportDescriptorScope&) = delete;
  TExportDescriptorScope& operator=(const TExportDescriptorScope&) = delete;

 private:
  std::string FPrevious;
};

// The descriptor of a description type "table:descriptor": the text after its first ":", empty
// without one.
std::string ExportDescriptorOf(std::string_view ADescriptionTypeDesc);

}  // namespace varnik
