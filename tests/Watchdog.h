// A deadline for a stretch of a test that must come back: a command passed
// to and fro between two windows for ever never returns, and no assertion
// after it would ever run. When the stretch is still running at the
// deadline the watchdog reports the test as failed, naming the stretch, and
// ends the program (the stuck stretch holds the test's thread, so nothing
// else could end it). It measures nothing: a stretch that returns at all,
// however slowly within the deadline, passes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    Watchdog(std::string stretch, std::chrono::milliseconds deadline) : m_stretch(std::move(stretch)) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
        m_thread = std::thread([this, deadline, name] {
            std::unique_lock lock(m_mutex);
            if (m_cv.wait_for(lock, deadline, [this] { return m_done; })) return;
            std::fprintf(stderr, "Failure\n%s did not return within %lld ms\n[  FAILED  ] %s\n", m_stretch.c_str(),
                         static_cast<long long>(deadline.count()), name.c_str());
            std::fflush(stderr);
            ::_exit(1);
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string m_stretch;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread;
};
