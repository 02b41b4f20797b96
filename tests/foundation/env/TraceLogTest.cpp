/*
 * These tests write through WriteTraceLog and compare the bytes of the resulting file. A fixture
 * points XDG_CONFIG_HOME at a fresh folder, and CloseTraceLog stands in for the end of a run, so
 * the next write opens the log anew. Body checks and removes the header line, whose version, time
 * and tick count vary, and leaves the rest for an exact comparison. The open log is state shared
 * by the whole process, which is why it has to be closed between tests and before a change of
 * name.
 */
#include "foundation/env/TraceLog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "foundation/TraceCapture.h"
#include "foundation/env/AppSupport.h"

namespace {

// Points the application-data folder at a fresh folder and gives every test
// a log of its own.
class TraceLogTest : public ::testing::Test {
protected:
    // The log is closed after the folder has been redirected, so a log left open by an earlier
    // test cannot take this test's lines.
    void SetUp() override {
        m_oldConfig = getenv("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", m_home.Native().c_str(), 1);
        CloseTraceLog();
    }
    // Closing comes first, while the folder still exists; m_home is destroyed only after TearDown.
    void TearDown() override {
        CloseTraceLog();
        setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    }
    std::string LogName(const char* base = "Pelgo Samtrak") const { return std::string("Xeld/") + base + ".log"; }
    std::string Log() const { return m_home.Read(LogName()); }

    TempFolder m_home;
    std::string m_oldConfig;
};

// Whether text has the shape of pattern, in which '#' stands for one or
// more digits, '~' for a minus sign that may be there, and every other
// character for itself.
bool HasShape(const std::string& text, const std::string& pattern) {
    // One pass without backtracking: '#' takes all the digits it can, so "#.#.#" fits "2014.0.92",
    // but a digit in the pattern right after '#' could never match.
    size_t t = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '~') {
            if (t < text.size() && text[t] == '-') ++t;
        } else if (pattern[p] == '#') {
            const size_t first = t;
            while (t < text.size() && text[t] >= '0' && text[t] <= '9') ++t;
            if (t == first) return false;
        } else if (t >= text.size() || text[t++] != pattern[p]) {
            return false;
        }
    }
    // Text left over after the pattern is a mismatch as well.
    return t == text.size();
}

const char kHeader[] = "File created by Pelgo Samtrak #.#.#: #-#-# #.#.# (TickCount = ~#)\r\n";

// The log without its header line, which must be there and well formed.
std::string Body(const std::string& log) {
    const size_t end = log.find("\r\n");
    EXPECT_NE(end, std::string::npos);
    EXPECT_TRUE(HasShape(log.substr(0, end + 2), kHeader)) << log.substr(0, end + 2);
    return log.substr(end + 2);
}

// Registers itself for as long as it lives: GetAppSupport returns it inside its block and null
// afterwards.
class TestAppSupport : public CAppSupport {
public:
    CString GetLogBaseName() const override { return "Other"; }
    unsigned GetSettingsSectionId() const override { return 59401; }
};

}  // namespace

TEST(TraceLogHeader, Form) {
    EXPECT_EQ(FormatTraceLogHeader("Pelgo Samtrak", "2014.0.92", "2014-05-27 14.03.12", 4711),
              "File created by Pelgo Samtrak 2014.0.92: 2014-05-27 14.03.12 (TickCount = 4711)\r\n");
}

// An empty first call creates the file with its header and adds no line. Once the log is open, an
// empty or null text writes a bare line end.
TEST_F(TraceLogTest, FirstEmptyCallWritesOnlyTheHeader) {
    WriteTraceLog("");
    EXPECT_EQ(Body(Log()), "");
    WriteTraceLog(nullptr);
    WriteTraceLog("");
    EXPECT_EQ(Body(Log()), "\r\n\r\n");
}

// The fixed clock settles the date and time only, so version and tick count are still matched by
// shape.
TEST_F(TraceLogTest, HeaderNamesProductVersionAndTheLocalTime) {
    FixedClock clock(2014, 5, 27, 14, 3, 12);
    WriteTraceLog("");
    EXPECT_TRUE(HasShape(Log(), "File created by Pelgo Samtrak #.#.#: 2014-05-27 14.03.12 (TickCount = ~#)\r\n")) << Log();
}

TEST_F(TraceLogTest, LinesAndTheirEnds) {
    WriteTraceLog("first");
    WriteTraceLog("abc");
    WriteTraceLog("has lf\n");
    WriteTraceLog("has cr\r");
    WriteTraceLog("\xE5\xE4\xF6");  // cp1252 bytes, as the program holds them
    // A text that ends in LF gets nothing more, while a CR at the end does not count as a line end
    // and is followed by CR LF. The cp1252 bytes go through unconverted.
    EXPECT_EQ(Body(Log()), "first\r\nabc\r\nhas lf\nhas cr\r\r\n\xE5\xE4\xF6\r\n");
}

TEST_F(TraceLogTest, ANewRunStartsAFreshLog) {
    WriteTraceLog("old run");
    CloseTraceLog();
    WriteTraceLog("new run");
    EXPECT_EQ(Body(Log()), "new run\r\n");
}

// The observer receives the text before any line end is added, and null as an empty text.
TEST_F(TraceLogTest, TheObserverSeesTheTextAsGiven) {
    TraceCapture trace;
    WriteTraceLog("abc");
    WriteTraceLog(nullptr);
    EXPECT_EQ(trace.lines, (std::vector<CString>{"abc", ""}));
    EXPECT_EQ(Body(Log()), "abc\r\n\r\n");
}

TEST_F(TraceLogTest, TheApplicationNamesTheLog) {
    {
        TestAppSupport support;
        EXPECT_EQ(GetAppSupport(), &support);
        WriteTraceLog("x");
        // Closed while the application still exists, so that the log named "Other" does not stay
        // open for later writes.
        CloseTraceLog();
    }
    EXPECT_EQ(GetAppSupport(), nullptr);
    EXPECT_EQ(m_home.Read(LogName("Other")).substr(0, 16), "File created by ");
    // A slash would make a sub-folder of the name, so it becomes '_'; blanks stay.
    EXPECT_EQ(MakeLogBaseName("Pelgo/Samtrak 2014/x"), "Pelgo_Samtrak 2014_x");
    EXPECT_EQ(GetDefaultLogBaseName(), "Pelgo Samtrak");
}

// A flock lock belongs to the open file description, so a second open in the same process
// conflicts just as another run would.
TEST_F(TraceLogTest, ALogHeldByAnotherRunIsLeftAlone) {
    WriteTraceLog("other run");
    CloseTraceLog();
    const int fd = open(m_home.Native(LogName()).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    WriteTraceLog("this run");
    // Closing the descriptor gives up the lock. The refused line is dropped for good, and the next
    // write tries the file again and starts it afresh.
    close(fd);
    EXPECT_EQ(Body(Log()), "other run\r\n");
    // Once the other run has ended, the log is this run's.
    WriteTraceLog("later");
    EXPECT_EQ(Body(Log()), "later\r\n");
}

TEST_F(TraceLogTest, AFolderThatCannotBeMadeDropsLinesUntilItCan) {
    // A plain file in the folder's place makes it impossible to create the log's folder below it.
    m_home.Write("blocker", "a file where the folder should be");
    setenv("XDG_CONFIG_HOME", m_home.Native("blocker").c_str(), 1);
    WriteTraceLog("dropped");
    setenv("XDG_CONFIG_HOME", m_home.Native().c_str(), 1);
    WriteTraceLog("kept");
    EXPECT_EQ(Body(Log()), "kept\r\n");
}

TEST_F(TraceLogTest, ThreadsWriteWholeLinesAndOneHeader) {
    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Each thread repeats its own letter 100 times, so a line mixed from two threads would
            // show.
            const std::string line = "thread " + std::to_string(t) + " " + std::string(100, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i) WriteTraceLog(line.c_str());
        });
    }
    for (auto& thread : threads) thread.join();
    const std::string body = Body(Log());
    EXPECT_EQ(body.find("File created by"), std::string::npos);
    std::vector<int> counts(kThreads);
    size_t pos = 0, lines = 0;
    while (pos < body.size()) {
        const size_t end = body.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        const std::string line = body.substr(pos, end - pos);
        // "thread " is seven characters long, so index 7 holds the thread number. It is a single
        // digit as long as kThreads is at most 10.
        const int t = line[7] - '0';
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(line, "thread " + std::to_string(t) + " " + std::string(100, static_cast<char>('a' + t)));
        ++counts[t];
        ++lines;
        pos = end + 2;
    }
    EXPECT_EQ(lines, static_cast<size_t>(kThreads * kLines));
    for (int count : counts) EXPECT_EQ(count, kLines);
}

// The log may hold what the user works with, so nobody but the owner gets permissions on it.
TEST_F(TraceLogTest, TheLogIsPrivate) {
    WriteTraceLog("x");
    struct stat st;
    ASSERT_EQ(stat(m_home.Native(LogName()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
