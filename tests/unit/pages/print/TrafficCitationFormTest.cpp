// The traffic citation form: its four pages as whole scripts, each field's position and
// bytes, the sample values' forms and lengths, and the inline image runs.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestBytes.h"
#include "pages/print/CitationImages.h"
#include "pages/print/TrafficCitationForm.h"
#include "printer-bytes/Pcx.h"

namespace {

using testbytes::Ascii;
using testbytes::B;
using testbytes::Bytes;
using testbytes::Cat;
using testbytes::Hex;
using Page = TrafficCitationForm::Page;

// The number of sends from a page's start up to its title's position; ReadPage splits them off as
// the head.
constexpr std::size_t kHeadSends = 7;

// A field as it went out: ESC O x y, then a text send or an image handed over byte by byte
// (the bytes joined here).
struct SentField {
  // Position as decoded from the little-endian x and y bytes of the ESC O send.
  int x = 0;
  int y = 0;
  Bytes bytes;
  // Set when the field went out as an image command one byte per send rather than as one text
  // send.
  bool image = false;
};

struct SentPage {
  std::vector<Bytes> head;  // the seven sends before the title
  std::vector<SentField> fields;
  // Sends between the title and the next position, compared against PageCase::between.
  std::vector<Bytes> between;  // size resets after the title
  std::vector<Bytes> end;      // after the last field
};

// Flattens a script into its send payloads, failing the test on any non-send step, since the
// readers below assume every step is a send.
std::vector<Bytes> Sends(const SendScript& script) {
  std::vector<Bytes> sends;
  for (const SendStep& step : script.Steps()) {
    EXPECT_EQ(step.kind, SendStep::Kind::Send);
    sends.push_back(step.bytes);
  }
  return sends;
}

// A position send is exactly six bytes, ESC O followed by x and y as two little-endian 16-bit
// values.
bool IsPosition(const Bytes& send) { return send.size() == 6 && send[0] == 0x1B && send[1] == 0x4F; }

// Reads up to `count` fields from `at`: a position, then either one text send, or an image
// command handed over one byte per send, as long as its PCX header says.
std::vector<SentField> ReadFields(const std::vector<Bytes>& sends, std::size_t& at, std::size_t count) {
  // The image command's opening bytes; the PCX header follows them, and both together are read
  // before the data length is known.
  const Bytes imageStart = B({0x1B, 0x66, 0xFF});
  // Bytes needed before the header can be parsed: the three command bytes plus the PCX header.
  const std::size_t imageHead = imageStart.size() + pb::kPcxHeaderBytes;
  std::vector<SentField> fields;
  // Stops at the first send that is not a position, so callers can take what follows as non-field
  // sends.
  while (fields.size() < count && at < sends.size() && IsPosition(sends[at])) {
    SentField field;
    // Low byte first: the first field's position send 1B 4F 48 00 10 00 gives x 0x48 = 72 and y
    // 0x10 = 16.
    field.x = sends[at][2] | sends[at][3] << 8;
    field.y = sends[at][4] | sends[at][5] << 8;
    ++at;
    // Text is assumed unless the send after the position is a lone ESC byte and enough sends
    // remain to hold a full image header; image bytes arrive one per send, so the first of them is
    // that single ESC.
    if (sends.size() - at < imageHead || sends[at] != B({0x1B})) {
      field.bytes = sends[at++];
      fields.push_back(field);
      continue;
    }
    field.image = true;
    // Each image send must be exactly one byte; its byte is appended and the reader moves on.
    const auto takeByte = [&] {
      EXPECT_EQ(sends[at].size(), 1u) << "image send " << field.bytes.size();
      field.bytes.push_back(sends[at++][0]);
    };
    while (field.bytes.size() < imageHead) takeByte();
    // The joined bytes must start with ESC f FF before the header after them is trusted.
    EXPECT_EQ(Bytes(field.bytes.begin(), field.bytes.begin() + 3), imageStart);
    const std::span<const uint8_t> header(field.bytes.data() + imageStart.size(), pb::kPcxHeaderBytes);
    // DataBytes gives the data length the header announces; the scan below uses it to tell when
    // the image is whole.
    const std::size_t target = pb::ReadPcxHeader(header.first<pb::kPcxHeaderBytes>()).DataBytes();
    // Keeps taking single-byte sends until ScanPcxData reports the data after the header complete
    // for that length, or the sends run out.
    while (at < sends.size() && !pb::ScanPcxData(std::span(field.bytes).subspan(imageHead), target).complete)
      takeByte();
    fields.push_back(field);
  }
  return fields;
}

// Splits one page's sends into head, title, between, the remaining fields and end, in the order
// the page sends them.
SentPage ReadPage(Page page) {
  const std::vector<Bytes> sends = Sends(TrafficCitationForm::PageScript(page));
  SentPage sent;
  std::size_t at = 0;
  // The head is always the first seven sends; it is not checked for positions.
  sent.head.assign(sends.begin(), sends.begin() + kHeadSends);
  at = kHeadSends;
  // Only the title is read here, because the size resets between it and the next field are not
  // fields.
  sent.fields = ReadFields(sends, at, 1);
  while (at < sends.size() && !IsPosition(sends[at])) sent.between.push_back(sends[at++]);
  // sends.size() only serves as an upper bound; reading really stops at the first non-position
  // send.
  const std::vector<SentField> rest = ReadFields(sends, at, sends.size());
  sent.fields.insert(sent.fields.end(), rest.begin(), rest.end());
  // Everything left after the last field is the page end, for example the single 0C on page A.
  sent.end.assign(sends.begin() + static_cast<std::ptrdiff_t>(at), sends.end());
  return sent;
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(TrafficCitationForm, JobCounts) {
  const SendScript script = TrafficCitationForm::Script();
  EXPECT_EQ(script.PauseMs(), 0u);
  // 244 whole sends plus 3358 one-byte image sends; the loop below rebuilds both counts page by
  // page.
  EXPECT_EQ(script.SendCount(), 244u + 3358u);
  SendScript pages;
  std::size_t wholeSends = 0, imageSends = 0;
  // Appending the pages in A, B, C, D order must give the whole job, so the job is just these four
  // pages with no pauses.
  for (Page page : {Page::A, Page::B, Page::C, Page::D}) {
    pages.Append(TrafficCitationForm::PageScript(page));
    const SentPage sent = ReadPage(page);
    // Head, between and end sends count one each, as do every position and every text field; image
    // fields add one send per byte.
    wholeSends += sent.head.size() + sent.between.size() + sent.end.size();
    for (const SentField& field : sent.fields) {
      ++wholeSends;  // the position
      if (field.image)
        imageSends += field.bytes.size();
      else
        ++wholeSends;
    }
  }
  EXPECT_EQ(script, pages);
  EXPECT_EQ(wholeSends, 244u);
  EXPECT_EQ(imageSends, 3358u);
}

// The eight sends are 2, 2, 10, 1, 3, 3, 3 and 6 bytes, 30 in all: page A's seven-send head, then
// its title's position.
TEST(TrafficCitationForm, FirstThirtyBytesAreEightSends) {
  const std::vector<Bytes> sends = Sends(TrafficCitationForm::Script());
  const std::vector<Bytes> expected = {B({0x1B, 0x40}),
                                       B({0x1B, 0x4C}),
                                       B({0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, 0x40, 0x02, 0x10, 0x04}),
                                       B({0x18}),
                                       B({0x1B, 0x66, 0x00}),
                                       B({0x1B, 0x21, 0x01}),
                                       B({0x1D, 0x21, 0x01}),
                                       B({0x1B, 0x4F, 0x48, 0x00, 0x10, 0x00})};
  // Guards the iterator arithmetic in the next line against a script shorter than eight sends.
  ASSERT_GE(sends.size(), expected.size());
  EXPECT_EQ(std::vector<Bytes>(sends.begin(), sends.begin() + 8), expected);
}

// One page's expected frame: area fills the last four bytes of the ESC W send, storedImage is the
// ESC f argument and titleSize the GS ! argument in the head.
struct PageCase {
  Page page;
  const char* name;
  Bytes area;
  uint8_t storedImage;
  uint8_t titleSize;
  std::vector<Bytes> between;
  std::vector<Bytes> end;
  // textFields plus imageFields must equal the number of fields ReadFields finds on the page.
  std::size_t textFields;
  std::size_t imageFields;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

const PageCase kPages[] = {
    {Page::A, "A", B({0x40, 0x02, 0x10, 0x04}), 0x00, 0x01, {B({0x1D, 0x21, 0x00})}, {B({0x0C})}, 30, 2},
    {Page::B, "B", B({0x40, 0x02, 0x8F, 0x02}), 0x01, 0x01, {B({0x1D, 0x21, 0x00})}, {B({0x0C})}, 27, 0},
    {Page::C,
     "C",
     B({0x40, 0x02, 0x8F, 0x02}),
     0x02,
     0x01,
     {B({0x1D, 0x21, 0x00})},
     {B({0x0C}), B({0x1B, 0x7A, 0x1B, 0x79})},
     25,
     0},
    {Page::D,
     "D",
     B({0x40, 0x02, 0xFF, 0x05}),
     0x03,
     0x11,
     {B({0x1D, 0x21, 0x00}), B({0x1B, 0x21, 0x00})},
     {B({0x0C}), B({0x1B, 0x7A, 0x1B, 0x79})},
     19,
     1},
};

class CitationPageTest : public ::testing::TestWithParam<PageCase> {};

// Checks the head byte for byte, the sends after the title and at the end, the text/image split,
// and that every field's x stays below 576.
TEST_P(CitationPageTest, HeadFieldsAndEnd) {
  const PageCase& c = GetParam();
  const SentPage sent = ReadPage(c.page);
  // The same seven sends as on every page, with only the area bytes, the ESC f argument and the
  // title size varying per page.
  const std::vector<Bytes> head = {B({0x1B, 0x40}),
                                   B({0x1B, 0x4C}),
                                   Cat({B({0x1B, 0x57, 0x00, 0x00, 0x00, 0x00}), c.area}),
                                   B({0x18}),
                                   B({0x1B, 0x66, c.storedImage}),
                                   B({0x1B, 0x21, 0x01}),
                                   B({0x1D, 0x21, c.titleSize})};
  EXPECT_EQ(sent.head, head);
  EXPECT_EQ(sent.between, c.between);
  EXPECT_EQ(sent.end, c.end);
  std::size_t images = 0;
  for (const SentField& field : sent.fields) images += field.image;
  EXPECT_EQ(images, c.imageFields);
  EXPECT_EQ(sent.fields.size() - images, c.textFields);
  for (const SentField& field : sent.fields) {
    EXPECT_LT(field.x, 576);
    // Image data is binary and may hold 0x3F, so only text fields are searched for '?'.
    if (field.image) continue;
    EXPECT_EQ(Text(field.bytes).find('?'), std::string::npos)
        << "a character CP949 lacks at (" << field.x << ", " << field.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, CitationPageTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& row) { return std::string(row.param.name); });

// Indexes are 0-based here, so a.fields[24] is row 25 of the form's table; sizes alone are checked
// for the long rows.
TEST(TrafficCitationForm, FixedTextsInCp949) {
  const SentPage a = ReadPage(Page::A);
  EXPECT_EQ(a.fields[0].bytes, B({0xB9, 0xFC, 0xC4, 0xA2, 0xB1, 0xDD, 0xB3, 0xB3, 0xBA, 0xCE, 0x20, 0xC5, 0xEB,
                                  0xB0, 0xED, 0xBC, 0xAD, 0x28, 0xBF, 0xEE, 0xC0, 0xFC, 0xC0, 0xDA, 0x29}))
      << Hex(a.fields[0].bytes);
  EXPECT_EQ(a.fields[6].bytes, B({0xB1, 0xDD, 0x20, 0x20, 0x20, 0x20, 0xBE, 0xD7}));  // 금, four blanks, 액
  EXPECT_EQ(a.fields[24].bytes.size(), 54u);
  EXPECT_EQ(a.fields[25].bytes.size(), 46u);
  const SentPage b = ReadPage(Page::B);
  EXPECT_EQ(b.fields[1].x, 160);
  EXPECT_EQ(b.fields[1].y, 44);
  EXPECT_EQ(b.fields[1].bytes, Ascii("Traffic Citation Fine Notice"));
  const SentPage d = ReadPage(Page::D);
  EXPECT_EQ(d.fields[0].bytes, B({0xC0, 0xBD, 0xC1, 0xD6, 0xBF, 0xEE, 0xC0, 0xFC, 0xB4, 0xDC,
                                  0xBC, 0xD3, 0xB0, 0xE1, 0xB0, 0xFA, 0xC5, 0xEB, 0xBA, 0xB8}));
  EXPECT_EQ(d.fields[6].bytes, B({0xC7, 0xF7, 0xC1, 0xDF, 0xBE, 0xCB, 0xC4, 0xDD, 0xB3, 0xF3, 0xB5, 0xB5, 0x20, 0x30,
                                  0x2E, 0x30, 0x35, 0x25}));
}

// The sample values: their form and byte length, and one value wherever the form repeats it.
struct SampleCase {
  // Names the gtest case and is printed through PrintTo.
  const char* name;
  Page page;
  // Converted with c.row - 1 before indexing the fields.
  std::size_t row;  // 1-based, as in the form's tables
  // The full byte length of the field, checked before the pattern.
  std::size_t bytes;
  const char* pattern;  // over the bytes; CP949 syllables as two bytes of A1 .. FE
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

// Every two-byte CP949 syllable in a pattern goes through this macro; it is undefined after the
// table so it does not leak into later code.
#define H "[\\xA1-\\xFE]{2}"
const SampleCase kSamples[] = {
    {"NoticeNumber", Page::A, 2, 23, "\\d{4}-\\d{4}-\\d-\\d{3}-\\d{5}-\\d"},
    {"OffenderName", Page::A, 15, 6, H H H},
    {"MaskedId", Page::A, 16, 13, "\\d{6}-\\*{6}"},
    {"Licence", Page::A, 17, 16, H H " \\d{2}-\\d{6}-\\d"},
    {"Mobile", Page::A, 18, 12, "\\d{3}-\\d{3}-\\d{4}"},
    {"StreetAddress", Page::A, 19, 26, ".*"},
    {"OffencePlace", Page::A, 21, 13, ".*"},
    {"VehiclePlate", Page::A, 22, 16, H H "\\d{2} " H " \\d{4}\\xC8\\xA3"},
    {"SignerName", Page::A, 24, 6, H H H},
    {"IssuingOffice", Page::A, 30, 10, ".*"},
    {"IssuingAgency", Page::B, 5, 6, ".*"},
    {"CollectingStation", Page::B, 9, 16, ".*"},
    {"ReceiptNumber", Page::B, 11, 6, "\\d{6}"},
    {"BankAccount", Page::B, 22, 38, ".* \\d{3}-\\d{3}-\\d{8}\\(01:00-22:50\\)"},
    {"BankShortName", Page::B, 26, 4, ".*"},
    {"District", Page::B, 27, 6, ".*"},
    {"EnforcementPlace", Page::D, 4, 21, ".*"},
    {"DrinkingPlace", Page::D, 10, 11, ".*"},
};
#undef H

class CitationSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CitationSampleTest, FormAndLength) {
  const SampleCase& c = GetParam();
  // at() makes a row beyond the page's field count throw and fail this case rather than read past
  // the end.
  const Bytes bytes = ReadPage(c.page).fields.at(c.row - 1).bytes;
  EXPECT_EQ(bytes.size(), c.bytes) << Hex(bytes);
  const std::string text = Text(bytes);
  // regex_match must cover the whole text, so ".*" cases check only the length.
  EXPECT_TRUE(std::regex_match(text, std::regex(c.pattern))) << Hex(bytes);
}

INSTANTIATE_TEST_SUITE_P(Samples, CitationSampleTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

// Row numbers are 1-based, as in SampleCase; the same value sits at different rows on each page
// because the pages' layouts differ.
TEST(TrafficCitationForm, RepeatedValuesAreTheSameOnEveryPage) {
  const SentPage a = ReadPage(Page::A), b = ReadPage(Page::B), c = ReadPage(Page::C), d = ReadPage(Page::D);
  const auto row = [](const SentPage& page, std::size_t n) { return page.fields.at(n - 1).bytes; };
  // Notice number and masked ID.
  for (const Bytes& same : {row(b, 3), row(c, 2), row(d, 2)}) EXPECT_EQ(same, row(a, 2));
  // The masked ID is row 16 on A, 21 on B, 20 on C and 15 on D.
  for (const Bytes& same : {row(b, 21), row(c, 20), row(d, 15)}) EXPECT_EQ(same, row(a, 16));
  // Page A's signer is the payer and the driver of the other pages; the offender differs.
  for (const Bytes& same : {row(b, 20), row(c, 19), row(d, 13), row(d, 19)}) EXPECT_EQ(same, row(a, 24));
  // The offender and signer must be different samples, otherwise the checks above would not tell
  // the two roles apart.
  EXPECT_NE(row(a, 15), row(a, 24));
  // Page D repeats page A's phone, address, plate and licence.
  EXPECT_EQ(row(d, 14), row(a, 18));
  EXPECT_EQ(row(d, 16), row(a, 19));
  EXPECT_EQ(row(d, 17), row(a, 22));
  EXPECT_EQ(row(d, 18), row(a, 17));
}

// Page C's fields must equal page B's after two rows are dropped, with only the last five
// positions moved.
TEST(TrafficCitationForm, PageCIsPageBWithoutTwoRowsAndWithItsOwnLastPositions) {
  std::vector<SentField> expected = ReadPage(Page::B).fields;
  // Erasing index 21 before index 1 keeps the bank account at its original index; the other order
  // would shift it to 20.
  expected.erase(expected.begin() + 21);  // the bank account (row 22)
  expected.erase(expected.begin() + 1);   // the English line (row 2)
  // The five positions that replace the tail of page B's field list.
  const std::pair<int, int> lastPositions[] = {{232, 400}, {276, 400}, {320, 400}, {136, 540}, {256, 540}};
  for (std::size_t i = 0; i < 5; ++i) {
    expected[expected.size() - 5 + i].x = lastPositions[i].first;
    expected[expected.size() - 5 + i].y = lastPositions[i].second;
  }
  const std::vector<SentField> fields = ReadPage(Page::C).fields;
  // A count mismatch stops here, before the loop indexes the expected list.
  ASSERT_EQ(fields.size(), expected.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].x, expected[i].x) << "field " << i;
    EXPECT_EQ(fields[i].y, expected[i].y) << "field " << i;
    EXPECT_EQ(fields[i].bytes, expected[i].bytes) << "field " << i;
  }
}

// Page A ends with the signature then the seal, and page D's last field is the signature again.
TEST(TrafficCitationForm, ImagesArePlacedAndSentWhole) {
  const Bytes signature = TrafficCitationForm::InlineImage(CitationImages::SignatureFile());
  const Bytes seal = TrafficCitationForm::InlineImage(CitationImages::SealFile());
  // Sizes of the whole image commands as InlineImage builds them from the image files.
  EXPECT_EQ(signature.size(), 1096u);
  EXPECT_EQ(seal.size(), 1166u);
  const SentPage a = ReadPage(Page::A), d = ReadPage(Page::D);
  // 30 text fields plus 2 images, as kPages gives for page A.
  ASSERT_EQ(a.fields.size(), 32u);
  EXPECT_EQ(std::make_tuple(a.fields[30].x, a.fields[30].y, a.fields[30].bytes), std::make_tuple(424, 752, signature));
  EXPECT_EQ(std::make_tuple(a.fields[31].x, a.fields[31].y, a.fields[31].bytes), std::make_tuple(496, 880, seal));
  ASSERT_EQ(d.fields.size(), 20u);
  EXPECT_EQ(std::make_tuple(d.fields[19].x, d.fields[19].y, d.fields[19].bytes), std::make_tuple(384, 1099, signature));
  // Page D's rows 9 and 10 go out in that order although row 10 stands higher.
  EXPECT_EQ(d.fields[8].y, 530);
  // Together with the line above, shows that fields are taken in send order and not sorted by y.
  EXPECT_EQ(d.fields[9].y, 482);
}

// The job's last sends are page D's signature position, its image bytes one per send, then page
// D's two end sends.
TEST(TrafficCitationForm, JobEndsWithTheSignatureByteByByteThenThePageEnd) {
  const std::vector<Bytes> sends = Sends(TrafficCitationForm::Script());
  const Bytes signature = TrafficCitationForm::InlineImage(CitationImages::SignatureFile());
  ASSERT_GE(sends.size(), signature.size() + 2);
  // Index of the first signature byte: counted back from the end past the two end sends and the
  // whole image.
  const std::size_t first = sends.size() - 2 - signature.size();
  EXPECT_EQ(sends[first - 1], B({0x1B, 0x4F, 0x80, 0x01, 0x4B, 0x04}));  // x 384, y 1099
  // ASSERT stops at the first wrong byte instead of reporting up to a thousand failures.
  for (std::size_t i = 0; i < signature.size(); ++i) ASSERT_EQ(sends[first + i], B({signature[i]})) << "byte " << i;
  EXPECT_EQ(sends[sends.size() - 2], B({0x0C}));
  EXPECT_EQ(sends.back(), B({0x1B, 0x7A, 0x1B, 0x79}));
}

}  // namespace
