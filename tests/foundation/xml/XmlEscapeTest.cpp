/*
 * Checks XML escaping, its reverse, and the conversion of text with @ marks to HTML, mostly
 * through tables of input and expected output. Small wrappers give each call its own output string
 * and return it. Texts are single-byte cp1252, which is why bytes such as \x80 pair with the euro
 * sign.
 */
#include <gtest/gtest.h>

#include "foundation/xml/XmlEscape.h"

namespace {
// The output starts with old text to prove that XmlEscape replaces its content instead of
// appending. A length of -1 means the text runs to its terminating NUL.
CString Esc(const char* text, bool allApostrophes, bool numeric, int length = -1) {
    CString out("old content");
    XmlEscape(out, text, length, allApostrophes, numeric);
    return out;
}
CString Unesc(const char* text) {
    CString s(text);
    XmlUnescape(s);
    return s;
}
// TextToHtml moves the cursor it is given, so it gets a local copy; level 0 is the outermost call.
CString Html(const char* text) {
    CString out;
    const char* cursor = text;
    TextToHtml(cursor, out, 0);
    return out;
}
}  // namespace

TEST(XmlEscape, Table) {
    struct Case { const char* in; bool all; bool numeric; const char* out; };
    // Tab, CR and LF become references, while other control characters are dropped. Without
    // allApostrophes, an apostrophe at the start or end of a longer text is kept and inner ones
    // are escaped. The numeric flag turns high bytes into references, except that \xA0 becomes a
    // plain space and \x85 passes through unchanged.
    const Case cases[] = {
        {"a\tb\rc\nd", true, false, "a&#x9;b&#xD;c&#xA;d"},
        {"x\x0Cy\x1Bz", true, false, "xyz"},
        {"<a & b>", true, false, "&lt;a &amp; b&gt;"},
        {"say \"hi\"", true, false, "say \"hi\""},
        {"'it's'", false, false, "'it&#x27;s'"},
        {"'it's'", true, false, "&#x27;it&#x27;s&#x27;"},
        {"'", false, false, "&#x27;"},
        {"'", true, false, "&#x27;"},
        {"\xE5\xE4\xF6", true, true, "&#229;&#228;&#246;"},
        {"\xE5\xE4\xF6", true, false, "\xE5\xE4\xF6"},
        {"\x80 \xA0|\xA1", true, true, "&#x20AC;  |&#161;"},
        {"\x80\x9F", true, false, "\x80\x9F"},
        {"\x85", true, true, "\x85"},
        {"", true, true, ""},
        // Plain runs between escaped bytes, at either end of the text.
        {"&run<", true, false, "&amp;run&lt;"},
        {"run\x01", true, false, "run"},
        {"\x01run", true, false, "run"},
        {"\xA0\xFFrun\x80", true, true, " &#255;run&#x20AC;"},
        {"'run'", false, true, "'run'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Esc(c.in, c.all, c.numeric), c.out) << c.in;
}

TEST(XmlEscape, LengthLimitsAndEmbeddedNul) {
    EXPECT_EQ(Esc("abcdef", true, false, 3), "abc");
    const char withNul[] = {'a', 'b', '\0', 'c', 'd'};
    CString out;
    // The given length is only an upper limit: an earlier NUL ends the text, so "cd" is never
    // reached.
    XmlEscape(out, withNul, 5, true, false);
    EXPECT_EQ(out, "ab");
}

TEST(XmlUnescape, Table) {
    struct Case { const char* in; const char* out; };
    // CR is removed and tab becomes a space, whether written raw or as a reference. Names match in
    // any case, but &quot; is left alone. In "&#6x5;" the x is skipped, leaving 65, which is A.
    // The last literal is split because \x7F followed directly by b would be read as one longer
    // hex escape.
    const Case cases[] = {
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#X41;", "A"},
        {"&AMP;", "&"},
        {"&amp;&gt;&lt;", "&><"},
        {"&quot;", "&quot;"},
        {"a&#13;b", "ab"},
        {"a&#9;b\tc", "a b c"},
        {"rad1\r\nrad2", "rad1\nrad2"},
        {"x&#", "x"},
        {"&#229;", "\xE5"},
        {"&#x20AC;", "\x80"},         // the euro sign as cp1252 maps it
        {"&#8220;x&#8221;", "\x93x\x94"},
        {"&#x4E2D;", "?"},            // no cp1252 form
        {"&#99999999999999;", "?"},
        {"&#6x5;", "A"},              // other characters are skipped
        {"a\x7F" "b\x01", "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Unesc(c.in), c.out) << c.in;
}

TEST(XmlUnescape, RoundTripOfEscapedText) {
    // The sample avoids tabs and CR, which unescaping does not give back.
    const char* text = "Bolag & Co <AB> 'sv' \xE5\xE4\xF6 \x80";
    EXPECT_EQ(Unesc(Esc(text, true, true)), text);
    EXPECT_EQ(Unesc(Esc(text, true, false)), text);
}

TEST(TextToHtml, Marks) {
    struct Case { const char* in; const char* out; };
    // Digits after @ are dropped, @@ gives one @, and unknown marks stay as written. Bold left
    // open is closed at the end of the text. A link is made only for the http, https and mailto
    // addresses here, and only when @n closes it; otherwise just the label, or the address if
    // there is none, is printed. Quotes are escaped inside the HREF but not in running text.
    const Case cases[] = {
        {"@fOrd@n", "<B>Ord</B>"},
        {"@kOrd@n slut", "<I>Ord</I> slut"},
        {"@Aett@ftv\xE5@ntre", "<FONT COLOR=\"#FF0000\">ett<B>tv\xE5</B><FONT COLOR=\"#000000\">tre"},
        {"a\r\nb\rc\nd@Re", "a<BR>b<BR>c<BR>d<BR>e"},
        {"@12x@@y", "x@y"},
        {"a@hb@v12c@vxd", "a b c@vxd"},
        {"@u", "@u"},
        {"@", "@"},
        {"@n text", " text"},
        {"<&'\">", "&lt;&amp;&#x27;\"&gt;"},
        {"@fopen", "<B>open</B>"},
        {"@Lhttp://x.se@n", "<A HREF=\"http://x.se\" target=\"_blank\">http://x.se</A>"},
        {"@Lhttps://x.se/?a=1&b=\"2\"@lL\xE4s <h\xE4r>@n.", 
         "<A HREF=\"https://x.se/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">L\xE4s &lt;h\xE4r&gt;</A>."},
        {"@Lhttp://x.se utan slut", "http://x.se utan slut"},
        {"@Lhttp://x.se@n@ltitel", "http://x.se@ltitel"},
        {"@Lcmd.exe /c del@lKlicka@n", "Klicka"},
        {"@Ljavascript:alert(1)@n", "javascript:alert(1)"},
        {"@Lmailto:a@b.se@lPost@n", "<A HREF=\"mailto:a@b.se\" target=\"_blank\">Post</A>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Html(c.in), c.out) << c.in;
}

TEST(TextToHtml, NestedCallReturnsAtItsEnd) {
    const char* text = "inre@n rest";
    const char* cursor = text;
    CString out;
    // At level 1 the call stops after its own @n, writes no closing tag and leaves the cursor on
    // the text that follows, so the caller can go on from there.
    TextToHtml(cursor, out, 1);
    EXPECT_EQ(out, "inre");
    EXPECT_STREQ(cursor, " rest");
}

TEST(TextToHtml, DeepNestingDoesNotExhaustTheStack) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "@f";
    const CString out = Html(text.c_str());
    // Each of the 200000 marks must yield both <B> and </B>, 3 + 4 = 7 characters, even though
    // none is closed in the input.
    EXPECT_EQ(out.GetLength(), 200000 * 7);
}
