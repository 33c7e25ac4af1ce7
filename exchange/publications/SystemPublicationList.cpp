// The global publications as the object manager's system branch lists them: each with the file
// it was read from; a refresh reads the configuration folder again.
#include "exchange/publications/SystemPublicationList.h"

#include <memory>
#include <vector>

#include "exchange/publications/Publications.h"
#include "objects/tree/SystemNodes.h"

namespace varnik {

namespace {

class TSystemPublicationList : public ISystemPublicationList {
 public:
  std::vector<TSystemPublication> Publications() const override {
    std::vector<TSystemPublication> list;
    const TGClass_Publications* publications = GlobalPublications();
    for (std::int32_t i = 0; publications != nullptr && i < publications->Count(); ++i)
      if (TGClass_Publication* publication = publications->PublicationAt(i))
        list.push_back({publication, publication->FileName});
    return list;
  }
  void ReadFromConfig() const override {
    TGClass_Publications* publications = GlobalPublications();
    if (publications == nullptr) return;
    publications->FreeAll();
    publications->ReadFromConfig();
  }
};

}  // namespace

void RegisterSystemPublicationListAdapter() { RegisterSystemPublicationList(std::make_unique<TSystemPublicationList>()); }

}  // namespace varnik
