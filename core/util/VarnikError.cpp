// EVarnikError's constructors, the wrapping of caught exceptions with context lines, and
// the text forms of the error lines for logs and answers.
#include "core/util/VarnikError.h"

#include "core/util/Messages.h"

namespace varnik {
namespace {

// Adds at the end, so the lines run from oldest to newest. The message text is not changed by
// this.
EVarnikError WithLine(EVarnikError error, std::string line) {
  error.Errors().Add(std::move(line));
  return error;
}

// The one place that tells the program's own errors from other exceptions, which have no lines and
// give their what() text as a single one. Strings is added to, not cleared.
void AppendLines(const std::exception& E, TStringList& Strings, bool newestFirst) {
  const auto* error = dynamic_cast<const EVarnikError*>(&E);
  if (!error) {
    Strings.Add(E.what());
    return;
  }
  const TStringList& lines = error->Errors();
  if (newestFirst) {
    for (int i = lines.Count() - 1; i >= 0; --i) Strings.Add(lines[i]);
  } else {
    for (const std::string& line : lines) Strings.Add(line);
  }
}

}  // namespace

EVarnikError::EVarnikError(std::uint16_t Ident, std::string Msg, TVarnikErrorCategorie AFErrorCategorie,
                           std::int32_t AClassHelpID)
    : FMessage(std::move(Msg)),
      FGDError(Ident),
      FErrorHelpClassID(AClassHelpID),
      FErrorCategorie(AFErrorCategorie) {
  // The message is also the first line, so context added later follows it. Reads the member
  // because Msg has been moved from.
  FErrors.Add(FMessage);
}

EVarnikError EVarnikError::Create(std::uint16_t Ident, std::string Msg, TVarnikErrorCategorie AFErrorCategorie,
                                  std::int32_t AClassHelpID) {
  return EVarnikError(Ident, std::move(Msg), AFErrorCategorie, AClassHelpID);
}

// Errors made from plain text carry the number 0. The text is taken as it is; a "%" in it is not
// formatted.
EVarnikError EVarnikError::CreateStr(std::string Msg) { return EVarnikError(0, std::move(Msg)); }

EVarnikError EVarnikError::CreateStr(std::string Msg, TVarnikErrorCategorie AErrorCategorie) {
  return EVarnikError(0, std::move(Msg), AErrorCategorie);
}

EVarnikError EVarnikError::CreateStrFmt(std::uint16_t Ident, std::string_view Msg, Args Arguments) {
  return EVarnikError(Ident, FormatText(Msg, Arguments));
}

EVarnikError EVarnikError::CreateStrFmt(std::uint16_t Ident, std::string_view Msg, ArgList Arguments) {
  // The list forms only wrap their arguments in a span for the main form. The list lives until the
  // call ends, which is enough because the error keeps the finished text.
  return CreateStrFmt(Ident, Msg, Args(Arguments.begin(), Arguments.size()));
}

EVarnikError EVarnikError::CreateRes(std::uint16_t Ident) { return EVarnikError(Ident, GetResourceText(Ident)); }

// The type of the second argument picks the overload, here and in CreateResFmt: a number is the
// help class ID, an EC_ value the category.
EVarnikError EVarnikError::CreateRes(std::uint16_t Ident, std::int32_t AClassHelpID) {
  return EVarnikError(Ident, GetResourceText(Ident), EC_Unknown, AClassHelpID);
}

EVarnikError EVarnikError::CreateRes(std::uint16_t Ident, TVarnikErrorCategorie AErrorCategorie) {
  return EVarnikError(Ident, GetResourceText(Ident), AErrorCategorie);
}

EVarnikError EVarnikError::CreateResFmt(std::uint16_t Ident, Args Arguments) {
  return CreateResFmt(Ident, EC_Unknown, Arguments);
}

EVarnikError EVarnikError::CreateResFmt(std::uint16_t Ident, ArgList Arguments) {
  return CreateResFmt(Ident, EC_Unknown, Args(Arguments.begin(), Arguments.size()));
}

EVarnikError EVarnikError::CreateResFmt(std::uint16_t Ident, std::int32_t AClassHelpID, Args Arguments) {
  return EVarnikError(Ident, FormatText(GetResourceText(Ident), Arguments), EC_Unknown, AClassHelpID);
}

EVarnikError EVarnikError::CreateResFmt(std::uint16_t Ident, std::int32_t AClassHelpID, ArgList Arguments) {
  return CreateResFmt(Ident, AClassHelpID, Args(Arguments.begin(), Arguments.size()));
}

EVarnikError EVarnikError::CreateResFmt(std::uint16_t Ident, TVarnikErrorCategorie AErrorCategorie,
                                        Args Arguments) {
  return EVarnikError(Ident, FormatText(GetResourceText(Ident), Arguments), AErrorCategorie);
}

EVarnikError EVarnikError::CreateResFmt(std::uint16_t Ident, TVarnikErrorCategorie AErrorCategorie,
                                        ArgList Arguments) {
  return CreateResFmt(Ident, AErrorCategorie, Args(Arguments.begin(), Arguments.size()));
}

EVarnikError EVarnikError::CreateList(const TStringList& TheList) {
  // Number 0 and an empty message; the content is in the lines alone.
  EVarnikError error(0, std::string());
  error.SetErrors(TheList);
  return error;
}

// Takes over number, message and lines, but not category or help class ID. A caller that needs
// those must set them, as RaiseErrorWithContext does with its own arguments.
EVarnikError EVarnikError::CreateE(const EVarnikError& Prev) {
  EVarnikError error(Prev.GDError(), Prev.Message());
  error.SetErrors(Prev.Errors());
  return error;
}

EVarnikError EVarnikError::CreateERes(const EVarnikError& Prev, std::uint16_t Ident) {
  // Number and message stay those of Prev; the resource text for Ident only becomes the newest
  // line.
  return WithLine(CreateE(Prev), GetResourceText(Ident));
}

EVarnikError EVarnikError::CreateEResFmt(const EVarnikError& Prev, std::uint16_t Ident, Args Arguments) {
  return WithLine(CreateE(Prev), FormatText(GetResourceText(Ident), Arguments));
}

EVarnikError EVarnikError::CreateEResFmt(const EVarnikError& Prev, std::uint16_t Ident, ArgList Arguments) {
  return CreateEResFmt(Prev, Ident, Args(Arguments.begin(), Arguments.size()));
}

// A line counts when it begins with AErrNumber and has a colon anywhere: "3621: text" matches
// "3621". This is a prefix test, so "36" matches that line too.
bool EVarnikError::HasADOError(std::string_view AErrNumber) const {
  for (const std::string& line : FErrors)
    if (line.find(':') != std::string::npos && line.starts_with(AErrNumber)) return true;
  return false;
}

void RaiseErrorWithContext(const std::exception& E, std::uint8_t Mode, std::string_view Text,
                           std::span<const FormatArg> Args, TVarnikErrorCategorie Category,
                           std::int32_t HelpClassID) {
  const auto* previous = dynamic_cast<const EVarnikError*>(&E);
  // An EVarnikError keeps its number and lines; any other exception gets kForeignErrorID and its
  // text with a "." added. Either way the texts are copied, so the new error does not depend on E.
  EVarnikError error = previous ? EVarnikError::CreateE(*previous)
                                : EVarnikError(kForeignErrorID, std::string(E.what()) + ".");
  // Mode 1 adds Text unformatted, mode 2 formats it with Args, and any other mode adds no line.
  if (Mode == 1) error.Errors().Add(std::string(Text));
  if (Mode == 2) error.Errors().Add(FormatText(Text, Args));
  // -1 means no help class ID was given and leaves the one set at construction.
  if (HelpClassID != -1) error.SetErrorHelpClassID(HelpClassID);
  error.SetErrorCategorie(Category);
  // Must come after the lines are added, since the message is built from them, newest first: the
  // line "A" with the context "B" gives B, then A.
  error.SetMessage(ErrorListText(error, true));
  throw error;
}

void RaiseErrorWithContext(const std::exception& E, std::uint8_t Mode, std::string_view Text,
                           std::initializer_list<FormatArg> Args, TVarnikErrorCategorie Category,
                           std::int32_t HelpClassID) {
  RaiseErrorWithContext(E, Mode, Text, std::span<const FormatArg>(Args.begin(), Args.size()), Category,
                        HelpClassID);
}

void RaiseErrorWithResourceContext(const std::exception& E, std::uint8_t Mode, std::uint16_t Ident,
                                   std::span<const FormatArg> Args, TVarnikErrorCategorie Category,
                                   std::int32_t HelpClassID) {
  // The text is fetched in every mode, even when Mode adds no line. Mode 1 uses it with its
  // placeholders unfilled.
  RaiseErrorWithContext(E, Mode, GetResourceText(Ident), Args, Category, HelpClassID);
}

void RaiseErrorWithResourceContext(const std::exception& E, std::uint8_t Mode, std::uint16_t Ident,
                                   std::initializer_list<FormatArg> Args, TVarnikErrorCategorie Category,
                                   std::int32_t HelpClassID) {
  RaiseErrorWithContext(E, Mode, GetResourceText(Ident), std::span<const FormatArg>(Args.begin(), Args.size()),
                        Category, HelpClassID);
}

// Oldest line first, as stored; the reversed form starts with the latest context.
void ErrorListToStrings(const std::exception& E, TStringList& Strings) { AppendLines(E, Strings, false); }

void ErrorListToStringsReversed(const std::exception& E, TStringList& Strings) { AppendLines(E, Strings, true); }

std::string ErrorListText(const std::exception& E, bool NewestFirst) {
  TStringList lines;
  AppendLines(E, lines, NewestFirst);
  return lines.Text();
}

std::string ErrorListTextOneLine(const std::exception& E) {
  std::string text;
  for (char c : ErrorListText(E, true)) {
    // The CR is already in text when its LF arrives, so it is turned into the space and the LF is
    // dropped: "B\r\nA\r\n" gives "B A " with a space at the end. A CR or LF on its own is kept.
    if (c == '\n' && !text.empty() && text.back() == '\r') {
      text.back() = ' ';
    } else {
      text.push_back(c);
    }
  }
  return text;
}

}  // namespace varnik
