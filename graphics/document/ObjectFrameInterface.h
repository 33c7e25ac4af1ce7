// What the graphic document asks of the object frames it holds (single- and multi-object frames,
// the drawings' classes derived from the group): their connection to data. A frame is found by
// its element type; one whose class does not implement the interface yet (a placeholder) is
// connected to nothing, so a layout without built frames stays as loaded.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

class TG_Varnik;

// Ordinals are stored formats: members are never reordered.
enum TClassConnectOption : std::uint8_t { frclco_AppendData, frclco_KeepFrameQueryParams };
using TClassConnectOptions = TEnumSet<TClassConnectOption, 2>;

class IVarnikFrameConnection {
 public:
  // Binds the frame to a data class (an object-manager node, a query result or one of its
  // objects; null unbinds) and recalculates it and its draw elements.
  virtual void DATA_ConnectDataClassCalc(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                         TClassConnectOptions AConnectOptions) = 0;
  // True when the frame takes its objects from the node's own database or project (the frame is
  // then bound to it).
  virtual bool DATA_CheckConnectVOMDB(TG_Varnik* AVOMClass) = 0;
  virtual void DATA_CheckExecuteMasterFrameQuery() = 0;
  virtual void DATA_ConnectAndCalcDrawElements() = 0;
  virtual void DATA_Clear(bool ClearFrameQueryParams) = 0;

 protected:
  ~IVarnikFrameConnection() = default;
};

// The frame's connection; null for an element that is no built frame.
IVarnikFrameConnection* FrameConnectionOf(TG_Varnik& AElement);

}  // namespace varnik
