// Solution designs: the document ("Varnik-SolutionDesign") that re-brands the product for one
// solution with its captions, images, own message table and hidden methods.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_IDList;
class TGClass_StringResources;

// Binary data (item 1, a stream item): a picture or an icon.
class TGClass_SolutionData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // The stream of item 1, or null.
  TVarnikStream* Data() const { return GetStreamProperty(1); }
  // Empties the stream, or creates it when there is none.
  void PrepareData() { PrepareStreamProperty(1); }
};

// Captions and names, items 1 to 9, all texts.
class TGClass_SolutionResources : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    VarnikCaptionIdent = 1, ShuttleCaptionIdent, CopyRightIdent, EditionIdent, AuthorsIdent,
    WebSiteIdent, HelpFileIdent, SolutionNameIdent, SolutionVersionIdent
  };

  void InitProperties() override;

  std::string VarnikCaption() const { return GetPVString(VarnikCaptionIdent); }
  std::string ShuttleCaption() const { return GetPVString(ShuttleCaptionIdent); }
  std::string CopyRight() const { return GetPVString(CopyRightIdent); }
  std::string Edition() const { return GetPVString(EditionIdent); }
  std::string Authors() const { return GetPVString(AuthorsIdent); }
  std::string WebSite() const { return GetPVString(WebSiteIdent); }
  std::string HelpFile() const { return GetPVString(HelpFileIdent); }
  std::string SolutionName() const { return GetPVString(SolutionNameIdent); }
  std::string SolutionVersion() const { return GetPVString(SolutionVersionIdent); }
};

// Item 1 HiddenMethods: the IDs of the object-manager methods the solution hides.
class TGClass_SolutionMethods : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TGClass_IDList* HiddenMethods() const;
};

// Items: 1 InfoImage, 2 Icon (TGClass_SolutionData), 3 Resources, 4 StringResources (the
// solution's own message table), 5 SolutionMethods.
class TGClass_SolutionDesign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_SolutionData* InfoImage() const;
  TGClass_SolutionData* Icon() const;
  TGClass_SolutionResources* Resources() const;
  TGClass_StringResources* StringResources() const;
  TGClass_SolutionMethods* SolutionMethods() const;
};

// The solution design whose own message table the lookup consults first (not owned). Nothing
// in this system sets it; null by default.
extern TGClass_SolutionDesign* CurrentSolutionDesign;

// The name of the one customer solution IsNamedSolution recognises.
inline constexpr std::string_view kNamedSolutionName = "Varnik-GeoSolution";

// A current solution design exists and its SolutionName is kNamedSolutionName (ASCII case
// ignored).
bool IsNamedSolution();
// A current solution design exists and its SolutionName is AName (ASCII case ignored).
bool IsSolutionNamed(std::string_view AName);
// A current solution design exists and its Authors contain "Ostris" (case-sensitive).
bool IsOstrisSolution();

}  // namespace varnik
