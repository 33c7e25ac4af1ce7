// Style-sheet pairs, sample settings, description types and default macros of a description
// standard, and the configuration's look-ups and checks over its description types.
#include "objects/grounddesc/GroundDescStyles.h"

#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescPublish.h"

namespace varnik {

namespace {

// Stored by two InitProperties methods, those of the description type and of the default macro,
// when they create the translation-type item. A style-sheet pair gets no such preset.
constexpr std::int16_t kDefaultTranslationType = 9;
// Width passed for the text fields that AddSpecialTranslationStyleFields creates. It is held in
// eight bits, so it cannot be raised above 255 without changing the type as well.
constexpr std::uint8_t kStyleFieldWidth = 254;
constexpr std::string_view kLineBreak = "\r\n";

// Ties the stored items to their names and property classes. The numbers must equal the Ident
// enumerators in the header and the class names must match the types InitProperties creates, yet
// both are plain literals here, so the compiler does not notice a mismatch. The collections
// register their element class under 0, apart from the numbered items, which start at 1.
void RegisterStyleAttributes() {
  RegisterVarnikAttributes(TGClass_UGL_Conf_TransStyleSheet::StaticVarnikClass(),
                           {{1, "Content", "TG_PropertyMemo"}});
  // Items 1 and 2 share one class, so the number is what tells the main sheet from the sublayer
  // sheet. TranslateTRC is a byte here but an Int16 in the description type, in step with the
  // InitProperty calls of the two classes.
  RegisterVarnikAttributes(TGClass_UGL_Conf_TransStyleSheets::StaticVarnikClass(),
                           {{1, "MainLayerXSL", "TGClass_UGL_Conf_TransStyleSheet"},
                            {2, "SubLayerXSL", "TGClass_UGL_Conf_TransStyleSheet"},
                            {3, "Name", "TG_PropertyString"},
                            {4, "MacroName", "TG_PropertyString"},
                            {5, "TranslateTRC", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_ExtendedTransStyleSheets::StaticVarnikClass(),
                           {{0, "UGL_Conf_TransStyleSheets", "TGClass_UGL_Conf_TransStyleSheets"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_Samples::StaticVarnikClass(), {{1, "SampleTypes", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_DescriptionType::StaticVarnikClass(),
                           {{1, "DescriptionTypeName", "TG_PropertyString"},
                            {2, "DescriptionTypeStylesheetRef", "TG_PropertyString"},
                            {3, "DescriptionTypeDataSourceMacro", "TG_PropertyString"},
                            {4, "BoreholeFullTextMacro", "TG_PropertyString"},
                            {5, "TranslateTRC", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_DescriptionTypes::StaticVarnikClass(),
                           {{0, "UGL_Conf_DescriptionType", "TGClass_UGL_Conf_DescriptionType"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass(),
                           {{1, "TranslateLanguage", "TG_PropertyInt16"}, {2, "FullTextMacro", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_DefaultMacros::StaticVarnikClass(),
                           {{0, "UGL_Conf_DefaultMacro", "TGClass_UGL_Conf_DefaultMacro"}});
}

// Fills in the failure and returns false, so that a check can end with one return statement. The
// checks write to ValidInfo on failure alone: a caller that reuses the object has to reset IsValid
// itself.
bool Invalid(TTG_ValidInfo& ValidInfo, std::uint16_t messageID) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = GetResourceText(messageID);
  return false;
}

// Every description type of every standard, in order.
template <class F>
void ForEachDescriptionType(const TGClass_UGL_Conf& AConf, F&& visit) {
  // The visitor has no way to stop the walk, which is why FindDescriptionType has loops of its
  // own. It receives a non-const reference although the configuration is const, because
  // AddDescriptionTypesNames hands out changeable pointers.
  for (std::int32_t s = 0; s < AConf.StandardCount(); ++s) {
    const TGClass_UGL_Conf_Standard* standard = AConf.Standard(s);
    const TGClass_UGL_Conf_DescriptionTypes* types = standard != nullptr ? standard->UGL_Conf_DescriptionTypes() : nullptr;
    // The null test sits in the loop condition, so a standard without a description-type
    // collection is passed over and the walk goes on with the next standard.
    for (std::int32_t t = 0; types != nullptr && t < types->Count(); ++t)
      if (TGClass_UGL_Conf_DescriptionType* type = types->DescriptionType(t)) visit(*type);
  }
}

// Every extended pair of the standard, in order.
template <class F>
void ForEachExtendedPair(const TGClass_UGL_Conf_Standard& AStandard, F&& visit) {
  // A standard without the extended collection visits nothing, and an element that is not a pair
  // is skipped. The callers can therefore use the reference without any test.
  const TGClass_UGL_Conf_ExtendedTransStyleSheets* pairs = AStandard.UGL_Conf_ExtendedTransStyleSheets();
  for (std::int32_t i = 0; pairs != nullptr && i < pairs->Count(); ++i)
    if (const TGClass_UGL_Conf_TransStyleSheets* pair = pairs->Pair(i)) visit(*pair);
}

// The common form of a pair in the name lists: the name "Clay" with the macro "$CLAY$" gives "Clay
// [$CLAY$]".
std::string NameWithMacro(const TGClass_UGL_Conf_TransStyleSheets& APair) {
  return APair.Name() + " [" + APair.MacroName() + "]";
}

// Another element of the type's own collection with the same name, ignoring case.
bool DescriptionTypeNameUnique(const TGClass_UGL_Conf_DescriptionType& AType) {
  // The comparison stays within the parent collection, so two standards may each have a type of
  // the same name. A type that is not in such a collection gives a null pointer here, the loop
  // does not run, and the name counts as unique.
  const auto* types = dynamic_cast<const TGClass_UGL_Conf_DescriptionTypes*>(AType.ParentVarnik);
  for (std::int32_t i = 0; types != nullptr && i < types->Count(); ++i) {
    const TGClass_UGL_Conf_DescriptionType* other = types->DescriptionType(i);
    // The address comparison leaves out the type under test, which is itself an element of the
    // collection and would otherwise clash with its own name.
    if (other != nullptr && other != &AType && SameTextLocale(other->DescriptionTypeName(), AType.DescriptionTypeName()))
      return false;
  }
  return true;
}

// Another type of any standard with the same macro, ignoring case.
bool DescriptionTypeMacroUnique(const TGClass_UGL_Conf& AConf, const TGClass_UGL_Conf_DescriptionType& AType) {
  // Macros are compared across the standards, unlike names, because FindDescriptionType receives
  // nothing but the macro and stops at the first standard that holds it. A second type with an
  // identical macro in a later standard could not be reached that way.
  bool unique = true;
  ForEachDescriptionType(AConf, [&](const TGClass_UGL_Conf_DescriptionType& other) {
    if (&other != &AType &&
        SameTextLocale(other.DescriptionTypeDataSourceMacro(), AType.DescriptionTypeDataSourceMacro()))
      unique = false;
  });
  return unique;
}

}  // namespace

// Binds the class IDs to their classes together with their display options, then registers the
// items of those classes in a last step.
void ProvideGroundDescStyleClasses() {
  ProvideVarnikClass(kUGL_Conf_TransStyleSheetsClassID, TGClass_UGL_Conf_TransStyleSheets::StaticVarnikClass(),
                     {.ImageIndex = 50});
  // No fixed picture is given for a single sheet: its GetImageIndex override picks 44 or 43 for
  // the object at hand, depending on its place in the pair.
  ProvideVarnikClass(kUGL_Conf_TransStyleSheetClassID, TGClass_UGL_Conf_TransStyleSheet::StaticVarnikClass());
  ProvideVarnikClass(kUGL_Conf_ExtendedTransStyleSheetsClassID,
                     TGClass_UGL_Conf_ExtendedTransStyleSheets::StaticVarnikClass(), {.ImageIndex = 88});
  ProvideVarnikClass(kUGL_Conf_SamplesClassID, TGClass_UGL_Conf_Samples::StaticVarnikClass(), {.ImageIndex = 77});
  ProvideVarnikClass(kUGL_Conf_DescriptionTypesClassID, TGClass_UGL_Conf_DescriptionTypes::StaticVarnikClass(),
                     {.ImageIndex = 169});
  ProvideVarnikClass(kUGL_Conf_DescriptionTypeClassID, TGClass_UGL_Conf_DescriptionType::StaticVarnikClass(),
                     {.ImageIndex = 349, .HelpClassID = 10483});
  ProvideVarnikClass(kUGL_Conf_DefaultMacrosClassID, TGClass_UGL_Conf_DefaultMacros::StaticVarnikClass(),
                     {.ImageIndex = 23});
  ProvideVarnikClass(kUGL_Conf_DefaultMacroClassID, TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass(),
                     {.ImageIndex = 50});
  RegisterStyleAttributes();
}

// ---- Style sheet ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_TransStyleSheet, TG_Varnik, "TGClass_UGL_Conf_TransStyleSheet")

void TGClass_UGL_Conf_TransStyleSheet::InitProperties() { InitProperty<TG_PropertyMemo>(ContentIdent); }

// Both conditions are needed. Ident 2 means the sublayer sheet only inside a pair, so a sheet with
// that number under some other parent, or without a parent, is treated as a main-layer sheet. The
// user class name and the image index both rest on this answer.
bool TGClass_UGL_Conf_TransStyleSheet::IsSubLayerSheet() const {
  return Ident() == TGClass_UGL_Conf_TransStyleSheets::SubLayerXSLIdent &&
         dynamic_cast<const TGClass_UGL_Conf_TransStyleSheets*>(ParentVarnik) != nullptr;
}

std::string TGClass_UGL_Conf_TransStyleSheet::GetUserClassName() const {
  return GetResourceText(IsSubLayerSheet() ? kMsgSubLayer : kMsgMainLayer);
}

void TGClass_UGL_Conf_TransStyleSheet::GetJSONExportPropertyNames(TStringList& list) const { list = {"Content"}; }

// The base class adds its properties first and the sheet's own item follows. The published name is
// the one registered for the item, and the ident says where its value is kept.
void TGClass_UGL_Conf_TransStyleSheet::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties, {{"Content", ContentIdent, TPublishedType::Text}});
}

// ---- Style-sheet pair ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_TransStyleSheets, TG_Varnik, "TGClass_UGL_Conf_TransStyleSheets")

void TGClass_UGL_Conf_TransStyleSheets::InitProperties() {
  // The idents given here are what IsSubLayerSheet later reads back. Swapping them would exchange
  // the captions and pictures of the two sheets, and the accessors below would return the wrong
  // sheet for a layer.
  InitVarnikClass<TGClass_UGL_Conf_TransStyleSheet>(MainLayerXSLIdent, 1);
  InitVarnikClass<TGClass_UGL_Conf_TransStyleSheet>(SubLayerXSLIdent, 2);
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(MacroNameIdent);
  InitProperty<TG_PropertyByte>(TranslateTRCIdent);
}

std::string TGClass_UGL_Conf_TransStyleSheets::GetUserClassName() const {
  // The parent tells the two uses of this class apart. The standard's own pair is shown under the
  // fixed caption even when it has a Name; a pair in the extended collection is one of several and
  // needs its Name to be recognised.
  if (dynamic_cast<const TGClass_UGL_Conf_ExtendedTransStyleSheets*>(ParentVarnik) == nullptr)
    return GetResourceText(kMsgTranslationStyleSheets);
  return NameOrResourceText(Name(), kMsgUntitled);
}

// The plain items come before the two nested sheets here, although the sheets have the lowest
// idents.
void TGClass_UGL_Conf_TransStyleSheets::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"Name", "MacroName", "TranslateTRC", "MainLayerXSL", "SubLayerXSL"};
}

void TGClass_UGL_Conf_TransStyleSheets::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties,
                         {{"Name", NameIdent, TPublishedType::Text},
                          {"MacroName", MacroNameIdent, TPublishedType::Text},
                          {"TranslateTRC", TranslateTRCIdent, TPublishedType::Integer},
                          {"MainLayerXSL", MainLayerXSLIdent, TPublishedType::Object},
                          {"SubLayerXSL", SubLayerXSLIdent, TPublishedType::Object}});
}

// Null when the item is missing or of another class. XSLGenerateDescription accepts a null sheet,
// so its callers pass the result on without a test.
TGClass_UGL_Conf_TransStyleSheet* TGClass_UGL_Conf_TransStyleSheets::MainLayerXSL() const {
  return dynamic_cast<TGClass_UGL_Conf_TransStyleSheet*>(GetObject(MainLayerXSLIdent));
}

TGClass_UGL_Conf_TransStyleSheet* TGClass_UGL_Conf_TransStyleSheets::SubLayerXSL() const {
  return dynamic_cast<TGClass_UGL_Conf_TransStyleSheet*>(GetObject(SubLayerXSLIdent));
}

// ---- Extended pairs ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_ExtendedTransStyleSheets, TG_Varnik, "TGClass_UGL_Conf_ExtendedTransStyleSheets")

void TGClass_UGL_Conf_ExtendedTransStyleSheets::InitProperties() {
  // The element class named here has to agree with the one in GetCollectionClassInfo and AddPair,
  // since Pair answers null for an element of any other class.
  LoadClassCollection(TGClass_UGL_Conf_TransStyleSheets::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_ExtendedTransStyleSheets::GetUserClassName() const {
  return GetResourceText(kMsgAdvancedTranslationStyleSheets);
}

void TGClass_UGL_Conf_ExtendedTransStyleSheets::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first and the lines below replace some of them. In the
  // opposite order the base could overwrite these settings.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UGL_Conf_TransStyleSheets::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(9);
  options.HintRes = kMsgDoubleClickToEdit;
}

// The index goes to the collection as it comes. The cast turns an element of another class into
// null, which ForEachExtendedPair and the other loops over pairs skip.
TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Conf_ExtendedTransStyleSheets::Pair(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_TransStyleSheets*>(CollectionItemClass(index));
}

// The static_cast rests on AddClassToCollection creating an object of exactly the class it is
// handed, so the two class names in this statement must be changed together. The collection keeps
// the new pair; the caller gets a pointer for filling it in.
TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Conf_ExtendedTransStyleSheets::AddPair() {
  return static_cast<TGClass_UGL_Conf_TransStyleSheets*>(
      AddClassToCollection(TGClass_UGL_Conf_TransStyleSheets::StaticVarnikClass()));
}

// ---- Samples ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_Samples, TG_Varnik, "TGClass_UGL_Conf_Samples")

void TGClass_UGL_Conf_Samples::InitProperties() { InitProperty<TG_PropertyString>(SampleTypesIdent); }

std::string TGClass_UGL_Conf_Samples::GetUserClassName() const { return GetResourceText(kMsgSamples); }

void TGClass_UGL_Conf_Samples::GetJSONExportPropertyNames(TStringList& list) const { list = {"SampleTypes"}; }

void TGClass_UGL_Conf_Samples::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties, {{"SampleTypes", SampleTypesIdent, TPublishedType::Text}});
}

// ---- Description type ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_DescriptionType, TG_Varnik, "TGClass_UGL_Conf_DescriptionType")

void TGClass_UGL_Conf_DescriptionType::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptionTypeNameIdent);
  InitProperty<TG_PropertyString>(DescriptionTypeStylesheetRefIdent);
  InitProperty<TG_PropertyString>(DescriptionTypeDataSourceMacroIdent);
  InitProperty<TG_PropertyString>(BoreholeFullTextMacroIdent);
  // InitProperty answers true when it has made the item new, and the preset is stored in that case
  // alone. Without the condition a translation type that was already stored would be replaced by
  // 9.
  if (InitProperty<TG_PropertyInt16>(TranslateTRCIdent)) SetTranslateTRC(kDefaultTranslationType);
}

std::string TGClass_UGL_Conf_DescriptionType::GetUserClassName() const {
  return NameOrResourceText(DescriptionTypeName(), kMsgDescriptionType);
}

void TGClass_UGL_Conf_DescriptionType::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"DescriptionTypeName", "DescriptionTypeStylesheetRef", "DescriptionTypeDataSourceMacro",
          "BoreholeFullTextMacro", "TranslateTRC"};
}

void TGClass_UGL_Conf_DescriptionType::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties,
                         {{"DescriptionTypeName", DescriptionTypeNameIdent, TPublishedType::Text},
                          {"DescriptionTypeStylesheetRef", DescriptionTypeStylesheetRefIdent, TPublishedType::Text},
                          {"DescriptionTypeDataSourceMacro", DescriptionTypeDataSourceMacroIdent, TPublishedType::Text},
                          {"BoreholeFullTextMacro", BoreholeFullTextMacroIdent, TPublishedType::Text},
                          {"TranslateTRC", TranslateTRCIdent, TPublishedType::Integer}});
}

// Checks the object itself; the class argument is not used. Empty items are reported before
// uniqueness is tested, because two types with empty names would compare equal and the user would
// read that a name is not unique instead of that one is needed.
bool TGClass_UGL_Conf_DescriptionType::ClassIsValid(TG_Varnik* /*AClass*/, TTG_ValidInfo& ValidInfo) {
  if (DescriptionTypeName().empty()) return Invalid(ValidInfo, kMsgPleaseEnterName);
  if (DescriptionTypeStylesheetRef().empty()) return Invalid(ValidInfo, kMsgPleaseChooseStyleSheet);
  if (DescriptionTypeDataSourceMacro().empty()) return Invalid(ValidInfo, kMsgPleaseEnterUniqueMacro);
  auto* conf = GetParentClass<TGClass_UGL_Conf>();
  // Uniqueness needs the view over the other types, so the configuration does that part and
  // receives this object as the one to check. A type outside a configuration has passed once its
  // three items are filled.
  return conf == nullptr || conf->ClassIsValid(this, ValidInfo);
}

std::string TGClass_UGL_Conf_DescriptionType::DescriptionTypeFullName() const {
  const auto* standard = GetParentClass<TGClass_UGL_Conf_Standard>();
  // For the standard "Rock" and the type "Short" the result is "Rock Short". The standard is
  // searched among the parents, so the name changes when the type is moved to another standard. An
  // empty type name leaves the blank at the end.
  return standard != nullptr ? standard->Name() + " " + DescriptionTypeName() : std::string();
}

// ---- Description types ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_DescriptionTypes, TG_Varnik, "TGClass_UGL_Conf_DescriptionTypes")

void TGClass_UGL_Conf_DescriptionTypes::InitProperties() {
  LoadClassCollection(TGClass_UGL_Conf_DescriptionType::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_DescriptionTypes::GetUserClassName() const {
  return GetResourceText(kMsgDescriptionTypes);
}

// The hint and the frame option differ from those of the extended pairs; the element class again
// has to match the one loaded in InitProperties and created by AddDescriptionType.
void TGClass_UGL_Conf_DescriptionTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UGL_Conf_DescriptionType::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.HintRes = kMsgDescriptionTypes;
}

// Null for an element of another class. The loops over description types test for it before they
// use the result.
TGClass_UGL_Conf_DescriptionType* TGClass_UGL_Conf_DescriptionTypes::DescriptionType(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_DescriptionType*>(CollectionItemClass(index));
}

TGClass_UGL_Conf_DescriptionType* TGClass_UGL_Conf_DescriptionTypes::AddDescriptionType() {
  return static_cast<TGClass_UGL_Conf_DescriptionType*>(
      AddClassToCollection(TGClass_UGL_Conf_DescriptionType::StaticVarnikClass()));
}

// ---- Default macro ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_DefaultMacro, TG_Varnik, "TGClass_UGL_Conf_DefaultMacro")

void TGClass_UGL_Conf_DefaultMacro::InitProperties() {
  // As in the description type, the preset goes into a newly made item alone, so a stored language
  // survives.
  if (InitProperty<TG_PropertyInt16>(TranslateLanguageIdent)) SetTranslateLanguage(kDefaultTranslationType);
  InitProperty<TG_PropertyString>(FullTextMacroIdent);
}

std::string TGClass_UGL_Conf_DefaultMacro::GetUserClassName() const {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  return types != nullptr ? types->GetTypeName(TranslateLanguage()) : std::string();
}

// ---- Default macros ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_DefaultMacros, TG_Varnik, "TGClass_UGL_Conf_DefaultMacros")

void TGClass_UGL_Conf_DefaultMacros::InitProperties() {
  LoadClassCollection(TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_DefaultMacros::GetUserClassName() const {
  return GetResourceText(kMsgBoreholeLogTextMacros);
}

void TGClass_UGL_Conf_DefaultMacros::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UGL_Conf_DefaultMacro::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.HintRes = kMsgDoubleClickToEdit;
  // FindMacro looks an entry up by its translation type, so the position of an entry decides
  // nothing as long as no two entries share a type.
  options.OrderImportant = false;
}

TGClass_UGL_Conf_DefaultMacro* TGClass_UGL_Conf_DefaultMacros::DefaultMacro(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_DefaultMacro*>(CollectionItemClass(index));
}

// Compares by value across the two integer widths, so a number beyond the 16-bit range matches no
// entry. The first match ends the search even when its text is empty; the caller cannot tell that
// from a missing entry, and GetDefaultMacro treats both as no macro.
std::string TGClass_UGL_Conf_DefaultMacros::FindMacro(std::int32_t TranslateLanguage) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_UGL_Conf_DefaultMacro* macro = DefaultMacro(i);
    if (macro != nullptr && macro->TranslateLanguage() == TranslateLanguage) return macro->FullTextMacro();
  }
  return {};
}

// ---- The standard's style operations ----

void TGClass_UGL_Conf_Standard::AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const {
  // Creates one text field for a pair, named after its macro.
  // TGClass_UGL_Borehole::TranslateSpecialStyles later finds the field by that same name and
  // writes the pair's text into it, so the two methods must keep using the same key.
  ForEachExtendedPair(*this, [&](const TGClass_UGL_Conf_TransStyleSheets& pair) {
    // Leaves the visitor for this pair alone; the walk continues with the next one. The test lets
    // the method run again on the same definitions, or for several standards in turn, without
    // adding a field twice: the first pair with a macro name gives the field its long name.
    if (AFieldDefs.HasField(pair.MacroName())) return;
    TGClass_FieldDef* field = AFieldDefs.AddTextFieldDef(pair.MacroName(), kStyleFieldWidth, "");
    // The readable pair name goes into the long names when the field has them; without them the
    // field is known by its macro name alone.
    if (TGClass_LocalizeStrings* longNames = field->Field_LongLocalizeStrings()) longNames->SetupNew(pair.Name());
    field->SetField_Grp(kUGLStyleSheetFieldGroup);
  });
}

// Appends to the caller's list without looking for names already in it. A macro shared by two
// standards is thus offered twice here, although AddSpecialTranslationStyleFields makes a single
// field for it.
void TGClass_UGL_Conf_Standard::AddSpecialTranslationStyleFieldNames(TStringList& AList) const {
  ForEachExtendedPair(*this,
                      [&](const TGClass_UGL_Conf_TransStyleSheets& pair) { AList.Add("-}   " + NameWithMacro(pair)); });
}

void TGClass_UGL_Conf_Standard::GetTranslationStyleNames(TStringList& AList) const {
  // The default style comes first and is written in the same form as NameWithMacro, so the entries
  // of the list share one shape: a name, a blank, and the macro in brackets. The list is appended
  // to, not emptied.
  AList.Add(GetResourceText(kMsgDefaultStyle) + " [$GEOLDESC$]");
  ForEachExtendedPair(*this, [&](const TGClass_UGL_Conf_TransStyleSheets& pair) { AList.Add(NameWithMacro(pair)); });
}

std::string TGClass_UGL_Conf_Standard::GetStyleSheetErrorDescription(
    const TGClass_UGL_Conf_TransStyleSheet* ATransStyleSheet) const {
  // Opens with two line breaks because the text is meant to follow an error message. With the
  // standard "Rock" and the pair "Clay" it continues with the line for "Rock" and then
  // "Stylesheet: Clay ($CLAY$)", both ended by a line break, so the caller can append its own line
  // directly.
  std::string text = std::string(kLineBreak) + std::string(kLineBreak) + GetResourceTextWithColon(kMsgCodingStandard) +
                     " " + Name() + std::string(kLineBreak);
  // A sheet has no name of its own, so the name is taken from the pair that holds it. For a null
  // sheet, or one that is not in a pair, the stylesheet line is left out and the standard is still
  // named.
  const auto* pair = ATransStyleSheet != nullptr
                         ? dynamic_cast<const TGClass_UGL_Conf_TransStyleSheets*>(ATransStyleSheet->ParentVarnik)
                         : nullptr;
  if (pair != nullptr)
    text += "Stylesheet: " + pair->Name() + " (" + pair->MacroName() + ")" + std::string(kLineBreak);
  return text;
}

TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Conf_Standard::FindSpecialTranslationStyle(
    std::string_view MacroName) const {
  const TGClass_UGL_Conf_ExtendedTransStyleSheets* pairs = UGL_Conf_ExtendedTransStyleSheets();
  if (pairs == nullptr) return nullptr;
  // The wanted macro is put into ASCII upper case before the look-up: "$clay$" asks for "$CLAY$",
  // while letters outside ASCII stay as they are. Null when no pair has it, which lets the caller
  // fall back to another style.
  return dynamic_cast<TGClass_UGL_Conf_TransStyleSheets*>(pairs->CollectionClassItemByValue(
      TGClass_UGL_Conf_TransStyleSheets::MacroNameIdent, TVarValue(UpperCaseAscii(MacroName))));
}

// ---- The configuration's description types ----

bool TGClass_UGL_Conf::HasDescriptionTypes() const { return CountDescriptionTypes() > 0; }

// Counts by the same walk that fills the lists below, so elements which that walk skips are not
// counted either. HasDescriptionTypes uses it too and hence walks all the standards.
std::int32_t TGClass_UGL_Conf::CountDescriptionTypes() const {
  std::int32_t count = 0;
  ForEachDescriptionType(*this, [&](const TGClass_UGL_Conf_DescriptionType&) { ++count; });
  return count;
}

// Searches standard by standard and stops at the first hit. The macro is handed on as given,
// without the upper-casing of FindSpecialTranslationStyle.
TGClass_UGL_Conf_DescriptionType* TGClass_UGL_Conf::FindDescriptionType(std::string_view AMacro) const {
  for (std::int32_t s = 0; s < StandardCount(); ++s) {
    const TGClass_UGL_Conf_Standard* standard = Standard(s);
    const TGClass_UGL_Conf_DescriptionTypes* types = standard != nullptr ? standard->UGL_Conf_DescriptionTypes() : nullptr;
    if (types == nullptr) continue;
    if (auto* type = dynamic_cast<TGClass_UGL_Conf_DescriptionType*>(types->CollectionClassItemByValue(
            TGClass_UGL_Conf_DescriptionType::DescriptionTypeDataSourceMacroIdent, TVarValue(std::string(AMacro)))))
      return type;
  }
  return nullptr;
}

void TGClass_UGL_Conf::GetDescriptionTypeList(TStringList& AList) const {
  // Empties the list first, unlike the methods here whose names begin with Add. The entries then
  // follow the order of standards and of types within them, which is also the order
  // AddDescriptionTypesNames uses.
  AList.Clear();
  ForEachDescriptionType(
      *this, [&](const TGClass_UGL_Conf_DescriptionType& type) { AList.Add(type.DescriptionTypeDataSourceMacro()); });
}

void TGClass_UGL_Conf::AddDescriptionTypesNames(TStringList& AList, std::vector<TG_Varnik*>& objects,
                                                bool AWithDescriptor) const {
  // One name and one object are appended per type, so equal positions belong together as long as
  // both containers had the same length before the call. The pointers refer to elements that the
  // configuration still holds; the vector does not own them.
  ForEachDescriptionType(*this, [&](TGClass_UGL_Conf_DescriptionType& type) {
    std::string name = type.DescriptionTypeFullName();
    // The suffix names the type for software as well as for the reader: "Rock Short" with the
    // macro "$SHORT$" gains a blank and then, in brackets, ConfDescriptor, a colon and "$SHORT$".
    if (AWithDescriptor) name += " [" + ConfDescriptor + ":" + type.DescriptionTypeDataSourceMacro() + "]";
    AList.Add(std::move(name));
    objects.push_back(&type);
  });
}

// For callers that need the names alone; the objects are gathered in a local vector and dropped.
void TGClass_UGL_Conf::AddDescriptionTypesNames(TStringList& AList, bool AWithDescriptor) const {
  std::vector<TG_Varnik*> objects;
  AddDescriptionTypesNames(AList, objects, AWithDescriptor);
}

bool TGClass_UGL_Conf::ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) {
  const auto* type = dynamic_cast<const TGClass_UGL_Conf_DescriptionType*>(AClass);
  // Objects of other classes, and null, pass without a check, since the configuration has rules
  // for description types alone.
  if (type == nullptr) return true;
  // The name is tested before the macro, so a type that breaks both rules reports the name. Both
  // tests leave out the type itself.
  if (!DescriptionTypeNameUnique(*type)) return Invalid(ValidInfo, kMsgDescriptionTypeNameNotUnique);
  if (!DescriptionTypeMacroUnique(*this, *type)) return Invalid(ValidInfo, kMsgDescriptionTypeMacroNotUnique);
  return true;
}

// The standards add to the same definitions in turn. When two of them use one macro name, the
// field belongs to the earlier standard and keeps the long name it gave.
void TGClass_UGL_Conf::AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const {
  for (std::int32_t s = 0; s < StandardCount(); ++s)
    if (const TGClass_UGL_Conf_Standard* standard = Standard(s)) standard->AddSpecialTranslationStyleFields(AFieldDefs);
}

void TGClass_UGL_Conf::AddSpecialTranslationStyleFieldNames(TStringList& AList) const {
  for (std::int32_t s = 0; s < StandardCount(); ++s)
    if (const TGClass_UGL_Conf_Standard* standard = Standard(s)) standard->AddSpecialTranslationStyleFieldNames(AList);
}

}  // namespace varnik
