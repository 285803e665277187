// Marks: the marker set of page 9 as the user sees it. HOME (shape 0) is
// always the first marker when present, the others follow in byte order of
// their names; record i of the marker side table (page 12) holds the depth
// and temperature of marker i and moves with it on every insert and removal.
//
// Every call runs in the front-end task and locks page 9 (recursive) around
// its page work; the side table is guarded by the same lock.
//
//   char name[12];
//   mk_DefaultName(mk_MarkerPage(), 1, name);     // "MARK0001" on an empty set
//   fe_AddNewMarker(ctx, x, y);                   // HOME first, then MARKnnnn
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_side_tables.h"

struct FrontEndDB;
struct ConstDB;

constexpr int32_t MK_CAPACITY = 3000;
constexpr int32_t MK_NEWEST = 4;
constexpr int32_t MK_SHAPE_HOME = 0;
constexpr uint8_t MK_HOME_COLOUR = 13;

// Alarms raised here.
enum : int32_t {
  MK_ALARM_DELETE_MARKER = 8,
  MK_ALARM_REPLACE_HOME = 9,
  MK_ALARM_DELETE_ALL = 10,
  MK_ALARM_ALREADY_PRESENT = 16,
  MK_ALARM_NO_MORE = 17,
  MK_ALARM_NOT_AVAILABLE = 40,
};

// The marker being placed or edited and the working state of the set.
struct MarkerAttributes {
  char name[12];
  int32_t nameState;                 // 1 default shown, 2 field entered, 3 edited
  uint8_t colour;                    // colour index of the marker being edited
  uint8_t shapeBackground;           // 15; 0 while the shape control has the focus
  uint8_t lastColour;                // given to the next new marker
  int32_t lastShape;                 // given to the next new marker
  int32_t shape;                     // of the marker being edited
  RTMShapePoint *home;               // none when there is no HOME
  RTMShapePoint *newest[MK_NEWEST];  // newest-goto markers, most recent first
  int32_t newestCount;
  RTMTime insertTime;
  RTMDate insertDate;
  RTMTime editTime;
  RTMDate editDate;
};
extern MarkerAttributes MarkerAttr;

// The marker page and its side table (storage of pages 9 and 12).
RTMPage *mk_MarkerPage(void);
MarkerAddInfo *mk_SideTable(void);
QMX_Status mk_LockMarkers(void);
QMX_Status mk_UnlockMarkers(void);

// ---- Factory defaults and start ----------------------------------------
void fe_MarkerInfoInit(void);
QMX_Status fe_InitMarkerAddInfo(void);
void fe_InitMrkGotoList(ConstDB *settings);
// The stored newest-goto list turned into handles; an entry that names no
// marker (fewer markers than the list names) is dropped, never fatal.
QMX_Status fe_RestoreMrkGotoList(FrontEndDB *ctx);
QMX_Status fe_SetTheUserSelectedColorToMarker(FrontEndDB *ctx);
// The handle list written into the settings as sequential indexes.
QMX_Status fe_UpdateMrkGotoList(FrontEndDB *ctx);

// ---- The marker set -----------------------------------------------------
// Markers in the set and whether the first is HOME.
QMX_Status mk_CountMarkers(int32_t *count, int32_t *homePresent);
// The default name of a new marker of the shape: "HOME    ", or the first
// free MARKnnnn from the count without HOME plus one (12 bytes).
QMX_Status mk_DefaultName(RTMPage *page, int32_t shape, char *name);
// The sorted place of a name after HOME; *exists 1 when a marker other
// than skip already has it (skip may be none).
QMX_Status mk_FindNamePlace(RTMPage *page, const char *name, const RTMShapePoint *skip, int16_t *place,
                            int32_t *exists);
// The depth and temperature available now (none where not available).
MarkerAddInfo mk_CurrentSideRecord(const FrontEndDB *ctx);
// The local date and time with a valid fix and date, else unknown bytes.
void mk_PlacingTime(FrontEndDB *ctx, RTMDate *date, RTMTime *time);
// Inserts a marker and its side record at place (records behind move up).
QMX_Status mk_InsertMarker(FrontEndDB *ctx, int16_t place, MeterPos position, uint16_t attribute, const char *name,
                           const RTMDate *date, const RTMTime *time, const MarkerAddInfo *side, RTMShapePoint **out);
// Takes the side record of the marker out and deletes the marker.
QMX_Status mk_RemoveMarker(FrontEndDB *ctx, RTMShapePoint *marker, MarkerAddInfo *side);
// The shape and colour index of an attribute word, and back.
// The marker's 16 x 16 symbol in the 16-bit work bitmap (type 30): its
// pixels in the marker's colour XOR `sea` (the sea colour for drawing in
// exclusive-or over the chart, 0 for the colour itself), the rest 0.
void mk_MakeSymbol16(uint16_t attribute, uint16_t sea);
// The attribute of a marker at exactly `at` (*found 1), or *found 0.
QMX_Status mk_FindMarkerAt(const MeterPos *at, uint16_t *attribute, int32_t *found);
inline int32_t mk_Shape(uint16_t attribute) { return attribute & 0xFF; }
inline int32_t mk_ColourIndex(uint16_t attribute) { return attribute >> 12; }
inline uint16_t mk_Attribute(int32_t shape, int32_t colour) { return (uint16_t)((shape & 0xFF) | (colour << 12)); }

// Places a marker at once with the default name and attributes.
QMX_Status fe_AddNewMarker(FrontEndDB *ctx, int32_t x, int32_t y);
// The confirmed insert editor: name, shape and colour at position. Alarm 16
// and nothing changed when the name is taken.
QMX_Status mk_PlaceMarker(FrontEndDB *ctx, MeterPos position, const char *name, int32_t shape, int32_t colour,
                          int32_t *placed);
// The confirmed edit editor on marker: alarm 16 and the marker unchanged
// when the new name is taken; *out the edited marker.
QMX_Status mk_EditMarker(FrontEndDB *ctx, RTMShapePoint *marker, const char *name, int32_t shape, int32_t colour,
                         int32_t *edited, RTMShapePoint **out);
// Removes one marker (no side-table work; callers shift the side table).
QMX_Status fe_DeleteMarker(FrontEndDB *ctx, RTMShapePoint *marker);
QMX_Status fe_DeleteAllMarkers(FrontEndDB *ctx);

// ---- Newest-goto list -----------------------------------------------------
// The marker to the head of the list (HOME never enters it).
void mk_PushNewestGoto(RTMShapePoint *marker);
void gm_MARK_DelNewest(RTMShapePoint *marker);

// ---- Drawing ------------------------------------------------------------
// Draws (XOR) one marker on the chart window; a second call erases it.
QMX_Status fe_SUB_DrawMarker(FrontEndDB *ctx, const RTMShapePoint *marker);
QMX_Status fe_RedrawMarkers(FrontEndDB *ctx, int32_t check);

// Set once a marker changed; the goto-mark list is rebuilt on its next use.
extern int32_t MarkListRebuild;
