// The DXF pages of a graphic read by ezdxf (check_dxf_page.py), which shares no code with the
// writer: every entity the page holds, with its layer and colour index. Skipped without ezdxf.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Fills a graphic with line, circle, ellipse, rectangle and text elements, writes it as DXF and
// searches the listing of a Python script for the entities expected. Put places each element on
// layer 1, Read runs the script through RunCommand, and the test matches lines of entity, layer
// and colour index. The colours hold red in the lowest byte, so kRed is expected as index 1,
// kGreen as 3 and kBlue as 5.
constexpr TColorRef kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// Output and errors come back as one text. AStatus is written only when the pipe opened, so the
// caller starts it at a non-zero value; pclose gives 0 when the command exited with 0.
std::string RunCommand(const std::string& ACommand, int& AStatus) {
  std::string text;
  FILE* pipe = ::popen((ACommand + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  AStatus = ::pclose(pipe);
  return text;
}

class GraphicDxfToolsTest : public ::testing::Test, private TRenderingClasses {
 protected:
  template <class T>
  T* Put(const TRect32& ARect) {
    TGClass_GraphicObjects* objects = FPage.Graphic->GraphicObjects();
    T* element = objects->InsertItem(TG_Varnik::CreateWithParent<T>(objects));
    element->SetLayer(1);
    element->SetElementRectangle(ARect);
    return element;
  }
  // An empty answer means that neither interpreter could import ezdxf, which the test turns into a
  // skip. Each run overwrites the status of the probe before it, so the check sees the script's
  // own status.
  std::string Read(const fs::path& APath) {
    int status = -1;
    std::string python;
    for (const char* candidate : {"python3", "/usr/bin/python3"})
      if (RunCommand(std::string(candidate) + " -c 'import ezdxf' >/dev/null", status); status == 0) {
        python = candidate;
        break;
      }
    if (python.empty()) return {};
    const std::string text = RunCommand(python + " '" VARNIK_SOURCE_DIR "/graphics/tests/check_dxf_page.py' '" +
                                     APath.string() + "'",
                                 status);
    EXPECT_EQ(status, 0) << text;
    return text;
  }

  TTempFolder FTemp{"dxf-tools"};
  TRenderingPalettes FPalettes;
  TRenderingGraphic FPage;
};

TEST_F(GraphicDxfToolsTest, APageOfShapesAndTextsIsReadWithItsLayersAndColours) {
  auto* line = Put<TGClass_DrawLine>({100, 100, 400, 300});
  line->GetOutLine()->SetStyle(1);
  line->GetOutLine()->SetColor(kRed);
  auto* circle = Put<TGClass_DrawCircle>({1000, 500, 200, 0});
  circle->GetSignOutLine()->OutLine()->SetColor(kBlue);
  auto* ellipse = Put<TGClass_DrawEllipse>({1000, 1200, 300, 100});
  ellipse->GetSignOutLine()->OutLine()->SetColor(kGreen);
  auto* box = Put<TGClass_DrawRectangle>({200, 1500, 500, 300});
  box->GetSignOutLine()->SetBrushSign(1, kGreen);
  auto* text = Put<TGClass_DrawText>({300, 2200, 600, 60});
  // Braces and the backslash are control characters in MTEXT, so the writer has to cope with them
  // and still produce a readable entity.
  text->TextParams()->SetText("Bohrung {B1}\\2");
  text->GetFont()->SetFontName("Arial");
  text->GetFont()->SetFontColor(kBlue);
  const fs::path file = FTemp.Path() / "Plan.dxf";
  FPage.Graphic->WriteToDXF(file.string());
  const std::string read = Read(file);
  // The skip comes after the write, so WriteToDXF runs even on a machine without ezdxf.
  if (read.empty()) GTEST_SKIP() << "python3 with ezdxf is not installed (scripts/setup.sh installs python3-ezdxf)";
  EXPECT_EQ(read.substr(0, read.find('\n')), "AC1014");
  for (const char* entity : {"LINE Layer_1 1\n", "CIRCLE Layer_1 5\n", "ELLIPSE Layer_1 3\n", "HATCH Layer_1 3\n",
                             "MTEXT Layer_1 5\n"})
    EXPECT_NE(read.find(entity), std::string::npos) << entity << " in\n" << read;
  EXPECT_FALSE(fs::exists(FTemp.Path() / "Plan (2).dxf"));
}

}  // namespace
}  // namespace varnik
