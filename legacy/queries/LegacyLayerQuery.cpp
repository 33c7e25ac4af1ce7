// The older layer-query classifications: field order and version gates as the older releases
// wrote them, and the plain content the layer query converts.
#include "legacy/queries/LegacyLayerQuery.h"

#include "legacy/queries/LegacyQueryFields.h"

namespace varnik {

namespace {

// The versions (embedded header's major) that added fields.
constexpr std::uint8_t kTimeStampMajor = 2;     // GUDicDesc, ModiTimeStamp; a layer's result
// Below this version TSVQ_Classification::Load reads neither list and creates both empty.
constexpr std::uint8_t kPaketeMajor = 3;        // packets and generals
// Version 3 is the one that stores generals in a plain collection: they begin at 3 and become
// typed at 4.
constexpr std::uint8_t kTypedListsMajor = 4;    // classes and generals in their typed lists
constexpr std::uint8_t kFolgenMajor = 5;        // sequences, successions, calculations
constexpr std::uint8_t kFolgeStoreysMajor = 6;  // a sequence's storey list
constexpr std::uint8_t kGeneralIDMajor = 7;     // a calculation's general

// Members carry no header of their own. The major is looked up under the identifier that
// TSVQ_Classification::Load passes to ReadEmbeddedHeader, so that read has to come before any
// member is loaded.
std::uint8_t LayerQueryMajor(const TSReader& reader) { return reader.LoadedMajor(kLayerQueryStreamIdentifier); }

// Older versions stored the list as a plain collection: its members move into a new typed list
// (if reading fails before, the plain collection goes with its members).
template <typename T>
std::unique_ptr<T> ReadMemberList(TSReader& reader, bool typed) {
  // A typed list stored as absent is returned as null, whereas the plain path below ends in a list
  // object even when nothing was stored.
  if (typed) return GetLegacyObject<T>(reader);
  std::unique_ptr<TColl> plain = GetLegacyObject<TColl>(reader);
  // A list created in code already owns an empty Objekte, so it can be dereferenced without a
  // test.
  auto list = std::make_unique<T>();
  if (plain) list->Objekte->AssignColl(*plain);
  return list;
}

// An absent definition becomes a default TLegacySearchDef, so the plain content does not show
// whether one was stored.
TLegacySearchDef PlainSearchDef(const std::unique_ptr<TSVQ_SearchDef>& ADef) {
  if (!ADef) return {};
  return {ADef->SingleDef, ADef->SingleQuant, ADef->SingleFZ};
}

// The colours keep their 32 bits and only change to signed: 0x000000FF stays 255, 0xFFFFFFFF
// becomes -1. The casts are spelled out because brace initialisation rejects the narrowing.
TLegacyMemberSign PlainSign(std::int16_t AIndex, std::uint32_t AColor, std::uint32_t ABackColor) {
  return {AIndex, static_cast<std::int32_t>(AColor), static_cast<std::int32_t>(ABackColor)};
}

// The caller names TMember, which selects the members to convert; the other two types are deduced.
// Results are added behind whatever ATarget already holds, in list order, and a null list adds
// nothing.
template <typename TMember, typename TPlain, typename TList>
void AppendPlain(const std::unique_ptr<TList>& AList, std::vector<TPlain>& ATarget) {
  if (!AList) return;
  for (const TMember* member : AList->template Members<TMember>()) ATarget.push_back(member->Plain());
}

}  // namespace

// The derived Load methods call this first, because ID and name open the record of every member.
void TSVO_IDNameObj::Load(TSReader& reader) {
  ObjID = reader.ReadWord16();
  ObjName = reader.ReadString();
}

// The IDs stay one unsplit text. TSVQ_Klass, TSVQ_General and TSVQ_Abfolge inherit this reading
// and add no fields.
void TSVQ_IDSammlung::Load(TSReader& reader) {
  TSVO_IDNameObj::Load(reader);
  IDList = reader.ReadString();
}

// The result replaces the empty collection from the initialiser, so Objekte can be null after
// loading; Members() covers that case.
void TSVQ_ObjColl::Load(TSReader& reader) { Objekte = GetLegacyObject<TColl>(reader); }

void TSVQ_SearchDef::Load(TSReader& reader) {
  SingleDef = reader.ReadString();
  SingleQuant = reader.ReadString();
  SingleFZ = reader.ReadString();
}

// Fields are found by position alone, so moving or dropping one read shifts everything behind it.
// No read here depends on an earlier value: the definitions are read whatever the enums say.
void TSVQ_Clausel::Load(TSReader& reader) {
  TSVO_IDNameObj::Load(reader);
  ClauselOpt = reader.ReadInt32();
  ClauselField = reader.ReadString();
  // Like the other four definitions of a clause, this is a nested object that may be absent;
  // PlainSearchDef handles the null later.
  ClauselDef = GetLegacyObject<TSVQ_SearchDef>(reader);
  ClauselTree = ReadLegacyEnum(reader, qcpt_attr);
  ClauselMain = ReadLegacyEnum(reader, qcpm_must);
  ClauselMainUeb = reader.ReadBoolean();
  ClauselMainAuf = reader.ReadBoolean();
  ClauselMainMust = GetLegacyObject<TSVQ_SearchDef>(reader);
  ClauselMainOE = ReadLegacyEnum(reader, qcp_excl);
  ClauselMainOEDef = GetLegacyObject<TSVQ_SearchDef>(reader);
  ClauselAttr = ReadLegacyEnum(reader, qcpa_must);
  ClauselAttrMust = GetLegacyObject<TSVQ_SearchDef>(reader);
  ClauselAttrOE = ReadLegacyEnum(reader, qcp_excl);
  ClauselAttrOEDef = GetLegacyObject<TSVQ_SearchDef>(reader);
}

TLegacyClausel TSVQ_Clausel::Plain() const {
  TLegacyClausel plain;
  // Assigning through the base reference fills just the ID and name part; the clause's own fields
  // follow one by one. The other Plain methods that build a derived item do the same.
  static_cast<TLegacyListItem&>(plain) = ListItem();
  plain.ClauselField = ClauselField;
  plain.ClauselDef = PlainSearchDef(ClauselDef);
  plain.ClauselTree = ClauselTree;
  plain.ClauselMain = ClauselMain;
  plain.ClauselMainUeb = ClauselMainUeb;
  plain.ClauselMainAuf = ClauselMainAuf;
  plain.ClauselMainMust = PlainSearchDef(ClauselMainMust);
  plain.ClauselMainOE = ClauselMainOE;
  plain.ClauselMainOEDef = PlainSearchDef(ClauselMainOEDef);
  plain.ClauselAttr = ClauselAttr;
  plain.ClauselAttrMust = PlainSearchDef(ClauselAttrMust);
  plain.ClauselAttrOE = ClauselAttrOE;
  plain.ClauselAttrOEDef = PlainSearchDef(ClauselAttrOEDef);
  return plain;
}

void TSVQ_Layer::Load(TSReader& reader) {
  TSVO_IDNameObj::Load(reader);
  // Plain() does not pass this value on, but it has to be read to reach LayerDef.
  LayerOpt = reader.ReadInt32();
  LayerDef = reader.ReadString();
  LayerSearch = ReadLegacyEnum(reader, qls_mainonly);
  LayerSub = ReadLegacyEnum(reader, qsu_must);
  LayerSubMust = reader.ReadString();
  LayerSubOE = ReadLegacyEnum(reader, qsu_excl);
  LayerSubOEDef = reader.ReadString();
  LayerWasser = ReadLegacyEnum(reader, qlw_zwischen);
  LayerSignIdx = reader.ReadInt16();
  LayerSignCol = reader.ReadWord32();
  LayerSignBCol = reader.ReadWord32();
  // A version 1 layer ends with the background colour. Reading on would take bytes that belong to
  // whatever follows, so LayerGUID stays 0 and LayerExpr empty.
  if (LayerQueryMajor(reader) >= kTimeStampMajor) {
    LayerGUID = reader.ReadWord32();
    LayerExpr = reader.ReadString();
  }
}

TLegacyLayer TSVQ_Layer::Plain() const {
  TLegacyLayer plain;
  static_cast<TLegacyListItem&>(plain) = ListItem();
  plain.LayerDef = LayerDef;
  plain.LayerSearch = LayerSearch;
  plain.LayerSub = LayerSub;
  plain.LayerSubMust = LayerSubMust;
  plain.LayerSubOE = LayerSubOE;
  plain.LayerSubOEDef = LayerSubOEDef;
  plain.LayerWasser = LayerWasser;
  // The three stored sign fields travel as one TLegacyMemberSign.
  plain.LayerSign = PlainSign(LayerSignIdx, LayerSignCol, LayerSignBCol);
  plain.LayerGUID = LayerGUID;
  plain.LayerExpr = LayerExpr;
  return plain;
}

// No version test is needed, since the classification reads packets only from version 3 on and the
// record has one form from then on.
void TSVQ_Paket::Load(TSReader& reader) {
  TSVO_IDNameObj::Load(reader);
  LayerList = reader.ReadString();
  // Read to keep the position, as are MinGEDummy and MaxGEDummy below; Plain() hands on none of
  // the three.
  Dummy1 = reader.ReadBoolean();
  UseMaechtEinzel = reader.ReadBoolean();
  // The value is stored even when the flag before it is false, so it is read without a condition.
  // The same holds for MaechtSumme and AnzahlEinzel.
  MaechtEinzel = reader.ReadReal();
  UseMaechtSumme = reader.ReadBoolean();
  MaechtSumme = reader.ReadReal();
  UseAnzahlEinzel = reader.ReadBoolean();
  AnzahlEinzel = reader.ReadInt16();
  LegeMaechtFest = reader.ReadBoolean();
  MaechtIncZw = reader.ReadBoolean();
  MinMaecht = reader.ReadReal();
  MaxMaecht = reader.ReadReal();
  MinGEDummy = reader.ReadBoolean();
  MaxGEDummy = reader.ReadBoolean();
  PaketSignIdx = reader.ReadInt16();
  PaketSignCol = reader.ReadWord32();
  PaketSignBCol = reader.ReadWord32();
  StockNrList = reader.ReadString();
  // Here the expression precedes the GUID; in a layer the GUID comes first.
  PaketExpr = reader.ReadString();
  PaketGUID = reader.ReadWord32();
}

// The Use flags are copied beside their values without being applied, which leaves that decision
// to the receiver.
TLegacyPaket TSVQ_Paket::Plain() const {
  TLegacyPaket plain;
  static_cast<TLegacyListItem&>(plain) = ListItem();
  plain.LayerList = LayerList;
  plain.LegeMaechtFest = LegeMaechtFest;
  plain.MaechtIncZw = MaechtIncZw;
  plain.MinMaecht = MinMaecht;
  plain.MaxMaecht = MaxMaecht;
  plain.UseMaechtEinzel = UseMaechtEinzel;
  plain.MaechtEinzel = MaechtEinzel;
  plain.UseMaechtSumme = UseMaechtSumme;
  plain.MaechtSumme = MaechtSumme;
  plain.UseAnzahlEinzel = UseAnzahlEinzel;
  plain.AnzahlEinzel = AnzahlEinzel;
  plain.StockNrList = StockNrList;
  plain.PaketSign = PlainSign(PaketSignIdx, PaketSignCol, PaketSignBCol);
  plain.PaketGUID = PaketGUID;
  plain.PaketExpr = PaketExpr;
  return plain;
}

void TSVQ_Folge::Load(TSReader& reader) {
  TSVO_IDNameObj::Load(reader);
  FolgeDef = reader.ReadString();
  FolgeSignIdx = reader.ReadInt16();
  FolgeSignCol = reader.ReadWord32();
  FolgeSignBCol = reader.ReadWord32();
  FolgeGUID = reader.ReadWord32();
  TiefenCheck = reader.ReadBoolean();
  TiefeMin = reader.ReadReal();
  TiefeMax = reader.ReadReal();
  TiefenBereich = ReadLegacyEnum(reader, qlf_end);
  FolgeWasser = ReadLegacyEnum(reader, qlw_zwischen);
  // Sequences exist from version 5, their storey list from 6. In a version 5 file the record ends
  // before it and StockNrList stays empty.
  if (LayerQueryMajor(reader) >= kFolgeStoreysMajor) StockNrList = reader.ReadString();
}

TLegacyFolge TSVQ_Folge::Plain() const {
  TLegacyFolge plain;
  static_cast<TLegacyListItem&>(plain) = ListItem();
  plain.FolgeDef = FolgeDef;
  plain.TiefenCheck = TiefenCheck;
  plain.TiefeMin = TiefeMin;
  plain.TiefeMax = TiefeMax;
  plain.TiefenBereich = TiefenBereich;
  plain.FolgeWasser = FolgeWasser;
  plain.StockNrList = StockNrList;
  plain.FolgeSign = PlainSign(FolgeSignIdx, FolgeSignCol, FolgeSignBCol);
  plain.FolgeGUID = FolgeGUID;
  return plain;
}

void TSVQ_Calculation::Load(TSReader& reader) {
  TSVO_IDNameObj::Load(reader);
  CalcBasis = ReadLegacyEnum(reader, qlc_MultiClassification);
  BasisID = reader.ReadWord16();
  Formel = reader.ReadString();
  // Calculations of versions 5 and 6 end with the formula, which leaves GeneralID at 0.
  if (LayerQueryMajor(reader) >= kGeneralIDMajor) GeneralID = reader.ReadWord16();
}

TLegacyCalculation TSVQ_Calculation::Plain() const {
  TLegacyCalculation plain;
  static_cast<TLegacyListItem&>(plain) = ListItem();
  plain.CalcBasis = CalcBasis;
  plain.BasisID = BasisID;
  plain.GeneralID = GeneralID;
  plain.Formel = Formel;
  return plain;
}

// Version 3, for example, yields clauses, layers, plain classes, dictionary descriptor and time
// stamp, packets and plain generals, while sequences, successions and calculations are created
// empty.
void TSVQ_Classification::Load(TSReader& reader) {
  // This has to be the first read: the major steers the branches below, and layers, sequences and
  // calculations ask the reader for it again.
  const std::uint8_t major = reader.ReadEmbeddedHeader(kLayerQueryStreamIdentifier);
  Descriptor = reader.ReadDescriptor();
  SignDesc = reader.ReadDescriptor();
  CLClausels = GetLegacyObject<TSVQ_Clausels>(reader);
  CLLayers = GetLegacyObject<TSVQ_Layers>(reader);
  // The classes hold this place in all versions; only their stored form changes.
  CLKlassen = ReadMemberList<TSVQ_Klassen>(reader, major >= kTypedListsMajor);
  // These two fields lie between classes and packets. For version 1 they keep their defaults, an
  // empty text and 0.0.
  if (major >= kTimeStampMajor) {
    GUDicDesc = reader.ReadDescriptor();
    ModiTimeStamp = reader.ReadDouble();
  }
  if (major >= kPaketeMajor) {
    CLPakete = GetLegacyObject<TSVQ_Pakete>(reader);
    CLGenerals = ReadMemberList<TSVQ_Generals>(reader, major >= kTypedListsMajor);
  } else {
    // Lists unknown to the version become empty objects, not null. A list that was stored as
    // absent can still be null, which is why AppendPlain tests for it.
    CLPakete = std::make_unique<TSVQ_Pakete>();
    CLGenerals = std::make_unique<TSVQ_Generals>();
  }
  if (major >= kFolgenMajor) {
    CLFolgen = GetLegacyObject<TSVQ_Folgen>(reader);
    CLAbfolgen = GetLegacyObject<TSVQ_Abfolgen>(reader);
    CLCalculations = GetLegacyObject<TSVQ_Calculations>(reader);
  } else {
    CLFolgen = std::make_unique<TSVQ_Folgen>();
    CLAbfolgen = std::make_unique<TSVQ_Abfolgen>();
    CLCalculations = std::make_unique<TSVQ_Calculations>();
  }
}

// Copies the content and leaves the classification unchanged, so it can be called repeatedly.
// Lists that are null add nothing to the result.
TLegacyLayerQuery TSVQ_Classification::LegacyLayerQuery() const {
  TLegacyLayerQuery plain;
  plain.Descriptor = Descriptor;
  plain.SignDesc = SignDesc;
  plain.GUDicDesc = GUDicDesc;
  plain.ModiTimeStamp = ModiTimeStamp;
  AppendPlain<TSVQ_Clausel>(CLClausels, plain.CLClausels);
  AppendPlain<TSVQ_Layer>(CLLayers, plain.CLLayers);
  // The three operation lists take any ID collection: their members differ in class only.
  AppendPlain<TSVQ_IDSammlung>(CLKlassen, plain.CLKlassen);
  // Packets, sequences and calculations have fields beyond an ID list, so they are converted by
  // their own Plain() methods.
  AppendPlain<TSVQ_Paket>(CLPakete, plain.CLPakete);
  AppendPlain<TSVQ_IDSammlung>(CLGenerals, plain.CLGenerals);
  AppendPlain<TSVQ_Folge>(CLFolgen, plain.CLFolgen);
  AppendPlain<TSVQ_IDSammlung>(CLAbfolgen, plain.CLAbfolgen);
  AppendPlain<TSVQ_Calculation>(CLCalculations, plain.CLCalculations);
  return plain;
}

}  // namespace varnik
