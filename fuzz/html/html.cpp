// A pilot-book page from the card: the first bytes choose where the rest is
// cut into blocks, which are written to the HTML parser with recording
// text callbacks; then the same bytes are loaded as a card file through the
// whole loader (profile, file protocol, 512-byte reader, parser).
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/html/html.h"
#include "portguide/html/htext.h"
#include "portguide/loader/page_loader.h"

namespace {

// Summed from bytes the callbacks read, so the text and attribute values they are given are really
// touched.
size_t events = 0;
void Build(void *, HTextStatus) { events++; }
void Text(void *, const char *b, int l) { events += (l > 0 && b[0] == 'x') ? 1 : 0; }
void Link(void *, int, int, HTChildAnchor *anchor, const bool *, const char **)
{
  // The address comes back as an allocated string that the caller must free.
  HTMemory_free(HTAnchor_address(HTAnchor_followMainLink(anchor)));
}
void Begin(void *, int element, const bool *present, const char **value)
{
  // A value is read only when its attribute is present and non-null, as an attribute may stand
  // without a value.
  for (int i = 0; i < MAX_ATTRIBUTES; i++)
    if (present[i] && value[i] != nullptr) events += value[i][0] == 'x';
  events += element;
}
void End(void *, int element) { events += element; }
void Unparsed(void *, const char *b, int l)
{
  // Reads the last byte, so a length running past the text is touched too.
  if (l > 0) events += static_cast<unsigned char>(b[l - 1]);
}

// Runs after a request ends and deletes it, so the entry point must not delete a request whose
// load was started.
int Terminate(HTRequest *request, HTResponse *, void *, int)
{
  HTRequest_delete(request);
  HTAnchor_deleteAll(nullptr);
  return HT_OK;
}

void SetUp()
{
  static bool done = false;
  if (done) return;
  done = true;
  fuzz_HostTree();
  Init_Files();
  HTProfile_newHTMLNoCacheClient("ShowTags", "1.0");
  // Last in the filter order, because the request is gone afterwards.
  HTNet_addAfter(Terminate, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
  HText_registerBuildCallback(Build);
  HText_registerTextCallback(Text);
  HText_registerLinkCallback(Link);
  HText_registerElementCallback(Begin, End);
  HText_registerUnparsedElementCallback(Unparsed, Unparsed);
  HText_registerUnparsedEntityCallback(Unparsed);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  SetUp();
  FuzzBytes in{data, size};
  std::vector<size_t> cuts;
  // A first byte of 10 gives 10 % 8 = 2 cuts, each taking four more bytes and landing in 0 to
  // 4095.
  for (int i = in.u8() % 8; i > 0; i--) cuts.push_back(in.u32() % 4096);
  const char *page = reinterpret_cast<const char *>(in.data);
  size_t length = in.size;

  HTRequest *request = HTRequest_new();
  HTRequest_setAnchor(request, HTAnchor_findAddress("file:///mnt/CF/Pilot/fuzz.htm"));
  HTStream *parser = HTMLPresent(request, nullptr, nullptr, nullptr, nullptr);
  size_t from = 0;
  for (size_t cut : cuts) {
    // Cuts come unsorted: with 100, 50, 300 and length 200 only 100 counts, giving blocks 0-100
    // and 100-200.
    if (cut <= from || cut > length) continue;
    parser->isa->put_block(parser, page + from, static_cast<int>(cut - from));
    from = cut;
  }
  parser->isa->put_block(parser, page + from, static_cast<int>(length - from));
  parser->isa->_free(parser);
  HTRequest_delete(request);
  HTAnchor_deleteAll(nullptr);

  fuzz_WriteFile("/mnt/CF/Pilot.htm", in.data, in.size);
  HTRequest *load = HTRequest_new();
  // Zero means the load did not start, so the cleanup is done here instead of in Terminate.
  if (HTLoadAnchor(HTAnchor_findAddress("FILE:///mnt/CF/Pilot.htm"), load) == 0) {
    HTRequest_delete(load);
    HTAnchor_deleteAll(nullptr);
  }
  return 0;
}
