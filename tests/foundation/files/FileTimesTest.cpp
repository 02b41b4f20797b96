// File times as local dates and times.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <string>

#include "TempFolder.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"

namespace {

// Swedish time, written out so that no time-zone database is needed.
class SwedishTimeZone {
public:
    // Remembers the present TZ before replacing it, with a flag beside the text so that an unset
    // variable and an empty one are restored differently.
    SwedishTimeZone() {
        if (const char* old = getenv("TZ")) m_old = old, m_had = true;
        // POSIX counts the offset westwards, so CET-1 lies one hour ahead of UTC. M3.5.0 is the
        // last Sunday of March and M10.5.0/3 the last Sunday of October at 03:00 local time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library keeps its own copy of the zone rules; without this call, conversions could
        // go on using the old zone.
        tzset();
    }
    // Puts back the saved value or removes the variable, then reloads the rules, so that later
    // tests in the same process see the zone they started with.
    ~SwedishTimeZone() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

constexpr time_t kSummerNoonUtc = 1688212800;  // 2023-07-01 12:00:00 UTC
constexpr time_t kWinterNoonUtc = 1673784000;  // 2023-01-15 12:00:00 UTC

void SetTimes(const std::string& native, time_t access, time_t write) {
    // The first entry is the access time, the second the write time. The write time lies one
    // nanosecond short of the next second, so rounding up instead of cutting would show as
    // 14.00.01.
    const struct timespec times[2] = {{access, 0}, {write, 999999999}};
    // A failed assertion here returns from this helper only; the calling test goes on with its
    // next line.
    ASSERT_EQ(utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
}

}  // namespace

// Each time takes the offset that was in force at that moment: summer time
// for July, standard time for January, whatever the date is today.
TEST(FileTimes, LocalTimeUsesTheOffsetOfThatMoment) {
    SwedishTimeZone zone;
    CPDate date;
    CPTime time;
    // July has two hours' offset, so 12:00 UTC becomes 14.00.00; January has one, giving 13.00.00.
    ASSERT_TRUE(FileTimeToLocal(filesys::FileTimeFromUnix(kSummerNoonUtc, 0), date, time));
    EXPECT_EQ(date.Format(3, '-'), "2023-07-01");
    EXPECT_EQ(time.Format(2, '.'), "14.00.00");
    ASSERT_TRUE(FileTimeToLocal(filesys::FileTimeFromUnix(kWinterNoonUtc, 0), date, time));
    EXPECT_EQ(date.Format(3, '-'), "2023-01-15");
    EXPECT_EQ(time.Format(2, '.'), "13.00.00");
    // Just before the clocks went forward on 26 March 2023 (01:00 UTC).
    ASSERT_TRUE(FileTimeToLocal(filesys::FileTimeFromUnix(1679792399, 0), date, time));
    EXPECT_EQ(time.Format(2, '.'), "01.59.59");
    // One second after 01.59.59 the local clock reads 03.00.00, because the hour from 02 to 03
    // does not exist that day.
    ASSERT_TRUE(FileTimeToLocal(filesys::FileTimeFromUnix(1679792400, 0), date, time));
    EXPECT_EQ(time.Format(2, '.'), "03.00.00");
}

TEST(FileTimes, FileStatus) {
    SwedishTimeZone zone;
    TempFolder tmp;
    tmp.Write("sub/data.bin", "12345");
    // Mode 0444 has no write bit, which is what the read-only attribute below is drawn from.
    ASSERT_EQ(chmod(tmp.Native("sub/data.bin").c_str(), 0444), 0);
    SetTimes(tmp.Native("sub/data.bin"), kWinterNoonUtc, kSummerNoonUtc);

    CPFileStatus status;
    // The detour through ".." must be gone from fullName, which is compared with the direct path
    // below.
    ASSERT_TRUE(GetFileStatus(tmp.Cp1252() + "sub/../sub/data.bin", status));
    EXPECT_EQ(status.size, 5u);
    EXPECT_EQ(status.attribute, filesys::kAttrReadOnly);
    EXPECT_EQ(status.fullName, tmp.Cp1252() + "sub/data.bin");
    EXPECT_EQ(status.lastWriteDate.Format(3, '-'), "2023-07-01");
    EXPECT_EQ(status.lastWriteTime.Format(2, '.'), "14.00.00");  // whole seconds
    EXPECT_EQ(status.lastAccessDate.Format(3, '-'), "2023-01-15");
    EXPECT_EQ(status.lastAccessTime.Format(2, '.'), "13.00.00");
    EXPECT_TRUE(status.creationDate.IsSet());

    // The same status object is used again, so the size must go from 5 to 0 for a folder and not
    // keep the file's value.
    ASSERT_TRUE(GetFileStatus(tmp.Cp1252() + "sub/", status));
    EXPECT_EQ(status.attribute, filesys::kAttrDirectory);
    EXPECT_EQ(status.size, 0u);

    // A failed lookup also resets the object: the directory attribute and the name from the call
    // before may not survive.
    EXPECT_FALSE(GetFileStatus(tmp.Cp1252() + "missing", status));
    EXPECT_EQ(status.size, 0u);
    EXPECT_EQ(status.attribute, 0);
    EXPECT_EQ(status.fullName, "");
}

TEST(FileTimes, EnumeratedEntry) {
    SwedishTimeZone zone;
    TempFolder tmp;
    tmp.Write("x.txt", "");
    SetTimes(tmp.Native("x.txt"), kWinterNoonUtc, kSummerNoonUtc);

    CPFileFind find;
    CPDateEx date;
    CPTimeEx time;
    // Both values are set first, so that the checks below prove the failed call clears them. No
    // search has been started yet, so there is no entry to take a time from.
    date.SetDate(2000, 1, 1);
    time.SetTime(1, 2, 3);
    EXPECT_FALSE(find.GetLastWriteTime(date, time));
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_TRUE(time.IsEmpty());
    CPDate plainDate(2000, 1, 1);
    CPTime plainTime;
    plainTime.SetTime(1, 2, 3);
    EXPECT_FALSE(find.GetCreationTime(plainDate, plainTime));
    EXPECT_FALSE(plainDate.IsSet());
    EXPECT_FALSE(plainTime.IsSet());

    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "*.txt"));
    ASSERT_TRUE(find.FindNextFile());
    ASSERT_TRUE(find.GetLastWriteTime(date, time));
    EXPECT_EQ(date.Format(3, '-') + " " + time.Format(2, '.'), "2023-07-01 14.00.00");
    ASSERT_TRUE(find.GetLastAccessTime(date, time));
    EXPECT_EQ(date.Format(3, '-') + " " + time.Format(2, '.'), "2023-01-15 13.00.00");
    // The raw form keeps what the whole seconds drop.
    filesys::FileTime raw;
    ASSERT_TRUE(find.GetLastWriteTime(raw));
    EXPECT_EQ(raw, filesys::FileTimeFromUnix(kSummerNoonUtc, 999999999));
}
