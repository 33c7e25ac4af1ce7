// The tree root and the system branch: the installed definitions and libraries of the system
// folder as nodes that list their items and offer the methods that edit them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"

#include "objects/tree/VOMElementar.h"

namespace varnik {

class TGClass_Database;

// A system node with a fixed caption message and image; the plural ones always report children.
class TVOMSY_Node : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return ImageOf(); }
  bool TreeViewUI_NodeHasChildren() const override { return ListsChildren(); }

 protected:
  virtual std::int32_t CaptionMessage() const { return -1; }
  virtual std::int32_t ImageOf() const { return -1; }
  virtual bool ListsChildren() const { return false; }
  // The configuration switch that allows editing the system definitions.
  static bool SystemEdit();
  // Message 2427 "Edit" when AEdit, else 2430 "View".
  static std::int32_t EditOrView(bool AEdit) { return AEdit ? 2427 : 2430; }
};

#define VARNIK_SYSTEM_NODE(ClassName, Caption, Image, Lists, ...)   \
  class ClassName : public TVOMSY_Node {                            \
    VARNIK_CLASS_DECLARE()                                          \
                                                                    \
   public:                                                          \
    void InitRuntime() override;                                    \
    void GetMethodList() override;                                  \
    void TreeViewUI_AddChildsOnExpand() override;                   \
    __VA_ARGS__                                                     \
                                                                    \
   protected:                                                       \
    std::int32_t CaptionMessage() const override { return Caption; } \
    std::int32_t ImageOf() const override { return Image; }         \
    bool ListsChildren() const override { return Lists; }           \
  };

class TVOM_Varnik : public TVOMSY_Node {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override { return "Varnik"; }
  // The database list only once the system definitions are loaded, then the system branch.
  void TreeViewUI_AddChildsOnExpand() override;

 protected:
  std::int32_t ImageOf() const override { return 95; }
  bool ListsChildren() const override { return true; }
};

VARNIK_SYSTEM_NODE(TVOMSY_System, 2425, 95, true)
VARNIK_SYSTEM_NODE(TVOMSY_DatabaseConfigs, 11034, 564, true)
VARNIK_SYSTEM_NODE(TVOMSY_ObjectTypes, 1982, 170, true)
VARNIK_SYSTEM_NODE(TVOMSY_DataTypes, 7065, 122, true)
VARNIK_SYSTEM_NODE(TVOMSY_Dictionaries, 2426, 168, true)
VARNIK_SYSTEM_NODE(TVOMSY_Signs, 2556, 30, true)
VARNIK_SYSTEM_NODE(TVOMSY_Symbols, 2557, 32, true)
VARNIK_SYSTEM_NODE(TVOMSY_LayerQueries, 4084, 22, true, void BeforeRefresh() override;)
VARNIK_SYSTEM_NODE(TVOMSY_Publications, 2135, 492, true, void BeforeRefresh() override;)
VARNIK_SYSTEM_NODE(TVOMSY_XMLConfiguration, 3981, 263, false)
VARNIK_SYSTEM_NODE(TVOMSY_GrainConfiguration, 5775, 323, false)
VARNIK_SYSTEM_NODE(TVOMSY_PaperSizes, 8674, 443, false)
VARNIK_SYSTEM_NODE(TVOMSY_PluginConfig, 5859, 341, false)

// A system node that names one item of its list; the caption comes from the item.
#define VARNIK_SYSTEM_ITEM_NODE(ClassName, Image, ...)          \
  class ClassName : public TVOMSY_Node {                        \
    VARNIK_CLASS_DECLARE()                                      \
                                                                \
   public:                                                      \
    void InitRuntime() override;                                \
    void GetMethodList() override;                              \
    std::string GetUserClassName() const override;              \
    __VA_ARGS__                                                 \
                                                                \
   protected:                                                   \
    std::int32_t ImageOf() const override { return Image; }     \
  };

VARNIK_SYSTEM_ITEM_NODE(TVOMSY_DatabaseConfig, 563, TGClass_Database* FDatabaseRef = nullptr;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_ObjectType, 171, std::string ObjectTypeDesc;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_DataType, 111, std::string DataTypeDesc;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_Dictionary, 169, std::string DictionaryDesc; std::string DictionaryName;
                        bool ExternalProperties = false; bool Editable = false;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_Sign, 172, std::string SgnDesc; std::string PhysFileName;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_Symbol, 173, std::string SymDesc; std::string PhysFileName;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_SystemQuery, 90, std::string FileName;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_LayerQuery, 22, std::string PhysFileName; bool AllowEdit() const;)
VARNIK_SYSTEM_ITEM_NODE(TVOMSY_Publication, 492, TG_Varnik* PPublication = nullptr; std::string FileName;)

// A folder below the system queries (1300): its caption is the last part of its path.
class TVOMSY_Folder : public TVOMSY_Node {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::string GetFolderName() const override;

  std::string FolderName;

 protected:
  std::int32_t ImageOf() const override { return 129; }
};

// The system queries of types "execute" and "template", below the folder node of their file.
class TVOMSY_SystemQueries : public TVOMSY_Node {
  VARNIK_CLASS_DECLARE()

 public:
  void GetMethodList() override;
  void TreeViewUI_AddChildsOnExpand() override;
  // The configuration's query-definition folder with a trailing delimiter.
  std::string GetFolderName() const override;

 protected:
  std::int32_t CaptionMessage() const override { return 4601; }
  std::int32_t ImageOf() const override { return 192; }
  bool ListsChildren() const override { return true; }
};

#undef VARNIK_SYSTEM_NODE
#undef VARNIK_SYSTEM_ITEM_NODE

// The lists of the system branch that subsystems above this library keep; until they register,
// the branch lists nothing there.
class ISystemLayerQueryList {
 public:
  virtual ~ISystemLayerQueryList() = default;
  virtual TStringList FileNames() const = 0;
  // The next request searches the folders again.
  virtual void NewSearch() const = 0;
  virtual std::string SystemFolder() const = 0;
};

// A publication as the branch shows it: the object (not owned) and the file it was read from.
struct TSystemPublication {
  TG_Varnik* Publication = nullptr;
  std::string FileName;
};

class ISystemPublicationList {
 public:
  virtual ~ISystemPublicationList() = default;
  virtual std::vector<TSystemPublication> Publications() const = 0;
  // Empties the list and reads it again from the configuration.
  virtual void ReadFromConfig() const = 0;
};

std::unique_ptr<ISystemLayerQueryList> RegisterSystemLayerQueryList(std::unique_ptr<ISystemLayerQueryList> impl);
std::unique_ptr<ISystemPublicationList> RegisterSystemPublicationList(std::unique_ptr<ISystemPublicationList> impl);

void ProvideSystemNodeClasses();

}  // namespace varnik
