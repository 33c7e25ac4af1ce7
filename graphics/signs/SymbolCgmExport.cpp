// A symbol library as clear-text CGM files, one picture per symbol, in the single-byte code page
// other programs read them in.
#include <cstdio>
#include <string>

#include "core/text/CodePage.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/SymbolLibrary.h"

namespace varnik {

namespace {

std::string CGMFileName(std::string_view RootFolder, std::string_view Descriptor, std::uint16_t Number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(Number));
  return std::string(RootFolder) + std::string(Descriptor) + "_" + digits + ".cgm";
}

// Characters outside Windows-1252 become "?".
std::string CGMFileBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return WideToAnsi(text, kSystemAnsiCodePage);
}

}  // namespace

void TGClass_SymbolLib::CreateCGM(std::string_view RootFolder) const {
  const std::string descriptor = Descriptor();
  // The descriptor becomes part of every file name: one that leaves the folder writes nothing.
  CheckPlainFileNamePart(descriptor, CGMFileName(RootFolder, descriptor, 0));
  try {
    ForceFileFolder(RootFolder);
  } catch (const std::exception&) {
    throw EVarnikError::CreateResFmt(kMsgFolderNotCreated, EC_IOError, {std::string(RootFolder)});
  }
  const TGClass_BasicSymbols* symbols = Symbols();
  if (symbols == nullptr) return;
  for (std::int32_t index = 0; index < symbols->Count(); ++index) {
    const TGClass_BasicSymbol* symbol = symbols->Symbol(index);
    if (symbol == nullptr) continue;
    std::vector<std::string> lines;
    symbol->CreateCGM(lines);
    const std::string fileName = CGMFileName(RootFolder, descriptor, symbol->SymbolNumber());
    const std::string resolved = ResolveStoredPath(fileName);
    try {
      WriteFileAtomically(resolved.empty() ? fileName : resolved, CGMFileBytes(lines));
    } catch (const std::exception& error) {
      RaiseErrorWithResourceContext(error, 2, kMsgFileNotCreated, {fileName}, EC_IOError);
    }
  }
}

}  // namespace varnik
