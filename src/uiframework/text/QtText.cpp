/*
 * Converts texts between cp1252 and QString with UTF-8 as the step between, handing over byte
 * lengths so that no terminating zero has to be found.
 */
#include "uiframework/text/QtText.h"

#include "platform/CodePage.h"

QString ToQString(const CString& text) {
    const std::string utf8 = codepage::Cp1252ToUtf8(text.view());
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ToQString(const char* text) { return ToQString(CString(text)); }

CString FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return codepage::Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
