// Safety of marked-up texts.
//
// The mark-up of the library's static texts has no escape character: a '{'
// opens a run whose codes may make a link. Texts from outside the program
// (company and account names from imported files, say) must therefore pass
// NeutralizeMarkup (foundation/format/TextUtil.h) before they are put into
// a marked-up text, and a link may open only what IsOpenableLinkTarget
// allows.
#pragma once

#include "foundation/format/TextUtil.h"
#include "platform/CString.h"

// True for an http, https or mailto address, and for the absolute path of an
// existing document (a regular file the user cannot run). Never for a
// command line or a program.
bool IsOpenableLinkTarget(const CString& target);
