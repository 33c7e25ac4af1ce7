// What an element asks of the data road about its records, the application's database list and
// the frame queries (all lying above graphics): a concern of the frame data source, neutral until
// drawings/data fills it. A frame's database answers through its view (FrameDatabase.h), a loaded
// object through its own (FrameObjectView.h). The element base keeps the rules (which object,
// which name, when to mark the graphic).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/FieldListOptions.h"
#include "core/util/ResultObjectTypes.h"

namespace varnik {

class IFrameDatabase;
class IFrameObjectView;
class TG_Varnik;
class TGClass_VarnikTree;
class TGClass_ProjectParams;
class TStringList;

class IElementDataServices {
 public:
  virtual ~IElementDataServices() = default;

  // The view an element gets of its frame's object: the frames make it from the typed object
  // they hold and pass it here; the neutral form answers the defaults of IFrameObjectView over
  // the same object, as long as no data road is there.
  virtual std::unique_ptr<IFrameObjectView> ObjectView(std::unique_ptr<IFrameObjectView> AObject) const;

  // ---- Databases and projects of the application's database list ----
  // Makes the project available, a database of the list chosen when its own is not configured.
  virtual void ProjectNeeded(TGClass_ProjectParams& /*AProjectParams*/) const {}
  // Whether PrjDatabaseName was replaced by a chosen database.
  virtual bool CheckChooseDatabaseName(TGClass_ProjectParams& /*AProjectParams*/) const { return false; }
  virtual void DatabaseNeeded(std::string_view /*ADatabaseName*/) const {}

  // ---- Editor trees and lists over the measurement description, the object-type definitions
  // and the frame queries ----
  // Neutral: the name in brackets.
  virtual std::string ComplexParamUIName(TG_Varnik& AMeasurementDescription, std::string_view AParamName) const;
  // With a program the application's description answers, else AMeasurementDescription (may be
  // null); List is filled, not cleared.
  virtual void DataTypeFieldNames(TG_Varnik* /*AMeasurementDescription*/, std::string_view /*ADataType*/,
                                  std::string_view /*AProgram*/, TStringList& /*List*/, bool /*NumericOnly*/) const {}
  // The definitions' investigation-type parameters; the investigation type's descriptor.
  virtual std::string InvTypeParameters(TG_Varnik& /*ADefinitions*/, std::string_view /*ADescriptor*/,
                                        TGClass_VarnikTree& /*Tree*/, std::int32_t /*ActINVType*/,
                                        TLTO_BuildFieldListOptions /*BuildOptions*/) const {
    return {};
  }
  virtual void ComplexParameters(TG_Varnik& /*AMeasurementDescription*/, TGClass_VarnikTree& /*Tree*/,
                                 std::string_view /*AInvTypeDesc*/, TLTO_BuildFieldListOptions /*BuildOptions*/) const {}
  // Of a location object's type.
  virtual void ObjectTypeParameters(TG_Varnik& /*AObject*/, TGClass_VarnikTree& /*Tree*/, std::int32_t /*AVType1*/,
                                    std::int32_t /*AVType2*/, TLTO_BuildFieldListOptions /*BuildOptions*/) const {}
  // The table parameters of a frame's source query, in the unit system.
  virtual void QueryTableParameters(const IFrameDatabase& /*ADatabase*/, TG_Varnik& /*ASourceQuery*/,
                                    TGClass_VarnikTree& /*Tree*/, TLTO_BuildFieldListOptions /*TVOptions*/,
                                    std::string_view /*AUnitSystem*/) const {}
};

}  // namespace varnik
