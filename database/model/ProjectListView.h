// The project manager's list view: every project of a database as a row of a list view.
#pragma once

#include <memory>

namespace varnik {

class TGClass_Database;
class TGClass_ProjectList;
class TVE_CustomListViewHandler;

// Reads all projects (display setting and filter ignored) into a list of their own and builds
// the view's rows from it. The rows point at that list's members, so the caller keeps the
// answer as long as the view shows them.
std::unique_ptr<TGClass_ProjectList> PRJMAN_FillProjectListView(TGClass_Database& database,
                                                                TVE_CustomListViewHandler* AListViewHandler);

}  // namespace varnik
