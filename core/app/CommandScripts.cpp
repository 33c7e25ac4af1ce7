// The script container and command scripts of the gridding program's script host.
#include "core/app/CommandScripts.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// Defines a small tree of stored settings: a container with the script host's path and start
// parameter, which owns a collection of command scripts, each with its texts and a number format.
// InitProperties builds each level's items and fills in defaults, and the typed getters reach the
// children. ProvideCommandScriptClasses must have run before the classes can be found by their
// IDs.
VARNIK_CLASS_DEFINE(TGClass_CommandScript, TG_Varnik, "TGClass_CommandScript")

void TGClass_CommandScript::InitProperties() {
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyString>(DescriptionTextIdent);
  InitProperty<TG_PropertyString>(ScriptIdent);
  // The default is set only when InitProperty returns true; setting it unconditionally would
  // overwrite the format on each call.
  if (InitProperty<TG_PropertyByte>(CSVTempFileFormatIdent)) SetCSVTempFileFormat(sctf_US);
}

// A script without a display name shows the general resource text, so the result follows the name
// as it is edited.
std::string TGClass_CommandScript::GetUserClassName() const {
  std::string name = DisplayName();
  return name.empty() ? GetResourceText(kMsgScript) : name;
}

VARNIK_CLASS_DEFINE(TGClass_CommandScripts, TG_Varnik, "TGClass_CommandScripts")

void TGClass_CommandScripts::InitProperties() { LoadClassCollection(TGClass_CommandScript::StaticVarnikClass()); }

std::string TGClass_CommandScripts::GetUserClassName() const { return GetResourceText(kMsgScriptAssemblage); }

TGClass_CommandScript* TGClass_CommandScripts::Script(std::int32_t AIndex) const {
  return MemberAs<TGClass_CommandScript>(*this, AIndex);
}

// The cast is unchecked and holds because the class passed in is the one cast to.
TGClass_CommandScript* TGClass_CommandScripts::AddScript() {
  return static_cast<TGClass_CommandScript*>(AddClassToCollection(TGClass_CommandScript::StaticVarnikClass()));
}

VARNIK_CLASS_DEFINE(TGClass_SurferScriptContainer, TG_Varnik, "TGClass_SurferScriptContainer")

void TGClass_SurferScriptContainer::InitProperties() {
  // The path is a fixed default, and nothing here checks that the program exists there.
  if (InitProperty<TG_PropertyString>(ScripterPathIdent))
    SetScripterPath("C:\\program files\\golden software\\surfer\\scripter\\scripter.exe");
  if (InitProperty<TG_PropertyString>(ScripterExecuteParamIdent)) SetScripterExecuteParam("-x");
  // The collection is set up with the container, so GetScripts has a child to find without a
  // separate create call.
  InitVarnikClass<TGClass_CommandScripts>(ScriptsIdent);
}

std::string TGClass_SurferScriptContainer::GetUserClassName() const { return GetResourceText(kMsgTemplates); }

TGClass_CommandScripts* TGClass_SurferScriptContainer::GetScripts() const {
  return ChildAs<TGClass_CommandScripts>(*this, ScriptsIdent);
}

void ProvideCommandScriptClasses() {
  ProvideVarnikClass(kCommandScriptClassID, TGClass_CommandScript::StaticVarnikClass());
  // The numbers must match the idents in the class's enum, 1 for DisplayNameIdent up to 4 for
  // CSVTempFileFormatIdent; a new item needs an entry in both places.
  RegisterVarnikAttributes(TGClass_CommandScript::StaticVarnikClass(),
                           {{1, "DisplayName", "TG_PropertyString"},
                            {2, "DescriptionText", "TG_PropertyString"},
                            {3, "Script", "TG_PropertyString"},
                            {4, "CSVTempFileFormat", "TG_PropertyByte"}});
  ProvideVarnikClass(kCommandScriptsClassID, TGClass_CommandScripts::StaticVarnikClass());
  // The collection has no idents of its own; the single entry 0 describes its members.
  RegisterVarnikAttributes(TGClass_CommandScripts::StaticVarnikClass(), {{0, "CommandScript", "TGClass_CommandScript"}});
  ProvideVarnikClass(kSurferScriptContainerClassID, TGClass_SurferScriptContainer::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SurferScriptContainer::StaticVarnikClass(),
                           {{1, "ScripterPath", "TG_PropertyString"},
                            {2, "ScripterExecuteParam", "TG_PropertyString"},
                            {3, "Scripts", "TGClass_CommandScripts"}});
}

}  // namespace varnik
