// Rotation of the backup generations on the card.
#include "frontend/settings/fe_backup_generations.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "frontend/task/fe_context.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_path.h"
#include "frontend/fe_upcalls.h"

namespace {

// Shifts the card's backup files of routes, tracks and markers by one generation and writes
// current data to the card. One Generations record for each kind supplies the names, extension and
// directory, so Rotate serves all three through FindOnCard and Rename. fe_CurrentRTMBackup writes
// the temporary file, which a later rotation turns into the first generation. Data is written
// through the storeToCard upcall; the rotation itself only renames.
struct Generations {
  const char *function;  // named in the error lines
  const char *first, *second, *temporary;
  const char *extension;
  int32_t dir;
};

const Generations kRoute = {"fe_RecallBackupRoute", "RUTBCK01", "RUTBCK02", "RUTBCKTP", ".rut", CFA_DIR_ROUTES};
const Generations kTrack = {"fe_RecallBackupTrack", "TRKBCK01", "TRKBCK02", "TRKBCKTP", ".trk", CFA_DIR_TRACKS};
const Generations kMarker = {"fe_RecallBackupMarker", "MRKBCK01", "MRKBCK02", "MRKBCKTP", ".mrk", CFA_DIR_MARKERS};

// The name on the card of a file of the directory whose name is `name`
// without regard to case; false when there is none.
bool FindOnCard(const Generations &g, const char *name, char *found)
{
  char dir[CFA_PATH_MAX];
  if (cfa_GetPath(g.dir, dir) != QMX_SUCCESS) return false;
  char pattern[CFA_PATH_MAX + 8];
  // The 8 spare bytes hold the slash, the star, the four-character extension and the terminator, 7
  // in all.
  std::snprintf(pattern, sizeof pattern, "%s/*%s", dir, g.extension);
  PcFindData f{};
  bool hit = false;
  if (pc_gfirst(&f, pattern)) {
    do {
      if (strcasecmp(f.name, name) == 0) {
        // Returns the card's own spelling, which the rename needs as its source. The names sought
        // have 8 characters, so a match fits the caller's 9 bytes with its terminator.
        std::snprintf(found, 9, "%s", f.name);
        hit = true;
        break;
      }
    } while (pc_gnext(&f));
    pc_gdone(&f);
  }
  return hit;
}

// Renames one card file over another and flushes; prints the failure.
bool Rename(const Generations &g, const char *from, const char *to, int32_t step)
{
  char a[CFA_PATH_MAX], b[CFA_PATH_MAX], hostA[CFA_PATH_MAX], hostB[CFA_PATH_MAX];
  // The chain stops at the first failure, so the rename runs only when both host paths are
  // resolved. An existing target is replaced, which is how the old second generation disappears.
  if (cfa_MakeFullPath(from, g.extension, g.dir, a) != QMX_SUCCESS ||
      cfa_MakeFullPath(to, g.extension, g.dir, b) != QMX_SUCCESS || sys_ResolvePath(a, hostA, sizeof hostA) != 0 ||
      sys_ResolvePath(b, hostB, sizeof hostB) != 0 || std::rename(hostA, hostB) != 0) {
    char line[96];
    std::snprintf(line, sizeof line, "In fun %s: rename error %d", g.function, step);
    std::perror(line);
    return false;
  }
  sync();
  return true;
}

QMX_Status Rotate(FrontEndDB *ctx, const Generations &g)
{
  char found[9];
  // A missing first generation is no error and the rotation goes on. A failed rename ends it here,
  // so that the first generation is not overwritten before it has been kept as the second.
  if (FindOnCard(g, g.first, found) && !Rename(g, found, g.second, 1)) return QMX_SUCCESS;
  if (FindOnCard(g, g.temporary, found)) {
    // With all three files present, 01 has become 02 by now and TP becomes 01, leaving no
    // temporary file. The status is success even if this rename fails; the failure is only
    // printed.
    Rename(g, found, g.first, 2);
    return QMX_SUCCESS;
  }
  char path[CFA_PATH_MAX];
  const QMX_Status s = cfa_MakeFullPath(g.first, g.extension, g.dir, path);
  if (s != QMX_SUCCESS) return s;
  // Without a temporary file the current data becomes the new first generation directly.
  return fe_Upcall(&FeUpcalls::storeToCard, ctx, g.dir, path);
}

}  // namespace

QMX_Status fe_RecallBackupRoute(FrontEndDB *ctx) { return Rotate(ctx, kRoute); }
QMX_Status fe_RecallBackupTrack(FrontEndDB *ctx) { return Rotate(ctx, kTrack); }
QMX_Status fe_RecallBackupMarker(FrontEndDB *ctx) { return Rotate(ctx, kMarker); }

QMX_Status fe_CurrentRTMBackup(FrontEndDB *ctx)
{
  // The open dialog alone selects the kind of data; any other dialog leaves the pointer null and
  // the call succeeds without writing.
  const Generations *g = ctx->dialog.id == FE_DLG_RECALL_ROUTE   ? &kRoute
                         : ctx->dialog.id == FE_DLG_RECALL_TRACK ? &kTrack
                         : ctx->dialog.id == FE_DLG_RECALL_MARKS ? &kMarker
                                                                 : nullptr;
  if (g == nullptr) return QMX_SUCCESS;
  char path[CFA_PATH_MAX];
  const QMX_Status s = cfa_MakeFullPath(g->temporary, g->extension, g->dir, path);
  if (s != QMX_SUCCESS) return s;
  return fe_Upcall(&FeUpcalls::storeToCard, ctx, g->dir, path);
}
