// The annual report as one Rich Text Format file: each operation appends a
// fixed piece of RTF (the header and font table, a section header with the
// page number, the page set-up, tab stops, font changes, escaped text,
// paragraph ends and page breaks). The writer knows nothing of the report;
// the RTF mode of CPrintDataRTF drives it line by line.
//
// The file is written under a private name beside its path and renamed over
// it by Commit only when every byte reached the disk: a failed export leaves
// no partial file and keeps an older file of the name whole. After the first
// failed write every operation answers 0 and writes nothing more.
#pragma once

#include <string>
#include <vector>

#include "foundation/files/ReplacingFile.h"
#include "platform/CString.h"

class CPRTFFile {
public:
    CPRTFFile() = default;
    CPRTFFile(const CPRTFFile&) = delete;
    CPRTFFile& operator=(const CPRTFFile&) = delete;
    // Discards the file unless it was committed.
    ~CPRTFFile() = default;

    // Creates the private file beside path; false when it cannot be made.
    [[nodiscard]] bool Open(const CString& path);
    // Writes what is buffered and renames the file over its path; false
    // (nothing at the path changed) when any write, the flush or the rename
    // failed.
    [[nodiscard]] bool Commit();
    // Drops the private file; the path stays as it was.
    void Discard();
    bool IsOpen() const { return m_file.IsOpen(); }
    bool HasFailed() const { return m_failed; }

    // The operations answer 1 when their bytes were taken, 0 after a write
    // failure. Positions are twips, texts Windows-1252.
    int WriteRtfHeader();
    int WriteFontEntry(const CString& face);
    int WriteHeaderFooter(const CString& title, const CString& subtitle);
    int SetupPage(int paperWidth, int paperHeight, int marginLeft, int marginTop, int marginRight, int marginBottom);
    int BeginParagraph(int spaceBefore);
    // flags: 2 right-aligned, 1 centred, otherwise left.
    int AddTabStop(int position, int flags, bool last);
    // A font number of -1 changes only the attributes of the next texts. A
    // size outside 1 to 1638 points is written as the nearest of them.
    int SetFont(int fontNumber, int size, bool bold, bool italic, bool underline);
    int WriteTab();
    int WriteText(const CString& text);
    int EndParagraph();
    int NewPage();
    int EndDocument();
    int WriteString(const CString& text);
    void SetHeaderTexts(const CString& title, const CString& subtitle) {
        m_title = title;
        m_subtitle = subtitle;
    }
    static CString FieldCode(const CString& instruction);

    // The text as WriteText writes it without attributes, raw switch or not
    // (the header's texts and the font names go through it too, so that a
    // brace or backslash in a company name cannot break the file).
    static void AppendEscaped(std::string& out, const char* text, int length);

    const CString& GetTitle() const { return m_title; }
    const CString& GetSubtitle() const { return m_subtitle; }
    int GetFontCount() const { return m_fontCount; }

private:
    int Put(std::string_view bytes);
    int PutHeaderFooter(const CString& title, const CString& subtitle);

    CReplacingFile m_file;
    std::string m_buffer;
    bool m_failed = false;

    CString m_title;
    CString m_subtitle;
    int m_fontCount = 0;
    bool m_fontGroupOpen = false;
    bool m_tabGroupOpen = false;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strike = false;
    bool m_sectionStarted = false;
    // The font table is open (from WriteRtfHeader to SetupPage): a section
    // header asked for meanwhile is held and written after the table closes,
    // where a reader takes it as the first section's header.
    bool m_fontTableOpen = false;
    std::string m_heldHeader;
};

// The font families installed for the screen; a family's index is its number
// in the RTF font table.
class CFontNameCollection {
public:
    CFontNameCollection();

    // The faces the print devices draw under their Windows names when the
    // fonts drawn for them are installed ("Arial", "Times New Roman",
    // "Courier New"), then the installed families in name order, each as
    // Windows-1252 (a family without such a name is left out).
    void Collect();
    // Takes the list in place of the installed families (the same rules for
    // the default index as Collect).
    void SetNames(const std::vector<CString>& names);

    // Index of the first name equal without regard to case; the default
    // index when none is.
    int IndexOf(const CString& name) const;
    // The name at the index; outside the list the default index's name (an
    // empty text when that is outside too).
    CString GetName(int index) const;
    int GetCount() const { return static_cast<int>(m_names.size()); }
    int GetDefaultIndex() const { return m_defaultIndex; }
    void SetDefaultIndex(int index) { m_defaultIndex = index; }

private:
    int m_defaultIndex = 0;
    std::vector<CString> m_names;
};

// For the length of one text that already is RTF: WriteText copies its bytes
// unchanged. Restores the switch's earlier value when it ends.
class CRtfRawTextScope {
public:
    CRtfRawTextScope();
    ~CRtfRawTextScope();
    CRtfRawTextScope(const CRtfRawTextScope&) = delete;
    CRtfRawTextScope& operator=(const CRtfRawTextScope&) = delete;

    static bool IsRaw();

private:
    bool m_previous;
};
