// Decoder: every command family as a stream of bytes, the checks it reports, unknown bytes,
// and the rule that a stream decodes the same however it is cut into pieces.

#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "vp/Decoder.h"

namespace vptest {
using namespace testbytes;
namespace {

using vp::Decoder;
using vp::Token;
using vp::TokenKind;

// Short aliases keep each expected token on one table row.
constexpr TokenKind kCmd = TokenKind::kCommand;
constexpr TokenKind kText = TokenKind::kText;
constexpr TokenKind kFrame = TokenKind::kProtocolFrame;
constexpr TokenKind kCard = TokenKind::kCardFrame;
constexpr TokenKind kUnknown = TokenKind::kUnknown;

// Same reference decoding as in the command tests: one Feed for the whole stream, then Finish for
// whatever is still open.
std::vector<Token> DecodeAll(const Bytes& bytes) {
  Decoder d;
  std::vector<Token> out = d.Feed(bytes);
  for (Token& t : d.Finish()) out.push_back(std::move(t));
  return out;
}

// Feeds consecutive pieces of the given sizes, then the rest of the stream in one more Feed, then
// Finish. The sizes must not add up past bytes.size(), since subspan past the end is undefined; an
// empty list is a single Feed like DecodeAll, and {cut} splits the stream in two at cut.
std::vector<Token> DecodeInPieces(const Bytes& bytes, const std::vector<std::size_t>& piece_sizes) {
  Decoder d;
  std::vector<Token> out;
  std::size_t at = 0;
  for (std::size_t size : piece_sizes) {
    for (Token& t : d.Feed(std::span(bytes).subspan(at, size))) out.push_back(std::move(t));
    at += size;
  }
  // Empty when the sizes already cover the whole stream.
  for (Token& t : d.Feed(std::span(bytes).subspan(at))) out.push_back(std::move(t));
  for (Token& t : d.Finish()) out.push_back(std::move(t));
  return out;
}

// One expected token: kind, mnemonic and length; ok defaults to true, so only failing tokens name
// a fourth field.
struct Want {
  TokenKind kind;
  std::string mnemonic;
  std::size_t size;
  bool ok = true;
};

// Checks the count first and, on a mismatch, lists every decoded token so the whole decoding is
// visible; then compares each token's fields and requires offsets to run back to back from 0, so
// the tokens follow one another with no gap or overlap.
void ExpectTokens(const std::vector<Token>& got, const std::vector<Want>& want) {
  ASSERT_EQ(got.size(), want.size()) << [&] {
    std::string all;
    for (const Token& t : got) all += vp::FormatTokenLine(t) + "\n";
    return all;
  }();
  std::size_t offset = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("token " + std::to_string(i) + ": " + vp::FormatTokenLine(got[i]));
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].mnemonic, want[i].mnemonic);
    EXPECT_EQ(got[i].raw.size(), want[i].size);
    EXPECT_EQ(got[i].ok, want[i].ok) << got[i].problem;
    EXPECT_EQ(got[i].offset, offset);
    offset += got[i].raw.size();
  }
}

// The compressed raster line of the Latin form: five times 8E and the pair seven times, then
// 82 and the pair once; 78 bytes that expand to 72.
Bytes PatternLine(uint8_t a, uint8_t b) {
  Bytes line;
  for (int i = 0; i < 5; ++i) line = Cat({line, B({0x8E}), Repeat(B({a, b}), 7)});
  return Cat({line, B({0x82, a, b})});
}

// Head for one raster line; its five bytes plus a 78-byte line give the 83-byte token in
// RasterLines, and plus a ten-byte band the 15-byte one.
const Bytes kRasterHead = B({0x1B, 0x58, 0x33, 0x48, 0x01});
// Ten bytes that decode with no problem in RasterLines; short_band and long_band below differ from
// it only in the ninth byte.
const Bytes kBlackBand = B({0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCC, 0xFF});

// An inline image as the citation form sends it: 1B 66 FF, a 160 x 80 one-bit PCX file with
// 20 bytes per line, 1096 bytes in all. 43 rows of literal bytes, one row whose 13 bytes of
// C0 and above need a run of one each, and 36 rows that are a single run.
Bytes SignatureImage() {
  // The 128-byte PCX header, zeroed first so every field not set below is 0.
  Bytes header(128, 0x00);
  // The extents are stored as last indices, 159 and 79, which is how the header gives 160 x 80
  // dots; the resolution pair 72, 72 follows.
  const Bytes head = B({0x0A, 0x05, 0x01, 0x01, 0, 0, 0, 0, 159, 0, 79, 0, 72, 0, 72, 0});
  std::copy(head.begin(), head.end(), header.begin());
  // Sixteen three-byte palette entries from offset 16, the three bytes of each entry equal,
  // counting down from 15 to 0.
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) header[16 + 3 * i + c] = static_cast<uint8_t>(15 - i);
  }
  header[65] = 1;   // planes
  header[66] = 20;  // bytes per line
  header[68] = 1;   // palette type
  Bytes data;
  // (row * 7 + i) % 0xC0 keeps every byte below C0, so in PCX each one stands for itself; the 43
  // rows give 860 bytes.
  for (int row = 0; row < 43; ++row) {
    for (int i = 0; i < 20; ++i) data.push_back(static_cast<uint8_t>((row * 7 + i) % 0xC0));
  }
  // One row of 20 decoded bytes: the first 13 are C0 + i, each sent as C1 and the byte (26 bytes),
  // the other 7 as plain 3C, 33 bytes in all.
  for (int i = 0; i < 20; ++i) {
    if (i < 13) {
      data.insert(data.end(), {0xC1, static_cast<uint8_t>(0xC0 + i)});
    } else {
      data.push_back(0x3C);
    }
  }
  // 36 rows each sent as D4 FF: the low six bits of D4 give a count of 20, one full line of FF.
  // The data total 860 + 33 + 72 = 965, and with the 3-byte prefix and 128-byte header that is the
  // 1096 the InlineImage row expects.
  for (int row = 0; row < 36; ++row) data.insert(data.end(), {0xD4, 0xFF});
  // The 1B 66 FF prefix is what the decoder names ESC f 255.
  return Cat({B({0x1B, 0x66, 0xFF}), header, data});
}

// One stream and the full list of tokens it must decode to, in order.
struct StreamCase {
  const char* name;
  Bytes stream;
  std::vector<Want> want;
};

// A 12-byte frame whose payload the TextAB case expects to be "AB"; DoubleByteC0 also appends it
// after double-byte text.
const Bytes kProtocolAB = B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x41, 0x42, 0x41, 0x42, 0xC1});

// Each row lists every token, so the sizes must add up to the stream: in PageModeCopy the 15-byte
// head gives 2 + 2 + 10 + 1, and the two texts of 5 and 18 show that a text token ends after its
// line feed. In Code128WithCountedData the count 0C takes 12 bytes after the 4-byte head, 16,
// leaving three line feeds as text; in the next row the count 0D takes one line feed more.
const StreamCase kStreams[] = {
    {"PageModeCopy",
     Cat({B({0x1B, 0x40, 0x1B, 0x4C, 0x1B, 0x57, 0, 0, 0, 0, 0x40, 0x03, 0x96, 0x00, 0x18}), Ascii("ABC\r\n"),
          Ascii("Repeat==========>>"), B({0x1B, 0x4F, 0x90, 0x01, 0x96, 0x00}), Ascii("1\r\n"),
          B({0x1B, 0x0C, 0x1B, 0x53})}),
     {{kCmd, "ESC @", 2},
      {kCmd, "ESC L", 2},
      {kCmd, "ESC W", 10},
      {kCmd, "CAN", 1},
      {kText, "text", 5},
      {kText, "text", 18},
      {kCmd, "ESC O", 6},
      {kText, "text", 3},
      {kCmd, "ESC FF", 2},
      {kCmd, "ESC S", 2}}},
    {"TextModeAndCuts",
     B({0x1B, 0x40, 0x1D, 0x50, 0xB4, 0xB4, 0x1B, 0x53, 0x1D, 0x56, 0x00, 0x1D, 0x56, 0x01}),
     {{kCmd, "ESC @", 2}, {kCmd, "GS P", 4}, {kCmd, "ESC S", 2}, {kCmd, "GS V 0", 3}, {kCmd, "GS V 1", 3}}},
    {"FontSizeTableAndMacro",
     B({0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x06, 0x00, 0x1B, 0x21, 0x02,
        0x1B, 0x74, 0xFF, 0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x00, 0x00}),
     {{kCmd, "ESC FS +", 7}, {kCmd, "ESC ! 2", 3}, {kCmd, "ESC t 255", 3}, {kCmd, "ESC FS +", 7}}},
    {"TrueTypeFontAndText",
     Cat({B({0x1B, 0x67}), Ascii("FMKTTFL.ttf"),
          B({0x00, 0x1B, 0x67, 0x55, 0x28, 0x28, 0x00, 0x31, 0x00, 0x32, 0x00, 0x00, 0x0A}), Ascii("\r\n")}),
     {{kCmd, "ESC g", 14}, {kCmd, "ESC g U", 12}, {kText, "text", 2}}},
    {"StoredLogos",
     B({0x1B, 0x53, 0x1B, 0x66, 0x00, 0x0C, 0x0A, 0x1B, 0x66, 0x01, 0x0C, 0x0A}),
     {{kCmd, "ESC S", 2},
      {kCmd, "ESC f 0", 3},
      {kCmd, "FF", 1},
      {kText, "text", 1},
      {kCmd, "ESC f 1", 3},
      {kCmd, "FF", 1},
      {kText, "text", 1}}},
    {"Code128WithCountedData",
     Cat({B({0x1D, 0x77, 0x02, 0x1D, 0x68, 0x44, 0x1D, 0x48, 0x01, 0x1D, 0x6B, 0x49, 0x0C}), Ascii("0019A5C0FFEE"),
          B({0x0A, 0x0A, 0x0A})}),
     {{kCmd, "GS w 2", 3},
      {kCmd, "GS h 68", 3},
      {kCmd, "GS H 1", 3},
      {kCmd, "GS k I", 16},
      {kText, "text", 1},
      {kText, "text", 1},
      {kText, "text", 1}}},
    // The serial-ID barcode announces 13 bytes for a 12-character ID: the first LF is data.
    {"Code128CountTakesTheLineFeed",
     Cat({B({0x1D, 0x6B, 0x49, 0x0D}), Ascii("QD4700012345"), B({0x0A, 0x0A, 0x0A})}),
     {{kCmd, "GS k I", 17}, {kText, "text", 1}, {kText, "text", 1}}},
    {"DataBarAndMaxiCode",
     Cat({B({0x1D, 0x68, 0x50, 0x1D, 0x31, 0x06, 0x04}), Ascii("[01]90012345678908[3103]012233[15]991231"),
          B({0x00, 0x0C, 0x1D, 0x5A, 0x05, 0x1B, 0x5A, 0x04, 0x4D, 0x03, 0x0E, 0x00}), Ascii("QD47HOSTSAMPLE"),
          B({0x0C})}),
     {{kCmd, "GS h 80", 3},
      {kCmd, "GS 1", 45},
      {kCmd, "FF", 1},
      {kCmd, "GS Z 5", 3},
      {kCmd, "ESC Z", 21},
      {kCmd, "FF", 1}}},
    {"SensorCommands",
     B({0x1B, 0x76, 0x1B, 0x47, 0x00, 0x1B, 0x47, 0x01, 0x1B, 0x7A, 0x1B, 0x79, 0x1B, 0x00,
        0x41, 0x1B, 0x00, 0x3F, 0x32, 0x1B, 0x00, 0x50, 0x08, 0x1B, 0x50, 0xF4, 0x01}),
     {{kCmd, "ESC v", 2},
      {kCmd, "ESC G 0", 3},
      {kCmd, "ESC G 1", 3},
      {kCmd, "ESC z ESC y", 4},
      {kCmd, "ESC NUL A", 3},
      {kCmd, "ESC NUL ? 2", 4},
      {kCmd, "ESC NUL P 8", 4},
      {kCmd, "ESC P", 4}}},
    {"MagneticStripe",
     B({0x1B, 0x4D, 0x43, 0x1B, 0x4D, 0x47, 0x1B, 0x4D, 0x58, 0x04}),
     {{kCmd, "ESC M C", 3}, {kCmd, "ESC M G", 3}, {kCmd, "ESC M X", 3}, {kCmd, "EOT", 1}}},
    {"SmartCardSession",
     B({0x1B, 0x4E, 0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0, 0xC0, 0xAA, 0xC0, 0xC0, 0x33,
        0x62, 0x00, 0x01, 0x03, 0xD2, 0xA5, 0xC0, 0xC0, 0xAA, 0xC0, 0x7E, 0x04, 0x7E}),
     {{kCmd, "ESC N", 2},
      {kCard, "card frame", 7},
      {kCard, "card frame", 3},
      {kCard, "card frame", 9},
      {kCard, "card frame", 3},
      {kCmd, "~ EOT ~", 3}}},
    // Without ESC N a card command is still a card frame: C0 33 cannot be text.
    {"CardCommandWithoutCardMode",
     B({0xC0, 0x33, 0x63, 0x00, 0x00, 0x27, 0xC0, 0xC0, 0xAA, 0xC0}),
     {{kCard, "card frame", 7}, {kCard, "card frame", 3}}},
    {"ModeSettingText",
     Cat({B({0x1B, 0x72}), Ascii("2,057600,8,N,1,0,0,0,1"), B({0x1B, 0x72}), Ascii("2,057600,8,X,1,0,0,0,1")}),
     {{kCmd, "ESC r", 24}, {kCmd, "ESC r", 24, false}}},
    {"DeviceQueriesSpeedDrawer",
     B({0x1B, 0x7E, 0x33, 0x1B, 0x04, 0x02, 0x1D, 0x7E, 0x05, 0x1B, 0x70, 0x00, 0x50, 0x50}),
     {{kCmd, "ESC ~ 3", 3}, {kCmd, "ESC EOT STX", 3}, {kCmd, "GS ~ 5", 3}, {kCmd, "ESC p", 5}}},
    // UTF-8 after ESC t 255: the multi-byte letters go through as double-byte pairs.
    {"VietnamHeader",
     Cat({B({0x1B, 0x40, 0x1B, 0x74, 0xFF, 0x1B, 0x61, 0x01, 0x1B, 0x00, 0x62, 0x01, 0x0A}),
          B({0x54, 0x48, 0xC3, 0x94, 0x4E, 0x47, 0x20, 0x42, 0xC3, 0x81, 0x4F, 0x0A}),
          Cat({Ascii("\xC4\x90TT\t"), Ascii("TT\n")}), B({0x1B, 0x00, 0x69, 0x00})}),
     {{kCmd, "ESC @", 2},
      {kCmd, "ESC t 255", 3},
      {kCmd, "ESC a 1", 3},
      {kCmd, "ESC NUL b 1", 4},
      {kText, "text DBCS", 1},
      {kText, "text DBCS", 12},
      {kText, "text DBCS", 8},
      {kCmd, "ESC NUL i 0", 4}}},
    // Trail bytes 7E and C0 belong to their lead byte; ESC t 0 returns to single-byte text.
    {"DoubleByteTrailBytes",
     B({0x1B, 0x74, 0xFF, 0x81, 0xC0, 0x81, 0x7E, 0x04, 0x9F, 0xFC, 0x0A, 0x1B, 0x74, 0x00, 0x81, 0x7E, 0x04, 0x7E}),
     {{kCmd, "ESC t 255", 3},
      {kText, "text DBCS", 4},
      {kCmd, "EOT", 1},
      {kText, "text DBCS", 3},
      {kCmd, "ESC t 0", 3},
      {kText, "text", 1},
      {kCmd, "~ EOT ~", 3}}},
    // In double-byte mode C0 44 is a character unless a frame header follows.
    {"DoubleByteC0",
     Cat({B({0x1B, 0x74, 0xFF, 0xC0, 0x44, 0xC0, 0x45, 0x0A}), kProtocolAB}),
     {{kCmd, "ESC t 255", 3}, {kText, "text DBCS", 5}, {kFrame, "frame D1", 12}}},
    // CP949 text holds C0 as a lead byte (C0 DA); only C0 'D', C0 33 and C0 AA C0 open frames.
    {"KoreanTextWithC0", B({0xB0, 0xA1, 0xC0, 0xDA, 0xC0, 0xAA, 0xB0, 0xA1, 0x0D, 0x0A}), {{kText, "text", 10}}},
    {"CodeTableCells",
     B({0x20, 0x7E, 0x20, 0x7F, 0x20, 0xC0, 0x20, 0xC1, 0x20, 0xFF, 0x20, 0x00, 0x0A, 0x0A}),
     {{kText, "text", 11}, {kCmd, "NUL", 1}, {kText, "text", 1}, {kText, "text", 1}}},
    {"CardExitBesideText",
     Cat({Ascii("A~B"), Ascii("A"), B({0x7E, 0x04, 0x7E})}),
     {{kText, "text", 4}, {kCmd, "~ EOT ~", 3}}},
    {"UnknownBytesResynchronise",
     B({0x1B, 0x99, 0x01, 0x1D, 0xFF, 0x41, 0x1B, 0x40}),
     {{kUnknown, "unknown", 1, false},
      {kText, "text", 1},
      {kUnknown, "unknown", 1, false},
      {kUnknown, "unknown", 1, false},
      {kText, "text", 2},
      {kCmd, "ESC @", 2}}},
    {"CommandCutOffByTheEnd", B({0x1B, 0x57, 0x00, 0x00}), {{kCmd, "ESC W", 4, false}}},
    {"EscapeAtTheEnd", B({0x41, 0x1B}), {{kText, "text", 1}, {kUnknown, "unknown", 1, false}}},
    {"RasterLines",
     Cat({kRasterHead, PatternLine(0x7F, 0x00), B({0x1B, 0x58, 0x32, 0x01}), kRasterHead, kBlackBand,
          B({0x1B, 0x58, 0x32, 0x0C})}),
     {{kCmd, "ESC X 3", 83}, {kCmd, "ESC X 2 1", 4}, {kCmd, "ESC X 3", 15}, {kCmd, "ESC X 2 12", 4}}},
    {"InlineImage",
     Cat({SignatureImage(), B({0x0C, 0x1B, 0x7A, 0x1B, 0x79})}),
     {{kCmd, "ESC f 255", 1096}, {kCmd, "FF", 1}, {kCmd, "ESC z ESC y", 4}}},
};

// Prints a failing case by its name only.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class DecoderStreamTest : public testing::TestWithParam<StreamCase> {};

// Checks kind, mnemonic, length, ok and offset of every token against the row.
TEST_P(DecoderStreamTest, DecodesEveryToken) { ExpectTokens(DecodeAll(GetParam().stream), GetParam().want); }

// One piece per byte, so every Feed sees a single byte and the final tail Feed is empty.
TEST_P(DecoderStreamTest, DecodesTheSameByteByByte) {
  const Bytes& s = GetParam().stream;
  EXPECT_EQ(DecodeInPieces(s, std::vector<std::size_t>(s.size(), 1)), DecodeAll(s));
}

// Names each instance by its row name, which must be unique and fit gtest's name rules.
INSTANTIATE_TEST_SUITE_P(Families, DecoderStreamTest, testing::ValuesIn(kStreams),
                         [](const testing::TestParamInfo<StreamCase>& param_info) { return param_info.param.name; });

// Works through the parameters: the ESC W width 40 03 and height 96 00 are little-endian, 0x0340 =
// 832 and 0x0096 = 150; the TrueType size bytes 28 28 are 40 x 40, and its text, the pairs 41 00
// and 42 00, is shown as "AB".
TEST(DecoderMeaning, ShowsParametersInReadableForm) {
  const std::vector<Token> t = DecodeAll(Cat({B({0x1B, 0x74, 0xFF, 0x1B, 0x57, 0, 0, 0, 0, 0x40, 0x03, 0x96, 0x00}),
                                              B({0x1B, 0x67, 0x55, 0x28, 0x28, 0x00, 0x41, 0x00, 0x42, 0, 0, 0x0A})}));
  // The trailing 0A is counted inside the ESC g U token, since only three tokens come out.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].meaning, "select code table 255 (double-byte codes)");
  EXPECT_EQ(t[1].meaning, "page-mode print area x 0, y 0, width 832, height 150 dots");
  EXPECT_EQ(t[2].meaning, "TrueType text, size 40 x 40: \"AB\"");
  // For offset 0 the line starts with seven spaces, the digit and two spaces, so the offset fills
  // eight columns, right-aligned, before the mnemonic.
  EXPECT_EQ(vp::FormatTokenLine(t[0]).substr(0, 10), "       0  ");
  EXPECT_NE(vp::FormatTokenLine(t[0]).find("ESC t 255"), std::string::npos);
}

// One frame check: the first decoded token must have this kind and ok flag, then either cover the
// whole stream with this payload or carry problem_part in its problem text.
struct CheckCase {
  const char* name;
  Bytes stream;
  TokenKind kind;
  bool ok;
  std::string problem_part;  // must appear in the problem text when not ok
  Bytes payload;             // expected payload when ok (frames)
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Looks only at the first token; when it is good, it must span the whole stream so no byte is left
// for another token, and its payload is compared with the unescaped bytes the row gives.
void ExpectCheck(const CheckCase& c) {
  const std::vector<Token> t = DecodeAll(c.stream);
  ASSERT_FALSE(t.empty());
  SCOPED_TRACE(vp::FormatTokenLine(t[0]));
  EXPECT_EQ(t[0].kind, c.kind);
  EXPECT_EQ(t[0].ok, c.ok);
  if (c.ok) {
    EXPECT_EQ(t[0].raw.size(), c.stream.size());
    EXPECT_EQ(t[0].payload, c.payload);
  } else {
    // Only a fragment of the problem is matched, so the rest of the wording can change without
    // breaking the row.
    EXPECT_NE(t[0].problem.find(c.problem_part), std::string::npos) << t[0].problem;
  }
}

class ProtocolFrameCheck : public testing::TestWithParam<CheckCase> {};
TEST_P(ProtocolFrameCheck, ChecksLengthAndCheckBytes) { ExpectCheck(GetParam()); }

// Each failing row changes one part of the good TextAB frame: the length digits, a letter in place
// of one digit, the second check byte, a C0 before the closing C1, or the end of the input before
// C1.
INSTANTIATE_TEST_SUITE_P(
    Frames, ProtocolFrameCheck,
    testing::Values(CheckCase{"TextAB", kProtocolAB, kFrame, true, "", Ascii("AB")},
                    // 자 (C0 DA) travels as 7D E0 DA, and so does the check byte CE = C0.
                    CheckCase{"EscapedText",
                              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x7D, 0xE0, 0xDA, 0x7D, 0xE0, 0xDA, 0xC1}),
                              kFrame, true, "", B({0xC0, 0xDA})},
                    CheckCase{"ModeSettingFrame",
                              Cat({B({0xC0, 0x44, 0x30, 0x30, 0x30, 0x32, 0x34, 0x1B, 0x72}),
                                   Ascii("2,057600,8,N,1,0,0,0,1"), B({0x32, 0x2B, 0xC1})}),
                              kFrame, true, "", Cat({B({0x1B, 0x72}), Ascii("2,057600,8,N,1,0,0,0,1")})},
                    CheckCase{"LengthDigitsWrong",
                              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x33, 0x41, 0x42, 0x41, 0x42, 0xC1}),
                              kFrame,
                              false,
                              "length field says 0003",
                              {}},
                    CheckCase{"LengthNotDigits",
                              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x41, 0x32, 0x41, 0x42, 0x41, 0x42, 0xC1}),
                              kFrame,
                              false,
                              "not four digits",
                              {}},
                    CheckCase{"CheckBytesWrong",
                              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x41, 0x42, 0x41, 0x43, 0xC1}),
                              kFrame,
                              false,
                              "check bytes are 41 43, the text gives 41 42",
                              {}},
                    CheckCase{"BrokenOffByC0",
                              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x41, 0xC0, 0x44}),
                              kFrame,
                              false,
                              "broken off by C0",
                              {}},
                    CheckCase{"NoClosingC1",
                              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x41}),
                              kFrame,
                              false,
                              "input ended before the closing C1",
                              {}}),
    [](const testing::TestParamInfo<CheckCase>& param_info) { return param_info.param.name; });

class CardFrameCheck : public testing::TestWithParam<CheckCase> {};
TEST_P(CardFrameCheck, ChecksCrcAndEscapes) { ExpectCheck(GetParam()); }

// The seven command frames the card page sends, the poll frame, and damaged frames.
INSTANTIATE_TEST_SUITE_P(
    Frames, CardFrameCheck,
    testing::Values(
        CheckCase{"SimActivation", B({0xC0, 0x33, 0x62, 0x00, 0x01, 0x03, 0xD2, 0xA5, 0xC0}), kCard, true, "",
                  B({0x33, 0x62, 0x00, 0x01, 0x03})},
        CheckCase{"SimDeactivation", B({0xC0, 0x33, 0x63, 0x00, 0x00, 0x27, 0xC0}), kCard, true, "",
                  B({0x33, 0x63, 0x00})},
        CheckCase{"Sam1Activation", B({0xC0, 0x33, 0x62, 0x01, 0x01, 0x03, 0x12, 0xF4, 0xC0}), kCard, true, "",
                  B({0x33, 0x62, 0x01, 0x01, 0x03})},
        CheckCase{"Sam1DeactivationEscapesC0", B({0xC0, 0x33, 0x63, 0x01, 0xDB, 0xDC, 0xE6, 0xC0}), kCard, true, "",
                  B({0x33, 0x63, 0x01})},
        CheckCase{"Sam2Activation", B({0xC0, 0x33, 0x62, 0x02, 0x01, 0x03, 0x12, 0x04, 0xC0}), kCard, true, "",
                  B({0x33, 0x62, 0x02, 0x01, 0x03})},
        CheckCase{"Sam2Deactivation", B({0xC0, 0x33, 0x63, 0x02, 0xC1, 0xA6, 0xC0}), kCard, true, "",
                  B({0x33, 0x63, 0x02})},
        CheckCase{"SlotCheck", B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0}), kCard, true, "", B({0x33, 0x65, 0x00})},
        CheckCase{"Poll", B({0xC0, 0xAA, 0xC0}), kCard, true, "", B({0xAA})},
        CheckCase{"CrcWrong",
                  B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x25, 0xC0}),
                  kCard,
                  false,
                  "check value is A025, the payload gives A024",
                  {}},
        CheckCase{"BadEscape", B({0xC0, 0x33, 0x63, 0x01, 0xDB, 0x41, 0xE6, 0xC0}), kCard, false, "escape DB", {}}),
    [](const testing::TestParamInfo<CheckCase>& param_info) { return param_info.param.name; });

// ESC N comes out as its own token; the second token is the three bytes C0 33 C0, which must come
// out failed with a problem saying the frame is too short.
TEST(CardFrameCheck, ShortFrameInCardModeIsReported) {
  const std::vector<Token> t = DecodeAll(B({0x1B, 0x4E, 0xC0, 0x33, 0xC0}));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FALSE(t[1].ok);
  EXPECT_NE(t[1].problem.find("too short"), std::string::npos);
}

// The escaped pair DB DC is read back as C0, so the meaning shows the check value as C0E6; the
// payload bytes 63 and 01 give the command and the slot.
TEST(CardFrameCheck, NamesTheCommandAndSlot) {
  const std::vector<Token> t = DecodeAll(B({0xC0, 0x33, 0x63, 0x01, 0xDB, 0xDC, 0xE6, 0xC0}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].meaning, "deactivate SAM 1, check value C0E6");
}

// 5 + 78 = 83: a line that expands to exactly its announced length is one good token covering head
// and line.
TEST(RasterLineCheck, LineThatExpandsToItsLengthIsGood) {
  const Bytes line = PatternLine(0x49, 0x00);
  ASSERT_EQ(line.size(), 78u);
  const std::vector<Token> t = DecodeAll(Cat({kRasterHead, line}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(t[0].ok) << t[0].problem;
  EXPECT_EQ(t[0].raw.size(), 83u);
}

// Compared with kBlackBand only the ninth byte differs; the token stops after 5 + 10 = 15 bytes,
// and the following ESC X 2 still decodes as a good command, so a short line takes no bytes that
// are not its own.
TEST(RasterLineCheck, ShortLineEndsBeforeTheNextCommand) {
  // 4 x 15 + 11 = 71 bytes: the line stops at 1B, which is no control byte.
  const Bytes short_band = B({0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCB, 0xFF});
  const std::vector<Token> t = DecodeAll(Cat({kRasterHead, short_band, B({0x1B, 0x58, 0x32, 0x0C})}));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FALSE(t[0].ok);
  EXPECT_EQ(t[0].raw.size(), 15u);
  EXPECT_NE(t[0].problem.find("only 71 of 72"), std::string::npos) << t[0].problem;
  EXPECT_TRUE(t[1].ok);
  EXPECT_EQ(t[1].mnemonic, "ESC X 2 12");
}

// With CD as the ninth byte the line expands to 73 bytes; the trailing 0A still comes out as the
// second token.
TEST(RasterLineCheck, LineThatOverrunsIsBad) {
  const Bytes long_band = B({0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCD, 0xFF});
  const std::vector<Token> t = DecodeAll(Cat({kRasterHead, long_band, B({0x0A})}));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FALSE(t[0].ok);
  EXPECT_NE(t[0].problem.find("expands to 73 bytes, announced 72"), std::string::npos) << t[0].problem;
}

// Control bytes that stand for nothing (80, C0 00) cannot hold a command open for ever: the
// decoder gives up after twice the announced length and a little more, so what it keeps
// waiting stays small whatever arrives.
struct EndlessCase {
  const char* name;
  Bytes head;
  Bytes filler;
};

// Feeds the head and 20000 copies of the filler in one Feed with no Finish, so the limit must act
// while input is still arriving: a failed token whose problem mentions "within" has to come out,
// and fewer than 5000 bytes may stay pending, far below the 20000 or 40000 bytes fed.
TEST(DecoderBounds, RunsThatAddNothingCannotHoldACommandOpen) {
  const Bytes image = SignatureImage();
  // The PCX case takes the 3-byte prefix and 128-byte header of SignatureImage, so the filler
  // arrives where image data begins.
  const EndlessCase cases[] = {
      {"raster line", kRasterHead, B({0x80})},
      {"raster line of empty runs", kRasterHead, B({0xC0, 0x00})},
      {"PCX image", Bytes(image.begin(), image.begin() + 3 + 128), B({0xC0, 0x00})},
  };
  for (const EndlessCase& c : cases) {
    SCOPED_TRACE(c.name);
    Decoder d;
    const std::vector<Token> t = d.Feed(Cat({c.head, Repeat(c.filler, 20000)}));
    ASSERT_FALSE(t.empty());
    EXPECT_FALSE(t[0].ok);
    EXPECT_NE(t[0].problem.find("within"), std::string::npos) << t[0].problem;
    EXPECT_LT(d.PendingBytes(), 5000u);
  }
}

// The meaning must report the size the header gives, 160 x 80.
TEST(InlineImageCheck, GoodImageCarriesItsSize) {
  const std::vector<Token> t = DecodeAll(SignatureImage());
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(t[0].ok) << t[0].problem;
  EXPECT_NE(t[0].meaning.find("160 x 80 dots"), std::string::npos) << t[0].meaning;
}

// Dropping the last 10 bytes leaves the image short of its rows; only Finish settles that no more
// data will come, so the failure appears there and not from Feed.
TEST(InlineImageCheck, ShortDataIsReportedWhenTheStreamEnds) {
  Bytes image = SignatureImage();
  image.resize(image.size() - 10);
  Decoder d;
  EXPECT_TRUE(d.Feed(image).empty());  // the image could still be completed
  const std::vector<Token> t = d.Finish();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_FALSE(t[0].ok);
  EXPECT_NE(t[0].problem.find("image data short"), std::string::npos) << t[0].problem;
}

// The 1B 40 right after the 3-byte prefix is not taken as image data: the image token ends after
// the prefix and ESC @ decodes on its own.
TEST(InlineImageCheck, MissingImageKeepsTheFollowingCommands) {
  const std::vector<Token> t = DecodeAll(B({0x1B, 0x66, 0xFF, 0x1B, 0x40}));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FALSE(t[0].ok);
  EXPECT_EQ(t[0].raw.size(), 3u);
  EXPECT_EQ(t[1].mnemonic, "ESC @");
}

// One stream with every kind of token whose end depends on bytes further on.
Bytes MixedStream() {
  // Every token in it must be good, so each piece reuses bytes from a row above that decodes
  // without problem; "tail" at the end is text that Feed holds until Finish.
  return Cat({B({0x1B, 0x40, 0x1B, 0x57, 0, 0, 0, 0, 0x40, 0x03, 0x96, 0x00}), Ascii("Repeat==>>1\r\n"),
              B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x7D, 0xE0, 0xDA, 0x7D, 0xE0, 0xDA, 0xC1}),
              B({0xB0, 0xA1, 0xC0, 0xDA, 0x7E, 0x41}),
              B({0x1B, 0x4E, 0xC0, 0x33, 0x63, 0x01, 0xDB, 0xDC, 0xE6, 0xC0, 0xC0, 0xAA, 0xC0, 0x7E, 0x04, 0x7E}),
              B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0}), SignatureImage(), kRasterHead, PatternLine(0x00, 0x3E),
              B({0x1B, 0x58, 0x32, 0x01, 0x1B, 0x67, 0x55, 0x1E, 0x1E, 0x00, 0x41, 0x00, 0x00, 0x0A}), B({0x1B, 0x67}),
              Ascii("FHYWULL.TTF"), B({0x00}),
              B({0x1B, 0x74, 0xFF, 0x81, 0x40, 0xC0, 0x44, 0xC0, 0x45, 0x81, 0x7E, 0x0A, 0x1B, 0x74, 0x00}),
              B({0x1D, 0x31, 0x00, 0x02}), Ascii("0001234567890"), B({0x00}),
              B({0x1B, 0x5A, 0x04, 0x4D, 0x03, 0x02, 0x00, 0x41, 0x42, 0x1D, 0x6B, 0x49, 0x02, 0x43, 0x44}),
              Ascii("tail")});
}

// The whole decoding must first be all good, so equality is measured against a correct reference;
// then the stream is split in two at every position from 1 to size - 1, and ASSERT stops at the
// first cut that differs, whose position the message gives.
TEST(DecoderSplit, EveryCutPointGivesTheSameTokens) {
  const Bytes s = MixedStream();
  const std::vector<Token> whole = DecodeAll(s);
  for (const Token& t : whole) EXPECT_TRUE(t.ok) << vp::FormatTokenLine(t);
  for (std::size_t cut = 1; cut < s.size(); ++cut) {
    ASSERT_EQ(DecodeInPieces(s, {cut}), whole) << "cut at " << cut;
  }
}

// The fixed seed 47 makes the 200 rounds repeat from run to run; each round cuts the stream into
// pieces of 1 to 40 bytes whose sizes add up to exactly s.size(), so the tail Feed in
// DecodeInPieces is empty.
TEST(DecoderSplit, RandomPiecesGiveTheSameTokens) {
  const Bytes s = MixedStream();
  const std::vector<Token> whole = DecodeAll(s);
  std::mt19937 rng(47);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::size_t> sizes;
    for (std::size_t left = s.size(); left > 0;) {
      // min keeps the last piece from running past the stream.
      const std::size_t n = std::min<std::size_t>(left, 1 + rng() % 40);
      sizes.push_back(n);
      left -= n;
    }
    ASSERT_EQ(DecodeInPieces(s, sizes), whole) << "round " << round;
  }
}

// FlushText releases the pending text "AB" but holds back a started command: after 1B 57 00 it
// returns nothing. The next seven zeros complete the 10-byte ESC W, which starts at offset 2
// because offsets keep counting over the flushed text.
TEST(DecoderFlush, IdleFlushShowsPendingTextButNotPendingCommands) {
  Decoder d;
  EXPECT_TRUE(d.Feed(Ascii("AB")).empty());
  std::vector<Token> t = d.FlushText();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].raw, Ascii("AB"));
  EXPECT_TRUE(d.Feed(B({0x1B, 0x57, 0x00})).empty());
  EXPECT_TRUE(d.FlushText().empty());
  t = d.Feed(B({0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].offset, 2u);
  EXPECT_EQ(t[0].mnemonic, "ESC W");
}

// Finish releases the pending "A" as text but keeps the decoder's mode: double-byte mode from ESC
// t 255 stays on and offsets go on from 4, the bytes fed before Finish, until ESC @ switches the
// mode off.
TEST(DecoderFlush, FinishEndsTheStreamAndDecodingGoesOn) {
  Decoder d;
  d.Feed(B({0x1B, 0x74, 0xFF, 0x41}));
  std::vector<Token> t = d.Finish();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, kText);
  EXPECT_TRUE(d.DoubleByteMode());  // the printer keeps its code table across connections
  t = d.Feed(B({0x1B, 0x40}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].offset, 4u);
  EXPECT_FALSE(d.DoubleByteMode());
}

// Bounds and coverage on arbitrary input: no crash, no token past its input, every byte in
// exactly one token, and the same tokens for two different cuts of the stream.
TEST(DecoderRobustness, OneMegabyteOfRandomBytes) {
  // Fixed seed, so any failure can be rerun on the same megabyte.
  std::mt19937 rng(20240601);
  Bytes s(1 << 20);
  for (uint8_t& b : s) b = static_cast<uint8_t>(rng());

  // Decodes the stream with the given piece sizes and returns a hash of every token's offset,
  // length, kind and ok flag, folded by xor then multiply, so two cuttings can be compared without
  // keeping both token lists.
  auto digest = [&s](const std::vector<std::size_t>& sizes) {
    Decoder d;
    uint64_t hash = 1469598103934665603ull;
    std::size_t next = 0;
    auto take = [&](const std::vector<Token>& tokens) {
      for (const Token& t : tokens) {
        // next is where the previous token ended, so each token must start there, be nonempty and
        // hold exactly the input bytes at its offset.
        EXPECT_EQ(t.offset, next);
        EXPECT_FALSE(t.raw.empty());
        EXPECT_TRUE(std::equal(t.raw.begin(), t.raw.end(), s.begin() + static_cast<std::ptrdiff_t>(t.offset)));
        next += t.raw.size();
        for (uint64_t v : {uint64_t(t.offset), uint64_t(t.raw.size()), uint64_t(t.kind), uint64_t(t.ok)}) {
          hash = (hash ^ v) * 1099511628211ull;
        }
      }
    };
    std::size_t at = 0;
    for (std::size_t size : sizes) {
      take(d.Feed(std::span(s).subspan(at, size)));
      at += size;
    }
    take(d.Feed(std::span(s).subspan(at)));
    take(d.Finish());
    // After Finish the tokens must have reached the end of the input, so no byte is dropped.
    EXPECT_EQ(next, s.size());
    return hash;
  };

  // Random piece sizes from 1 to 4096 bytes, summing to the whole megabyte.
  std::vector<std::size_t> random_sizes;
  for (std::size_t left = s.size(); left > 0;) {
    const std::size_t n = std::min<std::size_t>(left, 1 + rng() % 4096);
    random_sizes.push_back(n);
    left -= n;
  }
  // digest({}) feeds the whole megabyte through the tail Feed in one call, so one call is compared
  // with many randomly sized ones.
  EXPECT_EQ(digest(random_sizes), digest({}));
}

}  // namespace
}  // namespace vptest
