// Port-guide data: description fields, external file names and port-guide
// object lists of a site.
#include "chart/ports/sx_guide.h"

#include <cstring>

#include "chart/files/cha_reader.h"
#include "chart/ports/sx_services.h"
#include "chart/ports/sx_sites.h"
#include "kernel/utilities/ut_string.h"

namespace {

const SxSection &Descriptions(const SerrindexContext *ctx) { return ctx->guide[SX_SLOT_DESCRIPTIONS]; }
const SxSection &FileNames(const SerrindexContext *ctx) { return ctx->guide[SX_SLOT_FILE_NAMES]; }

// ---- Value slots ----

void StoreText(OtherDataInfo *info, int32_t slot, const char *text)
{
  // The length stops at 127, so the terminator below lands inside the 128-byte slot even for a
  // longer text.
  size_t n = strnlen(text, SX_GUIDE_NAME - 1);
  std::memcpy(info->values[slot], text, n);
  info->values[slot][n] = 0;
}

void StoreWord(OtherDataInfo *info, int32_t slot, uint32_t v) { std::memcpy(info->values[slot], &v, sizeof v); }

// Splits the double into two 32-bit words, high one first: 1.5 is stored as 0x3FF80000, then 0. A
// reader must join the words in that order; on a little-endian host, copying the eight bytes
// straight into a double gives a wrong number.
void StoreDouble(OtherDataInfo *info, int32_t slot, double d)
{
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  uint32_t words[2] = {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)};
  std::memcpy(info->values[slot], words, sizeof words);
}

// Marks of a number by its width and signedness: 1 first, 2 second, 0 none.
int32_t MarkOf(uint32_t v, int32_t bytes, bool isSigned)
{
  // The marks are the largest value of the type and the one below it: 0xFFFF and 0xFFFE for
  // unsigned 16 bits, 0x7FFF and 0x7FFE for signed.
  uint32_t first = bytes == 2 ? (isSigned ? 0x7FFFu : 0xFFFFu) : (isSigned ? 0x7FFFFFFFu : 0xFFFFFFFFu);
  if (v == first) return 1;
  if (v == first - 1) return 2;
  return 0;
}

QMX_Status MarkStatus(int32_t mark, QMX_Status otherwise)
{
  return mark == 1 ? SX_NO_ITEM_DATA : mark == 2 ? SX_SECOND_MARK : otherwise;
}

// Decodes (store) or passes over one value at *pos. Returns SX_MORE, a mark
// status, SX_BAD_DATA_OFFSET for an option number out of range, or
// SX_BAD_FIELD for a type or kind with no encoding.
QMX_Status Value(const SerrindexContext *ctx, uint32_t type, uint32_t kind, uint32_t options, uint32_t optionAddr,
                 uint32_t *pos, OtherDataInfo *info)
{
  // A null info means pass over. *pos must move by the same amount in both modes, or the next
  // field would read from the wrong place. SX_BAD_FIELD is returned before *pos moves.
  const bool store = info != nullptr;
  QMX_Status result = SX_MORE;
  // A bad option number is noted in result instead of ending the loop, so the remaining options
  // are still decoded and *pos still passes the whole value.
  auto optionText = [&](int32_t slot, uint32_t option) {
    if (option < 1 || option > options) {
      result = SX_BAD_DATA_OFFSET;
      return;
    }
    char text[SX_GUIDE_NAME];
    // Option numbers start at 1 and each option is a 2-byte token, so option 3 is read at
    // optionAddr + 4.
    sx_GetTokenStringById(ctx, sx_Read16(ctx, optionAddr + 2 * (option - 1)), text, sizeof text);
    StoreText(info, slot, text);
  };

  switch (type) {
  case 0: {  // enumeration
    if (kind != 0 && kind != 0x80) return SX_BAD_FIELD;
    // Kind 0x80 puts a count byte before the options, while kind 0 holds exactly one option and no
    // count. A count byte is at most 255, so it fits the 256 value slots.
    uint32_t m = kind == 0x80 ? sx_Read8(ctx, (*pos)++) : 1;
    if (store) {
      info->valueType = SX_VALUE_TEXT;
      info->valueCount = static_cast<int32_t>(m);
      for (uint32_t k = 0; k < m; ++k) optionText(static_cast<int32_t>(k), sx_Read8(ctx, *pos + k));
    }
    *pos += m;
    return result;
  }
  case 1: {  // text
    if (kind == 1) {
      uint32_t token = sx_Read16(ctx, *pos);
      *pos += 2;
      if (!store) return result;
      info->valueType = SX_VALUE_TEXT;
      info->valueCount = 1;
      // The slot is emptied before the mark test, so a marked field delivers an empty text and not
      // the previous field's.
      StoreText(info, 0, "");
      int32_t mark = MarkOf(token, 2, false);
      if (mark != 0) return MarkStatus(mark, result);
      char text[SX_GUIDE_NAME];
      sx_GetTokenStringById(ctx, static_cast<int32_t>(token), text, sizeof text);
      StoreText(info, 0, text);
      return result;
    }
    if (kind != 0 && kind != 6) return SX_BAD_FIELD;
    uint32_t length = sx_Read8(ctx, (*pos)++);
    if (store) {
      // Up to 255 bytes on the card, cut to the 127 characters of a slot.
      char text[SX_GUIDE_NAME];
      // Only the copy is cut. *pos later moves by the full length: a text of 200 bytes delivers
      // 127 characters but passes 200.
      uint32_t n = length < SX_GUIDE_NAME - 1 ? length : SX_GUIDE_NAME - 1;
      for (uint32_t k = 0; k < n; ++k) text[k] = static_cast<char>(sx_Read8(ctx, *pos + k));
      text[n] = '\0';
      info->valueType = SX_VALUE_TEXT;
      info->valueCount = 1;
      StoreText(info, 0, text);
    }
    *pos += length;
    return result;
  }
  case 2:    // number
  case 4: {  // identifier
    // For numbers, bits 5 and 6 of the kind give the power of ten to divide by, bit 7 marks a list
    // and the low bits choose the width. Kind 0xA1 gives scaleBits 1, list true and base 1: a list
    // of unsigned 16-bit values in tenths, so a raw 125 becomes 12.5.
    const uint32_t scaleBits = type == 2 ? (kind >> 5) & 3 : 0;
    const uint32_t k = type == 2 ? kind & 0x9F : kind;
    const bool list = (k & 0x80) != 0;
    const uint32_t base = k & 0x7F;
    if (type == 4 ? (base < 1 || base > 2) : (base < 1 || base > 4)) return SX_BAD_FIELD;
    if (!list && k != base) return SX_BAD_FIELD;
    // Bases 1 and 3 take 2 bytes, 2 and 4 take 4 bytes; 3 and 4 are signed. Identifiers accept
    // only the unsigned bases 1 and 2.
    const int32_t bytes = base == 1 || base == 3 ? 2 : 4;
    const bool isSigned = base == 3 || base == 4;
    uint32_t m = list ? sx_Read8(ctx, (*pos)++) : 1;
    if (store) {
      info->valueType = type == 4        ? SX_VALUE_IDENTIFIER
                        : scaleBits != 0 ? SX_VALUE_DOUBLE
                        : isSigned       ? SX_VALUE_INTEGER
                                         : SX_VALUE_UNSIGNED;
      info->valueCount = static_cast<int32_t>(m);
      // One status has to serve the whole list, so the last mark found wins. The unsigned 16-bit
      // list 5, 0xFFFF, 7 stores all three values and returns SX_NO_ITEM_DATA.
      int32_t lastMark = 0;
      for (uint32_t e = 0; e < m; ++e) {
        uint32_t at = *pos + e * static_cast<uint32_t>(bytes);
        uint32_t v = bytes == 2 ? sx_Read16(ctx, at) : sx_Read32(ctx, at);
        if (list || scaleBits == 0) {
          int32_t mark = MarkOf(v, bytes, isSigned);
          if (mark != 0) lastMark = mark;
        }
        int32_t slot = static_cast<int32_t>(e);
        if (scaleBits != 0)
          StoreDouble(info, slot, v / sx_Power(static_cast<int32_t>(scaleBits)));
        else if (bytes == 2 && isSigned)
          StoreWord(info, slot, static_cast<uint32_t>(static_cast<int16_t>(v)));
        else
          StoreWord(info, slot, v);
      }
      result = MarkStatus(lastMark, result);
    }
    *pos += m * static_cast<uint32_t>(bytes);
    return result;
  }
  default: return SX_BAD_FIELD;
  }
}

QMX_Status Field(const SerrindexContext *ctx, OtherDataInfo *info, bool store)
{
  // A field description is 5 bytes (type, kind, 2-byte name token, option count) followed by 2
  // bytes per option. With three options the next field starts 11 bytes on.
  const uint32_t at = info->fieldPos;
  const uint32_t type = sx_Read8(ctx, at);
  const uint32_t kind = sx_Read8(ctx, at + 1);
  const uint32_t nameToken = sx_Read16(ctx, at + 2);
  const uint32_t options = sx_Read8(ctx, at + 4);
  if (store) {
    sx_GetTokenStringById(ctx, static_cast<int32_t>(nameToken), info->name, SX_GUIDE_NAME);
    // Cleared before decoding, so a field that ends in SX_BAD_FIELD shows no values left from the
    // one before.
    info->valueCount = 0;
  }
  uint32_t pos = info->valuePos;
  QMX_Status s = Value(ctx, type, kind, options, at + 5, &pos, store ? info : nullptr);
  // Without a known encoding the value's length is unknown, so neither position moves and a
  // repeated call meets the same field again.
  if (s == SX_BAD_FIELD) return s;
  info->valuePos = pos;
  info->fieldPos = at + 5 + 2 * options;
  // Passing over turns Value's SX_MORE into plain success, which is what the name search tests
  // for.
  return store ? s : QMX_SUCCESS;
}

bool FieldsLeft(const OtherDataInfo *info)
{
  return info->fieldPos != SX_NO_FIELD_LIST && info->fieldPos < info->fieldEnd;
}

// Binds description items until one with data: success, 0x10010022 at the end,
// or the first other answer.
QMX_Status BindNextWithData(const SerrindexContext *ctx, int32_t site, OtherDataInfo *info)
{
  // An item with offset 0 answers SX_NO_DATA after descIndex has moved beyond it, so each such
  // round examines a later item.
  for (;;) {
    QMX_Status s = sx_FillSectionContext(ctx, site, info);
    if (s != SX_NO_DATA) return s;
  }
}

}  // namespace

double sx_Power(int32_t e)
{
  double v = 1.0;
  // The loop does not run for zero or a negative exponent, which gives 1.
  for (int32_t k = 0; k < e; ++k) v *= 10.0;
  return v;
}

// ---- Description items ----------------------------------------------------------------------

int32_t sx_CheckValidDescTable(const SerrindexContext *ctx, uint32_t code)
{
  const SxSection &desc = Descriptions(ctx);
  for (uint32_t k = 0; k < desc.count; ++k)
    if (sx_Read32(ctx, sx_Entry(desc, k)) == code) return static_cast<int32_t>(k + 1);
  return 0;
}

QMX_Status sx_FillSectionContext(const SerrindexContext *ctx, int32_t site, OtherDataInfo *info)
{
  // Unbinds first, so after any early return below FieldsLeft sees no fields and cannot walk the
  // previous item's list.
  info->fieldPos = SX_NO_FIELD_LIST;
  const SxSection &codes = ctx->section[SX_SLOT_ITEM_CODES];
  const SxSection &desc = Descriptions(ctx);
  if (codes.start == 0) return SX_NO_ITEM_SECTION;
  if (desc.start == 0) return SX_NO_SECTION;

  uint32_t offset = 0;
  int32_t itemId = 0, position = 0;
  bool found = false;
  // Resumes at descIndex, so successive calls walk the item codes in order. Codes below 256 and
  // codes without a description entry are passed over.
  for (uint32_t k = info->descIndex; k < codes.count; ++k) {
    uint32_t code = sx_Read16(ctx, sx_Entry(codes, k));
    if (code < 256) continue;
    position = sx_CheckValidDescTable(ctx, code);
    if (position == 0) continue;
    QMX_Status s = sx_GetItemId(ctx, static_cast<int32_t>(code), &itemId);
    if (s != QMX_SUCCESS) return s;
    s = sx_CheckPortDataService(ctx, site, itemId, &offset);
    // A data error ends the search; any other answer but success only means this item does not
    // serve the site, and the next code is tried.
    if (sx_IsDataError(s)) return s;
    if (s != QMX_SUCCESS) continue;
    // Moved before the data is looked at, so an item that later turns out empty or malformed is
    // not examined again by the next call.
    info->descIndex = static_cast<uint16_t>(k + 1);
    found = true;
    break;
  }
  if (!found) {
    // Parks the index at the end, so further calls keep answering SX_GUIDE_END until descIndex is
    // reset.
    info->descIndex = static_cast<uint16_t>(codes.count);
    return SX_GUIDE_END;
  }
  if (offset == 0) return SX_NO_DATA;

  uint32_t table = 0;
  QMX_Status s = sx_GetServiceTableAddr(ctx, itemId, &table);
  if (s != QMX_SUCCESS) return s;
  uint64_t entries = uint64_t{sx_Read16(ctx, table + 8)} * sx_Read16(ctx, table + 10);
  // The offset counts bytes from the table's start and must point behind the header and within the
  // entries, because it is used as an address just below.
  if (offset < SX_SECTION_HEADER || offset >= SX_SECTION_HEADER + entries) return SX_BAD_DATA_OFFSET;
  info->valueStart = table + sx_Read32(ctx, table + offset);
  info->valueEnd = table + sx_Read32(ctx, table + offset + 4);
  info->valuePos = info->valueStart;

  uint32_t entry = sx_Entry(desc, static_cast<uint32_t>(position - 1));
  info->fieldStart = desc.start + sx_Read32(ctx, entry + 4);
  // A field list has no length of its own: it ends where the next entry's list starts, and the
  // last one ends with the section. Position 2 of 5 takes its end from the third entry.
  info->fieldEnd = static_cast<uint32_t>(position) < desc.count ? desc.start + sx_Read32(ctx, entry + 8 + 4) : desc.end;
  if (info->fieldEnd > desc.end) info->fieldEnd = desc.end;
  // The first two bytes of the list are not part of a field description.
  info->fieldPos = info->fieldStart + 2;
  return QMX_SUCCESS;
}

QMX_Status sx_FillAttributeValue(const SerrindexContext *ctx, OtherDataInfo *info) { return Field(ctx, info, true); }

QMX_Status sx_SkipAttributeValue(const SerrindexContext *ctx, OtherDataInfo *info) { return Field(ctx, info, false); }

QMX_Status sx_GetOtherDataByName(SerrindexContext *ctx, int32_t site, const char *name, OtherDataInfo *out)
{
  OtherDataInfo &info = *out;  // its reading state is the search's working state
  // The search reuses the walk state of sx_GetOtherData, so calling it with the same info in the
  // middle of a walk loses the caller's place.
  info.descIndex = 0;
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  s = sx_FillSectionContext(ctx, site, &info);
  if (s != QMX_SUCCESS) return s;

  // Names are compared in language 1, but the token section is shared by the whole context. This
  // copy is put back on both the failing and the normal path, before any value is decoded, so the
  // delivered name and text come out in the caller's language.
  const SxSection saved = ctx->section[SX_SLOT_TOKENS];
  for (;;) {
    while (FieldsLeft(&info)) {
      char fieldName[SX_GUIDE_NAME];
      s = sx_SetLanguage(ctx, 1);
      if (s != QMX_SUCCESS) {
        ctx->section[SX_SLOT_TOKENS] = saved;
        return s;
      }
      sx_GetTokenStringById(ctx, sx_Read16(ctx, info.fieldPos + 2), fieldName, sizeof fieldName);
      ctx->section[SX_SLOT_TOKENS] = saved;
      if (ut_strcmp(fieldName, name) == 0) {
        s = sx_FillAttributeValue(ctx, &info);
        // SX_MORE only says that the value decoded normally. A mark or an error status passes
        // through unchanged.
        if (s == SX_MORE) s = QMX_SUCCESS;
        return sx_AfterRead(ctx, s);
      }
      // Values carry no field names and lie in the order of the descriptions, so the value of a
      // field that does not match must be stepped over as well.
      s = sx_SkipAttributeValue(ctx, &info);
      if (s != QMX_SUCCESS) return s;
    }
    s = sx_FillSectionContext(ctx, site, &info);
    if (s == SX_GUIDE_END) return sx_AfterRead(ctx, SX_NO_DATA);
    // No field list is bound at this point, so the inner loop is skipped and the next item is
    // tried.
    if (s == SX_NO_DATA) continue;
    if (s != QMX_SUCCESS) return s;
  }
}

QMX_Status sx_GetOtherData(const SerrindexContext *ctx, int32_t site, int32_t first, OtherDataInfo *info)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  if (first) {
    info->descIndex = 0;
    s = sx_FillSectionContext(ctx, site, info);
    if (s != QMX_SUCCESS) return s;
  }
  // With first 0 this relies on the state left by the previous call on the same info.
  if (!FieldsLeft(info)) {
    s = BindNextWithData(ctx, site, info);
    if (s != QMX_SUCCESS) return s;
  }
  s = sx_FillAttributeValue(ctx, info);
  if (s == SX_BAD_FIELD || s == SX_BAD_DATA_OFFSET) return s;
  // Looks ahead to the next item with data, so the last field can be told from the others: items
  // of two fields and one field answer SX_MORE, SX_MORE, success. A mark on the last field keeps
  // its own status, and the end then shows on the following call.
  if (!FieldsLeft(info)) {
    QMX_Status next = BindNextWithData(ctx, site, info);
    if (next == SX_GUIDE_END && s == SX_MORE)
      s = QMX_SUCCESS;
    else if (next != QMX_SUCCESS && next != SX_GUIDE_END)
      return next;
  }
  return sx_AfterRead(ctx, s);
}

// ---- External file names ----------------------------------------------------------------------

QMX_Status sx_GetExtFileName(const SerrindexContext *ctx, uint32_t n, char *buffer, int32_t byOffset)
{
  // Emptied first, so each failure below leaves an empty name in the buffer.
  buffer[0] = '\0';
  const SxSection &names = FileNames(ctx);
  if (names.start == 0) return SX_NO_SECTION;
  uint32_t entry;
  if (byOffset) {
    // The sum is taken in 64 bits because n may be any 32-bit value read from the card and could
    // otherwise wrap to a small address.
    if (uint64_t{names.start} + n + 4 > names.end) return SX_LIST_OVERRUN;
    entry = names.start + n;
  } else {
    if (n < 1 || n > names.count) return SX_BAD_DATA_OFFSET;
    entry = sx_Entry(names, n - 1);
  }
  uint32_t text = names.start + sx_Read32(ctx, entry);
  // Stays at -1 when no terminator turns up within 128 bytes; the string functions below need that
  // terminator.
  int32_t length = -1;
  char name[SX_GUIDE_NAME];
  for (int32_t k = 0; k < SX_GUIDE_NAME; ++k) {
    name[k] = static_cast<char>(sx_Read8(ctx, text + static_cast<uint32_t>(k)));
    if (name[k] == '\0') {
      length = k;
      break;
    }
  }
  if (length < 0) return SX_BAD_FILE_NAME;
  // A name from the card never leaves its directory.
  if (std::strchr(name, '/') != nullptr || std::strstr(name, "..") != nullptr) return SX_BAD_FILE_NAME;
  std::memcpy(buffer, name, static_cast<size_t>(length) + 1);
  return QMX_SUCCESS;
}

QMX_Status sx_GetExternFileName(const SerrindexContext *ctx, int32_t site, int32_t first, ExternFileIterator *it)
{
  it->name[0] = '\0';
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  if (ctx->section[SX_SLOT_SITES].start == 0) return SX_NO_SECTION;
  if (first) {
    uint32_t refs = 0, n = 0;
    s = sx_SiteServiceList(ctx, site, &refs, &n);
    if (s != QMX_SUCCESS) return s;
    it->start = refs;
    // A service reference is 6 bytes: a 2-byte item id and a 4-byte offset.
    it->end = refs + 6 * n;
    it->next = refs;
  }
  const uint32_t fileTable = FileNames(ctx).start;
  bool delivered = false;
  // The loop goes on after a name has been delivered, only to learn whether another follows. If
  // so, next is left on that reference, where the following call starts.
  for (uint32_t ref = it->next; ref + 6 <= it->end; ref += 6) {
    uint32_t table = 0;
    // A reference belongs to the file names only when its item's table is the file name section;
    // others are passed over.
    if (fileTable == 0 || sx_GetServiceTableAddr(ctx, sx_Read16(ctx, ref), &table) != QMX_SUCCESS || table != fileTable)
      continue;
    if (delivered) {
      it->next = ref;
      return sx_AfterRead(ctx, SX_MORE);
    }
    s = sx_GetExtFileName(ctx, sx_Read32(ctx, ref + 2), it->name, 1);
    if (s != QMX_SUCCESS) return s;
    delivered = true;
  }
  it->next = it->end;
  if (delivered) return sx_AfterRead(ctx, QMX_SUCCESS);
  return sx_AfterRead(ctx, first ? SX_NO_SERVICES : SX_GUIDE_END);
}

// ---- Port-guide objects --------------------------------------------------------------------------

namespace {

uint32_t GroupClass(const SerrindexContext *ctx, uint32_t group) { return sx_Read16(ctx, group + 4) & 0xFF; }

// The group after `group`, or the block end.
uint32_t NextGroup(const SerrindexContext *ctx, uint32_t group, uint32_t end)
{
  // A group is a 6-byte header (4-byte count, 2-byte class word) and 6 bytes per object, so three
  // objects put the next group 24 bytes on. The sum is 64 bits wide because a count from the card
  // could wrap 32 bits, and it is capped at the block end.
  uint64_t next = uint64_t{group} + 6 + 6ull * sx_Read32(ctx, group);
  return next > end ? end : static_cast<uint32_t>(next);
}

void EnterGroup(const SerrindexContext *ctx, GuideObjectList *list, uint32_t group)
{
  list->group = group;
  list->next = group + 6;
  list->deliveredInGroup = 0;
  list->classCode = static_cast<uint16_t>(GroupClass(ctx, group));
}

}  // namespace

QMX_Status sx_GetXF2ServiceData(const SerrindexContext *ctx, int32_t site, int32_t classCode, int32_t first,
                                GuideObjectList *list)
{
  list->count = 0;
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  if (first) {
    int32_t itemId = 0;
    s = sx_GetItemId(ctx, SX_ITEM_GUIDE_OBJECTS, &itemId);
    if (s != QMX_SUCCESS) return s;
    uint32_t offset = 0;
    s = sx_CheckPortDataService(ctx, site, itemId, &offset);
    if (sx_IsDataError(s) || s == SX_NO_ITEM_SECTION) return s;
    if (offset == 0) return sx_AfterRead(ctx, SX_NO_ITEM_DATA);
    uint32_t table = 0;
    s = sx_GetServiceTableAddr(ctx, itemId, &table);
    if (s != QMX_SUCCESS) return s;
    uint32_t count = sx_Read16(ctx, table + 10);
    uint64_t entries = uint64_t{sx_Read16(ctx, table + 8)} * count;
    if (offset < SX_SECTION_HEADER || offset >= SX_SECTION_HEADER + entries) return SX_BAD_DATA_OFFSET;
    uint32_t tableEnd = table + sx_Read32(ctx, table);
    uint32_t start = table + sx_Read32(ctx, table + offset);
    // The last entry has no following word to give its end. With a count of 5 that is offset 28,
    // and the block then ends 4 bytes before the table does.
    uint32_t end = offset == 4 * count + 8 ? tableEnd - 4 : table + sx_Read32(ctx, table + offset + 4);
    if (end > tableEnd) end = tableEnd;
    // Card data may put the block's end anywhere: inside the file, the
    // object and group steps below cannot run past 32 bits and go round.
    if (end > cha_GetFileSize(ctx->chart)) end = cha_GetFileSize(ctx->chart);
    // A start behind the end becomes an empty block, which the group test below reports as
    // SX_NO_DATA.
    if (start > end) start = end;
    list->blockEnd = end;
    list->deliveredTotal = 0;
    list->cursor = 0;
    uint32_t group = start;
    if (classCode != 0) {
      while (group + 6 <= end && GroupClass(ctx, group) != static_cast<uint32_t>(classCode))
        group = NextGroup(ctx, group, end);
    }
    if (group + 6 > end) {
      // Closes the list, so a later call with first 0 finds no group and delivers nothing.
      list->group = list->next = end;
      return sx_AfterRead(ctx, SX_NO_DATA);
    }
    EnterGroup(ctx, list, group);
  }

  bool atEnd = false;
  // A batch may span groups when classCode is 0. Later calls must pass the same classCode as the
  // first, since it decides what happens when a group is used up.
  while (list->count < SX_GUIDE_BATCH) {
    if (list->group + 6 > list->blockEnd) {
      atEnd = true;
      break;
    }
    uint32_t n = sx_Read32(ctx, list->group);
    // Both tests are needed: the group's count comes from the card and may promise more objects
    // than the block holds.
    if (list->deliveredInGroup < n && list->next + 6 <= list->blockEnd) {
      GuideObjectEntry &o = list->object[list->count];
      s = sx_GetExtFileName(ctx, sx_Read16(ctx, list->next), o.fileName, 0);
      // A file number outside the name table is tolerated: the object is still delivered with its
      // id and an empty file name.
      if (sx_IsDataError(s) && s != SX_BAD_DATA_OFFSET) return s;
      o.classCode = static_cast<uint8_t>(list->classCode);
      o.id = sx_Read32(ctx, list->next + 2);
      list->next += 6;
      ++list->deliveredInGroup;
      ++list->deliveredTotal;
      ++list->count;
      continue;
    }
    // The group is used up.
    if (classCode != 0) {
      // For a single class only the first matching group is read, and closing the list makes the
      // next call deliver nothing.
      list->group = list->next = list->blockEnd;
      atEnd = true;
      break;
    }
    uint32_t next = NextGroup(ctx, list->group, list->blockEnd);
    if (next + 6 > list->blockEnd) {
      list->group = list->next = list->blockEnd;
      atEnd = true;
      break;
    }
    EnterGroup(ctx, list, next);
  }
  (void)atEnd;
  // A full batch answers SX_MORE without looking ahead. 23 objects give SX_MORE, SX_MORE, success,
  // while exactly 20 give SX_MORE twice and then SX_GUIDE_END.
  if (list->count == SX_GUIDE_BATCH) return sx_AfterRead(ctx, SX_MORE);
  if (list->count > 0) return sx_AfterRead(ctx, QMX_SUCCESS);
  // The total kept since the first call separates a list that never held anything from one that
  // has run out.
  return sx_AfterRead(ctx, list->deliveredTotal == 0 ? SX_NO_DATA : SX_GUIDE_END);
}
