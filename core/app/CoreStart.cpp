// Core start and stop: one place that knows the order of the process-wide objects.
#include "core/app/CoreStart.h"

#include "core/app/GridViewSettings.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/PaperSizes.h"
#include "core/app/ProxyConfig.h"
#include "core/app/StringResources.h"
#include "core/app/TranslationTypes.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/app/VersionHistory.h"
#include "core/model/ClassCompare.h"
#include "core/model/ModelClasses.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikHTTP.h"

namespace varnik {

void ProvideCoreClasses() {
  ProvideCoreModelClasses();
  ProvideMessageTableClasses();
  ProvideConfigClasses();
  ProvideTranslationClasses();
  ProvideApplicationClasses();
  ProvidePaperSizeClasses();
  ProvideUserClasses();
  ProvideRightsClasses();
  ProvideHistoryClasses();
  ProvideHttpClasses();
  ProvideGridViewClasses();
  ProvideCompareClasses();
}

void StartCore() {
  StartVarnikConfig({});  // the program-data folder from "-af", else the application folder
  CreateVarnikTranslationTypes();
  CreateVarnikApplication();
  CreateVarnikHTTP();
  // The system files: users and groups, then the method restrictions that name them.
  CreateGlobalUsersAndGroups();
  TGClass_UsersAndGroups::LoadConfigFile();
  CreateGlobalMethodRestrictionConfig();
  TGClass_MethodRestrictionConfig::LoadConfigFile();
}

void StopCore() {
  FreeVarnikHTTP();
  FreeGlobalMethodRestrictionConfig();
  FreeGlobalUsersAndGroups();
  FreeVarnikApplication();
  FreeVarnikTranslationTypes();
  StopVarnikConfig();
  DeleteFilesAtExit();
}

}  // namespace varnik
