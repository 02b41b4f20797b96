// The one crossing of texts between the program (cp1252 CString) and Qt
// (QString). Every widget text goes through these two.
#pragma once

#include <QString>

#include "platform/CString.h"

// cp1252 to QString; every byte has a character.
QString ToQString(const CString& text);
QString ToQString(const char* text);
// QString to cp1252; a character that cp1252 lacks becomes '?'.
CString FromQString(const QString& text);
