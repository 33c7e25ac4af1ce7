// The process-wide set-up of libxml2 and libxslt that every style-sheet user shares: one set of
// security preferences and one document loader, both asking the calling thread's read rule.
// libxml2's and libxslt's hooks are process-wide, so two users with set-ups of their own would
// undo each other. libxml2 and libxslt types stay forward-declared here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/VarnikError.h"

struct _xmlNode;
struct _xsltTransformContext;

namespace varnik {

// Which files a style sheet may read on this thread. Writes, new folders and the network stay
// forbidden whatever the rule says.
class IXsltReadRule {
 public:
  virtual ~IXsltReadRule() = default;
  // Whether the URL (a path, a "file:" URL or another scheme) may be read: imports, includes
  // and document() are checked with it before anything is loaded.
  virtual bool MayRead(std::string_view AURL) const = 0;
  // The file-system path whose bytes stand for the URL, empty when nothing is to be loaded
  // (libxslt then falls back on what it holds in memory, as for document('')).
  virtual std::string PathToLoad(std::string_view AURL) const = 0;
};

// Sets the calling thread's read rule while it lives (the former one comes back). Without a
// scope nothing is read.
class TXsltReadRuleScope {
 public:
  explicit TXsltReadRuleScope(const IXsltReadRule& ARule);
  ~TXsltReadRuleScope();
  TXsltReadRuleScope(const TXsltReadRuleScope&) = delete;
  TXsltReadRuleScope& operator=(const TXsltReadRuleScope&) = delete;

 private:
  const IXsltReadRule* FPrevious;
};

// A rule that reads nothing but the one URL a sheet was parsed under (kept in memory).
class TXsltOnlyItselfRule : public IXsltReadRule {
 public:
  explicit TXsltOnlyItselfRule(std::string ASheetURL) : FSheetURL(std::move(ASheetURL)) {}
  bool MayRead(std::string_view AURL) const override { return AURL == FSheetURL; }
  std::string PathToLoad(std::string_view) const override { return {}; }

 private:
  std::string FSheetURL;
};

// Parse options for sheets and documents: no network, no DTD loading, no entity substitution.
int XsltParseOptions();

// libxml2 and libxslt set up once for the process (security preferences, loader, entity loader,
// extensions: only node-set, in the msxsl and EXSLT common namespaces); harmless to call again.
void InitXsltLibraries();

// Puts the shared preferences and parse options on a transformation context (document(),
// xsl:document consult them).
void SecureTransformContext(_xsltTransformContext* AContext);

// The libraries' failures are foreign errors: message 2000 with the reason and ".".
EVarnikError XsltForeignError(std::string_view AReason);

// Bounds the nodes made on this thread while it lives: the transformation of AContext is
// stopped at the bound, so that a runaway sheet ends with an error rather than exhaust the
// process. End (or the destructor) restores the former node hook.
class TXsltNodeBudgetScope {
 public:
  TXsltNodeBudgetScope(_xsltTransformContext* AContext, std::size_t AMaxNodes);
  ~TXsltNodeBudgetScope() { End(); }
  TXsltNodeBudgetScope(const TXsltNodeBudgetScope&) = delete;
  TXsltNodeBudgetScope& operator=(const TXsltNodeBudgetScope&) = delete;

  void End();
  bool Exceeded() const { return FExceeded; }
  void Count();

 private:
  _xsltTransformContext* FContext;
  std::size_t FNodes = 0;
  std::size_t FMaxNodes;
  bool FExceeded = false;
  bool FActive = true;
  void (*FPreviousHook)(_xmlNode*);
};

// Routes this thread's libxml2 and libxslt error reports into one text while it lives.
class TXsltErrorScope {
 public:
  TXsltErrorScope();
  ~TXsltErrorScope();
  TXsltErrorScope(const TXsltErrorScope&) = delete;
  TXsltErrorScope& operator=(const TXsltErrorScope&) = delete;

  void Add(std::string_view ALine);
  const std::string& Text() const { return FText; }
  [[noreturn]] void Raise(std::string_view AFallback) const;

 private:
  TXsltErrorScope* FPrevious;
  std::string FText;
};

}  // namespace varnik
