// Loading the dictionaries of a database's data types through the dictionary service, and
// checking the installation of the object types those data types belong to.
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
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMsgDictionariesNotLoaded = 7527;

// The first investigation type of the description that lists the data type; empty when none.
std::string FirstInvestigationType(const TGClass_MeasurementDescription& ADescription,
                                   const TGClass_MeasurementDataType& ADataType) {
  const TGClass_MeasurementInvTypes* invTypes = ADescription.GetInvTypes();
  for (std::int32_t i = 0; i < invTypes->Count(); ++i)
    if (const TGClass_MeasurementInvType* invType = invTypes->InvType(i);
        invType != nullptr && invType->HasDataType(ADataType.Descriptor()))
      return invType->Descriptor();
  return {};
}

void CheckObjectTypeInstalled(TGClass_Database& ADatabase, const TGClass_MeasurementDescription& ADescription,
                              const TGClass_MeasurementDataType& ADataType) {
  const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  const std::string invType = FirstInvestigationType(ADescription, ADataType);
  if (definitions == nullptr || invType.empty()) return;
  const std::string objectType = definitions->FindObjectTypeDescriptorForInvType(invType);
  if (objectType.empty() || ADatabase.DatDictObjectTypes.IndexOf(objectType) >= 0) return;
  ADatabase.DatDictObjectTypes.Add(objectType);
  // The answer only matters where a user interface could install the object type.
  (void)definitions->CheckInstallObjectType(objectType);
}

void LoadDictionaries(TGClass_Database& ADatabase, TGClass_MeasurementDescription& ADescription) {
  TStringList failed;
  TGClass_MeasurementDataTypes* dataTypes = ADescription.GetDataTypes();
  for (std::int32_t i = 0; i < dataTypes->DataTypeCount(); ++i) {
    TGClass_MeasurementDataType* dataType = dataTypes->DataType(i);
    if (dataType == nullptr || dataType->DicsLoaded) continue;
    CheckObjectTypeInstalled(ADatabase, ADescription, *dataType);
    TStringList dictionaries;
    dataType->DICT_COMPLEX_GetList(dictionaries);
    for (std::int32_t d = 0; d < dictionaries.Count(); ++d) {
      try {
        DictionaryService().LoadDictionary(ADatabase, dictionaries[d]);
      } catch (const std::exception&) {
        if (failed.IndexOf(dictionaries[d]) < 0) failed.Add(dictionaries[d]);
      }
    }
    dataType->DicsLoaded = true;
  }
  if (failed.Count() == 0) return;
  std::string names;
  for (std::int32_t i = 0; i < failed.Count(); ++i) names += (i > 0 ? "," : "") + failed[i];
  throw EVarnikError::CreateResFmt(kMsgDictionariesNotLoaded, {names});
}

}  // namespace

void DICTIONARY_LoadDataTypesDictionaries(TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) return;
  try {
    LoadDictionaries(ADatabase, *description);
  } catch (const std::exception&) {
    VarnikUIBridge().ShowExceptionOrRaise(std::current_exception());
  }
}

}  // namespace varnik
