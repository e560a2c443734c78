#include "gps/gps_follower.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "gps/gps_channel.h"
#include "gps/nmea_tcp.h"
#include "gps/signalk_reader.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

using Clock = std::chrono::steady_clock;

// The longest a channel's read runs, so that a stop is seen soon.
constexpr std::chrono::milliseconds kReadSlice{200};
// A Signal K server without a stream is asked again this long after a fix.
constexpr std::chrono::milliseconds kRereadInterval{1000};

}  // namespace

struct GpsFollower::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  bool stopped = false;   // deliver no more, and end
  bool finished = false;  // the thread has ended
  Deliver deliver;
  GpsSource source;
  Timing timing;
  bool restOnly = false;  // the Signal K server offered no stream

  bool stopping() {
    const std::lock_guard lock(mutex);
    return stopped;
  }
  // False when the follower stopped before the time was over.
  bool sleepFor(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex);
    return !changed.wait_for(lock, time, [this] { return stopped; });
  }
  void hand(GpsReading reading) {
    const std::lock_guard lock(mutex);
    if (!stopped) deliver(std::move(reading));
  }
  // A failure, with the time until the next attempt; then that wait.
  void fail(const std::string& failure) {
    hand(GpsReading{std::nullopt, fill(Text::gpsFollowRetry, {failure, secondsText(timing.retry)})});
    sleepFor(timing.retry);
  }

  void run();
  void followNmea();
  void followByReadings();
  void followStream();
};

void GpsFollower::Shared::run() {
  const bool stream = source.kind == GpsSource::Kind::udp || source.kind == GpsSource::Kind::serial ||
                      source.kind == GpsSource::Kind::tcp;
  while (!stopping()) {
    if (stream)
      followNmea();
    else if (restOnly)
      followByReadings();
    else
      followStream();
  }
  const std::lock_guard lock(mutex);
  finished = true;
  changed.notify_all();
}

void GpsFollower::Shared::followByReadings() {
  const GpsReading reading = readGpsFix(source, timing.wait);
  if (!reading.fix) {
    // The server may offer its stream when it is reached again.
    restOnly = false;
    fail(reading.failure);
    return;
  }
  hand(reading);
  sleepFor(kRereadInterval);
}

// One opening of the channel, up to its failure: each fix as it comes, the
// reader starting afresh after it, so that a fix never waits for the next.
void GpsFollower::Shared::followNmea() {
  const std::string sourceText = gpsSourceText(source);
  std::string failure;
  std::unique_ptr<ByteChannel> channel;
  if (source.kind == GpsSource::Kind::tcp) {
    channel = openNmeaTcpChannel(source, timing.wait, failure);
  } else {
    channel = openNmeaChannel(source, failure);
    if (!channel) failure = cannotOpenText(sourceText, failure);
  }
  if (!channel) {
    fail(failure);
    return;
  }
  NmeaCollector collector;
  Clock::time_point deadline = Clock::now() + timing.wait;
  while (!stopping()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      // Silence, or nothing usable, for the whole wait: told as a reading
      // tells it, and the source opened again.
      std::optional<GpsFix> pending = collector.fixAtEndOfWait();
      if (pending) {
        hand(GpsReading{pending, {}});
        collector = NmeaCollector();
        deadline = Clock::now() + timing.wait;
        continue;
      }
      if (collector.bytesReceived() == 0)
        failure = noAnswerText(sourceText, timing.wait);
      else if (collector.sawSentence())
        failure = noFixText(sourceText, timing.wait);
      else
        failure = noValidDataText(sourceText, timing.wait);
      break;
    }
    const ChannelRead got = channel->read(std::min(left, kReadSlice));
    if (got.outcome == ChannelRead::Outcome::failed) {
      failure = readFailedText(sourceText, got.reason);
      break;
    }
    const auto fixCompleted = [&](bool done) {
      if (!done) return;
      hand(GpsReading{collector.fix(), {}});
      collector = NmeaCollector();
      deadline = Clock::now() + timing.wait;
    };
    // Byte by byte: a part of the stream may hold several fixes.
    for (const char c : got.bytes) fixCompleted(collector.take(std::string_view(&c, 1)));
    if (got.outcome == ChannelRead::Outcome::packet) fixCompleted(collector.endOfPacket());
  }
  channel.reset();
  if (!stopping()) fail(failure);
}

// One connection to gpsd or one Signal K stream, up to its failure or a
// wait without a fix: each fix as it comes.
void GpsFollower::Shared::followStream() {
  std::string failure;
  std::unique_ptr<FixStream> stream;
  if (source.kind == GpsSource::Kind::gpsd) {
    stream = openGpsdStream(source, timing.wait, failure);
  } else {
    bool noStream = false;
    stream = openSignalkStream(source, timing.wait, failure, noStream);
    if (noStream) {
      restOnly = true;
      return;
    }
  }
  if (!stream) {
    fail(failure);
    return;
  }
  Clock::time_point deadline = Clock::now() + timing.wait;
  while (!stopping()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      failure = stream->silenceText(timing.wait);
      break;
    }
    GpsReading got = stream->next(std::min(left, kReadSlice));
    if (got.fix) {
      hand(std::move(got));
      deadline = Clock::now() + timing.wait;
    } else if (!got.failure.empty()) {
      failure = std::move(got.failure);
      break;
    }
  }
  stream.reset();
  if (!stopping()) fail(failure);
}

GpsFollower::GpsFollower(const GpsSource& source, Deliver deliver, Timing timing)
    : shared_(std::make_shared<Shared>()) {
  shared_->deliver = std::move(deliver);
  shared_->source = source;
  shared_->timing = timing;
  // The thread holds the shared part, not the follower: it may outlive it.
  std::thread([shared = shared_] { shared->run(); }).detach();
}

GpsFollower::~GpsFollower() {
  const std::lock_guard lock(shared_->mutex);
  shared_->stopped = true;
  shared_->changed.notify_all();
}

bool GpsFollower::stopAndWait(std::chrono::milliseconds wait) {
  std::unique_lock lock(shared_->mutex);
  shared_->stopped = true;
  shared_->changed.notify_all();
  return shared_->changed.wait_for(lock, wait, [this] { return shared_->finished; });
}

}  // namespace sunrise
