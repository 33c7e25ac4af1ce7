// The in-process data request: the one door from a request's parameter text to the producers of
// portal pages, images, data, reports and documents, plus the system-information calls.
#pragma once

#include <memory>
#include <string>

#include "service/http/Producers.h"

namespace varnik {

class TExtMemIniFile;

class TInterface_DataRequest {
 public:
  TInterface_DataRequest();
  ~TInterface_DataRequest();

  // Keeps the text for the producers that read "Params" themselves.
  void InitParams(const std::string& AParameterText);

  // The producers of the graphics, layouts and reports come with their subsystems; until then
  // the stand-ins of Producers.h answer 1094.
  TDataRequestValue ProducePortalPage(const std::string& AParameterText);
  TDataRequestValue ProducePortalImage(const std::string& AParameterText);
  TDataRequestValue ProducePortalData(const std::string& AParameterText);
  TDataRequestValue ProducePortalReport(const std::string& AParameterText);
  // An in-process caller may give the password as "Password" of section "Database"; the
  // worker never writes it there and calls varnik::ProducePortalDocument with it instead.
  TDataRequestValue ProducePortalDocument(const std::string& AParameterText);

  // Dispatches by "EXECUTE" of section "Params" (ignoring case): the five producers (core
  // started, else 2652) and "ApplicationInfo"; any other value raises 5163.
  TDataRequestValue Execute(const std::string& AParameterText);
  // "ProgramDataFolder", "VarnikINIFileName", else the system-data helper's in-process entry.
  std::string SysInfo(const std::string& AParameterText);

 private:
  std::unique_ptr<TExtMemIniFile> FDataRequestParams;
};

// "Method=GetDatabaseList": per configured database "[name] " CR LF and its connection parameter
// line with the password values masked; any other method answers empty text.
std::string DataRequestApplicationInfo(const std::string& AParameterText);

}  // namespace varnik
