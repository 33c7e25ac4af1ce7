// Method entries and the per-node method list, the long-action token, the progress hooks and the
// method-window notifications of a server that opens no method window.
#include "core/app/MethodList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/Identifiers.h"

namespace varnik {
namespace {

// The list takes ownership and the returned pointer only refers to the entry, so it must not be
// used after the list is gone. Ident and name alone vary, since the searches below depend on
// nothing else.
TV3_Method* AddMethod(TV3_MethodList& list, TMethodIdent ident, std::string name) {
  auto method = std::make_unique<TV3_Method>(ident, MCT_Icon, 12, -1, -1, true, std::move(name), "");
  return static_cast<TV3_Method*>(list.Methods.Insert(std::move(method)));
}

TEST(MethodList, MethodKeepsWhatItWasCreatedWith) {
  // The numbers 47, 3 and 9 differ from each other, so a constructor that mixed up the image, the
  // popup image and the global index would be noticed.
  const TV3_Method method(CWT_GrfMain, MCT_Popup, 47, 3, 9, false, "Grafik drucken und bearbeiten",
                          "Grafik");
  EXPECT_EQ(method.MethodIdent, CWT_GrfMain);
  EXPECT_EQ(method.MethodCallType, MCT_Popup);
  EXPECT_EQ(method.MethodImage, 47);
  EXPECT_EQ(method.PopupImage, 3);
  EXPECT_EQ(method.GlobalMethodIndex, 9);
  EXPECT_FALSE(method.MethodVEZVisible);
  EXPECT_EQ(method.MethodName, "Grafik drucken und bearbeiten");
  EXPECT_EQ(method.MethodShortName, "Grafik");
  EXPECT_EQ(method.MethodParams.Count(), 0);

  const TV3_StartupMethod startup(81, 0);
  EXPECT_EQ(startup.MethodIdent, 81);
  EXPECT_EQ(startup.MethodParam, 0);
}

// Two entries are equal when both the ident and the parameter match, so (81, 1) is kept beside
// (81, 0). A repeated entry is dropped and the first one keeps its place, which gives (81, 0),
// (81, 1), (12, 0) from the five calls.
TEST(MethodList, MethodsToRunLaterKeepAnEqualEntryOnce) {
  // The list outlives a single test, so it is emptied here and again at the end.
  ClearStartupMethods();
  AddStartupMethod(81, 0);
  AddStartupMethod(81, 0);
  AddStartupMethod(81, 1);
  AddStartupMethod(12, 0);
  AddStartupMethod(81, 0);
  // The entries are copied into pairs, which can be compared as a whole list and in order.
  std::vector<std::pair<std::int32_t, std::int32_t>> listed;
  for (const TV3_StartupMethod& method : StartupMethods()) listed.emplace_back(method.MethodIdent, method.MethodParam);
  EXPECT_EQ(listed, (std::vector<std::pair<std::int32_t, std::int32_t>>{{81, 0}, {81, 1}, {12, 0}}));
  ClearStartupMethods();
  EXPECT_TRUE(StartupMethods().empty());
}

TEST(MethodList, FindMethodGivesTheFirstOfAnIdentByItsLowByte) {
  TV3_MethodList list;
  TV3_Method* first = AddMethod(list, CWT_DBPropertys, "erste");
  AddMethod(list, CWT_DBPropertys, "zweite");
  // The trailing underscore is needed because "export" is a C++ keyword.
  TV3_Method* export_ = AddMethod(list, CWT_ExportDic, "Exportieren");
  AddMethod(list, CWT_ProjectCreateNew, "Neu");
  struct Case {
    std::int32_t Ident;
    const TV3_Method* Expected;
  };
  // Adding or subtracting 256 leaves the low byte of the ident as it was, so both shifted idents
  // find their method. Of the two entries with the same ident, the one inserted first is expected.
  const std::vector<Case> cases = {
      {CWT_DBPropertys, first},
      {CWT_ExportDic, export_},
      {256 + CWT_DBPropertys, first},  // the low byte counts
      {-256 + CWT_ExportDic, export_},
      {CWT_Unknown, nullptr},
      {CWT_GrfMain, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindMethod(c.Ident), c.Expected) << c.Ident;
    EXPECT_EQ(list.HasMethod(c.Ident), c.Expected != nullptr) << c.Ident;
  }
  EXPECT_EQ(TV3_MethodList().FindMethod(CWT_DBPropertys), nullptr);
}

// The members get recognizable values first, then every hook runs, then the values are compared.
// The Start calls pass a different resource number and text, so a hook that stored its arguments
// would show up.
TEST(MethodList, ProgressHooksChangeNothing) {
  TGAction& action = GlobalAction();
  EXPECT_EQ(&action, &GlobalAction());
  action.ActionTxt = "Berechnung läuft";
  action.Max = 10;
  action.Position = 3;
  action.ActionRes = 1494;
  action.Start(3526, 10, {gdaOpt_AllowCancel, gdaOpt_ForceShow});
  action.Start("Überschrift");
  action.StartCaptureMain();
  action.StartCaptureMain(2110);
  action.IncProgressPosition();
  action.CheckShowHandCancel();
  action.SetWebStandAlone();
  action.ResetWebStandAlone();
  action.LocalizeCaptions();
  action.StopCaptureMain();
  action.Stop();
  action.StopAll();
  EXPECT_EQ(action.ActionTxt, "Berechnung läuft");
  EXPECT_EQ(action.Max, 10);
  EXPECT_EQ(action.Position, 3);
  EXPECT_EQ(action.ActionRes, 1494);
  // Even gdaOpt_ForceShow in the Start call above did not make anything visible.
  EXPECT_FALSE(action.Visible);
  EXPECT_EQ(TGDActionOptions({gdaOpt_StayOnTop}).ToUInt(), 2u);
}

TEST(MethodList, OnlyTheOutermostLongActionHoldsTheToken) {
  // The running state is process-wide. If an action were already running, the first call below
  // would get no token, and the rest of the test would mean nothing.
  ASSERT_FALSE(LongActionRunning());
  std::string outer;
  // The first argument tells begin (true) from end (false). On begin the string is filled with a
  // new GUID if no action is running; on end the action stops only if the string holds the token
  // given out at the start.
  LongActionToken(true, outer);
  EXPECT_TRUE(IsGUIDText(outer)) << outer;
  EXPECT_TRUE(LongActionRunning());

  // A nested step gets no token, and its end changes nothing.
  std::string inner;
  LongActionToken(true, inner);
  EXPECT_EQ(inner, "");
  EXPECT_TRUE(LongActionRunning());
  // The nested step passes back its empty string, which does not match the token, so the outer
  // action goes on. Callers can thus pair begin and end without knowing whether they are nested.
  LongActionToken(false, inner);
  EXPECT_TRUE(LongActionRunning());
  std::string stranger = "{00000000-0000-0000-0000-000000000000}";
  LongActionToken(false, stranger);
  EXPECT_TRUE(LongActionRunning());
  EXPECT_EQ(stranger, "{00000000-0000-0000-0000-000000000000}");

  // The string is passed by reference, so a copy is needed to show that ending the action leaves
  // the caller's token unchanged.
  const std::string kept = outer;
  LongActionToken(false, outer);
  EXPECT_FALSE(LongActionRunning());
  EXPECT_EQ(outer, kept);

  // The next long action gets a new token.
  std::string next;
  LongActionToken(true, next);
  EXPECT_TRUE(LongActionRunning());
  EXPECT_NE(next, kept);
  LongActionToken(false, next);
  EXPECT_FALSE(LongActionRunning());
}

TEST(MethodList, MethodWindowNotificationsWorkWithoutAnyWindow) {
  TG_Varnik* node = nullptr;  // no window looks at the node
  MethodWindowsNodeDestroyed(node);
  MethodWindowsNodeExpanding(node);
  MethodWindowsStartOnNode(node);
  MethodWindowsRefreshAndStart(node);
  MethodWindowsProjectDeleted("Bohrdaten Süd", "P00001");
  MethodWindowsReloadOnNode(CWT_ADCManager, node);

  // The ident is set to a real method first, so that the change to CWT_Unknown by the call can be
  // seen.
  TMethodIdent refusing = CWT_GrfMain;
  EXPECT_TRUE(MethodWindowsCanRefresh(0, refusing));
  EXPECT_EQ(refusing, CWT_Unknown);
  // With no window open nothing objects, so questions of permission such as refreshing or closing
  // documents are answered with true. Questions that need a window, such as adding objects or
  // opening on a node, are answered with false.
  EXPECT_TRUE(MethodWindowsRefresh(true, true));
  EXPECT_TRUE(MethodWindowsRefresh(false, false));
  EXPECT_TRUE(MethodWindowsAllowGraphic());
  EXPECT_FALSE(MethodWindowsCanAddToGroup(node));
  EXPECT_FALSE(MethodWindowsCanAddObjects(node));
  EXPECT_TRUE(MethodWindowsNoneOpen());
  EXPECT_FALSE(MethodWindowsAnyOpen());
  EXPECT_FALSE(MethodWindowsOpenOnNode(CWT_GrfMain, node));
  EXPECT_FALSE(MethodWindowsOpenDocument("Bohrdaten Süd", "17"));
  EXPECT_TRUE(MethodWindowsCloseDocuments("Bohrdaten Süd"));
  EXPECT_EQ(FindMethodDescription(CWT_GrfMain), nullptr);
}

}  // namespace
}  // namespace varnik
