// What the layer picture and layer text tests build: a petrography dictionary whose codes carry
// signs and graphic types, layer tables of the standards the pictures know, and a layer
// description of our own that answers the ground-description virtuals.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "objects/location/LogPictures.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/TestRows.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Sets up petrography data in memory for computing layer pictures and texts. The fixture fills the
// process-wide dictionary registration when constructed and frees it when destroyed, so two
// fixtures must not be alive together. Tests link table fields to these dictionaries with
// SetCoded, then supply layers either as table rows through Row or as a TTestLayerDescription that
// HoldLayerDescription hands to a table. In the second case the description builds a small
// structure and record for the ground type asked for, whose PETRO value is again meant to be a
// TPETRO code.
inline constexpr std::uint8_t kLayerSignLanguage = 1;
// The description's constants are bit numbers, so they are shifted into masks before they go to
// SetTab_Opt.
inline constexpr std::uint32_t kWithComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;
inline constexpr std::uint32_t kClassData = 1u << TGClass_TableDescription::tob_IsClassData;

// A code of the test dictionaries in kLayerSignLanguage.
struct TLayerTestCode {
  std::string Code;
  std::string Long;
  std::uint8_t Intensity = 10;
  std::uint16_t Sign1 = 0;
  // Red sits in the low byte: 0x0000FF is the code RED, 0xFF0000 is BLUE.
  std::uint32_t BackColor = SignColorWhite;
  // Its meaning depends on the field that uses the code: 1 is interbedding for a layer (WL) but a
  // symbol for a component (SY).
  std::uint16_t GraphicType = 0;
  std::uint16_t SymbolNumber = 0;
};

// "TPETRO": the soils G, S, U (main, signs 1 to 3, coloured) and the colour codes RED, BLUE (no
// sign, a background only); "TKIND": the BOVUDERO kinds of a layer (interbedding, sequence,
// merge, plain) and of a component (symbol, layer); "TLTYPE": the ROVU layer types.
inline const std::vector<TLayerTestCode>& PetrographyCodes() {
  // Entries are filled by position (code, text, intensity, sign, background), so a reordered
  // TLayerTestCode would shift their values.
  static const std::vector<TLayerTestCode> codes = {
      {"G", "Kies", 10, 1, 0x00AAAA}, {"S", "Sand", 10, 2, 0x00BBBB}, {"U", "Schluff", 10, 3, 0x00CCCC},
      {"RED", "rot", 10, 0, 0x0000FF}, {"BLUE", "blau", 10, 0, 0xFF0000},
  };
  return codes;
}

inline const std::vector<TLayerTestCode>& KindCodes() {
  // The last numbers are graphic type and symbol number: SY is type 1 with symbol 7, NS type 1
  // with symbol 0, and WL type 1 with the default symbol 0.
  static const std::vector<TLayerTestCode> codes = {
      {"WL", "Wechsellagerung", 10, 0, SignColorWhite, 1}, {"FO", "Folge", 10, 0, SignColorWhite, 2},
      {"MI", "Mischung", 10, 0, SignColorWhite, 3},       {"EI", "einfach", 10, 0, SignColorWhite, 0},
      {"SY", "Symbol", 10, 0, SignColorWhite, 1, 7},     {"LA", "Lage", 10, 0, SignColorWhite, 2},
      {"ST", "Steine [grob]", 10, 0, SignColorWhite, 1, 9}, {"NS", "ohne Symbol", 10, 0, SignColorWhite, 1, 0},
  };
  return codes;
}

class TLayerPicturesTest : public TDefinitionsTest {
 protected:
  explicit TLayerPicturesTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideDrawingTestClasses) {
    // AddDictionary writes into the system registration, so it has to exist first; the base
    // constructor has already run the class registration by then.
    CreateSystemDictionaryRegistration();
    RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
    AddDictionary("TPETRO", PetrographyCodes());
    AddDictionary("TKIND", KindCodes());
  }
  ~TLayerPicturesTest() override {
    // Both are shared by the whole process; leaving them would hand this test's dictionaries to
    // the next one.
    FreeSystemDictionaryRegistration();
    RegisterDictionaryCatalogue(nullptr);
  }

  static void AddDictionary(std::string_view ADescriptor, const std::vector<TLayerTestCode>& ACodes) {
    TStringList items;
    for (const TLayerTestCode& code : ACodes) items.Add(code.Code + "\t" + code.Long + "\t" + code.Long);
    TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
    TGClass_Dictionary* dictionary = registration.CreateInMemDic(ADescriptor, ADescriptor, kLayerSignLanguage, &items);
    dictionary->Description()->SetDelimiters(",-");
    for (const TLayerTestCode& c : ACodes) {
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(c.Code, false);
      // Stops with the code's name when the import above did not yield it, instead of failing on a
      // null pointer below.
      if (code == nullptr) throw std::logic_error("no test code " + c.Code);
      TGClass_DictionaryCodeDef* definition = code->CodeDefs()->LanguageCodeDefNeeded(kLayerSignLanguage);
      TGClass_DictionaryCodeSign* sign = definition->Sign();
      sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, c.Intensity);
      sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign1);
      sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, c.BackColor);
      sign->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, 100);
      definition->Graphic()->SetGraphicType(c.GraphicType);
      definition->Graphic()->SetSymbolNumber(c.SymbolNumber);
    }
    registration.AddRegistrationItem(ADescriptor, ADescriptor, ",-", 0, 0, "");
  }

  // A coded field read by the sign composition at ALevel (1 to 3).
  static void SetCoded(TGClass_TableStructure& AStructure, std::string_view AField, std::string_view ADictionary,
                       std::uint8_t ALevel) {
    TGClass_FieldDef* field = AStructure.GetFieldDefs()->FindFieldDef(AField);
    field->SetField_Dic(ADictionary);
    field->SetField_LongPlain(std::string(AField));
    // Levels 1, 2 and 3 set options 2, 3 and 4; level 0 leaves the field with its dictionary
    // alone.
    if (ALevel > 0) field->SetOption(static_cast<std::uint8_t>(ALevel + 1), true);
  }

  std::unique_ptr<TGClass_VarnikObject> NewObject(std::string_view AType) {
    auto object = TGClass_VarnikObject::Empty_Create();
    // Objects made here share project PRJ001 and number 7, so two of them cannot be told apart by
    // these.
    object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, AType);
    return object;
  }

  // The display range AVon..ABis instead of the automatic one.
  static void ClipTo(TSVO_ColumnSignSettings& ASettings, double AVon, double ABis) {
    // AutoRange has to be off for the range to count; GObjectClassData_CheckInsertToGraphic below,
    // for one, accepts any layer while it is on.
    ASettings.AutoRange = false;
    ASettings.Von = AVon;
    ASettings.Bis = ABis;
  }

  static TGClass_Record* Row(TGClass_VarnikObject& AObject, std::string_view ATable,
                             const std::vector<std::pair<std::string, std::string>>& AValues) {
    return AppendTestRow(AObject, ATable, AValues);
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
};

// A layer description of the tests: layers and sub layers with their ground types (petrography
// codes), answering the virtuals the log columns read a ground-description borehole by.
class TTestLayerDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  struct TSubLayer {
    // GroundTypeCount in Info need not be set: the getter overwrites it with the size of
    // GroundTypes.
    TGroundSubLayerInfo Info;
    std::vector<std::string> GroundTypes;
  };
  struct TLayer {
    TGroundLayerInfo Info;
    std::vector<std::string> GroundTypes;
    std::vector<TSubLayer> SubLayers;
  };

  std::vector<TLayer> Layers;

  // The reference lasts until the next AddLayer, which may move the vector's elements, so finish
  // the sub layers of one layer before adding another. Layers keep the order of the calls and are
  // not sorted by depth.
  TLayer& AddLayer(double ATop, double ABottom, std::vector<std::string> AGroundTypes) {
    TLayer layer;
    layer.Info.Top = ATop;
    layer.Info.Bottom = ABottom;
    layer.GroundTypes = std::move(AGroundTypes);
    Layers.push_back(std::move(layer));
    return Layers.back();
  }

  std::int32_t GObjectClassData_GetLayerCount() const override { return static_cast<std::int32_t>(Layers.size()); }
  bool GObjectClassData_GetLayer(std::int32_t ALayerIndex, TGroundLayerInfo& ALayer) const override {
    // at() throws for an index out of range, negative ones included, as the cast turns them into
    // huge values; false is not returned.
    ALayer = Layers.at(static_cast<std::size_t>(ALayerIndex)).Info;
    ALayer.GroundTypeCount = static_cast<int>(Layers.at(static_cast<std::size_t>(ALayerIndex)).GroundTypes.size());
    return true;
  }
  std::int32_t GObjectClassData_GetSubLayerCount(std::int32_t ALayerIndex) const override {
    return static_cast<std::int32_t>(Layers.at(static_cast<std::size_t>(ALayerIndex)).SubLayers.size());
  }
  bool GObjectClassData_GetSubLayer(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                    TGroundSubLayerInfo& ASubLayer) const override {
    const TSubLayer& sub = SubLayer(ALayerIndex, ASubLayerIndex);
    ASubLayer = sub.Info;
    ASubLayer.GroundTypeCount = static_cast<int>(sub.GroundTypes.size());
    return true;
  }
  bool GObjectClassData_CheckInsertToGraphic(std::int32_t ALayerIndex, bool AAutoRange, double AVon, double ABis,
                                             double& ATop, double& ABottom) const override {
    const TGroundLayerInfo& layer = Layers.at(static_cast<std::size_t>(ALayerIndex)).Info;
    ATop = layer.Top;
    ABottom = layer.Bottom;
    // ATop and ABottom already hold the full layer, which is the answer for the automatic range: a
    // layer from 2 to 6 comes back as 2 to 6. Otherwise GetIntervalOverlap decides and receives
    // both as outputs.
    return AAutoRange || GetIntervalOverlap(layer.Top, layer.Bottom, AVon, ABis, ATop, ABottom);
  }
  bool GObjectClassData_CreateStructureAndRuntimeRecord(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                                        std::int32_t AGroundTypeIndex,
                                                        std::unique_ptr<TG_Varnik>& AStructure,
                                                        std::unique_ptr<TG_Varnik>& ARecord) const override {
    // A negative sub layer index means the layer itself. With ground types {"G", "S"} on layer 0,
    // the indexes 0, -1, 1 give a record whose PETRO is S.
    const std::vector<std::string>& groundTypes = ASubLayerIndex < 0
                                                      ? Layers.at(static_cast<std::size_t>(ALayerIndex)).GroundTypes
                                                      : SubLayer(ALayerIndex, ASubLayerIndex).GroundTypes;
    auto structure = NewStructure({"PRJ_ID", "LOCID", "DEPTH", "PETRO"}, 0);
    TGClass_FieldDef* petro = structure->GetFieldDefs()->FindFieldDef("PETRO");
    petro->SetField_Dic("TPETRO");
    petro->SetField_LongPlain("PETRO");
    petro->SetOption(2, true);
    auto record = TG_Varnik::CreateRoot<TGClass_Record>();
    record->SetValue(structure->GetFieldDefs()->FindFieldIndex("PETRO"),
                     groundTypes.at(static_cast<std::size_t>(AGroundTypeIndex)));
    // Both outputs are set last: a ground type index out of range throws above and leaves the
    // caller's pointers as they were.
    AStructure = std::move(structure);
    ARecord = std::move(record);
    return true;
  }
  std::unique_ptr<TG_Varnik> GObjectClassData_CreateLayerTableStructure() const override {
    return NewStructure({"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "GEOLDESC", "GROUNDUNIT",
                         "UNITSYMBOL"},
                        kWithComponents);
  }
  void GObjectClassData_AddSpecialTranslationStyleFields(TG_Varnik& AStructure) const override {
    auto& structure = static_cast<TGClass_TableStructure&>(AStructure);
    TGClass_FieldDefs& fields = *structure.GetFieldDefs();
    // Appended behind the existing fields: the nine of the layer table structure above make it
    // number 10. The name must match the one tested in
    // GObjectClassData_HasSpecialTranslationStyle.
    fields.AddField("STYLED", "C", 254, 0, static_cast<std::uint16_t>(fields.FieldCount() + 1), 0, "");
  }
  bool GObjectClassData_HasSpecialTranslationStyle(std::string_view AFieldName) const override {
    return AFieldName == "STYLED";
  }
  std::string GObjectClassData_GenerateSpecialStyleDescription(std::string_view /*AFieldName*/,
                                                               std::int32_t ALayerIndex,
                                                               std::int32_t ASubLayerIndex) const override {
    // Sub layer 2 of layer 1 reads "style 1/2"; the indexes are printed as given, so a sub layer
    // index of -1 reads "style 1/-1".
    return "style " + std::to_string(ALayerIndex) + "/" + std::to_string(ASubLayerIndex);
  }

 private:
  const TSubLayer& SubLayer(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex) const {
    return Layers.at(static_cast<std::size_t>(ALayerIndex)).SubLayers.at(static_cast<std::size_t>(ASubLayerIndex));
  }

  static std::unique_ptr<TGClass_TableStructure> NewStructure(const std::vector<std::string>& AFields,
                                                              std::uint32_t AOptions) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    structure->GetDescription()->SetTab_Type(2);
    structure->GetDescription()->SetTab_Opt(AOptions);
    std::uint16_t number = 1;
    // Numbers run from 1 in list order; the depth fields get the same type "C" as the rest.
    for (const std::string& field : AFields) structure->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
    return structure;
  }
};

// Inline rather than VARNIK_CLASS_DEFINE: several test files include this header.
inline const TVarnikClass& TTestLayerDescription::StaticVarnikClass() {
  // A local static in an inline function is a single object across all files that include the
  // header, so the class keeps one description per program.
  static const TVarnikClass info("TTestLayerDescription", &TG_Varnik::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TTestLayerDescription>();
                                 });
  return info;
}
inline const TVarnikClass& TTestLayerDescription::VarnikClass() const { return StaticVarnikClass(); }

// Puts ADescription into AObject's table ATable (made when missing) as its class data.
inline TTestLayerDescription& HoldLayerDescription(TGClass_VarnikObject& AObject, std::string_view ATable,
                                                   std::unique_ptr<TTestLayerDescription> ADescription) {
  // Taken before the move: ownership changes but the object stays where it is, so a test can go on
  // adding layers for as long as the table keeps its class data.
  TTestLayerDescription& description = *ADescription;
  AObject.TABLES_TableNeeded(ATable)->SetTableClassData(std::move(ADescription));
  return description;
}

}  // namespace varnik
