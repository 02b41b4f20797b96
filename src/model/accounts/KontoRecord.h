// The records of the account list in the group data file, read and written
// in one place: the account record (CKonto::Load and Save, and the list's
// accounts), the mapping record (7 x i32) and the list's own fields.
//
// Account record: i32 number, string name, [i32 old SRU code, i32 old
// second SRU code: below version 82], amount closing balance, amount
// budget, i32 previous-year balance taken, amount previous-year balance,
// [i32 old base account: below 82], amount period balance, amount
// previous-year period balance, [i32 old credit base account, i32 old
// credit SRU code, i32 old second credit SRU code: below 82], string row
// text, [i32 row index: from version 45]. Strings and amounts are the typed
// stream's (foundation/files/CacheFile.h).
//
// Records are read through the record reader (model/data/DataFile.h), whose
// reads inside the file's read block take no call: a large group has a
// hundred thousand accounts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/files/CacheFile.h"
#include "model/accounts/Konto.h"
#include "model/data/DataFile.h"

class CKontoRecord {
public:
    // One account record with the gates of the version read into konto:
    // its numbers and amounts, and its texts placed in its store
    // (konto.m_texts, which must be there), the row text shared with
    // lastRadText (placed before in the same store) when it is the same, and
    // lastRadText then the account's. False when the file failed; konto
    // then holds part of the record.
    static bool Read(CRecordReader& in, int version, CKonto& konto, std::string_view& lastRadText);

    // The records written a few kilobytes at a time, as WriteInt,
    // WriteString and WriteNum2 write them; a text too long for the stage
    // is written on its own.
    class Writer {
    public:
        explicit Writer(CPCacheFile& file) : m_file(file) {}
        ~Writer() { Flush(); }
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        void Int(int32_t value) {
            Reserve(4);
            const auto v = static_cast<uint32_t>(value);
            unsigned char* out = m_stage + m_used;
            out[0] = static_cast<unsigned char>(v);
            out[1] = static_cast<unsigned char>(v >> 8);
            out[2] = static_cast<unsigned char>(v >> 16);
            out[3] = static_cast<unsigned char>(v >> 24);
            m_used += 4;
        }
        void Text(std::string_view text) {
            if (text.size() + 3 > kBytes) {
                Flush();
                m_file.WriteString(text.data(), text.size());
                return;
            }
            Reserve(text.size() + 3);
            std::memcpy(m_stage + m_used + 2, text.data(), text.size());
            m_used += CPCacheFile::FrameStringRecord(m_stage + m_used, text.size());
        }
        // The text WriteNum2 writes: the digits with '.', "#" when invalid,
        // nothing when empty.
        void Amount(int64_t value, int state) {
            Reserve(2 + CNum::kDigitsBufferSize);
            unsigned char* record = m_stage + m_used;
            size_t length = 0;
            if (state == CNum::kInvalid) {
                record[2] = '#';
                length = 1;
            } else if (state != CNum::kEmpty) {
                m_amount.m_Value = value;
                length = static_cast<size_t>(m_amount.GetDigits(reinterpret_cast<char*>(record + 2), '.', CNum::kCharNone));
            }
            m_used += CPCacheFile::FrameStringRecord(record, length);
        }
        // The account record of the current form.
        void Konto(const CKonto& konto) {
            Int(konto.m_nKontoNr);
            Text(konto.NamnView());
            Amount(konto.m_values[CKonto::kSaldo], konto.m_states[CKonto::kSaldo]);
            Amount(konto.m_values[CKonto::kBudget], konto.m_states[CKonto::kBudget]);
            Int(konto.m_nFgSaldoTaget);
            for (CKonto::Belopp which : {CKonto::kFgSaldo, CKonto::kPeriodSaldo, CKonto::kFgPeriodSaldo})
                Amount(konto.m_values[which], konto.m_states[which]);
            Text(konto.RadTextView());
            Int(konto.m_nRadIndex);
        }
        void Koppling(const CKontoKoppling& k) {
            for (int value : {k.m_nKontoNr, k.m_nBaskonto, k.m_nKreditBaskonto, k.m_nSru, k.m_nSru2, k.m_nKreditSru,
                              k.m_nKreditSru2})
                Int(value);
        }
        void Flush() {
            if (m_used > 0) m_file.Write(m_stage, static_cast<unsigned>(m_used));
            m_used = 0;
        }

    private:
        static constexpr size_t kBytes = 8192;
        void Reserve(size_t bytes) {
            if (m_used + bytes > kBytes) Flush();
        }

        CPCacheFile& m_file;
        unsigned char m_stage[kBytes];
        size_t m_used = 0;
        CNum2 m_amount;
    };

};
