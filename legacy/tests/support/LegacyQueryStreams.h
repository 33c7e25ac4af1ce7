// Stored layer-query classifications and object queries for the tests, built in the layouts of
// each version, with the plain content the layer query's converter should receive from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/layerqueries/LayerQueryFiles.h"
#include "drawings/tests/support/LegacyLayerQueryContent.h"
#include "legacy/tests/support/LegacyMeasurementStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik {

namespace query_codes {
inline constexpr std::uint16_t kLocation = 3600, kInvID = 3601, kAndClausel = 3602, kOrClausel = 3603,
                               kVisualField = 3604, kAbfrage = 3605, kObjQuery = 3606, kSearchDef = 3607,
                               kClausel = 3608, kClausels = 3609, kLayer = 3610, kLayers = 3611, kKlass = 3612,
                               kClassification = 3613, kObject = 3614, kPaket = 3615, kPakete = 3616,
                               kGeneral = 3617, kFolge = 3618, kFolgen = 3619, kKlassen = 3620, kGenerals = 3621,
                               kAbfolgen = 3622, kAbfolge = 3623, kCalculation = 3626, kCalculations = 3627;
}  // namespace query_codes

// ---- layer-query classifications ----

inline void SearchDefObject(TLegacyStreamWriter& w, std::string_view def, std::string_view quant = {},
                            std::string_view fz = {}) {
  w.Code(query_codes::kSearchDef).String(def).String(quant).String(fz);
}

// A typed list (listCode) or, with listCode 0, a plain collection; one member written by member.
template <typename F>
void MemberList(TLegacyStreamWriter& w, std::uint16_t listCode, F&& member) {
  if (listCode != 0) w.Code(listCode);
  w.Code(kLegacyCollectionCode).Int32(1);
  member();
}

inline void IDSammlung(TLegacyStreamWriter& w, std::uint16_t code, std::uint16_t id, std::string_view name,
                       std::string_view ids) {
  w.Code(code).Word16(id).String(name).String(ids);
}

// One member of every list, with the content of FullLegacyQuery; the fields and lists each
// version stored.
inline std::string ClassificationStream(std::uint8_t major) {
  using namespace query_codes;
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kClassification, "Varnik-VLQOBJECT", major, 0);
  w.Descriptor("BOHRUNG").Descriptor("OLD.SGN");
  MemberList(w, kClausels, [&] {
    w.Code(kClausel).Word16(5).String("Gravel").Int32(-1).String("PETRO");
    SearchDefObject(w, "G", "h", "fz");
    w.Byte(1).Byte(3).Boolean(true).Boolean(true);
    SearchDefObject(w, "S");
    w.Byte(1);
    SearchDefObject(w, "U");
    w.Byte(3);
    SearchDefObject(w, "fS");
    w.Byte(1);
    SearchDefObject(w, "gS");
  });
  MemberList(w, kLayers, [&] {
    w.Code(kLayer).Word16(7).String("Gravels").Int32(0).String("$5:").Byte(2).Byte(3).String("8, 9").Byte(1);
    w.String("10").Byte(2).Int16(12).Word32(255).Word32(16777215);
    if (major >= 2) w.Word32(77).String("$DEPTHTO$");
  });
  MemberList(w, major >= 4 ? kKlassen : 0, [&] { IDSammlung(w, kKlass, 1, "Classes", "7,8"); });
  if (major >= 2) w.Descriptor("GUDIC").Double(45000.5);
  if (major >= 3) {
    MemberList(w, kPakete, [&] {
      w.Code(kPaket).Word16(3).String("Pack").String("7").Boolean(false);
      w.Boolean(true).Real6(0.5).Boolean(true).Real6(2.5).Boolean(true).Int16(4);
      w.Boolean(true).Boolean(true).Real6(1.5).Real6(9.5).Boolean(false).Boolean(false);
      w.Int16(13).Word32(1).Word32(2).String("1,2").String("$COUNT$").Word32(88);
    });
    MemberList(w, major >= 4 ? kGenerals : 0, [&] { IDSammlung(w, kGeneral, 2, "General", "3"); });
  }
  if (major >= 5) {
    MemberList(w, kFolgen, [&] {
      w.Code(kFolge).Word16(4).String("Series").String("3,0,3").Int16(14).Word32(3).Word32(4).Word32(99);
      w.Boolean(true).Real6(1.0).Real6(20.0).Byte(2).Byte(1);
      if (major >= 6) w.String("2");
    });
    MemberList(w, kAbfolgen, [&] { IDSammlung(w, kAbfolge, 6, "Profile", "4"); });
    MemberList(w, kCalculations, [&] {
      w.Code(kCalculation).Word16(8).String("Calc").Byte(1).Word16(3).String("$1$*2");
      if (major >= 7) w.Word16(2);
    });
  }
  return w.Take();
}

// What ClassificationStream(major) holds, as the converter takes it: the full content less what
// the version did not store.
inline TLegacyLayerQuery ExpectedClassification(std::uint8_t major) {
  TLegacyLayerQuery legacy = FullLegacyQuery();
  if (major < 2) {
    legacy.CLLayers.at(0).LayerGUID = 0;
    legacy.CLLayers.at(0).LayerExpr.clear();
    legacy.GUDicDesc.clear();
    legacy.ModiTimeStamp = 0.0;
  }
  if (major < 3) {
    legacy.CLPakete.clear();
    legacy.CLGenerals.clear();
  }
  if (major < 5) {
    legacy.CLFolgen.clear();
    legacy.CLAbfolgen.clear();
    legacy.CLCalculations.clear();
  }
  if (major < 6 && !legacy.CLFolgen.empty()) legacy.CLFolgen.at(0).StockNrList.clear();
  if (major < 7 && !legacy.CLCalculations.empty()) legacy.CLCalculations.at(0).GeneralID = 0;
  return legacy;
}

// ---- object queries ----

// A query of the given version and type: one partial query with one OR branch of two AND
// clauses and a visible field of sort order visualSortOrder; a group adds an empty project
// list and one location, one measurement point and one object; version 2 adds the sort order
// 1 and no selections (code 0).
inline std::string ObjQueryStream(std::uint8_t major, std::uint8_t queryType, std::uint8_t visualSortOrder = 1) {
  using namespace query_codes;
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kObjQuery, "Varnik30-LOCMESQUERY", major, 0);
  w.String("Wells").Byte(1).Byte(queryType).Byte(3).Boolean(true);
  w.Code(kLegacyCollectionCode).Int32(1);
  w.Code(kAbfrage).String("Part").String("LOC");
  w.Code(kLegacyCollectionCode).Int32(1).Code(kOrClausel).Code(kLegacyCollectionCode).Int32(2);
  w.Code(kAndClausel).String("LOC.DEPTH").String("> 10");
  w.Code(kAndClausel).String("LOC.NAME").String("LIKE 'B%'");
  w.Code(kLegacyCollectionCode).Int32(1).Code(kVisualField).String("LOC.NAME").String("Name").Byte(visualSortOrder);
  w.Boolean(true).String("SELECT 1");
  if (queryType == 2) {
    w.Code(kLegacyCollectionCode).Int32(0);
    w.Code(kLegacyCollectionCode).Int32(3);
    w.Code(kLocation).Int16(4).Int16(9).ShortString(6, "PRJ01").Int16(17).String("B 17");
    w.Code(kInvID).Int16(5).Int16(8).ShortString(16, "INV-0001").String("GW 1");
    w.Code(kObject).Byte(2).Int16(7).ShortString(16, "INV-0002").String("GW 2");
  }
  if (major >= 2) w.Byte(1).Null();
  return w.Take();
}

// ---- object queries for the conversion ----

struct TTestSubQuery {
  std::string QType;
  bool UseAlternateSQL = false;
};
struct TTestSelector {
  std::string Desc;
  std::string Name;
  std::vector<std::string> Filter;
};
struct TTestSelection {
  std::string Name;
  bool ForAllDatTypes = false;
  std::vector<TTestSelector> Selectors;
};

// A version-2 query "Old wells" of the art lqa_LocTypes with values shown and sort order 2. Sub-query
// "Part <n>" per entry, each with the groups (LOC.DEPTH "> 10" and LOC.NAME "LIKE 'B%'") and
// (LOC.TYPE "= 'GW'"), the visible fields LOC.NAME, LOC.DEPTH and LOC.TYPE of sort orders 0, 1, 2
// and the SQL "SELECT 1". A group (queryType 2) stores two entries of the project PRJ001, the
// locations PRJ001/17 "B 17" and PRJ002/3 "B 3", the measuring point "INV-0001" "GW 1" and an
// object of the kind the conversion skips.
inline std::string ConvertibleQueryStream(std::uint8_t queryType, const std::vector<TTestSubQuery>& subQueries,
                                          const std::vector<TTestSelection>& selections) {
  using namespace query_codes;
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kObjQuery, "Varnik30-LOCMESQUERY", 2, 0);
  w.String("Old wells").Byte(0).Byte(queryType).Byte(1).Boolean(true);
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(subQueries.size()));
  for (std::size_t i = 0; i < subQueries.size(); ++i) {
    w.Code(kAbfrage).String("Part " + std::to_string(i + 1)).String(subQueries[i].QType);
    w.Code(kLegacyCollectionCode).Int32(2);
    w.Code(kOrClausel).Code(kLegacyCollectionCode).Int32(2);
    w.Code(kAndClausel).String("LOC.DEPTH").String("> 10");
    w.Code(kAndClausel).String("LOC.NAME").String("LIKE 'B%'");
    w.Code(kOrClausel).Code(kLegacyCollectionCode).Int32(1);
    w.Code(kAndClausel).String("LOC.TYPE").String("= 'GW'");
    w.Code(kLegacyCollectionCode).Int32(3);
    w.Code(kVisualField).String("LOC.NAME").String("Name").Byte(0);
    w.Code(kVisualField).String("LOC.DEPTH").String("Depth").Byte(1);
    w.Code(kVisualField).String("LOC.TYPE").String("Type").Byte(2);
    w.Boolean(subQueries[i].UseAlternateSQL).String("SELECT 1");
  }
  if (queryType == 2) {
    w.Code(kLegacyCollectionCode).Int32(2);
    legacytest::ProjectParams(w, 2085, "DB1", "");
    legacytest::ProjectParams(w, 2086, "DB2", "");
    w.Code(kLegacyCollectionCode).Int32(4);
    w.Code(kLocation).Int16(0).Int16(0).ShortString(6, "PRJ001").Int16(17).String("B 17");
    w.Code(kLocation).Int16(0).Int16(1).ShortString(6, "PRJ002").Int16(3).String("B 3");
    w.Code(kInvID).Int16(0).Int16(0).ShortString(16, "INV-0001").String("GW 1");
    w.Code(kObject).Byte(2).Int16(0).ShortString(16, "INV-0002").String("GW 2");
  }
  w.Byte(2);
  w.Code(legacy_codes::kSelections).Header("Varnik30-Selection", 1, 0);
  w.Int32(static_cast<std::int32_t>(selections.size()));
  for (const TTestSelection& selection : selections) {
    GenericDes(w.Code(legacy_codes::kDatSelection), "", selection.Name, selection.ForAllDatTypes ? 1 : 0);
    Collection(w, static_cast<std::int32_t>(selection.Selectors.size()));
    for (const TTestSelector& selector : selection.Selectors) {
      GenericDes(w.Code(legacy_codes::kSelector), selector.Desc, selector.Name, 0).UnsortedStrings(selector.Filter);
      w.UnsortedStrings({});
      for (int i = 0; i < 5; ++i) w.String("");
    }
  }
  return w.Take();
}

}  // namespace varnik
