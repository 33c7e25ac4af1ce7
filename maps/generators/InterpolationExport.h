// The interpolation script templates (class 959): the script container of the template file
// "InterpolationTemplates.set", loaded, saved, and moved aside when it is of an older format.
#pragma once

#include <string>

#include "core/app/CommandScripts.h"
#include "core/model/Varnik.h"

namespace varnik {

// Class ID 959; its file starts with "Varnik20-InterpolationExport" 3.0.
class TGClass_InterpolationExport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ScriptContainerIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  // An older format asks (10127) whether to move the file aside; any answer but yes raises
  // 1044. A newer version raises 1627, another identifier 1633.
  void LoadVarnikClassFromStream(TVarnikStream& AStream) override;

  TGClass_SurferScriptContainer* ScriptContainer() const;
  bool ScriptsOK() const { return FScriptsOK; }
  // The configuration's template file unless set.
  std::string TemplateFile() const;
  void SetTemplateFile(std::string AFileName) { FTemplateFile = std::move(AFileName); }

  // Loads the template file when it exists; ScriptsOK.
  bool Prepare();
  // Creates the file's folder (2759) and writes the object into the file (temporary, renamed).
  void UpdateToFile();
  // The yes of the older-format question: the file moved to its ".bak" name (a failing move
  // ignored); the object keeps its defaults.
  void MoveOutdatedTemplateFile();

 private:
  std::string FTemplateFile;
  bool FScriptsOK = false;
};

}  // namespace varnik
