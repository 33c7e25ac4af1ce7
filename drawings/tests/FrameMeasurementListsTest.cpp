// A frame's measurement data is a measurement list: the groups make one through the registered
// service, a frame prepares its description from its database, and the elements ask it.
#include "drawings/data/FrameMeasurementLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "database/model/Database.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/data/FrameDatabaseView.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/tests/ElementTestFrame.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {
namespace {

// An object frame bound to a database a test gives.
class TMeasurementFrame : public TGClass_ObjectFrameBase {
 public:
  TGClass_Database* Database = nullptr;  // not owned
  TG_Varnik* GetDATA_Database() override { return Database; }
  IFrameDatabase* GetDATA_FrameDatabase() override { return FrameDatabaseView(Database); }
};

class FrameMeasurementListsTest : public TDrawingTest {
 protected:
  FrameMeasurementListsTest() : TDrawingTest("frame-mesdata") {
    RegisterDrawingClassesFrameDataSource();
    FDatabase->MeasurementDescription = CreateDatabaseMeasurementDescription(*FDatabase);
    DatabaseMeasurementDescription(*FDatabase)->GetDataTypes()->AddDataType("MSD");
  }

  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
};

TEST_F(FrameMeasurementListsTest, AFrameHoldsAListAndPreparesItsDescriptionFromTheDatabase) {
  auto frame = TG_Varnik::CreateRoot<TMeasurementFrame>();
  auto* list = dynamic_cast<TGClass_MesdataInvidList*>(frame->GetDATA_MesData());
  ASSERT_NE(list, nullptr);
  // Without a database nothing is prepared.
  frame->DATA_CheckPrepareGroupMessData();
  EXPECT_EQ(list->MesDescription()->DATATYPE_ROOT_FindDataType("MSD"), nullptr);
  frame->Database = FDatabase.get();
  frame->DATA_CheckPrepareGroupMessData();
  EXPECT_NE(list->MesDescription()->DATATYPE_ROOT_FindDataType("MSD"), nullptr);
  EXPECT_EQ(frame->DATA_GetMeasurementDescription(), list->MesDescription());
  // A copy: the database's description is not the list's.
  EXPECT_NE(list->MesDescription(), DatabaseMeasurementDescription(*FDatabase));
}

TEST_F(FrameMeasurementListsTest, AnElementAsksTheListOfItsFrame) {
  auto frame = TG_Varnik::CreateRoot<TTestElementFrame>();
  TTestAreaElement* element = frame->AddChild();
  EXPECT_EQ(element->DATA_GetMeasurementDescription(), nullptr);
  // Without measurement data a load does nothing.
  TStringList invids, types;
  invids.Add("P00001A");
  types.Add("MSD");
  element->DATA_LoadMessData(invids, types);

  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  list->InitalizeMeasurementDescription(*DatabaseMeasurementDescription(*FDatabase), "");
  const std::unique_ptr<IGroupMeasurementList> handle = MeasurementListHandle(*list);
  frame->MesData = handle.get();
  frame->Database = FDatabase.get();
  EXPECT_EQ(element->DATA_GetMeasurementDescription(), list->MesDescription());
  // The frame's database is not configured: the list stays empty.
  element->DATA_LoadMessData("P00001A", types);
  EXPECT_EQ(list->InvidCount(), 0);
}

}  // namespace
}  // namespace varnik
