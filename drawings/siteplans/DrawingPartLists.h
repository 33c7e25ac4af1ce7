// The lists of further cross-sections and site plans of a graphic (items 13 and 14), which show
// the graphic's main section or plan first and hand a deletion to the entry, and the section
// layer infos that name and style the layer polylines loaded into a section. Class IDs and item
// numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/document/GraphicSections.h"

namespace varnik {

class TGClass_SignOutLine;
class TCollectionOptions;
struct TTG_ClipboardInfo;

// What the section list and the site-plan list share; not registered itself.
class TGClass_DrawingPartList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Only the list's own members: the main one, listed first, is not deleted here.
  bool EnableDeleteCollectionItem(TG_Varnik* member) override;
  // At once for an entry without placed objects; otherwise only on a Yes, which the server
  // never gives.
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TG_Varnik* listViewClasses) override;

  // The graphic's main entry (sort ID 1), then the members (member i with sort ID i + 2); empty
  // outside a graphic.
  std::vector<TG_Varnik*> ListedParts() const;

 protected:
  virtual const TVarnikClass& MemberClass() const;
  virtual std::uint16_t MainPartClassID() const { return 0; }
  virtual bool HasPlacedObjects(TG_Varnik& /*member*/) const { return false; }
  // The three lines of the deletion question.
  virtual std::vector<std::uint16_t> DeleteQuestionIDs() const { return {}; }
  // Removes the member's elements from the graphic.
  virtual void RemovePartElements(TG_Varnik& /*member*/) {}
};

// Class ID 343: the further cross-sections.
class TGClass_Sections : public TGClass_DrawingPartList {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4310

 protected:
  const TVarnikClass& MemberClass() const override;
  std::uint16_t MainPartClassID() const override { return 223; }
  bool HasPlacedObjects(TG_Varnik& member) const override;
  std::vector<std::uint16_t> DeleteQuestionIDs() const override { return {4311, 4312, 4313}; }
  void RemovePartElements(TG_Varnik& member) override;
};

// Class ID 792: the further site plans.
class TGClass_Siteplans : public TGClass_DrawingPartList {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4571

 protected:
  const TVarnikClass& MemberClass() const override;
  std::uint16_t MainPartClassID() const override { return 299; }
  bool HasPlacedObjects(TG_Varnik& member) const override;
  std::vector<std::uint16_t> DeleteQuestionIDs() const override { return {4572, 4573, 4574}; }
  void RemovePartElements(TG_Varnik& member) override;
};

// Class ID 477: name and style of one section layer.
class TGClass_SectionLayerInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SectionLayernameIdent = 1, SignOutLineIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override { return SectionLayername(); }
  // An empty name stores "untitled".
  void SetUserClassName(const std::string& value) override;

  std::string SectionLayername() const { return GetPVString(SectionLayernameIdent); }
  void SetSectionLayername(std::string_view value) { SetPVString(SectionLayernameIdent, value); }
  TGClass_SignOutLine* SignOutLine() const;
};

// Class ID 478.
class TGClass_SectionLayerInfos : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3908
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // By position, what the graphic's loading of section layers takes; the outlines stay owned
  // by the infos.
  std::vector<TSectionLayerInfo> LayerInfos() const;
};

void ProvideDrawingPartListClasses();

}  // namespace varnik
