// Solution designs: their classes, the reading of older design files and the solution tests.
#include "core/app/SolutionDesign.h"

#include "core/model/ChildLookup.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"

namespace varnik {

TGClass_SolutionDesign* CurrentSolutionDesign = nullptr;

namespace {

constexpr std::string_view kSolutionDesignStreamID = "Varnik-SolutionDesign";
// Files before this major version store their texts as 8-bit ANSI texts.
constexpr std::uint8_t kFirstUnicodeMajorVersion = 2;

const TGClass_SolutionResources* CurrentSolutionResources() {
  return CurrentSolutionDesign != nullptr ? CurrentSolutionDesign->Resources() : nullptr;
}

}  // namespace

// ---- TGClass_SolutionData ----

VARNIK_CLASS_DEFINE(TGClass_SolutionData, TG_Varnik, "TGClass_SolutionData")

void TGClass_SolutionData::InitProperties() { InitProperty<TG_PropertyStream>(1); }

// ---- TGClass_SolutionResources ----

VARNIK_CLASS_DEFINE(TGClass_SolutionResources, TG_Varnik, "TGClass_SolutionResources")

void TGClass_SolutionResources::InitProperties() {
  for (std::int32_t ident = VarnikCaptionIdent; ident <= SolutionVersionIdent; ++ident)
    InitProperty<TG_PropertyString>(ident);
}

// ---- TGClass_SolutionMethods ----

VARNIK_CLASS_DEFINE(TGClass_SolutionMethods, TG_Varnik, "TGClass_SolutionMethods")

void TGClass_SolutionMethods::InitProperties() { InitVarnikClass<TGClass_IDList>(1); }

TGClass_IDList* TGClass_SolutionMethods::HiddenMethods() const {
  return ChildAs<TGClass_IDList>(*this, 1);
}

// ---- TGClass_SolutionDesign ----

// The header is checked (EVarnikError 1633 for another identifier, 1627 for a newer version).
// A file of major version 1 holds 8-bit texts in the ANSI code page: its reader is set to
// them, so nothing else is affected, also when the load fails.
VARNIK_CLASS_DEFINE_STREAM(TGClass_SolutionDesign, TG_Varnik, "TGClass_SolutionDesign",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier(kSolutionDesignStreamID),
                               .FirstUnicodeMajor = kFirstUnicodeMajorVersion})

void TGClass_SolutionDesign::InitProperties() {
  InitVarnikClass<TGClass_SolutionData>(1);
  InitVarnikClass<TGClass_SolutionData>(2);
  InitVarnikClass<TGClass_SolutionResources>(3);
  InitVarnikClass<TGClass_StringResources>(4);
  InitVarnikClass<TGClass_SolutionMethods>(5);
}

TGClass_SolutionData* TGClass_SolutionDesign::InfoImage() const {
  return ChildAs<TGClass_SolutionData>(*this, 1);
}

TGClass_SolutionData* TGClass_SolutionDesign::Icon() const {
  return ChildAs<TGClass_SolutionData>(*this, 2);
}

TGClass_SolutionResources* TGClass_SolutionDesign::Resources() const {
  return ChildAs<TGClass_SolutionResources>(*this, 3);
}

TGClass_StringResources* TGClass_SolutionDesign::StringResources() const {
  return ChildAs<TGClass_StringResources>(*this, 4);
}

TGClass_SolutionMethods* TGClass_SolutionDesign::SolutionMethods() const {
  return ChildAs<TGClass_SolutionMethods>(*this, 5);
}

// ---- Solution tests ----

bool IsSolutionNamed(std::string_view AName) {
  const TGClass_SolutionResources* resources = CurrentSolutionResources();
  return resources != nullptr && SameTextAscii(resources->SolutionName(), AName);
}

bool IsNamedSolution() { return IsSolutionNamed(kNamedSolutionName); }

bool IsOstrisSolution() {
  const TGClass_SolutionResources* resources = CurrentSolutionResources();
  return resources != nullptr && resources->Authors().find("Ostris") != std::string::npos;
}

}  // namespace varnik
