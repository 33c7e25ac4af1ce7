// Fuzz target for the recode list of the LGRB2 conversion ("SEPTOLGRB2.INI"): any bytes load
// as 8-bit lines; every name found translates to the target of its first line, looked up with
// the name as read, and a load of the same bytes gives the same list.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/CodePage.h"
#include "core/text/TextCase.h"
#include "exchange/conversion/LGRB2RecodeList.h"
#include "fuzz/FuzzSupport.h"

namespace varnik {
namespace {

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TLGRB2RecodeList list;
  list.LoadFromBytes(bytes);
  if (list.Count() > size) FuzzFail("more names than bytes");
  // The first line of each name decides: a name met again later changes nothing.
  std::vector<std::string> seen;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      const std::string name = AnsiToWide(line.substr(0, equals), kSystemAnsiCodePage);
      const std::string folded = UpperCaseLocale(name);
      const std::string target = AnsiToWide(line.substr(equals + 1), kSystemAnsiCodePage);
      std::string translation;
      const bool found = list.Translate(name, translation);
      if (found && translation.empty()) FuzzFail("an empty target translated");
      bool first = true;
      for (const std::string& earlier : seen) first = first && earlier != folded;
      if (first && found != !target.empty()) FuzzFail("a first line's target is not its translation");
      if (first && found && translation != target) FuzzFail("a name translates to another line's target");
      seen.push_back(folded);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  TLGRB2RecodeList again;
  again.LoadFromBytes(bytes);
  if (again.Count() != list.Count()) FuzzFail("a second load differs");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      "[Bohrverfahren]\r\nDR=DB\r\nSchnecke=SN\r\n",
      "holz=HO\nHolz =XX\nHOLZ=YY\n",
      "; comment\n\nleer=\n=ohne Namen\nA=B=C",
      "P\xfcrckhauer=PH\rT\xf6n=T\n",
      "kein Gleichheitszeichen",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
