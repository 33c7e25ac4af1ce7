// Sign fills: the settings, the grid walk with its two passes, the drawing of one sign's commands
// with the clipping of cut cells, the pattern bitmap and the previews. Where signs sit in a cell
// is SignFillPlacement's.
#include "graphics/signs/SignFill.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <exception>
#include <optional>

#include "core/util/MathFunctions.h"
#include "core/util/SignRecords.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFillPlacement.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {
std::atomic<bool> GClipRegionSetting{true};
}  // namespace

bool ClipRegionSetting() { return GClipRegionSetting.load(); }

bool SetClipRegionSettingForTest(bool On) { return GClipRegionSetting.exchange(On); }

TSignCellSize SignFillCellSize(const TGClass_SignLib& Lib, TDrawSign& TheDrawSign) {
  const std::int32_t count = std::min<std::int32_t>(TheDrawSign.MainSignC, 4);
  for (std::int32_t i = 0; i < count; ++i) {
    const TSignQ q = TheDrawSign.MainSign[i];
    const TGClass_BasicSign* sign = q.Index >= 1 ? Lib.GetSignByNumber(q.Index) : nullptr;
    if (sign == nullptr) break;
    if (sign->SignType() == SgnWA || sign->SignType() == SgnWB) {
      TheDrawSign.MainSign[0] = {q.Index, 1};
      TheDrawSign.MainSignC = 1;
      return {sign->SignHWide(), sign->SignVWide()};
    }
  }
  return {};
}

namespace {

bool IsCellBased(TSgnDrawType Type) { return Type == Sgn1A || Type == Sgn1B || Type == SgnWA || Type == SgnWB; }

std::int32_t ToRegionUnit(std::int64_t World, std::int32_t SHFactor) {
  return RoundHalfEvenInt32(static_cast<double>(World) / SHFactor);
}

// Step 6: cells of narrow areas drawn smaller.
std::int32_t ShrinkFactor(std::int32_t Size, bool WithFourSign) {
  if (WithFourSign) {
    if (Size >= 10 && Size <= 24) return 3;
    if (Size >= 25 && Size <= 49) return 2;
    return 1;
  }
  return Size >= 10 && Size <= 29 ? 2 : 1;
}

// A sign's draw commands as plain values, each list read from its items when a fill first draws
// it: a fill places the same few signs up to twelve times in every cell, and reading each
// command's items per placement was about a third of recording a page of signs. Lists are read
// on first use: most fills of a log are a cell or two, and reading the unused lists would cost
// more than it saves.
struct TPlainCommand {
  TSymDrawType Type = SymNull;
  std::vector<TPoint32> Points;
  std::int32_t Radius = 0;  // the circle's second X
};

struct TPreparedSign {
  const TGClass_BasicSign* Sign = nullptr;
  bool CellBased = false;
  TRect32 Ext;
  // By list (0 to 2), then by pass (0: the empty list, 1: the fill list); empty until read.
  std::array<std::array<std::optional<std::vector<TPlainCommand>>, 2>, TGClass_BasicSign::kCommandListCount> Commands;
  bool ExtRead = false;

  const std::vector<TPlainCommand>& CommandList(std::int32_t List, std::int32_t Pass) {
    std::optional<std::vector<TPlainCommand>>& plain = Commands[List][Pass];
    if (!plain) plain = ReadCommands(Sign->GetCommands(List, Pass == 1));
    return *plain;
  }
  const TRect32& Extent() {
    if (!ExtRead) {
      if (const TGClass_IntRectangle* ext = Sign->DrawExt()) Ext = ext->Rect();
      ExtRead = true;
    }
    return Ext;
  }

  static std::vector<TPlainCommand> ReadCommands(const TGClass_BasicDrawCommands* Commands) {
    std::vector<TPlainCommand> plain;
    if (Commands == nullptr) return plain;
    for (std::int32_t i = 0; i < Commands->Count(); ++i) {
      const TGClass_BasicDrawCommand& command = *Commands->Command(i);
      TPlainCommand c;
      c.Type = command.CommandType();
      for (std::int32_t k = 0; k < command.PointCount(); ++k) c.Points.push_back({command.PointX(k), command.PointY(k)});
      c.Radius = command.PointX(1);
      plain.push_back(std::move(c));
    }
    return plain;
  }
};

TPreparedSign PrepareSign(const TGClass_BasicSign& Sign) {
  TPreparedSign prepared;
  prepared.Sign = &Sign;
  prepared.CellBased = IsCellBased(Sign.SignType());
  return prepared;
}

// Steps 1 to 4 and step 11's signs of a cell for one record: its cell, its main signs as the
// cell size left them, and the cell's signs in drawing order with their placements.
struct TCellPlan {
  TSignCellSize Cell;
  std::array<TSignQ, 4> Main{};
  std::uint8_t MainC = 0;
  bool Draws = false;  // any main, sub or additional sign to draw
  struct TCellSign {
    TPreparedSign* Sign = nullptr;  // the cache's
    std::vector<TSignPlacement> Placements;
  };
  std::vector<TCellSign> Signs;
};

// What a plan depends on: the record's signs (not its colours) and the sub signs' width limit.
struct TCellPlanKey {
  std::array<TSignQ, 4> Main{};
  std::uint8_t MainC = 0;
  TSignQ Sub{};
  std::array<std::int32_t, 4> Add{};
  std::int32_t AddC = 0;
  std::int32_t MaxXWide = 0;

  TCellPlanKey(const TDrawSign& S, std::int32_t AMaxXWide)
      : Main(S.MainSign), MainC(S.MainSignC), Sub(S.SubSign), Add(S.AddSign), AddC(S.AddSignC), MaxXWide(AMaxXWide) {}
  bool operator==(const TCellPlanKey& Other) const {
    const auto same = [](const TSignQ& a, const TSignQ& b) { return a.Index == b.Index && a.Quantity == b.Quantity; };
    return MainC == Other.MainC && AddC == Other.AddC && MaxXWide == Other.MaxXWide && same(Sub, Other.Sub) &&
           Add == Other.Add && std::equal(Main.begin(), Main.end(), Other.Main.begin(), same);
  }
};

// Plans beyond this many are dropped all at once: a drawing of many distinct records must not
// grow the cache without bound, and a linear look-up stays short.
constexpr std::size_t kMaxCellPlans = 64;

}  // namespace

struct TSignFillCache::TData {
  const TGClass_SignLib* Lib = nullptr;
  // Stable addresses: the plans point at them.
  std::vector<std::unique_ptr<TPreparedSign>> Signs;
  std::vector<std::pair<TCellPlanKey, std::unique_ptr<TCellPlan>>> Plans;

  // The plan of S for this fill's library, made on first use.
  const TCellPlan& PlanFor(const TGClass_SignLib& ALib, const TDrawSign& S, std::int32_t MaxXWide) {
    if (Lib != &ALib) {
      Plans.clear();
      Signs.clear();
      Lib = &ALib;
    }
    const TCellPlanKey key(S, MaxXWide);
    for (const auto& [k, plan] : Plans)
      if (k == key) return *plan;
    if (Plans.size() >= kMaxCellPlans) Plans.clear();
    Plans.emplace_back(key, MakePlan(S, MaxXWide));
    return *Plans.back().second;
  }

 private:
  TPreparedSign* Prepared(const TGClass_BasicSign& Sign) {
    for (const auto& prepared : Signs)
      if (prepared->Sign == &Sign) return prepared.get();
    Signs.push_back(std::make_unique<TPreparedSign>(PrepareSign(Sign)));
    return Signs.back().get();
  }

  std::unique_ptr<TCellPlan> MakePlan(TDrawSign S, std::int32_t MaxXWide) {
    auto plan = std::make_unique<TCellPlan>();
    plan->Cell = SignFillCellSize(*Lib, S);
    plan->Main = S.MainSign;
    plan->MainC = S.MainSignC;
    const std::vector<TMainEntry> main = MainEntries(*Lib, S);
    std::int32_t subCode = 0;
    const TSignQ sub = S.SubSign;
    if (const TGClass_BasicSign* s = sub.Index >= 1 ? Lib->GetSignByNumber(sub.Index) : nullptr) {
      const TSgnDrawType type = s->SignType();
      if ((type == Sgn12a || type == Sgn12b || type == Sgn12c) && (sub.Quantity == 1 || sub.Quantity == 2)) {
        subCode = sub.Quantity == 1 ? 16 : 17;
      }
    }
    const std::int32_t addCount = std::clamp<std::int32_t>(S.AddSignC, 0, 4);
    plan->Draws = !main.empty() || subCode != 0 || addCount != 0;
    if (!plan->Draws) return plan;
    const std::array<TPoint32, 6> subTable = ShiftedSubSignTable(MaxXWide);
    const auto add = [&](const TGClass_BasicSign& Sign, std::vector<TSignPlacement> Placements) {
      plan->Signs.push_back({Prepared(Sign), std::move(Placements)});
    };
    for (const TMainEntry& e : main) {
      const TGClass_BasicSign* sign = Lib->GetSignByNumber(e.Number);
      add(*sign, SignPlacements(sign->SignType(), e.Code, S.AddSignC, subTable));
    }
    if (subCode != 0) {
      const TGClass_BasicSign* sign = Lib->GetSignByNumber(S.SubSign.Index);
      add(*sign, SignPlacements(sign->SignType(), subCode, S.AddSignC, subTable));
    }
    for (std::int32_t a = 1; a <= addCount; ++a) {
      const TGClass_BasicSign* sign = Lib->GetSignByNumber(S.AddSign[a - 1]);
      if (sign != nullptr) add(*sign, AddSignPlacements(sign->SignType(), a, S.AddSignC));
    }
    return plan;
  }
};

TSignFillCache::TSignFillCache() : FData(std::make_unique<TData>()) {}
TSignFillCache::~TSignFillCache() = default;

namespace {

// Everything one fill needs while it walks the grid.
class TSignFiller {
 public:
  TSignFiller(TDeviceContext* DC, const TGClass_SignLib& Lib, const TRegion& Region, const TDrawSign& S,
              std::int32_t SHFactor, std::int32_t MaxXWide, TG_Varnik* ParentIO, TSignFillCache::TData& Cache)
      : FDC(DC), FLib(Lib), FRegion(Region), FSign(S), FSHFactor(SHFactor), FMaxXWide(MaxXWide),
        FParentIO(ParentIO), FCache(Cache) {}

  // Steps 1 to 6; false when nothing is to be drawn.
  bool Prepare(bool AutoScaleSign) {
    FPlan = &FCache.PlanFor(FLib, FSign, FMaxXWide);
    FCellW = FPlan->Cell.Width;
    FCellH = FPlan->Cell.Height;
    if (!FPlan->Draws) return false;
    if (FRegion.IsEmpty()) return false;
    FBox = FRegion.BoundingBox();
    FCellRW = FCellW / FSHFactor;
    FCellRH = FCellH / FSHFactor;
    // A cell under one region unit leaves nothing to divide by.
    if (FCellRW <= 0 || FCellRH <= 0) return false;
    FColumns = std::abs(std::int64_t{FBox.right} - FBox.left - 1) / FCellRW + 1;
    FRows = std::abs(std::int64_t{FBox.bottom} - FBox.top - 1) / FCellRH + 1;
    if (FColumns * FRows > kMaxSignFillCells) throw EVarnikError::CreateResFmt(kForeignErrorID, {"sign fill grid"});
    if (AutoScaleSign) ChooseShrink();
    return true;
  }

  void SetLayer(std::uint8_t Layer) { FLayer = Layer; }
  void SetOutline(const TGClass_SignOutLine* Outline) { FOutline = Outline; }

  // Step 11 for one pass (0: the empty lists, 1: the fill lists).
  void DrawPass(const TWO_System& World, std::int32_t Pass) {
    FPass = Pass;
    for (std::int64_t row = 0; row < FRows; ++row) {
      for (std::int64_t column = 0; column < FColumns; ++column) {
        const std::int32_t rx = static_cast<std::int32_t>(FBox.left + column * FCellRW);
        const std::int32_t ry = static_cast<std::int32_t>(FBox.top + row * FCellRH);
        const TRegionOverlap overlap = FRegion.Test({rx, ry, rx + FCellRW, ry + FCellRH});
        if (overlap == TRegionOverlap::Outside) continue;
        FCut = overlap == TRegionOverlap::Partly;
        DrawCell(World, {rx * FSHFactor, ry * FSHFactor});
      }
    }
  }

 private:
  // Every main sign of the record counts, drawn or not: one that no placement draws still keeps
  // the cell at full size (cell-based) or chooses the thirds (Sgn4).
  void ChooseShrink() {
    bool withFour = false;
    const std::int32_t count = std::min<std::int32_t>(FPlan->MainC, 4);
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t number = FPlan->Main[i].Index;
      const TGClass_BasicSign* sign = number >= 1 ? FLib.GetSignByNumber(number) : nullptr;
      if (sign == nullptr) continue;
      if (IsCellBased(sign->SignType())) return;
      if (sign->SignType() == Sgn4) withFour = true;
    }
    const std::int64_t w = (std::int64_t{FBox.right} - FBox.left) * FSHFactor;
    const std::int64_t h = (std::int64_t{FBox.bottom} - FBox.top) * FSHFactor;
    auto factor = [&](std::int64_t size) {
      return ShrinkFactor(static_cast<std::int32_t>(std::clamp<std::int64_t>(size, -1, 1000)), withFour);
    };
    FShrinkH = factor(w);
    FShrinkV = factor(h);
  }

  void DrawCell(const TWO_System& World, TPoint32 Origin) {
    FOrigin = Origin;
    std::optional<TWO_System> cellWorld;
    if (FShrinkH > 1 || FShrinkV > 1 || FCellW != kSignCellUnits || FCellH != kSignCellUnits) {
      const double x = Origin.x;
      const double y = Origin.y;
      cellWorld.emplace(x, y, x + FCellW, y + FCellH, World.ConWX(x), World.ConWY(y),
                        World.ConWX(x + FCellW / FShrinkH), World.ConWY(y + FCellH / FShrinkV), false, UnFit);
    }
    FWorld = cellWorld ? &*cellWorld : &World;
    for (const TCellPlan::TCellSign& cellSign : FPlan->Signs) {
      for (const TSignPlacement& p : cellSign.Placements) DrawSign(*cellSign.Sign, p);
    }
    FWorld = nullptr;
  }

  void DrawSign(TPreparedSign& Sign, const TSignPlacement& P) {
    if (P.List < 0 || P.List >= TGClass_BasicSign::kCommandListCount) return;
    const std::vector<TPlainCommand>& commands = Sign.CommandList(P.List, FPass == 1 ? 1 : 0);
    if (commands.empty()) return;
    if (FCut && !Sign.CellBased && !CentredSignInside(Sign.Extent(), P.At)) return;
    const TPoint32 origin{FOrigin.x + P.At.x, FOrigin.y + P.At.y};
    for (const TPlainCommand& command : commands) DrawCommand(command, origin, P.Half, FCut && Sign.CellBased);
  }

  // Step 12 for centred signs: the extent at the position, shrunk with the cell. A shrunk cell
  // widens all four sides by one unit, the unshrunk axis too: div may cut the extent short.
  bool CentredSignInside(const TRect32& ext, TPoint32 At) const {
    const std::int32_t widen = FShrinkH > 1 || FShrinkV > 1 ? 1 : 0;
    const std::int64_t x = std::int64_t{FOrigin.x} + At.x / FShrinkH;
    const std::int64_t y = std::int64_t{FOrigin.y} + At.y / FShrinkV;
    return WorldBoxInside(x + ext.left / FShrinkH - widen, y + ext.top / FShrinkV - widen,
                          x + ext.right / FShrinkH + widen, y + ext.bottom / FShrinkV + widen);
  }

  bool WorldBoxInside(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) const {
    TRect32 box{ToRegionUnit(Left, FSHFactor), ToRegionUnit(Top, FSHFactor), ToRegionUnit(Right, FSHFactor),
                ToRegionUnit(Bottom, FSHFactor)};
    if (box.right == box.left) ++box.right;
    if (box.bottom == box.top) ++box.bottom;
    return FRegion.Test(box) == TRegionOverlap::Inside;
  }

  // Step 13, with step 12's command test for cell-based signs in cut cells.
  void DrawCommand(const TPlainCommand& Command, TPoint32 Origin, bool Half, bool Clip) {
    const TSymDrawType type = Command.Type;
    if (type == SymNull || Command.Points.empty()) return;
    auto scaled = [&](std::int32_t v) { return Half ? RoundHalfEvenInt32(v / 2.0) : v; };
    std::vector<TPoint32>& points = FPoints;
    points.clear();
    for (const TPoint32 q : Command.Points) points.push_back({Origin.x + scaled(q.x), Origin.y + scaled(q.y)});
    const std::int32_t radius = type == SymCircle ? scaled(Command.Radius) : 0;
    if (type == SymLine) {
      if (points.size() < 2) return;
      if (Clip) {
        DrawClippedLine(points[0], points[1]);
      } else {
        DrawLine(points[0], points[1]);
      }
      return;
    }
    if (Clip && !CommandInside(type, points, radius)) return;
    const TWO_System& world = *FWorld;
    auto p = [&](std::size_t i) { return i < points.size() ? points[i] : TPoint32{}; };
    switch (type) {
      case SymEllipse: FOutline->MakeEllipse(FDC, FParentIO, world, FLayer, p(0), p(1)); break;
      case SymRectangle:
        FOutline->MakeRectangle(FDC, FParentIO, world, FLayer, p(0).x, p(0).y, p(1).x, p(1).y, FPass == 1);
        break;
      case SymPoly: {
        auto poly = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
        for (const TPoint32 q : points) poly->AddPoint(q.x, q.y, q.x, q.y, false);
        FOutline->MakePoly(FDC, FParentIO, world, FLayer, *poly, FPass == 1);
        break;
      }
      case SymCircle: FOutline->MakeCircle(FDC, FParentIO, world, FLayer, p(0).x, p(0).y, radius, FPass == 1); break;
      case SymArc:
      case SymChord:
      case SymPie:
        // The outline line's routine: only arcs reach the export model.
        if (points.size() >= 4) {
          FOutline->OutLine()->MakeArcChordPie(FDC, FParentIO, world, FLayer, type, p(0).x, p(0).y, p(1).x, p(1).y,
                                               p(2).x, p(2).y, p(3).x, p(3).y);
        }
        break;
      default: break;
    }
  }

  bool CommandInside(TSymDrawType Type, const std::vector<TPoint32>& P, std::int32_t Radius) const {
    std::int64_t left, top, right, bottom;
    if (Type == SymCircle) {
      left = std::int64_t{P[0].x} - Radius;
      right = std::int64_t{P[0].x} + Radius;
      top = std::int64_t{P[0].y} - Radius;
      bottom = std::int64_t{P[0].y} + Radius;
    } else {
      left = right = P[0].x;
      top = bottom = P[0].y;
      for (const TPoint32 q : P) {
        left = std::min<std::int64_t>(left, q.x);
        right = std::max<std::int64_t>(right, q.x);
        top = std::min<std::int64_t>(top, q.y);
        bottom = std::max<std::int64_t>(bottom, q.y);
      }
    }
    return WorldBoxInside(left - 2, top - 2, right + 2, bottom + 2);
  }

  void DrawLine(TPoint32 From, TPoint32 To) {
    if (FParentIO != nullptr) {
      GRFIO_AddLine(*FOutline->OutLine(), FParentIO, FLayer, From.x, From.y, To.x, To.y);
    } else if (FDC != nullptr) {
      TGClass_Line::MakeLine(*FDC, *FWorld, From.x, From.y, To.x, To.y);
    }
  }

  // Step 14: the line's points by the midpoint rule, both ends included, cut into runs of points
  // inside the region.
  void DrawClippedLine(TPoint32 From, TPoint32 To) {
    std::vector<TPoint32> walk = BresenhamRun(From, To);
    walk.push_back(To);
    const bool straight = From.x == To.x || From.y == To.y;
    bool inRun = false;
    TPoint32 runStart;
    TPoint32 runEnd;
    for (const TPoint32 q : walk) {
      const bool inside = FRegion.Contains({ToRegionUnit(q.x, FSHFactor), ToRegionUnit(q.y, FSHFactor)});
      if (inside) {
        if (!inRun) runStart = q;
        inRun = true;
        runEnd = q;
      } else if (inRun) {
        DrawRun(runStart, runEnd, straight);
        inRun = false;
      }
    }
    if (inRun) DrawRun(runStart, runEnd, straight);
  }

  void DrawRun(TPoint32 First, TPoint32 Last, bool Straight) {
    if (FParentIO != nullptr) {
      GRFIO_AddLine(*FOutline->OutLine(), FParentIO, FLayer, First.x, First.y, Last.x, Last.y);
      return;
    }
    if (FDC == nullptr) return;
    const TWO_System& world = *FWorld;
    const TPoint32 a{world.ConWX(First.x), world.ConWY(First.y)};
    TPoint32 b{world.ConWX(Last.x), world.ConWY(Last.y)};
    // Lines leave out their last pixel: a straight run ends one pixel to the right, a diagonal
    // one a pixel further on.
    if (Straight) {
      b.x += 1;
    } else {
      b.x += b.x > a.x ? 1 : (b.x < a.x ? -1 : 0);
      b.y += b.y > a.y ? 1 : (b.y < a.y ? -1 : 0);
    }
    FDC->MoveTo(a.x, a.y);
    FDC->LineTo(b.x, b.y);
  }

  TDeviceContext* FDC;
  const TGClass_SignLib& FLib;
  const TRegion& FRegion;
  TDrawSign FSign;
  std::int32_t FSHFactor;
  std::int32_t FMaxXWide;
  TG_Varnik* FParentIO;
  TSignFillCache::TData& FCache;
  const TCellPlan* FPlan = nullptr;
  const TGClass_SignOutLine* FOutline = nullptr;
  std::uint8_t FLayer = 0;

  std::int32_t FCellW = kSignCellUnits;
  std::int32_t FCellH = kSignCellUnits;
  TRect32 FBox;
  std::int32_t FCellRW = 0;
  std::int32_t FCellRH = 0;
  std::int64_t FColumns = 0;
  std::int64_t FRows = 0;
  std::int32_t FShrinkH = 1;
  std::int32_t FShrinkV = 1;

  std::vector<TPoint32> FPoints;  // the command's points at their place, reused

  std::int32_t FPass = 0;
  bool FCut = false;
  TPoint32 FOrigin;
  const TWO_System* FWorld = nullptr;
};

// The outline the fill's figures are made with, one per thread: a page fills hundreds of areas,
// and the colour is all that differs between them. Setting it writes several items, so it is
// set only when it changes: a log's fills are mostly of one sign colour.
const TGClass_SignOutLine& SolidOutline(std::int32_t Color) {
  thread_local std::unique_ptr<TGClass_SignOutLine> tOutline;
  thread_local std::int32_t tColor = 0;
  if (!tOutline) {
    tOutline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  } else if (tColor == Color) {
    return *tOutline;
  }
  tOutline->SetSolidSingleColor(Color);
  tColor = Color;
  return *tOutline;
}

void Fill(TDeviceContext* DrawDC, const TWO_System& World, const TRegion& FiRgn, const TGClass_SignLib& Lib,
          const TDrawSign& S, bool WhiteToHollow, bool AutoScaleSign, std::int32_t PenWidth, std::int32_t SHFactor,
          std::int32_t MaxXWide, TG_Varnik* ParentIO, TSignFillCache* Cache) {
  if (SHFactor <= 0) return;
  std::optional<TSignFillCache> own;
  TSignFillCache& cache = Cache != nullptr ? *Cache : own.emplace();
  TSignFiller filler(ParentIO != nullptr ? nullptr : DrawDC, Lib, FiRgn, S, SHFactor, MaxXWide, ParentIO,
                     cache.Data());
  if (!filler.Prepare(AutoScaleSign)) return;
  filler.SetOutline(&SolidOutline(static_cast<std::int32_t>(S.SignColor)));
  if (ParentIO != nullptr) {
    if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(ParentIO)) {
      filler.SetLayer(group->GrfExpBaseInfo()->Layer());
    }
    filler.DrawPass(World, 0);
    filler.DrawPass(World, 1);
    return;
  }
  if (DrawDC == nullptr) return;
  const TSavedDeviceState state(DrawDC);
  const TColorRef signColor = static_cast<TColorRef>(S.SignColor);
  DrawDC->SelectPen(CreatePen({PS_SOLID, std::max(PenWidth, 0), signColor, {}}));
  DrawDC->SelectBrush(S.Transparent ? CreateHollowBrush()
                                    : CreateColorBrush(static_cast<TColorRef>(S.BackColor), WhiteToHollow));
  filler.DrawPass(World, 0);
  DrawDC->SelectBrush(CreateSolidBrush(signColor));
  filler.DrawPass(World, 1);
}

}  // namespace

void FillWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TRegion& FiRgn, const TGClass_SignLib& Lib,
                   const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign, std::int32_t PenWidth,
                   std::int32_t SHFactor, std::int32_t MaxXWide, TG_Varnik* ParentIO, TSignFillCache* Cache) {
  try {
    Fill(DrawDC, World, FiRgn, Lib, TheDrawSign, WhiteToHollow, AutoScaleSign, PenWidth, SHFactor, MaxXWide,
         ParentIO, Cache);
  } catch (const std::exception&) {
    // Deliberately quiet: a failed fill ends, what it drew stays, as all drawing does.
  }
}

void FillRectWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TRect32& FiRect,
                       const TGClass_SignLib& Lib, const TDrawSign& TheDrawSign, bool WhiteToHollow,
                       bool AutoScaleSign, std::int32_t PenWidth, std::int32_t SHFactor, std::int32_t MaxXWide,
                       TG_Varnik* ParentIO, TSignFillCache* Cache) {
  FillWithHatch(DrawDC, World, TRegion::FromRect(FiRect), Lib, TheDrawSign, WhiteToHollow, AutoScaleSign, PenWidth,
                SHFactor, MaxXWide, ParentIO, Cache);
}

std::shared_ptr<TBitmap> CreateSignBitmap(TDeviceContext* /*DrawDC*/, const TWO_System& World,
                                          const TGClass_SignLib* Lib, const TDrawSign& TheS, bool WhiteToHollow,
                                          bool AutoScaleSign, std::int32_t MaxXWide, std::int32_t& WMRastH,
                                          std::int32_t& WMRastV) {
  WMRastH = 0;
  WMRastV = 0;
  try {
    TDrawSign sign = TheS;
    const TSignCellSize cell = Lib != nullptr ? SignFillCellSize(*Lib, sign) : TSignCellSize{};
    const std::int32_t width = std::max(std::abs(World.ConWX(cell.Width) - World.ConWX(0)), 1);
    const std::int32_t height = std::max(std::abs(World.ConWY(cell.Height) - World.ConWY(0)), 1);
    // A zoomed transform could ask for any size: above the device's limit it is a failed bitmap.
    CheckRasterSize(width, height);
    TRasterContext raster(width, height);
    {
      TBrushSelection brush(raster, CreateSolidBrush(static_cast<TColorRef>(TheS.BackColor)));
      raster.Rectangle(-1, -1, width + 1, height + 1);
    }
    if (Lib != nullptr && width > 2) {
      const TWO_System cellWorld(0, 0, cell.Width, cell.Height, 0, 0, width - 1, height - 1, false, UnFit);
      FillRectWithHatch(&raster, cellWorld, {0, 0, cell.Width, cell.Height}, *Lib, sign, WhiteToHollow, AutoScaleSign,
                        0, 1, MaxXWide, nullptr);
    }
    auto bitmap = std::make_shared<TBitmap>(raster.Image());
    WMRastH = width;
    WMRastV = height;
    return bitmap;
  } catch (const std::exception&) {
    return nullptr;
  }
}

namespace {

void FillDestRect(TDeviceContext& DC, const TRect32& Rect, TColorRef Color) {
  DC.FillRegion(std::make_shared<const TRegion>(TRegion::FromRect(Rect)), CreateSolidBrush(Color));
}

// The previews map world 0 to Wide + 1 onto the rectangle and fill the square 0 to Wide.
void FillPreview(TDeviceContext& DC, const TRect32& Rect, std::int32_t Wide, const TGClass_SignLib& Lib,
                 const TDrawSign& S) {
  const TWO_System world(0, 0, Wide + 1.0, Wide + 1.0, Rect.left, Rect.top, Rect.right, Rect.bottom, false, UnFit);
  FillRectWithHatch(&DC, world, {0, 0, Wide, Wide}, Lib, S, false, true, 0, 1, 100, nullptr);
}

}  // namespace

void DrawVectorSignPreview(const TGClass_GraphicSign& AGraphicSign, const TGClass_SignLib* Lib,
                           TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t VectorWide) {
  try {
    FillDestRect(DrawDC, DestRect, AGraphicSign.Colors()->BackColor());
    if (Lib != nullptr) FillPreview(DrawDC, DestRect, VectorWide, *Lib, AGraphicSign.GetDrawSign());
  } catch (const std::exception&) {
    // Deliberately quiet, as the fill itself.
  }
}

void ShowCodeEditSign(TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t Wide, const TGClass_SignLib* Lib,
                      const TCodeEditSign& FillS) {
  try {
    const TRect32 rect{DestRect.left + 8, DestRect.top + 8, DestRect.right - 8, DestRect.bottom - 8};
    FillDestRect(DrawDC, rect, static_cast<TColorRef>(FillS.BackCol));
    if (Lib == nullptr) return;
    TDrawSign sign;
    sign.BackColor = FillS.BackCol;
    sign.SignColor = FillS.PenCol;
    const TGClass_BasicSign* first = Lib->GetSignByNumber(FillS.SignNr1);
    if (first != nullptr && (first->SignType() == SgnAddA || first->SignType() == SgnAddB)) {
      sign.AddSign[0] = FillS.SignNr1;
      sign.AddSignC = 1;
    } else if (FillS.SignNr2 != 0) {
      sign.MainSign[0] = {FillS.SignNr1, 3};
      sign.MainSign[1] = {FillS.SignNr2, 3};
      sign.MainSignC = 2;
    } else {
      sign.MainSign[0] = {FillS.SignNr1, 1};
      sign.MainSignC = 1;
    }
    FillPreview(DrawDC, rect, Wide, *Lib, sign);
  } catch (const std::exception&) {
    // Deliberately quiet, as the fill itself.
  }
}

}  // namespace varnik
