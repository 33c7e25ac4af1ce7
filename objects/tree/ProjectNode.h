// The project nodes below a database node: a project of the database, and a virtual project
// shown only at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/tree/VOMElementar.h"

namespace varnik {

// The project history holds at most this many create-strings, most recent first.
inline constexpr std::int32_t kProjectHistoryLength = 5;

class TVOMDB_Project : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  TVOMDB_Project();
  ~TVOMDB_Project() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return IsOpen() ? 101 : 99; }
  std::string GetDetails() const override;
  std::string GetHint() const override;
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  TGClass_ProjectParams* GetProjectParams() const override { return ProjectParams.get(); }
  std::string GetQueryTemplateObjectID() const override { return PRJ_ID(); }
  std::string PRJ_ID() const override;
  bool GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                      TADC_TreeEntryType& LinkObjType) const override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_Project; }
  bool ShowDocumentsNodeOnlyIfDocsExists() const override { return false; }
  bool Publication_CanSendData() const override;
  bool NodeIsOpen() const override { return IsOpen(); }
  // The object registry's rows of the project: its ID as an SQL literal with inner apostrophes
  // doubled, so that no stored ID can end the literal.
  bool PrepareObjectQuery(TGClass_GQQuery& GQQuery) override;

  void Close();
  bool IsOpen() const;
  void AddToHistory();
  void DeleteFromHistory();

  bool FClosedByUser = false;
  std::unique_ptr<TGClass_ProjectParams> ProjectParams;
};

// A virtual project of a database with unique location IDs; not registered.
class TVOMDB_RuntimeProject : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override { return FDisplayName; }
  std::int32_t GetImageIndex() const override { return 99; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;

  std::string FDisplayName;
  std::string FDBCode;
};

void ProvideProjectNodeClasses();

}  // namespace varnik
