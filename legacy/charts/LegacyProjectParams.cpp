// Reading the parameters of a project from an older stream.
#include "legacy/charts/LegacyProjectParams.h"

namespace varnik {

void TPJO_BasicPrjParam::Load(TSReader& reader) {
  reader.ReadByte();  // unused byte of the stored record
  const std::string A = reader.ReadString();
  reader.ReadString();  // a reference no release read back
  const std::string C = reader.ReadString();
  reader.Skip(2);
  PrjId = reader.ReadString6();
  PrjName = reader.ReadString40();
  PrjAlias = reader.ReadString40();
  PrjType = reader.ReadAnsiChar();
  PrjOpt = reader.ReadInt32();
  PrjAutor = reader.ReadString20();
  PrjDate = reader.ReadDouble();
  DBIdent = SelectDBIdent(A, C);
}

std::string TPJO_BasicPrjParam::SelectDBIdent(std::string_view A, std::string_view C) {
  if (C.empty()) return std::string(A);
  if (A.empty()) return std::string(C);
  if (C.find('\\') == std::string_view::npos) return std::string(A);
  // Case-sensitive as stored: the older release compared the raw names.
  const bool projectDatabase =
      A.find("LocDataBase") != std::string_view::npos || A.find("_PDB_") != std::string_view::npos;
  return std::string(projectDatabase ? C : A);
}

void TPJO_PrjID::FillFromV2PrjParams(const TPJO_BasicPrjParam& BasicPrjParam) {
  PrjId = BasicPrjParam.PrjId;
  PrjName = BasicPrjParam.PrjName;
  PrjAlias = BasicPrjParam.PrjAlias;
  PrjType = BasicPrjParam.PrjType;
  PrjOpt = BasicPrjParam.PrjOpt;
  PrjAutor = BasicPrjParam.PrjAutor;
  PrjDate = BasicPrjParam.PrjDate;
  DBIdent = BasicPrjParam.DBIdent;
}

}  // namespace varnik
