// The report plugins and their step of the core start.
#include "charts/grain/ReportPlugins.h"

#include <memory>

#include "core/app/VarnikConfig.h"

namespace varnik {

namespace {

// Keeps one process-wide set of report plugins, created by the load step and released by the free
// step. ReportPlugins() gives null before the first load and after the release, so callers must
// check it.
std::unique_ptr<TGClass_ReportPlugins>& ProcessPlugins() {
  static std::unique_ptr<TGClass_ReportPlugins> plugins;
  return plugins;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_ReportPlugin, TG_PassThrough, "TGClass_ReportPlugin")

VARNIK_CLASS_DEFINE(TGClass_ReportPlugins, TG_PassThrough, "TGClass_ReportPlugins")

std::vector<TGClass_ReportPlugin*> TGClass_ReportPlugins::Plugins() const {
  return AllChildrenOf<TGClass_ReportPlugin>(*this);
}

void TGClass_ReportPlugins::ReadFromConfig(const std::string& /*AIniFileName*/) {}

TGClass_ReportPlugins* ReportPlugins() { return ProcessPlugins().get(); }

// Loading again frees the earlier set, so pointers from ReportPlugins() become invalid. Without an
// application configuration the file name is empty.
void LoadReportPlugins() {
  ProcessPlugins() = TG_Varnik::CreateRoot<TGClass_ReportPlugins>();
  const TGClass_VarnikConfig* config = VarnikConfig();
  ProcessPlugins()->ReadFromConfig(config != nullptr ? config->VarnikIniFileName() : std::string());
}

void FreeReportPlugins() { ProcessPlugins().reset(); }

}  // namespace varnik
