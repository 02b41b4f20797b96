/*
 * Runs a connection check on its own thread without making the caller wait for a slow answer. The
 * caller starts the thread, polls PollResult, and may pass the thread to AbandonThread; it is then
 * deleted by ReapEndedThreads once it has ended, or by WaitForAbandonedThreads. A CPThread does
 * not end when its work is done but stays until Release is called.
 */
#include "links/online/CheckConnectionThread.h"

#include <chrono>
#include <vector>

#include "links/online/OnlineLink.h"

namespace {

std::mutex g_abandonedMutex;
std::vector<CPThread*> g_abandoned;

int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// ---------------------------------------------------------------------------
// CPThread

CPThread::CPThread() = default;

// Without the Release the wait would never return. The derived part is already gone here, so Run
// must have finished before the delete.
CPThread::~CPThread() {
    Release();
    wait();
}

bool CPThread::Start() {
    start(QThread::NormalPriority);
    return isRunning() || HasEnded();
}

void CPThread::Release() {
    {
        // Set under the mutex, so run() cannot miss it between testing the flag and going to
        // sleep.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_isReleased = true;
    }
    m_released.notify_all();
}

void CPThread::run() {
    Run();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_released.wait(lock, [this] { return m_isReleased; });
    m_ended.store(true, std::memory_order_release);
}

// Takes ownership: the pointer must not be used afterwards, as the thread may be deleted before
// this returns.
void AbandonThread(CPThread* thread) {
    if (!thread) return;
    thread->Release();
    {
        const std::lock_guard<std::mutex> lock(g_abandonedMutex);
        g_abandoned.push_back(thread);
    }
    ReapEndedThreads();
}

void ReapEndedThreads() {
    // Ended threads are collected under the lock but joined and deleted outside it, so other
    // callers are not held up.
    std::vector<CPThread*> ended;
    {
        const std::lock_guard<std::mutex> lock(g_abandonedMutex);
        for (auto it = g_abandoned.begin(); it != g_abandoned.end();) {
            if ((*it)->HasEnded()) {
                ended.push_back(*it);
                it = g_abandoned.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (CPThread* thread : ended) {
        thread->wait();  // the last moment of run()
        delete thread;
    }
}

void WaitForAbandonedThreads() {
    std::vector<CPThread*> all;
    {
        const std::lock_guard<std::mutex> lock(g_abandonedMutex);
        all.swap(g_abandoned);
    }
    // Waits without a time limit until each Run has returned.
    for (CPThread* thread : all) {
        thread->Release();
        thread->wait();
        delete thread;
    }
}

int AbandonedThreadCount() {
    const std::lock_guard<std::mutex> lock(g_abandonedMutex);
    return static_cast<int>(g_abandoned.size());
}

// ---------------------------------------------------------------------------
// CCheckConnectionThread

CCheckConnectionThread::CCheckConnectionThread() : m_start(SteadyNow()) {}

int64_t CCheckConnectionThread::Elapsed() const { return SteadyNow() - m_start; }

void CCheckConnectionThread::Run() {
    m_result = !NLCommHelper::GetPelgoOnlineVersionString().IsEmpty();
    // Stored after m_result, which PollResult reads only once IsDone holds.
    m_done.store(true, std::memory_order_release);
}

// True means that polling is over, not that there is a connection. A finished answer counts even
// after the limit; with 5000 an unfinished check gives false at 5000 ms and times out at 5001.
bool CCheckConnectionThread::PollResult(int timeoutMs, bool& connected) {
    connected = false;
    if (IsDone()) {
        connected = m_result;
        return true;
    }
    if (Elapsed() > timeoutMs) {
        m_timedOut = true;
        return true;
    }
    return false;
}
