// The foundation, its preview and the collection of pre-defined foundations.
#include "analyses/objects/KorvelFoundation.h"

#include <algorithm>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/objects/NormReferences.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/WorldTransform.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Keeps a foundation's own input values, those of its sections and its analyses in step with the
// configuration, and turns the section sizes into a preview drawing. IsGenerator decides the main
// path: a generator gets its properties from the norms of its analyses, other foundations have
// their values prepared as results. The create, load and add hooks set identity, type and analyses
// first and call PrepareProperties afterwards, because it reads all of these.
// FoundationPreviewShapes computes plain world coordinates without a device, and
// DrawClassEditPreview maps them onto the target rectangle.
constexpr std::int32_t kFoundationsImageIndex = 374;

// Clears all the insert options. Callers run the base method first, so whatever it allowed is
// overwritten here.
void NoClipboard(TTG_ClipboardInfo& clipboardInfo) { clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(0); }

// The real value of the set's value of the property; false when the set holds none.
bool RealOf(const TGClass_InputPropertiesValues* AValues, std::string_view AGUID, double& AValue) {
  // A null set counts as holding no value. On false AValue keeps what the caller put there, so the
  // caller's starting value acts as the default.
  const TGClass_InputPropertyValue* value = AValues != nullptr ? AValues->GetPropertyValueByGUID(AGUID) : nullptr;
  if (value == nullptr) return false;
  AValue = value->RealValue();
  return true;
}

// The references of the norms' entries for the type, gathered by Refs, prepared into each set.
template <class TRefsOf>
void PrepareFromNorms(const TGClass_VarnikCollection& ANorms, std::string_view ATypeGUID, TRefsOf ARefsOf,
                      const TGClass_InputProperties* AProperties, std::string_view AUnitSystem,
                      TGClass_InputPropertiesValues& AValues) {
  // Both lists are scratch objects owned by this call. AddNormReferences receives the two together
  // for each matching entry, and unique is the one later handed to the value set.
  auto unique = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  auto all = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  for (std::int32_t i = 0; i < ANorms.Count(); ++i) {
    const auto* norm = MemberAs<TGClass_Korvel_Analyse_Norm>(ANorms, i);
    const TG_Varnik* entries = norm != nullptr ? norm->Foundations() : nullptr;
    for (std::int32_t j = 0; entries != nullptr && j < entries->Count(); ++j) {
      const auto* entry = MemberAs<TGClass_Korvel_Analyse_FD_Type>(*entries, j);
      if (entry != nullptr && entry->FoundationTypeGUID() == ATypeGUID) AddNormReferences(ARefsOf(*entry), *unique, *all);
    }
  }
  // This must follow the loops, since it works on the complete lists, and must precede
  // PrepareFromConfig, which is given unique. If no entry matches the type, the set is still
  // prepared, with an empty reference list.
  unique->CalculateAutomaticType(*all);
  AValues.PrepareFromConfig(AProperties, unique.get(), AUnitSystem, TIpvPrepareOptions{tipvpo_RemoveNotUsed});
}

}  // namespace

// ---- Foundation ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Foundation, TG_Varnik, "TGClass_KorvelO_Foundation")

void TGClass_KorvelO_Foundation::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitGUIDProperty(GUIDIdent);
  InitVarnikClass<TGClass_InputPropertiesValues>(InputPropertiesValuesIdent);
  InitVarnikClass<TGClass_InputPropertiesValuesCollection>(SubInputPropertyValuesIdent);
  InitProperty<TG_PropertyString>(FoundationTypeGUIDIdent);
  InitProperty<TG_PropertyString>(CommentIdent);
  InitProperty<TG_PropertyString>(TreeNameIdent);
  // The answer is kept because PrepareOldSpudcans later needs to know whether the analyses child
  // was added here.
  AnalysesAdded = InitVarnikClass<TGClass_KorvelO_Analyses>(KorvelO_AnalysesIdent);
  // The default unit system is written only when InitProperty answers true, so a unit system
  // already held is not overwritten.
  if (InitProperty<TG_PropertyString>(UnitSystemGUIDIdent)) SetUnitSystemGUID(kBuiltInDefaultUnitSystemGUID);
  InitProperty<TG_PropertyByte>(IsConfigCustomIdent);
  InitProperty<TG_PropertyString>(VariationNameIdent);
  InitProperty<TG_PropertyString>(FullNameIdent);
  InitProperty<TG_PropertyString>(ConfigVersionIdent);
}

// IsProjectTemplate is a plain member and not a property, so it needs its own start value here and
// its own copy in AssignRuntime.
void TGClass_KorvelO_Foundation::InitRuntime() { IsProjectTemplate = false; }

void TGClass_KorvelO_Foundation::AssignRuntime(const TG_Varnik& source) {
  // A source of another class leaves both runtime flags unchanged.
  if (const auto* other = dynamic_cast<const TGClass_KorvelO_Foundation*>(&source)) {
    AnalysesAdded = other->AnalysesAdded;
    IsProjectTemplate = other->IsProjectTemplate;
  }
}

TGClass_InputPropertiesValues* TGClass_KorvelO_Foundation::InputPropertiesValues() const {
  return ChildAs<TGClass_InputPropertiesValues>(*this, InputPropertiesValuesIdent);
}

TGClass_InputPropertiesValuesCollection* TGClass_KorvelO_Foundation::SubInputPropertyValues() const {
  return ChildAs<TGClass_InputPropertiesValuesCollection>(*this, SubInputPropertyValuesIdent);
}

TGClass_KorvelO_Analyses* TGClass_KorvelO_Foundation::KorvelO_Analyses() const {
  return ChildAs<TGClass_KorvelO_Analyses>(*this, KorvelO_AnalysesIdent);
}

TGClass_VarnikObject* TGClass_KorvelO_Foundation::OwningObject() const {
  // The result is null when the foundation has no such parent, for example below a foundation type
  // in the configuration; callers test for that.
  return dynamic_cast<TGClass_VarnikObject*>(GetParentClass(TGClass_VarnikObject::StaticVarnikClass()));
}

TGClass_Korvel_FoundationType* TGClass_KorvelO_Foundation::GetFoundationType() const {
  // The type is looked up by GUID on each call and not cached, so a changed FoundationTypeGUID
  // takes effect at once. A missing configuration, class list or matching type gives null.
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_Korvel_FoundationClasses* classes = config != nullptr ? config->Korvel_FoundationClasses() : nullptr;
  return classes != nullptr ? classes->FoundFoundationType(FoundationTypeGUID()) : nullptr;
}

bool TGClass_KorvelO_Foundation::IsGenerator() const {
  // A foundation below a configured foundation type is a generator even without an owning object.
  // Otherwise the object's OBJECTOPT field decides, and GObjectClassData_AfterCreate sets that to
  // 1.
  if (GetParentClass(TGClass_Korvel_FoundationType::StaticVarnikClass()) != nullptr) return true;
  TGClass_VarnikObject* object = OwningObject();
  return object != nullptr && object->GENDATA_GetFieldContentInteger("OBJECTOPT") == 1;
}

void TGClass_KorvelO_Foundation::PrepareProperties() {
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_InputProperties* properties = config != nullptr ? config->Properties() : nullptr;
  TGClass_InputPropertiesValuesCollection* sections = SubInputPropertyValues();
  // This branch returns before the type lookup, so result values are prepared even when the
  // foundation type is unknown to the configuration.
  if (!IsGenerator()) {
    InputPropertiesValues()->PrepareKorvelResultValues(properties);
    for (std::int32_t i = 0; sections != nullptr && i < sections->Count(); ++i)
      if (TGClass_InputPropertiesValues* section = sections->Values(i)) section->PrepareKorvelResultValues(properties);
    return;
  }
  const TGClass_Korvel_FoundationType* type = GetFoundationType();
  // With an unknown type the value sets stay as they are; preparing them without references would
  // run the removal of unused values against an empty list.
  if (type == nullptr) return;
  const std::string typeGUID = type->GUID();
  // The norms are collected once and shared by the foundation and its sections. The pointer owns
  // the collection, so it has to live until the last section is prepared.
  const std::unique_ptr<TGClass_VarnikCollection> norms = NormConfigsOf(KorvelO_Analyses());
  // The lambda picks which reference list of a norm entry counts: the foundation's own here, the
  // section list in the loop below. The rest of the preparation is the same.
  PrepareFromNorms(
      *norms, typeGUID, [](const TGClass_Korvel_Analyse_FD_Type& entry) { return entry.FoundationPropertyRefs(); },
      properties, UnitSystemGUID(), *InputPropertiesValues());
  if (!type->HasSections()) return;
  for (std::int32_t i = 0; sections != nullptr && i < sections->Count(); ++i) {
    if (TGClass_InputPropertiesValues* section = sections->Values(i))
      PrepareFromNorms(
          *norms, typeGUID,
          [](const TGClass_Korvel_Analyse_FD_Type& entry) { return entry.FoundationSectionPropertyRefs(); },
          properties, UnitSystemGUID(), *section);
  }
}

void TGClass_KorvelO_Foundation::PrepareAsPreDefined(const TGClass_Korvel_Analyses& AAnalyses) {
  TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  for (std::int32_t i = 0; analyses != nullptr && i < analyses->Count(); ++i) {
    TGClass_KorvelO_Analyse* analysis = analyses->Analyse(i);
    if (analysis == nullptr) continue;
    // An analysis that AAnalyses does not know keeps the model norms it has.
    if (const TGClass_Korvel_Analyse* configured = AAnalyses.FindAnalysis(analysis->GUID()))
      analysis->ModelNorms()->BuildupModelNorms(*configured);
  }
  // The order matters: the model norms are built per analysis, then their inputs are prepared, and
  // last PrepareProperties gathers the references from the norms of these analyses.
  if (analyses != nullptr) analyses->PrepareInputModelNorms();
  PrepareProperties();
}

void TGClass_KorvelO_Foundation::PrepareOldSpudcans() {
  // An analysis is added only to a spudcan whose analyses child was newly added by InitProperties;
  // a foundation that already had one is left alone.
  if (FoundationTypeGUID() != kSpudcanFoundationGUID || !AnalysesAdded) return;
  auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
      KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  // The same GUID constant names both the foundation type and the analysis. It is set before the
  // model norms are prepared, so the analysis is already identified at that point.
  analysis->SetGUID(kSpudcanFoundationGUID);
  analysis->PrepareModelNorms(true);
}

std::int32_t TGClass_KorvelO_Foundation::VariationCount() const {
  const TGClass_InputPropertiesValues* values = InputPropertiesValues();
  // A missing value set counts as one variation, not zero, because the foundation itself still
  // exists once.
  const std::int32_t count = values != nullptr ? values->VariationCount() : 1;
  const TGClass_Korvel_FoundationType* type = GetFoundationType();
  const TGClass_InputPropertiesValuesCollection* sections = SubInputPropertyValues();
  // Sections count only if the type has them; leftover section values under another type are
  // ignored. With 3 variations of its own and 4 in the sections, MultiplyVariationCounts receives
  // 3 and 4.
  if (type == nullptr || !type->HasSections() || sections == nullptr) return count;
  return MultiplyVariationCounts(count, sections->VariationCount());
}

void TGClass_KorvelO_Foundation::SetupUnitSystem() {
  // The foundation's unit system is the single source here: its own values and the sections
  // receive the same GUID.
  const std::string system = UnitSystemGUID();
  InputPropertiesValues()->SetupUnitSystem(system);
  TGClass_InputPropertiesValuesCollection* sections = SubInputPropertyValues();
  for (std::int32_t i = 0; sections != nullptr && i < sections->Count(); ++i)
    if (TGClass_InputPropertiesValues* section = sections->Values(i)) section->SetupUnitSystem(system);
}

void TGClass_KorvelO_Foundation::UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem) {
  // The target system comes from the argument, and this method does not itself write
  // UnitSystemGUID.
  InputPropertiesValues()->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  TGClass_InputPropertiesValuesCollection* sections = SubInputPropertyValues();
  for (std::int32_t i = 0; sections != nullptr && i < sections->Count(); ++i)
    if (TGClass_InputPropertiesValues* section = sections->Values(i)) section->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

std::string TGClass_KorvelO_Foundation::DisplayName() const {
  // A generator shows its Name, or the untitled text as the fallback. Other foundations prefer
  // TreeName: with Name "A" and TreeName "A 1" a generator shows "A" and the others "A 1".
  if (IsGenerator()) return NameOrResourceText(Name(), kMsgUntitled);
  const std::string tree = TreeName();
  return tree.empty() ? Name() : tree;
}

void TGClass_KorvelO_Foundation::RefreshFieldContentOnSVObject() {
  TGClass_VarnikObject* object = OwningObject();
  if (object == nullptr) return;
  const std::string name = DisplayName();
  object->GENDATA_SetFieldContent("LONGNAME", name, true, false);
  object->GENDATA_SetFieldContent("SHORTNAME", name, true, false);
  // This field gets the bare TreeName, which may be empty, while the two name fields above get the
  // display name with its fallback.
  object->GENDATA_SetFieldContent("RESOBJNAME", TreeName(), true, false);
}

std::string TGClass_KorvelO_Foundation::ClassBaseEditTitle() const {
  const TGClass_Korvel_FoundationType* type = GetFoundationType();
  return type != nullptr ? type->Name() : std::string();
}

void TGClass_KorvelO_Foundation::AfterAddCollectionItem() {
  // A new GUID is given on each call, so an added copy does not share the identity of its source.
  SetPVString(GUIDIdent, NewGUIDString());
  if (const auto* type = static_cast<const TGClass_Korvel_FoundationType*>(
          GetParentClass(TGClass_Korvel_FoundationType::StaticVarnikClass()))) {
    // The type GUID has to be set before PrepareProperties, which finds the foundation type
    // through it.
    SetFoundationTypeGUID(type->GUID());
    PrepareProperties();
  }
}

void TGClass_KorvelO_Foundation::GObjectClassData_AfterCreate(bool ACreateCopy) {
  TGClass_VarnikObject* object = OwningObject();
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TG_Varnik* foundationTemplate = config != nullptr ? config->FoundationTemplate() : nullptr;
  // A copy keeps its own content; only a fresh foundation is filled from the template. The
  // template comes from config, so config is not null inside this block.
  if (!ACreateCopy && foundationTemplate != nullptr) {
    AssignClass(foundationTemplate);
    if (object != nullptr) object->GENDATA_SetFieldContent("LONGNAME", Name(), true, false);
    if (IsConfigCustom()) SetUnitSystemGUID(config->DefaultUnitSystemGUID());
    PrepareProperties();
  }
  // Runs for copies as well and comes after AssignClass, so the foundation ends up with a GUID of
  // its own whatever was assigned from the template.
  AfterAddCollectionItem();
  if (object != nullptr) {
    // Written last, because the GUID is replaced by the call above; an earlier write would leave
    // the object with an outdated one.
    object->GENDATA_SetFieldContent("OBJECTGUID", GUID(), true, false);
    object->GENDATA_SetFieldContentInteger("OBJECTOPT", 1, true);
  }
}

void TGClass_KorvelO_Foundation::GObjectClassData_AfterLoad() {
  if (TGClass_VarnikObject* object = OwningObject()) {
    const std::string name = DisplayName();
    object->GENDATA_SetFieldContent("LONGNAME", name, true, false);
    object->GENDATA_SetFieldContent("SHORTNAME", name, true, false);
  }
  // Has to come before PrepareProperties, so that the norms of an analysis added here are already
  // there when the references are gathered.
  PrepareOldSpudcans();
  PrepareProperties();
}

void TGClass_KorvelO_Foundation::GObjectClassData_SetVersion() {
  // Without a configuration the version stored earlier is kept.
  if (const TGClass_Korvel_Config* config = OwningKorvelConfig())
    SetPVString(ConfigVersionIdent, config->ConfigFileVersion());
}

void TGClass_KorvelO_Foundation::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                  TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  NoClipboard(clipboardInfo);
}

// ---- Preview ----

TFoundationPreview FoundationPreviewShapes(const TGClass_KorvelO_Foundation& AFoundation,
                                           std::uint32_t ClassPreviewOptions) {
  TFoundationPreview preview;
  const TGClass_InputPropertiesValuesCollection* sections = AFoundation.SubInputPropertyValues();
  const std::int32_t sectionCount = sections != nullptr ? sections->Count() : 0;
  double W = 0;
  double H = 0;
  for (std::int32_t i = 0; i < sectionCount; ++i) {
    const TGClass_InputPropertiesValues* section = sections->Values(i);
    double width = 0;
    // A section without a width is skipped completely, so its height does not count either.
    if (!RealOf(section, kPreviewWidthPropertyGUID, width)) continue;
    W = std::max(W, width);
    double height = 0;
    if (RealOf(section, kPreviewHeightPropertyGUID, height)) H += height;
  }
  // Three units stand in when no section gives a width, so the world does not collapse to zero
  // width. The unit added to H is the upper body, drawn from y 0 to 1. Sections of width 6, height
  // 2 and width 4, height 1 give W = 6 and H = 4.
  if (W == 0) W = 3.0;
  H += 1.0;
  // A fifth of W is the margin on either side and cx is the middle of the world. For W = 6 that
  // makes w5 = 1.2, cx = 4.2 and a world width of 8.4.
  const double w5 = W / 5;
  const double w3 = W / 3;
  const double cx = W / 2 + w5;

  const bool footprint = (ClassPreviewOptions & TGClass_KorvelO_Foundation::kPreviewFootprint) != 0;
  std::string shape = "unknown";
  double L = 0;
  double G = 0;
  double E = 0;
  if (footprint) {
    double ratio = 1.0;
    const TGClass_InputPropertiesValues* values = AFoundation.InputPropertiesValues();
    if (const TGClass_InputPropertyValue* shapeValue =
            values != nullptr ? values->GetPropertyValueByGUID(kPreviewShapePropertyGUID) : nullptr) {
      shape = shapeValue->InputValue();
      // A missing or zero ratio becomes 1, which keeps the division below defined and makes the
      // rectangle a square.
      if (!RealOf(values, kPreviewRatioPropertyGUID, ratio) || ratio == 0) ratio = 1.0;
    }
    if (SameTextAscii(shape, "Circular") || SameTextAscii(shape, "Square"))
      L = W;
    else if (SameTextAscii(shape, "Triangular") || SameTextAscii(shape, "Rectangular"))
      L = W / ratio;
    // G is the gap between the side view and the footprint, E the height reserved for the
    // footprint. With W = 6 and H = 4 the world becomes 4 + 0.6 + 6 = 10.6 high. An unknown shape
    // still reserves this space but gets no outline.
    G = W / 10;
    E = W;
  }
  preview.WorldWidth = W + 2 * w5;
  preview.WorldHeight = H + G + E;

  auto& lines = preview.Lines;
  // The upper body, with y growing downwards. For W = 6 the top edge runs from x 3.2 to 5.2,
  // slopes out to 1.2 and 7.2 at y 0.7, drops to 1.0 and closes with a line across the whole
  // world.
  lines.push_back({w5 + w3, 0, W + w5 - w3, 0});
  lines.push_back({w5 + w3, 0, w5, 0.7});
  lines.push_back({w5, 0.7, w5, 1.0});
  lines.push_back({W + w5 - w3, 0, W + w5, 0.7});
  lines.push_back({W + w5, 0.7, W + w5, 1.0});
  lines.push_back({0, 1.0, W + 2 * w5, 1.0});

  // The sections are stacked from the bottom up, so the first one is the lowest. The half width p
  // starts at 0, which makes the lowest section end in a point.
  double y = H;
  double p = 0;
  for (std::int32_t i = 0; i < sectionCount; ++i) {
    const TGClass_InputPropertiesValues* section = sections->Values(i);
    if (section == nullptr || section->Count() < 2) continue;
    // Values are read by position here, width at 0 and height at 1, while the totals above go by
    // GUID. Both must mean the same values for the last section to end at y 1.0, the underside of
    // the upper body.
    const double width = section->Value(0)->RealValue();
    const double height = section->Value(1)->RealValue();
    const double y2 = y - height;
    const double h = width / 2;
    // Two mirrored edges lead from the previous half width to this one. With W = 6 and H = 4, a
    // first section of width 6 and height 2 runs from (4.2, 4) to (1.2, 2) and (7.2, 2).
    lines.push_back({cx - p, y, cx - h, y2});
    lines.push_back({cx + p, y, cx + h, y2});
    p = h;
    y = y2;
  }

  if (!footprint) return preview;
  const double b = H + G;
  if (SameTextAscii(shape, "Circular")) {
    preview.Shape = TFoundationPreview::Circle;
    // For a circle the box holds centre x, centre y and radius instead of two corners. With W = 6
    // and b = 4.6 that is 4.2, 7.6 and 3, so the circle ends at 10.6, the world height.
    preview.ShapeBox = {cx, b + W / 2, W / 2, 0};
  } else if (SameTextAscii(shape, "Square")) {
    preview.Shape = TFoundationPreview::Rectangle;
    preview.ShapeBox = {cx - W / 2, b, cx + W / 2, b + W};
  } else if (SameTextAscii(shape, "Rectangular")) {
    preview.Shape = TFoundationPreview::Rectangle;
    preview.ShapeBox = {cx - W / 2, b, cx + W / 2, b + L};
  } else if (SameTextAscii(shape, "Triangular")) {
    // The triangle goes into the line list and Shape keeps its initial value, so drawing needs no
    // separate case for it. It has a vertical left side and a horizontal lower side.
    lines.push_back({cx - W / 2, b, cx - W / 2, b + L});
    lines.push_back({cx - W / 2, b + L, cx + W / 2, b + L});
    lines.push_back({cx + W / 2, b + L, cx - W / 2, b});
  }
  return preview;
}

void TGClass_KorvelO_Foundation::DrawClassEditPreview(TDeviceContext& DrawDC, const TRect32& DestinationRectangle,
                                                      std::uint32_t ClassPreviewOptions) const {
  const TGClass_Korvel_FoundationType* type = GetFoundationType();
  // Only types with the spudcan draw type have a preview; for others nothing is drawn.
  if (type == nullptr || type->DrawType() != korvfddt_spudcan) return;
  const TFoundationPreview preview = FoundationPreviewShapes(*this, ClassPreviewOptions);
  // World y 0 is paired with the top of the rectangle and WorldHeight with its bottom, matching
  // the downward y of the shapes.
  const TWO_System world(0, preview.WorldHeight, preview.WorldWidth, 0, DestinationRectangle.left,
                         DestinationRectangle.bottom, DestinationRectangle.right, DestinationRectangle.top, true,
                         Center);
  for (const TFoundationPreview::TLine& line : preview.Lines) world.Line(DrawDC, line.X1, line.Y1, line.X2, line.Y2);
  const TFoundationPreview::TLine& box = preview.ShapeBox;
  // X2 is the radius here, as FoundationPreviewShapes stores it for circles.
  if (preview.Shape == TFoundationPreview::Circle) world.Circle(DrawDC, box.X1, box.Y1, box.X2);
  if (preview.Shape == TFoundationPreview::Rectangle) world.Rectangle(DrawDC, box.X1, box.Y1, box.X2, box.Y2);
}

// ---- Foundations ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Foundations, TG_Varnik, "TGClass_KorvelO_Foundations")

void TGClass_KorvelO_Foundations::InitProperties() { LoadClassCollection(TGClass_KorvelO_Foundation::StaticVarnikClass()); }

TGClass_KorvelO_Foundation* TGClass_KorvelO_Foundations::Foundation(std::int32_t index) const {
  return MemberAs<TGClass_KorvelO_Foundation>(*this, index);
}

std::string TGClass_KorvelO_Foundations::GetUserClassName() const { return GetResourceText(kMsgPreDefinedFoundations); }

void TGClass_KorvelO_Foundations::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_KorvelO_Foundation::StaticVarnikClass(), true,
                       TGClass_KorvelO_Foundation::GUIDIdent);
  // Set after SetCollectionOptions, so that 0 remains whatever message that call may have chosen.
  options.PropsMsg = 0;
}

void TGClass_KorvelO_Foundations::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                   TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  NoClipboard(clipboardInfo);
}

void ProvideFoundationClasses() {
  ProvideVarnikClass(kKorvelO_FoundationClassID, TGClass_KorvelO_Foundation::StaticVarnikClass(), {.ImageIndex = 341});
  ProvideVarnikClass(kKorvelO_FoundationsClassID, TGClass_KorvelO_Foundations::StaticVarnikClass(),
                     {.ImageIndex = kFoundationsImageIndex});
}

}  // namespace varnik
