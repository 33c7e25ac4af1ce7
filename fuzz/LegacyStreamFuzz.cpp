// Fuzz target for legacy stream objects: the first byte picks a top-level class of the older
// files and the string mode it is read in, the rest is its stream after the type code. Reading
// succeeds or raises the reader's error; nothing may crash, leak or allocate without bound.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "fuzz/FuzzSupport.h"
#include "legacy/LegacyStreamClasses.h"

namespace varnik {
namespace {

// The classes that begin an older file (or a blob): definitions, location object, masks,
// dictionaries, measurement description, data-type options, comparison lists, methods,
// queries, filters, document tree, the plain collection; then graphic, layout list, section and
// site-plan scenes, symbol and sign libraries and user palettes. New codes go at the end, so that
// a pick byte keeps its class (at most 32).
constexpr std::uint16_t kTopLevelCodes[] = {2081, 2000, 2083, 2022, 2051, 2049, 2104, 2125, 2109, 2129, 3606, 3613,
                                            2006, 2008, 2094, 3555, 50,   3000, 3006, 3101, 3109, 1605, 1607, 1616};

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  RegisterLegacyStreamClasses();
  const std::uint16_t code = kTopLevelCodes[(data[0] & 0x1F) % std::size(kTopLevelCodes)];
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(code & 0xFF), static_cast<std::uint8_t>(code >> 8)};
  bytes.insert(bytes.end(), data + 1, data + size);
  TVarnikStream stream(std::move(bytes));
  TSReader reader(stream);
  reader.StreamStringMode = static_cast<std::uint8_t>((data[0] >> 5) % 3);
  TStringList cyrillicDataTypes;
  reader.CyrillicDataTypes = &cyrillicDataTypes;
  try {
    reader.Get();
  } catch (const std::exception&) {
    // A damaged stream is refused; the reader's bounds keep it from crashing.
  }
  if (reader.StreamStringMode != (data[0] >> 5) % 3) FuzzFail("a read left its string mode changed");
}

// An embedded header of the identifier, version major.minor, then the body.
std::string Seed(std::uint8_t pick, const std::string& identifier, std::uint8_t major, std::uint8_t minor,
                 const std::string& body) {
  std::string seed(1, static_cast<char>(pick));
  seed += {static_cast<char>(identifier.size()), '\0'};
  seed += identifier;
  seed += {static_cast<char>(major), static_cast<char>(minor)};
  return seed + body;
}

// A layout list's fields after its header: one empty graphic of 0.18 in the list, then empty
// groups, reports and images.
std::string LayoutListBody(const std::string& zeros) {
  std::string graphic = Seed(0, "Varnik20-CADGRF", 0, 18, zeros).substr(1);
  std::string body("\0\x32\0\x01\0\0\0\xB8\x0B", 9);  // CodeWord1, a collection of one, code 3000
  return body + graphic + zeros;
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::string zeros(64, '\0');
  const std::vector<std::string> seeds = {
      Seed(0, "Varnik20-LTPDEF", 1, 0, zeros),     Seed(1, "Varnik20-LOCOBJ", 0, 0, zeros),
      Seed(4, "Varnik20-DICREG", 1, 0, zeros),     Seed(5, "Varnik20-DICSTM", 1, 2, zeros),
      Seed(6, "Varnik20-INVDEF", 1, 3, zeros),     Seed(10, "Varnik30-LOCMESQUERY", 2, 0, zeros),
      Seed(11, "Varnik-VLQOBJECT", 7, 0, zeros),   Seed(14, "Varnik-ADCSTRUC", 1, 0, zeros),
      std::string("\x10\x01\0\0\0\x32\0", 7),  // a collection holding a collection
      // An empty graphic (zeros read as no elements, layers or sections), the same with 16-bit
      // fields, a layout list holding one, scene lists, symbol and sign libraries and palettes.
      Seed(17, "Varnik20-CADGRF", 0, 18, zeros),   Seed(17, "Varnik20-CADGRF", 0, 9, zeros),
      Seed(18, "Varnik20-LAYLST", 0, 13, LayoutListBody(zeros)),
      Seed(19, "Varnik20-SSCENE", 0, 15, zeros),   Seed(20, "Varnik20-PSCENE", 0, 4, zeros),
      Seed(21, "Varnik20-SYMLIB", 1, 0, zeros),    Seed(22, "Varnik20-SGNLIB", 1, 1, zeros),
      Seed(23, "Varnik-USRPAL", 1, 0, zeros),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
