// The record format: headers and length fields, record searches through
// links, malformed chains, the chart-information record and the chart kind.
#include <gtest/gtest.h>

#include "chart/files/ch2_record.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer.h"

using chartwriter::Bytes;
using chartwriter::ChartSpec;
using chartwriter::RecordWriter;

namespace {

// A file that starts with a valid chart-information record.
RecordWriter ChartStart(const ChartSpec &spec = ChartSpec())
{
  // No end link is written here, so a chain begun with this stays open: each test appends its own
  // records and decides how the walk stops.
  RecordWriter w;
  w.record(16, chartwriter::ChartInfoData(spec), 2);
  return w;
}

}  // namespace

TEST(RecordHeader, LengthFieldSizesAndFlags)
{
  RecordWriter w;
  // Two header bytes and one length byte put the data at 3, and four data bytes end the record at
  // 7, which are the offsets checked below.
  w.record(40, Bytes().u32(7).b, 1);
  // 300 does not fit in one byte, so this record needs the two-byte length field. The last
  // argument marks it as deleted, yet its header must still read normally.
  w.record(41, std::vector<uint8_t>(300, 1), 2, false);
  w.record(42, Bytes().u16(9).b, 4, true, 0x4000);
  w.record(43, Bytes().u8(1).b, 4, true, 0, true);  // code 3 reads as four bytes
  LoadAsBaseMap(w.bytes);

  RecordContext ctx;
  SetRecordContext(&ctx, 0, 0);
  EXPECT_EQ(GetRecordTypeAndLength(&ctx), 40u);
  EXPECT_EQ(ctx.lengthSize, 1);
  EXPECT_EQ(ctx.length, 4u);
  EXPECT_EQ(ctx.dataStart, 3u);
  EXPECT_EQ(ctx.position, 3u);
  EXPECT_EQ(ctx.recordEnd, 7u);
  EXPECT_TRUE(IsRecordValid(&ctx));
  // The four-byte read moves the position from 3 to 7, which equals recordEnd, and that equality
  // is what ends the record.
  EXPECT_EQ(ch2_ReadLong(&ctx), 7u);
  EXPECT_TRUE(IsEndOfRecord(&ctx));

  EXPECT_EQ(GetNextRecordTypeAndLength(&ctx), 41u);
  EXPECT_EQ(ctx.lengthSize, 2);
  EXPECT_EQ(ctx.length, 300u);
  EXPECT_TRUE(IsRecordDeleted(&ctx));
  EXPECT_TRUE(NotEndOfRecord(&ctx));

  // None of the 300 data bytes of record 41 has been read at this point. The step to the next
  // record must therefore come from the record's length, not from the read position.
  EXPECT_EQ(GetNextRecordTypeAndLength(&ctx), 42u);
  EXPECT_EQ(ctx.lengthSize, 4);
  EXPECT_TRUE(ctx.header & CH2_HDR_FLAG14);
  EXPECT_EQ(GetNextRecordTypeAndLength(&ctx), 43u);
  EXPECT_EQ(ctx.lengthSize, 4);
  EXPECT_EQ(ctx.length, 1u);
  EXPECT_EQ(ctx.fault, 0u);
}

TEST(RecordCursor, MovesAndSkips)
{
  LoadAsBaseMap(Bytes().u16(3).zeros(3).u8(0xAB).b);
  RecordContext ctx;
  SetRecordContext(&ctx, 0, 0);
  // The block starts with a 16-bit count of the bytes that follow it: 2 bytes of count plus 3
  // skipped bytes leave the position at 5.
  SkipBlockWithinRecord(&ctx);
  EXPECT_EQ(ctx.position, 5u);
  EXPECT_EQ(ch2_ReadByte(&ctx), 0xAB);
  // The read before this left the position at 6, so a move of -2 gives 4. Moves are relative and
  // may go backwards.
  MoveRecordPointer(&ctx, -2);
  EXPECT_EQ(ctx.position, 4u);
  ResetRecordPointer(&ctx);
  EXPECT_EQ(ctx.position, 0u);
  SetRecordPointer(&ctx, 5);
  SetRecordReadingType(&ctx, CH2_READ_VECTOR);
  EXPECT_EQ(ch2_ReadByte(&ctx), 0xAB);  // the base map ignores the reading type
}

TEST(FindRecord, PassesDeletedFollowsLinksAndEnds)
{
  RecordWriter w = ChartStart();
  w.record(6, Bytes().u32(1).b, 1, false);  // deleted record of the wanted type
  uint32_t jump = w.link(0);                // link forward, patched below
  w.record(8, Bytes().u32(0).b, 1);         // skipped by the link
  // The link lands on a record of type 5, not on the wanted one, so the search has to go on from
  // the target as it does from the start of the file.
  uint32_t target = w.here();
  w.record(5, Bytes().u8(0).b, 1);
  w.record(6, Bytes().u32(0x1234).b, 1);  // the valid one
  w.link(chartwriter::NONE);
  w.patch32(jump, target);
  LoadAsBaseMap(w.bytes);

  RecordContext ctx;
  SetRecordContext(&ctx, 0, 0);
  ASSERT_EQ(FindRecord(&ctx, 6), 6u);
  // The value tells the two type 6 records apart: 1 would mean that the deleted one had been
  // returned.
  EXPECT_EQ(ch2_ReadLong(&ctx), 0x1234u);
  SetRecordContext(&ctx, 0, 0);
  EXPECT_EQ(FindRecord(&ctx, 8), 0u);  // jumped over, then the chain ends
  // An end link is a regular end. "Not found" leaves the fault at 0, which lets callers tell it
  // from the broken chains of the next test.
  EXPECT_EQ(ctx.fault, 0u);
}

// Bad card data: every walk ends, with the cursor marked.
TEST(FindRecord, MalformedChainsEndWithAFault)
{
  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    RecordWriter w = ChartStart();
    uint32_t loop = w.here();
    uint32_t at = w.link(0);
    w.patch32(at, loop);  // a link to itself
    cases.push_back({"link to itself", w.bytes});
  }
  {
    RecordWriter w = ChartStart();
    // Here the walk passes a real record between jumps, so comparing a link only with its own
    // position would not catch this cycle.
    uint32_t back = w.here();
    w.record(40, Bytes().u32(0).b, 1);
    uint32_t at = w.link(0);
    w.patch32(at, back);  // backward link: a cycle through two records
    cases.push_back({"backward link cycle", w.bytes});
  }
  {
    RecordWriter w = ChartStart();
    w.link(0x7FFFFFF0);
    cases.push_back({"link out of the file", w.bytes});
  }
  {
    RecordWriter w = ChartStart();
    w.record(40, std::vector<uint8_t>(100, 1), 2);
    // The length field still promises 100 data bytes while only 50 remain, so the end of the
    // record lies past the end of the image.
    w.bytes.resize(w.bytes.size() - 50);
    cases.push_back({"truncated record", w.bytes});
  }
  {
    RecordWriter w = ChartStart();
    w.record(40, Bytes().u32(0).b, 1);
    w.bytes.push_back(0x28);  // a header cut after one byte
    cases.push_back({"truncated header", w.bytes});
  }
  {
    RecordWriter w = ChartStart();
    w.record(40, Bytes().u32(0).b, 1);  // runs to the end without an end link
    cases.push_back({"no end link", w.bytes});
  }
  {
    RecordWriter w = ChartStart();
    // Offset 0 holds the chart-information record, so following such a link would lead the walk
    // round to the same zeros again.
    w.bytes.resize(w.bytes.size() + 64, 0);  // zeros: a link to offset 0
    cases.push_back({"zero filled tail", w.bytes});
  }
  for (const Case &c : cases) {
    LoadAsBaseMap(c.bytes);
    RecordContext ctx;
    SetRecordContext(&ctx, 0, 0);
    // None of the cases contains a type 6 record, so 0 is the right answer throughout and only the
    // fault flag shows that the chain was broken.
    EXPECT_EQ(FindRecord(&ctx, 6), 0u) << c.what;
    EXPECT_EQ(ctx.fault, 1u) << c.what;
    ChartInfo info;
    // The chart information itself is still readable from the good first record.
    EXPECT_EQ(ch2_ChartInfo(0, &info), QMX_SUCCESS) << c.what;
    SerrindexDirectory dir;
    // The directory search meets the same broken chain and reports an absent directory, not a
    // separate status for the fault.
    EXPECT_EQ(ch2_LoadSerrindexDirectory(0, &dir), CH2_NO_SERRINDEX) << c.what;
  }
}

TEST(ChartInfo, FieldsAndDates)
{
  ChartSpec spec;
  spec.kind = 0;
  spec.nameTextId = 321;
  spec.secondTitleTextId = 654;
  // Bit 15 has to be set for the product to count, and it is not part of the id: 0x8002 gives 2,
  // while a plain 3 further down is refused.
  spec.product = 0x8002;
  spec.editionDate = "20110704";
  spec.updateDate = "20121231";
  spec.horizontalDatum = 3;
  spec.verticalDatumTextId = 77;
  LoadAsBaseMap(chartwriter::BuildChart(spec));

  ChartInfo info;
  ASSERT_EQ(ch2_ChartInfo(0, &info), QMX_SUCCESS);
  EXPECT_EQ(info.kind, 0);
  EXPECT_EQ(info.nameTextId, 321);
  EXPECT_EQ(info.secondTitleTextId, 654);
  EXPECT_STREQ(info.editionDate, "20110704");
  EXPECT_STREQ(info.updateDate, "20121231");
  EXPECT_EQ(info.horizontalDatum, 3);
  EXPECT_EQ(info.verticalDatumTextId, 77);
  // The starting value 9 differs from the expected id, so the check proves that the call wrote it.
  // The refused call later must leave the 2 in place.
  uint16_t id = 9;
  EXPECT_EQ(ch2_GetProdSpecID(&info, &id), QMX_SUCCESS);
  EXPECT_EQ(id, 2);
  info.product = 3;
  EXPECT_EQ(ch2_GetProdSpecID(&info, &id), CH2_NO_CHART_INFO);
  EXPECT_EQ(id, 2);
  // Starting from 5 shows that the flag is set to 0 even when the status says there is nothing to
  // report.
  uint32_t flag = 5;
  EXPECT_EQ(ch2_GetProdSpecCSPresence(&info, &flag), CH2_NO_PRODSPEC_CS);
  EXPECT_EQ(flag, 0u);
}

TEST(ChartInfo, LengthLimitSignatureAndDeletedFirstRecord)
{
  ChartSpec spec;
  // 130 data bytes are the shortest record accepted; 129 just below must fail with its own status,
  // not with the one for a missing record.
  spec.infoLength = 130;
  LoadAsBaseMap(chartwriter::BuildChart(spec));
  ChartInfo info;
  EXPECT_EQ(ch2_ChartInfo(0, &info), QMX_SUCCESS);

  spec.infoLength = 129;
  LoadAsBaseMap(chartwriter::BuildChart(spec));
  EXPECT_EQ(ch2_ChartInfo(0, &info), CH2_ERR_SHORT_INFO);

  std::vector<uint8_t> bad = chartwriter::BuildChart(ChartSpec());
  // Two header bytes and two length bytes come first, so offset 4 is the first data byte, where
  // the signature starts.
  bad[4] = 0xAC;  // signature changed
  LoadAsBaseMap(bad);
  uint32_t kind;
  SerrindexDirectory dir;
  EXPECT_EQ(ch2_ChartPresence(0), CH2_NOT_A_CHART);
  EXPECT_EQ(ch2_ChartInfo(0, &info), CH2_NOT_A_CHART);
  EXPECT_EQ(ch2_GetChartType(0, &kind), CH2_NOT_A_CHART);
  EXPECT_EQ(ch2_LoadSerrindexDirectory(0, &dir), CH2_NOT_A_CHART);

  // A deleted first record: the next chart-information record is used.
  RecordWriter w;
  w.record(16, chartwriter::ChartInfoData(ChartSpec()), 2, false);
  // Only the second record gets this name id, so the result shows which of the two was read.
  ChartSpec second;
  second.nameTextId = 99;
  w.record(16, chartwriter::ChartInfoData(second), 2);
  w.link(chartwriter::NONE);
  LoadAsBaseMap(w.bytes);
  ASSERT_EQ(ch2_ChartInfo(0, &info), QMX_SUCCESS);
  EXPECT_EQ(info.nameTextId, 99);

  // A valid first record of another type is no chart information.
  RecordWriter v;
  // The presence test looks at the signature and accepts this record, whereas the readers of
  // information and kind also need the right record type. Those two report the lack of it with
  // different statuses.
  v.record(4, Bytes().u32(chartwriter::SIGNATURE).zeros(200).b, 2);
  v.link(chartwriter::NONE);
  LoadAsBaseMap(v.bytes);
  EXPECT_EQ(ch2_ChartPresence(0), QMX_SUCCESS);
  EXPECT_EQ(ch2_ChartInfo(0, &info), CH2_NO_CHART_INFO);
  EXPECT_EQ(ch2_GetChartType(0, &kind), CH2_ERR_NO_RECORD);
}

TEST(ChartKind, KindBytes)
{
  struct Case {
    uint8_t byte;
    uint32_t kind;
    QMX_Status status;
  } cases[] = {{0x00, CH2_KIND_CHART, QMX_SUCCESS},
               {0x20, CH2_KIND_6, QMX_SUCCESS},
               {0x80, CH2_KIND_7, QMX_SUCCESS},
               {0x01, CH2_KIND_UNKNOWN, CH2_ERR_CHART_KIND}};
  for (const Case &c : cases) {
    ChartSpec spec;
    spec.kind = c.byte;
    LoadAsBaseMap(chartwriter::BuildChart(spec));
    // 99 is a marker: the output must be overwritten for an unknown kind byte as well, with
    // CH2_KIND_UNKNOWN.
    uint32_t kind = 99;
    EXPECT_EQ(ch2_GetChartType(0, &kind), c.status) << int(c.byte);
    EXPECT_EQ(kind, c.kind) << int(c.byte);
  }
}

TEST(SerrindexDirectory, AddressesInOrderThenEnd)
{
  ChartSpec spec;
  spec.withSerrindex = true;
  spec.serrindexAddresses = {0x100, 0x200, 0x300};
  LoadAsBaseMap(chartwriter::BuildChart(spec));
  SerrindexDirectory dir;
  ASSERT_EQ(ch2_LoadSerrindexDirectory(0, &dir), QMX_SUCCESS);
  uint32_t a;
  // A last argument of 1 starts again at the first address and 0 goes on to the next, so the
  // directory itself keeps the place between calls.
  EXPECT_EQ(ch2_GetSerrindexAddress(&dir, &a, 1), QMX_SUCCESS);
  EXPECT_EQ(a, 0x100u);
  EXPECT_EQ(ch2_GetSerrindexAddress(&dir, &a, 0), QMX_SUCCESS);
  EXPECT_EQ(a, 0x200u);
  EXPECT_EQ(ch2_GetSerrindexAddress(&dir, &a, 0), QMX_SUCCESS);
  EXPECT_EQ(a, 0x300u);
  EXPECT_EQ(ch2_GetSerrindexAddress(&dir, &a, 0), CH2_SERRINDEX_END);
  // At the end the address is overwritten with all ones, so the last valid one cannot be used
  // twice by mistake.
  EXPECT_EQ(a, 0xFFFFFFFFu);
  EXPECT_EQ(ch2_GetSerrindexAddress(&dir, &a, 1), QMX_SUCCESS);
  EXPECT_EQ(a, 0x100u);

  // The same directory object is loaded again from a chart without one. It must lose its earlier
  // addresses: chart becomes -1 and later address calls are refused.
  LoadAsBaseMap(chartwriter::BuildChart(ChartSpec()));
  EXPECT_EQ(ch2_LoadSerrindexDirectory(0, &dir), CH2_NO_SERRINDEX);
  EXPECT_EQ(dir.chart, -1);
  EXPECT_EQ(ch2_GetSerrindexAddress(&dir, &a, 1), CH2_NO_SERRINDEX);
}
