#include "cli/cli_follow.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <ostream>

#include "cli/json_output.h"
#include "common/visible_text.h"
#include "gps/fix_fields.h"
#include "gps/gps_channel.h"
#include "gps/follow_pace.h"
#include "commands/compute_command.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

using Clock = std::chrono::steady_clock;

// How often the loop looks whether it was interrupted.
constexpr std::chrono::milliseconds kLookInterval{100};
// The longest wait between a failure and the next attempt.
constexpr std::chrono::milliseconds kLongestRetry{5000};

// The readings the follower's thread hands over, taken by the loop.
struct Mailbox {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<GpsReading> readings;
};

}  // namespace

std::shared_ptr<void> startGpsFollower(const GpsSource& source, GpsFollower::Deliver deliver,
                                       GpsFollower::Timing timing) {
  // A follower left behind is waited for a moment, so that its thread is
  // not still reading when the program ends.
  return std::shared_ptr<GpsFollower>(new GpsFollower(source, std::move(deliver), timing), [](GpsFollower* follower) {
    follower->stopAndWait(std::chrono::seconds(1));
    delete follower;
  });
}

int runFollowCli(const CliRequest& request, std::ostream& out, std::ostream& err,
                 const std::function<bool()>& interrupted, const FollowStart& start) {
  const std::chrono::milliseconds wait = std::chrono::seconds(request.gpsWaitSeconds);
  // The mailbox outlives the follower, whose thread may still be handing
  // a reading over while it stops.
  const auto mailbox = std::make_shared<Mailbox>();
  const std::shared_ptr<void> follower = start(
      *request.gps,
      [mailbox](GpsReading reading) {
        const std::lock_guard lock(mailbox->mutex);
        mailbox->readings.push_back(std::move(reading));
        mailbox->arrived.notify_one();
      },
      GpsFollower::Timing{wait, std::min(wait / 2, kLongestRetry)});

  FollowPace pace;
  Clock::time_point lastFix = Clock::now();
  Clock::time_point lastTaken = lastFix;
  // A date the fields refuse is no date to compute for, unless the options
  // give one.
  const bool dateFromFix = !request.givenFields[index(Field::day)] || !request.givenFields[index(Field::month)] ||
                           !request.givenFields[index(Field::year)];
  for (;;) {
    std::deque<GpsReading> readings;
    {
      std::unique_lock lock(mailbox->mutex);
      mailbox->arrived.wait_for(lock, kLookInterval, [&] { return !mailbox->readings.empty(); });
      readings.swap(mailbox->readings);
    }
    if (interrupted()) return 0;
    const Clock::time_point now = Clock::now();
    for (const GpsReading& reading : readings) {
      if (!reading.fix) {
        err << visibleLines(reading.failure) << std::endl;
        continue;
      }
      lastFix = now;
      // Each fix fills the fields as the command line gave them: an empty
      // zone takes the zone of the ship's longitude as it now is.
      const FixFilling filling = fillFromFix(request.fields, *reading.fix, request.givenFields);
      if (!pace.due(*reading.fix, filling.fields, std::chrono::floor<std::chrono::seconds>(now - lastTaken)))
        continue;
      pace.take(*reading.fix, filling.fields);
      lastTaken = now;
      err << visibleLines(filling.status) << std::endl;
      if (!filling.dateRefusal.empty() && dateFromFix) {
        err << text(Text::gpsDateUnfit) << std::endl;
        continue;
      }
      ResultWindow window;
      const ComputeRun run = runComputeCommand(filling.fields, ObserverInput{}, request.decimalSeparator, window);
      // The line is made whole first and written at once.
      std::string line;
      appendWindowJson(line, run, window);
      line += '\n';
      out << line << std::flush;
      if (!out) return 1;
    }
    if (Clock::now() - lastFix >= wait) {
      err << visibleLines(fill(Text::followNoFix, {secondsText(wait), gpsSourceText(*request.gps)})) << std::endl;
      return 1;
    }
  }
}

}  // namespace sunrise
