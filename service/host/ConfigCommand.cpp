// The configuration files of the service as class XML text: the file kinds with their classes,
// the export, the checked import and the command line around them.
#include "service/host/ConfigCommand.h"

#include <sys/stat.h>

#include <charconv>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "core/app/UsersAndGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassXml.h"
#include "core/model/Varnik.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SafeFile.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataPublisher.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// Every file kind holds a secret (the token key, database passwords, password hashes) and is
// written with this mode by the service today.
constexpr mode_t kConfigFileMode = 0600;
constexpr std::string_view kXMLRootName = "VarnikClass";
constexpr int kClassNamePrefixLength = 8;  // "TGClass_", as the class XML form cuts it

struct TConfigFileKind {
  std::string_view Name;
  // A file of this kind ends with it (ASCII case ignored).
  std::string_view NameEnding;
  std::function<std::unique_ptr<TG_Varnik>()> Create;
};

template <class T>
std::unique_ptr<TG_Varnik> CreateRootOf() {
  return TG_Varnik::CreateRoot<T>();
}

const std::vector<TConfigFileKind>& ConfigFileKinds() {
  static const std::vector<TConfigFileKind> kinds = {
      {"VarnikService.cfg", ".cfg", &CreateRootOf<TGClass_VarnikService>},
      {".CON", ".con", &CreateRootOf<TGClass_DatabaseSettings>},
      {"VarnikService.publisher", ".publisher", &CreateRootOf<TGClass_HTTP_DataPublisher>},
      {"VarnikService.templates", ".templates", &CreateRootOf<TGClass_HTTP_Templates>},
      {"UsersAndGroups.set", "usersandgroups.set", &CreateRootOf<TGClass_UsersAndGroups>},
  };
  return kinds;
}

TSTMIdf StreamIdentifierOf(const TG_Varnik& AObject) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  AObject.GetStmIdf(idf, oldStreamClassID);
  return idf;
}

// The kind whose stream header the existing file carries; else the kind its name ends with.
const TConfigFileKind& KindOfFile(const std::string& AFileName) {
  if (FileExists(AFileName)) {
    TVarnikStream stream;
    stream.LoadFromFile(AFileName);
    for (const TConfigFileKind& kind : ConfigFileKinds())
      if (stream.HasCorrectHeader(StreamIdentifierOf(*kind.Create()))) return kind;
  }
  const std::string name = LowerCaseAscii(AFileName);
  for (const TConfigFileKind& kind : ConfigFileKinds())
    if (name.ends_with(kind.NameEnding)) return kind;
  throw EVarnikError::CreateResFmt(kMsgConfigFileKindUnknown, {AFileName});
}

std::string_view BytesOf(const TVarnikStream& AStream) {
  return {reinterpret_cast<const char*>(AStream.Data()), static_cast<std::size_t>(AStream.Size())};
}

// "major.minor" above the version the kind writes: the file of a newer system.
bool IsNewerVersion(std::string_view AVersion, const TSTMIdf& AIdf) {
  unsigned major = 0, minor = 0;
  const char* end = AVersion.data() + AVersion.size();
  auto [next, error] = std::from_chars(AVersion.data(), end, major);
  if (error == std::errc() && next != end && *next == '.') std::from_chars(next + 1, end, minor);
  return major > AIdf.STM_SVHi || (major == AIdf.STM_SVHi && minor > AIdf.STM_SVLo);
}

void CheckHeadOfKind(const TClassXMLHead& AHead, const TConfigFileKind& AKind, const TG_Varnik& AObject) {
  const TSTMIdf idf = StreamIdentifierOf(AObject);
  const std::string elementName = CharSubstr(GetXMLClassName(AObject), kClassNamePrefixLength);
  const bool ofKind = SameTextAscii(AHead.RootName, kXMLRootName) && AHead.StreamIdentifier == idf.STM_ID &&
                      SameTextAscii(AHead.ObjectElementName, elementName);
  if (!ofKind) {
    const std::string& shown = AHead.ObjectElementName.empty() ? AHead.RootName : AHead.ObjectElementName;
    throw EVarnikError::CreateResFmt(kMsgXMLRootNotOfFileKind,
                                     {shown, std::to_string(AHead.ObjectElementLine), AKind.Name, elementName, idf.STM_ID});
  }
  if (IsNewerVersion(AHead.StreamVersion, idf))
    throw EVarnikError::CreateResFmt(kMsgFileVersionTooHigh,
                                     {static_cast<int>(idf.STM_SVHi), static_cast<int>(idf.STM_SVLo)});
}

// The mode an existing file has; the kind's mode for a new one.
mode_t ModeToWrite(const std::string& AFileName) {
  struct stat status {};
  if (::stat(AFileName.c_str(), &status) == 0) return status.st_mode & 07777;
  return kConfigFileMode;
}

void PrintErrorLines(const std::exception& AError, std::ostream& AErr) {
  TStringList lines;
  ErrorListToStrings(AError, lines);
  for (std::int32_t i = 0; i < lines.Count(); ++i) AErr << lines[i] << "\n";
  AErr << std::flush;
}

}  // namespace

bool IsConfigCommand(const std::vector<std::string>& AParameters) {
  if (AParameters.empty()) return false;
  const std::string_view first = AParameters.front();
  return first.size() == 7 && (first[0] == '-' || first[0] == '/') && SameTextAscii(first.substr(1), "config");
}

void ExportConfigFile(const std::string& AFileName, const std::string& AXMLFileName) {
  std::unique_ptr<TG_Varnik> object = KindOfFile(AFileName).Create();
  object->LoadVarnikClassFromFile(AFileName, true);
  TVarnikStream xml;
  object->SaveToClassXMLStream(xml, kClassXMLStreamIdentifier);
  WriteFileAtomically(AXMLFileName, BytesOf(xml), kConfigFileMode);
}

void ImportConfigFile(const std::string& AXMLFileName, const std::string& AFileName) {
  const TConfigFileKind& kind = KindOfFile(AFileName);
  TVarnikStream xml;
  xml.LoadFromFile(AXMLFileName);
  std::unique_ptr<TG_Varnik> object = kind.Create();
  CheckHeadOfKind(ReadClassXMLHead(xml), kind, *object);
  xml.SetPosition(0);
  object->LoadFromClassXMLStream(xml);
  TVarnikStream stream;
  object->SaveVarnikClassToStream(stream);
  // Every check is behind us: only now is the file replaced, in one step.
  WriteFileAtomically(AFileName, BytesOf(stream), ModeToWrite(AFileName));
}

int RunConfigCommand(const std::vector<std::string>& AParameters, std::ostream& AOut, std::ostream& AErr) {
  const bool wellFormed = AParameters.size() == 4 && (AParameters[1] == "export" || AParameters[1] == "import");
  if (!wellFormed) {
    AErr << GetResourceText(kMsgConfigCommandUsage) << "\n" << std::flush;
    return 2;
  }
  const bool isExport = AParameters[1] == "export";
  const std::string& written = AParameters[3];
  try {
    if (isExport)
      ExportConfigFile(AParameters[2], written);
    else
      ImportConfigFile(AParameters[2], written);
  } catch (const std::exception& e) {
    PrintErrorLines(e, AErr);
    return 1;
  }
  AOut << GetResourceTextFmt(kMsgConfigFileWritten, {written}) << "\n" << std::flush;
  return 0;
}

}  // namespace varnik
