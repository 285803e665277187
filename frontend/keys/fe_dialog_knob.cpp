// The knob direction of every dialog (vertical or horizontal moves, fixed or
// toggled by the knob's press), the flag that has the navigation status
// ignore the next ENTER release and the rejoin record of manual steering.
// The key coders with the shell read and change them; the dialogs set the
// direction when they open.
#include "frontend/keys/fe_steering.h"

namespace {

// The table of the knob direction per dialog, built from its ranges.
struct Range {
  int32_t from, to;
  EncDialogEntry entry;
};
const Range kRanges[] = {
    {18, 18, {1, 1, 0}}, {34, 34, {1, 1, 0}}, {44, 44, {1, 1, 0}}, {56, 56, {1, 1, 0}}, {58, 58, {1, 1, 0}},
    {60, 62, {1, 1, 0}}, {76, 76, {1, 1, 0}}, {87, 90, {1, 1, 0}}, {92, 96, {1, 1, 0}}, {98, 168, {1, 1, 0}},
    {19, 19, {1, 1, 1}}, {54, 55, {1, 1, 1}}, {59, 59, {1, 1, 1}}, {69, 69, {1, 1, 1}}, {74, 74, {1, 1, 1}},
    {0, 0, {1, 0, 0}},   {5, 6, {1, 0, 0}},   {26, 28, {1, 0, 0}}, {31, 31, {1, 0, 0}}, {35, 35, {1, 0, 0}},
    {63, 64, {1, 0, 0}}, {66, 66, {1, 0, 0}}, {68, 68, {1, 0, 0}}, {80, 80, {1, 0, 0}}, {82, 83, {1, 0, 0}},
    {85, 85, {1, 0, 0}}, {9, 11, {1, 0, 1}},  {21, 23, {1, 0, 1}}, {50, 51, {1, 0, 1}}, {70, 70, {1, 0, 1}},
    {72, 73, {1, 0, 1}}, {81, 81, {1, 0, 1}}, {91, 91, {1, 0, 1}}, {97, 97, {1, 0, 1}}, {1, 4, {0, 1, 0}},
    {12, 17, {0, 1, 0}}, {29, 29, {0, 1, 0}}, {32, 33, {0, 1, 0}}, {36, 43, {0, 1, 0}}, {45, 49, {0, 1, 0}},
    {20, 20, {0, 1, 1}}, {25, 25, {0, 1, 1}}, {57, 57, {0, 1, 1}}, {65, 65, {0, 1, 1}}, {71, 71, {0, 1, 1}},
    {75, 75, {0, 1, 1}}, {79, 79, {0, 1, 1}}, {24, 24, {0, 0, 1}},
    // every other id (7-8, 30, 52-53, 67, 77-78, 84, 86, 169-178): fixed, horizontal
};

struct Table {
  EncDialogEntry entry[FE_DIALOG_IDS];
  Table()
  {
    for (EncDialogEntry &e : entry) e = {0, 0, 0};
    for (const Range &r : kRanges)
      for (int32_t id = r.from; id <= r.to; ++id) entry[id] = r.entry;
  }
};
Table EncOnDialog;

int32_t EncoderDir = 0;
int32_t EblVrmFlag = 0;

}  // namespace

FollowStatusRec FollowStatus = {-1, -1, {0, 0}, {0, 0}};

const EncDialogEntry *en_DIALOG_Entry(int32_t id)
{
  return id >= 0 && id < FE_DIALOG_IDS ? &EncOnDialog.entry[id] : nullptr;
}

int32_t en_GetEncoderDir(void) { return EncoderDir; }
void en_SetEncoderDir(int32_t dir) { EncoderDir = dir; }

QMX_Status en_DIALOG_SetDir(int32_t id)
{
  const EncDialogEntry *e = en_DIALOG_Entry(id);
  if (e == nullptr) return FE_BAD_DIALOG;
  EncoderDir = e->atOpening;
  return QMX_SUCCESS;
}

QMX_Status fe_PDLOGWID_SetType(int32_t *word, int32_t id)
{
  *word = id;
  return en_DIALOG_SetDir(id);
}

QMX_Status en_DIALOG_SetChange(int32_t id, int32_t flag)
{
  if (en_DIALOG_Entry(id) == nullptr) return FE_BAD_DIALOG;
  EncOnDialog.entry[id].change = flag;
  return QMX_SUCCESS;
}

void fe_EnableEblVrmFlag(void) { EblVrmFlag = 1; }
int32_t fe_GetEblVrmFlag(void) { return EblVrmFlag; }
void fe_ClearEblVrmFlag(void) { EblVrmFlag = 0; }
