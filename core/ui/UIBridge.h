// TVarnikUIBridge: the process-wide optional callbacks through which model code asks a user
// interface for names, logins, choices and confirmations. The server assigns none, so every
// caller takes its path for the case without a user interface and nothing ever blocks.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik {

class TG_Varnik;
class TStringList;
class TVDODatabase;
// A front end's top-level window; the server has none, so the type stays opaque.
class TUIForm;

using TUIOnGetCurrentActiveForm = std::function<TUIForm*()>;
using TUIOnGetCurrentActiveCenter = std::function<TPoint32()>;
using TUIOnInstallObjectType =
    std::function<bool(std::string_view objectTypeDesc, std::string_view objectTypeName)>;
using TUIOnGetSaveFileName =
    std::function<bool(std::string_view aFilter, std::string& fileName,
                       std::string_view varnikRegKey, bool extensionDifferent)>;
using TUIOnGetOpenFileName = std::function<bool(std::string_view aFilters, std::string& fileName,
                                                std::string_view varnikRegKey)>;
using TUIOnCompareClasses = std::function<bool(
    TG_Varnik* leftVarnikClass, TG_Varnik* rightVarnikClass, std::string_view caption,
    std::string_view mainTitle, std::string_view hintTitle, std::string_view leftColumnCaption,
    std::string_view rightColumnCaption, std::int32_t helpClassID)>;
using TUIOnChooseGraphicLinkDatabase =
    std::function<bool(std::string_view databaseName, std::string& newDatabaseName)>;
using TUIOnInputQueryParams = std::function<bool(TVDODatabase* database, TG_Varnik* gqSingleQuery)>;
using TUIOnQuerySequence = std::function<bool(TVDODatabase* database, TG_Varnik* gqQuery)>;
using TUIOnDatabaseOpen = std::function<void(std::string_view databaseName)>;
using TUIOnProjectOpen = std::function<void(std::string_view projectID)>;
using TUIOnShowProtokoll = std::function<void(const TStringList& aLines, std::string_view aCaption,
                                              std::string_view aComment)>;
using TUIOnShowException = std::function<void(const std::exception& e)>;
// aAction: the message ID of the question.
using TUIOnAskDatatypeModelChange =
    std::function<bool(std::uint32_t aAction, TG_Varnik* aDataType)>;
using TUIOnShowObjectTypeVersion = std::function<void(TG_Varnik* aObjectTypeVersionOptionSets)>;
// True: the caller keeps the temporary copy for later; false: it deletes the copy at once.
using TUIOnDisplayDocument =
    std::function<bool(std::string_view aFileName, TG_Varnik* aDocumentItem)>;
using TUIOnSelectKorvelTemplate = std::function<bool(
    TVDODatabase* aDatabase, std::string_view aProjectID, std::string_view aDescriptor)>;
using TUIOnDuplicateUGL_Borhole = std::function<bool(
    std::string_view aSourceDescriptionName, const TStringList& aPossibleDescriptionTypes,
    std::string& aDestinationDescriptionTypeMacro)>;
using TUIOnSelectLinkObject =
    std::function<bool(TVDODatabase* aDatabase, TG_Varnik* aLnkTabStr, std::int32_t aObjectID,
                       std::string_view aObjectInvT, std::string& aInv, std::string& aInvT)>;
using TUIOnDatabaseLogin =
    std::function<bool(std::string_view aDatabaseName, std::string& aUserName,
                       std::string& aPassword, bool userEnabled)>;
using TUIOnShowDBDataSequenceError =
    std::function<void(TVDODatabase* aDatabase, const TStringList& aErrorList)>;

// The server's stand-in for the window system, for the placement of dialogs: whether the
// application has a main window and where (screen coordinates), and the primary screen's
// size. The server shows nothing, so both stay empty unless start-up or a test sets them.
struct TUIDesktop {
  std::optional<TRect32> MainWindow;
  std::int32_t ScreenWidth = 0;
  std::int32_t ScreenHeight = 0;
};

class TVarnikUIBridge {
 public:
  // Assigned by a front end before other threads start, only read afterwards: no lock.
  TUIOnGetCurrentActiveForm UIOnGetCurrentActiveForm;
  TUIOnGetCurrentActiveCenter UIOnGetCurrentActiveCenter;
  TUIOnInstallObjectType UIOnInstallObjectType;
  TUIOnGetSaveFileName UIOnGetSaveFileName;
  TUIOnGetOpenFileName UIOnGetOpenFileName;
  TUIOnCompareClasses UIOnCompareClasses;
  TUIOnChooseGraphicLinkDatabase UIOnChooseGraphicLinkDatabase;
  TUIOnInputQueryParams UIOnInputQueryParams;
  TUIOnQuerySequence UIOnQuerySequence;
  TUIOnDatabaseOpen UIOnDatabaseOpen;
  TUIOnProjectOpen UIOnProjectOpen;
  TUIOnShowProtokoll UIOnShowProtokoll;
  TUIOnShowException UIOnShowException;
  TUIOnAskDatatypeModelChange UIOnAskDatatypeModelChange;
  TUIOnShowObjectTypeVersion UIOnShowObjectTypeVersion;
  TUIOnDisplayDocument UIOnDisplayDocument;
  TUIOnSelectKorvelTemplate UIOnSelectKorvelTemplate;
  TUIOnDuplicateUGL_Borhole UIOnDuplicateUGL_Borhole;
  TUIOnSelectLinkObject UIOnSelectLinkObject;
  TUIOnDatabaseLogin UIOnDatabaseLogin;
  TUIOnShowDBDataSequenceError UIOnShowDBDataSequenceError;

  TUIDesktop Desktop;

  // Callback 1's answer; none without it.
  TUIForm* UICurrentActiveForm() const;
  // Callback 2's answer; else the centre of the main window; else of the primary screen.
  TPoint32 UICurrentActiveCenter() const;

  // Calls the callback when one is assigned; otherwise gives the answer without a user
  // interface: false for a question (in-out texts untouched), none for a window, nothing for
  // a notice. A caller whose path without a user interface is another tests the callback
  // itself.
  template <class R, class... P, class... A>
  static R Ask(const std::function<R(P...)>& callback, A&&... args) {
    if (!callback) return R();
    return callback(std::forward<A>(args)...);
  }

  // Shows the error through UIOnShowException; without it the error is raised again.
  // An error that is no std::exception cannot be shown and is always raised again.
  void ShowExceptionOrRaise(const std::exception_ptr& error) const;
};

// The one bridge of the process, made on first use (before any model code asks it).
TVarnikUIBridge& VarnikUIBridge();

// The monitors (right and bottom exclusive): the primary screen of the UI bridge's desktop
// when its size is set, else none, as on this server.
std::vector<TRect32> ScreenMonitors();
// Mode 0: false. Mode 2: Position = Point less half of Width and Height; other modes:
// Position = Point. (0, 0) when no monitor contains Position. True for every mode but 0.
bool WindowPositionForPoint(TPoint32 Point, std::uint8_t Mode, std::int32_t Width, std::int32_t Height,
                            TPoint32& Position);

}  // namespace varnik
