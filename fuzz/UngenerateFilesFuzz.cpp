// Fuzz target for ungenerate text files: the first byte picks the point (TIN) reader or the
// graphic's line reader, the rest is the file. Neither may take more than its bounds (8,193
// points a file or a polyline), the counters must match what was taken and the extent must hold
// every point; a point file written back reads back as many points.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/SharedRecords.h"
#include "core/util/VarnikError.h"
#include "drawings/sections/SectionTin.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"

namespace varnik {
namespace {

enum TReader : std::uint8_t { PointFile, LineFile, ReaderCount };

constexpr std::int32_t kMaxPoints = TGClass_WorldPoints3D::kMaxPointCount + 1;

std::string ScratchFile(const char* extension) {
  return GetTempFolder() + "ungenerate-fuzz-" + std::to_string(::getpid()) + extension;
}

void WriteScratch(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool InExtent(const TGL_ELM_UngResult& result, double x, double y) {
  return result.MinX <= x && x <= result.MaxX && result.MinY <= y && y <= result.MaxY;
}

void CheckPointFile(const std::string& file) {
  auto points = TG_Varnik::CreateRoot<TGClass_WorldPoints3D>();
  TGL_ELM_UngResult result;
  points->LoadFromUngenerateTin(file, result);
  if (points->Count() > kMaxPoints) FuzzFail("a point file took more points than its limit");
  if (result.PntC != points->Count()) FuzzFail("the point counter differs from the points taken");
  if (result.OverMaxPP && points->Count() != kMaxPoints) FuzzFail("points were dropped below the limit");
  for (std::int32_t i = 0; i < points->Count(); ++i) {
    const TGClass_WorldPoint3D& point = *points->Point(i);
    // NaN and infinite numbers do not come from the digits a line may hold.
    if (!InExtent(result, point.X(), point.Y())) FuzzFail("a point lies outside the extent read");
  }
  TStringList lines;
  points->SaveToUngenerateTin(lines, true);
  WriteScratch(file, lines.Text());
  const std::int32_t count = points->Count();
  points->LoadFromUngenerateTin(file, result);
  if (points->Count() != count) FuzzFail("a written point file reads back another number of points");
}

void CheckLineFile(const std::string& file) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects& objects = *graphic->GraphicObjects();
  TGL_ELM_UngResult result;
  graphic->OBJECTS_LoadUngenerateLin(objects, file, 1, result);
  std::int32_t vertices = 0;
  for (std::int32_t i = 0; i < objects.Count(); ++i) {
    const auto* polyLine = dynamic_cast<const TGClass_DrawPolyLine*>(objects.CollectionItemClass(i));
    if (polyLine == nullptr) FuzzFail("the line reader made another element than a polyline");
    const TGClass_PolyPoints& points = *polyLine->PolyPoints();
    if (points.Count() > kMaxPoints) FuzzFail("a polyline took more vertices than its limit");
    vertices += points.Count();
    for (std::int32_t k = 0; k < points.Count(); ++k) {
      if (!InExtent(result, points.PointAt(k)->RX(), points.PointAt(k)->RY()))
        FuzzFail("a vertex lies outside the extent read");
    }
  }
  if (vertices != result.PntC) FuzzFail("the vertex counter differs from the vertices taken");
  if (result.PolyC > objects.Count()) FuzzFail("more polylines ended than were made");
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  (void)RealClassIDs();
  if (size == 0) return;
  const std::string file = ScratchFile(".txt");
  WriteScratch(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    if (data[0] % ReaderCount == PointFile) CheckPointFile(file);
    else CheckLineFile(file);
  } catch (const EVarnikError&) {
    FuzzFail("a file that exists raised an error");
  }
  std::remove(file.c_str());
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  std::vector<std::string> seeds;
  std::string points = "1 350012.25 560045.5 123.75\r\n2 3.5D+05 5.6D+05 1.2D+02\r\n3 1 2\r\n4 1 2-3 4\r\nEND\r\n";
  seeds.push_back(std::string(1, PointFile) + points);
  std::string many;
  for (int i = 1; i <= 8200; ++i) many += std::to_string(i) + " " + std::to_string(i) + ".5 -" + std::to_string(i) + " 3\n";
  seeds.push_back(std::string(1, PointFile) + many + "END\n");
  seeds.push_back(std::string(1, LineFile) + "1\n0.00000 0.00000\n100.5 2.5E+01\nEND\n7 8 9\n1D+02 5\n3 4\nEND\nEND\n");
  seeds.push_back(std::string(1, LineFile) + "1\n" + many.substr(0, 4000) + "end\n\n-.5 +3\nEND\n");
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
