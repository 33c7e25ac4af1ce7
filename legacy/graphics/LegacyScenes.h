// A legacy graphic's master section (TVLO_Schnitt) and master site plan (TVLO_Plan) with their
// objects, lines and scenes; the scene lists are also the top-level objects of older scene files.
// Read only; the section and site-plan conversions (LegacySceneConversion.h) turn them into
// current ones.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/LegacyStream.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

inline constexpr std::string_view kLegacySectionSceneIdentifier = "Varnik20-SSCENE";
inline constexpr std::string_view kLegacySitePlanSceneIdentifier = "Varnik20-PSCENE";

// A location object on the section line.
class TVLO_PSBrg : public TSObject {
 public:
  void Load(TSReader& reader) override;
  double KeyValue() const { return XCoord; }
  std::string PrjID;  // String[6]
  std::int16_t LocID = 0;
  double XCoord = 0;
  double YCoord = 0;
  double XCoordKorr = 0;
  double YCoordKorr = 0;
  double VIXCoord = 0;
  double VIYCoord = 0;
  std::int16_t Abschnitt = 0;  // line section
  std::string ShortName;
  std::string LongName;
  double ZBeg = 0;
  double ZEnd = 0;
  std::uint8_t PosArt = 0;
  std::array<std::uint8_t, 50> ScUse{};  // scenes 1 to 50: shown at this object
};

// The section's objects by XCoord, the largest first.
class TVLO_SchnittBrg : public TLegacyDescendingRealColl<TVLO_PSBrg> {};

class TVLO_SLinePoint : public TSObject {
 public:
  void Load(TSReader& reader) override;
  double RX = 0;
  double RY = 0;
  std::string PrjID;  // String[6]
  std::int16_t LocID = 0;
};

// What section and site-plan scenes share: the head fields and the column records, which both
// store in this order (at different places). Never stored as such.
class TLegacyScene : public TSObject {
 public:
  std::string ScName;
  std::uint8_t ScType = 0;  // a TGL_OType
  std::int16_t UsrWide = 0;
  std::int16_t OffX = 0;
  std::int16_t OffY = 0;
  TGLPG_EDinColDP DinColP;
  TGLPG_EAusbauDP AusbauP;
  TGLPG_ESondiDP SondiP;
  TGLPG_EProbenDP ProbenP;
  TGLPG_EGrundwDP GrundwP;
  TGLPG_EMSkalaDP MSkalaP;

 protected:
  void ReadHead(TSReader& reader);           // ScName to OffY
  void ReadColumnRecords(TSReader& reader);  // DinColP to MSkalaP
};

class TVLO_SScene : public TLegacyScene {
 public:
  void Load(TSReader& reader) override;
  TGLBT_TextParam VTextP;
  TGLPG_ESonderDP SonderP;  // stored from scene version 0.5 on, else its default
};

// A scene list: its header, the saved scale and the scenes. Read from a scene file (the reader's
// LegacySceneVersion raised), its own header's version is V and H while it reads; inside a
// graphic it reads by the graphic's. Never stored as such.
class TLegacySceneList : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TGLPG_ScaleP SaveScaleP;
  std::unique_ptr<TColl> SceneList;  // of TVLO_SScene or TVLO_PScene

 protected:
  explicit TLegacySceneList(std::string_view identifier) : FIdentifier(identifier) {}

 private:
  std::string_view FIdentifier;
};

// The scenes of a section.
class TVLO_SScenen : public TLegacySceneList, public ILegacySectionScenes {
 public:
  TVLO_SScenen() : TLegacySceneList(kLegacySectionSceneIdentifier) {}
  void ConvertLegacySectionScenes(TGClass_SectionScenes& AScenes) const override;
};

class TVLO_Schnitt : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TVLO_SchnittBrg> BrgList;
  std::unique_ptr<TColl> PrjList;   // of TPJO_BasicPrjParam
  std::unique_ptr<TColl> SchnittL;  // of TVLO_SLinePoint
  std::unique_ptr<TVLO_SScenen> Scenen;
  double Meridian = 0;
  TGLPG_ScaleP ScaleP;
  double HorScale = 0;
  std::int32_t PosX = 0;
  std::int32_t PosY = 0;
  std::uint8_t KonfPage = 0;
  std::uint8_t KonfPrj = 0;
  std::uint8_t KonfLay = 0;
  // Only in graphics of major version 0.
  bool CutNN = false;
  double CutNNValue = 0;
  bool Sueden = false;
  std::string CalcNNVar;
};

// A location object of the site plan.
class TVLO_LPBrg : public TSObject {
 public:
  void Load(TSReader& reader) override;
  double KeyValue() const { return XCoord; }
  std::string PrjID;  // String[6]
  std::int16_t LocID = 0;
  double XCoord = 0;
  double YCoord = 0;
  double XCoordKorr = 0;
  double YCoordKorr = 0;
  std::string ShortName;
  std::string LongName;
};

// The site plan's objects by XCoord, the largest first.
class TVLO_LPBrgL : public TLegacyDescendingRealColl<TVLO_LPBrg> {};

// The frame of a site-plan scene.
struct TGLP_LPRahmDef {
  void Read(TSReader& reader);
  TGLBT_BaseLineParam RahmLineP;
  std::array<std::uint8_t, 4> RahmDraw{};  // top, bottom, left, right border
  TGLBT_BaseLineParam GittLineP;
  std::array<std::uint8_t, 2> GittDraw{};  // horizontal, vertical grid
  double GittStep = 0;
  TLegacyLogFont TextFontP;
  std::uint32_t TextFontC = 0;
  std::array<std::uint8_t, 2> TextDraw{};  // left and right, top and bottom grid text
  std::uint8_t TextKomma = 0;
};

// The symbol of a site-plan scene and the fields that choose it.
struct TGLP_LPSymDef {
  void Read(TSReader& reader);
  TGLBT_SymbolParam SymbolP;
  std::uint8_t SymType = 0;
  std::string SymFld;
  std::uint8_t ColType = 0;
  std::string ColFld;
  std::uint8_t WidType = 0;
  std::string WidFld;
  std::int16_t SWide = 0;
  std::uint8_t PenType = 0;
};

class TVLO_PScene : public TLegacyScene {
 public:
  void Load(TSReader& reader) override;
  TGLP_LPRahmDef LPRahmP;
  TGLP_LPSymDef LPSymP;
  TGLBT_BaseLineParam AnstrichP;
  TGLBT_TextParam VTextP;
};

// The scenes of a site plan.
class TVLO_PScenen : public TLegacySceneList, public ILegacySitePlanScenes {
 public:
  TVLO_PScenen() : TLegacySceneList(kLegacySitePlanSceneIdentifier) {}
  void ConvertLegacySitePlanScenes(TGClass_SitePlanScenes& AScenes) const override;
};

class TVLO_Plan : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TVLO_LPBrgL> BrgList;
  std::unique_ptr<TColl> PrjList;  // of TPJO_BasicPrjParam
  std::unique_ptr<TVLO_PScenen> Scenen;
  double Meridian = 0;
  TGLPG_ScaleP ScaleP;
  std::uint8_t RoundEcken = 0;
  double StepWide = 0;
  double MapScale = 0;
  std::int32_t PosX = 0;
  std::int32_t PosY = 0;
  std::uint8_t KonfPage = 0;
  std::uint8_t KonfPrj = 0;
  std::int16_t DPBZAnWide = 0;
  std::uint8_t DPBZIgnLimit = 0;
  std::uint8_t DPBZOver = 0;
  std::uint8_t DPBZCenter = 0;
  bool Sueden = false;  // only in graphics of major version 0
};

}  // namespace varnik
