// The compare fields by table type.
#include "model/tables/TableCompareDefaults.h"

#include <algorithm>

namespace varnik {

const std::array<TTableCompareDefault, 20>& TableCompareDefaults() {
  static const std::array<TTableCompareDefault, 20> rows = {{
      {1, "SHORTNAME,LONGNAME", "SHORTNAME,LONGNAME,XCOORD,YCOORD"},
      {2, "DEPTH", "DEPTH"},
      {3, "RECID", "RECID"},
      {4, "BLBEG,BLEND", "BLBEG,BLEND,BLWIDE"},
      {5, "VFBEG,VFEND", "VFBEG,VFEND"},
      {6, "ELBEG,ELEND", "ELBEG,ELEND"},
      {7, "ELBEG,ELEND", "ELBEG,ELEND"},
      {8, "INVZBEG,INVZEND", "INVZBEG,INVZEND"},
      {9, "INVZBEG,INVZEND", "INVZBEG,INVZEND"},
      {10, "SNDNAME", "SNDNAME"},
      {11, "SNDID,DEPTH", "DEPTH,SNDVALUE"},
      {12, "", ""},
      {13, "", ""},
      {14, "", ""},
      {15, "SPBEG,SPEND", "SPBEG,SPEND"},
      {16, "RECID", "RECID"},
      {17, "SMPID", "SMPID"},
      {18, "INTV", "INTV"},
      {19, "INTV,DEPTHTO", "DEPTHTO"},
      {36, "SMPID", "SMPID"},
  }};
  return rows;
}

const TTableCompareDefault* FindTableCompareDefault(std::int32_t tabType) {
  const auto& rows = TableCompareDefaults();
  const auto found =
      std::find_if(rows.begin(), rows.end(),
                   [tabType](const TTableCompareDefault& row) { return row.TabType == tabType; });
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace varnik
