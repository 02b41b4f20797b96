/*
 * Builds an RTF document as a stream of bytes and supplies the list of font names it can use.
 * Everything written goes through Put, which buffers the bytes and remembers a failure, so callers
 * may ignore single results and rely on Commit. The expected order is Open, WriteRtfHeader, one
 * WriteFontEntry per face, SetupPage, the paragraphs, EndDocument and then Commit or Discard.
 * Flags record which brace groups are open, so that later calls close them. The raw-text scope
 * switches off escaping in WriteText while it lives.
 */
#include "printroad/print/RtfFile.h"

#include <algorithm>

#include "foundation/env/FontFaces.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"
#include "platform/CodePage.h"
#include "printroad/device/FontFamilies.h"
#include "printroad/device/FontPoints.h"

namespace {

constexpr unsigned kIdRtf1 = 64100;
constexpr unsigned kIdAnsi = 64101;
constexpr unsigned kIdFontTable = 64103;
constexpr unsigned kIdFontRoman = 64106;
constexpr unsigned kIdFontSwiss = 64108;
constexpr unsigned kIdPaper = 64110;
constexpr unsigned kIdSectionDefaults = 64111;
constexpr unsigned kIdPlain = 64112;
constexpr unsigned kIdParagraphDefaults = 64113;
constexpr unsigned kIdPage = 64114;
constexpr unsigned kIdStrike = 64115;

// Written to the file in blocks of about this size.
constexpr size_t kRtfBlock = 16384;

// One flag for the whole program: while it is set, WriteText skips escaping on every CPRTFFile.
bool g_rtfRawText = false;

constexpr char kRtfHexDigits[] = "0123456789abcdef";

// Writes a byte as RTF's two-digit hex escape: 0xE9 becomes \'e9.
void AppendRtfHex(std::string& out, unsigned char byte) {
    out += "\\'";
    out += kRtfHexDigits[byte >> 4];
    out += kRtfHexDigits[byte & 15];
}

// The gaps in the ranges matter: backslash (92) and the braces (123, 125) fall outside, so text
// can never start a control word or unbalance a group.
bool IsRtfPlainByte(unsigned char byte) { return (byte >= 32 && byte <= 90) || (byte >= 97 && byte <= 122); }

}  // namespace

// ---------------------------------------------------------------------------
// CPRTFFile

bool CPRTFFile::Open(const CString& path) {
    m_buffer.clear();
    m_failed = false;
    return m_file.Open(path);
}

// Writes the rest of the buffer first. After any failed write the file is discarded instead of
// committed, so an incomplete document is never put in place.
bool CPRTFFile::Commit() {
    if (!m_failed && !m_buffer.empty()) {
        m_failed = !m_file.Write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
    if (m_failed) {
        m_file.Discard();
        return false;
    }
    return m_file.Commit();
}

void CPRTFFile::Discard() {
    m_buffer.clear();
    m_file.Discard();
}

// A failure sticks until the next Open: from then on nothing is buffered and each call returns 0.
// A result of 1 may only mean that the bytes are waiting in the buffer, not that they were
// written.
int CPRTFFile::Put(std::string_view bytes) {
    if (m_failed) return 0;
    m_buffer.append(bytes);
    if (m_buffer.size() >= kRtfBlock) {
        if (!m_file.Write(m_buffer.data(), m_buffer.size())) m_failed = true;
        m_buffer.clear();
    }
    return m_failed ? 0 : 1;
}

// Appends to out without clearing it. "a\r\nb" gives "a", a \par and "b", while "a\r\n" gives just
// "a".
void CPRTFFile::AppendEscaped(std::string& out, const char* text, int length) {
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsRtfPlainByte(byte)) {
            out += static_cast<char>(byte);
        } else if (byte == '\r' && i + 1 < length && text[i + 1] == '\n') {
            // A line break inside the text; one that ends the text is dropped
            // (the paragraph's own end follows).
            if (i + 2 < length) out += "\\par \r\n";
            // Steps over the line feed of the pair; a lone carriage return or line feed goes out
            // as a hex escape.
            ++i;
        } else {
            AppendRtfHex(out, byte);
        }
    }
}

// Leaves two groups open: the document, closed by EndDocument, and the font table, closed by
// SetupPage.
int CPRTFFile::WriteRtfHeader() {
    m_fontCount = 0;
    m_fontGroupOpen = false;
    m_tabGroupOpen = false;
    m_sectionStarted = false;
    m_fontTableOpen = true;
    m_heldHeader.clear();
    return Put(("{" + LoadResString(kIdRtf1) + LoadResString(kIdAnsi) + "{" + LoadResString(kIdFontTable)).str());
}

// Numbers entries from 0 in call order, so the third face becomes \f2. SetFont's numbers refer to
// these, so the entries must be written in the order of the list the caller looks numbers up in.
int CPRTFFile::WriteFontEntry(const CString& face) {
    std::string name;
    AppendEscaped(name, face.c_str(), face.GetLength());
    const unsigned family = face.CompareNoCase("Times New Roman") == 0 ? kIdFontRoman : kIdFontSwiss;
    const CString entry =
        "{" + FormatString("\\f%d", m_fontCount) + FormatResString(family, CString(std::move(name))) + "}\r\n";
    ++m_fontCount;
    return Put(entry.str());
}

CString CPRTFFile::FieldCode(const CString& instruction) {
    return "{\\field{\\*\\fldinst " + instruction + "}}";
}

// A title makes the header begin a new section whose pages count from 1 and adds a page number
// field; without one, only the header group is written, for the section already running.
int CPRTFFile::WriteHeaderFooter(const CString& title, const CString& subtitle) {
    std::string escapedTitle;
    AppendEscaped(escapedTitle, title.c_str(), title.GetLength());
    std::string escapedSubtitle;
    AppendEscaped(escapedSubtitle, subtitle.c_str(), subtitle.GetLength());
    std::string text;
    if (!title.IsEmpty()) text = "\\sect\\sectd \\pgnrestart\\pgnstarts1";
    text += "{\\header\\pard\\fs22 \\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0 \\b ";
    text += escapedTitle;
    text += " \\b0 \\tab\\tab ";
    if (!title.IsEmpty()) text += FieldCode("PAGE").str();
    text += "\\par \\n ";
    text += escapedSubtitle;
    text += "\\par}\r\n";
    if (m_fontTableOpen) {
        // Inside the font table a reader would not take it as a header.
        m_heldHeader += text;
        return m_failed ? 0 : 1;
    }
    return Put(text);
}

// The leading brace ends the font table, and a header held back until now follows the section
// defaults.
int CPRTFFile::SetupPage(int paperWidth, int paperHeight, int marginLeft, int marginTop, int marginRight,
                         int marginBottom) {
    std::string text = "}";
    // The margins are passed as left, right, top, bottom, which differs from the order of the
    // parameters.
    text += FormatResString(kIdPaper, paperWidth, paperHeight, marginLeft, marginRight, marginTop, marginBottom).str();
    text += "\r\n";
    text += LoadResString(kIdSectionDefaults).str();
    text += LoadResString(kIdPlain).str();
    m_fontTableOpen = false;
    text += m_heldHeader;
    m_heldHeader.clear();
    return Put(text);
}

int CPRTFFile::BeginParagraph(int spaceBefore) {
    CString text = LoadResString(kIdParagraphDefaults);
    if (spaceBefore > 0) text += FormatString("\\sb%d ", spaceBefore);
    return Put(text.str());
}

// The first stop opens a group that EndParagraph closes, which keeps the stops to one paragraph.
// Stops belong before SetFont, so that the font group nests inside this one.
int CPRTFFile::AddTabStop(int position, int flags, bool last) {
    std::string text;
    if (!m_tabGroupOpen) {
        text = "{";
        m_tabGroupOpen = true;
    }
    // Bit 2 (right) wins over bit 1 (centred): flags 3 gives a right-aligned stop, 0 a
    // left-aligned one.
    const char* kind = (flags & 2) ? "\\tqr\\tx%d" : (flags & 1) ? "\\tqc\\tx%d" : "\\tx%d";
    text += FormatString(kind, position).str();
    if (last) text += ' ';
    return Put(text);
}

// Only the font and size are written here; the styles are kept for WriteText. Font number -1
// changes the styles alone and leaves the current font group open.
int CPRTFFile::SetFont(int fontNumber, int size, bool bold, bool italic, bool underline) {
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_strike = false;
    if (fontNumber == -1) return m_failed ? 0 : 1;
    std::string text;
    // Font groups follow one another rather than nest, so EndParagraph has at most one to close.
    if (m_fontGroupOpen) text = "}";
    text += "{";
    m_fontGroupOpen = true;
    // RTF counts half points; any size is held to one a reader can show,
    // so that the doubling never leaves the int range.
    text += FormatString("\\f%d\\fs%d ", fontNumber, std::clamp(size, kMinFontPoints, kMaxFontPoints) * 2).str();
    return Put(text);
}

int CPRTFFile::WriteTab() { return Put("\\tab "); }

int CPRTFFile::WriteText(const CString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()) + 8);
    std::string words;
    if (m_bold) words += "\\b";
    if (m_italic) words += "\\i";
    if (m_underline) words += "\\ul";
    if (m_strike) words += LoadResString(kIdStrike).str();
    if (!words.empty()) out = "{" + words + " ";
    if (CRtfRawTextScope::IsRaw())
        out += text.str();
    else
        AppendEscaped(out, text.c_str(), text.GetLength());
    if (!words.empty()) out += "}";
    return Put(out);
}

// The \par comes before the closing braces because a reader takes the paragraph's tab stops from
// the state at \par; closing the group first would lose them.
int CPRTFFile::EndParagraph() {
    std::string text = "\\par ";
    if (m_tabGroupOpen) {
        text += "}";
        m_tabGroupOpen = false;
    }
    if (m_fontGroupOpen) {
        text += "}";
        m_fontGroupOpen = false;
    }
    text += "\r\n";
    return Put(text);
}

// The first call after WriteRtfHeader writes the header with the stored title and subtitle, where
// a title brings its own section break; later calls write a plain page break.
int CPRTFFile::NewPage() {
    const bool started = m_sectionStarted;
    m_sectionStarted = true;
    if (started) return Put("\r\n" + LoadResString(kIdPage).str() + "\r\n");
    return WriteHeaderFooter(m_title, m_subtitle);
}

int CPRTFFile::EndDocument() { return Put("}"); }

// Passes the bytes on unescaped, so the caller must supply valid RTF with balanced braces.
int CPRTFFile::WriteString(const CString& text) { return Put(text.str()); }

// ---------------------------------------------------------------------------
// CFontNameCollection

CFontNameCollection::CFontNameCollection() : m_names(10) {}

// Makes the first name the default, or -1 when the list is empty.
void CFontNameCollection::SetNames(const std::vector<CString>& names) {
    m_names = names;
    m_defaultIndex = m_names.empty() ? -1 : 0;
}

void CFontNameCollection::Collect() {
    const std::vector<std::string> installed = InstalledFontFamilies();
    std::vector<CString> names;
    const auto known = [&names](const CString& name) {
        return std::any_of(names.begin(), names.end(),
                           [&name](const CString& other) { return other.CompareNoCase(name) == 0; });
    };
    // The report names these faces; the print devices draw them with the
    // fonts that stand for them, so the file names them as the report does.
    for (const char* windowsFace : {"Arial", "Times New Roman", "Courier New"}) {
        const FontFace* face = FindFontFace(windowsFace);
        // The binary search relies on the installed families being sorted. A Windows face is
        // listed only when the family standing for it is installed.
        if (face && std::binary_search(installed.begin(), installed.end(), std::string(face->family)))
            names.emplace_back(windowsFace);
    }
    for (const std::string& family : installed) {
        bool fits = true;
        CString name;
        for (size_t i = 0; i < family.size() && fits;) {
            // Decode one UTF-8 character; a family with a character that
            // Windows-1252 lacks has no name the file could carry.
            const auto lead = static_cast<unsigned char>(family[i]);
            // The lead byte's top bits give the length; 0 marks a byte that cannot start a
            // character.
            const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
            if (length == 0 || i + static_cast<size_t>(length) > family.size()) {
                fits = false;
                break;
            }
            // Keeps the lead byte's payload bits, then adds six from each following byte: 0xC3
            // 0xA9 gives 3, then 3 * 64 + 41 = 233, which is é.
            char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(family[i + k]) & 0x3F);
            const int byte = codepage::UnicodeToCp1252(cp);
            if (byte < 0 || byte == 0) fits = false;
            else name += static_cast<char>(byte);
            i += static_cast<size_t>(length);
        }
        // The check ignores case, so a family already listed as a Windows face is not added twice.
        if (fits && !name.IsEmpty() && !known(name)) names.push_back(name);
    }
    SetNames(names);
}

// An unknown name gives the default index, which is -1 for an empty list.
int CFontNameCollection::IndexOf(const CString& name) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].CompareNoCase(name.c_str()) == 0) return static_cast<int>(i);
    return m_defaultIndex;
}

CString CFontNameCollection::GetName(int index) const {
    const auto inList = [this](int i) { return i >= 0 && i < static_cast<int>(m_names.size()); };
    if (inList(index)) return m_names[static_cast<size_t>(index)];
    // An index out of range falls back to the default name, or to an empty string when the default
    // is out of range too.
    if (index == m_defaultIndex || !inList(m_defaultIndex)) return CString();
    return m_names[static_cast<size_t>(m_defaultIndex)];
}

// ---------------------------------------------------------------------------
// CRtfRawTextScope

CRtfRawTextScope::CRtfRawTextScope() : m_previous(g_rtfRawText) { g_rtfRawText = true; }

// Restores the earlier value rather than false, so the end of an inner scope leaves an outer one
// in force.
CRtfRawTextScope::~CRtfRawTextScope() { g_rtfRawText = m_previous; }

bool CRtfRawTextScope::IsRaw() { return g_rtfRawText; }
