// A publication method (class ID 1186), made for one node and its database and run once, and
// the methods offered on a node (1187).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "exchange/publications/Publications.h"

namespace varnik {

class TGClass_Database;
class TGClass_PublicationMethods;
class TPublicationNode;

// Class ID 1186.
class TGClass_PublicationMethod : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { VOMNameIdent = 1, MethodHintIdent };

  using TProgress = std::function<void(std::int32_t ADoneCount, std::int32_t ACount, const std::string& AProgressText)>;
  using TProgressBegin = std::function<void(std::int32_t AMaxCount)>;
  using TNotifyEvent = std::function<void(TGClass_PublicationMethod& Sender)>;
  using TBeforeExecuteEvent = std::function<void(TGClass_PublicationMethod& Sender, bool& CanExecute)>;

  void InitProperties() override;
  std::string GetUserClassName() const override { return VOMName(); }

  std::string VOMName() const { return GetPVString(VOMNameIdent); }
  void SetVOMName(std::string_view value) { SetPVString(VOMNameIdent, value); }
  std::string MethodHint() const { return GetPVString(MethodHintIdent); }
  void SetMethodHint(std::string_view value) { SetPVString(MethodHintIdent, value); }

  virtual void InitMethod() {}
  // Methods whose road is not built raise 1094 "Function not available".
  virtual void Execute();
  virtual void BeforeCreateUserUI() {}
  virtual void AfterDestroyUserUI() {}
  virtual std::string GetExecuteCaption() const;  // 3526
  virtual bool GetExecuteEnabled() const { return true; }
  virtual bool CloseMethodAfterExecute() const { return false; }
  // The fixed number of a built-in method; -1 for the others.
  virtual std::int32_t MethodVUID() const { return -1; }

  // OnBeforeExecute (CanExecute starts true), then Execute and OnAfterExecute when it may run.
  // An exception from Execute leaves at once, without the after event.
  void Run();

  // The automation text of the enclosing methods ("name=value" lines), empty without them.
  std::string GetAutomationParams() const;
  bool InAutomationMode() const { return !GetAutomationParams().empty(); }

  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }

  // The node and its database; both outlive the method.
  TGClass_Database* Database = nullptr;
  TPublicationNode* VOMClass = nullptr;

  TProgress OnExportProgress;
  TProgressBegin OnExportProgressBegin;
  TNotifyEvent OnExportProgressEnd;
  TBeforeExecuteEvent OnBeforeExecute;
  TNotifyEvent OnAfterExecute;

 protected:
  bool FCancel = false;
};

// Class ID 1187: the methods offered on one node, with one image per method.
class TGClass_PublicationMethods : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2277

  TGClass_PublicationMethod* MethodAt(std::int32_t index) const;
  // Fills the collection: the built-in methods the node offers, in their fixed order, then the
  // offered publications of the global list sorted by name.
  void SetupMethods(TGClass_Database* Database, TPublicationNode* VOMClass);
  void AddBuiltInMethods(TGClass_Database* Database, TPublicationNode* VOMClass);
  // From AList (the global list when null).
  void AddUserConfiguredMethods(TGClass_Database* Database, TPublicationNode* VOMClass,
                                const TGClass_Publications* AList = nullptr);

  // One image per method, at the method's position.
  const std::vector<TPublicationMethodImage>& Images() const { return FImages; }

  // "name=value" lines a method reads in place of asking the user.
  std::string FAutomationParams;

 private:
  std::vector<TPublicationMethodImage> FImages;
};

}  // namespace varnik
