// Chart texts: language directory and text look-up.
#include "chart/records/ch2_text.h"

#include <cstring>

#include "chart/files/cha_reader.h"

// Finds a text in two stages: the directory gives each language the address of its first text
// block, and the look-up walks the blocks from there. Initialising sets chart to -1, so that a
// later bind to a real chart is not taken as already done.
QMX_Status ctk2r_InitResourceContext(ResourceContext *rc)
{
  rc->chart = -1;
  rc->language = 0;
  rc->languageCount = 0;
  std::memset(rc->languages, 0, sizeof rc->languages);
  rc->blockCount = 0;
  rc->afterBlocks = 0;
  return QMX_SUCCESS;
}

QMX_Status ch2_LoadLanguageDirectory(int32_t chart, ResourceContext *rc, uint32_t *count)
{
  QMX_Status status = ch2_ChartPresence(chart);
  if (status != QMX_SUCCESS) return status;
  RecordContext ctx;
  SetRecordContext(&ctx, chart, 0);
  if (FindRecord(&ctx, CH2_REC_LANGUAGE_DIRECTORY) == 0)
    return ctx.fault ? QMX_Status{CH2_BAD_CHAIN} : QMX_Status{CH2_ERR_NO_LANGUAGES};
  uint32_t n = 0;
  // An entry takes 7 bytes, so 17 bytes give two entries and the last 3 are ignored. The second
  // comparison catches a position past the end, where the unsigned difference wraps.
  while (n < CH2_MAX_LANGUAGES && ctx.recordEnd - ctx.position >= 7 && ctx.position < ctx.recordEnd) {
    LanguageEntry *e = &rc->languages[n++];
    e->code[0] = static_cast<char>(ch2_ReadByte(&ctx));
    e->code[1] = static_cast<char>(ch2_ReadByte(&ctx));
    e->encoding = ch2_ReadByte(&ctx);
    e->address = ch2_ReadLong(&ctx);
  }
  rc->languageCount = n;
  *count = n;
  return QMX_SUCCESS;
}

QMX_Status GetResourceTextFromLanguage(int32_t chart, uint32_t id, const LanguageEntry *language, char *buffer,
                                       uint32_t *length)
{
  RecordContext ctx;
  SetRecordContext(&ctx, chart, language->address);
  // Caps the walk by file size: 3000 bytes allow 1002 steps, even if the records lead back.
  uint32_t steps = cha_GetFileSize(chart) / 3 + 2;
  for (; steps > 0; --steps) {
    uint32_t type = GetRecordTypeAndLength(&ctx);
    if (ctx.fault || type == CH2_REC_LINK) return CH2_TEXT_NOT_FOUND;
    if (type == CH2_REC_TEXT_BLOCK && ctx.length >= 4) {
      uint16_t first = ch2_ReadWord(&ctx);
      uint16_t last = ch2_ReadWord(&ctx);
      if (id >= first && id <= last) {
        while (ctx.recordEnd - ctx.position >= 4 && ctx.position < ctx.recordEnd) {
          uint16_t entry = ch2_ReadWord(&ctx);
          uint16_t n = ch2_ReadWord(&ctx);
          // Entries are taken as ascending by id, so a larger one means the text is absent.
          if (entry > id) return CH2_TEXT_NOT_FOUND;
          if (entry == id) {
            uint32_t take = n < *length ? n : *length;
            if (take > ctx.recordEnd - ctx.position) take = ctx.recordEnd - ctx.position;
            // A 9-byte text with room for 7 is cut to 7, then to 6 here.
            if (language->encoding == 1) take &= ~1u;  // whole 16-bit units
            ch2_ReadBlock(&ctx, buffer, take);
            *length = take;
            return QMX_SUCCESS;
          }
          ctx.position += n;
        }
        return CH2_TEXT_NOT_FOUND;
      }
    }
    NextRecord(&ctx);
  }
  return CH2_TEXT_NOT_FOUND;
}
