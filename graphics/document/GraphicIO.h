// The DXF writer (class 159): one page of a graphic as an ASCII DXF file of AutoCAD release 14.
// The page's elements fill its export tree; groups become blocks with block references, every
// other export element one entity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TDxfOutput;
class TGClass_GraphicLayers;
class TGClass_GrfExpGroup;
class TGClass_GrfExpElements;
class TWO_System;

class TGClass_GraphicIO : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GraphicLayersIdent = 1, GrfExpGroupIdent };

  void InitProperties() override;

  TGClass_GraphicLayers* GraphicLayers() const;
  TGClass_GrfExpGroup* GrfExpGroup() const;

  // Writes the file from the filled export tree and layers, replacing it in one step: a failed
  // export keeps the old file.
  void ExportToDXF(const std::string& FileName);
  // The file's text (UTF-8, CR LF); ExportToDXF writes it in Windows-1252.
  std::string DXFText();
  // The non-empty groups of the export tree in pre-order, each given its DXFBlockName; raises
  // HandSeed for them and the other export objects.
  void GetLinearExportGroups(std::vector<TGClass_GrfExpGroup*>& AContainer);
  // The DXFName of the drawing layer with that number; "0" without one.
  std::string DXF_LayerName(std::int32_t ALayerNumber) const;

  std::uint32_t DXFSoftHandle = 100;
  std::uint32_t HandSeed = 100;
  const TWO_System* World = nullptr;  // borrowed from the caller

 private:
  void DXF_Write_SoftHandle(TDxfOutput& AOutput);
  void DXF_Write_SoftHandle350(TDxfOutput& AOutput);
  void DXF_Write_Header(TDxfOutput& AOutput) const;
  void DXF_Write_Tables(TDxfOutput& AOutput, const std::vector<TGClass_GrfExpGroup*>& AGroups);
  void DXF_Write_Table_LTYPE(TDxfOutput& AOutput);
  void DXF_Write_Table_LAYER(TDxfOutput& AOutput);
  void DXF_Write_Table_APPID(TDxfOutput& AOutput);
  void DXF_Write_Table_BLOCK_RECORD(TDxfOutput& AOutput, const std::vector<TGClass_GrfExpGroup*>& AGroups);
  void DXF_Write_Blocks(TDxfOutput& AOutput, const std::vector<TGClass_GrfExpGroup*>& AGroups);
  void DXF_Write_Entities(TDxfOutput& AOutput);
  void DXF_Write_OBJECTS(TDxfOutput& AOutput);
  void WriteTableStart(TDxfOutput& AOutput, const char* AName);
  void WriteBlockStart(TDxfOutput& AOutput, const std::string& ALayerName, const std::string& AName);
  void WriteBlockEnd(TDxfOutput& AOutput, const std::string& ALayerName);
  // The direct members of a group: member groups as references, elements as entities.
  void WriteMembers(TDxfOutput& AOutput, const TGClass_GrfExpElements* AMembers);
  void WalkGroups(const TGClass_GrfExpElements* AMembers, std::vector<TGClass_GrfExpGroup*>& AContainer,
                  std::int32_t& ACounter);
  std::int32_t LayerCount() const;
};

void ProvideGraphicIOClass();

}  // namespace varnik
