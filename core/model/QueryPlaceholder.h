// TGClass_GQQuery until the query model is built: a real class under its class ID that keeps
// every stored item and child verbatim (as the pass-through placeholder does) and carries the
// run-time descriptor that the project definitions read.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/PassThrough.h"

namespace varnik {

// Writes the query file kind "Varnik30-LOCMESQUERY"; a loaded header is written back as read.
class TGClass_GQQuery : public TG_PassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GQQuery();

  // The registered class ID, whatever the object was loaded or copied from.
  std::uint16_t GetVarnikClassRegGUID() const override;
  // Copies keep the descriptor: it is not stored.
  void AssignRuntime(const TG_Varnik& source) override;

  // The descriptor of the object type (location-object queries) or investigation type
  // (measuring-point queries) the query selects; may be empty. Run-time only: until the query
  // model reads its items, a loaded query has an empty descriptor.
  std::string ObjectDescriptor;
};

}  // namespace varnik
