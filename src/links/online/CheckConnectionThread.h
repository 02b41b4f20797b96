// The connection check's worker: a small thread base (CPThread, on Qt's
// worker thread) and the check itself, which asks the services for their
// version on a thread of its own with a network access of its own. The GUI
// thread never waits for it: it polls the result, and an owner that gives
// up (the time-out passed, the page went) lets the worker go; the worker
// then ends by its request's own time-out and is deleted once it has ended.
#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class CPThread : public QThread {
    Q_OBJECT
public:
    CPThread();
    ~CPThread() override;

    // Starts the thread; false when it cannot be started.
    bool Start();
    // Lets the thread end once its work is done (the thread waits for this
    // after Run, so its owner may still read its results until then).
    void Release();
    bool HasEnded() const { return m_ended.load(std::memory_order_acquire); }

protected:
    virtual void Run() = 0;

private:
    void run() override;

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_isReleased = false;
    std::atomic<bool> m_ended{false};
};

// The owner lets the thread go: it is released, and deleted once it has
// ended (by the next call of ReapEndedThreads or WaitForAbandonedThreads).
void AbandonThread(CPThread* thread);
// Deletes the abandoned threads that have ended.
void ReapEndedThreads();
// At exit: waits for every abandoned thread to end (each ends by its own
// call's time-out) and deletes it.
void WaitForAbandonedThreads();
// How many abandoned threads still exist.
int AbandonedThreadCount();

class CCheckConnectionThread : public CPThread {
    Q_OBJECT
public:
    CCheckConnectionThread();

    // Whether the worker has its answer (the result written before it).
    bool IsDone() const { return m_done.load(std::memory_order_acquire); }
    // The answer once done: the services answered with a version.
    bool GetResult() const { return IsDone() && m_result; }
    // Milliseconds since the check was made.
    int64_t Elapsed() const;
    // The GUI thread's look at the check: true once it is over, with
    // connected the answer, or false when the time-out (milliseconds since
    // the check was made) passed first (timed out is then set; a later
    // answer is not taken).
    bool PollResult(int timeoutMs, bool& connected);
    bool HasTimedOut() const { return m_timedOut; }

protected:
    void Run() override;

private:
    int64_t m_start = 0;
    bool m_result = false;
    std::atomic<bool> m_done{false};
    bool m_timedOut = false;
};
