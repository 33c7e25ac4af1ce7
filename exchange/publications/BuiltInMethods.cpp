// The class records of the built-in method shells.
#include "exchange/publications/BuiltInMethods.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodSendData, TGClass_PublicationMethod, "TGClass_PublicationMethodSendData")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportSEP, TGClass_PublicationMethod, "TGClass_PublicationMethodExportSEP")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportSHP, TGClass_PublicationMethod, "TGClass_PublicationMethodExportSHP")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodCreateDatabaseReport, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodCreateDatabaseReport")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportXML, TGClass_PublicationMethod, "TGClass_PublicationMethodExportXML")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportAGS, TGClass_PublicationMethod, "TGClass_PublicationMethodExportAGS")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodUnzipDataSequences, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodUnzipDataSequences")
VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportGroundDescriptions, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodExportGroundDescriptions")

}  // namespace varnik
