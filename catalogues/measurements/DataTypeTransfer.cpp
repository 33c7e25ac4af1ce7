// Data types that travel with objects from another database: the root data types the object
// types use in the source are added where missing and extended by missing parameters.
#include <string>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeExtension.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/MethodList.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

// Carries the data types that a set of object types uses from a source database into ADatabase.
// This entry takes the object types of a project and asks for both missing data types and missing
// parameters; the overload for a single object type wraps it in a list. Both end in the list
// overload, which resolves descriptors through the source's description and hands each data type
// found to MEASUREMENTS_ExtendObjectDataType.
void MEASUREMENTS_AddDataTypes(TGClass_Database& ADatabase, TGClass_Database& ASourceDatabase,
                               std::string_view AProjectID) {
  TStringList objectTypes;
  ASourceDatabase.OBJECTTYPE_GetObjectTypes(objectTypes, AProjectID);
  MEASUREMENTS_ExtendObjectsDataTypes(ADatabase, objectTypes, ASourceDatabase,
                                      kMeasurementOptionAddMissingDataTypes | kMeasurementOptionAddMissingMesParameters);
}

void MEASUREMENTS_ExtendObjectsDataTypes(TGClass_Database& ADatabase, const TStringList& AObjectTypes,
                                         TGClass_Database& ASourceDatabase, std::uint32_t AAddObjectOptions) {
  const TGClass_MeasurementDescription* source = DatabaseMeasurementDescription(ASourceDatabase);
  // A source without description or object type definitions is no error: nothing can be resolved,
  // and ADatabase is left as it was.
  if (source == nullptr || !ASourceDatabase.ObjectTypeDefinitions) return;
  TStringList dataTypes;
  source->DATATYPE_ROOT_ObjectTypesDataTypes(*ASourceDatabase.ObjectTypeDefinitions, AObjectTypes, dataTypes);
  // Leaving before the action scope is made avoids a progress action with no steps.
  if (dataTypes.Count() == 0) return;
  // The investigation types are gathered once for all object types together, so every data type is
  // extended with the same list.
  TStringList invTypes;
  ASourceDatabase.ObjectTypeDefinitions->GetObjectInvTypes(AObjectTypes, invTypes);
  TGActionScope action(kMsgExtendDataType, dataTypes.Count());
  for (const std::string& descriptor : dataTypes) {
    const TGClass_MeasurementDataType* dataType = source->DATATYPE_ROOT_FindDataType(descriptor);
    // A descriptor without a root data type in the source is passed over and does not advance the
    // progress position.
    if (dataType == nullptr) continue;
    action.Action().ActionTxt = dataType->DisplayNameCLDefault();
    action.Action().IncProgressPosition();
    MEASUREMENTS_ExtendObjectDataType(ADatabase, *dataType, &invTypes, AAddObjectOptions);
  }
}

void MEASUREMENTS_ExtendObjectsDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType,
                                         TGClass_Database& ASourceDatabase, std::uint32_t AAddObjectOptions) {
  TStringList objectTypes;
  objectTypes.Add(std::string(AObjectType));
  MEASUREMENTS_ExtendObjectsDataTypes(ADatabase, objectTypes, ASourceDatabase, AAddObjectOptions);
}

}  // namespace varnik
