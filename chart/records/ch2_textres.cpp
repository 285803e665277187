// Chart texts: the text-block index of the selected language, the look-up
// of a text through the index with the linear search beyond it and the
// fallback to the chart's first language, and the language selection.
#include <cstring>

#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_text.h"
#include "chart/files/cha_reader.h"

namespace {

// Reads the record header at the position; *bad when it does not fit the file.
uint32_t ReadRecord(RecordContext *ctx, bool *bad)
{
  uint32_t saved = ctx->fault;
  ctx->fault = 0;
  uint32_t type = GetRecordTypeAndLength(ctx);
  *bad = ctx->fault != 0;
  ctx->fault |= saved;
  return type;
}

// Copies min(stored, *length) bytes (whole 16-bit units for encoding 1)
// from the cursor and reports the bytes copied.
void CopyText(RecordContext *ctx, uint32_t stored, uint8_t encoding, char *buffer, uint32_t *length)
{
  uint32_t take = stored < *length ? stored : *length;
  uint32_t size = cha_GetFileSize(ctx->chart);
  if (ctx->position >= size)
    take = 0;
  else if (take > size - ctx->position)
    take = size - ctx->position;
  if (encoding == 1) take &= ~1u;
  ch2_ReadBlock(ctx, buffer, take);
  *length = take;
}

// Searches the entries of the indexed block `b` for `id`.
QMX_Status SearchBlock(const ResourceContext *rc, uint32_t b, uint32_t id, char *buffer, uint32_t *length)
{
  RecordContext ctx;
  SetRecordContext(&ctx, rc->chart, rc->blockAddress[b]);
  uint32_t size = cha_GetFileSize(rc->chart);
  while (ctx.position < size && size - ctx.position >= 4) {
    uint16_t entry = ch2_ReadWord(&ctx);
    uint16_t n = ch2_ReadWord(&ctx);
    if (entry > id) break;
    if (entry == id) {
      CopyText(&ctx, n, rc->languages[rc->language].encoding, buffer, length);
      return QMX_SUCCESS;
    }
    if (entry >= rc->lastId[b]) break;  // the block's last entry
    ctx.position += n;
  }
  return CH2_TEXT_NOT_FOUND;
}

}  // namespace

QMX_Status ch2_LoadTextResourceTable(ResourceContext *rc)
{
  if (rc->language >= rc->languageCount) return CH2_ERR_LANGUAGE;
  rc->blockCount = 0;
  RecordContext ctx;
  SetRecordContext(&ctx, rc->chart, rc->languages[rc->language].address);
  QMX_Status status = QMX_SUCCESS;
  for (;;) {
    uint32_t at = ctx.position;
    bool bad;
    uint32_t type = ReadRecord(&ctx, &bad);
    if (bad || type == CH2_REC_LINK) {
      rc->afterBlocks = at;
      break;
    }
    if (type == CH2_REC_TEXT_BLOCK && IsRecordValid(&ctx) && ctx.length >= 4) {
      if (rc->blockCount == CH2_MAX_TEXT_BLOCKS) {
        // The linear search for ids beyond the index starts with this block.
        rc->afterBlocks = at;
        status = CH2_TEXT_INDEX_FULL;
        break;
      }
      uint32_t k = rc->blockCount++;
      rc->firstId[k] = ch2_ReadWord(&ctx);
      rc->lastId[k] = ch2_ReadWord(&ctx);
      rc->blockAddress[k] = ctx.position;
    }
    NextRecord(&ctx);  // records are at least 3 bytes: the walk moves forward
  }
  return status;
}

QMX_Status ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer, uint32_t *length)
{
  if (id <= 8) {
    const char *text = ch2_GetResourceTextSystem(id);
    uint32_t n = text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0;
    if (*length >= n) *length = n;
    if (*length > 0) std::memcpy(buffer, text, *length);
    return CH2_SYSTEM_TEXT;
  }
  if (rc->chart < 0 || rc->languageCount == 0) return CH2_TEXT_NOT_FOUND;
  if (rc->language >= rc->languageCount) return CH2_ERR_LANGUAGE;
  uint32_t wanted = *length;
  const uint32_t count = rc->blockCount;
  bool searched = false;
  if (count > 0 && id <= rc->lastId[count - 1]) {
    int32_t lo = 0, hi = static_cast<int32_t>(count) - 1;
    while (lo <= hi) {
      int32_t mid = (lo + hi + 1) / 2;
      if (id < rc->firstId[mid]) {
        hi = mid - 1;
      } else if (id <= rc->lastId[mid]) {
        if (SearchBlock(rc, static_cast<uint32_t>(mid), id, buffer, length) == QMX_SUCCESS) return QMX_SUCCESS;
        break;
      } else {
        lo = mid + 1;
      }
    }
    searched = true;
  }
  if (!searched) {
    LanguageEntry from = rc->languages[rc->language];
    if (count > 0) from.address = rc->afterBlocks;
    QMX_Status s = GetResourceTextFromLanguage(rc->chart, id, &from, buffer, length);
    if (s != CH2_TEXT_NOT_FOUND) return s;
  }
  if (rc->language == 0) return CH2_TEXT_NOT_FOUND;
  *length = wanted;
  return GetResourceTextFromLanguage(rc->chart, id, &rc->languages[0], buffer, length);
}

QMX_Status ctk2r_LoadResourceContext(ResourceContext *rc, int32_t chart, uint32_t *count)
{
  if (rc->chart == chart) return QMX_SUCCESS;
  rc->chart = chart;
  rc->blockCount = 0;
  rc->afterBlocks = 0;
  QMX_Status s = ch2_LoadLanguageDirectory(chart, rc, count);
  if (s < QMX_WARNING_FLOOR) return s;
  return ch2_LoadTextResourceTable(rc);
}

QMX_Status ch2_SetLanguage(const char *code, ResourceContext *rc)
{
  for (uint32_t i = 0; i < rc->languageCount; ++i) {
    if (rc->languages[i].code[0] == code[0] && rc->languages[i].code[1] == code[1]) {
      bool changed = rc->language != i;
      rc->language = static_cast<uint16_t>(i);
      // The index must be that of the language now selected.
      if (changed || rc->blockCount == 0) {
        QMX_Status s = ch2_LoadTextResourceTable(rc);
        if (s != CH2_TEXT_INDEX_FULL) return s;
      }
      return QMX_SUCCESS;
    }
  }
  return CH2_NO_LANGUAGE;
}

QMX_Status ch2_GetLanguage(char code[2], const ResourceContext *rc)
{
  if (rc->language >= rc->languageCount) return CH2_ERR_LANGUAGE;
  code[0] = rc->languages[rc->language].code[0];
  code[1] = rc->languages[rc->language].code[1];
  return QMX_SUCCESS;
}
