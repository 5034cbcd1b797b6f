// The print page's form routines: each sends exactly its builder's script through the path.
#include <gtest/gtest.h>

#include <functional>

#include "RecordingSendPath.h"
#include "pages/print/CarrierBarcodeForm.h"
#include "pages/print/LatinFormPattern.h"
#include "pages/print/PrintForms.h"
#include "pages/print/TrafficCitationForm.h"
#include "pages/print/VietnamInfoForm.h"

namespace {

// Pairs each print routine with the builder whose script it must reproduce; the name labels the
// case in failure output and in the generated test name.
struct RoutineCase {
  const char* name;
  std::function<void(ISendPath&)> routine;
  std::function<SendScript()> script;
};

// Lets gtest print the case by name instead of dumping the bytes of the two std::function members
// when a case fails.
void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

const RoutineCase kRoutines[] = {
    {"TrafficCitation", PrintTrafficCitationForm, TrafficCitationForm::Script},
    {"CarrierBarcode", PrintCarrierBarcodeForm, CarrierBarcodeForm::Script},
    {"VietnamInfo", PrintVietnamInfoForm, VietnamInfoForm::Script},
    {"LatinPattern", PrintLatinFormPattern, LatinFormPattern::Script},
};

class PrintFormsTest : public ::testing::TestWithParam<RoutineCase> {};

// The routine writes into a RecordingSendPath, and its recorded events must equal the events of
// the builder's script exactly, so a missing, extra or reordered event fails.
TEST_P(PrintFormsTest, SendsItsScriptAndNothingElse) {
  RecordingSendPath path;
  GetParam().routine(path);
  EXPECT_EQ(path.events, ScriptEvents(GetParam().script()));
}

// The generator turns each case name into its test name, so names must stay unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Routines, PrintFormsTest, ::testing::ValuesIn(kRoutines),
                         [](const ::testing::TestParamInfo<RoutineCase>& row) { return std::string(row.param.name); });

}  // namespace
