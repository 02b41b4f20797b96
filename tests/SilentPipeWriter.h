// Another program that holds a pipe open for writing and sends nothing: a
// thread of its own keeps the pipe at the path open until the object goes.
// While it lives, an open of the pipe for reading returns at once and every
// read of it waits for data that never come.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class SilentPipeWriter {
public:
    explicit SilentPipeWriter(const std::string& path) {
        m_thread = std::thread([this, path] {
            // Read and write: the open never waits for a reader.
            const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            std::unique_lock lock(m_mutex);
            m_opened = fd >= 0;
            m_started = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_done; });
            if (fd >= 0) ::close(fd);
        });
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    ~SilentPipeWriter() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    SilentPipeWriter(const SilentPipeWriter&) = delete;
    SilentPipeWriter& operator=(const SilentPipeWriter&) = delete;

    // Whether the pipe is held open.
    bool IsOpen() const { return m_opened; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_opened = false;
    bool m_done = false;
    std::thread m_thread;
};
