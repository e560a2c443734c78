#include "gps/gps_worker.h"

#include <mutex>
#include <thread>

namespace sunrise {

struct GpsWorker::Shared {
  std::mutex mutex;
  bool ended = false;  // the worker is gone: deliver no more
  Deliver deliver;
  Reader read;
};

GpsWorker::GpsWorker(Deliver deliver, Reader read) : shared_(std::make_shared<Shared>()) {
  shared_->deliver = std::move(deliver);
  shared_->read = std::move(read);
}

GpsWorker::~GpsWorker() {
  const std::lock_guard lock(shared_->mutex);
  shared_->ended = true;
}

void GpsWorker::start(const GpsSource& source, std::chrono::milliseconds wait) {
  // The thread holds the shared part, not the worker: it may outlive it.
  std::thread([shared = shared_, source, wait] {
    GpsReading reading = shared->read(source, wait);
    const std::lock_guard lock(shared->mutex);
    if (!shared->ended) shared->deliver(std::move(reading));
  }).detach();
}

}  // namespace sunrise
