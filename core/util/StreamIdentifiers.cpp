// The fixed table of stream identifiers and the old class IDs of their file kinds.
#include "core/util/StreamIdentifiers.h"

#include <algorithm>

#include "core/util/ClassStream.h"

namespace varnik {

namespace {

// One constant table answers every question about a file kind. StreamIdentifiers copies its rows,
// without the old class ID, into a vector of TSTMIdf that FindStreamIdentifier searches;
// OldStreamClassIDOf reads the raw rows through FindEntry instead. ResetStreamVersionBytes takes a
// version from such a record and writes it into a reader. Both look-ups compare the full text,
// case included, and stop at the first matching row, so identifiers have to stay unique.
struct IdentifierEntry {
  const char* Id;
  std::uint8_t Hi;
  std::uint8_t Lo;
  // Not a unique key: 3000 stands for both "Varnik20-CADGRF" and "Varnik20-CADSHB", so an old ID
  // cannot be mapped back to one identifier.
  std::int16_t OldStreamClassID;
};

// Identifier, version written (major, minor), old class ID of the legacy format.
constexpr IdentifierEntry kIdentifierTable[] = {
    {"Varnik20-LOCOBJ", 1, 1, 2000},
    {"Varnik20-LTPDEF", 2, 0, 2081},
    {"Varnik20-DICREG", 2, 2, 2051},
    {"Varnik20-DICSTM", 2, 2, 2049},
    {"Varnik20-MSKREG", 2, 0, 2083},
    {"Varnik20-MASK", 6, 0, 2022},
    {"VARNIK-UGLCONFIG", 1, 0, 0},
    {"VARNIK-KORVELCONFIG", 3, 0, 0},
    {"VARNIK-ONLINEOTVERSIONS", 1, 0, 0},
    {"VARNIK-MESIMPORTCFG", 1, 0, 0},
    {"VARNIK-IMPORTOBJECTGROUPCFG", 1, 0, 0},
    {"VARNIK-GRAINCONFIG", 1, 0, 0},
    {"Varnik20-INVDEF", 2, 3, 2104},
    {"Varnik20-CompListObj", 2, 2, 2109},
    {"Varnik20-DTOPTIONS", 1, 3, 0},
    {"Varnik20-Methoden", 1, 0, 0},
    {"Varnik-MESVALEXT", 2, 0, 0},
    {"Varnik-SONFLT", 1, 1, 2008},
    {"Varnik-SolutionDesign", 2, 0, 0},
    {"VARNIK-USERSANDGROUPS", 2, 0, 0},
    {"VARNIK-UPDATES", 2, 0, 0},
    {"VARNIK-UNITSYSTEM", 3, 0, 0},
    {"VARNIK-USERUNITSYSTEM", 1, 0, 0},
    {"Varnik20-ObjectConversion", 2, 0, 0},
    {"Varnik20-VarnikXMLTemplateConfiguration", 3, 0, 0},
    {"Varnik20-VarnikXMLDocumentTemplate", 1, 0, 0},
    {"Varnik-VarnikCxUserView", 1, 0, 0},
    {"Varnik-SystemConfig", 1, 0, 0},
    {"Varnik20-VarnikEmbeddedGISMap", 6, 0, 0},
    {"Varnik-VarnikEmbeddedGISInterpolation", 1, 0, 0},
    {"Varnik-VarnikEmbeddedGISGeometry", 2, 0, 0},
    {"Varnik-VarnikEmbeddedGISProcess", 1, 0, 0},
    {"Varnik20-InterpolationExport", 3, 0, 0},
    {"Varnik-VarnikDeveloperDocumentation", 1, 0, 0},
    {"Varnik-SystemPaperSizes", 1, 0, 0},
    {"Varnik-DynamicMeasurementData", 1, 0, 0},
    {"Varnik-CalcFormulas", 1, 0, 0},
    {"Varnik-DocumentImportRegExStandards", 1, 0, 0},
    {"Varnik-HTTP_ServerErrorStack", 1, 0, 0},
    {"Varnik-HTML-Templates", 1, 0, 0},
    {"Varnik-HTTP-SQLPublications", 1, 0, 0},
    {"Varnik-DSTypesHolder", 1, 0, 0},
    {"Varnik-LayoutReferenceList", 1, 0, 0},
    {"Varnik-MeasurementDataTypes", 1, 0, 0},
    {"VarnikServiceConfiguration", 5, 0, 0},
    {"VarnikWMSConfiguration", 1, 0, 0},
    {"Varnik Database Connection Config", 1, 0, 0},
    {"Varnik Method Restriction Config", 1, 0, 0},
    {"Varnik Plugin Container Config", 1, 0, 0},
    {"Varnik20-IXFLTS", 0, 1, 0},
    {"Varnik-VLQOBJECT", 9, 0, 3627},
    {"Varnik30-Chart", 1, 0, 0},
    {"Varnik30-Z-Layout", 1, 0, 0},
    {"Varnik20-CADGRF", 0, 18, 3000},
    {"Varnik20-CADSHB", 0, 18, 3000},
    {"Varnik20-LAYLST", 0, 18, 3006},
    {"Varnik20-SSCENE", 0, 18, 3101},
    {"Varnik20-PSCENE", 0, 18, 3109},
    {"Varnik20-SGNLIB", 2, 2, 1607},
    {"Varnik20-SYMLIB", 2, 0, 1605},
    {"Varnik-USRPAL", 3, 0, 1616},
    {"Varnik-Publication", 1, 0, 0},
    {"Varnik-DicRegItemLocal", 1, 0, 0},
    {"Varnik30-LOCMESQUERY", 5, 0, 3606},
    {"Varnik-ADCSTRUC", 2, 0, 2094},
    {"Varnik30-Selection", 1, 0, 0},
};

// The result points into the constant table and so stays valid for the whole run; it is null for
// an unknown identifier.
const IdentifierEntry* FindEntry(std::string_view id) {
  for (const IdentifierEntry& entry : kIdentifierTable)
    if (id == entry.Id) return &entry;
  return nullptr;
}

}  // namespace

// The divisor is a double so that the minor number survives: 2 and 3 give 2.3. A two-digit minor
// carries into the whole part, so 0.18 and 1.8 give the same number; compare the bytes where the
// two must be told apart.
double TSTMIdf::HiAsReal() const { return STM_SVHi + STM_SVLo / 10.0; }

const std::vector<TSTMIdf>& StreamIdentifiers() {
  // Built once, on the first call, and never changed afterwards. The pointers handed out by
  // FindStreamIdentifier rely on this, since a growing vector would move its elements.
  static const std::vector<TSTMIdf> identifiers = [] {
    std::vector<TSTMIdf> result;
    // The initialiser follows the member order of TSTMIdf (SVHi, LVHi, SVLo, LVLo), so each byte
    // is passed twice in a row: "Varnik20-CADGRF" becomes 0, 0, 18, 18.
    for (const IdentifierEntry& entry : kIdentifierTable)
      result.push_back(TSTMIdf{entry.Id, entry.Hi, entry.Hi, entry.Lo, entry.Lo});
    return result;
  }();
  return identifiers;
}

const TSTMIdf* FindStreamIdentifier(std::string_view id) {
  const std::vector<TSTMIdf>& identifiers = StreamIdentifiers();
  auto it = std::find_if(identifiers.begin(), identifiers.end(),
                         [id](const TSTMIdf& idf) { return idf.STM_ID == id; });
  return it == identifiers.end() ? nullptr : &*it;
}

std::int16_t OldStreamClassIDOf(std::string_view id) {
  const IdentifierEntry* entry = FindEntry(id);
  // A row without an old class and an unknown identifier both give 0; a caller that must tell them
  // apart has to ask FindStreamIdentifier.
  return entry ? entry->OldStreamClassID : 0;
}

void ResetStreamVersionBytes(TSReader& reader, const TSTMIdf& idf) {
  const TSTMIdf* source = &idf;
  // Layout lists and scenes are read with the version of the layout graphics.
  if (idf.STM_ID == "Varnik20-LAYLST" || idf.STM_ID == "Varnik20-SSCENE" ||
      idf.STM_ID == "Varnik20-PSCENE") {
    // If the look-up found nothing, idf's own version would stay in use. The rows of all three
    // kinds hold 0.18 like "Varnik20-CADSHB", so the detour changes the result only when idf
    // carries another version or the rows come to differ.
    if (const TSTMIdf* layout = FindStreamIdentifier("Varnik20-CADSHB")) source = layout;
  }
  reader.LoadVersionHi = source->STM_SVHi;
  reader.LoadVersionLo = source->STM_SVLo;
}

}  // namespace varnik
