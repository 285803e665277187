// The removable card as the plotter sees it: its directories and paths, the
// card state with insertion and removal, the card alarms, the user-data file
// lists paged by ten, default names and plain file utilities.
//
// Only the front-end task polls the card and builds the lists.
//
//   int32_t state;
//   QMX_Status s = cfa_CheckStatus(0, &state);
//   if (s == CFA_CARD_INSERTED && state == CFA_MOUNTED) fe_LoadAllCharts(fe_GetFrontendDB());
//   if (s == CFA_CARD_REMOVED) fe_UnLoadAllCharts(fe_GetFrontendDB());
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum : QMX_Status {
  CFA_NO_CARD = 0x18000102u,  // no card present (or not mounted)
  CFA_CARD_FULL = 0x18000104u,
  CFA_FILE_FAILURE = 0x18000105u,  // open, close, read, write or directory failure
  CFA_BAD_CARTRIDGE = 0x18000107u,
  CFA_CHART_NOT_OPENED = 0x18000108u,  // a chart cannot be opened three times
  CFA_FILE_NOT_OPENED = 0x18001118u,
  CFA_CHART_GONE = 0x1800011Au,  // chart missing, or not a chart of type 1
  CFA_NO_CHART_FILE = 0x1800011Bu,
  CFA_INVALID_CHART = 0x1800011Cu,  // a chart file with bad data
  CFA_UNKNOWN_KIND = 0x1800011Du,
  CFA_NO_DEFAULT_NAME = 0x1800011Eu,
  CFA_NO_FILES = 0x1800011Fu,
  CFA_EMPTY_NAME = 0x18000120u,
  CFA_CARD_INSERTED = 0x18000121u,
  CFA_CARD_REMOVED = 0x18000122u,
  CFA_LIST_FULL = 0x1400009Du,  // 1024 files, 10 on a page, 49 charts, 64 list entries
};

// Card directories (index into CF_Control).
enum CardDirectory : int32_t {
  CFA_DIR_CHARTS = 0,
  CFA_DIR_PRODUCT = 1,
  CFA_DIR_DATA = 2,
  CFA_DIR_ROUTES = 3,
  CFA_DIR_MARKERS = 4,
  CFA_DIR_TRACKS = 5,
  CFA_DIR_PILOT_BOOK = 6,  // paths in it have no separating "/"
  CFA_DIR_ROOT = 7,
  CFA_DIR_PHOTOS = 8,
  CFA_DIR_3D = 9,
  CFA_DIR_COUNT = 10,
};

enum : int32_t { CFA_PATH_MAX = 4096, CFA_DIR_LENGTH = 50 };

struct CardDirectoryTable {
  char root[2];
  char dir[CFA_DIR_COUNT][CFA_DIR_LENGTH];
  int32_t count;
};
extern CardDirectoryTable CF_Control;

// Card state.
enum : int32_t { CFA_UNKNOWN = -1, CFA_REMOVED = 0, CFA_MOUNTING = 1, CFA_MOUNTED = 2 };
extern int32_t CF_Status;

// User-data kinds.
enum CardDataKind : int32_t { CFA_ROUTES = 1, CFA_TRACKS = 2, CFA_MARKS = 3, CFA_3D = 4 };

struct CardFileEntry {
  char name[12];  // first 8 characters of the base name
  int32_t time;   // seconds since 1970 UTC, 0 when not representable
  int32_t size;
};
static_assert(sizeof(CardFileEntry) == 20);

enum : int32_t { CFA_MAX_FILES = 1024, CFA_LIST_SLOTS = 1025, CFA_PAGE_SIZE = 10 };

struct CFFileInfoArrayType {
  int32_t count;
  CardFileEntry entry[CFA_LIST_SLOTS];
  int32_t order[CFA_LIST_SLOTS];  // display order: slot indices
};
extern CFFileInfoArrayType CFFileInfoArray;

struct CFViewFileInfoArray {
  int32_t count;  // 0-10
  CardFileEntry entry[CFA_PAGE_SIZE];
};

struct CardListCursor {
  int32_t first;
  int32_t last;
  int32_t backward;
  int32_t next;
};

extern char BCKUPFILE1[9];
extern char BCKUPFILE2[9];
extern const char CURRENT_FILE[9];

// Fills CF_Control, state -1; posts CFINT_SEM when a card is present.
QMX_Status cfa_Init(void);
// out = directory path + "/" (none for the pilot-book directory) + name +
// extension; out holds CFA_PATH_MAX bytes. 0x18000105 (out empty) when the
// result does not fit, the directory index is unknown, or the name holds a
// "/" or ".." (names from card data stay inside their directory).
QMX_Status cfa_MakeFullPath(const char *name, const char *extension, int32_t dir, char *out);
// out = the directory path; -1 gives the empty root prefix.
QMX_Status cfa_GetPath(int32_t dir, char *out);
// 1 when the card is present and mounted (state 2), else 0.
int32_t cfa_IsPresent(void);
// Handles a change of card presence: 0x18000121 after an insertion,
// 0x18000122 after a removal, success when nothing changed; *state := CF_Status.
QMX_Status cfa_CheckStatus(int32_t ignored, int32_t *state);
// Raises the card alarm that matches the status.
QMX_Status cfa_WarningManager(QMX_Status status);

// Fills CFFileInfoArray with the card files of a kind.
QMX_Status cfa_GetDataListFile(int32_t kind);
// Builds and arranges the list, resets the cursor and fills the first page.
QMX_Status cfa_GetIniObjects(CFViewFileInfoArray *page, CardListCursor *cursor, int32_t direction, int32_t mode,
                             int32_t kind, int32_t arrange, int32_t ascending);
// The next page (direction 0 or 2) or the previous one (1 or 3).
QMX_Status cfa_GetSeqObjects(CFViewFileInfoArray *page, CardListCursor *cursor, int32_t direction);
// The first free default name of a kind ("ROUTE001", "TRKGRP01", "MRKGRP01").
QMX_Status cfa_GetDefaultName(char *name, int32_t kind);

// ---- File utilities (each first checks that the card is there) ----------------------

QMX_Status dc_Create_File(const char *path);
QMX_Status dc_Copy_File(const char *source, const char *destination);
// Number of "/" characters in the path.
int32_t dc_Count_Dirs(const char *path);
QMX_Status dc_Delete_Directory(const char *path);
QMX_Status dc_Copy_Directory(const char *source, const char *destination);
