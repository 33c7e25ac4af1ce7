// The column and picture records the legacy log-column elements embed, and the objects inside
// them (transfer options 2052, report columns 3072). Read inline by V and H of
// LegacyGraphicVersion.h; the only repairs are the ones the older readers made.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/LegacyStream.h"
#include "core/util/TranslateOptions.h"  // TWB_WhatText
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/measurements/LegacySelections.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

struct TGLPG_VarPictParam {
  std::string TheVar;
  std::uint8_t TrcNumb = 0;
  TWB_WhatText TXWhat = DIN;
  std::uint8_t ImageSource = 0;
  std::uint8_t ImageLayer = 0;
  bool PrintIcon = false;

  bool operator==(const TGLPG_VarPictParam&) const = default;
  void Read(TSReader& reader);
};

// A special (symbol) column.
struct TGLPG_ESonderDP {
  std::string ActTabDesc;
  bool ActTabAuto = true;
  std::int16_t SpezCode = 16;
  std::uint32_t DrawColor = 0;
  bool DrawText = false;
  TLegacyLogFont TXFont = DefaultFont();
  std::uint32_t TXFontC = 0;

  // The default font with weight 200.
  static TLegacyLogFont DefaultFont();
  bool operator==(const TGLPG_ESonderDP&) const = default;
  void Read(TSReader& reader);
};

// A ground-water column.
struct TGLPG_EGrundwDP {
  std::string ActTabDesc;
  bool ActTabAuto = false;
  std::uint8_t GWTrc = 0;
  TLegacyLogFont TXFont;
  std::uint32_t TXFontC = 0;
  bool GWTiefe = false;
  bool GWNN = false;
  bool GWText = false;
  std::uint8_t TXKomma = 0;
  bool GWAnstriche = false;
  std::uint32_t GWASColor = 0;
  std::uint32_t GWDRColor = 0;
  bool GWCorrBreite = false;
  bool TXFontOpaque = false;
  bool GWText2 = false;

  bool operator==(const TGLPG_EGrundwDP&) const = default;
  void Read(TSReader& reader);
};

// The sign of a query-driven layer column.
struct TQuerySign {
  std::string SignTab;
  std::int16_t SignNr1 = 0;
  std::int16_t SignNr2 = 0;
  std::uint32_t PenCol = 0;
  std::uint32_t BackCol = 0xFFFFFF;

  bool operator==(const TQuerySign&) const = default;
  void Read(TSReader& reader);
};

// A layer column. DlgScaleP and DlgExtScaleP are not stored: they keep the scale defaults.
struct TGLPG_EDinColDP {
  std::string ActTabDesc;
  bool ActTabAuto = false;
  std::string ActQBEDesc;
  bool NullBased = false;
  std::uint8_t ColDrawType = 0;
  std::uint8_t TrcDrvBS = 0;
  std::uint8_t TrcDrvBSArt = 0;
  std::int16_t TrcDrvBSWide = 0;
  bool BSColDraw = false;
  std::uint8_t TrcDrvTxArt = 0;
  std::uint8_t TrcDrvTxAlign = 0;
  TWB_WhatText TXWhat = DIN;
  std::string TXFormel;
  bool TXReducEqual = false;
  bool TXTeufe = false;
  bool TXTeufeNN = false;
  bool TXGeologie = false;
  TLegacyLogFont TXFont;
  std::uint32_t TXFontC = 0;
  bool TXFontOpaque = false;
  TGLBT_BaseLineParam LNRand;
  TGLBT_BaseLineParam LNGrenze;
  TGLBT_BaseLineParam LNAnstrich;
  std::uint8_t TabUmrType = 0;
  TGLBT_RasterFillParam TabUmrFill;
  bool KSDraw = false;
  std::uint32_t KSColor = 0;
  bool BSDrawFilter = false;
  std::uint8_t SignLineWide = 0;
  std::uint8_t WhatSignUse = 0;
  bool NoDrawCol = false;
  bool DrawVertLine = false;
  bool BSTransparent = false;
  bool DepthRelSubs = false;
  bool IgnDBBS = false;
  // Stored when V > 14.
  bool SignSVQuery = false;
  std::uint8_t SVQueryType = 0;
  std::string SVQueryField;
  std::string SVQueryDef;
  TQuerySign SVQuerySign;
  std::string SVQueryFile;
  std::int16_t SVQueryID = 0;
  TGLPG_ScaleP DlgScaleP;
  TGLPG_ExtScaleP DlgExtScaleP;

  bool operator==(const TGLPG_EDinColDP&) const = default;
  void Read(TSReader& reader);
};

// A samples column.
struct TGLPG_EProbenDP {
  std::uint8_t PrbDrawType = 0;
  std::uint8_t TrcDrvPB = 0;
  std::uint8_t TrcDrvPBArt = 0;
  std::int16_t TrcDrvPBWide = 0;  // a stored 0 reads 20
  std::int16_t TrcDrvPBHigh = 0;
  bool PBColDraw = false;
  bool PBDrawInt = false;
  std::string PBArten;
  std::uint8_t TrcDrvTxArt = 0;
  std::uint8_t TrcDrvTxAlign = 0;  // a stored 0 reads 3
  std::uint8_t TXText = 0;
  std::string TXFormel;
  bool TXTeufeNN = false;
  bool TXAnstrich = false;
  TLegacyLogFont TXFont;
  std::uint32_t TXFontC = 0;
  TGLBT_BaseLineParam LNGrenze;
  TGLBT_BaseLineParam LNAnstrich;
  TGLBT_BaseLineParam LNRand;
  bool PBCorrBreite = false;
  bool PBIgnoreLapp = false;
  bool PBArtenAsExcl = false;
  TGLPG_ScaleP DlgScaleP;
  TGLPG_ExtScaleP DlgExtScaleP;

  bool operator==(const TGLPG_EProbenDP&) const = default;
  void Read(TSReader& reader);
};

// One transfer option of a well column's texts (type code 2052).
class TWBO_DSTransOpt : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::uint8_t TabType = 0;
  bool UseText = false;
  std::string TransKey;
  std::uint8_t TxAlign = 0;
};

// A well construction column.
struct TGLPG_EAusbauDP {
  static constexpr int kDistanceCount = 9;
  static constexpr int kHideRTCount = 9;

  std::uint16_t ASBHorScale = 0;
  std::uint8_t ASBHorScaleKorr = 0;  // widening of the borehole in percent
  bool ASBHorAutoScale = false;
  std::uint8_t TrcDrvASB = 0;
  std::uint8_t TrcDrvASArt = 0;
  bool ASBColDraw = false;
  bool ASBDrawWand = false;
  std::uint32_t ASBWandColor = 0;
  std::int16_t ASBLineWide = 0;
  std::uint8_t TrcDrvTxArt = 0;
  bool TXTeufe = false;
  bool TXTeufeNN = false;
  bool TXDummy = false;  // read, then false
  std::unique_ptr<TColl> TXTransOpt;  // TWBO_DSTransOpt
  TLegacyLogFont TXFont;
  std::uint32_t TXFontC = 0;
  std::uint8_t ASBHorConst = 0;  // a constant width in tenths of the current one, 0 for none
  std::uint8_t SignLineWide = 0;
  // Stored when V > 7.
  bool ASBAutoDist = true;
  std::array<std::int16_t, kDistanceCount> ASBDistanzen{};  // piezometer distances
  bool HideBohrl = false;
  bool HideSEinb = false;
  std::array<bool, kHideRTCount> HideRT{};  // TSV_ASBHideRT
  std::string DrawVersion;                  // not stored: empty
  TGLPG_ScaleP DlgScaleP;
  TGLPG_ExtScaleP DlgExtScaleP;

  void Read(TSReader& reader);
};

// A data-sequence column.
struct TGLPG_ESondiDP {
  std::string SondiName;
  bool ActTabAuto = false;
  double SOVerStep = 0;
  std::uint8_t SOVerTeil = 0;
  bool SOVerText = false;
  bool SOVerNN = false;
  std::uint8_t SOVerKomma = 0;
  TGLBT_BaseLineParam SOVerMainLine;
  TGLBT_BaseLineParam SOVerHelpLine;
  double SOHorStep = 0;
  std::uint8_t SOHorTeil = 0;
  bool SOHorLogScale = false;
  bool SOHorSpiegel = false;
  bool SOHorUser = false;
  double SOHorUserVon = 0;
  double SOHorUserBis = 0;
  std::int16_t SOHorAbstand = 0;
  bool SOHorText = false;
  std::uint8_t SOHorKomma = 0;
  TGLBT_BaseLineParam SOHorMainLine;
  TGLBT_BaseLineParam SOHorHelpLine;
  bool SOGittVorder = false;
  TLegacyLogFont SOGittFont;
  std::uint32_t SOGittFontC = 0;
  bool SOHeaderDraw = false;
  TLegacyLogFont SOWertFont;
  std::uint32_t SOWertFontC = 0;
  bool SOWertWHor = false;
  bool SOWertOverX = false;
  bool SOWertCenter = false;
  bool SOWertDNull = false;
  bool SOWertINull = false;
  TGLBT_BaseLineParam SOWertLine;
  std::uint8_t SOTypVerb = 0;
  std::int16_t SOPointWideX = 0;   // a stored value below 1 reads 10
  std::int16_t SOPointWideY = 0;
  TGLBT_RasterFillParam SOFill;
  bool SOLineToNull = false;
  std::uint8_t SOGittEndLen = 0;
  // Stored when V > 10; before, the defaults (the caption font a copy of the grid font).
  TGLBT_RasterFillParam GittFill = DefaultGittFill();
  TGLBT_SymbolParam SymbParam;
  TLegacyLogFont SOCaptFont;
  std::uint32_t SOCaptFontC = 0;
  std::string PBArten;
  std::string SecSondiName;
  std::string SecPBArten;
  std::uint8_t SODiffKomma = 0;
  bool PBArtenAsExcl = false;
  bool SecPBArtenAsExcl = false;
  // Stored when V > 13; never empty after Read: an empty one holds one empty data selection.
  std::unique_ptr<TIVO_Selections> MessSelections;
  std::unique_ptr<TIVO_Selections> SecMessSelections;
  TGLPG_ScaleP DlgScaleP;
  TGLPG_ExtScaleP DlgExtScaleP;

  // The raster-fill default with PenInd 0.
  static TGLBT_RasterFillParam DefaultGittFill();
  void Read(TSReader& reader);

 private:
  void ReadVerticalAxis(TSReader& reader);
  void ReadHorizontalAxis(TSReader& reader);
  void ReadValues(TSReader& reader);
};

// One column of a report column (type code 3072).
class TGLPG_LTableCol : public TSObject {
 public:
  void Load(TSReader& reader) override;

  std::string TextMakro;
  std::uint8_t TrcNumb = 0;
  TLegacyLogFont TXFont;
  std::uint32_t TXFontC = 0;
  std::uint8_t HorAlign = 0;
  std::uint8_t VerAlign = 0;
  std::int16_t ColWide = 0;
  bool IgnDBBS = false;
  bool RemoveDups = false;
  bool ReplBS = false;
};

// A report column.
struct TGLPG_LTableParam {
  std::string ActTabDesc;
  bool ActTabAuto = false;
  std::int16_t TopMargin = 0;
  std::int16_t BottomMargin = 0;  // stored when V > 12, else TopMargin
  std::int16_t LeftMargin = 0;
  std::int16_t RightMargin = 0;
  TGLBT_BaseLineParam LNRand;
  TGLBT_BaseLineParam LNHorLines;
  TGLBT_BaseLineParam LNVerLines;
  std::unique_ptr<TColl> ColDefs;  // TGLPG_LTableCol
  std::string PBArten;                  // stored when V > 12
  std::unique_ptr<TSObject> ReportDefs;  // stored when V > 12
  bool PBArtenAsExcl = false;
  bool CheckEmptyLines = false;
  bool CheckColBeg = false;
  // Stored when V > 13; never empty after Read.
  std::unique_ptr<TIVO_Selections> MessSelections;
  TGLPG_ScaleP DlgScaleP;
  TGLPG_ExtScaleP DlgExtScaleP;

  void Read(TSReader& reader);
};

}  // namespace varnik
