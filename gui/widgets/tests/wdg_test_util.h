// A small legible font, a test language table and a window holding one
// widget of every class, for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/gui.h"

namespace wdg_test {

// A 5 x 7 font in cells 6 wide: digits, capitals (small letters drawn as
// capitals) and the punctuation the fields print; codes 32-127.
struct SmallFont {
  std::vector<uint32_t> table;
  FontDescriptor desc{};

  // Gives the 7 rows of a character, top row first, with the leftmost of its 5 pixels in bit 0x10.
  // The pointer leads to static data and stays valid.
  static const uint8_t *Rows(int c)
  {
    static const struct {
      char c;
      uint8_t rows[7];
    } kGlyphs[] = {
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},  {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},  {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},  {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},  {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},  {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'A', {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}},  {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},  {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},  {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},  {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},  {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},  {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},  {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},  {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},  {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},  {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
        {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},  {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
        {'\'', {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {'"', {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},  {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
        {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},  {127, {0x0C, 0x12, 0x12, 0x0C, 0x00, 0x00, 0x00}},
    };
    // Used for every code without a drawing, the space among them, so such characters print as an
    // empty cell.
    static const uint8_t kBlank[7] = {};
    // Small letters lie 32 above the capitals in ASCII: 'a' is 97 and becomes 65, 'A'.
    if (c >= 'a' && c <= 'z') c -= 32;
    for (const auto &g : kGlyphs)
      if (static_cast<uint8_t>(g.c) == c) return g.rows;
    return kBlank;
  }

  // Builds the font as one block: 96 offsets of 4 bytes each, then 8 bytes a glyph, one for the
  // width and 7 for the rows. That makes 384 + 96 x 8 = 1152 bytes, or 288 words.
  SmallFont()
  {
    const int first = 32, last = 127, count = last - first + 1, height = 7;
    std::vector<uint8_t> bytes(count * 4);
    for (int c = first; c <= last; ++c) {
      // Counted from the start of the block, so it stays right when the bytes are copied into
      // table: 384 for the first glyph, 392 for the second.
      const uint32_t offset = static_cast<uint32_t>(bytes.size());
      std::memcpy(&bytes[(c - first) * 4], &offset, 4);
      // The advance width, 5 pixels of drawing and one empty column to the next letter.
      bytes.push_back(6);
      const uint8_t *rows = Rows(c);
      for (int r = height - 1; r >= 0; --r) {  // bottom row first, leftmost pixel in bit 0
        uint8_t b = 0;
        for (int x = 0; x < 5; ++x)
          if (rows[r] & (0x10 >> x)) b |= static_cast<uint8_t>(1 << x);
        bytes.push_back(b);
      }
    }
    // Rounded up to whole words so that the copy always fits.
    table.resize((bytes.size() + 3) / 4);
    std::memcpy(table.data(), bytes.data(), bytes.size());
    // desc starts out zeroed and the last byte is never written, so the name stays terminated.
    std::strncpy(desc.name, "small5x7", sizeof desc.name - 1);
    // Points into this object's own table, so table must not grow afterwards, and a copied
    // SmallFont would still refer to the table of the original.
    desc.glyphs = table.data();
    desc.maxWidth = 6;
    desc.height = height;
    desc.bytesPerGlyph = 1 + height;
    desc.bytesPerRow = 1;
    desc.firstCode = first;
    desc.lastCode = last;
    desc.descender = 0;
  }
};

// A language table of LangStrings built from texts (id 1 first).
struct TestLang {
  std::vector<uint8_t> bytes;
  int32_t count = 0;
  explicit TestLang(const std::vector<std::string> &texts)
  {
    for (const std::string &t : texts) {
      // The length has a single byte, so a text may have at most 255 characters; no terminator
      // follows. "ON" is stored as 2, 'O', 'N'.
      bytes.push_back(static_cast<uint8_t>(t.size()));
      bytes.insert(bytes.end(), t.begin(), t.end());
    }
    count = static_cast<int32_t>(texts.size());
  }
};

// Ids of the test language tables.
enum : int32_t {
  // An id is the text's position in LangTexts, counted from 1, so the two must be changed
  // together.
  kJanuary = 1,  // ids 1-12: month names
  kOn = 13,
  kOff = 14,
  kAuto = 15,
  kTitle = 16,
  kSpeed = 17,
  kDepth = 18,
  // Follows from 12 months and 6 single words: 12 + 6 + 1 = 19.
  kItem = 19,  // ids 19-30: "ITEM 1" .. "ITEM 12"
};

// Both languages must give the same 30 texts in the same order, because one id is looked up in
// whichever table is current.
inline std::vector<std::string> LangTexts(bool french)
{
  std::vector<std::string> t = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
  if (french)
    t = {"Janvier", "Fevrier", "Mars",      "Avril",   "Mai",      "Juin",
         "Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Decembre"};
  t.push_back(french ? "MARCHE" : "ON");
  t.push_back(french ? "ARRET" : "OFF");
  t.push_back("AUTO");
  t.push_back(french ? "FENETRE" : "WIDGETS");
  t.push_back(french ? "VITESSE" : "SPEED");
  t.push_back(french ? "FOND" : "DEPTH");
  for (int i = 1; i <= 12; ++i) t.push_back((french ? "ARTICLE " : "ITEM ") + std::to_string(i));
  return t;
}

// Fonts, language tables (English 0, French 1) and a code table registered
// as the front end would; torn down again after each test.
class WidgetTest : public ::testing::Test {
 protected:
  // The toolkit is handed pointers into these members, so they belong to the fixture and last
  // until TearDown has run.
  SmallFont font;
  TestLang english{LangTexts(false)};
  TestLang french{LangTexts(true)};
  TestLang codes{{"N", "S", "E", "W", "KTS", "NM", "M"}};
  const FontDescriptor *savedFont = nullptr;

  void SetUp() override
  {
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    // Read before win_AddFont fills slot 0, so that TearDown can put back what was there.
    savedFont = FontsRack[0];
    ASSERT_EQ(QMX_SUCCESS, win_AddFont(0, &font.desc));
    LangTableRecord en = {english.bytes.data(), english.count};
    LangTableRecord fr = {french.bytes.data(), french.count};
    LangTableRecord cd = {codes.bytes.data(), codes.count};
    // Tables are numbered in the order they are added, so English must go first to be language 0.
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &en, nullptr, nullptr));
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::AddLangTable, &fr, nullptr, nullptr));
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::SetCodeTable, &cd, nullptr, nullptr));
  }
  void TearDown() override
  {
    // Undone while the members still exist; slot 0 would otherwise keep pointing at this fixture's
    // font after it is gone.
    cl_Reset();
    FontsRack[0] = savedFont;
  }
};

// One window with a chosen set of widgets: add init records per class,
// then Create. Class arrays are held here; objects are sized by the class
// table.
struct Win {
  std::vector<uint32_t> pixels;
  WinInit init{};
  WindowInfo info{};
  ToolkitWindow win{};
  // Raw bytes, one array for each class at index class - 2, because the record and object types
  // differ from class to class.
  std::vector<std::vector<uint8_t>> inits{WTK_WIN_CLASSES}, objects{WTK_WIN_CLASSES};
  std::vector<std::vector<WidgetHandle>> handles{WTK_WIN_CLASSES};

  Win(int32_t w, int32_t h, uint16_t fill = 0x0000)
  {
    // Each row is rounded up to whole words of two pixels: a width of 19 takes 10 words.
    pixels.assign(static_cast<size_t>(h) * ((w + 1) / 2), 0);
    init = {0, 0, w, h, 0, 0, 0, 0, 0, 0, 0, {fill, 0xFFFF, 0xFFFF, 0, 0, 0, 0xFFFF, 0xFFFF}};
  }

  template <class R>
  void Add(int32_t cls, const R &record)
  {
    const int i = cls - 2;
    // The record is stored as plain bytes, so this size check is what catches a record added under
    // the wrong class.
    ASSERT_EQ(sizeof(R), WidgetClassTable[cls]->initSize);
    const uint8_t *p = reinterpret_cast<const uint8_t *>(&record);
    // Appending makes the order of the Add calls the widget index within the class. The record is
    // copied, so the caller may change and add it again.
    inits[i].insert(inits[i].end(), p, p + sizeof(R));
  }

  // Call it once, after the last Add: it hands out pointers into the arrays, and a later Add could
  // move them.
  QMX_Status Create()
  {
    info.pixels = pixels.data();
    info.init = &init;
    for (int i = 0; i < WTK_WIN_CLASSES; ++i) {
      const WidgetClassDef *def = WidgetClassTable[i + 2];
      const int32_t n = static_cast<int32_t>(inits[i].size() / def->initSize);
      info.counts[i] = n;
      // A class without widgets keeps the null pointers of the zeroed info.
      if (n == 0) continue;
      objects[i].assign(n * def->objectSize, 0);
      handles[i].assign(n, WidgetHandle{});
      info.inits[i] = inits[i].data();
      info.objects[i] = objects[i].data();
      info.handles[i] = handles[i].data();
    }
    return WN_WinCreate(&win, &info);
  }

  // Steps by the object size in the class table and not by sizeof(T); T must be the object type of
  // that class, which is not checked.
  template <class T>
  T *Obj(int32_t cls, int32_t index = 0)
  {
    return reinterpret_cast<T *>(objects[cls - 2].data() + index * WidgetClassTable[cls]->objectSize);
  }

  QMX_Status Send(int32_t cls, int32_t index, int32_t event, void *in = nullptr, void *out = nullptr,
                  ScreenContext *s = nullptr)
  {
    // Events go to whatever has the focus, so it is set before every event. A fatal status here
    // ends the call; otherwise the event's own status is returned.
    QMX_Status st = WN_SetFocus(&win, cls == WidgetClass::Window ? FOCUS_WINDOW : FOCUS_WIDGET, cls, index);
    if (qmx_IsFatal(st)) return st;
    return wtk_ProcessEvent(&win, event, in, out, s);
  }

  // Pixel at logical (x, y) of the window's memory.
  uint16_t Pixel(int32_t x, int32_t y) const { return gf_GetPixel(&win.gc, x, win.gc.height - 1 - y); }
  // Pixels of colour c in the logical rectangle.
  int Count(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) const
  {
    int n = 0;
    // The rectangle is not clipped, so callers must keep it within the window.
    for (int32_t j = y; j < y + h; ++j)
      for (int32_t i = x; i < x + w; ++i) n += Pixel(i, j) == c;
    return n;
  }
};

// The two colours default to black and white, which the tests mostly read as background and text;
// an inverse attribute swaps their roles.
inline WidgetInit Head(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attribute, uint16_t c0 = 0x0000,
                       uint16_t c1 = 0xFFFF)
{
  return {x, y, w, h, attribute, c0, c1};
}

}  // namespace wdg_test
