#pragma once
// Dialog templates as data: what a dialog resource holds (size in dialog
// units, font, and one row per control). The dialogs build their windows
// from these rows, so the tables in src/resources/ are the layout.
#include <QStringList>
#include <vector>

enum class ControlKind {
  GroupBox,
  Static,
  BlackFrame,
  PushButton,
  DefPushButton,
  RadioButton,
  CheckBox,
  ComboDropList,  // selection only
  ComboDropDown,  // editable: the user may type text that matches no item
  Edit,
  ListBox,
  IpAddress,
};

// Style bits of a control row.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kHidden = 1u << 0,      // not visible at creation
  kDisabled = 1u << 1,    // disabled at creation
  kGroup = 1u << 2,       // starts a group (radio buttons after it share one)
  kMultiLine = 1u << 3,   // edit with several lines
  kReadOnly = 1u << 4,
  kVScroll = 1u << 5,
  kHScroll = 1u << 6,
  kWantReturn = 1u << 7,  // Enter inserts a line break in a multi-line edit
  kAutoHScroll = 1u << 8,
  kAutoCheck = 1u << 9,   // check box toggles itself on click
  kLeftText = 1u << 10,   // check box or radio button with its text left of the box
  kNumber = 1u << 11,     // edit that takes only digits from the keyboard
  kBorder = 1u << 12,     // static: a thin black line around it
  kCenter = 1u << 13,     // static: text centred across its width
};

constexpr int IDC_STATIC = -1;

struct ControlTemplate {
  int id;
  ControlKind kind;
  const char* text;  // UTF-8 caption
  QStringList items;
  int x, y, cx, cy;  // dialog units
  unsigned style;
};

struct DialogTemplate {
  int id;
  int cx, cy;          // dialog units
  const char* font;    // face name as the resource gives it
  int pointSize;
  const char* caption;  // window or tab caption (UTF-8)
  std::vector<ControlTemplate> controls;
};
