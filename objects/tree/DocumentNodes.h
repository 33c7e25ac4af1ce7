// The documents node of a node and its folder and document elements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/tree/VOMElementar.h"

namespace varnik {

// Declares the tree nodes that show the documents of an object. The documents node owns the
// document collection in ADCObjects, while an element node stands for a folder or a document and
// only points to its structure node. Both override the same TVOM_Elementar queries, such as
// GetADCObjects, GetADCIds and GetMethodList, so callers can ask either kind through the base
// class. Expansion is allowed on both without any condition.
class TGClass_DocumentStructureNode;

// "VLO", "VGF" and "VLL", ignoring case: a layout, a graphic, a layout list.
bool IsGraphicDocumentType(std::string_view AType);

class TVOMDB_Documents : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  TVOMDB_Documents();
  ~TVOMDB_Documents() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 157; }
  std::string GetDetails() const override;
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  TGClass_DocumentsOfObject* GetADCObjects() const override { return ADCObjects.get(); }
  bool GetADCIds(TStringList* AList, bool VGFOnly) const override;
  bool Publication_CanSHPExport() const override;
  void GetMethodList() override;

  // Sole owner of the collection. GetADCObjects hands out a plain pointer to it, null while
  // nothing is held, so such a pointer must not be kept beyond a reset or the life of this node.
  std::unique_ptr<TGClass_DocumentsOfObject> ADCObjects;
};

class TVOMDB_DocumentElement : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::string GetHint() const override;
  std::string GetDetails() const override { return GetHint(); }
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  bool IsDocument() const override;
  bool IsDocumentFolder() const override;
  std::int32_t ADC_ID() const override;
  TGClass_DocumentItem* GetADCObject() const override;
  TGClass_DocumentsOfObject* GetADCObjects() const override;
  bool GetADCIds(TStringList* AList, bool VGFOnly) const override;
  void CloseADCData() override;
  void RefreshDocuments() override;
  bool Publication_CanSHPExport() const override;
  void GetMethodList() override;

  bool IsReadOnly() const;
  TVOMDB_DocumentElement* GetDocumentFolder();

  TGClass_DocumentStructureNode* DocumentStructureNode = nullptr;  // not owned
};

void ProvideDocumentNodeClasses();

}  // namespace varnik
