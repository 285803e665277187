// The revision, welcome and banner texts of the start screen.
#include "frontend/chartscreen/fe_welcome.h"

#include <fcntl.h>

#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_graphics.h"
#include "frontend/chartscreen/fe_windows.h"
#include "kernel/devices/pc_file.h"

namespace {

// Prints the revision, the welcome message and the banner of the start screen, each into its own
// text area over pixel memory held here. A print routine first opens its area and then writes, and
// a fatal status from the opening ends it before any text is drawn. The revision comes from the
// model information file, the welcome message from the settings database, and the banner words are
// fixed.
uint32_t revPixels[15 * 60];
uint32_t welcomePixels[16 * 69];
uint32_t bannerPixels[105 * 55];
FeTextArea RevString = {{}, {}, {}, revPixels};
FeTextArea WelcomeMsg = {{}, {}, {}, welcomePixels};
FeTextArea BannerMsg = {{}, {}, {}, bannerPixels};

// The revision field as read: false when the file is missing or short.
bool ReadRevisionField(char field[FE_REVISION_BYTES])
{
  const int fd = po_open(FE_MODEL_INFO_FILE, O_RDONLY, 0);
  if (fd < 0) return false;
  int got = 0;
  // A seek that lands elsewhere leaves got at 0, so the result is false and the file is still
  // closed.
  if (po_lseek(fd, FE_REVISION_OFFSET, SEEK_SET) == FE_REVISION_OFFSET) got = po_read(fd, field, FE_REVISION_BYTES);
  po_close(fd);
  return got == FE_REVISION_BYTES;
}

}  // namespace

void fe_GetRevisionText(char *text)
{
  std::strcpy(text, "Rev. ");
  char field[FE_REVISION_BYTES];
  if (!ReadRevisionField(field)) {
    std::strcat(text, "NOT FOUND");
    return;
  }
  // The field has no terminating zero, so both trims are bounded by index. With two spaces, "4.02"
  // and eight spaces, lead stops at 2 and end at 6, and four bytes are copied. A field of spaces
  // only gives lead = end = 14 and leaves "Rev. " alone.
  int32_t lead = 0;
  while (lead < FE_REVISION_BYTES && field[lead] == ' ') ++lead;
  int32_t end = FE_REVISION_BYTES;
  while (end > lead && (field[end - 1] == ' ')) --end;
  const size_t at = std::strlen(text);
  std::memcpy(text + at, field + lead, static_cast<size_t>(end - lead));
  text[at + static_cast<size_t>(end - lead)] = '\0';
}

QMX_Status fe_PrintRevisionString(void)
{
  QMX_Status s = fe_OpenTextArea(&RevString, 180, 16, 120, 15, 0xFFFF, 13);
  if (qmx_IsFatal(s)) return s;
  char text[32];
  fe_GetRevisionText(text);
  return fe_TextAreaPrint(&RevString, text, false, 0);
}

QMX_Status fe_CloseWelcomeStrings(void)
{
  const QMX_Status s = fe_HideTextArea(&RevString);
  if (qmx_IsFatal(s)) return s;
  return fe_HideTextArea(&WelcomeMsg);
}

QMX_Status fe_PrintWelcomeMsg(FrontEndDB *ctx)
{
  // strncpy adds no zero when the message has 16 characters or more; the zeroed 17th byte ends the
  // text then.
  char message[17] = {};
  std::strncpy(message, fe_PCONST_GetWelcomeMessage(ctx->constDB), 16);
  const bool factoryText = std::strcmp(message, "  TALVOR 5R  ") == 0;
  QMX_Status s = fe_OpenTextArea(&WelcomeMsg, 171, 40, 137, 16, 0xFFE0, factoryText ? 13 : 4);
  if (qmx_IsFatal(s)) return s;
  return fe_TextAreaPrint(&WelcomeMsg, message, true, 14);
}

QMX_Status fe_PrintBannerMsg(FrontEndDB *, int32_t bare)
{
  QMX_Status s = fe_OpenTextArea(&BannerMsg, 185, 120, 110, 105, 0xFFFF, 13);
  if (qmx_IsFatal(s)) return s;
  // Transparency is on only while the words are printed and goes back to 0 at the end, also for a
  // bare banner.
  if (qmx_IsFatal(s = fe_TextAreaTransparency(&BannerMsg, 1, 14))) return s;
  if (!bare) {
    if (qmx_IsFatal(s = fe_TextAreaPrintAt(&BannerMsg, 20, 57, "Welcome")) ||
        qmx_IsFatal(s = fe_TextAreaPrintAt(&BannerMsg, 42, 37, "on")) ||
        qmx_IsFatal(s = fe_TextAreaPrintAt(&BannerMsg, 25, 17, "board!")))
      return s;
  }
  return fe_TextAreaTransparency(&BannerMsg, 0, 14);
}
