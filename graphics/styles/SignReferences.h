// Sign and symbol references: what elements, log columns, legends and palettes keep instead of
// the signs themselves, with their defaults, their flat sign records and the preparation of
// symbols of the built-in "$Sampletypes", "$Consistency" and "$Groundwater" libraries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "core/util/SignRecords.h"
#include "graphics/SignTypes.h"

namespace varnik {

class TGClass_Line;
class TGClass_PolyPoints;
class TGClass_SignOutLine;
struct TSVO_SamplePic;
struct TSVO_GWaterPic;

// Class ID 143: one symbol of a symbol library.
class TGClass_SingleSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IndexIdent = 1, SymbTabIdent, SymbolAngleIdent, ScaleRotatedSymbolIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1061

  std::uint16_t Index() const { return GetPVWord16(IndexIdent); }
  void SetIndex(std::uint16_t value) { SetPVWord16(IndexIdent, value); }
  std::string SymbTab() const { return GetPVString(SymbTabIdent); }
  void SetSymbTab(std::string_view value) { SetPVString(SymbTabIdent, value); }
  // Tenths of a degree, 0 to 3599.
  std::uint16_t SymbolAngle() const { return GetPVWord16(SymbolAngleIdent); }
  void SetSymbolAngle(std::uint16_t value) { SetPVWord16(SymbolAngleIdent, value); }
  bool ScaleRotatedSymbol() const { return GetPVBoolean(ScaleRotatedSymbolIdent); }
  void SetScaleRotatedSymbol(bool value) { SetPVBoolean(ScaleRotatedSymbolIdent, value); }

  // The library names compare ignoring case.
  bool IsConsistencySymbol() const;
  bool IsSampleTypesSymbol() const;
  bool IsGroundwaterSymbol() const;
  // The built-in libraries are never rotated.
  bool UseSymbolAngle() const;
  // AAngle brought into 0 to 3599: -10 gives 3590, 7210 gives 10.
  static std::int32_t ConvertAngleToWord(std::int32_t AAngle);
};

// Class ID 100: one sign of a merged sign; for a brush fill main sign 1's Index is the brush style.
class TGClass_SingleSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IndexIdent = 1, IntensityIdent };

  void InitProperties() override;
  // An Intensity of 0 or above 5 reads as 1.
  void AfterInitProperties() override;

  std::uint16_t Index() const { return GetPVWord16(IndexIdent); }
  void SetIndex(std::uint16_t value) { SetPVWord16(IndexIdent, value); }
  // The share, 1 to 5, when main signs are merged.
  std::uint8_t Intensity() const { return GetPVByte(IntensityIdent); }
  void SetIntensity(std::uint8_t value) { SetPVByte(IntensityIdent, value); }
  void SetSign(std::int32_t AIndex, std::uint8_t AIntensity);
};

// Class ID 101: the definition of a fill.
class TGClass_MergedSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SignTypeIdent = 1, SignTabIdent, MainSign1Ident, MainSign2Ident, MainSign3Ident, MainSign4Ident, HelpSignIdent,
    AddSign1Ident, AddSign2Ident, AddSign3Ident, AddSign4Ident
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1172

  TGLBT_FillType SignType() const { return static_cast<TGLBT_FillType>(GetPVByte(SignTypeIdent)); }
  void SetSignType(TGLBT_FillType value) { SetPVByte(SignTypeIdent, value); }
  std::string SignTab() const { return GetPVString(SignTabIdent); }
  void SetSignTab(std::string_view value) { SetPVString(SignTabIdent, value); }
  // Main sign Idx, 1 to 4; any other Idx gives main sign 1.
  TGClass_SingleSign* MainSign(std::int32_t Idx) const;
  TGClass_SingleSign* HelpSign() const;
  // Additional sign Idx, 1 to 4; any other Idx means 1.
  std::uint16_t GetAddSign(std::int32_t Idx) const;
  void SetAddSign(std::int32_t Idx, std::int32_t ASign);
  // How many main (additional) signs are other than 0, wherever they stand.
  std::int32_t MainSignC() const;
  std::int32_t AddSignC() const;
  // Every sign 0 with Intensity 1; SignType and SignTab stay.
  void Clear();
};

// Class ID 102: the colours of a fill.
class TGClass_SignColors : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UserDefinedIdent = 1, BackColorIdent, SignColorIdent, TransparentIdent, PenWidthIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3086

  // Written whenever the colours are set here; nothing reads it, it stays in the stored form.
  bool UserDefined() const { return GetPVBoolean(UserDefinedIdent); }
  void SetUserDefined(bool value) { SetPVBoolean(UserDefinedIdent, value); }
  std::int32_t BackColor() const { return GetPVInt32(BackColorIdent); }
  void SetBackColor(std::int32_t value) { SetPVInt32(BackColorIdent, value); }
  std::int32_t SignColor() const { return GetPVInt32(SignColorIdent); }
  void SetSignColor(std::int32_t value) { SetPVInt32(SignColorIdent, value); }
  bool Transparent() const { return GetPVBoolean(TransparentIdent); }
  void SetTransparent(bool value) { SetPVBoolean(TransparentIdent, value); }
  std::uint8_t PenWidth() const { return GetPVByte(PenWidthIdent); }
  void SetPenWidth(std::uint8_t value) { SetPVByte(PenWidthIdent, value); }
};

// Class ID 103: a sign reference.
class TGClass_GraphicSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SignDefsIdent = 1, ColorsIdent };

  void InitProperties() override;
  // By the enclosing class: 1009, 1561, 3593, else 3085.
  std::string GetUserClassName() const override;

  TGClass_MergedSign* SignDefs() const;
  TGClass_SignColors* Colors() const;

  bool IsVectorFill() const;
  // Clear; a vector fill of SignTab with main sign 1 (SignIdx, 1) and main sign 2's Index
  // SignIdx2, both of Intensity 3 when SignIdx2 is set; the colours; UserDefined.
  void SetVectorSign(std::string_view SignTab, std::int32_t SignIdx, std::int32_t SignCol, std::int32_t SignBCol,
                     std::int32_t SignIdx2);
  void BuildFromLegendSign(std::string_view SignTab, const TLegendSign& LegendSign);
  // Clear, then the record's first MainSignC main signs, help sign, colours and first AddSignC
  // additional signs; SignType and SignTab stay.
  void BuildFromDrawSign(const TDrawSign& DrawSign);
  // All four main signs in order with MainSignC the count of those set.
  TDrawSign GetDrawSign() const;

  bool HasSolidHatch() const;
  bool IsEmptySign() const;
  bool HasVectorSign() const;
  std::int32_t GetMasterColor() const;
  std::int32_t MainSignIndex() const;

  // A hatch of this sign (a copy) on Layer in the element list of AGRFIOClass; nothing without
  // a list. The triangle has the device's four directions; a polygon needs three points.
  void GRFIO_AddRectangleHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1, std::int32_t Y1,
                               std::int32_t X2, std::int32_t Y2) const;
  void GRFIO_AddRectangleHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer, const TRect32& R) const;
  void GRFIO_AddDreieckHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1, std::int32_t Y1,
                             std::int32_t X2, std::int32_t Y2, std::int32_t Orient) const;
  void GRFIO_AddHalfDreieckHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1, std::int32_t Y1,
                                 std::int32_t X2, std::int32_t Y2) const;
  void GRFIO_AddPolylineHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                              const TGClass_PolyPoints& PolyPoints) const;
};

// Class ID 144: a symbol reference with the fill and outline its parts are drawn with.
class TGClass_GraphicSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolDefsIdent = 1, SignOutLineIdent };

  // A new symbol's outline is prepared for symbols; a loaded one keeps what was stored.
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2494

  TGClass_SingleSymbol* SymbolDefs() const;
  TGClass_SignOutLine* SignOutLine() const;

  // Symbol DrawType of "$Sampletypes"; type 0 takes the fill sign, type 8 the symbol number.
  void PrepareFromSample(const TSVO_SamplePic& SamplePic, std::string_view SgnTabDesc, std::string_view SymTabDesc,
                         const TGClass_Line& LineType);
  // Symbol DrawType of "$Consistency"; type 43 takes the fill sign.
  void PrepareFromConsistency(const TConsistencyRef& ConsistencyRef, std::string_view SgnTabDesc,
                              const TGClass_Line& LineType);
  // The "$Groundwater" symbol of (Language, kind), else (0, kind), else 0, in one solid colour.
  void PrepareFromGroundwater(const TSVO_GWaterPic& GWaterPic, std::int32_t Language, const TGClass_Line& LineType,
                              bool SymbolColorFromDictionary);
};

// Offers the sign and symbol references and the sign outline for their class IDs.
void ProvideSignReferenceClasses();

}  // namespace varnik
