#include "platform/waiting.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

struct Event::Native {
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;
};

Event::Event() : m_native(std::make_unique<Native>()) {}

Event::~Event() = default;

void Event::Set()
{
    const std::lock_guard lock(m_native->mutex);
    m_native->set = true;
    m_native->changed.notify_all();
}

void Event::Reset()
{
    const std::lock_guard lock(m_native->mutex);
    m_native->set = false;
}

bool Event::WaitFor(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_native->mutex);
    return m_native->changed.wait_for(lock, limit, [this] { return m_native->set; });
}

void Pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace platform
