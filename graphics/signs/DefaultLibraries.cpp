// The small "VARNDEF" libraries: read from ASCII tables kept here, written through a temporary file.
#include "graphics/signs/DefaultLibraries.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/FileFunctions.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"

namespace varnik {

namespace {

// Enough to draw a section: a sand dot, a hatch, a gravel circle, a clay stripe, an empty fill.
// Colours are stored as the platform's colour values (blue, green, red).
const std::vector<std::string>& SmallSignTable() {
  static const std::vector<std::string> lines = {
      "; The small sign table of a new system folder",
      "[Sand#1] [TYP1C] [FFFF00]",
      "FullCircle=0,0,3",
      "[Hatch#2] [TYP1A] [C0C0C0]",
      "Line=-10,-10,10,10",
      "[Gravel#3] [TYP3A] [0080FF] [50,50]",
      "Circle=25,25,10",
      "[Clay#4] [TYP1A] [808000]",
      "Line=-10,0,10,0",
      "[Empty#0] [TYPNULL]",
  };
  return lines;
}

const std::vector<std::string>& SmallSymbolTable() {
  static const std::vector<std::string> lines = {
      "; The small symbol table of a new system folder",
      "[Cross#1]",
      "Line=0,0,100,100",
      "Line=0,100,100,0",
      "[Dot#2]",
      "FullCircle=50,50,10",
      "[Square#3]",
      "PolyLine=10,10,90,10,90,90,10,90,10,10",
      // Number 17 is the default symbol of a site plan's symbol scene: a borehole, a ring
      // round a filled centre.
      "[Borehole#17]",
      "Circle=50,50,45",
      "FullCircle=50,50,15",
      // Number 129 is the north arrow a map layout draws: a needle pointing up, half filled,
      // under an "N".
      "[North arrow#129]",
      "Line=40,18,40,2",
      "Line=40,2,60,18",
      "Line=60,18,60,2",
      "PolyLine=50,24,36,98,50,84,50,24",
      "FullPolyLine=50,24,64,98,50,84,50,24",
  };
  return lines;
}

std::string LibraryFile(std::string_view folder, std::string_view descriptor, std::string_view extension) {
  return IncludeTrailingPathDelimiter(folder) + std::string(descriptor) + std::string(extension);
}

}  // namespace

bool CreateSmallSignLibraryFile(std::string_view ASystemFolder, std::string_view ADescriptor) {
  const std::string fileName = LibraryFile(ASystemFolder, ADescriptor, kSignLibExtension);
  if (FileExists(fileName)) return false;
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t actZeile = 0;
  library->CreateFromASCII(SmallSignTable(), ADescriptor, 0, actZeile);
  library->SetDescriptor(ADescriptor);
  library->SetDisplayName(ADescriptor);
  library->SaveVarnikClassToFile(fileName);
  return true;
}

bool CreateSmallSymbolLibraryFile(std::string_view ASystemFolder, std::string_view ADescriptor) {
  const std::string fileName = LibraryFile(ASystemFolder, ADescriptor, ".SYM");
  if (FileExists(fileName)) return false;
  auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  std::int32_t actZeile = 0;
  library->CreateFromASCII(SmallSymbolTable(), ADescriptor, actZeile);
  library->SetDescriptor(ADescriptor);
  library->SetDisplayName(ADescriptor);
  library->SaveVarnikClassToFile(fileName);
  return true;
}

void CreateDefaultLibraryFiles(std::string_view ASystemFolder) {
  if (ASystemFolder.empty() || !FolderExists(ASystemFolder)) return;
  CreateSmallSignLibraryFile(ASystemFolder, kDefaultLibraryDescriptor);
  CreateSmallSymbolLibraryFile(ASystemFolder, kDefaultLibraryDescriptor);
}

}  // namespace varnik
