// Fuzz target for the sign and symbol libraries: the ASCII sign and symbol tables and the loader of
// ".SGN" and ".SYM" files. The first byte picks the reader, the rest is its input.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {
namespace {

// The values are the remainders of an input's first byte and also the byte WriteSeeds puts before
// each seed, so reordering them gives every saved input another reader. ReaderCount stays last, as
// it is the divisor.
enum TReader : std::uint8_t { SignTable, SymbolTable, SignFile, SymbolFile, ReaderCount };

void RegisterClassesOnce() {
  // The static's initialiser runs on the first call only, so every input can call this cheaply. It
  // must have run before the first CreateRoot of a library.
  [[maybe_unused]] static const bool registered = [] {
    ProvideCoreClasses();
    ProvideStyleClasses();
    ProvideSignClasses();
    RegisterVarnikClasses();
    return true;
  }();
}

// Aborts instead of throwing, so that no catch of EVarnikError in CheckInput can swallow a
// finding.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Splits at LF only; a CR stays at the end of its line. "a\nb" gives "a" and "b", "a\n" gives "a"
// and an empty line, and an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(std::move(line));
      // A moved-from string has no specified content, so it is emptied before it takes the next
      // line.
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

// The process ID keeps fuzzers running side by side from overwriting each other's file. The name
// is made once, and each input reuses it.
std::string ScratchFile() {
  static const std::string name = GetTempFolder() + "signlib-fuzz-" + std::to_string(::getpid()) + ".bin";
  return name;
}

// What loads must write a stream that loads and writes the same bytes again.
void CheckRoundTrip(TG_Varnik& object, const TVarnikClass& cls) {
  TVarnikStream first;
  object.SaveVarnikClassToStream(first);
  const std::unique_ptr<TG_Varnik> again = cls.CreateRoot();
  // Loading has to begin at the first byte of what was just saved.
  first.SetPosition(0);
  again->LoadVarnikClassFromStream(first);
  TVarnikStream second;
  again->SaveVarnikClassToStream(second);
  // Compares two saves, not the save with the input, so a reader may drop or normalise what it
  // read as long as the result is stable.
  if (first.Bytes() != second.Bytes()) Fail("a loaded library writes other bytes than its copy");
}

// Whatever a reader left, the index points only at signs of the number looked up.
void CheckSignLibrary(TGClass_SignLib& library) {
  for (std::int32_t index = 0; index < library.SignCount(); ++index) {
    const TGClass_BasicSign* sign = library.Sign(index);
    if (sign == nullptr) continue;
    const TGClass_BasicSign* found = library.GetSignByNumber(sign->SignNumber());
    // Compares numbers and not pointers: with two signs of the same number, the lookup may return
    // either.
    if (found == nullptr || found->SignNumber() != sign->SignNumber()) Fail("the sign index lost a number");
    (void)sign->SignType();
    (void)sign->HasCommands();
    (void)library.GetSignNameByIndex(index);
  }
  (void)library.GetSignIndexByNumber(-1);
  CheckRoundTrip(library, TGClass_SignLib::StaticVarnikClass());
}

// Same rules as for signs; in addition each symbol is written as CGM into a fresh list, whose
// content is not checked.
void CheckSymbolLibrary(TGClass_SymbolLib& library) {
  for (std::int32_t index = 0; index < library.SymbolCount(); ++index) {
    const TGClass_BasicSymbol* symbol = library.Symbols()->Symbol(index);
    if (symbol == nullptr) continue;
    const TGClass_BasicSymbol* found = library.GetSymbolByNumber(symbol->SymbolNumber());
    if (found == nullptr || found->SymbolNumber() != symbol->SymbolNumber()) Fail("the symbol index lost a number");
    (void)SymbolHasCommands(*symbol);
    std::vector<std::string> cgm;
    symbol->CreateCGM(cgm);
  }
  CheckRoundTrip(library, TGClass_SymbolLib::StaticVarnikClass());
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  RegisterClassesOnce();
  // With four readers, a first byte of 6 gives 2, SignFile. An input of one byte is valid and
  // hands its reader an empty body.
  const auto reader = static_cast<TReader>(data[0] % ReaderCount);
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::int32_t actZeile = 0;
  if (reader == SignTable || reader == SymbolTable) {
    const std::vector<std::string> lines = SplitLines(body);
    if (reader == SignTable) {
      auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
      try {
        library->CreateFromASCII(lines, "", 0, actZeile);
      } catch (const EVarnikError&) {
      }
      // Runs after a refused table as well: what the reader had built before it threw must still
      // be consistent.
      CheckSignLibrary(*library);
    } else {
      auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
      try {
        library->CreateFromASCII(lines, "", actZeile);
      } catch (const EVarnikError&) {
      }
      CheckSymbolLibrary(*library);
    }
    return;
  }
  {
    // The block closes the stream, so the bytes are on file before a loader opens it. Truncating
    // removes the rest of a longer earlier input.
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out << body;
  }
  try {
    // Unlike with the tables, a load that throws skips the check.
    if (reader == SignFile) {
      auto library = LoadSignLibFromFile(ScratchFile(), "FUZZ");
      CheckSignLibrary(*library);
    } else {
      auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
      library->LoadVarnikClassFromFile(ScratchFile(), true);
      CheckSymbolLibrary(*library);
    }
  } catch (const EVarnikError&) {
  }
}

std::string FileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  RegisterClassesOnce();
  const std::string signTable =
      "; signs\n[Sand#1] [TYP1C] [00FFFF]\nFullCircle=0,0,3\nSymbol3:\nArc=-5,-5,5,5,5,0,-5,0\n"
      "[Kies#2] [TYP3A] [C0C0C0] [50,50]\nPolyLine=0,0,50,50,0,50\n[Top#40000] [TYP1A] [00ff00]\nLine=0,0,1,1\n"
      "[Leer#0] [TYPNULL]";
  const std::string symbolTable = "[Cross#1]\nLine=0,0,100,100\n[Dot#2]\nFullCircle=50,50,10\n[Pie#3]\n"
                                  "FullPie=0,0,100,100,100,50,50,0\nEmpty:\nRectangle=10,10,90,90";
  // The count constructor is needed because SignTable is 0, which would end a C string at once.
  std::vector<std::string> seeds = {std::string(1, SignTable) + signTable, std::string(1, SymbolTable) + symbolTable};

  // One scratch file serves both libraries, so the first is read back before the second is saved.
  // It lies in the corpus folder and is removed before the seeds are written.
  const std::string scratch = folder + "/library.tmp";
  auto signs = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t actZeile = 0;
  signs->CreateFromASCII(SplitLines(signTable), "", 0, actZeile);
  signs->SetDescriptor("SEED");
  signs->SaveVarnikClassToFile(scratch);
  seeds.push_back(std::string(1, SignFile) + FileBytes(scratch));
  auto symbols = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  symbols->CreateFromASCII(SplitLines(symbolTable), "", actZeile);
  symbols->SetDescriptor("SEED");
  symbols->SaveVarnikClassToFile(scratch);
  seeds.push_back(std::string(1, SymbolFile) + FileBytes(scratch));
  std::remove(scratch.c_str());

  int index = 0;
  for (const std::string& seed : seeds) {
    // Each seed passes the target's own checks first; a failing one aborts before its file is
    // created.
    CheckInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    std::ofstream out(folder + "/seed" + std::to_string(index++), std::ios::binary);
    out << seed;
  }
  return 0;
}

}  // namespace varnik

#ifdef VARNIK_FUZZ_SEED_WRITER
#include "fuzz/SeedWriterMain.h"
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnik::CheckInput(data, size);
  return 0;
}
#endif
