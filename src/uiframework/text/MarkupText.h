// Safety of marked-up texts.
//
// The mark-up of the library's static texts has no escape character: a '{'
// opens a run whose codes may make a link. Texts from outside the program
// (company and account names from imported files, say) must therefore pass
// NeutralizeMarkup before they are put into a marked-up text, and a link
// may open only what IsOpenableLinkTarget allows.
#pragma once

#include "platform/CString.h"

// The text with every '{' turned into '(' and every '}' into ')', so that it
// shows as it is and opens or closes no run.
CString NeutralizeMarkup(const char* data);

// True for an http, https or mailto address, and for the absolute path of an
// existing document (a regular file the user cannot run). Never for a
// command line or a program.
bool IsOpenableLinkTarget(const CString& target);
