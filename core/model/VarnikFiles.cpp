// TG_Varnik's class files: the one reading of a class stream's header and versions (current
// tree, 8-bit texts or legacy object), saving to and loading from files, per-user settings
// values and texts, the error lines of file loads, and the abstract load by class ID.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/VarnikLoaded.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/LegacyStream.h"
#include "core/model/Varnik.h"
#include "core/text/CodePage.h"
#include "core/util/MessageIds.h"
#include "core/util/RegistrySettings.h"

namespace varnik {

namespace {

// 1629 "Upon checking the file %s an error was found.", 1631 "The file has an internal error
// (bad block).", 1686 "Unable to open file %s.", 3692 "The file %s does not exist."
constexpr std::uint8_t kAnsiStringMode = 0;

// Steps shared by the two file loads: the class file name, the existence check and the whole
// file in memory; every error of load(stream) gets the line naming the file.
template <class Load>
void LoadClassFile(TG_Varnik& object, const std::string& fileName, Load load) {
  object.SetClassFileName(fileName);
  try {
    if (!FileExists(fileName)) throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {fileName});
    TVarnikStream stream;
    stream.LoadFromFile(fileName);
    load(stream);
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgCannotOpenFile, {fileName}, EC_IOError);
  }
}

// A load error becomes "bad block", except the version and object-type errors, which already
// say what is wrong with the file.
template <class Load>
void WrapLoadError(Load load) {
  try {
    load();
  } catch (const EVarnikError& error) {
    if (error.GDError() == kMsgFileVersionTooHigh || error.GDError() == kMsgObjectTypeIsNot) throw;
    RaiseErrorWithResourceContext(error, 1, kMsgBadBlock, {}, EC_IOError);
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, kMsgBadBlock, {}, EC_IOError);
  }
}

}  // namespace

std::uint16_t TG_Varnik::ReadStreamHeaderOnce(TVarnikStream& stream, const TSTMIdf& idf, bool check) {
  const std::string checkedFile = std::exchange(stream.HeaderCheckFile, {});
  TSReader reader(stream);
  if (!check && checkedFile.empty()) {
    reader.SkipStreamHeader();
    return 0;
  }
  try {
    return reader.ReadStreamHeader(idf);
  } catch (const std::exception& error) {
    if (checkedFile.empty()) throw;
    RaiseErrorWithResourceContext(error, 2, kMsgErrorCheckingFile, {checkedFile}, EC_IOError);
  }
}

void TG_Varnik::LoadVarnikClassFromStream(TVarnikStream& stream) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  const TStreamVersions versions = StreamVersions();
  std::uint8_t storedMajor = 0;
  if (!idf.STM_ID.empty()) {
    const std::int64_t start = stream.Position();
    const bool hasOlderForms = versions.LastLegacyMajor >= 0 || versions.FirstUnicodeMajor > 0;
    storedMajor = ReadStreamHeaderOnce(stream, idf, hasOlderForms) & 0xFF;
    if (storedMajor <= versions.LastLegacyMajor) {
      // In the older format the header is the top-level object's own: it is read from its
      // type code on. The text mode belongs to this reader only: nothing to restore on error.
      stream.SetPosition(start);
      std::unique_ptr<TSObject> legacy;
      {
        TSReader reader(stream);
        reader.StreamStringMode = versions.LegacyStringMode;
        reader.CyrillicDataTypes = versions.CyrillicDataTypes;
        legacy = reader.Get();
      }
      if (!legacy) throw EVarnikError::CreateRes(kMsgBadBlock);
      ConvertLegacyObject(*legacy);
      return;
    }
  }
  TSReader reader(stream);
  if (storedMajor < versions.FirstUnicodeMajor) reader.StreamStringMode = kAnsiStringMode;
  LoadFromReader(reader);
}

void TG_Varnik::ConvertLegacyObject(TSObject&) { throw EVarnikError::CreateRes(kMsgBadBlock); }

void TG_Varnik::SaveVarnikClassToFile(const std::string& fileName) {
  TVarnikStream stream;
  SaveVarnikClassToStream(stream);
  stream.SaveToFile(fileName);
}

void TG_Varnik::SaveVarnikClassToStreamRegistry(std::string_view path, std::string_view section,
                                                std::string_view ident) {
  TVarnikStream stream;
  SaveVarnikClassToStream(stream);
  RegWriteBinaryStream(path, section, ident, stream);
}

void TG_Varnik::LoadVarnikClassFromFile(const std::string& fileName, bool checkHeader) {
  LoadClassFile(*this, fileName, [&](TVarnikStream& stream) {
    // The stream load reads the header once and checks it then.
    if (checkHeader) stream.HeaderCheckFile = fileName;
    WrapLoadError([&] { LoadVarnikClassFromStream(stream); });
  });
}

bool TG_Varnik::LoadVarnikClassFromStreamRegistry(std::string_view path, std::string_view section,
                                                  std::string_view ident) {
  TVarnikStream stream;
  if (RegReadBinaryStream(path, section, ident, stream) <= 0) return false;
  stream.SetPosition(0);
  LoadVarnikClassFromStream(stream);
  return true;
}

bool TG_Varnik::LoadVarnikClassFromString(std::string_view text) {
  if (text.empty()) return false;
  const std::string bytes = WideToAnsi(text, kSystemAnsiCodePage);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  LoadVarnikClassFromStream(stream);
  return true;
}

void TG_Varnik::LoadAbstractVarnikClassFromStream(TVarnikStream& stream,
                                                  std::uint16_t streamClassID, std::uint8_t minVHi,
                                                  std::uint8_t minVLo) {
  TSReader reader(stream);
  if (streamClassID != 0) {
    if (reader.ReadWord16() != streamClassID) throw EVarnikError::CreateRes(kMsgBadBlock);
    reader.Skip(reader.ReadWord16());  // the identifier is not compared
    const std::uint8_t major = reader.ReadByte();
    const std::uint8_t minor = reader.ReadByte();
    // Compared as one version number: a newer major version passes whatever its minor number.
    if (major < minVHi || (major == minVHi && minor < minVLo))
      throw EVarnikError::CreateRes(kMsgBadBlock);
  }
  if (reader.ReadByte() != kItemTypeObject) throw EVarnikError::CreateRes(kMsgBadBlock);
  auto node = std::make_unique<TG_VarnikLoaded>();
  node->DoCreate();
  node->TGLoad(reader);
  // A loaded node has no file name: the object keeps its own.
  const std::string fileName = GetClassFileName();
  AssignClass(node.get());
  SetClassFileName(fileName);
}

void TG_Varnik::LoadAbstractVarnikClassFromFile(const std::string& fileName,
                                                std::uint16_t streamClassID, std::uint8_t minVHi,
                                                std::uint8_t minVLo) {
  LoadClassFile(*this, fileName, [&](TVarnikStream& stream) {
    WrapLoadError(
        [&] { LoadAbstractVarnikClassFromStream(stream, streamClassID, minVHi, minVLo); });
  });
}

}  // namespace varnik
