// The symbol log column (class 199) with its parameters (198) and data source (200): a narrow
// depth-bound column beside the layer column drawing, for every layer interval, up to two
// symbols of the codes of one symbol-log group.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/location/LogPictures.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_Line;

// Class ID 200.
class TGClass_SymbolLogDataSource : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DataSourceIdent = 1, GroupCodeIdent, MFrameObjIndexIdent, UseComponentDataIdent, ShowInLegendIdent,
    SymbolLogTRCIdent
  };
  TGClass_SymbolLogDataSource();
  void InitProperties() override;

  std::string DataSource() const { return GetPVString(DataSourceIdent); }
  void SetDataSource(std::string_view Value) { SetPVString(DataSourceIdent, Value); }
  // Codes whose symbol-log group plus 15 equals it are shown.
  std::int16_t GroupCode() const { return GetPVInt16(GroupCodeIdent); }
  void SetGroupCode(std::int16_t Value) { SetPVInt16(GroupCodeIdent, Value); }
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t Value) { SetPVWord16(MFrameObjIndexIdent, Value); }
  bool UseComponentData() const { return GetPVBoolean(UseComponentDataIdent); }
  void SetUseComponentData(bool Value) { SetPVBoolean(UseComponentDataIdent, Value); }
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool Value) { SetPVBoolean(ShowInLegendIdent, Value); }
  // 0: the layer table's language.
  std::int32_t SymbolLogTRC() const { return GetPVInt32(SymbolLogTRCIdent); }
  void SetSymbolLogTRC(std::int32_t Value) { SetPVInt32(SymbolLogTRCIdent, Value); }
};

// Class ID 198.
class TGClass_SymbolLog : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolLogDataSourceIdent = 1, LineTypeIdent };
  TGClass_SymbolLog();
  void InitProperties() override;
  void InitHelp() override;

  TGClass_SymbolLogDataSource* SymbolLogDataSource() const;
  // The line style of the symbols.
  TGClass_Line* LineType() const;
};

// Class ID 199, element kind GLOT_DrawSymbolLog (39).
class TGClass_DrawSymbolLog : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolLogParamsIdent = 2 };

  TGClass_DrawSymbolLog();
  ~TGClass_DrawSymbolLog() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  // Not copied to the clipboard.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  // Always fixed vertically: it follows its master.
  void CheckStyle() override;
  std::string GetObjName() const override;
  void CreateElementPictures() override;
  bool HasPict() override;
  void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) override;
  std::int32_t DATA_ObjectIndex() override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;

  TGClass_SymbolLog* SymbolLogParams() const;
  TGClass_SymbolLogDataSource* DataSourceParams() const;

  // ---- Run-time fields (never stored) ----
  std::unique_ptr<TGOG_SymbolLogPictures> FSymbolLogPictures;
  // The translation code the pictures were made in.
  std::uint16_t FLanguageID = 0;

 private:
  void RecalcPictureDepths();
  void DrawPage(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                const TGL_DrawOptions& DrawOpt);
};

void ProvideSymbolLogClasses();

}  // namespace varnik
