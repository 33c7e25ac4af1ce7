// Owned handles of GEOS's reentrant C API, for the .cpp files that call GEOS (this header
// brings geos_c.h: include it only there).
#pragma once

#include <geos_c.h>

#include <memory>

namespace varnik {

// One GEOS context per call: the reentrant API keeps no state between threads.
class TGeosContext {
 public:
  TGeosContext() : FHandle(GEOS_init_r()) {}
  ~TGeosContext() { GEOS_finish_r(FHandle); }
  TGeosContext(const TGeosContext&) = delete;
  TGeosContext& operator=(const TGeosContext&) = delete;
  GEOSContextHandle_t Get() const { return FHandle; }

 private:
  GEOSContextHandle_t FHandle;
};

struct TGeosGeometryDeleter {
  GEOSContextHandle_t Handle;
  void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(Handle, geometry); }
};
using TGeosGeometry = std::unique_ptr<GEOSGeometry, TGeosGeometryDeleter>;

}  // namespace varnik
