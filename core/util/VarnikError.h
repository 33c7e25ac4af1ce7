// EVarnikError, the exception the system raises for its own failures: a message, the message
// ID it came from, the error lines each layer adds on the way up, a category and a help topic.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/text/Format.h"
#include "core/text/StringList.h"

namespace varnik {

// Stored by the HTTP server's error stack; value 9 is not used.
enum TVarnikErrorCategorie : std::uint8_t {
  EC_Unknown = 0,
  EC_WebService_URL_Error = 1,
  EC_WebService_Config_Error = 2,
  EC_WebService_System_Error = 3,
  EC_LayoutEngine_Error = 4,
  EC_AccessViolation = 5,
  EC_VDO_Error = 6,
  EC_DBObjectTypeVersion = 7,
  EC_WebDataPublisher = 8,
  EC_IOError = 10,
  EC_DataStructureError = 11,
  EC_WebRequestError = 12,
};

// The message ID of a foreign exception wrapped into an EVarnikError.
constexpr std::uint16_t kForeignErrorID = 2000;

class EVarnikError : public std::exception {
 public:
  using Args = std::span<const FormatArg>;
  using ArgList = std::initializer_list<FormatArg>;

  // The one full constructor (Create); Errors starts with one line equal to the message.
  EVarnikError(std::uint16_t Ident, std::string Msg, TVarnikErrorCategorie AFErrorCategorie = EC_Unknown,
               std::int32_t AClassHelpID = -1);

  static EVarnikError Create(std::uint16_t Ident, std::string Msg, TVarnikErrorCategorie AFErrorCategorie,
                             std::int32_t AClassHelpID);
  static EVarnikError CreateStr(std::string Msg);
  static EVarnikError CreateStr(std::string Msg, TVarnikErrorCategorie AErrorCategorie);
  static EVarnikError CreateStrFmt(std::uint16_t Ident, std::string_view Msg, Args Arguments);
  static EVarnikError CreateStrFmt(std::uint16_t Ident, std::string_view Msg, ArgList Arguments);
  // The text of Ident in the current UI language.
  static EVarnikError CreateRes(std::uint16_t Ident);
  static EVarnikError CreateRes(std::uint16_t Ident, std::int32_t AClassHelpID);
  static EVarnikError CreateRes(std::uint16_t Ident, TVarnikErrorCategorie AErrorCategorie);
  // The text of Ident formatted with the arguments, even when it is empty.
  static EVarnikError CreateResFmt(std::uint16_t Ident, Args Arguments);
  static EVarnikError CreateResFmt(std::uint16_t Ident, ArgList Arguments);
  static EVarnikError CreateResFmt(std::uint16_t Ident, std::int32_t AClassHelpID, Args Arguments);
  static EVarnikError CreateResFmt(std::uint16_t Ident, std::int32_t AClassHelpID, ArgList Arguments);
  static EVarnikError CreateResFmt(std::uint16_t Ident, TVarnikErrorCategorie AErrorCategorie, Args Arguments);
  static EVarnikError CreateResFmt(std::uint16_t Ident, TVarnikErrorCategorie AErrorCategorie, ArgList Arguments);
  // An empty message whose lines are a copy of TheList.
  static EVarnikError CreateList(const TStringList& TheList);
  // Message, ID and lines of Prev; category and help ID are not inherited.
  static EVarnikError CreateE(const EVarnikError& Prev);
  static EVarnikError CreateERes(const EVarnikError& Prev, std::uint16_t Ident);
  static EVarnikError CreateEResFmt(const EVarnikError& Prev, std::uint16_t Ident, Args Arguments);
  static EVarnikError CreateEResFmt(const EVarnikError& Prev, std::uint16_t Ident, ArgList Arguments);

  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string message) { FMessage = std::move(message); }

  std::uint16_t GDError() const { return FGDError; }
  const TStringList& Errors() const { return FErrors; }
  TStringList& Errors() { return FErrors; }
  void SetErrors(const TStringList& lines) { FErrors.Assign(lines); }
  std::int32_t ErrorHelpClassID() const { return FErrorHelpClassID; }
  void SetErrorHelpClassID(std::int32_t id) { FErrorHelpClassID = id; }
  TVarnikErrorCategorie ErrorCategorie() const { return FErrorCategorie; }
  void SetErrorCategorie(TVarnikErrorCategorie categorie) { FErrorCategorie = categorie; }

  // True when some line holds ":" and begins with AErrNumber (database errors are recorded
  // as "number: text").
  bool HasADOError(std::string_view AErrNumber) const;

 private:
  std::string FMessage;
  std::uint16_t FGDError = 0;
  TStringList FErrors;
  std::int32_t FErrorHelpClassID = -1;
  TVarnikErrorCategorie FErrorCategorie = EC_Unknown;
};

// Raises a new EVarnikError built from E (an EVarnikError keeps its message, ID and lines;
// anything else becomes message 2000 with its what() and ".") with one more line: Mode 1
// appends Text, Mode 2 Text formatted with Args, any other mode nothing. The category is
// always Category; HelpClassID -1 leaves the help ID at -1. The new message is the list of
// lines newest first.
[[noreturn]] void RaiseErrorWithContext(const std::exception& E, std::uint8_t Mode, std::string_view Text,
                                        std::span<const FormatArg> Args,
                                        TVarnikErrorCategorie Category = EC_Unknown,
                                        std::int32_t HelpClassID = -1);
[[noreturn]] void RaiseErrorWithContext(const std::exception& E, std::uint8_t Mode, std::string_view Text,
                                        std::initializer_list<FormatArg> Args,
                                        TVarnikErrorCategorie Category = EC_Unknown,
                                        std::int32_t HelpClassID = -1);
// The same with Text = the text of Ident.
[[noreturn]] void RaiseErrorWithResourceContext(const std::exception& E, std::uint8_t Mode, std::uint16_t Ident,
                                                std::span<const FormatArg> Args,
                                                TVarnikErrorCategorie Category = EC_Unknown,
                                                std::int32_t HelpClassID = -1);
[[noreturn]] void RaiseErrorWithResourceContext(const std::exception& E, std::uint8_t Mode, std::uint16_t Ident,
                                                std::initializer_list<FormatArg> Args,
                                                TVarnikErrorCategorie Category = EC_Unknown,
                                                std::int32_t HelpClassID = -1);

// Appends the lines of an EVarnikError (oldest first, or newest first), else E's what().
void ErrorListToStrings(const std::exception& E, TStringList& Strings);
void ErrorListToStringsReversed(const std::exception& E, TStringList& Strings);
// Those lines, each followed by CR LF.
std::string ErrorListText(const std::exception& E, bool NewestFirst);
// ErrorListText newest first with every CR LF turned into one space.
std::string ErrorListTextOneLine(const std::exception& E);

}  // namespace varnik
