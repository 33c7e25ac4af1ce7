// Choices the measurement description offers to layouts, charts, reports and editors: flat lists
// of data types by investigation type, the languages of its children and the time-ruler reset.
#include <map>
#include <string>
#include <vector>

#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"

namespace varnik {

namespace {

constexpr std::int32_t kImageDataType = 111;

}  // namespace

void TGClass_MeasurementDescription::GUI_BuildDataTypesList(const TStringList& AInvTypesList, TStringList& AList,
                                                            std::vector<TGClass_MeasurementDataType*>& ADataTypes,
                                                            TDataTypeListOptions ADataTypeListOptions) const {
  const TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  if (invTypes == nullptr) return;
  std::vector<const TGClass_MeasurementInvType*> chosen;
  for (const std::string& descriptor : AInvTypesList) {
    if (descriptor.empty()) {
      for (std::int32_t i = 0; i < invTypes->Count(); ++i)
        if (const TGClass_MeasurementInvType* invType = invTypes->InvType(i)) chosen.push_back(invType);
    } else if (const TGClass_MeasurementInvType* invType = invTypes->FindInvType(descriptor)) {
      chosen.push_back(invType);
    }
  }
  // Sorted by text, a repeated text listed once (the first data type that gave it).
  TStringList order;
  order.SetSorted(true);
  order.SetDuplicates(dupIgnore);
  std::map<std::string, TGClass_MeasurementDataType*> objectOf;
  const bool complex = ADataTypeListOptions.Contains(datatlopt_ComplexDataTypes);
  for (const TGClass_MeasurementInvType* invType : chosen) {
    const TGClass_StringList* listed = invType->GetDataTypes();
    if (listed == nullptr) continue;
    for (std::int32_t i = 0; i < listed->Count(); ++i) {
      TGClass_MeasurementDataType* dataType = FindDataType(listed->GetString(i), complex);
      if (dataType == nullptr || dataType->Option_Hidden() || dataType->Option_VarnikClass()) continue;
      const std::string text = dataType->DisplayNameUIWithDescriptor();
      if (order.IndexOf(text) >= 0) continue;
      order.Add(text);
      objectOf.emplace(text, dataType);
    }
  }
  const bool withImage = ADataTypeListOptions.Contains(datatlopt_AddImage);
  for (const std::string& text : order) {
    AList.Add(withImage ? std::to_string(kImageDataType) + "\t" + text : text);
    ADataTypes.push_back(objectOf[text]);
  }
}

void TGClass_MeasurementDescription::GUI_BuildDataTypesList(std::string_view AInvTypeDescriptor, TStringList& AList,
                                                            std::vector<TGClass_MeasurementDataType*>& ADataTypes,
                                                            TDataTypeListOptions ADataTypeListOptions) const {
  GUI_BuildDataTypesList(TStringList{std::string(AInvTypeDescriptor)}, AList, ADataTypes, ADataTypeListOptions);
}

std::int32_t TGClass_MeasurementDescription::GetChildClassLanguageID(const TG_Varnik* AChild) const {
  if (const auto* dataType = dynamic_cast<const TGClass_MeasurementDataType*>(AChild))
    return DATATYPE_COMPLEX_Language(dataType->Descriptor(), nullptr);
  if (const auto* invType = dynamic_cast<const TGClass_MeasurementInvType*>(AChild)) {
    const TGClass_StringList* listed = invType->GetDataTypes();
    if (listed != nullptr && listed->Count() > 0) return DATATYPE_COMPLEX_Language(listed->GetString(0), nullptr);
  }
  return TG_Varnik::GetChildClassLanguageID(AChild);
}

void TGClass_MeasurementDescription::GUI_FullTimeRulerReset(TGClass_MeasurementDataType& ADataType) {
  ADataType.LastUserRulerMinDate = -1.0;
  ADataType.LastUserRulerMaxDate = -1.0;
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
}

}  // namespace varnik
