// The program's entry of the exchange server in the component registry:
// "QAMExchange2.QAMExchangeObj" and its class id make an IQAMExchange2
// (platform/QAMExchange2Interface.h) over the library's C API, loaded with
// dlopen at the first creation. A library that does not load leaves the
// class unregistered for the creation (REGDB_E_CLASSNOTREG); the reason
// goes to the trace log.
#pragma once

#include "platform/CString.h"

// Registers the exchange server. libraryPath (cp1252): the library to load;
// empty: libqamexchange2.so in the running program's folder.
void InstallExchangeServer(const CString& libraryPath = CString());
