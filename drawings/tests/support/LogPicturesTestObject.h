// What the tests of the log pictures build: dictionaries of their own in the system dictionary
// registration, object types with the tables a borehole log reads, and rows in them.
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
#include "core/text/StringList.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/TestRows.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Gives each test its own system dictionary registration and field dictionary catalogue, and takes
// both away when the test ends. A test adds dictionaries, ties them to fields of a table
// structure, and fills rows of objects that are all initialised with the fixture's one set of
// definitions. This language number is used both to create a dictionary and to reach the code
// definitions that are then filled, so the two steps meet on the same definition.
inline constexpr std::int32_t kTestSignLanguage = 1;

// One code of a test dictionary with its definition in kTestSignLanguage.
struct TTestLogCode {
  // Must be found again by the exact lookup that follows the dictionary's creation, otherwise
  // AddDictionary throws. The numeric fields and flags below are written even when left at their
  // defaults, so a zero here is stored as a zero and not skipped.
  std::string Code;
  std::string Long;
  std::uint16_t GraphicType = 0;
  std::uint16_t SymbolNumber = 0;
  std::uint8_t SymbolLogGroup = 0;
  std::uint16_t Sign1 = 0;
  std::uint32_t BackColor = 0;
  std::uint8_t BarWide = 0;
  std::uint8_t LineStyle = 0;
  std::uint8_t DrawOrder = 0;
  std::uint8_t TextAlign = 0;
  std::uint8_t Intensity = 0;
  bool MeasuringPoint = false;
  bool TopDepthOnly = false;
};

// Tests derive from this class and pass a prefix on to TDrawingTest. The registration is
// process-wide state reached through SystemDictionaryRegistration(), so the helpers work only
// while a fixture exists.
class TLogPicturesTest : public TDrawingTest {
 protected:
  explicit TLogPicturesTest(std::string_view prefix) : TDrawingTest(prefix) {
    CreateSystemDictionaryRegistration();
    RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
  }
  // Runs before FDefinitions and the base class are destroyed. Clearing the catalogue as well
  // keeps the next test from seeing this one's.
  ~TLogPicturesTest() override {
    FreeSystemDictionaryRegistration();
    RegisterDictionaryCatalogue(nullptr);
  }

  // A registered in-memory dictionary; "," and "-" separate its codes.
  static TGClass_Dictionary* AddDictionary(std::string_view ADescriptor, const std::vector<TTestLogCode>& ACodes) {
    // Each item is the code and two texts parted by tabs, with Long standing in for both: code "S"
    // with Long "Sand" gives "S", "Sand", "Sand". A tab inside either value would add a column.
    TStringList items;
    for (const TTestLogCode& code : ACodes) items.Add(code.Code + "\t" + code.Long + "\t" + code.Long);
    TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
    TGClass_Dictionary* dictionary = registration.CreateInMemDic(ADescriptor, ADescriptor, kTestSignLanguage, &items);
    dictionary->Description()->SetDelimiters(",-");
    for (const TTestLogCode& c : ACodes) {
      // The dictionary already holds the codes from the items; this second pass looks each one up
      // to add what the text form does not carry. A missing code stops the test with its name
      // rather than going on with a null pointer.
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(c.Code, false);
      if (code == nullptr) throw std::logic_error("no test code " + c.Code);
      code->SetSymbolLogGroup(c.SymbolLogGroup);
      code->SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit, c.MeasuringPoint);
      code->SetCodeBaseOption(TGClass_DictionaryCode::TranslateOptionTopDepthOnlyBit, c.TopDepthOnly);
      TGClass_DictionaryCodeDef* definition = code->CodeDefs()->LanguageCodeDefNeeded(kTestSignLanguage);
      TGClass_DictionaryCodeSign* sign = definition->Sign();
      sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign1);
      sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, c.BackColor);
      sign->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, c.BarWide);
      sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, c.Intensity);
      TGClass_DictionaryCodeGraphic* graphic = definition->Graphic();
      graphic->SetGraphicType(c.GraphicType);
      graphic->SetSymbolNumber(c.SymbolNumber);
      graphic->SetPVByte(TGClass_DictionaryCodeGraphic::LineStyleIdent, c.LineStyle);
      graphic->SetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent, c.DrawOrder);
      graphic->SetPVByte(TGClass_DictionaryCodeGraphic::TextAlignIdent, c.TextAlign);
    }
    // Repeats the descriptor and the delimiters set on the dictionary above; change both places
    // together.
    registration.AddRegistrationItem(ADescriptor, ADescriptor, ",-", 0, 0, "");
    return dictionary;
  }

  // AField must already be defined in AStructure.
  static void SetDictionary(TGClass_TableStructure& AStructure, std::string_view AField, std::string_view ADictionary) {
    AStructure.GetFieldDefs()->FindFieldDef(AField)->SetField_Dic(ADictionary);
  }

  // Changes only the field type; length and decimals stay as they were defined, and rows still
  // pass their values as text.
  static void SetNumeric(TGClass_TableStructure& AStructure, const std::vector<std::string>& AFields) {
    for (const std::string& field : AFields) AStructure.GetFieldDefs()->FindFieldDef(field)->SetField_Type("N");
  }

  // Project and number are the same for every object, so two objects in one test differ only by
  // AType and their rows.
  std::unique_ptr<TGClass_VarnikObject> NewObject(std::string_view AType) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, AType);
    return object;
  }

  // A row of the object's table by field names.
  static TGClass_Record* Row(TGClass_VarnikObject& AObject, std::string_view ATable,
                             const std::vector<std::pair<std::string, std::string>>& AValues) {
    return AppendTestRow(AObject, ATable, AValues);
  }

  // Initialised before the constructor body runs, thus before that body creates the dictionary
  // registration.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
};

}  // namespace varnik
