// The elements of older graphics and layouts (TVLO_…): drawing elements, their group wrappers and
// the log-column elements, read only; the graphic conversion reads their fields directly.
// Positions, sizes and rectangles are 32-bit from graphic minor 10 on, 16-bit before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/LegacyStream.h"
#include "core/util/Geometry.h"
#include "legacy/charts/LegacyCharts.h"
#include "legacy/charts/LegacyProjectParams.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/objects/LegacyLocationObjects.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

// An element int: i32 from graphic minor 10 on, else a 16-bit value widened.
std::int32_t ReadLegacyGraphicInt(TSReader& reader);
// An element rect: 32-bit from graphic minor 10 on, else 16-bit.
TRect32 ReadLegacyGraphicRect(TSReader& reader);

class TVLO_EBasis : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::uint8_t Ident = 0;  // the element kind (TGL_OType)
  std::int32_t XPos = 0;   // paper units, relative to GroupRect's left and top
  std::int32_t YPos = 0;
  double RXPos = 0;  // world units
  double RYPos = 0;
  std::int16_t ObjAngle = 0;
  TRect32 GroupRect;
  bool Selecte = false;
  std::uint16_t Style = 0;
  std::uint8_t Layer = 0;
};

class TVLO_EBaseRectangle : public TVLO_EBasis {
 public:
  void Load(TSReader& reader) override;
  std::int32_t XWide = 0;
  std::int32_t YWide = 0;
  double RXWide = 0;
  double RYWide = 0;
  std::int16_t MinXWide = 0;  // 16-bit in every version
  std::int16_t MinYWide = 0;
};

// No code of its own: the base of ellipses and symbols, whose minimum sizes are ints.
class TVLO_EBaseEllipse : public TVLO_EBasis {
 public:
  void Load(TSReader& reader) override;
  std::int32_t XWide = 0;
  std::int32_t YWide = 0;
  double RXWide = 0;
  double RYWide = 0;
  std::int32_t MinXWide = 0;
  std::int32_t MinYWide = 0;
};

class TVLO_ECircle : public TVLO_EBasis {
 public:
  void Load(TSReader& reader) override;
  std::int32_t Radius = 0;
  double RRadius = 0;
  std::int32_t MinRadius = 0;
  TGLBT_BaseFillParam DrawParam;
};

class TVLO_EEllipse : public TVLO_EBaseEllipse {
 public:
  void Load(TSReader& reader) override;
  TGLBT_BaseFillParam DrawParam;
};

class TVLO_ESymbol : public TVLO_EBaseEllipse {
 public:
  void Load(TSReader& reader) override;
  TGLBT_SymbolParam DrawParam;
};

class TVLO_ERectangle : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TGLBT_BaseFillParam DrawParam;
};

class TVLO_ELine : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TGLBT_BaseLineParam DrawParam;
  std::unique_ptr<TSVO_Liste> AttrDS;  // stored from graphic minor 14 on, possibly none
};

// A polyline vertex: a plain stream object, not an element.
class TVLO_EPolyPoint : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  double RX = 0;
  double RY = 0;
};

class TVLO_EPolyline : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TGLBT_BaseFillParam DrawParam;
  std::unique_ptr<TColl> PP;  // of TVLO_EPolyPoint
  std::unique_ptr<TSVO_Liste> AttrDS;
};

class TVLO_EText : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TGLBT_TextParam TextParam;
};

// Stored as the text it derives from; nothing of its own.
class TVLO_ESCText : public TVLO_EText {};

class TVLO_EPicture : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  TGLBT_PictParam PictParam;
};

class TVLO_EVarPict : public TVLO_EPicture {
 public:
  void Load(TSReader& reader) override;
  TGLPG_VarPictParam VarPictParam;
};

enum TGRFChartType : std::uint8_t { grf_EmptyChart = 0, grf_GGLChart = 1, grf_DurovChart = 2 };

struct TGRFChartParam {
  std::unique_ptr<TCTO_GDChart> GRFChart;
  TGRFChartType GRFChartType = grf_EmptyChart;  // not stored: a read chart is a GGL chart
  void Read(TSReader& reader);
};

class TVLO_EGGL : public TVLO_EPicture {
 public:
  void Load(TSReader& reader) override;
  TGRFChartParam GRFChartParam;
};

// The plain collection of a group's member elements.
class TVLO_GroupElements : public TColl {};

class TVLO_EGroup : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  bool WantSel = false;
  std::int32_t OriMinXWide = 0;  // minimum size before scaling
  std::int32_t OriMinYWide = 0;
  std::unique_ptr<TColl> TheObjects;  // the members: a TVLO_GroupElements
};

// The wrappers store nothing beyond the group; the wrapped element lies in TheObjects.
class TVLO_Rectangle : public TVLO_EGroup {};
class TVLO_Ellipse : public TVLO_EGroup {};
class TVLO_Circle : public TVLO_EGroup {};
class TVLO_Line : public TVLO_EGroup {};
class TVLO_PolyLine : public TVLO_EGroup {};
class TVLO_Text : public TVLO_EGroup {};
class TVLO_Picture : public TVLO_EGroup {};
class TVLO_Symbol : public TVLO_EGroup {};
class TVLO_DinCol : public TVLO_EGroup {};
class TVLO_Ausbau : public TVLO_EGroup {};
class TVLO_Proben : public TVLO_EGroup {};
class TVLO_SCText : public TVLO_EGroup {};
class TVLO_MSkala : public TVLO_EGroup {};
class TVLO_Grundw : public TVLO_EGroup {};
class TVLO_Sondi : public TVLO_EGroup {};
class TVLO_Sonder : public TVLO_EGroup {};
class TVLO_VarPict : public TVLO_EGroup {};
class TVLO_GGL : public TVLO_EGroup {};
class TVLO_LTable : public TVLO_EGroup {};

// The frame of a log around an object: how it finds its object and how it scales.
struct TGLPG_ProfilDP {
  std::uint8_t JoinTyp = 0;  // 0 none, 1 an object embedded in the file, 2 a database connection
  std::unique_ptr<TPJO_PrjID> ThePrjID;  // stored in place, without a type code
  std::int16_t ActLocID = 0;
  std::string ActINVID;  // from graphic minor 13 on
  TGLPG_ScaleP ScaleP;
  TGLPG_ExtScaleP ExtScaleP;  // its fields from minor 10 on, the break from 11
  std::unique_ptr<TSObject> FrameDefs;  // from minor 13 on
  void Read(TSReader& reader);
};

class TVLO_Profil : public TVLO_EGroup {
 public:
  void Load(TSReader& reader) override;
  TGLPG_ProfilDP PGParams;
  std::unique_ptr<TSVO_LOCOBJ> TheSV;  // the embedded location object, or none
};

class TVLO_PGElement : public TVLO_EBaseRectangle {
 public:
  void Load(TSReader& reader) override;
  bool FirstPSet = false;
  TRect32 InnRect;             // the column's drawing rectangle
  std::int32_t GOKBeg = 0;  // vertical offset of the ground surface
};

class TVLO_EDinCol : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_EDinColDP PGParams;
};

class TVLO_EAusbau : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_EAusbauDP PGParams;
};

class TVLO_EProben : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_EProbenDP PGParams;
};

class TVLO_EGrundW : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_EGrundwDP PGParams;
};

class TVLO_EMSkala : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_EMSkalaDP PGParams;
};

class TVLO_ESondi : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_ESondiDP PGParams;
};

class TVLO_ESonder : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_ESonderDP PGParams;
};

class TVLO_ELTable : public TVLO_PGElement {
 public:
  void Load(TSReader& reader) override;
  TGLPG_LTableParam PGParams;
};

}  // namespace varnik
