// An older layer query with one member of every list and every field set, as the legacy reader
// hands it to the converter: the content the conversion tests and the legacy readers' tests share.
#pragma once

#include "drawings/layerqueries/LayerQueryFiles.h"

namespace varnik {

// Fills one member for each list of the older query and appends it there, then returns the whole
// by value, so a test may change its copy freely. The members carry the distinct IDs 1 to 8 across
// the lists, which lets a mix-up between lists show. Changing an ID or text here changes what the
// tests that share this content see.
inline TLegacyLayerQuery FullLegacyQuery() {
  TLegacyLayerQuery legacy;
  legacy.Descriptor = "BOHRUNG";
  legacy.SignDesc = "OLD.SGN";
  legacy.ModiTimeStamp = 45000.5;
  legacy.GUDicDesc = "GUDIC";
  TLegacyClausel clausel;
  clausel.ObjID = 5;
  clausel.ObjName = "Gravel";
  clausel.ClauselField = "PETRO";
  clausel.ClauselDef = {"G", "h", "fz"};
  clausel.ClauselTree = qcpt_main;
  clausel.ClauselMain = qcpm_must;
  clausel.ClauselMainUeb = true;
  clausel.ClauselMainAuf = true;
  clausel.ClauselMainMust = {"S", "", ""};
  clausel.ClauselMainOE = qcp_excl;
  clausel.ClauselMainOEDef = {"U", "", ""};
  clausel.ClauselAttr = qcpa_must;
  clausel.ClauselAttrMust = {"fS", "", ""};
  clausel.ClauselAttrOE = qcp_excl;
  clausel.ClauselAttrOEDef = {"gS", "", ""};
  legacy.CLClausels.push_back(clausel);
  TLegacyLayer layer;
  layer.ObjID = 7;
  layer.ObjName = "Gravels";
  layer.LayerDef = "$5:";
  layer.LayerSearch = qls_mainonly;
  layer.LayerSub = qsu_must;
  layer.LayerSubMust = "8, 9";
  layer.LayerSubOE = qsu_excl;
  layer.LayerSubOEDef = "10";
  layer.LayerWasser = qlw_unten;
  layer.LayerSign = {12, 255, 16777215};
  layer.LayerGUID = 77;
  layer.LayerExpr = "$DEPTHTO$";
  legacy.CLLayers.push_back(layer);
  // The inner braces fill the leading ID and name as one nested part; the text after them is the
  // member's own list, here 7 and 8, although only a layer 7 exists in this content.
  legacy.CLKlassen.push_back({{1, "Classes"}, "7,8"});
  // Filled by position, so the values must stay in the declaration order of TLegacyPaket.
  TLegacyPaket paket{{3, "Pack"}, "7", true, true, 1.5, 9.5, true, 0.5, true, 2.5, true, 4, "1,2", {13, 1, 2}, 88, "$COUNT$"};
  legacy.CLPakete.push_back(paket);
  legacy.CLGenerals.push_back({{2, "General"}, "3"});
  TLegacyFolge folge{{4, "Series"}, "3,0,3", true, 1.0, 20.0, qlf_end, qlw_oben, "2", {14, 3, 4}, 99};
  legacy.CLFolgen.push_back(folge);
  legacy.CLAbfolgen.push_back({{6, "Profile"}, "4"});
  legacy.CLCalculations.push_back({{8, "Calc"}, qlc_paket, 3, 2, "$1$*2"});
  return legacy;
}

}  // namespace varnik
