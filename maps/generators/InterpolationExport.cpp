// The interpolation script templates: the template file's load with its older-format question,
// and its save. The script host itself is never started: only the templates are kept.
#include "maps/generators/InterpolationExport.h"

#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// The platform's modal result of the yes button.
constexpr TModalResult kModalResultYes = 6;

}  // namespace

VARNIK_CLASS_DEFINE_STREAM(TGClass_InterpolationExport, TG_Varnik, "TGClass_InterpolationExport",
                           TVarnikStreamMetadata{.StreamIdentifier =
                                                     *FindStreamIdentifier("Varnik20-InterpolationExport")})

void TGClass_InterpolationExport::InitProperties() {
  InitVarnikClass<TGClass_SurferScriptContainer>(ScriptContainerIdent, 1);
}

std::string TGClass_InterpolationExport::GetUserClassName() const { return GetResourceText(kMsgInterpolation); }

TGClass_SurferScriptContainer* TGClass_InterpolationExport::ScriptContainer() const {
  return ChildAs<TGClass_SurferScriptContainer>(*this, ScriptContainerIdent);
}

std::string TGClass_InterpolationExport::TemplateFile() const {
  // A name set by SetTemplateFile goes before the configuration. Without either the result is
  // empty, which Prepare treats as no file.
  if (!FTemplateFile.empty()) return FTemplateFile;
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  return system != nullptr ? system->SurferTemplateFile() : std::string();
}

void TGClass_InterpolationExport::LoadVarnikClassFromStream(TVarnikStream& AStream) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  // The header is read ahead only to learn the version. The stream returns to this position so
  // that the inherited load starts at the header again.
  const std::int64_t start = AStream.Position();
  std::uint16_t stored = 0;
  {
    // 1627 for a newer version and 1633 for another identifier leave here.
    TSReader reader(AStream);
    stored = reader.ReadStreamHeader(idf);
  }
  AStream.SetPosition(start);
  // The major version is the low byte and the minor the high one: 0x0003 is 3.0.
  const std::uint8_t major = stored & 0xFF;
  const std::uint8_t minor = stored >> 8;
  // Only the exact current version is loaded; what gets past this line has a header the reader
  // accepted but a different version.
  if (major == idf.STM_SVHi && minor == idf.STM_SVLo) {
    TG_Varnik::LoadVarnikClassFromStream(AStream);
    return;
  }
  const std::string fileName = TemplateFile();
  const TModalResult answer =
      AskMessageDialogByIDFmt(kMsgFileOutOfDateBackup, {fileName, ChangeFileExtension(fileName, ".bak")},
                              kMsgConfirmation, TMsgDlgButtons{mbYes, mbNo}, mbNo, mtConfirmation);
  // Any answer but yes ends in the exception before the file is touched. After yes the file is
  // moved and nothing is loaded from it.
  if (answer != kModalResultYes) throw EVarnikError::CreateResFmt(kMsgFileNotOpened, {fileName});
  MoveOutdatedTemplateFile();
}

void TGClass_InterpolationExport::MoveOutdatedTemplateFile() { RenameFileExt(TemplateFile(), ".bak"); }

bool TGClass_InterpolationExport::Prepare() {
  const std::string fileName = TemplateFile();
  // A missing file or an empty name is not an error: nothing is loaded, and the result is false.
  FScriptsOK = !fileName.empty() && FileExists(fileName);
  if (FScriptsOK) {
    TVarnikStream stream;
    stream.LoadFromFile(fileName);
    LoadVarnikClassFromStream(stream);
  }
  return FScriptsOK;
}

void TGClass_InterpolationExport::UpdateToFile() {
  const std::string fileName = TemplateFile();
  // The folder comes first, since the save cannot create a file in a folder that does not exist.
  ForceFileFolder(fileName);
  SaveVarnikClassToFile(fileName);
}

}  // namespace varnik
