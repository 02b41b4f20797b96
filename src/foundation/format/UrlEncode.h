// Texts put into a web address's query: every byte but the unreserved
// characters of web addresses (letters A-Z and a-z, digits, '-', '_', '.',
// '~') is written as '%' and two upper-case hexadecimal digits of the text's
// UTF-8 form, so "Årsredovisning 2014" gives "%C3%85rsredovisning%202014".
#pragma once

#include "platform/CString.h"

CString UrlEncode(const CString& text);
