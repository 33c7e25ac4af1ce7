// The measurement data a group holds for its objects. The measurement list is a class of the
// objects library, which graphics does not link: the drawings register the service at start-up,
// and until then a group holds no measurement data and its loads do nothing.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TStringList;

class IGroupMeasurementData {
 public:
  virtual ~IGroupMeasurementData() = default;
  // A new empty measurement list below AOwner; null: no measurement data.
  virtual std::unique_ptr<TG_Varnik> CreateList(TG_Varnik& AOwner) = 0;
  // The list's description becomes a copy of ADatabase's, prepared for the unit system.
  virtual void InitializeDescription(TG_Varnik& AList, const TG_Varnik& ADatabase, std::string_view AUnitSystem) = 0;
  // The list's own measurement description; null when AList is no list.
  virtual TG_Varnik* MeasurementDescription(TG_Varnik& AList) = 0;
  // What a frame's element reads: the sub data types of complex ones, no table structures.
  virtual void Load(TG_Varnik& AList, std::string_view ADatabaseName, const TStringList& AInvidList,
                    const TStringList& ADatTypList, std::string_view AUnitSystem) = 0;
};

IGroupMeasurementData& GroupMeasurementData();
// The replaced service is handed back; null puts the neutral one back.
std::unique_ptr<IGroupMeasurementData> RegisterGroupMeasurementData(std::unique_ptr<IGroupMeasurementData> impl);

}  // namespace varnik
