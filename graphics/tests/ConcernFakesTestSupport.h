// Tests that fake some concerns of the frame data source or of the drawing extensions: for the
// test's lifetime the slot answers the fakes, and every other concern as the one before it.
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/RegisteredSlot.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/document/GraphicImport.h"
#include "graphics/document/GraphicLinkCheck.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/document/GraphicVariables.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/PortalServices.h"
#include "graphics/elements/ElementCalculation.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PortalLinkModel.h"

namespace varnik {

// Whether the slot of that name still gives its neutral answer: put back as neutral after.
inline bool SlotIsNeutral(std::string_view AName) {
  // The slots are listed anew for each question, so the answer describes the moment of the call.
  const std::vector<const TSlotEntry*> slots = ProcessSlots();
  const auto found = std::find_if(slots.begin(), slots.end(), [&](const TSlotEntry* slot) { return slot->Name() == AName; });
  // A name not found counts as neutral. A misspelt slot name would therefore go unnoticed here,
  // and TConcernFakes would later put the neutral answer back in place of the source that was
  // there.
  return found == slots.end() || (*found)->IsNeutral();
}

// A source answering its fakes where one is set, else as APrevious.
template <class TSource, class TFakes>
class TFakingSource;

// The choice every accessor of a faking source makes.
template <class TSource>
class TFakeOrPrevious : public TSource {
 protected:
  // Takes no ownership: the previous source has to outlive this one.
  explicit TFakeOrPrevious(const TSource& APrevious) : FPrevious(APrevious) {}
  // Chooses at each call between the fake and the same accessor of the source before. TConcern is
  // deduced from both arguments, so a fake paired with the accessor of a different concern type
  // does not compile.
  template <class TConcern>
  TConcern& Pick(const std::unique_ptr<TConcern>& AFake, TConcern& (TSource::*AAccessor)() const) const {
    // The earlier source is asked only when there is no fake. The call through the member pointer
    // is virtual, so its own override answers, even if that source is itself a faking one.
    return AFake != nullptr ? *AFake : (FPrevious.*AAccessor)();
  }

 private:
  // A reference to the object that TConcernFakes holds in its FPrevious.
  const TSource& FPrevious;
};

// The fakes of the frame data source's concerns; an empty one answers as before.
struct TFrameDataFakes {
  // The members start empty, so a test sets just the concerns it fakes. Designated initializers
  // must name them in the order declared here. The unique pointers make the struct movable but not
  // copyable.
  std::unique_ptr<IElementDepthUnits> DepthUnits = nullptr;
  std::unique_ptr<IUngenerateSignTableReader> SignTableReader = nullptr;
  std::unique_ptr<IGraphicDefinitionsCache> DefinitionsCache = nullptr;
  std::unique_ptr<IGraphicAttributeObjectTypes> AttributeObjectTypes = nullptr;
  std::unique_ptr<IGraphicSelectorTexts> SelectorTexts = nullptr;
  std::unique_ptr<IChooseRenameDatabases> ChooseRenameDatabases = nullptr;
  std::unique_ptr<IObjectFrameData> ObjectFrames = nullptr;
  std::unique_ptr<IElementDataServices> ElementData = nullptr;
  std::unique_ptr<IGroupMeasurementData> GroupMeasurements = nullptr;
  std::unique_ptr<IPortalLinkRecordSource> PortalLinkRecords = nullptr;
  std::unique_ptr<IFrameAssignmentData> FrameAssignment = nullptr;
  std::unique_ptr<IGraphicFrameServices> FrameServices = nullptr;
  std::unique_ptr<IPortalDatabases> PortalDatabases = nullptr;
};

// Every concern is forwarded: one that answers neutral here would change what a test built on a
// filled source sees.
template <>
class TFakingSource<IFrameDataSource, TFrameDataFakes> final : public TFakeOrPrevious<IFrameDataSource> {
 public:
  // Takes the fakes over by move. The references the accessors give out to fakes are valid while
  // this source exists, so nobody may keep one beyond the fakes' lifetime.
  TFakingSource(TFrameDataFakes AFakes, const IFrameDataSource& APrevious)
      : TFakeOrPrevious<IFrameDataSource>(APrevious), FFakes(std::move(AFakes)) {}
  // A new concern needs a member in the struct above and an override here that names the same
  // concern twice.
  IElementDepthUnits& DepthUnits() const override { return Pick(FFakes.DepthUnits, &IFrameDataSource::DepthUnits); }
  IUngenerateSignTableReader& SignTableReader() const override {
    return Pick(FFakes.SignTableReader, &IFrameDataSource::SignTableReader);
  }
  IGraphicDefinitionsCache& DefinitionsCache() const override {
    return Pick(FFakes.DefinitionsCache, &IFrameDataSource::DefinitionsCache);
  }
  IGraphicAttributeObjectTypes& AttributeObjectTypes() const override {
    return Pick(FFakes.AttributeObjectTypes, &IFrameDataSource::AttributeObjectTypes);
  }
  IGraphicSelectorTexts& SelectorTexts() const override {
    return Pick(FFakes.SelectorTexts, &IFrameDataSource::SelectorTexts);
  }
  IChooseRenameDatabases& ChooseRenameDatabases() const override {
    return Pick(FFakes.ChooseRenameDatabases, &IFrameDataSource::ChooseRenameDatabases);
  }
  // With ObjectFrames set and ElementData left empty, this returns the fake, while ElementData()
  // goes on to the source before.
  IObjectFrameData& ObjectFrames() const override { return Pick(FFakes.ObjectFrames, &IFrameDataSource::ObjectFrames); }
  IElementDataServices& ElementData() const override {
    return Pick(FFakes.ElementData, &IFrameDataSource::ElementData);
  }
  IGroupMeasurementData& GroupMeasurements() const override {
    return Pick(FFakes.GroupMeasurements, &IFrameDataSource::GroupMeasurements);
  }
  IPortalLinkRecordSource& PortalLinkRecords() const override {
    return Pick(FFakes.PortalLinkRecords, &IFrameDataSource::PortalLinkRecords);
  }
  IFrameAssignmentData& FrameAssignment() const override {
    return Pick(FFakes.FrameAssignment, &IFrameDataSource::FrameAssignment);
  }
  IGraphicFrameServices& FrameServices() const override {
    return Pick(FFakes.FrameServices, &IFrameDataSource::FrameServices);
  }
  IPortalDatabases& PortalDatabases() const override {
    return Pick(FFakes.PortalDatabases, &IFrameDataSource::PortalDatabases);
  }

 private:
  // The accessors are const yet return changeable concerns, because a const unique pointer does
  // not make its target const.
  TFrameDataFakes FFakes;
};

// The fakes of the drawing extensions' concerns; an empty one answers as before.
struct TDrawingExtensionFakes {
  // As with the frame data fakes, a member left empty means that the concern passes through to the
  // extensions registered before.
  std::unique_ptr<IGroupLegendItems> GroupLegendItems = nullptr;
  std::unique_ptr<IPortalLinkModel> PortalLinkModel = nullptr;
  std::unique_ptr<IPortalReportData> PortalReportData = nullptr;
  std::unique_ptr<IGraphicQuickViewVariables> QuickViewVariables = nullptr;
  std::unique_ptr<IGeothermalPreparation> GeothermalPreparation = nullptr;
  std::unique_ptr<IGraphicExtensionConfig> ExtensionConfig = nullptr;
  std::unique_ptr<IGraphicGroupData> GroupData = nullptr;
  std::unique_ptr<IAxisColumnOptions> AxisColumnOptions = nullptr;
};

// The second pairing of a source with its fakes. The primary template is only declared, so a
// pairing without its own specialisation cannot be created.
template <>
class TFakingSource<IDrawingExtensions, TDrawingExtensionFakes> final : public TFakeOrPrevious<IDrawingExtensions> {
 public:
  TFakingSource(TDrawingExtensionFakes AFakes, const IDrawingExtensions& APrevious)
      : TFakeOrPrevious<IDrawingExtensions>(APrevious), FFakes(std::move(AFakes)) {}
  // The reference points into FFakes or to a concern of the earlier extensions, depending on
  // whether a fake is set; the caller owns neither.
  IGroupLegendItems& GroupLegendItems() const override {
    return Pick(FFakes.GroupLegendItems, &IDrawingExtensions::GroupLegendItems);
  }
  IPortalLinkModel& PortalLinkModel() const override {
    return Pick(FFakes.PortalLinkModel, &IDrawingExtensions::PortalLinkModel);
  }
  IPortalReportData& PortalReportData() const override {
    return Pick(FFakes.PortalReportData, &IDrawingExtensions::PortalReportData);
  }
  IGraphicQuickViewVariables& QuickViewVariables() const override {
    return Pick(FFakes.QuickViewVariables, &IDrawingExtensions::QuickViewVariables);
  }
  IGeothermalPreparation& GeothermalPreparation() const override {
    return Pick(FFakes.GeothermalPreparation, &IDrawingExtensions::GeothermalPreparation);
  }
  IGraphicExtensionConfig& ExtensionConfig() const override {
    return Pick(FFakes.ExtensionConfig, &IDrawingExtensions::ExtensionConfig);
  }
  IGraphicGroupData& GroupData() const override { return Pick(FFakes.GroupData, &IDrawingExtensions::GroupData); }
  IAxisColumnOptions& AxisColumnOptions() const override {
    return Pick(FFakes.AxisColumnOptions, &IDrawingExtensions::AxisColumnOptions);
  }

 private:
  // Destroyed together with this source, which happens when TConcernFakes registers the earlier
  // one again.
  TDrawingExtensionFakes FFakes;
};

// The fakes registered for the object's lifetime; the source before is put back after, as
// neutral when it was.
template <class TSource, class TFakes, std::unique_ptr<TSource> (*ARegister)(std::unique_ptr<TSource>),
          const char* ASlotName>
class TConcernFakes {
 public:
  // Neutrality is asked in the initializer list, before the body touches the slot. After the first
  // registration below the slot would answer neutral in any case, and the destructor could no
  // longer tell the two situations apart.
  explicit TConcernFakes(TFakes AFakes) : FWasNeutral(SlotIsNeutral(ASlotName)) {
    // Registering nothing hands out the source that was there, and ownership moves to this object.
    // The next line dereferences it, so the registration has to give back an object for a neutral
    // slot too.
    FPrevious = ARegister(nullptr);
    // The faking source gets a reference to the earlier one, which stays at its address while
    // FPrevious owns it. The slot owns the faking source.
    ARegister(std::make_unique<TFakingSource<TSource, TFakes>>(std::move(AFakes), *FPrevious));
  }
  // A neutral slot is emptied rather than given its old object, since a registered object would
  // make it count as filled. The registration returns the faking source, which dies at the end of
  // this statement along with its fakes. Nested objects must end in reverse order, because the
  // inner one refers to the source of the outer.
  ~TConcernFakes() { ARegister(FWasNeutral ? nullptr : std::move(FPrevious)); }
  // A copy would put the earlier source back a second time. Declaring these also leaves the class
  // without move operations, so it stays where it was made.
  TConcernFakes(const TConcernFakes&) = delete;
  TConcernFakes& operator=(const TConcernFakes&) = delete;

 private:
  bool FWasNeutral;
  // Kept alive here while the fakes are registered, since the faking source merely refers to it.
  std::unique_ptr<TSource> FPrevious;
};

// The name is a template argument, which cannot be a string literal, so it needs a variable with
// static storage. Being inline, it has one address in the whole program, and the aliases below
// mean the same type everywhere. The text must equal the slot's own name.
inline constexpr char kFrameDataSourceSlotName[] = "RegisterFrameDataSource";
inline constexpr char kDrawingExtensionsSlotName[] = "RegisterDrawingExtensions";

using TFrameDataSourceFakes =
    TConcernFakes<IFrameDataSource, TFrameDataFakes, &RegisterFrameDataSource, kFrameDataSourceSlotName>;
using TDrawingExtensionsFakes =
    TConcernFakes<IDrawingExtensions, TDrawingExtensionFakes, &RegisterDrawingExtensions, kDrawingExtensionsSlotName>;

}  // namespace varnik
