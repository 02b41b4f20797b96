// A small reader of the shipped template and row-definition files for the
// tests that check their content: the records of a file, and its row
// blocks, read with the program's tagged-text field rules.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "taggedtext/SieFile.h"
#include "platform/CString.h"

namespace malltest {

// The names of the eighteen shipped templates and row definitions.
inline std::vector<std::string> ShippedTemplateNames() {
    std::vector<std::string> names;
    for (const char* base : {"Br", "BrM", "RrK", "RrMK", "RrF", "RrMF", "RrkTab", "RrfTab", "BrTab"}) {
        names.push_back(std::string(base) + ".mal");
        names.push_back(std::string(base) + "K3.mal");
    }
    return names;
}

// The standard annual-report template, the table of its headings'
// document ids and the rates of its matrix fields.
inline std::vector<std::string> ShippedReportFileNames() { return {"ardok.mal", "ARKONVID.MAL", "SamtrakMall.xml"}; }

// Every shipped file: those, the default currency table and the annual
// report's files.
inline std::vector<std::string> ShippedFileNames() {
    std::vector<std::string> names = ShippedTemplateNames();
    names.push_back("Valuta.mal");
    for (const std::string& name : ShippedReportFileNames()) names.push_back(name);
    return names;
}

inline std::string ShippedFilePath(const std::string& name) { return std::string(SAMTRAK_MALL_DIR) + "/" + name; }

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ShippedBytes(const std::string& name) { return ReadBytes(ShippedFilePath(name)); }

// Appends a record as the program's writers put it: "#", the keyword, a
// blank and the quoted field when there is one, CR LF.
inline void AppendRecord(std::string& out, const char* keyword, const CString* field) {
    out += "#";
    out += keyword;
    if (field) out += " " + QuoteSieField(*field).str();
    out += "\r\n";
}

// One record: the keyword without "#" and the fields after it.
struct MallRecord {
    CString keyword;
    std::vector<CString> fields;
    CString Field(size_t i) const { return i < fields.size() ? fields[i] : CString(); }
};

// The file's non-empty lines as records (lines split at CR LF).
inline std::vector<MallRecord> ReadRecords(const std::string& bytes) {
    std::vector<MallRecord> records;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        CString line(bytes.substr(start, end - start).c_str());
        start = end + 2;
        NormaliseSieLine(line);
        if (line.IsEmpty()) continue;
        MallRecord record;
        const CSieFields fields(line.view());
        record.keyword = CString(fields.Field(0)).Mid(1);
        for (int n = 1; fields.Kind(n) != SieFieldKind::kNone; ++n) record.fields.push_back(fields.Text(n));
        records.push_back(record);
    }
    return records;
}

// A row block: its first record and the attribute records up to "SLUT"
// (without "SLUT").
struct MallBlock {
    MallRecord head;
    std::vector<MallRecord> attributes;

    const MallRecord* Find(const char* keyword) const {
        for (const MallRecord& a : attributes)
            if (a.keyword == keyword) return &a;
        return nullptr;
    }
    CString Value(const char* keyword) const {
        const MallRecord* a = Find(keyword);
        return a ? a->Field(0) : CString();
    }
    bool Has(const char* keyword) const { return Find(keyword) != nullptr; }
    int Level() const { return Has("NIVÅ") ? atoi(Value("NIVÅ").c_str()) : -1; }
    CString Keyword() const { return head.keyword; }
    CString Name() const { return head.Field(0); }
    CString Code() const { return Value("RADID"); }
};

// The row blocks of a file; records outside blocks (such as "FILSLUT") are
// left out.
inline std::vector<MallBlock> ReadBlocks(const std::string& bytes) {
    std::vector<MallBlock> blocks;
    const std::vector<MallRecord> records = ReadRecords(bytes);
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].keyword == "FILSLUT") continue;
        MallBlock block;
        block.head = records[i];
        while (++i < records.size() && records[i].keyword != "SLUT") block.attributes.push_back(records[i]);
        blocks.push_back(block);
    }
    return blocks;
}

// The codes of a template row's "RADID" (tab-separated).
inline std::vector<CString> SplitCodes(const CString& text) {
    std::vector<CString> codes;
    std::string s = text.str();
    size_t start = 0;
    while (!s.empty()) {
        const size_t tab = s.find('\t', start);
        codes.emplace_back(s.substr(start, tab == std::string::npos ? std::string::npos : tab - start).c_str());
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return codes;
}

}  // namespace malltest
