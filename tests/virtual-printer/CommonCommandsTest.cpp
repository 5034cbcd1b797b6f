// The common ESC/POS command set beside our own commands: every form of each command with its
// length, every parameter out of range, and a receipt built the way client libraries build
// one, which must decode with no unknown byte.

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "vp/Decoder.h"

namespace vptest {
using namespace testbytes;
namespace {

using vp::Decoder;
using vp::Token;
using vp::TokenKind;

// Decodes a whole buffer in one Feed call and appends what Finish returns, so a command or text
// still held open at the end of the input also becomes a token; the tests treat this as the
// reference decoding.
std::vector<Token> DecodeAll(const Bytes& bytes) {
  Decoder d;
  std::vector<Token> out = d.Feed(bytes);
  for (Token& t : d.Finish()) out.push_back(std::move(t));
  return out;
}

// Feeds the buffer one byte per Feed call, then calls Finish, so every token longer than one byte
// has to be assembled across calls; comparing its result with DecodeAll shows whether the place
// the input is split changes any token.
std::vector<Token> DecodeByteByByte(const Bytes& bytes) {
  Decoder d;
  std::vector<Token> out;
  for (uint8_t b : bytes) {
    for (Token& t : d.Feed(std::span(&b, 1))) out.push_back(std::move(t));
  }
  for (Token& t : d.Finish()) out.push_back(std::move(t));
  return out;
}

// One row of the command table; the test looks only at the first token decoded from bytes, so
// anything after the command just shows where the decoder stopped.
struct CommandCase {
  const char* name;
  Bytes bytes;  // one command, possibly followed by "A" to show where it ends
  // Expected mnemonic of the first token; for some commands it ends with the parameter byte in
  // decimal, so an ASCII digit shows as its code (0x31 gives "ESC - 49"), for others it names only
  // the command bytes.
  std::string mnemonic;
  // Compared with raw.size(); UnderlineBadValue is four bytes but covers three, leaving the "A" to
  // a later token.
  std::size_t size;  // bytes the command covers
  // Expected ok flag; rows with ok false still expect a command token of the stated size, so a
  // parameter out of range is reported on the command instead of turning its bytes into unknown
  // tokens.
  bool ok;
};

// Lets gtest print a failing parameter by its name alone instead of dumping the byte buffer.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// Wraps function bytes in GS ( k: 1D 28 6B, a two-byte little-endian length whose high byte is
// fixed at 0, then 0x31, then the body. The length counts the 0x31 byte and the body, so it is
// body.size() + 1, and only bodies under 255 bytes fit. Example: {0x43, 0x06} gives length 3 and 6
// + 2 = 8 bytes, the size the QrModuleSize row expects.
Bytes QrFunction(std::initializer_list<int> fn_and_params) {
  const Bytes body = B(fn_and_params);
  return Cat({B({0x1D, 0x28, 0x6B, static_cast<int>(body.size() + 1), 0x00, 0x31}), body});
}

// Same framing as QrFunction with 0x30 after the length in place of 0x31; the four-byte body of
// Pdf417Store gives length 5 and 6 + 4 = 10 bytes in all.
Bytes Pdf417Function(std::initializer_list<int> fn_and_params) {
  const Bytes body = B(fn_and_params);
  return Cat({B({0x1D, 0x28, 0x6B, static_cast<int>(body.size() + 1), 0x00, 0x30}), body});
}

// GS ( L fn 112: a 16 x 2 dot image, 2 bytes a row.
const Bytes kGraphicsStore =
    B({0x1D, 0x28, 0x4C, 14, 0, 0x30, 0x70, 0x30, 1, 1, 0x31, 16, 0, 2, 0, 0xFF, 0x00, 0x0F, 0xF0});

// Each size is the whole command as the decoder must measure it, worked out from its counts:
// GraphicsStore is 5 bytes of head plus the 14 its length gives, 19, and GraphicsStoreWrongLength
// declares 12 for 17; RasterImage is 8 bytes of head plus 2 bytes a row times 3 rows, 14;
// BarcodeEan13Form1 is 3 + 12 digits + the closing 00, 16; Form2 is 4 + the 13 counted digits, 17.
// Rows with a bad parameter keep the length of the good form, so decoding after them stays in
// step.
const CommandCase kCommands[] = {
    {"EmphasisOn", B({0x1B, 0x45, 0x01}), "ESC E 1", 3, true},
    {"EmphasisAnyByte", B({0x1B, 0x45, 0xFE}), "ESC E 254", 3, true},
    {"UnderlineTwoDots", B({0x1B, 0x2D, 0x02}), "ESC - 2", 3, true},
    {"UnderlineAsciiOne", B({0x1B, 0x2D, 0x31}), "ESC - 49", 3, true},
    {"UnderlineBadValue", B({0x1B, 0x2D, 0x03, 0x41}), "ESC - 3", 3, false},
    {"FontSelectionAscii", B({0x1B, 0x4D, 0x31}), "ESC M 1", 3, true},
    {"FontSelectionNumber", B({0x1B, 0x4D, 0x00}), "ESC M 0", 3, true},
    {"FontOrTrackBadValue", B({0x1B, 0x4D, 0x05}), "ESC M 5", 3, false},
    {"JustifyNumber", B({0x1B, 0x61, 0x02}), "ESC a 2", 3, true},
    {"JustifyAsciiDigit", B({0x1B, 0x61, 0x31}), "ESC a 49", 3, true},
    {"JustifyBadValue", B({0x1B, 0x61, 0x03}), "ESC a 3", 3, false},
    {"FeedLines", B({0x1B, 0x64, 0x03}), "ESC d 3", 3, true},
    {"FeedDots", B({0x1B, 0x4A, 0x18}), "ESC J 24", 3, true},
    {"DefaultLineSpacing", B({0x1B, 0x32, 0x41}), "ESC 2", 2, true},
    {"LineSpacing", B({0x1B, 0x33, 0x40}), "ESC 3 64", 3, true},
    {"RightSpacing", B({0x1B, 0x20, 0x08}), "ESC SP 8", 3, true},
    {"AbsolutePosition", B({0x1B, 0x24, 0x2C, 0x01}), "ESC $", 4, true},
    {"RelativePosition", B({0x1B, 0x5C, 0xF6, 0xFF}), "ESC \\", 4, true},
    {"CharacterSet", B({0x1B, 0x52, 0x08}), "ESC R 8", 3, true},
    {"CharacterSetBad", B({0x1B, 0x52, 0x12}), "ESC R 18", 3, false},
    {"Rotation", B({0x1B, 0x56, 0x01}), "ESC V 1", 3, true},
    {"RotationBad", B({0x1B, 0x56, 0x03}), "ESC V 3", 3, false},
    {"UpsideDown", B({0x1B, 0x7B, 0x01}), "ESC { 1", 3, true},
    {"PartialCutOnePoint", B({0x1B, 0x69}), "ESC i", 2, true},
    {"PartialCutThreePoints", B({0x1B, 0x6D}), "ESC m", 2, true},
    {"DrawerPulse", B({0x1B, 0x70, 0x00, 0x19, 0xFA}), "ESC p", 5, true},
    {"DrawerPulseAsciiPin", B({0x1B, 0x70, 0x31, 0x19, 0xFA}), "ESC p", 5, true},
    {"DrawerPulseBadPin", B({0x1B, 0x70, 0x02, 0x19, 0xFA}), "ESC p", 5, false},
    {"CharacterSize", B({0x1D, 0x21, 0x11}), "GS ! 17", 3, true},
    {"CharacterSizeTooLarge", B({0x1D, 0x21, 0x80}), "GS ! 128", 3, false},
    {"Reverse", B({0x1D, 0x42, 0x01}), "GS B 1", 3, true},
    {"LeftMargin", B({0x1D, 0x4C, 0x10, 0x00}), "GS L", 4, true},
    {"PrintAreaWidth", B({0x1D, 0x57, 0x40, 0x02}), "GS W", 4, true},
    {"HriPosition", B({0x1D, 0x48, 0x32}), "GS H 50", 3, true},
    {"HriPositionBad", B({0x1D, 0x48, 0x04}), "GS H 4", 3, false},
    {"HriFont", B({0x1D, 0x66, 0x01}), "GS f 1", 3, true},
    {"HriFontBad", B({0x1D, 0x66, 0x05}), "GS f 5", 3, false},
    {"BarcodeHeight", B({0x1D, 0x68, 0x50}), "GS h 80", 3, true},
    {"BarcodeHeightZero", B({0x1D, 0x68, 0x00}), "GS h 0", 3, false},
    {"ModuleWidth", B({0x1D, 0x77, 0x03}), "GS w 3", 3, true},
    {"ModuleWidthBad", B({0x1D, 0x77, 0x07}), "GS w 7", 3, false},
    {"CutFull", B({0x1D, 0x56, 0x00}), "GS V 0", 3, true},
    {"CutPartialAscii", B({0x1D, 0x56, 0x31}), "GS V 49", 3, true},
    {"FeedAndFullCut", B({0x1D, 0x56, 0x41, 0x10}), "GS V 65", 4, true},
    {"FeedAndPartialCut", B({0x1D, 0x56, 0x42, 0x00}), "GS V 66", 4, true},
    {"FeedToCutterAndCut", B({0x1D, 0x56, 0x61, 0x05}), "GS V 97", 4, true},
    {"ReservedCut", B({0x1D, 0x56, 0x68, 0x05}), "GS V 104", 4, true},
    {"CutBadMode", B({0x1D, 0x56, 0x02, 0x41}), "GS V 2", 3, false},
    {"BitImage8Dot", B({0x1B, 0x2A, 0x00, 0x03, 0x00, 0x81, 0x42, 0x24}), "ESC * 0", 8, true},
    {"BitImage24Dot", Cat({B({0x1B, 0x2A, 0x21, 0x02, 0x00}), Repeat(B({0xAA}), 6)}), "ESC * 33", 11, true},
    {"BitImageBadMode", B({0x1B, 0x2A, 0x02, 0x01, 0x00, 0x41}), "ESC * 2", 5, false},
    {"BarcodeEan13Form1", Cat({B({0x1D, 0x6B, 0x02}), Ascii("490123456789"), B({0x00})}), "GS k 2", 16, true},
    {"BarcodeEan13Form2", Cat({B({0x1D, 0x6B, 0x43, 0x0D}), Ascii("4901234567894")}), "GS k 67", 17, true},
    {"BarcodeCode39", Cat({B({0x1D, 0x6B, 0x04}), Ascii("QD47-1"), B({0x00})}), "GS k 4", 10, true},
    {"BarcodeCode39BadCharacter", Cat({B({0x1D, 0x6B, 0x04}), Ascii("qd"), B({0x00})}), "GS k 4", 6, false},
    {"BarcodeItfOddLength", Cat({B({0x1D, 0x6B, 0x46, 0x03}), Ascii("123")}), "GS k 70", 7, false},
    {"BarcodeUpcaTooShort", Cat({B({0x1D, 0x6B, 0x41, 0x03}), Ascii("123")}), "GS k 65", 7, false},
    {"BarcodeCode128WithCodeSet", Cat({B({0x1D, 0x6B, 0x49, 0x06}), Ascii("{BQD47")}), "GS k I", 10, true},
    {"BarcodeDataBarOmni", Cat({B({0x1D, 0x6B, 0x4B, 0x0D}), Ascii("0001234567890")}), "GS k 75", 17, true},
    {"BarcodeBadType", B({0x1D, 0x6B, 0x07, 0x41}), "GS k 7", 3, false},
    {"RasterImage", Cat({B({0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, 0x03, 0x00}), Repeat(B({0xF0}), 6)}), "GS v 0", 14,
     true},
    {"RasterImageAsciiMode", Cat({B({0x1D, 0x76, 0x30, 0x33, 0x01, 0x00, 0x01, 0x00}), B({0x81})}), "GS v 0", 9, true},
    {"RasterImageBadMode", B({0x1D, 0x76, 0x30, 0x04, 0x01, 0x00, 0x01, 0x00, 0x81}), "GS v 0", 8, false},
    {"QrModel", QrFunction({0x41, 0x32, 0x00}), "GS ( k", 9, true},
    {"QrModuleSize", QrFunction({0x43, 0x06}), "GS ( k", 8, true},
    {"QrModuleSizeBad", QrFunction({0x43, 0x11}), "GS ( k", 8, false},
    {"QrErrorCorrection", QrFunction({0x45, 0x31}), "GS ( k", 8, true},
    {"QrStore", QrFunction({0x50, 0x30, 'Q', 'D', '4', '7'}), "GS ( k", 12, true},
    {"QrPrint", QrFunction({0x51, 0x30}), "GS ( k", 8, true},
    {"QrWrongLength", QrFunction({0x43, 0x06, 0x00}), "GS ( k", 9, false},
    // A store cut shorter than its three parameter bytes (it once read past its data).
    {"QrStoreWithoutItsParameter", QrFunction({0x50}), "GS ( k", 7, false},
    {"Pdf417StoreWithoutItsParameter", Pdf417Function({0x50}), "GS ( k", 7, false},
    {"QrUnknownFunction", QrFunction({0x60, 0x30}), "GS ( k", 8, false},
    {"Pdf417Columns", Pdf417Function({0x41, 0x05}), "GS ( k", 8, true},
    {"Pdf417RowsBad", Pdf417Function({0x42, 0x02}), "GS ( k", 8, false},
    {"Pdf417ErrorCorrection", Pdf417Function({0x45, 0x30, 0x33}), "GS ( k", 9, true},
    {"Pdf417Store", Pdf417Function({0x50, 0x30, 'A', 'B'}), "GS ( k", 10, true},
    {"GraphicsStore", kGraphicsStore, "GS ( L", 19, true},
    {"GraphicsStoreWrongLength", B({0x1D, 0x28, 0x4C, 12, 0, 0x30, 0x70, 0x30, 1, 1, 0x31, 16, 0, 2, 0, 0xFF, 0x00}),
     "GS ( L", 17, false},
    {"GraphicsPrint", B({0x1D, 0x28, 0x4C, 0x02, 0x00, 0x30, 0x32}), "GS ( L", 7, true},
    {"GraphicsLongFormPrint", B({0x1D, 0x38, 0x4C, 0x02, 0x00, 0x00, 0x00, 0x30, 0x32}), "GS 8 L", 9, true},
    {"RealTimeStatus", B({0x10, 0x04, 0x01}), "DLE EOT 1", 3, true},
    {"RealTimeStatusBad", B({0x10, 0x04, 0x09}), "DLE EOT 9", 3, false},
    {"PaperSensorStatus", B({0x1D, 0x72, 0x31}), "GS r 49", 3, true},
    {"StatusBadKind", B({0x1D, 0x72, 0x03}), "GS r 3", 3, false},
    // Ours wins: ESC G picks the mark sensor side (the common meaning is double-strike).
    {"MarkSensorSide", B({0x1B, 0x47, 0x01}), "ESC G 1", 3, true},
};

// Empty fixture; it only lets TEST_P draw CommandCase rows from kCommands.
class CommonCommand : public testing::TestWithParam<CommandCase> {};

// Decodes the row's bytes and checks the first token against the row; rows that end with an extra
// byte therefore test the command length without it.
TEST_P(CommonCommand, CoversItsBytesAndChecksItsParameters) {
  const CommandCase& c = GetParam();
  const std::vector<Token> t = DecodeAll(c.bytes);
  // Stops this case before t[0] is read when nothing was decoded.
  ASSERT_FALSE(t.empty());
  // Adds the formatted first token to every failure below, so a mismatch shows what the decoder
  // saw.
  SCOPED_TRACE(vp::FormatTokenLine(t[0]));
  EXPECT_EQ(t[0].kind, TokenKind::kCommand);
  EXPECT_EQ(t[0].mnemonic, c.mnemonic);
  EXPECT_EQ(t[0].raw.size(), c.size);
  // Printing the problem text shows which check the decoder applied when ok comes out differently.
  EXPECT_EQ(t[0].ok, c.ok) << t[0].problem;
  // Every row, good or bad, must give the command a readable meaning.
  EXPECT_FALSE(t[0].meaning.empty());
  // Compares the full token lists, not just the first token, so feeding one byte at a time must
  // reproduce every kind, length and check exactly.
  EXPECT_EQ(DecodeByteByByte(c.bytes), t);
}

// Names each instance by its name field, so names must be unique and made only of letters, digits
// and underscores, as gtest requires of test names.
INSTANTIATE_TEST_SUITE_P(Commands, CommonCommand, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& i) { return i.param.name; });

// A receipt the way ESC/POS client libraries build one: initialise, code page, centred bold
// double-size title, underlined and right-aligned lines with ASCII-digit parameters, a
// barcode with its code set, a QR code, a raster logo, a feed, a partial cut, a drawer pulse
// and a status request.
Bytes LibraryReceipt() {
  // Built from pieces with Cat; the test below asserts no token count or order, so each piece must
  // be a whole command or a line of text for every byte to land in a known, valid token. The five
  // QrFunction calls follow the order of the rows QrModel, QrModuleSize, QrErrorCorrection,
  // QrStore and QrPrint.
  return Cat({B({0x1B, 0x40, 0x1B, 0x74, 0x00, 0x1B, 0x61, 0x31, 0x1B, 0x45, 0x01, 0x1D, 0x21, 0x11}),
              Ascii("QD47 CAFE\n"),
              B({0x1D, 0x21, 0x00, 0x1B, 0x45, 0x00, 0x1B, 0x4D, 0x30, 0x1B, 0x61, 0x30}),
              Ascii("Coffee            2.50\n"),
              B({0x1B, 0x2D, 0x01}),
              Ascii("Cake              3.10\n"),
              B({0x1B, 0x2D, 0x00}),
              B({0x1B, 0x61, 0x32, 0x1B, 0x21, 0x08}),
              Ascii("TOTAL 5.60\n"),
              B({0x1B, 0x21, 0x00}),
              B({0x1B, 0x61, 0x31, 0x1D, 0x48, 0x02, 0x1D, 0x66, 0x00, 0x1D, 0x68, 0x40, 0x1D, 0x77, 0x02}),
              B({0x1D, 0x6B, 0x49, 0x0A}),
              Ascii("{BQD470001"),
              QrFunction({0x41, 0x32, 0x00}),
              QrFunction({0x43, 0x04}),
              QrFunction({0x45, 0x31}),
              QrFunction({0x50, 0x30, 'h', 't', 't', 'p', ':', '/', '/', 'q', 'd', '4', '7'}),
              QrFunction({0x51, 0x30}),
              B({0x1D, 0x76, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0xFF, 0x81}),
              B({0x1B, 0x2A, 0x21, 0x01, 0x00, 0xFF, 0x00, 0xFF}),
              B({0x1B, 0x33, 0x20, 0x1B, 0x32, 0x1B, 0x4A, 0x10, 0x1B, 0x24, 0x20, 0x00, 0x1B, 0x5C, 0x10, 0x00}),
              B({0x1D, 0x42, 0x01}),
              Ascii("INVERTED\n"),
              B({0x1D, 0x42, 0x00}),
              B({0x1B, 0x52, 0x00, 0x1B, 0x56, 0x00, 0x1B, 0x7B, 0x00, 0x1D, 0x4C, 0x00, 0x00, 0x1D, 0x57, 0x40, 0x02}),
              B({0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00, 0x1B, 0x6D, 0x1B, 0x69, 0x1B, 0x70, 0x00, 0x19, 0xFA}),
              B({0x10, 0x04, 0x01, 0x1D, 0x72, 0x01})});
}

// A single wrongly measured command would push the following bytes into unknown or failed tokens,
// so checking each token's kind and ok flag catches a length error anywhere in the receipt.
TEST(ClientLibraryReceipt, DecodesWithNoUnknownOrBadByte) {
  const Bytes receipt = LibraryReceipt();
  const std::vector<Token> tokens = DecodeAll(receipt);
  for (const Token& t : tokens) {
    EXPECT_NE(t.kind, TokenKind::kUnknown) << vp::FormatTokenLine(t);
    EXPECT_TRUE(t.ok) << vp::FormatTokenLine(t);
  }
  // The receipt must also decode identically when fed one byte at a time.
  EXPECT_EQ(DecodeByteByByte(receipt), tokens);
}

}  // namespace
}  // namespace vptest
