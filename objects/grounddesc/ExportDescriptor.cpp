// The per-thread export descriptor of the ground-description classes.
#include "objects/grounddesc/ExportDescriptor.h"

#include <utility>

namespace varnik {

namespace {
// Keeps one export descriptor per thread, set by TExportDescriptorScope. Each scope saves the
// value it replaces, so nested scopes must end in reverse order.
thread_local std::string tExportDescriptor;
}  // namespace

const std::string& CurrentExportDescriptor() { return tExportDescriptor; }

TExportDescriptorScope::TExportDescriptorScope(std::string_view ADescriptor)
    : FPrevious(std::exchange(tExportDescriptor, std::string(ADescriptor))) {}

TExportDescriptorScope::~TExportDescriptorScope() { tExportDescriptor = std::move(FPrevious); }

std::string ExportDescriptorOf(std::string_view ADescriptionTypeDesc) {
  const std::size_t colon = ADescriptionTypeDesc.find(':');
  // Only the first colon splits: "A:B:C" gives "B:C", and "A:" gives an empty text.
  return colon == std::string_view::npos ? std::string() : std::string(ADescriptionTypeDesc.substr(colon + 1));
}

}  // namespace varnik
