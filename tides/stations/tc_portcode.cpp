// The tide and current interface over the port database: the preparation
// every station call shares (step, date, result slots, the station's
// service entry, the method by the format's high nibble), then the
// method's front end, then the finishing of current results.
#include "tides/stations/tc_portcode.h"

#include <cstddef>
#include <new>

#include "chart/ports/sx_services.h"
#include "chart/ports/sx_sites.h"
#include "tides/stations/tc_ba_stream.h"
#include "tides/stations/tc_ba_tide.h"

// The size of TcScratch follows TC_MAX_TERMS and TC_CHUNK, so raising either may also call for a
// larger SX_TIDE_CONSTITUENT_BYTES.
static_assert(sizeof(TcScratch) <= SX_TIDE_CONSTITUENT_BYTES,
              "the engine's scratch arrays must fit the context's tide area");
// The offset test covers the position inside SxTideArea; the area itself has to start on a
// suitable boundary as well.
static_assert(alignof(TcScratch) <= 8 && offsetof(SxTideArea, constituents) % alignof(TcScratch) == 0,
              "the tide area must be aligned for the scratch arrays");

namespace {

// The order matters: is_current compares with CURRENT, so a new tide operation belongs before it
// and a new current operation after it.
enum Op { TIDE, TIDES, DAILY_TIDES, CURRENT, CURRENTS, DAILY_CURRENTS };

bool is_current(Op op) { return op >= CURRENT; }

// One request in a form that the four method functions share. The operation decides which fields
// count: tides or currents points to the caller's output, and span and step are used by the two
// series operations.
struct Call {
  Op op;
  int32_t date = 0, time = 0;
  int32_t span = 0;
  uint32_t step = 0;
  TideValue *tides = nullptr;
  CurrentValue *currents = nullptr;
};

// The station's service entry of the call's item.
struct Entry {
  int32_t item;
  // A reference of 0 means that the station is itself a reference station; otherwise it is handed
  // to the loaders to find the station it depends on.
  uint32_t entry, format, length, word, reference;
};

// Gives the caller's own status, none, when the port has no entry of the wanted kind, so that
// operations can report this differently. The qualifier set here stays set in ctx after the call.
QMX_Status find_entry(SerrindexContext *ctx, int32_t code, bool current, QMX_Status none, Entry *e)
{
  QMX_Status s = sx_GetItemId(ctx, current ? SX_ITEM_CURRENTS : SX_ITEM_TIDES, &e->item);
  if (s != QMX_SUCCESS) return s;
  // The qualifier has to be in place before the service check, which reports on the port under the
  // current filter.
  sx_SetFilterQualifier(ctx, current ? SX_QUALIFIER_CURRENTS : SX_QUALIFIER_TIDES);
  if ((s = sx_CheckPortDataService(ctx, code, e->item, &e->entry)) != QMX_SUCCESS) return s;
  if (e->entry == 0) return none;
  return sx_GetPortServiceDataInfo(ctx, e->item, e->entry, &e->format, &e->length, &e->word, &e->reference);
}

// Loads the station into a record on the stack, then hands it to the front end for the operation.
// Nothing of the station is kept between calls, so a changed local offset takes effect at the next
// one.
QMX_Status harmonic_tide(SerrindexContext *ctx, const Entry &e, const Call &c)
{
  TcStationRecord st;
  tc_InitGlobalsStruct(&st, ctx->tide.localOffset);
  uint16_t format = (uint16_t)e.format;
  QMX_Status s = tc_NOAATideDataLoad(&st, ctx, e.item, e.entry, e.reference, e.length, &format);
  if (s != TC_OK) return s;
  int reference = e.reference == 0 ? 1 : 0;
  TcScratch *sc = tc_ContextScratch(ctx);
  switch (c.op) {
  case TIDE: return tc_NOAATide(&st, reference, c.date, c.time, c.tides, sc);
  case TIDES: return tc_NOAATides(&st, reference, c.date, c.time, c.span, c.step, c.tides, sc);
  // The default is the daily call; current operations do not get here, because station_call
  // separates them first.
  default: return tc_NOAADailyTides(&st, reference, c.date, c.tides, sc);
  }
}

QMX_Status harmonic_current(SerrindexContext *ctx, const Entry &e, const Call &c)
{
  // This test is for the single value alone and spares it a load. The series and daily front ends
  // test the same bits themselves, each with its own status.
  if (c.op == CURRENT && (e.format & 0x0C) == 0x04) return TC_BAD_FORMAT;
  TcStationRecord st;
  tc_InitGlobalsStruct(&st, ctx->tide.localOffset);
  uint16_t format = (uint16_t)e.format;
  QMX_Status s = tc_NOAACurrentDataLoad(&st, ctx, e.item, e.entry, e.reference, e.length, &format);
  if (s != TC_OK) return s;
  int reference = e.reference == 0 ? 1 : 0;
  TcScratch *sc = tc_ContextScratch(ctx);
  switch (c.op) {
  case CURRENT:
    // The loaded record's format is tested, not the entry's, since for a subordinate station the
    // reference's format tells whether the current is rotary.
    if ((st.format & 0x08) != 0) return tc_RotaryCurrent(sc, &st, reference, c.date, c.time, c.currents);
    return tc_NOAACurrent(&st, reference, c.date, c.time, c.currents, sc);
  case CURRENTS: return tc_NOAACurrents(&st, reference, c.date, c.time, c.span, c.step, c.currents, sc);
  default: return tc_NOAADailyCurrents(&st, reference, c.date, c.currents, sc);
  }
}

// Follows the same steps as harmonic_tide with a different record type, and needs no scratch
// arrays from the context.
QMX_Status admiralty_tide(SerrindexContext *ctx, const Entry &e, const Call &c)
{
  TcBATideRecord st;
  tc_BAInitTideRecord(&st, ctx->tide.localOffset);
  uint16_t format = (uint16_t)e.format;
  QMX_Status s = tc_BATideDataLoad(&st, ctx, e.item, e.entry, e.reference, e.length, &format);
  if (s != TC_OK) return s;
  int reference = e.reference == 0 ? 1 : 0;
  switch (c.op) {
  case TIDE:
    // A secondary port's value comes from its own differences, not from
    // its standard port's curve.
    if (st.secondary && !reference) return tc_BASecondaryTide(&st, c.date, c.time, c.tides);
    return tc_BATide(&st, reference, c.date, c.time, c.tides);
  case TIDES: return tc_BATides(&st, reference, c.date, c.time, c.span, c.step, c.tides);
  default: return tc_BADailyTides(&st, reference, c.date, c.tides);
  }
}

// Needs two records, one for the port and one for the stream, both filled by a single load. This
// is the one method that uses the entry's word.
QMX_Status admiralty_current(SerrindexContext *ctx, const Entry &e, const Call &c)
{
  TcBATideRecord port;
  TcBAStreamRecord stream;
  tc_BAInitTideRecord(&port, ctx->tide.localOffset);
  uint16_t format = (uint16_t)e.format;
  QMX_Status s =
      tc_BACurrentDataLoad(&port, &stream, ctx, e.item, e.entry, (int32_t)e.word, e.reference, e.length, &format);
  if (s != TC_OK) return s;
  switch (c.op) {
  case CURRENT: return tc_BACurrent(&port, &stream, c.date, c.time, c.currents);
  case CURRENTS: return tc_BACurrents(&port, &stream, c.date, c.time, c.span, c.step, c.currents);
  default: return tc_BADailyCurrents(&port, &stream, c.date, c.currents);
  }
}

// The order of the steps decides what a failed call leaves behind. A zero step or a refused date
// leaves the output untouched. Single and daily currents are marked empty before the database is
// asked, but daily tides only after the entry is found, so a failed lookup leaves the tide slots
// as the caller had them.
QMX_Status station_call(SerrindexContext *ctx, int32_t code, Call c)
{
  if ((c.op == TIDES || c.op == CURRENTS) && (c.step & 0xFFFF) == 0) return TC_STEP_ZERO;
  QMX_Status s = tc_CheckDate(c.date);
  if (s != TC_OK) return s;
  if (c.op == DAILY_CURRENTS)
    for (int i = 0; i < 11; ++i) c.currents[i] = {8, 0, 0.0, 0.0};
  if (c.op == CURRENT) c.currents->kind = 8;
  const bool current = is_current(c.op);
  Entry e{};
  s = find_entry(ctx, code, current, c.op == DAILY_CURRENTS ? TC_NO_CURRENT_ITEM : TC_NO_DATA, &e);
  if (s != QMX_SUCCESS) return s;
  if (c.op == DAILY_TIDES)
    for (int i = 0; i < 5; ++i) c.tides[i] = {6, 0, 0.0};
  // The method is bits 4 to 7 of the format: 0x48 gives 4, harmonic; 0x93 gives 9, which is
  // accepted for a tide and refused for a current.
  const uint32_t method = (e.format >> 4) & 0x0F;
  const bool harmonic = method == 0 || method == 4;
  const bool admiralty = current ? method == 2 : method == 8 || method == 9 || method == 2;
  if (!harmonic && !admiralty) return TC_BAD_FORMAT;
  // Tides are finished here; the variation below concerns directions and so applies to currents
  // alone.
  if (!current) return harmonic ? harmonic_tide(ctx, e, c) : admiralty_tide(ctx, e, c);
  s = harmonic ? harmonic_current(ctx, e, c) : admiralty_current(ctx, e, c);
  if (s != TC_OK) return s;
  const double variation = ctx->tide.magneticVariation;
  switch (c.op) {
  case CURRENT:
    // A single current has its direction turned but does not pass through tc_FinishCurrents, so
    // its speed is left as the front end gave it. An empty record is skipped.
    if (c.currents->kind != 8) c.currents->direction = tc_VariedDirection(variation, c.currents->direction);
    break;
  // The count is worked out again from span and step, by the same function that sized the harmonic
  // series, so that the finishing covers the records written.
  case CURRENTS: tc_FinishCurrents(variation, c.currents, tc_SeriesCount(c.span, c.step)); break;
  default: tc_FinishCurrents(variation, c.currents, 11); break;
  }
  return TC_OK;
}

// Splits the moment into the date and time numbers the front ends take. The output pointer is
// still null and must be set before station_call.
Call at(Op op, ut_DateTime when)
{
  Call c{op};
  ut_getdate(when, &c.date);
  ut_gettime(when, &c.time);
  return c;
}

// The code of the first station of the kind whose name starts with the text.
QMX_Status code_by_name(SerrindexContext *ctx, const char *name, bool current, int32_t *code)
{
  sx_SetFilterQualifier(ctx, current ? SX_QUALIFIER_CURRENTS : SX_QUALIFIER_TIDES);
  // The first element receives the number of codes found and the second the code itself, hence two
  // elements for a limit of one.
  int32_t list[2] = {0, 0};
  SxNameRange range{};
  QMX_Status s = sx_GetPortCodesByName(ctx, name, 0, &range, 1, list, 1);
  // SX_MORE is accepted because one match is enough: further names with the same start do not
  // matter.
  if (s != QMX_SUCCESS && s != SX_MORE) return s;
  if (list[0] < 1) return SX_NO_NAME;
  *code = list[1];
  return QMX_SUCCESS;
}

}  // namespace

// The result points into ctx: it must not be deleted, and two predictions on one context must not
// run at the same time, since they would share these bytes.
TcScratch *tc_ContextScratch(SerrindexContext *ctx)
{
  // The arrays hold nothing from one call to the next: each call starts
  // their lifetime afresh over the context's bytes.
  return new (ctx->tide.constituents) TcScratch;
}

QMX_Status tc_SetLocalTimeOffset(SerrindexContext *ctx, int32_t offset_hhmmss)
{
  // The argument is in HHMMSS form and is stored as seconds: 53000 becomes 19800. The station
  // records pick it up when they are initialised.
  ctx->tide.localOffset = ut_timeofstosecs(offset_hhmmss);
  return TC_OK;
}

QMX_Status tc_SetMagneticVariation(SerrindexContext *ctx, double variation)
{
  ctx->tide.magneticVariation = variation;
  return TC_OK;
}

// Applies the stored variation to a direction of the caller's, in the same way as for a single
// current.
double tc_MagneticVariation(const SerrindexContext *ctx, double direction)
{
  return tc_VariedDirection(ctx->tide.magneticVariation, direction);
}

QMX_Status tc_GetTimeMeridian(SerrindexContext *ctx, int32_t code, int32_t is_current, int32_t *offset)
{
  // The filter is opened so that a port is found whatever its qualifier; SX_OTHER_QUALIFIER is
  // therefore accepted below as long as an entry came back.
  sx_SetFilterQualifier(ctx, SX_QUALIFIER_ALL);
  int32_t item;
  QMX_Status s = sx_GetItemId(ctx, is_current ? SX_ITEM_CURRENTS : SX_ITEM_TIDES, &item);
  if (s != QMX_SUCCESS) return s;
  uint32_t entry = 0;
  s = sx_CheckPortDataService(ctx, code, item, &entry);
  if (s != QMX_SUCCESS && s != SX_OTHER_QUALIFIER) return s;
  if (entry == 0) return TC_NO_DATA;
  uint32_t length = 0;
  // Four bytes of the entry are read into the context's recordCount, and a failed read ends the
  // call. The offset returned is the context's own setting.
  if ((s = sx_GetPortServiceData(ctx, item, entry, &length, &ctx->tide.recordCount, 4)) != QMX_SUCCESS) return s;
  *offset = ctx->tide.localOffset;
  return TC_OK;
}

QMX_Status tc_GetTideByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, TideValue *out)
{
  Call c = at(TIDE, when);
  c.tides = out;
  return station_call(ctx, code, c);
}

// The output must have room for tc_SeriesCount records: 24 hours at step 20 need 24, one an hour.
QMX_Status tc_GetTidesByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t span_hours,
                                 uint32_t step, TideValue *out)
{
  Call c = at(TIDES, when);
  c.span = span_hours;
  c.step = step;
  c.tides = out;
  return station_call(ctx, code, c);
}

// A daily call has no time of day; the field stays 0 and the front ends start from midnight of the
// date.
QMX_Status tc_DailyTidesByPortCode(SerrindexContext *ctx, int32_t code, int32_t date, TideValue out[5])
{
  Call c{DAILY_TIDES};
  c.date = date;
  c.tides = out;
  return station_call(ctx, code, c);
}

QMX_Status tc_GetCurrentByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, CurrentValue *out)
{
  Call c = at(CURRENT, when);
  c.currents = out;
  return station_call(ctx, code, c);
}

QMX_Status tc_GetCurrentsByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t span_hours,
                                    uint32_t step, CurrentValue *out)
{
  Call c = at(CURRENTS, when);
  c.span = span_hours;
  c.step = step;
  c.currents = out;
  return station_call(ctx, code, c);
}

QMX_Status tc_DailyCurrentsByPortCode(SerrindexContext *ctx, int32_t code, int32_t date, CurrentValue out[11])
{
  Call c{DAILY_CURRENTS};
  c.date = date;
  c.currents = out;
  return station_call(ctx, code, c);
}

// Expands to declarations and a return, so it has to be the whole body of a function with
// parameters ctx and name. The call is pasted in as text after the lookup, which is how it can use
// the local code.
#define TC_BY_NAME(current, call)                         \
  int32_t code = 0;                                       \
  QMX_Status s = code_by_name(ctx, name, current, &code); \
  if (s != QMX_SUCCESS) return s;                         \
  return call

QMX_Status tc_GetTideByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, TideValue *out)
{
  TC_BY_NAME(false, tc_GetTideByPortCode(ctx, code, when, out));
}

// The name is looked up before step and date are tested, so an unknown name is reported even when
// the step is 0.
QMX_Status tc_GetTidesByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, int32_t span_hours,
                                 uint32_t step, TideValue *out)
{
  TC_BY_NAME(false, tc_GetTidesByPortCode(ctx, code, when, span_hours, step, out));
}

QMX_Status tc_DailyTidesByPortName(SerrindexContext *ctx, const char *name, int32_t date, TideValue out[5])
{
  TC_BY_NAME(false, tc_DailyTidesByPortCode(ctx, code, date, out));
}

QMX_Status tc_GetCurrentByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, CurrentValue *out)
{
  TC_BY_NAME(true, tc_GetCurrentByPortCode(ctx, code, when, out));
}

QMX_Status tc_GetCurrentsByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, int32_t span_hours,
                                    uint32_t step, CurrentValue *out)
{
  TC_BY_NAME(true, tc_GetCurrentsByPortCode(ctx, code, when, span_hours, step, out));
}

// If the name is not found the records are not marked empty, because that happens later, in
// station_call.
QMX_Status tc_DailyCurrentsByPortName(SerrindexContext *ctx, const char *name, int32_t date, CurrentValue out[11])
{
  TC_BY_NAME(true, tc_DailyCurrentsByPortCode(ctx, code, date, out));
}
