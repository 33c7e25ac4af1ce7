// The user-configured method (class ID 1189): runs a full copy of one publication's elements
// in order on the node it was set up for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/publications/PublicationMethods.h"

namespace varnik {

class TGClass_GQQueryHelper;
class TGClass_Publication;
class TGClass_PublicationElement;
class TGClass_Table;

// Class ID 1189.
class TGClass_PublicationMethodUserConfig : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PublicationConfigIdent = 6 };

  TGClass_PublicationMethodUserConfig();
  ~TGClass_PublicationMethodUserConfig() override;

  void InitProperties() override;

  // The copy of the publication it runs.
  TGClass_Publication* PublicationConfig() const;

  // Progress from element count + 1; per element its progress, the cancel test (Cancel, or the
  // request's cancel flag), then its Execute when active; an element answering false sets
  // Cancel and ends the run. OnExportProgressEnd runs on every path.
  void Execute() override;
  bool CloseMethodAfterExecute() const override;
  void BeforeCreateUserUI() override;
  void AfterDestroyUserUI() override;
  // The publication's parameter definitions, then every active element's own check.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  // The selected data of the run's elements: made on demand, freed at the start and end of a run.
  TGClass_Table* SelectedData() const { return FSelectedData.get(); }
  TGClass_Table* PrepareSelectData();
  void RemoveSelectData();
  TGClass_GQQueryHelper* GQQueryHelper();

  // Neighbouring save elements, by AElement's position p in the element list: positions 0 and
  // 1 are first exports (a save element at 0 never has selected data, so nothing is lost);
  // later ones are first when no active save element stands before them.
  bool IsFirstExport(const TGClass_PublicationElement& AElement) const;
  // The output file of the nearest active save element before AElement that has one; empty at
  // positions 0 and 1 and when there is none.
  std::string GetPreviousExportFileName(const TGClass_PublicationElement& AElement) const;

 private:
  std::unique_ptr<TGClass_Table> FSelectedData;
  std::unique_ptr<TGClass_GQQueryHelper> FGQQueryHelper;
};

}  // namespace varnik
