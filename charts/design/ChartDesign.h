// The user's chart design (class 405): polygons, texts and symbols placed in chart coordinates.
// Class ID and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChartSerie;
class TGClass_Table;
class TGClass_UserPolyLines;
class TGClass_UserSymbols;
class TGClass_UserTexts;

class TGClass_GDChartDesign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DrawPolysIdent = 1, UserPolyLinesIdent, DrawTextsIdent, UserTextsIdent, DrawSymbolsIdent, UserSymbolsIdent
  };

  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  bool DrawPolys() const { return GetPVBoolean(DrawPolysIdent); }
  void SetDrawPolys(bool value) { SetPVBoolean(DrawPolysIdent, value); }
  bool DrawTexts() const { return GetPVBoolean(DrawTextsIdent); }
  void SetDrawTexts(bool value) { SetPVBoolean(DrawTextsIdent, value); }
  bool DrawSymbols() const { return GetPVBoolean(DrawSymbolsIdent); }
  void SetDrawSymbols(bool value) { SetPVBoolean(DrawSymbolsIdent, value); }
  TGClass_UserPolyLines* UserPolyLines() const;
  TGClass_UserTexts* UserTexts() const;
  TGClass_UserSymbols* UserSymbols() const;

  // One value per point of a data-sequence XY chart's series from its area's formula
  // (ChartDesignDrawing.cpp).
  void CalculateDataSequence(const TGClass_GDChartSerie& Serie, TGClass_Table& DataS);
};

void ProvideChartDesignClasses();

}  // namespace varnik
