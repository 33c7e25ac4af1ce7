// The measurement-list database with the SDM test type, a list over its description, and
// "BOHRUNG" objects whose samples are laid out as the system structures ask.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/definitions/DefinitionsClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "objects/tests/support/MeasurementListDatabase.h"

namespace varnik {

// Builds on the measurement-list database so that tests can load measurements for the samples an
// object carries in its own rows. The class providers run as the first base, before the database
// is set up; the constructor body then adds the SDM type and makes a list over the description
// holding it. ObjectWithSamples fills PROBE rows, and a test ties them to measurement rows by
// passing the same INVID to AddMeasurement.
struct TSampleObjectClassesProvided {
  TSampleObjectClassesProvided() {
    static const bool provided = [] {
      ProvideDefinitionsClasses();
      ProvideObjectClasses();
      return true;
    }();
    (void)provided;
  }
};

// "BOHRUNG" with its general data in GEN1 and samples in PROBE (table type 9).
struct TSampleObjectDefinitions : TGeneralDataObjectTest {
  // One column: {"INVZBEG", "N", 8, 2} is a numeric field of length 8 with two decimals.
  struct TField {
    const char* Name;
    const char* Type;
    std::int32_t Length, Decimals;
  };
  static void AddTypedTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                            std::uint16_t kind, std::string_view invType, const std::vector<TField>& fields) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_InvestigationType(invType);
    // Fields are numbered from 1 in list order, so the order of the braces sets the table layout.
    std::uint16_t number = 1;
    for (const TField& f : fields)
      structure->GetFieldDefs()->AddField(f.Name, f.Type, f.Length, f.Decimals, number++, 0, "");
  }
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> SampleDefinitions() {
    auto definitions = NewDefinitions();
    AddType(*definitions, kTestObjectType, {"GEN1", "PROBE"});
    AddTypedTable(*definitions, "GEN1", 1, "LOC", {{"LOCID", "N", 4, 0}, {"RECID", "N", 4, 0}, {"PRJ_ID", "C", 6, 0}});
    AddTypedTable(*definitions, "PROBE", 9, "PRB",
                  {{"LOCID", "N", 4, 0}, {"RECID", "N", 4, 0}, {"INVID", "C", 16, 0}, {"INVZBEG", "N", 8, 2},
                   {"INVZEND", "N", 8, 2}, {"INVNAME", "C", 20, 0}, {"PRJ_ID", "C", 6, 0}});
    return definitions;
  }
};

class TMeasurementSampleDatabaseTest : private TSampleObjectClassesProvided, public TMeasurementListDatabaseTest {
 protected:
  explicit TMeasurementSampleDatabaseTest(std::string_view prefix) : TMeasurementListDatabaseTest(prefix) {
    AddType(kSDMType);
    FList = NewList();
  }
  // The list is released before the base destructor closes the database and frees the application.
  ~TMeasurementSampleDatabaseTest() override { FList.reset(); }

  std::unique_ptr<TGClass_MesdataInvidList> NewList() const {
    auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
    list->InitalizeMeasurementDescription(Description(), "");
    return list;
  }

  // The depths are passed on as text; an empty one stands for a sample without that depth.
  struct TSampleRow {
    std::string INVID, Begin, End;
  };
  // A "BOHRUNG" object PRJ001/12 with the samples given (two without depths by default).
  std::unique_ptr<TGClass_VarnikObject> ObjectWithSamples(
      const std::vector<TSampleRow>& samples = {{"PRJ0010012PRB001", "", ""}, {"PRJ0010012PRB002", "", ""}}) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, kTestObjectType);
    // Names the samples by position: the two default rows become P1 and P2.
    std::int32_t n = 0;
    for (const TSampleRow& s : samples)
      AddTestRecord(*object, "PROBE",
                    {{"INVID", s.INVID}, {"INVNAME", "P" + std::to_string(++n)}, {"INVZBEG", s.Begin},
                     {"INVZEND", s.End}});
    return object;
  }

  // Initialised after the base classes, when the providers have registered the classes, and before
  // the constructor body.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = TSampleObjectDefinitions::SampleDefinitions();
  std::unique_ptr<TGClass_MesdataInvidList> FList;
};

}  // namespace varnik
