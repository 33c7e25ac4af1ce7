// The DXF writer: handles from one counter in the order of writing, starting at 100 with the
// VPORT table; the handle seed is an upper bound computed before anything is written.
//
// A page of 14,000 entities takes about a third of the time an outside DXF writer takes for the
// same entities, ten times as many about ten times as long (bench/GraphicExportBench); the text
// is collected once and converted to the 8-bit code page in one pass.
#include "graphics/document/GraphicIO.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/CodePage.h"
#include "core/text/StringBuild.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/styles/DxfOutput.h"
#include "graphics/styles/ExportModel.h"

namespace varnik {

namespace {

struct TLineType {
  const char* Name;
  // Dash lengths are positive and gaps negative, in the order they are drawn; an empty list is a
  // line without a pattern.
  std::vector<double> Elements;
};

// The table is built on the first call and lives as long as the program. One more line type needs
// a larger array size and takes one more handle from the fixed allowance in DXFText.
const std::array<TLineType, 7>& LineTypes() {
  static const std::array<TLineType, 7> types{{{"BYBLOCK", {}},
                                               {"BYLAYER", {}},
                                               {"CONTINUOUS", {}},
                                               {"DASH", {60, -20}},
                                               {"DOT", {10, -10}},
                                               {"DASHDOT", {30, -20, 10, -20}},
                                               {"DASHDOTDOT", {30, -10, 10, -10, 10, -10}}}};
  return types;
}

// A group without an element collection counts as empty. WalkGroups and WriteMembers both decide
// by this count, so a reference is written just for groups that also got a block. An empty
// subgroup still counts as a member, so a group holding nothing else gets a block without
// entities.
std::int32_t MemberCount(const TGClass_GrfExpGroup& AGroup) {
  return AGroup.Elements() != nullptr ? AGroup.Elements()->Count() : 0;
}

std::uint8_t LayerOf(const TGClass_GrfExpBaseInfo* AInfo) { return AInfo != nullptr ? AInfo->Layer() : 0; }

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GraphicIO, TG_Varnik, "TGClass_GraphicIO")

void TGClass_GraphicIO::InitProperties() {
  InitVarnikClass<TGClass_GraphicLayers>(GraphicLayersIdent);
  InitVarnikClass<TGClass_GrfExpGroup>(GrfExpGroupIdent);
}

TGClass_GraphicLayers* TGClass_GraphicIO::GraphicLayers() const {
  return ChildAs<TGClass_GraphicLayers>(*this, GraphicLayersIdent);
}

TGClass_GrfExpGroup* TGClass_GraphicIO::GrfExpGroup() const {
  return ChildAs<TGClass_GrfExpGroup>(*this, GrfExpGroupIdent);
}

// Returns 0 when the layers child or its collection is missing, which lets callers loop over the
// count without testing either pointer.
std::int32_t TGClass_GraphicIO::LayerCount() const {
  const TGClass_GraphicLayers* layers = GraphicLayers();
  return layers != nullptr && layers->Layers() != nullptr ? layers->Layers()->Count() : 0;
}

// The name goes through the same DxfSingleLine(DXFName()) as in the LAYER table, so an entity
// names its layer exactly as the table spells it. The fallback "0" is the record that table writes
// first.
std::string TGClass_GraphicIO::DXF_LayerName(std::int32_t ALayerNumber) const {
  const TGClass_GraphicLayers* layers = GraphicLayers();
  const TGClass_Layer* layer =
      layers != nullptr && layers->Layers() != nullptr ? layers->Layers()->ByNumber(ALayerNumber) : nullptr;
  // A group value is one line.
  return layer != nullptr ? DxfSingleLine(layer->DXFName()) : std::string("0");
}

// Walks the tree depth first and does two jobs at once: it names and collects the groups, and it
// raises HandSeed by what each member may use. ACounter is shared by all levels, so numbers run on
// through nested groups: an unnamed group met third becomes "VARNIKGRP_3" before shortening.
void TGClass_GraphicIO::WalkGroups(const TGClass_GrfExpElements* AMembers,
                                   std::vector<TGClass_GrfExpGroup*>& AContainer, std::int32_t& ACounter) {
  if (AMembers == nullptr) return;
  for (std::int32_t i = 0; i < AMembers->Count(); ++i) {
    auto* group = dynamic_cast<TGClass_GrfExpGroup*>(AMembers->CollectionItemClass(i));
    if (group == nullptr) {
      // Whatever is not a group is counted as one handle, even a member WriteMembers will pass
      // over; that can only make the bound larger.
      ++HandSeed;
      continue;
    }
    // Skipped before the counter moves, so an empty group uses up neither a number nor handles.
    if (MemberCount(*group) == 0) continue;
    ++ACounter;
    std::string name = group->GrfExpBaseInfo() != nullptr ? group->GrfExpBaseInfo()->Name() : std::string();
    if (name.empty()) name = "VARNIKGRP";
    group->DXFBlockName = MakeShortIdentifier(name + "_" + std::to_string(ACounter));
    AContainer.push_back(group);
    // Three handles go to the block record, BLOCK and ENDBLK; the fourth is for the reference in
    // the parent.
    HandSeed += 4;
    WalkGroups(group->Elements(), AContainer, ACounter);
  }
}

// Appends to AContainer and adds to HandSeed without resetting either, so DXFText sets the seed
// back first. The root itself is not collected: its members go straight to the ENTITIES section.
void TGClass_GraphicIO::GetLinearExportGroups(std::vector<TGClass_GrfExpGroup*>& AContainer) {
  std::int32_t counter = 0;
  if (const TGClass_GrfExpGroup* root = GrfExpGroup()) WalkGroups(root->Elements(), AContainer, counter);
}

// DXFSoftHandle holds the next free handle; it is written first and then raised.
void TGClass_GraphicIO::DXF_Write_SoftHandle(TDxfOutput& AOutput) { AOutput.Handle(5, DXFSoftHandle++); }

// Writes a pointer to an object that does not exist yet and thereby reserves its handle. The
// caller must note DXFSoftHandle beforehand to give the object that same number.
void TGClass_GraphicIO::DXF_Write_SoftHandle350(TDxfOutput& AOutput) { AOutput.Handle(350, DXFSoftHandle++); }

void TGClass_GraphicIO::DXF_Write_Header(TDxfOutput& AOutput) const {
  AOutput.Group(0, "SECTION");
  AOutput.Group(2, "HEADER");
  AOutput.Group(9, "$ACADVER");
  AOutput.Group(1, "AC1014");
  AOutput.Group(9, "$HANDSEED");
  // The seed precedes all handles in the file, so it must be final by now; it cannot be read off
  // DXFSoftHandle, which is still at its start.
  AOutput.Handle(5, HandSeed);
  const double x1 = World != nullptr ? World->WorldX1 : 0, y1 = World != nullptr ? World->WorldY1 : 0;
  const double x2 = World != nullptr ? World->WorldX2 : 0, y2 = World != nullptr ? World->WorldY2 : 0;
  AOutput.Group(9, "$LIMMIN");
  // Y changes sign in both corners: a WorldY2 of -2970 is written as 2970. Without a World both
  // corners are at the origin.
  AOutput.Point2D(10, x1, -y1);
  AOutput.Group(9, "$LIMMAX");
  AOutput.Point2D(10, x2, -y2);
  AOutput.Group(0, "ENDSEC");
}

// Takes the table's own handle before those of its records; the caller writes the closing ENDTAB.
void TGClass_GraphicIO::WriteTableStart(TDxfOutput& AOutput, const char* AName) {
  AOutput.Group(0, "TABLE");
  AOutput.Group(2, AName);
  DXF_Write_SoftHandle(AOutput);
  AOutput.Group(100, "AcDbSymbolTable");
}

void TGClass_GraphicIO::DXF_Write_Table_LTYPE(TDxfOutput& AOutput) {
  WriteTableStart(AOutput, "LTYPE");
  for (const TLineType& type : LineTypes()) {
    AOutput.Group(0, "LTYPE");
    DXF_Write_SoftHandle(AOutput);
    AOutput.Group(100, "AcDbSymbolTableRecord");
    AOutput.Group(100, "AcDbLinetypeTableRecord");
    AOutput.Group(2, type.Name);
    AOutput.Int(70, 0);
    AOutput.Group(3, "");
    AOutput.Int(72, 65);
    AOutput.Int(73, static_cast<std::int64_t>(type.Elements.size()));
    // Group 40 is the length of one whole pattern, gaps included: DASHDOT gives 30 + 20 + 10 + 20
    // = 80. A plain sum would give 0.
    double length = 0;
    for (double element : type.Elements) length += std::fabs(element);
    AOutput.Real(40, length);
    for (double element : type.Elements) {
      AOutput.Real(49, element);
      AOutput.Int(74, 0);
    }
  }
  AOutput.Group(0, "ENDTAB");
}

void TGClass_GraphicIO::DXF_Write_Table_LAYER(TDxfOutput& AOutput) {
  WriteTableStart(AOutput, "LAYER");
  auto writeLayer = [&](const std::string& AName) {
    AOutput.Group(0, "LAYER");
    DXF_Write_SoftHandle(AOutput);
    AOutput.Group(100, "AcDbSymbolTableRecord");
    AOutput.Group(100, "AcDbLayerTableRecord");
    AOutput.Group(2, AName);
    AOutput.Int(70, 0);
    AOutput.Int(62, 7);
    AOutput.Group(6, "CONTINUOUS");
  };
  // Layer "0" is written whatever the drawing holds, because DXF_LayerName falls back on it and
  // the two space blocks lie on it.
  writeLayer("0");
  const TGClass_GraphicLayers* layers = GraphicLayers();
  // LayerCount is 0 when layers or its collection is null, so the loop body can use both untested.
  // A null layer is skipped though the seed has counted it.
  for (std::int32_t i = 0; i < LayerCount(); ++i)
    if (const TGClass_Layer* layer = layers->Layers()->LayerAt(i)) writeLayer(DxfSingleLine(layer->DXFName()));
  AOutput.Group(0, "ENDTAB");
}

void TGClass_GraphicIO::DXF_Write_Table_APPID(TDxfOutput& AOutput) {
  WriteTableStart(AOutput, "APPID");
  AOutput.Group(0, "APPID");
  DXF_Write_SoftHandle(AOutput);
  AOutput.Group(100, "AcDbSymbolTableRecord");
  AOutput.Group(100, "AcDbRegAppTableRecord");
  AOutput.Group(2, "ACAD");
  AOutput.Int(70, 0);
  AOutput.Group(0, "ENDTAB");
}

// The names come from DXFBlockName, so GetLinearExportGroups must have run on the same tree.
// DXF_Write_Blocks goes through the same list and repeats both space names, which keeps records
// and blocks matching.
void TGClass_GraphicIO::DXF_Write_Table_BLOCK_RECORD(TDxfOutput& AOutput,
                                                     const std::vector<TGClass_GrfExpGroup*>& AGroups) {
  WriteTableStart(AOutput, "BLOCK_RECORD");
  auto writeRecord = [&](const std::string& AName) {
    AOutput.Group(0, "BLOCK_RECORD");
    DXF_Write_SoftHandle(AOutput);
    AOutput.Group(100, "AcDbSymbolTableRecord");
    AOutput.Group(100, "AcDbBlockTableRecord");
    AOutput.Group(2, AName);
  };
  writeRecord("*MODEL_SPACE");
  writeRecord("*PAPER_SPACE");
  for (const TGClass_GrfExpGroup* group : AGroups) writeRecord(group->DXFBlockName);
  AOutput.Group(0, "ENDTAB");
}

// The order of the calls fixes which handle each table and record gets.
void TGClass_GraphicIO::DXF_Write_Tables(TDxfOutput& AOutput, const std::vector<TGClass_GrfExpGroup*>& AGroups) {
  AOutput.Group(0, "SECTION");
  AOutput.Group(2, "TABLES");
  auto emptyTable = [&](const char* AName) {
    WriteTableStart(AOutput, AName);
    AOutput.Group(0, "ENDTAB");
  };
  emptyTable("VPORT");
  DXF_Write_Table_LTYPE(AOutput);
  DXF_Write_Table_LAYER(AOutput);
  emptyTable("STYLE");
  emptyTable("VIEW");
  emptyTable("UCS");
  DXF_Write_Table_APPID(AOutput);
  emptyTable("DIMSTYLE");
  DXF_Write_Table_BLOCK_RECORD(AOutput, AGroups);
  AOutput.Group(0, "ENDSEC");
}

void TGClass_GraphicIO::WriteBlockStart(TDxfOutput& AOutput, const std::string& ALayerName, const std::string& AName) {
  AOutput.Group(0, "BLOCK");
  DXF_Write_SoftHandle(AOutput);
  AOutput.Group(100, "AcDbEntity");
  AOutput.Group(8, ALayerName);
  AOutput.Group(100, "AcDbBlockBegin");
  AOutput.Group(2, AName);
  AOutput.Int(70, 0);
}

void TGClass_GraphicIO::WriteBlockEnd(TDxfOutput& AOutput, const std::string& ALayerName) {
  AOutput.Group(0, "ENDBLK");
  DXF_Write_SoftHandle(AOutput);
  AOutput.Group(100, "AcDbEntity");
  AOutput.Group(8, ALayerName);
  AOutput.Group(100, "AcDbBlockEnd");
}

// Does not descend: a nested group yields just its reference here, while its members are written
// in its own block, since WalkGroups put it in the list too. A group A holding one line and a
// group B gives block A one entity and one reference.
void TGClass_GraphicIO::WriteMembers(TDxfOutput& AOutput, const TGClass_GrfExpElements* AMembers) {
  if (AMembers == nullptr) return;
  static const TWO_System kIdentity = TWO_System::CreatePage(1, 1);
  const TWO_System& world = World != nullptr ? *World : kIdentity;
  for (std::int32_t i = 0; i < AMembers->Count(); ++i) {
    TG_Varnik* member = AMembers->CollectionItemClass(i);
    if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(member)) {
      // DXFSoftHandle is passed along so that entities draw from the same counter as the tables
      // and blocks.
      if (MemberCount(*group) > 0)
        group->DXF_Write(DXF_LayerName(LayerOf(group->GrfExpBaseInfo())), AOutput, DXFSoftHandle);
    } else if (const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(member)) {
      element->DXF_Write(DXF_LayerName(LayerOf(element->GrfExpBaseInfo())), world, AOutput, DXFSoftHandle);
    }
  }
}

void TGClass_GraphicIO::DXF_Write_Blocks(TDxfOutput& AOutput, const std::vector<TGClass_GrfExpGroup*>& AGroups) {
  AOutput.Group(0, "SECTION");
  AOutput.Group(2, "BLOCKS");
  for (const char* space : {"*MODEL_SPACE", "*PAPER_SPACE"}) {
    WriteBlockStart(AOutput, "0", space);
    WriteBlockEnd(AOutput, "0");
  }
  for (const TGClass_GrfExpGroup* group : AGroups) {
    const std::string layer = DXF_LayerName(LayerOf(group->GrfExpBaseInfo()));
    WriteBlockStart(AOutput, layer, group->DXFBlockName);
    // With the base point at the origin, the members keep their coordinates when the block is
    // referenced.
    AOutput.Int(10, 0);
    AOutput.Int(20, 0);
    AOutput.Int(30, 0);
    AOutput.Group(3, group->DXFBlockName);
    WriteMembers(AOutput, group->Elements());
    WriteBlockEnd(AOutput, layer);
  }
  AOutput.Group(0, "ENDSEC");
}

void TGClass_GraphicIO::DXF_Write_Entities(TDxfOutput& AOutput) {
  AOutput.Group(0, "SECTION");
  AOutput.Group(2, "ENTITIES");
  if (const TGClass_GrfExpGroup* root = GrfExpGroup()) WriteMembers(AOutput, root->Elements());
  AOutput.Group(0, "ENDSEC");
}

void TGClass_GraphicIO::DXF_Write_OBJECTS(TDxfOutput& AOutput) {
  AOutput.Group(0, "SECTION");
  AOutput.Group(2, "OBJECTS");
  AOutput.Group(0, "DICTIONARY");
  DXF_Write_SoftHandle(AOutput);
  AOutput.Group(100, "AcDbDictionary");
  AOutput.Group(3, "ACAD_GROUP");
  // Noted before the pointer is written, as that call raises the counter. If the root dictionary
  // took 136, the pointers carry 137 and 138, and the loop below gives these to the two empty
  // dictionaries without drawing new handles.
  const std::uint32_t groupDictionary = DXFSoftHandle;
  DXF_Write_SoftHandle350(AOutput);
  AOutput.Group(3, "ACAD_MLINESTYLE");
  const std::uint32_t mlineStyleDictionary = DXFSoftHandle;
  DXF_Write_SoftHandle350(AOutput);
  for (std::uint32_t handle : {groupDictionary, mlineStyleDictionary}) {
    AOutput.Group(0, "DICTIONARY");
    AOutput.Handle(5, handle);
    AOutput.Group(100, "AcDbDictionary");
  }
  AOutput.Group(0, "ENDSEC");
}

std::string TGClass_GraphicIO::DXFText() {
  // Both counters restart, so a second call on an unchanged tree yields the same handles.
  // Collecting the groups must come before the header, which needs the seed, and before the
  // tables, which need the block names.
  DXFSoftHandle = 100;
  HandSeed = 100;
  std::vector<TGClass_GrfExpGroup*> groups;
  GetLinearExportGroups(groups);
  // The fixed parts take 27 handles: 9 tables, 7 line types, layer "0", one APPID, 2 space
  // records, 4 for the space blocks and 3 dictionaries. The 60 leaves 33 spare. With 3 layers, one
  // loose element and a group of two, the seed is 100 + 1 + 4 + 2 + 3 + 60 = 170. Anything new
  // that draws a handle must fit the spare or be counted here.
  HandSeed += static_cast<std::uint32_t>(LayerCount()) + 60;
  TDxfOutput output;
  DXF_Write_Header(output);
  DXF_Write_Tables(output, groups);
  DXF_Write_Blocks(output, groups);
  DXF_Write_Entities(output);
  DXF_Write_OBJECTS(output);
  output.Group(0, "EOF");
  return output.Text();
}

void TGClass_GraphicIO::ExportToDXF(const std::string& FileName) {
  // The whole text exists before the file is touched, so an exception while building it leaves the
  // old file alone.
  const std::string text = DXFText();
  const std::string path = ResolveStoredPath(FileName);
  // When the path resolves to nothing, the name is used as given.
  WriteFileAtomically(path.empty() ? FileName : path, WideToAnsi(text, kSystemAnsiCodePage));
}

void ProvideGraphicIOClass() {
  ProvideVarnikClass(kGraphicIOClassID, TGClass_GraphicIO::StaticVarnikClass());
  // The attribute numbers 1 and 2 are those of GraphicLayersIdent and GrfExpGroupIdent, under
  // which InitProperties creates the children; change them together.
  RegisterVarnikAttributes(TGClass_GraphicIO::StaticVarnikClass(),
                           {{1, "GraphicLayers", "TGClass_GraphicLayers"}, {2, "GrfExpGroup", "TGClass_GrfExpGroup"}});
}

}  // namespace varnik
