// Basic signs (vector fill signs of a sign library) and basic symbols (point symbols of a symbol
// library), the integer rectangle of a sign's extent, and a symbol's clear-text CGM picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/SignTypes.h"
#include "graphics/signs/DrawCommands.h"

namespace varnik {

// Class ID 974.
class TGClass_IntRectangle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LeftIdent = 1, TopIdent, RightIdent, BottomIdent };

  void InitProperties() override;

  std::int32_t Left() const { return GetPVInt32(LeftIdent); }
  std::int32_t Top() const { return GetPVInt32(TopIdent); }
  std::int32_t Right() const { return GetPVInt32(RightIdent); }
  std::int32_t Bottom() const { return GetPVInt32(BottomIdent); }
  void SetRect(const TRect32& value);
  TRect32 Rect() const;
};

// Class ID 973: one vector fill sign. Both command sets always hold at least three lists.
class TGClass_BasicSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SignNumberIdent = 1, SignNameIdent, SignTypeIdent, SignHWideIdent, SignVWideIdent, BKColorIdent, SYColorIdent,
    DrawExtIdent, FillDrawCommandsSetIdent, EmptyDrawCommandsSetIdent
  };
  static constexpr std::int32_t kCommandListCount = 3;

  void InitProperties() override;
  void AfterInitProperties() override;

  std::uint16_t SignNumber() const { return GetPVWord16(SignNumberIdent); }
  void SetSignNumber(std::uint16_t value) { SetPVWord16(SignNumberIdent, value); }
  std::string SignName() const { return GetPVString(SignNameIdent); }
  void SetSignName(std::string_view value) { SetPVString(SignNameIdent, value); }
  std::uint8_t SignTypeByte() const { return GetPVByte(SignTypeIdent); }
  // SgnInvalid for a stored value outside the enumeration.
  TSgnDrawType SignType() const;
  void SetSignType(TSgnDrawType value) { SetPVByte(SignTypeIdent, value); }
  std::uint16_t SignHWide() const { return GetPVWord16(SignHWideIdent); }
  void SetSignHWide(std::uint16_t value) { SetPVWord16(SignHWideIdent, value); }
  std::uint16_t SignVWide() const { return GetPVWord16(SignVWideIdent); }
  void SetSignVWide(std::uint16_t value) { SetPVWord16(SignVWideIdent, value); }
  std::int32_t BKColor() const { return GetPVInt32(BKColorIdent); }
  void SetBKColor(std::int32_t value) { SetPVInt32(BKColorIdent, value); }
  std::int32_t SYColor() const { return GetPVInt32(SYColorIdent); }
  void SetSYColor(std::int32_t value) { SetPVInt32(SYColorIdent, value); }
  TGClass_IntRectangle* DrawExt() const;
  TGClass_BasicDrawCommandsSet* FillDrawCommandsSet() const;
  TGClass_BasicDrawCommandsSet* EmptyDrawCommandsSet() const;

  // Appends empty lists to both sets until each holds three.
  void PrepareCommandSets();
  // List Index (0 to 2) of the fill set when Fill, else of the empty set; null when absent.
  TGClass_BasicDrawCommands* GetCommands(std::int32_t Index, bool Fill) const;
  // True when any of the six lists holds a command.
  bool HasCommands() const;
};

// Class ID 975.
class TGClass_BasicSigns : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_BasicSign* AddSign();
  // Null outside 0 to Count - 1.
  TGClass_BasicSign* Sign(std::int32_t Index) const;
};

// Class ID 949: one vector point symbol on the square 0 to 100, y downwards.
class TGClass_BasicSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolNumberIdent = 1, SymbolNameIdent, FillDrawCommandsIdent, EmptyDrawCommandsIdent };

  void InitProperties() override;

  std::uint16_t SymbolNumber() const { return GetPVWord16(SymbolNumberIdent); }
  void SetSymbolNumber(std::uint16_t value) { SetPVWord16(SymbolNumberIdent, value); }
  std::string SymbolName() const { return GetPVString(SymbolNameIdent); }
  void SetSymbolName(std::string_view value) { SetPVString(SymbolNameIdent, value); }
  TGClass_BasicDrawCommands* FillDrawCommands() const;
  TGClass_BasicDrawCommands* EmptyDrawCommands() const;

  // Appends the symbol's clear-text CGM picture, one record a line. A double quote in the name
  // is written twice, the clear-text rule for a delimiter inside a string.
  void CreateCGM(std::vector<std::string>& CGMLines) const;
};

// Class ID 950.
class TGClass_BasicSymbols : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_BasicSymbol* AddSymbol();
  // Null outside 0 to Count - 1.
  TGClass_BasicSymbol* Symbol(std::int32_t Index) const;
};

// Offers classes 949, 950 and 973 to 975 for their class IDs.
void ProvideBasicSignClasses();

}  // namespace varnik
