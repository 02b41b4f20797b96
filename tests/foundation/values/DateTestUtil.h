// Helpers the date tests share: dates as ISO text, conversions to and from
// std::chrono (the independent calendar the tests compare against), and a
// date that counts its change notifications.
#pragma once

#include <chrono>

#include "foundation/values/Date.h"

inline CString Ymd(const CPDate& d) { return d.FormatFull('-'); }

inline std::chrono::sys_days Sys(int y, int m, int d) {
    using namespace std::chrono;
    return sys_days(year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)});
}

inline CPDate FromSys(std::chrono::sys_days s) {
    const std::chrono::year_month_day ymd(s);
    return CPDate(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
}

class CountingDateEx : public CPDateEx {
public:
    using CPDateEx::operator=;
    void OnChange() override { ++changes; }
    int changes = 0;
};
