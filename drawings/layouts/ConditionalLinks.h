// Conditional portal links (572, 573) and a picture's portal link (877): an element's ordered
// list of conditions, each with a portal link and a font colour; the first that holds supplies
// the element's link in a published graphic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/FieldTypes.h"
#include "drawings/layouts/PortalLinks.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Record;
class TGClass_TableStructure;
class TGClass_VarnikTree;
class TStringList;

enum Tcltype : std::uint8_t { tcl_withoutcondition, tcl_recordcondition, tcl_resultcondition };

// Editor frames of a conditional link inside a map layout, and inside a time-line axis or a
// picture; neither has items nor a class ID.
class TGFrame_GLConditionLink_Simple : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
class TGFrame_GLConditionLink_NameOnly : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Class ID 572.
class TGClass_GLConditionLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ConditionLinkNameIdent = 1,
    ConditionLinkTypeIdent,
    ConditionIdent,
    CellTextFormatIdent,
    GLLinkIdent,
    FontColorIdent
  };

  void InitProperties() override;
  // Position from 1, ".) ", then the name or the condition's first 15 characters.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  const TVarnikClass& GetFrameClass() const override;
  TG_Varnik* GetFrameInfoHandler() override;

  std::string ConditionLinkName() const { return GetPVString(ConditionLinkNameIdent); }
  void SetConditionLinkName(std::string_view value) { SetPVString(ConditionLinkNameIdent, value); }
  Tcltype ConditionLinkType() const { return static_cast<Tcltype>(GetPVByte(ConditionLinkTypeIdent)); }
  void SetConditionLinkType(Tcltype value) { SetPVByte(ConditionLinkTypeIdent, value); }
  std::string Condition() const { return GetPVString(ConditionIdent); }
  void SetCondition(std::string_view value) { SetPVString(ConditionIdent, value); }
  std::uint8_t CellTextFormat() const { return GetPVByte(CellTextFormatIdent); }
  void SetCellTextFormat(std::uint8_t value) { SetPVByte(CellTextFormatIdent, value); }
  std::int32_t FontColor() const { return GetPVInt32(FontColorIdent); }
  void SetFontColor(std::int32_t value) { SetPVInt32(FontColorIdent, value); }

  TGClass_GLLink* GetGLLink() const;
  // The kind of value a result condition compares: 2 number, 4 date, 8 date and time, else text.
  TVarnikFieldType GetCellFieldType() const;

  // Whether a page-change link would lead to another page; true for every other link type.
  bool CheckCanGoToPage() const;
  // The macros a result condition may use, offered by the element editor.
  void BuildCellTextParameters(TGClass_VarnikTree& Tree) const;
  // Whether the condition holds (the page-change check not included).
  bool ConditionHolds(std::string_view AConditionText, TGClass_Record* DS, TGClass_TableStructure* TableStructure,
                      std::int32_t CurrentObjectCount) const;
};

// Class ID 573: evaluated in list order.
class TGClass_GLConditionLinks : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5818
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  // One link at most inside a time-line axis.
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_GLConditionLink* ConditionLink(std::int32_t Index) const;
  // The first link that passes its page-change check and whose condition holds; null for none.
  TGClass_GLConditionLink* FindTrueCondition(std::string_view AConditionText, TGClass_Record* DS,
                                             TGClass_TableStructure* TableStructure,
                                             std::int32_t CurrentObjectCount) const;
  // The macro names of the record conditions, then those each portal link needs.
  void AddQueryFieldNames(TStringList& List) const;
};

// Class ID 877: a picture's links, with the object of a multi-object frame whose data they use.
class TGClass_GLPortalLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MFrameObjIndexIdent = 1, GLConditionLinksIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5820
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  TGClass_GLConditionLinks* GLConditionLinks() const;
};

// The elements' portal-link model with the condition side: which condition holds, its font
// colour, whether a page jump leads anywhere.
class TConditionalPortalLinkModel : public TLayoutPortalLinkModel {
 public:
  TG_Varnik* FindTrueCondition(TG_Varnik& ConditionLinks, std::string_view AConditionText, TG_Varnik* DS,
                               TG_Varnik* TableStructure, std::int32_t CurrentObjectCount) const override;
  std::int32_t GetConditionFontColor(const TG_Varnik& ConditionLink) const override;
  bool CheckCanGoToPage(TG_Varnik& ConditionLink) const override;
  bool IsRecordCondition(const TG_Varnik& ConditionLink) const override;
  void BuildCellTextParameters(const TG_Varnik& ConditionLink, TGClass_VarnikTree& Tree) const override;
  void AddReportNames(const TG_Varnik& PortalReport, TGClass_VarnikTree& Tree) const override;
  bool GetDestinationLayout(const TG_Varnik& Link, std::string& LayoutName) const override;
};

// Registers the classes above under their IDs.
void ProvideConditionalLinkClasses();

}  // namespace varnik
