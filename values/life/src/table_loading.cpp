/*
 * Shows a reading notice on the bottom screen row while the life tables load, then puts the row
 * back whether or not the load succeeded.
 */
#include "life/table_loading.h"

#include "console/console.h"
#include "windows/attributes.h"
#include "life/life_table_file.h"

namespace kvx {

bool LoadTablesWithNotice(LifeContingency& lc, const ActuarialValues& values, bool withSpouse,
                          const Conventions& conventions) {
  CellBuffer& screen = TheConsole().Buffer();
  const SavedRegion row = screen.Save(kScreenRows, 1, kScreenRows, kScreenCols);
  screen.Fill(kScreenRows, 1, kScreenRows, kScreenCols, ' ', Pick(kStatusAttr));
  screen.PutText(kScreenRows, 1, kReadingTableText, Pick(kStatusAttr));
  // Sends the notice out before the load, which holds up this function until it returns.
  TheConsole().Flush();
  const bool ok = LoadContingency(lc, values, withSpouse, conventions, LifeTableDirectory());
  screen.Restore(row);
  return ok;
}

}  // namespace kvx
