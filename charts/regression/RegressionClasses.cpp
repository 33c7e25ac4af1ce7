// Start-up of the time-line regressions: the classes of this folder for their class IDs and
// their JSON item names.
#include "charts/regression/RegressionClasses.h"

#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionTableInputs.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"

namespace varnik {

namespace {

constexpr std::uint16_t kSDLMatrixClassID = 1132, kSDLVectorClassID = 1133;

}  // namespace

void ProvideRegressionClasses() {
  ProvideVarnikClass(kSDLMatrixClassID, TGClass_SDL_Matrix::StaticVarnikClass());
  ProvideVarnikClass(kSDLVectorClassID, TGClass_SDL_Vector::StaticVarnikClass());
  ProvideCurveVisualResultClasses();
}

}  // namespace varnik
