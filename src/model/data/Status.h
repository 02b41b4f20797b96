// CStatus: the status value carried by every worksheet, every group voucher,
// the group and every company's table: 0 none, 1 done ("Klar"), 2 changed
// after being marked done ("Ändrad"). The value is read and set directly as
// well; derived statuses hook the three setters.
#pragma once

#include <cstdint>

class CStatus {
public:
    enum Value : int32_t { kIngen = 0, kKlar = 1, kAndrad = 2 };

    CStatus() = default;
    CStatus(const CStatus&) = default;
    CStatus& operator=(const CStatus&) = default;
    virtual ~CStatus() = default;

    virtual void SetIngen() { m_nStatus = kIngen; }
    virtual void SetKlar() { m_nStatus = kKlar; }
    virtual void SetAndrad() { m_nStatus = kAndrad; }

    int32_t m_nStatus = kIngen;
};
