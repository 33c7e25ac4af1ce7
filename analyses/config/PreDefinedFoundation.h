// What a pre-defined foundation of a foundation type does after every initialisation of the
// configuration. The foundation class lives with the analysis objects and implements it; a member
// that does not (a placeholder) is passed over.
#pragma once

namespace varnik {

class TGClass_Korvel_Analyses;

class IPreDefinedFoundation {
 public:
  virtual ~IPreDefinedFoundation() = default;
  // Rebuilds its analyses' model norms from the configuration's analyses and prepares itself.
  virtual void PrepareAsPreDefined(const TGClass_Korvel_Analyses& AAnalyses) = 0;
};

}  // namespace varnik
