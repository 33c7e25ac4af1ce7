// The class records of the built-in method shells.
#include "exchange/publications/BuiltInMethods.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodSendData, TGClass_PublicationMethod, "TGClass_PublicationMethodSendData")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportSHP, TGClass_PublicationMethod, "TGClass_PublicationMethodExportSHP")

}  // namespace varnik
