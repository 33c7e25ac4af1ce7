// The dictionaries a database's data types name, loaded once per description after the
// measurement load; the ones that fail are reported together.
#include "catalogues/measurements/DataTypeDictionaries.h"

#include <exception>
#include <string>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

// The first investigation type of the description that holds the data type; empty when none.
std::string FirstInvestigationType(const TGClass_MeasurementDescription& ADescription,
                                   const TGClass_MeasurementDataType& ADataType) {
  const TGClass_MeasurementInvTypes* invTypes = ADescription.GetInvTypes();
  for (std::int32_t i = 0; invTypes != nullptr && i < invTypes->Count(); ++i)
    if (const TGClass_MeasurementInvType* invType = invTypes->InvType(i))
      if (invType->HasDataType(ADataType.Descriptor())) return invType->Descriptor();
  return {};
}

// The object type that owns the data type's investigation type is checked once per database.
void CheckObjectTypeInstalled(TGClass_Database& ADatabase, const TGClass_MeasurementDescription& ADescription,
                              const TGClass_MeasurementDataType& ADataType) {
  const std::string invType = FirstInvestigationType(ADescription, ADataType);
  if (invType.empty() || !ADatabase.ObjectTypeDefinitions) return;
  const std::string objectType = ADatabase.ObjectTypeDefinitions->FindObjectTypeDescriptorForInvType(invType);
  if (objectType.empty() || ADatabase.DatDictObjectTypes.IndexOf(objectType) >= 0) return;
  ADatabase.DatDictObjectTypes.Add(objectType);
  ADatabase.ObjectTypeDefinitions->CheckInstallObjectType(objectType);
}

void LoadDataTypeDictionaries(TGClass_Database& ADatabase, TGClass_MeasurementDescription& ADescription) {
  TStringList failed;
  TGClass_MeasurementDataTypes* dataTypes = ADescription.GetDataTypes();
  for (std::int32_t i = 0; dataTypes != nullptr && i < dataTypes->DataTypeCount(); ++i) {
    TGClass_MeasurementDataType* dataType = dataTypes->DataType(i);
    if (dataType == nullptr || dataType->DicsLoaded) continue;
    CheckObjectTypeInstalled(ADatabase, ADescription, *dataType);
    TStringList dictionaries;
    dataType->DICT_COMPLEX_GetList(dictionaries);
    for (const std::string& dictionary : dictionaries) {
      try {
        ADatabase.DICTIONARY_LoadDictionary(dictionary, {});
      } catch (const std::exception&) {
        if (failed.IndexOf(dictionary) < 0) failed.Add(dictionary);
      }
    }
    dataType->DicsLoaded = true;
  }
  if (failed.Count() == 0) return;
  std::string names;
  for (const std::string& name : failed) names += (names.empty() ? "" : ",") + name;
  throw EVarnikError::CreateResFmt(kMsgDictionariesNotAvailable, {names});
}

}  // namespace

void DICTIONARY_LoadDataTypesDictionaries(TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) return;
  try {
    LoadDataTypeDictionaries(ADatabase, *description);
  } catch (const std::exception&) {
    // The server assigns no show-exception event: the failure goes on to the caller.
    VarnikUIBridge().ShowExceptionOrRaise(std::current_exception());
  }
}

}  // namespace varnik
