// The methods an object-manager node offers and its method list, the method to run after launch,
// the progress hooks of long actions, the long-action token and the notifications the tree sends
// to open method windows. The server opens no method window: those answer as for none open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Object.h"
#include "core/model/ObjectCollection.h"
#include "core/text/StringList.h"
#include "core/util/EnumSet.h"
#include "core/app/MethodTypes.h"

namespace varnik {

class TG_Varnik;

// One method offered on a node.
class TV3_Method : public TObject {
 public:
  TV3_Method(TMethodIdent AMethodIdent, TMethodCallType AMethodCallType, std::int32_t AMethodImage,
             std::int32_t APopupImage, std::int32_t AGlobalMethodIndex, bool AMethodVEZVisible,
             std::string AMethodName, std::string AMethodShortName);

  TMethodIdent MethodIdent;
  TMethodCallType MethodCallType;
  std::int32_t MethodImage;
  std::int32_t PopupImage;
  std::string MethodName;
  std::string MethodShortName;
  bool MethodVEZVisible;  // shown in the object-manager tree
  std::int32_t GlobalMethodIndex;
  TStringList MethodParams;  // empty on creation, owned
};

// The methods of one node in insertion order; the list owns them.
class TV3_MethodList {
 public:
  TVarnikObjectCollection Methods;  // of TV3_Method

  // The first method whose ident equals the low byte of AMethodIdent (method idents are one
  // byte wide in the stored forms), or null.
  TV3_Method* FindMethod(std::int32_t AMethodIdent) const;
  bool HasMethod(std::int32_t AMethodIdent) const { return FindMethod(AMethodIdent) != nullptr; }
};

// A method to run after launch, with its parameter.
class TV3_StartupMethod : public TObject {
 public:
  TV3_StartupMethod(std::int32_t AMethodIdent, std::int32_t AMethodParam)
      : MethodIdent(AMethodIdent), MethodParam(AMethodParam) {}

  std::int32_t MethodIdent;
  std::int32_t MethodParam;
};

// The application's methods to run later, in the order they were added. An entry equal to one
// already listed (ident and parameter) is kept once, so repeated runs do not grow the list. The
// desktop host runs them after the current action; the server runs none (closing a database
// that way belongs to the desktop).
void AddStartupMethod(std::int32_t AMethodIdent, std::int32_t AMethodParam);
std::vector<TV3_StartupMethod> StartupMethods();
void ClearStartupMethods();

enum TGDActionOption : std::uint8_t { gdaOpt_AllowCancel, gdaOpt_StayOnTop, gdaOpt_ForceShow };
using TGDActionOptions = TEnumSet<TGDActionOption, 3>;

// The progress of long actions. The server shows no progress: every operation returns at once
// and changes nothing; callers write the fields directly.
class TGAction {
 public:
  std::string ActionTxt;
  std::string ActionTxtInc;
  std::string LBCCaption;
  std::string WebBarLabelCaption;
  std::int32_t Position = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t Top = 0;
  std::int32_t WebBarPosition = 0;
  std::int32_t WebBarMax = 0;
  std::uint16_t ActionRes = 0;
  std::uint16_t ActionResInc = 0;
  bool Visible = false;  // a long action is running

  void LocalizeCaptions() {}
  void Start(std::string_view /*ACaption*/) {}
  void Start(std::uint16_t /*ACaptionRes*/, std::int32_t /*AMax*/, TGDActionOptions /*AOptions*/) {}
  void StartCaptureMain() {}
  void StartCaptureMain(std::uint16_t /*ACaptionRes*/) {}
  void Stop() {}
  void StopAll() {}
  void StopCaptureMain() {}
  void SetWebStandAlone() {}
  void ResetWebStandAlone() {}
  void CheckShowHandCancel() {}
  void IncProgressPosition() {}
};

// The process-wide action object, made on first use and kept until the process ends.
TGAction& GlobalAction();

// Starts a long action of the global action object and stops it when the scope ends, also when
// the step raises.
class TGActionScope {
 public:
  TGActionScope(std::uint16_t ACaptionRes, std::int32_t AMax) { GlobalAction().Start(ACaptionRes, AMax, {}); }
  ~TGActionScope() { GlobalAction().Stop(); }
  TGActionScope(const TGActionScope&) = delete;
  TGActionScope& operator=(const TGActionScope&) = delete;
  TGAction& Action() const { return GlobalAction(); }
};

// Marks the outermost of nested long actions. With ABegin and no long action running: a new
// GUID text goes to AToken, is remembered and a long action runs. Otherwise, when AToken equals
// the remembered token, no long action runs any more; any other call changes nothing. Callers
// clear their token, begin before a long step and end with their token in a final block.
void LongActionToken(bool ABegin, std::string& AToken);
bool LongActionRunning();

// Holds the action token for one long step and gives it back when the scope ends, also when
// the step raises.
class TLongActionTokenScope {
 public:
  TLongActionTokenScope() { LongActionToken(true, FToken); }
  ~TLongActionTokenScope() { LongActionToken(false, FToken); }
  TLongActionTokenScope(const TLongActionTokenScope&) = delete;
  TLongActionTokenScope& operator=(const TLongActionTokenScope&) = delete;

 private:
  std::string FToken;
};

// The plugin kinds a catalogue entry may carry, and the node states a plugin asks for.
enum TPluginType : std::uint8_t { pt_VarnikMonitored, pt_WPF, pt_ExePlugin, pt_ServerPlugin };
enum TPluginNodeState : std::uint8_t { pns_open, pns_closed, pns_both };

// A catalogue entry's plugin as a plain record: the plugin configuration classes are not built.
struct TMethodPluginRecord {
  TPluginType PluginType = pt_VarnikMonitored;
  std::string DisplayName;
  std::int32_t ImageIndex = -1;
  bool AvailableOnDatabase = false;
  bool AvailableOnProject = false;
  bool AvailableOnObjectQuery = false;
  bool AvailableOnMESQuery = false;
  bool AvailableOnObject = false;
  bool AvailableOnMESPoint = false;
  TPluginNodeState DBNodeState = pns_both;
  TPluginNodeState ProjectNodeState = pns_both;
};

// A method's entry in the method registry: its images and unique number.
struct TV3_MethodDescription {
  TMethodIdent MethodIdent = CWT_Unknown;
  std::int32_t MethodImage = -1;
  std::int32_t PopupImage = -1;
  std::int32_t MethodVUID = -1;
  std::shared_ptr<const TMethodPluginRecord> Plugin;  // null: not a plugin method
};

// The notifications of the object-manager tree to open method windows. No method window and no
// method registry exist in the server, so each gives the answer for no window open.
void MethodWindowsNodeDestroyed(TG_Varnik* ANode);
// ARefusingMethod receives the ident of a refusing window: CWT_Unknown, as none refuses.
bool MethodWindowsCanRefresh(std::int32_t AValue, TMethodIdent& ARefusingMethod);
void MethodWindowsNodeExpanding(TG_Varnik* ANode);
bool MethodWindowsRefresh(bool AWithThirdNotification, bool AReportErrors);
void MethodWindowsStartOnNode(TG_Varnik* ANode);
void MethodWindowsRefreshAndStart(TG_Varnik* ANode);
bool MethodWindowsAllowGraphic();
bool MethodWindowsCanAddToGroup(TG_Varnik* ANode);
bool MethodWindowsCanAddObjects(TG_Varnik* ANode);
bool MethodWindowsNoneOpen();
bool MethodWindowsAnyOpen();
bool MethodWindowsOpenOnNode(TMethodIdent AMethodIdent, TG_Varnik* ANode);
bool MethodWindowsOpenDocument(std::string_view ADatabaseName, std::string_view ADocumentID);
bool MethodWindowsCloseDocuments(std::string_view ADatabaseName);
void MethodWindowsProjectDeleted(std::string_view ADatabaseName, std::string_view AProjectID);
void MethodWindowsReloadOnNode(TMethodIdent AMethodIdent, TG_Varnik* ANode);
// The method catalogue in its order. A host fills it at start-up; the server fills none, so no
// method number hides or grants anything there.
std::vector<TV3_MethodDescription>& MethodCatalogue();
// The first catalogue entry of the method, or null.
const TV3_MethodDescription* FindMethodDescription(TMethodIdent AMethodIdent);

}  // namespace varnik
