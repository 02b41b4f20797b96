// What the RTF tests share: the file's bytes, a checker of the RTF's form
// and LibreOffice converting a file (in a private profile).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Process.h"

namespace rtftest {

inline std::string Bytes(const std::string& path) {
    const std::vector<unsigned char> all = TempFolder::ReadAll(path);
    return std::string(all.begin(), all.end());
}

// The form every file of the writer has: group depth never below zero and
// zero at the end, every "\'" followed by two hexadecimal digits, and bytes
// from 0x80 only inside the given raw passages (texts that already were RTF).
inline ::testing::AssertionResult WellFormedRtf(const std::string& rtf, const std::vector<std::string>& raw = {}) {
    std::vector<bool> inRaw(rtf.size(), false);
    for (const std::string& passage : raw) {
        for (size_t at = rtf.find(passage); at != std::string::npos && !passage.empty();
             at = rtf.find(passage, at + 1))
            for (size_t i = 0; i < passage.size(); ++i) inRaw[at + i] = true;
    }
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        if (byte == '\\' && i + 1 < rtf.size()) {
            const char next = rtf[i + 1];
            if (next == '\'') {
                if (i + 3 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
                    !std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
                    return ::testing::AssertionFailure() << "\\' without two hex digits at " << i;
                i += 3;
                continue;
            }
            if (next == '{' || next == '}' || next == '\\') {
                ++i;
                continue;
            }
        }
        if (byte == '{') ++depth;
        if (byte == '}' && --depth < 0) return ::testing::AssertionFailure() << "group closed below zero at " << i;
        if (byte >= 0x80 && !inRaw[i])
            return ::testing::AssertionFailure() << "byte " << int(byte) << " outside a raw text at " << i;
    }
    if (depth != 0) return ::testing::AssertionFailure() << "groups left open at the end: " << depth;
    return ::testing::AssertionSuccess();
}

// The private home and LibreOffice profile of the test program's
// conversions, made at the first one and removed when the program ends.
// Setting up a fresh profile costs as much as a few conversions, and the
// conversions of one program run one after another, so they share it.
inline const std::string& ProfileHome() {
    static const TempFolder folder;
    static const std::string home = folder.Native();
    return home;
}

// LibreOffice converts the file into outDir as the filter says ("txt",
// "pdf", "html"); the converted file's path, empty when it failed.
inline std::string Convert(const TempFolder& temp, const std::string& path, const std::string& filter,
                           const std::string& extension) {
    const std::string& home = ProfileHome();
    const std::string outDir = temp.File("lo-" + extension);
    RunOptions options;
    options.captureOutput = true;
    options.timeoutMs = 180000;
    options.environment = {"HOME=" + home, "LC_ALL=C.UTF-8"};
    const RunResult run = RunProgram({"soffice", "-env:UserInstallation=file://" + home + "/profile", "--headless",
                                      "--convert-to", filter, "--outdir", outDir, path},
                                     options);
    EXPECT_TRUE(run.started) << "soffice is not installed (scripts/install-deps.sh)";
    EXPECT_TRUE(run.finished) << run.output;
    const std::string out =
        (std::filesystem::path(outDir) / std::filesystem::path(path).stem()).string() + "." + extension;
    EXPECT_TRUE(std::filesystem::exists(out)) << run.output;
    return std::filesystem::exists(out) ? out : std::string();
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace rtftest
