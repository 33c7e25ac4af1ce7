// The candidates of a picture file name, each through the document roots' gate.
#include "graphics/pictures/PictureDisplayFile.h"

#include <array>

#include "core/util/FileFunctions.h"
#include "core/util/SharedRecords.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

namespace {

// Expands one picture name into an ordered list of candidates and returns the first that the gate
// accepts and that exists on disk. The name as given comes first, so an exact match wins over a
// replaced extension.
std::vector<std::string> Candidates(std::string_view FileName) {
  std::vector<std::string> names{std::string(FileName)};
  constexpr std::array<std::string_view, 3> kDocumentExtensions = {"WMF", "EMF", "VGF"};
  for (std::string_view ext : kDocumentExtensions) names.push_back(ChangeFileExtension(FileName, "." + std::string(ext)));
  for (std::string_view ext : PictureFileExtensions)
    if (!ext.empty()) names.push_back(ChangeFileExtension(FileName, "." + std::string(ext)));
  return names;
}

}  // namespace

std::string FindPictureDisplayFile(std::string_view FileName, const TPictureFileGate& Gate) {
  if (FileName.empty()) return {};
  std::vector<std::string> roots;
  if (!Gate.SourceFolder.empty()) roots.push_back(Gate.SourceFolder);
  roots.insert(roots.end(), Gate.DocumentRoots.begin(), Gate.DocumentRoots.end());
  for (const std::string& candidate : Candidates(FileName)) {
    std::string resolved;
    bool anyRoot = false;
    // FileExists is asked only about a candidate the gate has accepted, and about its resolved
    // name, which is also what the caller gets.
    if (ConfineToDocumentRoots(roots, candidate, resolved, anyRoot, Gate.SourceFolder) && FileExists(resolved))
      return resolved;
  }
  // Refused and absent candidates end alike in an empty string.
  return {};
}

}  // namespace varnik
