// The script container of the external gridding program's script host and its command scripts.
// Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// How the temporary CSV data file of a script writes its numbers.
enum TSurferCSVTempFileFormat : std::uint8_t { sctf_US, sctf_LocalSettings };

// Class ID 659.
class TGClass_CommandScript : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DisplayNameIdent = 1, DescriptionTextIdent, ScriptIdent, CSVTempFileFormatIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view AValue) { SetPVString(DisplayNameIdent, AValue); }
  std::string DescriptionText() const { return GetPVString(DescriptionTextIdent); }
  void SetDescriptionText(std::string_view AValue) { SetPVString(DescriptionTextIdent, AValue); }
  std::string Script() const { return GetPVString(ScriptIdent); }
  void SetScript(std::string_view AValue) { SetPVString(ScriptIdent, AValue); }
  TSurferCSVTempFileFormat GetCSVTempFileFormat() const {
    return static_cast<TSurferCSVTempFileFormat>(GetPVByte(CSVTempFileFormatIdent));
  }
  void SetCSVTempFileFormat(TSurferCSVTempFileFormat AValue) { SetPVByte(CSVTempFileFormatIdent, AValue); }
};

// Class ID 660: a collection of command scripts.
class TGClass_CommandScripts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  TGClass_CommandScript* Script(std::int32_t AIndex) const;
  TGClass_CommandScript* AddScript();
};

// Class ID 958.
class TGClass_SurferScriptContainer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ScripterPathIdent = 1, ScripterExecuteParamIdent, ScriptsIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string ScripterPath() const { return GetPVString(ScripterPathIdent); }
  void SetScripterPath(std::string_view AValue) { SetPVString(ScripterPathIdent, AValue); }
  std::string ScripterExecuteParam() const { return GetPVString(ScripterExecuteParamIdent); }
  void SetScripterExecuteParam(std::string_view AValue) { SetPVString(ScripterExecuteParamIdent, AValue); }
  TGClass_CommandScripts* GetScripts() const;
};

// Offers the three classes for their IDs, with the JSON names of their items.
void ProvideCommandScriptClasses();

}  // namespace varnik
