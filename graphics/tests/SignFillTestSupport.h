// Shared by the sign-fill tests: a fixture with a sign library read from an ASCII table, drawn
// on a page whose world units are device units, and the recorded rectangles of centred signs
// read back as marks (half side and centre).
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/SignClassesTestSupport.h"

namespace varnik {

inline TDrawSign SignRecord(const std::vector<TSignQ>& Main, std::uint32_t Back = 0xFFFFFF,
                            std::uint32_t Color = 0) {
  TDrawSign s;
  for (std::size_t i = 0; i < Main.size(); ++i) s.MainSign[i] = Main[i];
  s.MainSignC = static_cast<std::uint8_t>(Main.size());
  s.BackColor = Back;
  s.SignColor = Color;
  return s;
}

// A recorded rectangle by its half side and centre (device units).
struct TMark {
  std::int32_t Half = 0;
  TPoint32 Centre;
  bool operator==(const TMark&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TMark& m) {
  return out << "{" << m.Half << ", (" << m.Centre.x << "," << m.Centre.y << ")}";
}

// World rectangles gain a pixel on the right and bottom on the device.
inline std::vector<TMark> Marks(const std::vector<TFigure>& Figures) {
  std::vector<TMark> marks;
  for (const TFigure& f : Figures) {
    if (f.Kind != TFigureKind::Rectangle) continue;
    const std::int32_t half = (f.Points[1].x - 1 - f.Points[0].x) / 2;
    marks.push_back({half, {f.Points[0].x + half, f.Points[0].y + half}});
  }
  return marks;
}

inline std::vector<TMark> At(std::int32_t Half, const std::vector<TPoint32>& Centres, TPoint32 Offset = {}) {
  std::vector<TMark> marks;
  for (const TPoint32 c : Centres) marks.push_back({Half, {c.x + Offset.x, c.y + Offset.y}});
  return marks;
}

inline std::vector<TMark> Join(std::vector<TMark> A, const std::vector<TMark>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

class TSignFillTestBase : public TCoreClassesTest {
 protected:
  explicit TSignFillTestBase(const std::vector<std::string>& Library)
      : TCoreClassesTest(&ProvideStyleAndSignClasses) {
    LoadDataFileMessagesOnce(gstr_english);
    CreatePenStylePalette();
    CreateBrushStylePalette();
    std::int32_t line = 0;
    FLib->CreateFromASCII(Library, "", 0, line);
  }
  ~TSignFillTestBase() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // One fill of the rectangle (region units of SHFactor world units) on a fresh recording.
  std::vector<TFigure> FillRect(const TRect32& R, const TDrawSign& S, bool AutoScale = false,
                                std::int32_t MaxXWide = 100, std::int32_t SHFactor = 1) const {
    TRecordingContext dc(1000, 1000);
    FillRectWithHatch(&dc, FWorld, R, *FLib, S, false, AutoScale, 0, SHFactor, MaxXWide, nullptr);
    return dc.Figures();
  }

  std::unique_ptr<TGClass_SignLib> FLib = TG_Varnik::CreateRoot<TGClass_SignLib>();
  // World units are device units.
  const TWO_System FWorld = TWO_System::CreatePage(1000, 1000);
};

}  // namespace varnik
