// The one crossing between the program's cp1252 texts and Qt's QString.
// Every widget text goes through these two functions.
#pragma once

#include <QString>

#include "platform/CString.h"

QString ToQString(const CString& text);
QString ToQString(const char* text);
CString FromQString(const QString& text);
