/*
 * Checks printer discovery against a fake sysfs tree. SetUp points the discovery at the tree's
 * sysfs and device roots, and each test then adds a class directory, printers or other devices and
 * reads back names, USB device directories, node paths and fields. PrinterNames reports a missing
 * class directory as failure and otherwise replaces the list it is given. UsbDeviceDir climbs from
 * a printer's name to its USB device directory, which ReadFields turns into UsbDeviceFields.
 */
#include "link/UsbDiscovery.h"

#include <gtest/gtest.h>

#include "FakeUsbSysfs.h"

namespace {

class UsbDiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A tree that failed to build stops each test before the discovery is pointed at it.
    ASSERT_TRUE(tree.IsValid());
    discovery.SetRoots(tree.SysfsRoot(), tree.DeviceDir());
  }
  FakeUsbSysfs tree;
  CUsbDiscovery discovery;
};

TEST_F(UsbDiscoveryTest, NoClassDirectoryIsNotAnEmptyList) {
  // The stale entry shows the list is replaced on success: once the class directory exists the
  // result is empty, not the old name.
  QStringList names{QStringLiteral("stale")};
  EXPECT_FALSE(discovery.PrinterNames(names));
  tree.AddClassDir();
  EXPECT_TRUE(discovery.PrinterNames(names));
  EXPECT_TRUE(names.isEmpty());
}

TEST_F(UsbDiscoveryTest, PrintersAreListedInTheOrderOfTheirNumber) {
  tree.AddPrinter(10, 1, QStringLiteral("4e7b"), QStringLiteral("0001"), QStringLiteral("a"), {});
  tree.AddOtherDevice(QStringLiteral("hiddev0"), 2);
  tree.AddPrinter(2, 3, QStringLiteral("4e7b"), QStringLiteral("0001"), QStringLiteral("b"), {});
  tree.AddOtherDevice(QStringLiteral("lp"), 4);
  tree.AddPrinter(0, 5, QStringLiteral("0d61"), QStringLiteral("0001"), QStringLiteral("c"), {});
  QStringList names;
  ASSERT_TRUE(discovery.PrinterNames(names));
  // Numeric order, not text order, which would put lp10 before lp2; hiddev0 and the bare lp entry
  // are left out.
  EXPECT_EQ(names, (QStringList{QStringLiteral("lp0"), QStringLiteral("lp2"), QStringLiteral("lp10")}));
}

TEST_F(UsbDiscoveryTest, FieldsComeFromTheUsbDeviceAboveTheInterface) {
  tree.AddPrinter(0, 2, QStringLiteral("4e7b"), QStringLiteral("00a1"), QStringLiteral("sn-77x"), {});
  tree.AddPrinter(1, 3, QStringLiteral("0d61"), QStringLiteral("0002"), {}, {});
  struct Case {
    const char* name;
    const char* usbDevice;
    const char* normalised;
  };
  // Without a serial number the bus port path stands in for it.
  const Case cases[] = {{"lp0", "/usb1/1-2", R"(USB\VID_4E7B&PID_00A1\SN-77X)"},
                        {"lp1", "/usb1/1-3", R"(USB\VID_0D61&PID_0002\1-3)"}};
  for (const Case& c : cases) {
    const QString usbDevice = discovery.UsbDeviceDir(QString::fromLatin1(c.name));
    ASSERT_TRUE(usbDevice.endsWith(QString::fromLatin1(c.usbDevice))) << usbDevice.toStdString();
    UsbDeviceFields fields;
    ASSERT_TRUE(CUsbDiscovery::ReadFields(usbDevice, fields)) << c.name;
    EXPECT_EQ(fields.normalised, QString::fromLatin1(c.normalised));
    EXPECT_EQ(fields.busClass, QStringLiteral("USB"));
  }
  // The device node lies under the device root's usb directory, not under the sysfs tree.
  EXPECT_EQ(discovery.NodePath(QStringLiteral("lp1")), tree.DeviceDir() + QStringLiteral("/usb/lp1"));
}

TEST_F(UsbDiscoveryTest, APrinterWithoutUsbDeviceHasNoFields) {
  tree.AddClassDir();
  EXPECT_TRUE(discovery.UsbDeviceDir(QStringLiteral("lp0")).isEmpty());
  UsbDeviceFields fields;
  // A directory that is not a USB device gives no fields: ReadFields fails on the sysfs root.
  EXPECT_FALSE(CUsbDiscovery::ReadFields(tree.SysfsRoot(), fields));
}

}  // namespace
