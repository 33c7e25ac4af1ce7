// The project manager's list view.
#include "database/model/ProjectListView.h"

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"

namespace varnik {

// Fills a newly created root list through PRJMAN_ReadProjectList, whose two true arguments bypass
// the registry settings, then lets it build the rows; an exception in either step frees the list.
std::unique_ptr<TGClass_ProjectList> PRJMAN_FillProjectListView(TGClass_Database& database,
                                                                TVE_CustomListViewHandler* AListViewHandler) {
  std::unique_ptr<TGClass_ProjectList> list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
  database.PRJMAN_ReadProjectList(*list, true, true);
  list->ListViewUI_Build(AListViewHandler);
  return list;
}

}  // namespace varnik
