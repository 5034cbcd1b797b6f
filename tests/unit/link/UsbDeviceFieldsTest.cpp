#include "link/UsbDeviceFields.h"

#include <gtest/gtest.h>

namespace {

struct FieldsCase {
  const char* input;
  const char* normalised;
  const char* busClass;
  const char* vendor;
  const char* product;
};

void ExpectFields(const UsbDeviceFields& fields, const FieldsCase& c) {
  EXPECT_EQ(fields.normalised, QString::fromLatin1(c.normalised)) << c.input;
  EXPECT_EQ(fields.busClass, QString::fromLatin1(c.busClass)) << c.input;
  EXPECT_EQ(fields.vendor, QString::fromLatin1(c.vendor)) << c.input;
  EXPECT_EQ(fields.product, QString::fromLatin1(c.product)) << c.input;
}

TEST(UsbDeviceFields, InterfacePathIsNormalisedAndSplit) {
  const FieldsCase cases[] = {
      {R"(\\?\usb#vid_abcd&pid_1234#5&2f&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2})",
       R"(USB\VID_ABCD&PID_1234\5&2F&0&1)", "USB", "ABCD", "1234"},
      // A serial number in lower case is upper-cased with the rest.
      {R"(\\?\usb#vid_4e7b&pid_0001#a1b2c3#{28d78fad-5a12-11d1-ae5b-0000f803a8c2})", R"(USB\VID_4E7B&PID_0001\A1B2C3)",
       "USB", "4E7B", "0001"},
      // A device not on the USB bus keeps its own class: the vendor alone does not pass.
      {R"(\\?\hid#vid_4e7b&pid_0001#7&1&0&0#{4d1e55b2-f16f-11cf-88cb-001111000030})",
       R"(HID\VID_4E7B&PID_0001\7&1&0&0)", "HID", "4E7B", "0001"},
      // No '#' at all: nothing is cut; no '\' means no class.
      {R"(\\?\usbprint)", "USBPRINT", "", "", ""},
      // One '#' only: the cut leaves the bus name alone.
      {R"(\\?\usb#vid_0d61&pid_0002)", "USB", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const FieldsCase& c : cases) ExpectFields(UsbDeviceFields::FromInterfacePath(QString::fromLatin1(c.input)), c);
}

TEST(UsbDeviceFields, SysfsIdsGiveTheSameFields) {
  struct IdsCase {
    const char* idVendor;
    const char* idProduct;
    const char* instance;
    FieldsCase expected;
  };
  const IdsCase cases[] = {
      {"4e7b\n", "0001\n", "a1b2c3", {"", R"(USB\VID_4E7B&PID_0001\A1B2C3)", "USB", "4E7B", "0001"}},
      // Short hex is padded to four digits.
      {"d61", "2", "1-2", {"", R"(USB\VID_0D61&PID_0002\1-2)", "USB", "0D61", "0002"}},
  };
  for (const IdsCase& c : cases)
    ExpectFields(UsbDeviceFields::FromIds(QString::fromLatin1(c.idVendor), QString::fromLatin1(c.idProduct),
                                          QString::fromLatin1(c.instance)),
                 c.expected);
}

TEST(UsbDeviceFields, BothRoutesAgreeOnTheSameDevice) {
  const UsbDeviceFields fromPath = UsbDeviceFields::FromInterfacePath(
      QStringLiteral(R"(\\?\usb#vid_abcd&pid_1234#5&2f&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2})"));
  const UsbDeviceFields fromIds =
      UsbDeviceFields::FromIds(QStringLiteral("abcd"), QStringLiteral("1234"), QStringLiteral("5&2f&0&1"));
  EXPECT_EQ(fromIds.normalised, fromPath.normalised);
  EXPECT_EQ(fromIds.busClass, fromPath.busClass);
  EXPECT_EQ(fromIds.vendor, fromPath.vendor);
  EXPECT_EQ(fromIds.product, fromPath.product);
}

}  // namespace
