// Vector draw commands: integer points and point lists, one command with its points, command
// lists and sets of lists, and the command keywords the ASCII sign and symbol tables share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/SignTypes.h"

namespace varnik {

// Class ID 784: one integer point.
class TGClass_IntPoint2D : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XIdent = 1, YIdent };

  void InitProperties() override;

  std::int32_t X() const { return GetPVInt32(XIdent); }
  void SetX(std::int32_t value) { SetPVInt32(XIdent, value); }
  std::int32_t Y() const { return GetPVInt32(YIdent); }
  void SetY(std::int32_t value) { SetPVInt32(YIdent, value); }
};

// Class ID 785: the points of a command, in order.
class TGClass_IntPoints2D : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_IntPoint2D* AddPoint(std::int32_t X, std::int32_t Y);
  // Point Index (0-based); null when there is none.
  TGClass_IntPoint2D* Point(std::int32_t Index) const;
  // 0 when there is no such point.
  std::int32_t GetX(std::int32_t Index) const;
  std::int32_t GetY(std::int32_t Index) const;
  // Nothing when there is no such point.
  void SetX(std::int32_t Index, std::int32_t Value);
  void SetY(std::int32_t Index, std::int32_t Value);
};

// Class ID 947: one draw command. The stored type byte may lie outside TSymDrawType; readers
// of a loaded command treat such a value as drawing nothing.
class TGClass_BasicDrawCommand : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CommandTypeIdent = 1, PointsIdent };

  void InitProperties() override;

  std::uint8_t CommandTypeByte() const { return GetPVByte(CommandTypeIdent); }
  // SymNull for a stored value outside the enumeration.
  TSymDrawType CommandType() const;
  void SetCommandType(TSymDrawType value) { SetPVByte(CommandTypeIdent, value); }
  // Null only for a damaged object; callers then see no points.
  TGClass_IntPoints2D* Points() const;
  std::int32_t PointCount() const;

  // Coordinates of points 1 to 4; 0 when the point does not exist.
  std::int32_t X1() const { return PointX(0); }
  std::int32_t X2() const { return PointX(1); }
  std::int32_t X3() const { return PointX(2); }
  std::int32_t X4() const { return PointX(3); }
  std::int32_t Y1() const { return PointY(0); }
  std::int32_t Y2() const { return PointY(1); }
  std::int32_t Y3() const { return PointY(2); }
  std::int32_t Y4() const { return PointY(3); }
  std::int32_t PointX(std::int32_t Index) const;
  std::int32_t PointY(std::int32_t Index) const;

  // A line's first point becomes its left end (horizontal) or its upper end (any other).
  void RotateLine();
};

// Class ID 948: commands drawn in order.
class TGClass_BasicDrawCommands : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_BasicDrawCommand* AddCommand(TSymDrawType CommandType);
  // Null outside 0 to Count - 1.
  TGClass_BasicDrawCommand* Command(std::int32_t Index) const;
};

// Class ID 972: lists of commands, one per variant of a sign.
class TGClass_BasicDrawCommandsSet : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_BasicDrawCommands* AddCommands();
  // Null outside 0 to Count - 1.
  TGClass_BasicDrawCommands* Commands(std::int32_t Index) const;
};

// The command keywords of the ASCII tables; entry 0 is the empty text.
inline constexpr std::array<std::string_view, 15> SymDrawCommandKeywords{
    "",         "Ellipse", "FullEllipse", "Rectangle", "FullRectangle", "Line",   "PolyLine",  "FullPolyLine",
    "Arc",      "Chord",   "FullChord",   "Pie",       "FullPie",       "Circle", "FullCircle"};

// The first entry equal to Keyword ignoring ASCII case (no trimming); 0 when none.
std::int32_t CommandTypeByKeyword(std::string_view Keyword);
// The command type a keyword index stands for, and whether it goes into the fill list.
TSymDrawType CommandTypeOfKeyword(std::int32_t KeywordIndex);
bool KeywordIsFilled(std::int32_t KeywordIndex);
// The parameters after a command's "=": split at commas, each trimmed, an empty one or one that
// is no integer counting 0; none for an empty text.
std::vector<std::int32_t> CommandParameters(std::string_view Text);

// Offers classes 784, 785, 947, 948 and 972 for their class IDs.
void ProvideDrawCommandClasses();

}  // namespace varnik
