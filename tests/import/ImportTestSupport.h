// Shared set-up of the import library's tests: an open group (the model's
// test group), a company with an account list, the mapping-table folder in a
// temporary folder, and the mapping-table component: the program's own, with
// every command recorded, unless a test registers a fake.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import/mapping/MappingFolder.h"
#include "mappingcomponent/KopplingsKomponent.h"
#include "model/AccountTestSupport.h"
#include "model/ModelTestSupport.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"

namespace importtest {

// The program's component, recording the name of every command.
class RecordingKomponent : public CKopplingsKomponent {
public:
    explicit RecordingKomponent(std::vector<CString>& names) : m_names(names) {}
    HRESULT Execute(const CString& command, CString& reply) override {
        const int start = command.Find("name='Namn'>");
        const int end = command.Find("</parameter>", start);
        if (start >= 0 && end > start) m_names.push_back(command.Mid(start + 12, end - start - 12));
        return CKopplingsKomponent::Execute(command, reply);
    }

private:
    std::vector<CString>& m_names;
};

// Registers the recording component for the life of the object.
class RealComponent {
public:
    RealComponent()
        : m_registration(kMappingComponentClassId, "",
                         [this] { return std::make_unique<RecordingKomponent>(commands); }) {}
    std::vector<CString> commands;

private:
    CComponentRegistration m_registration;
};

// Appends an account with its balances in the stored form ("" empty); the
// account in the list, valid until the next account is added.
inline CKonto* AddKonto(CKontoHanterare& list, int nr, const char* name, const char* saldo = "",
                        const char* fgSaldo = "") {
    CKonto konto(nr);
    konto.SetNamn(name);
    konto.SetSaldo(accounttest::StoredAmount(saldo));
    konto.SetFgSaldo(accounttest::StoredAmount(fgSaldo));
    CKonto* added = list.AddKonto(konto);
    EXPECT_NE(added, nullptr);
    return added;
}

inline void SetKoppling(CKontoHanterare& list, int nr, int bas, int kredit, int sru = 0) {
    list.GetKopplingar()[nr] = CKontoKoppling{nr, bas, kredit, sru, 0, 0, 0};
}

class ImportTest : public modeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        mappingFolder = folder.Cp1252() + "Kopplingstabell/";
        std::filesystem::create_directories(folder.Native("Kopplingstabell"));
        // A standalone start names its tables with the organisation number.
        ShellServices().standalone = true;
        m_previousSource = SetMappingFolderSource([this](const CBolag*) { return mappingFolder; });
        group.m_RakStart.SetText("2014-01-01");
        group.m_RakSlut.SetText("2014-12-31");
        group.m_PeriodSlut.SetText("2014-12-31");
        group.m_FgPeriodStart.SetText("2013-01-01");
        group.m_FgRakSlut.SetText("2013-12-31");
        bolag.m_strNamn = "Dotter AB";
        bolag.m_strOrgNr = "556000-0002";
        bolag.m_KontoHanterare.m_nKontoplanTyp = 2;
    }
    void TearDown() override {
        SetMappingFolderSource(m_previousSource);
        ModelTest::TearDown();
    }

    modeltest::SwedishSeparators separators;
    CString mappingFolder;
    CBolag bolag;

private:
    MappingFolderSource m_previousSource;
};

}  // namespace importtest
