// The parameter objects of the portal link types (497, 507, 584, 521, 862, 998) and the lists
// they carry: object IDs (610, 611), queries with their parameters (494-496, 612) and
// quick-view settings with theirs (522-525). Their items are the stored request the link builds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_VarnikTree;
class TStringList;

enum TPortalPageOption : std::uint8_t { ppo_CreateHTMLPage, ppo_CreateImageOnly, ppo_CreatePDF };
enum TGoToPageAction : std::uint8_t { gotopa_first, gotopa_prev, gotopa_next, gotopa_last };
enum TPortalDataFormat : std::uint8_t { gpdftm_csv };

// Every part of a link tells the editor the same change message.
class TGClass_GLLinkPart : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::uint16_t GetClassChangeMsg() const override { return 203; }
};

// A part whose texts hold macros: the editor offers those of the element holding the link.
class TGClass_GLMacroLinkPart : public TGClass_GLLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  TG_Varnik* GetFrameInfoHandler() override;
};

// The lists of a link: one member class each, no item limit.
class TGClass_GLLinkPartList : public TGClass_GLLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 protected:
  virtual const TVarnikClass& MemberClass() const = 0;
};

// Class ID 610.
class TGClass_GLObjectID : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectIDIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5899

  std::string ObjectID() const { return GetPVString(ObjectIDIdent); }
  void SetObjectID(std::string_view value) { SetPVString(ObjectIDIdent, value); }
};

// Class ID 611.
class TGClass_GLObjectIDs : public TGClass_GLLinkPartList {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 5886

  // The members are freed, then one object ID per line is appended in list order.
  void SetFromList(const TStringList& ObjectIDList);

 protected:
  const TVarnikClass& MemberClass() const override { return TGClass_GLObjectID::StaticVarnikClass(); }
};

// One parameter text of a query or a quick-view setting.
class TGClass_GLParamText : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamIdent = 1 };

  void InitProperties() override;

  std::string Param() const { return GetPVString(ParamIdent); }
  void SetParam(std::string_view value) { SetPVString(ParamIdent, value); }
};

// Class ID 494.
class TGClass_GLQueryParam : public TGClass_GLParamText {
  VARNIK_CLASS_DECLARE()

 public:
  // The parameter, or "not defined" (3469).
  std::string GetUserClassName() const override;

  // Only defined parameters go into a built link.
  bool IsDefined() const { return !Param().empty(); }
};

// Class ID 495.
class TGClass_GLQueryParams : public TGClass_GLLinkPartList {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 5911

 protected:
  const TVarnikClass& MemberClass() const override { return TGClass_GLQueryParam::StaticVarnikClass(); }
};

// Class ID 496.
class TGClass_GLQuery : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { QueryNameIdent = 1, QueryParamsIdent, ExtendedParamsIdent };

  void InitProperties() override;
  // The query name, or "Query" (2384).
  std::string GetUserClassName() const override;

  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
  TGClass_GLQueryParams* QueryParams() const;
  std::string ExtendedParams() const { return GetPVString(ExtendedParamsIdent); }
  void SetExtendedParams(std::string_view value) { SetPVString(ExtendedParamsIdent, value); }
};

// Class ID 612.
class TGClass_GLQueries : public TGClass_GLLinkPartList {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 2991

 protected:
  const TVarnikClass& MemberClass() const override { return TGClass_GLQuery::StaticVarnikClass(); }
};

// Class ID 522: the value of one selector parameter.
class TGClass_GLQLSettingParam : public TGClass_GLParamText {
  VARNIK_CLASS_DECLARE()

 public:
  // The description of its parameter in the enclosing setting; "Not used" (5942) outside one.
  std::string GetUserClassName() const override;
};

// Class ID 523.
class TGClass_GLQLSettingParams : public TGClass_GLLinkPartList {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 5924

 protected:
  const TVarnikClass& MemberClass() const override { return TGClass_GLQLSettingParam::StaticVarnikClass(); }
};

// Class ID 524: values for the quick-view selector registered under QVClassID.
class TGClass_GLQLSetting : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { QVClassIDIdent = 1, QVCParamsIdent };

  void InitProperties() override;
  // "not defined" (3469) for an unregistered class; a selector adds its parameter count.
  std::string GetUserClassName() const override;
  // The registered class's image, -1 when none.
  std::int32_t GetImageIndex() const override;

  std::uint16_t QVClassID() const { return GetPVWord16(QVClassIDIdent); }
  void SetQVClassID(std::uint16_t value) { SetPVWord16(QVClassIDIdent, value); }
  TGClass_GLQLSettingParams* QVCParams() const;

  // The description of the selector's request value at Index (from 0); "Not used" (5942)
  // outside the selector's list or for an unregistered class.
  std::string QVParamDescription(std::int32_t Index) const;
};

// Class ID 525.
class TGClass_GLQLSettings : public TGClass_GLLinkPartList {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 3512

 protected:
  const TVarnikClass& MemberClass() const override { return TGClass_GLQLSetting::StaticVarnikClass(); }
};

// Class ID 497: a layout as portal page, page image or PDF.
class TGClass_GLGetPortalPage : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayoutNameIdent = 1, ObjectIDsIdent, QueriesIdent, QLSettingsIdent, PortalPageOptionIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5917
  // A time-line axis supplies the object IDs itself: they are not shown inside one.
  void TreeViewUI_CreateChildNodes() override;

  std::string LayoutName() const { return GetPVString(LayoutNameIdent); }
  void SetLayoutName(std::string_view value) { SetPVString(LayoutNameIdent, value); }
  TGClass_GLObjectIDs* ObjectIDs() const;
  TGClass_GLQueries* Queries() const;
  TGClass_GLQLSettings* QLSettings() const;
  TPortalPageOption PortalPageOption() const { return static_cast<TPortalPageOption>(GetPVByte(PortalPageOptionIdent)); }
  void SetPortalPageOption(TPortalPageOption value) { SetPVByte(PortalPageOptionIdent, value); }

  void SetObjectIDsFromList(const TStringList& ObjectIDList);
};

// Class ID 507.
class TGClass_GLGoToPage : public TGClass_GLLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GoToPageActionIdent = 1, CreateImageOnlyIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5918

  TGoToPageAction GoToPageAction() const { return static_cast<TGoToPageAction>(GetPVByte(GoToPageActionIdent)); }
  void SetGoToPageAction(TGoToPageAction value) { SetPVByte(GoToPageActionIdent, value); }
  bool CreateImageOnly() const { return GetPVBoolean(CreateImageOnlyIdent); }
  void SetCreateImageOnly(bool value) { SetPVByte(CreateImageOnlyIdent, value ? 1 : 0); }
};

// Class ID 584.
class TGClass_GLGoToURL : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { URLMacroIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5919

  std::string URLMacro() const { return GetPVString(URLMacroIdent); }
  void SetURLMacro(std::string_view value) { SetPVString(URLMacroIdent, value); }
};

// Class ID 521.
class TGClass_GLGetPortalReport : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayoutListNameIdent = 1, ReportNameIdent, ObjectIDsIdent, QueriesIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5929
  void TreeViewUI_CreateChildNodes() override;

  std::string LayoutListName() const { return GetPVString(LayoutListNameIdent); }
  void SetLayoutListName(std::string_view value) { SetPVString(LayoutListNameIdent, value); }
  std::string ReportName() const { return GetPVString(ReportNameIdent); }
  void SetReportName(std::string_view value) { SetPVString(ReportNameIdent, value); }
  TGClass_GLObjectIDs* ObjectIDs() const;
  TGClass_GLQueries* Queries() const;

  // The report names of the layout list and of the collection of that name beside the graphic's
  // file, under "Available reports"; only a plain name in the graphic's own folder is opened.
  void AddReportNames(TGClass_VarnikTree& Tree) const;
};

// Class ID 862.
class TGClass_GLShowDocument : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamsIdent = 1, ObjectIDsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2890

  std::string Params() const { return GetPVString(ParamsIdent); }
  void SetParams(std::string_view value) { SetPVString(ParamsIdent, value); }
  TGClass_GLObjectIDs* ObjectIDs() const;
};

// Class ID 998: the data of a layout for download.
class TGClass_GLGetPortalData : public TGClass_GLMacroLinkPart {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayoutNameIdent = 1, PortalDataFormatIdent, ObjectIDsIdent, QueriesIdent, QLSettingsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4613

  std::string LayoutName() const { return GetPVString(LayoutNameIdent); }
  void SetLayoutName(std::string_view value) { SetPVString(LayoutNameIdent, value); }
  TPortalDataFormat PortalDataFormat() const { return static_cast<TPortalDataFormat>(GetPVByte(PortalDataFormatIdent)); }
  TGClass_GLObjectIDs* ObjectIDs() const;
  TGClass_GLQueries* Queries() const;
  TGClass_GLQLSettings* QLSettings() const;

  void SetObjectIDsFromList(const TStringList& ObjectIDList);
};

// Registers the classes above under their IDs.
void ProvidePortalLinkParamClasses();

}  // namespace varnik
