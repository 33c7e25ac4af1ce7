// Start-up of the catalogues: their classes for the class-ID table; the expression evaluator,
// dictionaries, units and measurement description registered behind the lower layers' interfaces.
#include "catalogues/CatalogueServices.h"

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/evaluation/Macros.h"
#include "catalogues/masks/DefinitionsMaskServices.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/masks/InputMaskServices.h"
#include "catalogues/measurements/CompListCollection.h"
#include "catalogues/measurements/DataSequenceTypes.h"
#include "catalogues/measurements/EventFieldActions.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/LocVarFormulaServices.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/MesEditOptions.h"
#include "catalogues/measurements/MesValueExtensions.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/units/UnitCatalogue.h"
#include "catalogues/units/UnitServices.h"
#include "catalogues/units/UnitSystems.h"

namespace varnik {

void ProvideCatalogueClasses() {
  ProvideDictionaryRegistrationClasses();
  ProvideInputMaskRegistrationClasses();
  ProvideUnitCatalogueClasses();
  ProvideUnitSystemClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideParameterAndComparisonListClasses();
  ProvideValueExtensionClasses();
  ProvideFormulaAndPlausibilityClasses();
  ProvideEditInvTypeAndCompListCollectionClasses();
  ProvideMeasurementDescriptionClasses();
  ProvideEventFieldActionClasses();
  ProvideMesEditOptionClasses();
  ProvideDataSequenceTypeClasses();
  ProvideMacroClasses();
  ProvideMacroParserClass();
  ProvideObjectConversionClasses();
}

void RegisterCatalogueServices() {
  RegisterFormelTreeEvaluator();
  RegisterDictionaryServices();
  RegisterUnitServices();
  RegisterValueExtensionServices();
  RegisterFormulaServices();
  RegisterLocVarFormulaServices();
  RegisterMeasurementServices();
  // After the measurement description: its dictionary link is the first of step 29.
  RegisterInputMaskServices();
  RegisterDefinitionsMaskServices();
  RegisterDefinitionsFolderServices();
}

}  // namespace varnik
