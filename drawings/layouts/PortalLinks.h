// Portal links (498) and the link they build (583): the request a click on a published graphic
// element sends. The parameter objects of the link types are read by item number, so the link
// builds from whatever class is registered for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/document/PortalData.h"
#include "graphics/elements/PortalLinkModel.h"

namespace varnik {

class TGClass_Record;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TStringList;

// Class ID 583: the built link, owned by whoever keeps it (a report cell, an element, a map item).
class TGClass_GLLinkParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { VarnikServiceActionIdent = 1, URLParamsIdent, HREFMacroIdent };

  void InitProperties() override;
  void InitRuntime() override;

  std::string VarnikServiceAction() const { return GetPVString(VarnikServiceActionIdent); }
  void SetVarnikServiceAction(std::string_view value) { SetPVString(VarnikServiceActionIdent, value); }
  std::string URLParams() const { return GetPVString(URLParamsIdent); }
  void SetURLParams(std::string_view value) { SetPVString(URLParamsIdent, value); }
  std::string HREFMacro() const { return GetPVString(HREFMacroIdent); }
  void SetHREFMacro(std::string_view value) { SetPVString(HREFMacroIdent, value); }

  // The target page of a page-change link; not stored.
  std::int32_t ClientJumpPageNumber = 0;
};

// Class ID 498.
class TGClass_GLLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LinkTypeIdent = 1,
    LinkGetPortalPageIdent,
    LinkGoToPageIdent,
    LinkGoToURLIdent,
    LinkGetPortalReportIdent,
    LinkShowDocumentIdent,
    HREFMacroIdent,
    LinkGetPortalDataIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5820
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  // Only the parameter object of the current type.
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  TGLinkType LinkType() const { return static_cast<TGLinkType>(GetPVByte(LinkTypeIdent)); }
  void SetLinkType(TGLinkType value) { SetPVByte(LinkTypeIdent, value); }
  std::string HREFMacro() const { return GetPVString(HREFMacroIdent); }
  void SetHREFMacro(std::string_view value) { SetPVString(HREFMacroIdent, value); }
  // The parameter object of a link type; null for glinkt_None and values outside the enumeration.
  TG_Varnik* LinkParameters(TGLinkType ALinkType) const;

  // Builds the link into GLLinkParams; true when its URL parameters are not empty. An empty
  // destination ends early and leaves the HREF macro item as it was.
  bool GetLinkParams(TGClass_GLLinkParams& GLLinkParams, std::string_view ActFrameObjectID,
                     TGClass_VarnikObject* VarnikObject, TGClass_Record* DS,
                     TGClass_TableStructure* TableStructure) const;
  // The record fields the link's texts refer to, each added once, ":" as ".".
  void AddQueryFieldNames(TStringList& List) const;
  // The stored destination layout of a portal-page or portal-data link.
  bool GetDestinationLayout(std::string& LayoutName) const;
  // Page changes only inside a variable text.
  bool LinkTypeAvailable(TGLinkType ALinkType) const;
};

// The layouts' answer to the elements' portal links: the link side. The condition side
// (which condition holds, whether a page jump leads anywhere) belongs to the conditional links.
class TLayoutPortalLinkModel : public IPortalLinkModel {
 public:
  TGLinkType GetLinkType(const TG_Varnik& ConditionLink) const override;
  std::unique_ptr<TG_Varnik> CreateLinkParams() const override;
  bool GetLinkParams(TG_Varnik& ConditionLink, TG_Varnik& GLLinkParams, std::string_view ActFrameObjectID,
                     TG_Varnik* VarnikObject, TG_Varnik* DS, TG_Varnik* TableStructure) const override;
  TPortalLinkParams ReadLinkParams(const TG_Varnik& GLLinkParams) const override;

  // The portal link of a conditional link (its item 5); null when it holds none.
  static TGClass_GLLink* ConditionPortalLink(const TG_Varnik& ConditionLink);
};

}  // namespace varnik
