// The fixture of the exchange server's tests: a temporary folder, one
// object of the server, the sends and receives of a closing as a host calls
// them, and the engine's index reader for what the server wrote.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "ExchangeTestSupport.h"
#include "backup/ArchiveFormat.h"
#include "backup/PBackupEx.h"
#include "platform/CodePage.h"
#include "platform/File.h"

namespace exchangetest {

// A UTF-8 text in a test that is compiled to cp1252.
inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

inline constexpr const char* kKundNr = "4711";
inline constexpr const char* kNamn = "Bolaget AB";
inline constexpr const char* kOrgNr = "556036-0793";
inline constexpr const char* kCompanyType = "AB";
inline constexpr const char* kClosing = "2013";

// What the engine's index reader finds in a transfer file.
struct ArchiveIndex {
    bool read = false;
    uint16_t archiveType = 0;
    std::string companyType;
    std::string module;
    std::vector<std::string> submodules;
    std::vector<std::string> files;
};

// The engine reading one transfer file: its index, then its files restored
// into a folder of the reader's own, noting the submodules and the names
// as they stand in the archive.
class CArchiveReader : public CPBackupEx {
public:
    CArchiveReader(const std::filesystem::path& file, uint16_t type)
        : CPBackupEx(kModeRestore, "K_", type),
          m_folder(codepage::Utf8ToCp1252(file.parent_path().string() + "/")),
          m_extension(codepage::Utf8ToCp1252(file.extension().string().substr(1))) {
        SetTargetName(codepage::Utf8ToCp1252(file.stem().string()));
    }
    CString AskForVolume(int) override { return m_folder; }
    CString GetExtension() override { return m_extension; }
    void OnWrongArchiveType(uint16_t) override {}
    int AskCreateTarget(const CString&) override { return 6; }
    void OnSuccess() override {}
    int AskRestoreSubmodule(const CString&, const CString& submodule) override {
        submodules.push_back(submodule.str());
        return 6;
    }
    CString MapRestoredName(CString name) override {
        files.push_back(codepage::Cp1252ToUtf8(name.view()));
        return name;
    }

    std::vector<std::string> submodules;
    std::vector<std::string> files;

private:
    CString m_folder;
    CString m_extension;
};

inline ArchiveIndex ReadArchiveIndex(const std::filesystem::path& file) {
    ArchiveIndex index;
    CFile volume;
    if (!volume.Open(codepage::Utf8ToCp1252(file.string()).c_str(), CFile::modeRead)) return index;
    index.archiveType = archive::ReadVolumeHeader(volume).archiveType;
    volume.Close();
    CArchiveReader reader(file, index.archiveType);
    if (reader.FindBackupFiles() < 1) return index;
    index.companyType = codepage::Cp1252ToUtf8(reader.GetInfoValue("CompanyType").view());
    index.module = codepage::Cp1252ToUtf8(reader.GetModuleName(0).view());
    const TempFolder unpacked;
    reader.SetModuleTargetPath(0, unpacked.Cp1252());
    index.read = reader.Run(unpacked.Cp1252()) == 1;
    index.submodules = reader.submodules;
    index.files = reader.files;
    return index;
}

// A transfer file with the content a test gives, written by the engine as
// the library writes one: the info entry, one module of the closing (none
// when withModule is off), one submodule, and the files below the source
// folder that the patterns name. It makes the files no sender of the
// library makes.
struct CraftedTransfer {
    uint16_t archiveType = 17006;
    std::string extension = "KTB";
    std::string name = "4711_2013";  // the file's name without its extension
    std::string orgNr = kOrgNr;
    std::string closing = kClosing;
    std::string submodule = "BS";
    std::vector<std::string> patterns;  // below the source folder, '\' between folders
    bool withModule = true;
};

class CCraftedTransferWriter : public CPBackupEx {
public:
    CCraftedTransferWriter(const CraftedTransfer& spec, const std::filesystem::path& target)
        : CPBackupEx(kModeBackup, "4711_", spec.archiveType),
          m_target(codepage::Utf8ToCp1252(target.string() + "/")),
          m_extension(spec.extension.c_str()) {
        SetTargetName(spec.name.c_str());
    }
    CString AskForVolume(int) override { return m_target; }
    CString GetExtension() override { return m_extension; }
    void OnSuccess() override {}

private:
    CString m_target;
    CString m_extension;
};

inline std::filesystem::path WriteCraftedTransfer(const CraftedTransfer& spec, const std::filesystem::path& source,
                                                  const std::filesystem::path& target) {
    std::filesystem::create_directories(target);
    CCraftedTransferWriter writer(spec, target);
    writer.AddInfoEntry("CompanyType", kCompanyType);
    if (spec.withModule) {
        writer.AddModule(codepage::Utf8ToCp1252(std::string(kNamn) + "\t" + spec.orgNr + "\t" + spec.closing),
                         codepage::Utf8ToCp1252(source.string() + "/"));
        writer.AddSubmodule(spec.submodule.c_str());
        for (const std::string& pattern : spec.patterns) writer.AddFolder(codepage::Utf8ToCp1252(pattern));
    }
    EXPECT_EQ(writer.Run(codepage::Utf8ToCp1252(source.string() + "/")), 1);
    return target / (spec.name + "." + spec.extension);
}

// Changes every place of the bytes in the file into others of the same
// length (a name inside an archive); how many places there were.
inline int EditFile(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    int count = 0;
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return count;
}

class ExchangeTest : public ::testing::Test {
protected:
    // A send of the closing (SendBokslut or SendSamtrak) of the data folder.
    QAMExchange2Result Send(bool yearEnd, const std::filesystem::path& dataDir, const std::string& nameSavePathIn,
                            QAMExchange2Bool email, QAMExchange2Bool ftg, Out& savePathOut,
                            const std::string& closing = kClosing) {
        auto send = yearEnd ? Api().SendBokslut : Api().SendSamtrak;
        return send(handle, Dir(dataDir).c_str(), kKundNr, kNamn, kOrgNr, kCompanyType, closing.c_str(), email,
                    nameSavePathIn.c_str(), &savePathOut, ftg);
    }

    struct Received {
        QAMExchange2Result result = 0;
        Out kundNr, namn, orgNr, companyType, bokslut, savePathOut;
    };
    // A receive (ReceiveBokslut or ReceiveSamtrak) into the data folder.
    void Receive(bool yearEnd, const std::filesystem::path& dataDir, const std::string& savePathIn,
                 const std::string& orgNrIn, QAMExchange2Bool ftg, Received& r) {
        auto receive = yearEnd ? Api().ReceiveBokslut : Api().ReceiveSamtrak;
        r.result = receive(handle, Dir(dataDir).c_str(), &r.kundNr, &r.namn, &r.orgNr, &r.companyType, &r.bokslut,
                           savePathIn.c_str(), &r.savePathOut, orgNrIn.c_str(), "9999", ftg);
    }

    // A transfer file of the closing as the library sends it (into the
    // folder "sent"), made from a data folder of the sender's layout.
    std::filesystem::path MakeTransferFile(bool yearEnd, bool ftg, const std::string& orgNr = kOrgNr,
                                           const std::string& closing = kClosing) {
        const std::string word = ftg ? "" : yearEnd ? "Bokslut" : "Samtrak";
        const auto data = MakeDataFolder(Sub("sender"), word, closing);
        const auto sent = Sub("sent");
        const std::string name = std::string(ftg ? orgNr : kKundNr) + "_" + closing;
        DialogScript script;
        script.File(Dir(sent) + name);
        Out savePathOut;
        auto send = yearEnd ? Api().SendBokslut : Api().SendSamtrak;
        EXPECT_EQ(send(handle, Dir(data).c_str(), kKundNr, kNamn, orgNr.c_str(), kCompanyType, closing.c_str(),
                       QAMEXCHANGE2_FALSE, Dir(sent).c_str(), &savePathOut,
                       ftg ? QAMEXCHANGE2_TRUE : QAMEXCHANGE2_FALSE),
                  QAMEXCHANGE2_S_OK);
        return sent / (name + (yearEnd ? ".KTB" : ".KTS"));
    }

    std::filesystem::path Sub(const std::string& name) const {
        const std::filesystem::path path = temp.Path() / name;
        std::filesystem::create_directories(path);
        return path;
    }

    TempFolder temp;
    Handle handle;
};

}  // namespace exchangetest
