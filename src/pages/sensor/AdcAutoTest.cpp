/*
 * Turns the test into a flat list of steps. Each of five passes has one paper-sensing step with a
 * 2000 ms wait, then four channel queries in row order, each with a 500 ms wait that moves the
 * sample counter on. For model kJtModel, a cover-sensor step with no wait goes before channel 5.
 * That makes 25 steps, or 30 for that model.
 */
#include "pages/sensor/AdcAutoTest.h"

#include "pages/sensor/SensorCommand.h"

namespace {
// Channels in the order of the grid's rows.
constexpr int kRowChannels[] = {2, 4, 3, 5};
}  // namespace

std::vector<AdcTestStep> AdcAutoTest::Plan(int model) {
  std::vector<AdcTestStep> plan;
  for (int pass = 0; pass < kPasses; ++pass) {
    plan.push_back({SensorCommand::PaperSensing(), kSensingWaitMs, false});
    for (int channel : kRowChannels) {
      if (channel == 5 && model == kJtModel) plan.push_back({SensorCommand::CoverSensorOn(), 0, false});
      plan.push_back({*SensorCommand::ChannelQuery(channel), kQueryWaitMs, true});
    }
  }
  return plan;
}
