// The CSV output settings: their items with the defaults a new web site writes, the display
// name and the registration.
#include "service/data/CSVOutputSettings.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_CSV_OutputSettings, TG_Varnik, "TGClass_CSV_OutputSettings")

// Only new items take the defaults: a stored text, an empty one included, is kept.
void TGClass_CSV_OutputSettings::InitProperties() {
  if (InitProperty<TG_PropertyString>(DelimiterIdent)) SetDelimiter("\"");
  if (InitProperty<TG_PropertyString>(SeparatorIdent)) SetSeparator(",");
}

std::string TGClass_CSV_OutputSettings::GetUserClassName() const {
  return GetResourceText(kMsgCSVExport);
}

void ProvideCSVOutputSettingsClass() {
  ProvideVarnikClass(kCSV_OutputSettingsClassID, TGClass_CSV_OutputSettings::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_CSV_OutputSettings::StaticVarnikClass(),
                           {{1, "Delimiter", "TG_PropertyString"},
                            {2, "Separator", "TG_PropertyString"}});
}

}  // namespace varnik
