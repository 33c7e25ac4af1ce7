// The thirteen customer switches of the main ini file's special functions ("CustomerSwitch1" to
// "CustomerSwitch13"), each named after the customer or variant it enables. Every reader of a
// switch names it through this table; a customer's variants share its switch.
#pragma once

#include <array>
#include <string_view>

namespace varnik {

// The "ABDBSEP3" formula rows and the dictionaries that type needs, and the "S3STAMM" field repair.
inline constexpr int kMapSeriesFormulasSwitch = 1;
// The street and address look-up service with its six settings ("URL_FisBroker_Streets" ...).
inline constexpr int kStreetAddressServiceSwitch = 2;
// Three customers' own imports of external data; any of them offers the import method.
inline constexpr int kExternalDataImportSwitch1 = 3;
inline constexpr int kExternalDataImportSwitch2 = 4;
inline constexpr int kExternalDataImportSwitch3 = 5;
// The bore-point maps: the six GIS map-sheet settings ("GISTK25" ...), the run-time map-series
// dictionaries "SHDGK5" and "SHBPKART" and their messages 9317 and 9318; the "TK25" rule of
// "GetPointValue"; the LANU customer's, whose outputs of the SEP to SEP3 layer conversion it also
// writes, and its transfer conversion type "tcvLanu_Sep3".
inline constexpr int kBorePointMapSwitch = 6;
// "GSANHA": the directory-service user edits.
inline constexpr int kDirectoryUserSwitch = 7;
// "LGRBSTV2": the LGRB formula rows and the LGRB conversion (transfer conversion type
// "tcvSep1_Lgrb2"); the "TK25" rule of "GetPointValue".
inline constexpr int kLGRBFormulasSwitch = 8;
// The time-line set-up wizard of the quick views (selector class 680), off by default.
inline constexpr int kTimeLineWizardSwitch = 9;
// The MVP customer's outputs of the SEP to SEP3 layer conversion; transfer type "tcvMvp_Sep3".
inline constexpr int kMvpSwitch = 10;
// The SAH customer's SEP to SEP3 conversion: transfer conversion type "tcvSah_Sep3".
inline constexpr int kSahSwitch = 11;
// "ABDBHLUG": the dual coordinates, the Gauss-Krueger pair and the UTM zone 32 pair kept in step
// by the edit object.
inline constexpr int kHLUGDualCoordinatesSwitch = 12;
// The further customer tools whose customer is not named: measurement import of the "ZAV" and
// "RUZIRER" databases, the Surfer control, the object-type conversion set-up, the mixed sample.
inline constexpr int kFurtherCustomerToolsSwitch = 13;

struct TCustomerSwitchEntry {
  int Number;
  std::string_view Name;     // the constant's name without "k"
  std::string_view Enables;  // empty: no reader yet
};

inline constexpr std::array<TCustomerSwitchEntry, 13> kCustomerSwitchTable = {{
    {kMapSeriesFormulasSwitch, "MapSeriesFormulasSwitch", "ABDBSEP3 formula rows and needed dictionaries, S3STAMM repair"},
    {kStreetAddressServiceSwitch, "StreetAddressServiceSwitch", "street and address look-up service settings"},
    {kExternalDataImportSwitch1, "ExternalDataImportSwitch1",
     "import of external data (first customer, methods 37 and 38), its dictionary comparison, co-workers and addresses"},
    {kExternalDataImportSwitch2, "ExternalDataImportSwitch2",
     "import of external data (second customer, method 37), its dictionary comparison"},
    {kExternalDataImportSwitch3, "ExternalDataImportSwitch3", "import of external data (third customer), import to the archive (method 136)"},
    {kBorePointMapSwitch, "BorePointMapSwitch",
     "GIS map-sheet settings, map-series dictionaries SHDGK5 and SHBPKART, TK25 rule of GetPointValue, SEP to SEP3 "
     "layer outputs, transfer conversion type tcvLanu_Sep3, the edit object's BOHRPUNKTK rules and coordinate rows"},
    {kDirectoryUserSwitch, "DirectoryUserSwitch", "GSANHA: the directory-service user edits"},
    {kLGRBFormulasSwitch, "LGRBFormulasSwitch", "LGRBSTV2 formula rows, TK25 rule of GetPointValue, transfer conversion type tcvSep1_Lgrb2, the edit object's "
     "recorder lock of LGR2SVST"},
    {kTimeLineWizardSwitch, "TimeLineWizardSwitch", "the time-line set-up wizard of the quick views"},
    {kMvpSwitch, "MvpSwitch", "the MVP customer's outputs of the SEP to SEP3 layer conversion, transfer conversion type tcvMvp_Sep3"},
    {kSahSwitch, "SahSwitch", "transfer conversion type tcvSah_Sep3"},
    {kHLUGDualCoordinatesSwitch, "HLUGDualCoordinatesSwitch",
     "ABDBHLUG: the Gauss-Krueger and UTM zone 32 coordinate pairs kept in step while editing"},
    {kFurtherCustomerToolsSwitch, "FurtherCustomerToolsSwitch",
     "ZAV/RUZIRER measurement import, Surfer control, object-type conversion set-up, mixed sample, moving a measuring point"},
}};

// Whether the process configuration's special functions set the switch; false without them.
bool CustomerSwitch(int number);

}  // namespace varnik
