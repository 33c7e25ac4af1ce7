// What the graphic document asks of the parts the drawings build above it: its sections
// (items 8 and 13), its site plans (items 9 and 14), the layout list it lies in, and the
// geothermal preparation of a layout. The graphic holds them by the persistent base; a part whose
// class does not implement its interface yet (a placeholder) answers neutrally.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_DocumentLinksChangeInfo;
class TGClass_Graphic;

// A cross-section (class 223).
class IVarnikSection {
 public:
  // True when the section knows the scene; AName is then its name.
  virtual bool FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const = 0;
  virtual void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) = 0;

 protected:
  ~IVarnikSection() = default;
};

// A site plan (class 299).
class IVarnikSitePlan {
 public:
  // A site plan that takes its objects from the layout overview replaces them by those of the
  // query result (null: no objects); every site plan drops its quick-view scale and start.
  virtual void ObjectsFromLayoutOverview(TG_Varnik* AQueryResult) = 0;
  // The handler of a quick-view configuration class; null when the site plan handles none.
  virtual TG_Varnik* QView_IAmQVClassHandler(TG_Varnik& AConfig) = 0;
  virtual bool QView_PrepareConfigClass(TG_Varnik& AConfig) = 0;
  virtual void QView_DoPropChange(TG_Varnik& AConfig, std::int32_t TheAction) = 0;
  virtual void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) = 0;

 protected:
  ~IVarnikSitePlan() = default;
};

// A layout list (class 202): its layouts by description and its pictures by name.
class IVarnikLayoutList {
 public:
  virtual bool HasLayoutInLayoutList(std::string_view ADescription) const = 0;
  // The picture (class 147) of the entry of that name; null without one.
  virtual TG_Varnik* LayoutListPictureByName(std::string_view APictureName) const = 0;

 protected:
  ~IVarnikLayoutList() = default;
};

// Each part's interface; null for a placeholder or no part.
IVarnikSection* SectionOf(TG_Varnik* APart);
IVarnikSitePlan* SitePlanOf(TG_Varnik* APart);
IVarnikLayoutList* LayoutListOf(TG_Varnik* APart);

// The preparation of a geothermal layout's first frame and site plan. Neutral: nothing.
class IGeothermalPreparation {
 public:
  virtual ~IGeothermalPreparation() = default;
  virtual void DADO_PrepareGeothermicGraphic(TGClass_Graphic& /*AGraphic*/) const {}
};

IGeothermalPreparation& GeothermalPreparation();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IGeothermalPreparation> RegisterGeothermalPreparation(std::unique_ptr<IGeothermalPreparation> impl);

}  // namespace varnik
