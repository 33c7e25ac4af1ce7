// The query templates of the SQL builder: one prepared single query per object type and table
// (and per measurement data type of such a table), the optional free templates and those of the
// system configuration, shown as a tree.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableRelations.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryHelper.h"
#include "query/SingleQuery.h"
#include "query/StandardQueries.h"
#include "query/SystemQueries.h"

namespace varnik {

namespace {

// The table prefix of the templates: a server database always has the standard table set.
constexpr std::string_view kTemplatePrefix = "VARNIK";

// Image numbers of the nodes built here. The nodes of the table templates have no constant, since
// they take their image from the table structure itself.
constexpr std::int32_t kRootImage = 95;
constexpr std::int32_t kObjectTypeImage = 171;
constexpr std::int32_t kDataTypeImage = 111;
constexpr std::int32_t kUserJoinImage = 125;
constexpr std::int32_t kAllObjectsImage = 126;
constexpr std::int32_t kUserSQLImage = 163;
constexpr std::int32_t kSystemTemplateImage = 235;
// Data type templates carry this value in place of the kind of their table. It is missing from the
// kinds that SortedQueryTables asks for, which keeps the two sorts of template distinct.
constexpr std::int32_t kDataTypeTemplateTabType = 17;

// A table descriptor appended to this gives the full table name, so the descriptor "ABC" becomes
// "VARNIK_LOC_ABC". ResetLinks and AddDataTypeTemplates must build the name the same way, because
// the lookup in the table list compares full names.
std::string ObjectTablePrefix() { return std::string(kTemplatePrefix) + "_LOC_"; }

std::string Field(std::string_view table, std::string_view field) {
  return std::string(table) + "." + std::string(field);
}

bool TabTypeIn(std::int32_t tabType, std::initializer_list<std::int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), tabType) != kinds.end();
}

// The joined tables of one template and their relations.
struct TTemplateLinks {
  // Filled in step with the relations: whoever adds a table here also adds its relation, in the
  // same order. The names end up in the query's table list and in its description, the relations
  // in the join text.
  TStringList Tables;
  std::unique_ptr<TGClass_TableRelations> Relations;
};

// Which keys matter depends on the level. BuildRelationsJoin reads PK1 and PK2 for main and level
// 1 relations, but only PK1 for levels 2 and 3, where the left side is the FK1 of another
// relation. Keys that play no part are passed as empty text.
void AddRelation(TGClass_TableRelations& relations, std::string_view table, TJoinLevel level, std::string_view pk1,
                 std::string_view pk2, std::string_view fk1) {
  TGClass_TableRelation* relation = relations.AddRelation();
  relation->SetTableName(table);
  relation->SetJoinLevel(level);
  relation->SetPK1(pk1);
  relation->SetPK2(pk2);
  relation->SetFK1(fk1);
}

// The head tables joined as main relations, then S at level 1 unless it is one of them; head is
// whether it was.
TTemplateLinks ResetLinks(const TStringList& headTables, const TGClass_TableStructure& structure, bool& head) {
  TTemplateLinks links;
  // The relations object is created anew for each template, because the data type templates append
  // their own measurement tables to it.
  links.Relations = TG_Varnik::CreateRoot<TGClass_TableRelations>();
  links.Relations->Prefix_LOC = ObjectTablePrefix();
  const std::string registry = LocRegTableName(kTemplatePrefix);
  for (const std::string& table : headTables) {
    links.Tables.Add(table);
    // Among the head tables only the registry gets an FK1. It is the one that a level 2 relation
    // can be tied to directly, through its INVID.
    AddRelation(*links.Relations, table, jl_Main, "PRJ_ID", "LOCID", table == registry ? "INVID" : "");
  }
  const std::string name = ObjectTablePrefix() + structure.GetDescription()->Tab_Desc();
  // The table may already be joined as a head table. Adding it a second time would put the same
  // name twice into the join, so in that case only the flag is set.
  head = links.Tables.IndexOf(name) >= 0;
  if (!head) {
    links.Tables.Add(name);
    // PRJ_ID and LOCID tie the table to the first head table. INVID is stored as FK1 so that a
    // measurement table following at level 2 can hang on this one.
    AddRelation(*links.Relations, name, jl_Level1, "PRJ_ID", "LOCID", "INVID");
  }
  return links;
}

// What a standard template is made of besides its links.
struct TTemplateSpec {
  std::string Name;
  std::string ObjectTypeDesc;
  // The table descriptor for a table template, but the data type descriptor for a data type
  // template. TabType follows the same split.
  std::string TabDesc;
  std::int32_t TabType = 0;
  // Full name of the table that supplies PRJ_ID and LOCID and, when Head is false, also INVID and
  // the visible investigation fields.
  std::string MainTable;
  std::string MeasurementTable;  // empty for a table template
  // True takes the visible name and the INVID from the registry table, false takes them from
  // MainTable.
  bool Head = false;
};

// Turns a freshly created query into a user template. The join text must already be built from the
// same links, since the table list and the FROM text are stored separately and have to name the
// same tables. Location results need few fields and leave early; measurement results go on to
// choose between the registry and the main table.
void SetTemplateFields(TGClass_GQSingleQuery& single, const TTemplateSpec& spec, const TTemplateLinks& links,
                       std::string_view join, TGQ_QueryResultType resultType) {
  single.SetQueryType(gqsqt_UserTemplate);
  single.Tables()->AddTables(links.Tables);
  single.TemplateJoin()->SetFrom(join);
  single.TempTemplateName = spec.Name;
  single.TempTemplateLocType = spec.ObjectTypeDesc;
  single.TempTemplateTabDesc = spec.TabDesc;
  single.TempTemplateTabType = spec.TabType;
  const std::string registry = LocRegTableName(kTemplatePrefix);
  // The restriction fields are taken from the registry for every template, whatever its main table
  // is. This works because the registry is expected among the joined head tables.
  SetDefaultTemplateFieldsToTable(single, registry, templateFields_Where);
  TGClass_GQTemplateDestFields* dest = single.TemplateDestFields();
  const std::string& main = spec.MainTable;
  // With a measurement table the result object is a sample, so its SMPID is used and the table
  // passed in is ignored. Without one it is the INVID of the table passed in.
  const auto objectID = [&](std::string_view table) {
    return spec.MeasurementTable.empty() ? Field(table, "INVID") : Field(spec.MeasurementTable, "SMPID");
  };
  if (resultType == gqqrt_loc) {
    SetDefaultTemplateFieldsToTable(single, registry, templateFields_Dest);
    // Comes after the defaults so that this object ID is the one that stays in the field.
    dest->SetField(TGClass_GQTemplateDestFields::DestOIDFieldIdent, objectID(registry));
    single.Visuals()->AddVisual(Field(registry, "LONGNAME"));
    return;
  }
  if (spec.Head) {
    single.Visuals()->AddVisual(Field(registry, "LONGNAME"));
    dest->SetField(TGClass_GQTemplateDestFields::DestINVIDFieldIdent, Field(registry, "INVID"));
    dest->SetField(TGClass_GQTemplateDestFields::DestOIDFieldIdent, objectID(registry));
  } else {
    dest->SetField(TGClass_GQTemplateDestFields::DestINVIDFieldIdent, Field(main, "INVID"));
    dest->SetField(TGClass_GQTemplateDestFields::DestOIDFieldIdent, objectID(main));
    // The text given with each field follows its value, so the four fields read together as one
    // label, for example "B1 : Sand (2 - 5m)". Order and separators belong together: moving one
    // field breaks the brackets.
    single.Visuals()->AddVisual(Field(registry, "SHORTNAME"), " : ");
    single.Visuals()->AddVisual(Field(main, "INVNAME"), " (");
    single.Visuals()->AddVisual(Field(main, "INVZBEG"), " - ");
    single.Visuals()->AddVisual(Field(main, "INVZEND"), "m)");
  }
  // Project and location come from the main table in both branches above, whereas the coordinates
  // and their EPSG code are read from the registry.
  dest->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, Field(main, "PRJ_ID"));
  dest->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, Field(main, "LOCID"));
  dest->SetField(TGClass_GQTemplateDestFields::DestXCOORDFieldIdent, Field(registry, "XCOORD"));
  dest->SetField(TGClass_GQTemplateDestFields::DestYCOORDFieldIdent, Field(registry, "YCOORD"));
  dest->SetField(TGClass_GQTemplateDestFields::DestEPSGFieldIdent, Field(registry, "EPSG"));
}

// Kind 0 names the table, kind 1 (dataTypeName set) the table and the data type.
std::string TemplateDescription(const TStringList& tables, const std::string& tableName,
                                const std::string& dataTypeName, const std::string& objectTypeName) {
  TStringList lines;
  lines.Add(GetResourceText(3983));
  lines.Add("");
  const std::string general = GetResourceText(2142);
  // The two texts take a different number of values, three for a table and four with the data
  // type. The order of the values has to match the placeholders of the resource text.
  lines.Add(dataTypeName.empty() ? GetResourceTextFmt(3992, {general, tableName, objectTypeName})
                                 : GetResourceTextFmt(3993, {general, tableName, dataTypeName, objectTypeName}));
  lines.Add("");
  lines.Add(GetResourceText(3991));
  lines.Add("");
  // One table name per line, in the order in which the tables were joined.
  lines.AddStrings(tables);
  return lines.Text();
}

// The query tables of an object type with their structures, sorted on their names.
std::vector<std::pair<std::string, TGClass_TableStructure*>> SortedQueryTables(
    const TGClass_ObjectTypeDefinitions& definitions, std::string_view objectType) {
  TStringList names;
  std::vector<TG_Varnik*> objects;
  const TLTO_TabSet kinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 18, 19};
  // Fills the names and the structures as two parallel lists. They are paired before sorting, as
  // sorting the names alone would lose the link to their structures.
  definitions.AddQueryObjectTypeTables(objectType, names, kinds, kTemplatePrefix, &objects);
  std::vector<std::pair<std::string, TGClass_TableStructure*>> tables;
  // A name without an object, or with an object of another class, is kept with a null structure.
  // AddObjectTypeNode skips such entries.
  for (int i = 0; i < names.Count(); ++i)
    tables.emplace_back(names[i], i < static_cast<int>(objects.size())
                                      ? dynamic_cast<TGClass_TableStructure*>(objects[static_cast<std::size_t>(i)])
                                      : nullptr);
  // The comparison ignores ASCII case, and names that are equal in this sense keep the order in
  // which they were delivered.
  std::stable_sort(tables.begin(), tables.end(),
                   [](const auto& a, const auto& b) { return UpperCaseAscii(a.first) < UpperCaseAscii(b.first); });
  return tables;
}

// Builds the templates of one run; the templates go to the query, their nodes to the tree.
class TTemplateBuilder {
 public:
  // The result type is read once here, so it must be set on the query before the builder is
  // created. The database may be null; then the templates that depend on its definitions are left
  // out.
  TTemplateBuilder(TGClass_Database* database, TGClass_GQQuery& query, TGClass_VarnikTree& tree)
      : FDatabase(database), FQuery(query), FTree(tree), FResultType(query.QueryResultType()) {}

  // The query keeps the new template in AllTemplates, which holds pointers. The returned reference
  // therefore stays valid while further templates are added and ends when the list is cleared.
  TGClass_GQSingleQuery& NewTemplate(std::string_view name) {
    FQuery.AllTemplates.push_back(TG_Varnik::CreateRuntime<TGClass_GQSingleQuery>(&FQuery));
    TGClass_GQSingleQuery& single = *FQuery.AllTemplates.back();
    single.TempTemplateName = std::string(name);
    return single;
  }

  // A null parent creates a top node. A null query marks a pure grouping node, and the cleanup in
  // AddObjectTypeTemplates relies on that to recognise empty groups.
  TGClass_VarnikTreeNode* AddNode(TGClass_VarnikTreeNode* parent, std::string_view name, std::int32_t image,
                                  TGClass_GQSingleQuery* single) {
    return FTree.AddNameNode(parent, name, image, single);
  }

  // A free template (all objects, user joins, user SQL) under the root.
  TGClass_GQSingleQuery& AddFreeTemplate(TGClass_VarnikTreeNode* root, std::uint16_t nameID, std::int32_t image,
                                         TGQ_SingleQueryType type) {
    TGClass_GQSingleQuery& single = NewTemplate(GetResourceText(nameID));
    single.SetQueryType(type);
    AddNode(root, single.TempTemplateName, image, &single);
    return single;
  }

  // Offers tables for joins chosen by the user. Plain descriptors are stored here, without the
  // table prefix that the prepared templates use. Without definitions only the fixed tables
  // remain.
  void AddUserJoinTemplate(TGClass_VarnikTreeNode* root, bool withVLQLayer) {
    TGClass_GQSingleQuery& single = AddFreeTemplate(root, 2412, kUserJoinImage, gqsqt_UserJoin);
    for (const char* table : {"LOCREG", "FILREG", "PRBREG"}) single.Tables()->AddTable(table);
    if (const TGClass_ObjectTypeDefinitions* definitions = Definitions()) {
      for (const TGClass_TableStructure* structure : definitions->DefinitionsDataStructures()) {
        const std::int32_t tabType = structure->GetDescription()->Tab_Type();
        // Measurement results accept every kind but 33. Location results accept 1 to 16, 18, 19,
        // 22, 23 and 26 to 32, so kind 17, for example, is offered for measurements but not for
        // locations.
        const bool wanted = FResultType == gqqrt_mes
                                ? tabType != 33
                                : (tabType >= 1 && tabType <= 16) || TabTypeIn(tabType, {18, 19, 22, 23}) ||
                                      (tabType >= 26 && tabType <= 32);
        const std::string descriptor = structure->GetDescription()->Tab_Desc();
        // AddTable itself accepts duplicates, so the check is needed here: a structure may bear
        // the descriptor of one of the fixed tables or of an earlier structure.
        if (wanted && !single.Tables()->HasTable(descriptor)) single.Tables()->AddTable(descriptor);
      }
    }
    if (withVLQLayer) single.Tables()->AddTable("VLQLAYER");
  }

  void AddObjectTypeTemplates(TGClass_VarnikTreeNode* root) {
    const TGClass_ObjectTypeDefinitions* definitions = Definitions();
    if (definitions == nullptr) return;
    const TGClass_ObjectTypes* objectTypes = definitions->GetObjectTypes();
    for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i) {
      const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
      // Types whose objects cannot be created get no node at all.
      if (objectType == nullptr || !objectType->AllowCreateObject()) continue;
      AddObjectTypeNode(*definitions, *objectType, root);
    }
    // An object type without templates disappears.
    for (TGClass_VarnikTreeNode* node = root->GetFirstChild(); node != nullptr;) {
      // The successor has to be fetched first, because the node may be deleted in the next step.
      TGClass_VarnikTreeNode* next = root->GetNextChild(node);
      // The loop visits all children of the root, including free templates added earlier. Those
      // carry a query as data and stay; only a node with neither query nor children is removed.
      if (node->Data() == nullptr && !node->HasChildren()) node->Delete();
      node = next;
    }
  }

  // Puts the templates under a top node of their own, which is created even when no template
  // qualifies. They are therefore out of reach of the cleanup, which walks the other root only.
  void AddSystemTemplates() {
    TGClass_VarnikTreeNode* root = AddNode(nullptr, GetResourceText(5862), kRootImage, nullptr);
    // Holding the shared pointer for the whole loop keeps the configuration alive while its
    // queries are read, even if the global one is replaced meanwhile.
    const std::shared_ptr<const TGClass_GQSystemQueries> systemQueries = GlobalSystemQueries();
    for (std::int32_t i = 0; systemQueries != nullptr && i < systemQueries->Count(); ++i) {
      const TGClass_GQSystemQuery* systemQuery = systemQueries->SystemQuery(i);
      const TGClass_GQQuery* query = systemQuery != nullptr ? systemQuery->GetGQQuery() : nullptr;
      if (query == nullptr || query->QueryType() != gqgqt_SysTemplate || query->QueryResultType() != FResultType)
        continue;
      if (!ConfigConditionsHold(*query)) continue;
      const TGClass_GQSingleQueries* singles = query->SingleQueries();
      for (std::int32_t j = 0; singles != nullptr && j < singles->Count(); ++j) {
        const TGClass_GQSingleQuery* source = singles->SingleQueryAt(j);
        if (source == nullptr) continue;
        // The configuration is const and shared, so the template is a separate query filled from
        // the source. The name is assigned again after AssignClass, which leaves the node label
        // independent of what the assignment does to it.
        TGClass_GQSingleQuery& single = NewTemplate(source->QueryName());
        single.AssignClass(source);
        single.TempTemplateName = source->QueryName();
        AddNode(root, single.TempTemplateName, kSystemTemplateImage, &single);
      }
    }
  }

 private:
  const TGClass_ObjectTypeDefinitions* Definitions() const {
    return FDatabase != nullptr ? FDatabase->ObjectTypeDefinitions.get() : nullptr;
  }

  // A query without conditions always qualifies. One with conditions needs a database connection
  // object to test them and is left out when there is none.
  bool ConfigConditionsHold(const TGClass_GQQuery& query) const {
    const auto* config = query.QueryConfig();
    if (config == nullptr || config->QueryConditions() == nullptr || config->QueryConditions()->Count() == 0)
      return true;
    return FDatabase != nullptr && FDatabase->VDODatabase &&
           FDatabase->INFO_CheckConfigConditions(*config->QueryConditions());
  }

  void AddObjectTypeNode(const TGClass_ObjectTypeDefinitions& definitions, const TGClass_ObjectType& objectType,
                         TGClass_VarnikTreeNode* root) {
    const std::string objectTypeDesc = objectType.Descriptor();
    TStringList headTables;
    // Only tables of kind 1 serve as head tables. They open the join of every template of this
    // object type.
    definitions.AddQueryObjectTypeTables(objectTypeDesc, headTables, TLTO_TabSet{1}, kTemplatePrefix);
    const auto tables = SortedQueryTables(definitions, objectTypeDesc);
    const std::string objectTypeName = objectType.DisplayNameCLDefault();
    // Created before it is known whether any table yields a template. If none does, the node stays
    // empty and the caller removes it.
    TGClass_VarnikTreeNode* typeNode = AddNode(root, objectTypeName, kObjectTypeImage, nullptr);
    for (const auto& [name, structure] : tables) {
      if (structure == nullptr) continue;
      const std::int32_t tabType = structure->GetDescription()->Tab_Type();
      // Kinds 8 and 9 are treated as samples: their label and INVID come from the table itself,
      // while the other kinds use the registry.
      const bool sample = tabType == 8 || tabType == 9;
      bool head = false;
      TTemplateLinks links = ResetLinks(headTables, *structure, head);
      TTemplateSpec spec;
      spec.Name = structure->GetDescription()->DisplayNameCLDefault();
      spec.ObjectTypeDesc = objectTypeDesc;
      spec.TabDesc = structure->GetDescription()->Tab_Desc();
      spec.TabType = tabType;
      // The last name is the table itself if ResetLinks had to add it, otherwise the last of the
      // head tables.
      spec.MainTable = links.Tables[links.Tables.Count() - 1];
      spec.Head = !sample;
      TGClass_GQSingleQuery& single = NewTemplate(spec.Name);
      SetTemplateFields(single, spec, links, TGClass_GQQueryHelper::BuildRelationsJoin(*links.Relations, !sample),
                        FResultType);
      single.SetQueryDescription(TemplateDescription(links.Tables, spec.Name, "", objectTypeName));
      TGClass_VarnikTreeNode* tableNode = AddNode(typeNode, spec.Name, structure->GetImageIndex(), &single);
      // Only these kinds lead on to measurement data types, whose templates become children of the
      // table node.
      if (TabTypeIn(tabType, {1, 8, 9}))
        AddDataTypeTemplates(headTables, *structure, objectTypeDesc, objectTypeName, tableNode);
    }
  }

  void AddDataTypeTemplates(const TStringList& headTables, const TGClass_TableStructure& structure,
                            const std::string& objectTypeDesc, const std::string& objectTypeName,
                            TGClass_VarnikTreeNode* tableNode) {
    const TGClass_MeasurementDescription* description =
        FDatabase != nullptr ? DatabaseMeasurementDescription(*FDatabase) : nullptr;
    if (description == nullptr || description->GetInvTypes() == nullptr) return;
    const TGClass_MeasurementInvType* invType =
        description->GetInvTypes()->FindInvType(structure.GetDescription()->GetInvTypeDesc());
    const TGClass_StringList* dataTypes = invType != nullptr ? invType->GetDataTypes() : nullptr;
    const std::string tableName = structure.GetDescription()->DisplayNameCLDefault();
    for (std::int32_t i = 0; dataTypes != nullptr && i < dataTypes->Count(); ++i) {
      const std::string dataTypeDesc = dataTypes->GetString(i);
      // A data type that is listed for the investigation type but unknown to the measurement
      // description is passed over.
      const TGClass_MeasurementDataType* dataType = description->DATATYPE_ROOT_FindDataType(dataTypeDesc);
      if (dataType == nullptr) continue;
      bool head = false;
      // Each data type starts from fresh links. Reusing those of the previous one would carry its
      // measurement tables into this join.
      TTemplateLinks links = ResetLinks(headTables, structure, head);
      const std::string mesPrefix = std::string(kTemplatePrefix) + "_MES_" + dataTypeDesc;
      std::string measurementTable;
      // Adds table and relation together, or neither if the name is already joined. PK2 stays
      // empty because these levels join on a single key pair.
      const auto link = [&](const std::string& table, TJoinLevel level, std::string_view pk1, std::string_view fk1) {
        if (links.Tables.IndexOf(table) >= 0) return;
        links.Tables.Add(table);
        AddRelation(*links.Relations, table, level, pk1, "", fk1);
      };
      // Such a data type keeps its values in the VAL01 table and needs a second one for the
      // parameters. For "ABC" the tables are VARNIK_MES_ABCVAL01 and VARNIK_SYS_MESSTRS, joined on
      // PARAM_DESC = TAB_DESC. The order matters, since a level 3 relation hangs on the one
      // directly before it.
      if (dataType->Option_LDM()) {
        measurementTable = mesPrefix + "VAL01";
        link(measurementTable, jl_Level2, "INVID", "PARAM_DESC");
        link(std::string(kTemplatePrefix) + "_SYS_MESSTRS", jl_Level3, "TAB_DESC", "");
      } else {
        measurementTable = mesPrefix + "TAB01";
        link(measurementTable, jl_Level2, "INVID", "");
      }
      TTemplateSpec spec;
      spec.Name = dataType->DisplayNameUIWithDescriptor();
      spec.ObjectTypeDesc = objectTypeDesc;
      spec.TabDesc = dataTypeDesc;
      spec.TabType = kDataTypeTemplateTabType;
      // Named directly instead of taking the last entry of the list, because measurement tables
      // now stand at the end.
      spec.MainTable = ObjectTablePrefix() + structure.GetDescription()->Tab_Desc();
      spec.MeasurementTable = measurementTable;
      spec.Head = head;
      TGClass_GQSingleQuery& single = NewTemplate(spec.Name);
      // If the table is itself a head table, the measurement table is tied to the registry;
      // otherwise it is tied to the table added at level 1.
      SetTemplateFields(single, spec, links, TGClass_GQQueryHelper::BuildRelationsJoin(*links.Relations, head),
                        FResultType);
      single.SetQueryDescription(TemplateDescription(links.Tables, tableName, spec.Name, objectTypeName));
      AddNode(tableNode, spec.Name, kDataTypeImage, &single);
    }
  }

  TGClass_Database* FDatabase;
  TGClass_GQQuery& FQuery;
  TGClass_VarnikTree& FTree;
  TGQ_QueryResultType FResultType;
};

}  // namespace

// Nests the joins from the inside out, so each step wraps the text so far in brackets. R as main,
// S at level 1 and M at level 2 give "((R INNER JOIN S ON (R.PRJ_ID = S.PRJ_ID) AND (R.LOCID =
// S.LOCID)) INNER JOIN M ON S.INVID = M.INVID)" when ALOCREGLink is false.
std::string TGClass_GQQueryHelper::BuildRelationsJoin(const TGClass_TableRelations& ARelations, bool ALOCREGLink) {
  const TGClass_TableRelation* first = ARelations.Relation(0);
  // An empty list of relations gives an empty text. Of the first relation only the table name is
  // used, not its level.
  if (first == nullptr) return {};
  std::string text = first->TableName();
  for (std::int32_t i = 1; i < ARelations.Count(); ++i) {
    const TGClass_TableRelation* relation = ARelations.Relation(i);
    const TGClass_TableRelation* before = ARelations.Relation(i - 1);
    if (relation == nullptr || before == nullptr) continue;
    const std::string table = relation->TableName();
    switch (relation->GetJoinLevel()) {
      case jl_Main:
      case jl_Level1: {
        // Main relations form a chain, each joined to the one before, and LEFT JOIN keeps rows
        // that have no partner. Level 1 goes back to the first table and drops rows without a
        // match.
        const TGClass_TableRelation& d = relation->GetJoinLevel() == jl_Main ? *before : *first;
        text = "(" + text + (relation->GetJoinLevel() == jl_Main ? " LEFT JOIN " : " INNER JOIN ") + table + " ON (" +
               Field(d.TableName(), d.PK1()) + " = " + Field(table, relation->PK1()) + ") AND (" +
               Field(d.TableName(), d.PK2()) + " = " + Field(table, relation->PK2()) + "))";
        break;
      }
      case jl_Level2:
      case jl_Level3: {
        // Level 3 always stays with its predecessor; only level 2 can be moved to the registry.
        const TGClass_TableRelation* d = before;
        // Without a registration relation the link stays with the relation before.
        if (relation->GetJoinLevel() == jl_Level2 && ALOCREGLink && ARelations.GetRelation_LOCREG() != nullptr)
          d = ARelations.GetRelation_LOCREG();
        text = "(" + text + " INNER JOIN " + table + " ON " + Field(d->TableName(), d->FK1()) + " = " +
               Field(table, relation->PK1()) + ")";
        break;
      }
    }
  }
  return text;
}

void TGClass_GQQueryHelper::PrepareTemplates(TGClass_Database* ADataBase, TGClass_GQQuery& AParentGQQuery,
                                             TGClass_VarnikTree& AVarnikTree,
                                             TBuildQueryTemplateOptions BuildQueryTemplateOptions) {
  // Destroys the templates of an earlier run. Tree nodes refer to them by plain pointer, so nodes
  // from that run must not be used any more.
  AParentGQQuery.AllTemplates.clear();
  TTemplateBuilder builder(ADataBase, AParentGQQuery, AVarnikTree);
  TGClass_VarnikTreeNode* root = builder.AddNode(nullptr, GetResourceText(5861), kRootImage, nullptr);
  // Measurement results get neither the template for all objects nor the VLQLAYER table, even if
  // the options ask for them. The order of the calls is the order of the nodes in the tree.
  if (AParentGQQuery.QueryResultType() == gqqrt_mes) {
    builder.AddObjectTypeTemplates(root);
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserJoins)) builder.AddUserJoinTemplate(root, false);
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserSQL))
      builder.AddFreeTemplate(root, 1949, kUserSQLImage, gqsqt_UserSQL);
  } else {
    if (BuildQueryTemplateOptions.Contains(bqtop_AddLOCREG))
      InitLocRegQuery(builder.AddFreeTemplate(root, 2316, kAllObjectsImage, gqsqt_DefaultJoin), kTemplatePrefix);
    builder.AddObjectTypeTemplates(root);
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserJoins))
      builder.AddUserJoinTemplate(root, BuildQueryTemplateOptions.Contains(bqtop_AddVLQTabs));
    if (BuildQueryTemplateOptions.Contains(bqtop_AddUserSQL))
      builder.AddFreeTemplate(root, 1949, kUserSQLImage, gqsqt_UserSQL);
  }
  if (BuildQueryTemplateOptions.Contains(bqtop_AddSystemQueries)) builder.AddSystemTemplates();
}

}  // namespace varnik
