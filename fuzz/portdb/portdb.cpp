// Port database: the input is a database on the card (in one of its three
// storage forms), bound as a context and read through the calls
// the port guide and the chart screen make: catalogue, languages and
// modes, name searches and paging, nearest sites, each site's name,
// position, services, description fields, external files and guide objects;
// for every site also the services grid's data (principal services, their
// sub-services, texts and icons, within the grid's limits) and the keys the
// go-to-port keyboard enables for each beginning of the site's name.
#include <cstring>
#include <vector>

#include "chart/ports/sx_context.h"
#include "chart/ports/sx_guide.h"
#include "chart/ports/sx_services.h"
#include "chart/ports/sx_sites.h"
#include "frontend/task/fe_context.h"
#include "fuzz/chart_memory.h"
#include "fuzz/fuzz_support.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/grid/pg_services_grid.h"

namespace {

constexpr int32_t kSites = 24;  // sites examined one by one
constexpr int kPages = 8;       // pages of a paged call

void Site(SerrindexContext *ctx, int32_t code)
{
  char name[256];
  int32_t x, y, n, main;
  sx_GetPortName(ctx, code, name, sizeof name);
  sx_GetPortCoord(ctx, code, &x, &y);
  sx_GetPortIconCoord(ctx, code, &x, &y);
  sx_GetMainPort(ctx, code, &main);
  sx_GetPortNumItems(ctx, code, &n);

  static ServiceTreeNode nodes[64];
  if (sx_GetPortSXServices(ctx, code, nodes, 64) == QMX_SUCCESS) {
    int32_t list[1 + 2 * 32];  // a count, then pairs {kind, code}
    sx_GetPortPrincipalServices(&nodes[0], list, 32);
    sx_GetPortSubServices(&nodes[0], list[0], list[1], list, 32);
  }
  // The services grid: a tree of 200 nodes, at most 40 principal services
  // and 20 sub-services each, their texts and icons.
  static ServiceTreeNode grid[PG_GRID_NODES];
  const QMX_Status tree = sx_GetPortSXServices(ctx, code, grid, PG_GRID_NODES);
  if (tree == QMX_SUCCESS || tree == SX_LIST_FULL) {
    int32_t principal[1 + 2 * PG_GRID_SERVICES];
    const QMX_Status p = sx_GetPortPrincipalServices(&grid[0], principal, PG_GRID_SERVICES);
    const int32_t n = p == QMX_SUCCESS || p == SX_LIST_FULL ? principal[0] : 0;
    static SxIcon icon;
    for (int32_t k = 0; k < n && k < PG_GRID_SERVICES; ++k) {
      sx_GetIcon(ctx, principal[1 + 2 * k], principal[2 + 2 * k], &icon);
      int32_t subs[1 + 2 * PG_GRID_SUBSERVICES];
      const QMX_Status s =
          sx_GetPortSubServices(&grid[0], principal[1 + 2 * k], principal[2 + 2 * k], subs, PG_GRID_SUBSERVICES);
      const int32_t m = s == QMX_SUCCESS || s == SX_LIST_FULL ? subs[0] : 0;
      for (int32_t j = 0; j < m && j < PG_GRID_SUBSERVICES; ++j) {
        char text[PG_GRID_NAME];
        sx_GetToken(ctx, subs[1 + 2 * j], subs[2 + 2 * j], text, PG_GRID_NAME);
      }
    }
  }
  // The keyboard: the site's name as the port index holds it, and the keys
  // enabled for each of its beginnings.
  static FrontEndDB fe;
  char stored[1][FE_PORT_NAME_BYTES] = {};
  if (sx_GetPortName(ctx, code, stored[0], FE_PORT_NAME_BYTES) == QMX_SUCCESS) {
    fe_ResetBuffer(&fe);
    fe_SUB_StorePortBatch(1, &code, stored, 1);
    fe_MergeSort(&fe);
    char prefix[FE_PORT_NAME_BYTES];
    for (size_t k = 0; k <= std::strlen(stored[0]) && k < sizeof prefix; ++k) {
      std::memcpy(prefix, stored[0], k);
      prefix[k] = '\0';
      fe_PORT_GetKeysTobeEnable(&fe, prefix);
    }
  }
  static OtherDataInfo info;
  for (int k = 0; k < kPages && sx_GetOtherData(ctx, code, k == 0, &info) == SX_MORE; ++k) {}
  sx_GetOtherDataByName(ctx, code, "Name", &info);
  static ExternFileIterator it;
  for (int k = 0; k < kPages && sx_GetExternFileName(ctx, code, k == 0, &it) == SX_MORE; ++k) {}
  static GuideObjectList objects;
  for (int k = 0; k < kPages && sx_GetXF2ServiceData(ctx, code, 0, k == 0, &objects) == SX_MORE; ++k) {}
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  // The first byte chooses the storage form (1 a file of its own, 2 inside
  // a chart, 3 a companion file); the rest is the file.
  if (size < 1 || !fuzz_ServeAsChart0(data + 1, size - 1)) return 0;
  const uint8_t form = static_cast<uint8_t>(1 + data[0] % 3);

  // A data error unbinds the context: every group of calls binds it afresh,
  // so that one broken part does not hide the others. The calls go on after
  // a failed binding too: each must refuse a context it cannot use.
  static SerrindexContext ctx;
  auto bind = [form] {
    sx_ResetSXTable(&ctx);
    sx_SetSerrindexStatus(&ctx, form, 0);
    sx_ReadSXTableAddr(&ctx, 0);
    sx_SetSiteFilters(&ctx, 11, 3, nullptr);  // every qualifier, every site type
  };
  bind();

  int32_t list[128];
  if (sx_GetSupportedLanguage(&ctx, list, 16) == QMX_SUCCESS) sx_SetLanguage(&ctx, static_cast<uint16_t>(list[0]));
  if (sx_GetSupportedGrphMode(&ctx, list, 16) == QMX_SUCCESS) sx_SetGrphMode(&ctx, static_cast<uint16_t>(list[0]));
  int32_t count = 0;
  sx_GetPortsNumber(&ctx, &count);
  double range;
  sx_GetMaxSiteRange(&ctx, &range, 1);
  sx_GetMaxIconsRange(&ctx, &range);
  sx_GetAllPrincipalServices(&ctx, list, 63);  // pairs after the count

  for (const char *prefix : {"", "P", "po"}) {
    bind();
    SxNameScan scan = {};
    for (int mode : {0, 2, 2, 1, 3}) sx_GetSiteCodesByName(&ctx, prefix, 0, &scan, mode, list, 16);
    SxNameRange r = {};
    for (int k = 0; k < kPages; ++k)
      if (sx_GetPortCodesByName(&ctx, prefix, 0, &r, k == 0, list, 16) != SX_MORE) break;
  }
  bind();
  for (int mode : {0, 2, 3}) sx_GetSiteCodesByNameIdx(&ctx, mode, list, 16);
  bind();
  sx_GetClosestPortCodes(&ctx, 0, 0, list, 16);
  sx_SmartGetClosestPortCodes(&ctx, 1000000, -1000000, list, 16);

  for (int32_t code = 0; code < kSites; ++code) {
    bind();
    Site(&ctx, code);
  }
  return 0;
}
