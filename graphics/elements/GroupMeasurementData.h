// The measurement data a group holds for its objects. The measurement list is a class of the
// objects library, which graphics does not link: a concern of the frame data source, and until
// the drawings fill it a group holds no measurement data and its loads do nothing.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class IFrameDatabase;
class TG_Varnik;
class TStringList;

// A group's own measurement list, made by the data source and owned by the group; the frames
// hand it to their elements.
class IGroupMeasurementList {
 public:
  virtual ~IGroupMeasurementList() = default;
  // The list as the frames' elements read it.
  virtual TG_Varnik& ListObject() const = 0;
  // A copy of the database's description, prepared for the unit system; nothing for a database
  // without one.
  virtual void InitializeMeasurementDescription(const IFrameDatabase& ADatabase, std::string_view AUnitSystem) = 0;
  // The list's own measurement description.
  virtual TG_Varnik* MeasurementDescription() const = 0;
  // What a frame's element reads: the sub data types of complex ones, no table structures.
  virtual void Load(std::string_view ADatabaseName, const TStringList& AInvidList, const TStringList& ADatTypList,
                    std::string_view AUnitSystem) = 0;
};

class IGroupMeasurementData {
 public:
  virtual ~IGroupMeasurementData() = default;
  // A new empty measurement list below AOwner; null: no measurement data.
  virtual std::unique_ptr<IGroupMeasurementList> CreateList(TG_Varnik& /*AOwner*/) { return nullptr; }
};

}  // namespace varnik
