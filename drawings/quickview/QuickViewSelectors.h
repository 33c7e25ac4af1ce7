// Quick-view selectors: the base of every selector (481), the element references some of them
// point with (1049, 1050), the run-time collection of a graphic's live selectors (437), and how
// a request's "QLConfig" lines reach them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "graphics/elements/QuickViewSelectorViews.h"

namespace varnik {

class TGClass_GraphicElementar;
class TLTO_CalculatedLocTypeVars;
class TStringList;

// Class ID 481: the base of all selectors; declares no items of its own.
class TGClass_QVC_Elementar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  TG_Varnik* GetFrameInfoHandler() override;

  // The selector's own operations, in slot order.
  virtual void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& /*CalculatedLocTypeVars*/) {}
  // How many values AssignPortalParams takes (-1: none); with AList, one description per value.
  virtual std::int32_t GetPortalParameterInfo(TStringList* /*AList*/) { return -1; }
  // The name a request line may use instead of the class ID; an empty name never matches.
  virtual std::string GetPortalName() const { return {}; }
  // The values of one request line, by position.
  virtual void AssignPortalParams(const TStringList& /*AList*/) {}
  // The selector's current values, written by WritePortalParams.
  virtual void GetPortalParams(TStringList& /*AList*/) {}
  virtual std::string GetPortalFrameHTML() const { return {}; }
  virtual void SetPortalFrameHTML(std::string_view /*AValue*/) {}

 protected:
  // Clears AList and writes "Param1=" + value, "Param2=" + value ..., the form a portal link
  // passes selector values in.
  static void WritePortalParams(TStringList& AList, const std::vector<std::string>& AValues);
};

// Where BuildList puts the references: a list of names with their objects, filled inside one
// update bracket (a list box's items in the editor, a plain list in tests).
class IQVReferenceList {
 public:
  virtual ~IQVReferenceList() = default;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Clear() = 0;
  virtual void AddObject(std::string_view AName, TG_Varnik* AObject) = 0;
};

// Class ID 1049: one element (and optionally one sub-object of it) a selector works on.
class TGClass_QVC_ElementReference : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ReferenceNameIdent = 1 };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;

  std::string ReferenceName() const { return GetPVString(ReferenceNameIdent); }
  void SetReferenceName(std::string_view value) { SetPVString(ReferenceNameIdent, value); }

  // Not stored.
  TGClass_GraphicElementar* ElementarReference = nullptr;
  TG_Varnik* DetailReference = nullptr;
};

// Class ID 1050: a collection of element references.
class TGClass_QVC_ElementReferences : public TG_Varnik, public IQVElementReferences {
  VARNIK_CLASS_DECLARE()

 public:
  void AddElementReference(std::string_view AReferenceName, TGClass_GraphicElementar* AElementarReference,
                           TG_Varnik* ADetailReference) override {
    AddReference(AReferenceName, AElementarReference, ADetailReference);
  }
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_QVC_ElementReference* AddReference(std::string_view AReferenceName,
                                             TGClass_GraphicElementar* AElementarReference,
                                             TG_Varnik* ADetailReference);
  // Clears AList and adds every reference's name with the reference, in collection order.
  void BuildList(IQVReferenceList& AList) const;
};

// Class ID 437: the live selectors of one graphic; run-time only, never stored or copied to the
// clipboard.
class TGClass_QVConfigs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  // The first selector whose portal name equals PortalName, ignoring the case of A-Z only.
  TGClass_QVC_Elementar* FindConfigByPortalName(std::string_view PortalName) const;
  // The first live selector of the class registered under AClassID or of one derived from it.
  TGClass_QVC_Elementar* FindConfigByClassID(std::uint16_t AClassID) const;
  // Applies a request's selector lines to the live selectors, in list order.
  void SetPortalParams(const TStringList& AList);
  // AddCalculatedLocTypeVars of every live selector, in collection order.
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars);
};

// The description of the selector class registered under ClassID: Name ("unknown" 2893 when
// it is unregistered or no selector), ImageIndex and the count of request values (-1 for none).
std::int32_t GetQVClassInfo(std::uint16_t ClassID, std::string& Name, std::int32_t& ImageIndex,
                            TStringList* AList);

}  // namespace varnik
