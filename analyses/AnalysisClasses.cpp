// Start-up of the analyses library: the classes of its folders.
#include "analyses/AnalysisClasses.h"

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/config/KorvelWorkflow.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/values/InputValueServices.h"

namespace varnik {

void ProvideAnalysisClasses() {
  ProvideKorvelConfigClasses();
  ProvideKorvelCatalogueClasses();
  ProvideKorvelUnitClasses();
  ProvideInputPropertyClasses();
  ProvideKorvelWorkflowClasses();
  ProvideInputValueClasses();
  ProvideAnalysisObjectClasses();
  ProvideGroundMassClasses();
  ProvideFoundationClasses();
  ProvideAnalyseExecuteClasses();
  ProvideExeResultClasses();
}

void RegisterAnalysisServices() {
  RegisterKorvelConfigServices();
  RegisterInputValueServices();
}

}  // namespace varnik
