// The rose chart's stored definition (964) with its value parameter (1021) and value legend
// (1023). Nothing calculates or draws a rose: the classes keep what a file holds.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

// Forward declarations are enough because this header uses these classes only through pointers and
// a unique_ptr. Code that follows such a pointer has to include the class's own header.
class TGClass_AngleParam;
class TGClass_Font;
class TGClass_GDChartDataSource;
class TGClass_SegmentDef;
class TGClass_Table;

class TGClass_ValueParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The enumerators count up from 1, so SegmentDefIdent is 3. Inserting one in the middle would
  // shift the rest and misread stored files; new ones belong at the end.
  enum : std::int32_t { FormulaIdent = 1, TitleIdent, SegmentDefIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  std::string Formula() const { return GetPVString(FormulaIdent); }
  std::string Title() const { return GetPVString(TitleIdent); }
  TGClass_SegmentDef* SegmentDef() const;
};

class TGClass_Chart_ValueLegend : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The values run from 1 for DrawLegendIdent to 8 for LegendTextIdent and must agree with the
  // table registered in ProvideRoseChartClasses.
  enum : std::int32_t {
    DrawLegendIdent = 1, XOffsetIdent, YOffsetIdent, XWidthIdent, YHeightIdent, DecimalsIdent, AlignIdent,
    LegendTextIdent
  };

  void InitProperties() override;
  // The empty body replaces the base class's InitHelp, so nothing from that step happens for a
  // legend.
  void InitHelp() override {}
  std::string GetUserClassName() const override;

  bool DrawLegend() const { return GetPVBoolean(DrawLegendIdent); }
  std::int16_t XOffset() const { return GetPVInt16(XOffsetIdent); }
  std::int16_t YOffset() const { return GetPVInt16(YOffsetIdent); }
  std::int16_t XWidth() const { return GetPVInt16(XWidthIdent); }
  std::int16_t YHeight() const { return GetPVInt16(YHeightIdent); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  std::uint8_t Align() const { return GetPVByte(AlignIdent); }
  TGClass_Font* LegendText() const;
};

class TGClass_GDChartRose : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataSourceIdent = 1, AngleParamIdent, ValueParamIdent, LegendIdent };

  TGClass_GDChartRose();
  // Declared without a body because TGClass_Table is incomplete here and the unique_ptr below
  // needs the full type to delete it.
  ~TGClass_GDChartRose() override;

  void InitProperties() override;
  // The run-time lists a rose would fill; nothing reads them.
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;

  TGClass_GDChartDataSource* DataSource() const;
  TGClass_AngleParam* AngleParam() const;
  TGClass_ValueParam* ValueParam() const;
  TGClass_Chart_ValueLegend* Legend() const;

  // Owned by the chart. It is null until InitRuntime has run and again after FreeRuntime, so it
  // may be used only between the two.
  std::unique_ptr<TGClass_Table> ResultTable;
};

// Call this before these classes are looked up by class ID, since it is what makes them known
// under their IDs.
void ProvideRoseChartClasses();

}  // namespace varnik
