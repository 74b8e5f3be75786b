#include "ui/background.h"

#include <QMetaObject>

namespace qq {

BackgroundRunner::BackgroundRunner(QObject& owner, WorkerPool& pool)
    : pool_(pool), gate_(std::make_shared<Gate>()) {
  gate_->owner = &owner;
}

BackgroundRunner::~BackgroundRunner() {
  const std::lock_guard lock(gate_->mutex);
  gate_->owner = nullptr;
}

BackgroundRunner::Poster BackgroundRunner::poster() const {
  return [gate = gate_](std::function<void()> fn) {
    // Holding the lock while posting keeps the owner alive until the event is queued; the
    // owner's destruction then discards it with the other queued events.
    const std::lock_guard lock(gate->mutex);
    if (gate->owner != nullptr) {
      QMetaObject::invokeMethod(gate->owner, std::move(fn), Qt::QueuedConnection);
    }
  };
}

}  // namespace qq
