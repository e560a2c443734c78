#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "gps/gps_channel.h"

namespace sunrise::test {

// A stream that hands out its reads in turn and then has nothing more,
// a millisecond at a time.
class ScriptedChannel final : public ByteChannel {
 public:
  explicit ScriptedChannel(std::deque<ChannelRead> reads) : reads_(std::move(reads)) {}
  ChannelRead read(std::chrono::milliseconds) override {
    ++calls;
    if (reads_.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return {};
    }
    ChannelRead next = std::move(reads_.front());
    reads_.pop_front();
    return next;
  }
  int calls = 0;

 private:
  std::deque<ChannelRead> reads_;
};

inline ChannelRead bytes(std::string text) { return {ChannelRead::Outcome::bytes, std::move(text), {}}; }

}  // namespace sunrise::test
