// Dialog 155: the font size and table page.
#include "pages/fonts/Page6Resources.h"

namespace {
// The text before each " : " is the table number, not the list position. Numbering runs 0 to 24,
// then jumps to 30, 40 to 43, 50 and 255, so from position 25 on the two differ: position 25 holds
// "30" and the last entry, 255, sits at position 31.
QStringList FontTables() {
  return {"0 : USA, Standard Europe [CP437]",
          "1 : Katakana",
          "2 : Multilingual(Latin-1) [CP850]",
          "3 : Portuguese [CP860]",
          "4 : Canadian-French [CP863]",
          "5 : Nordic [CP865]",
          "6 : Slavic(Latin-2) [CP852]",
          "7 : Turkish [CP857]",
          "8 : Greek [CP737]",
          "9 : Russian(Cyrillic) [CP866]",
          "10 : Hebrew [CP862]",
          "11 : Baltic [CP775]",
          "12 : Polish",
          "13 : Latin-9 [ISO8859-15]",
          "14 : Latin1 [Win1252]",
          "15 : Multilingual LatinI+Euro [CP858]",
          "16 : Russian(Cyrillic) [CP855]",
          "17 : Russian(Cyrillic) [Win1251]",
          "18 : Central Europe [Win1250]",
          "19 : Greek [Win1253]",
          "20 : Turkish [Win1254]",
          "21 : Hebrew [Win1255]",
          "22 : Vietnam [Win1258]",
          "23 : Baltic [Win1257]",
          "24 : Azerbajani",
          "30 : Thai [CP874]",
          "40 : Arabic [CP720]",
          "41 : Arabic [Win1256]",
          "42 : Arabic (Farsi)",
          "43 : Arabic presentation forms B",
          "50 : Hindi_Devanagari",
          "255 : DBCS[Kor / Shift-JIS / GB18030 / BIG5]"};
}
}  // namespace

namespace page6 {

// The template is a function-local static built on the first call, and every later call returns
// that same object. A caller may therefore keep the reference for as long as it likes.
const DialogTemplate& Page6Template() {
  // This is dialog 155, 294 by 136 dialog units. The size list offers three sizes, 12x24, 9x24 and
  // 8x16, and the table list takes FontTables. The "(F2)" and "(F3)" in the captions name the keys
  // the page also handles for setting size and table and for the sample print.
  static const DialogTemplate t{
      IDD_PAGE6_JT_FONT_SET, 294, 136, "MS Shell Dlg", 8, "Set Font/Size",
      {
          {IDC_STATIC, ControlKind::GroupBox, "Font Size / Font Table Setting ( JT printer set only )", {}, 6, 7, 279,
           86, kStyleNone},
          {IDC_STATIC, ControlKind::Static, "Font Size", {}, 17, 26, 43, 8, kStyleNone},
          {IDC_COMBO_FONT_SIZE, ControlKind::ComboDropDown, "", {"12x24", "9x24", "8x16"}, 74, 24, 70, 93, kVScroll},
          {IDC_STATIC, ControlKind::Static, "Font Table", {}, 12, 46, 48, 8, kStyleNone},
          {IDC_COMBO_FONT_TABLE, ControlKind::ComboDropDown, "", FontTables(), 74, 44, 193, 291, kVScroll},
          {IDC_BUTTON_SET_INITIAL_FONT, ControlKind::PushButton, "Set Initial Font/Size", {}, 10, 66, 128, 18,
           kStyleNone},
          {IDC_BUTTON_SET_FONT_SIZE_TABLE, ControlKind::PushButton, "Set Font Size / Table(F2)", {}, 140, 66, 128, 18,
           kStyleNone},
          {IDC_BUTTON_SAMPLE_PRINT, ControlKind::PushButton, "Sample Print (F3)", {}, 73, 101, 194, 18, kStyleNone},
      }};
  return t;
}

}  // namespace page6
