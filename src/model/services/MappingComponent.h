// The interface of the mapping-table component: the outside part that knows
// the base chart of accounts and the charts of the plan types, suggests base
// accounts for account numbers and loads and saves mapping-table files. It
// takes one command document at a time and answers with a reply document
// (model/services/Baskontoplan.h builds the one and reads the other).
//
// The component is created through the component registry
// (platform/ComponentRegistry.h) under its class id, a new instance for every
// command. The program registers its own component at start-up
// (InstallImport); tests register fakes.
#pragma once

#include "platform/ComponentRegistry.h"
#include "platform/CString.h"

inline constexpr const char* kMappingComponentClassId = "{86FB0F25-B0EA-441D-B2F1-D18326867541}";

class IMappingComponent : public IComponent {
public:
    // Runs the command and gives the reply; both are cp1252 texts, byte for
    // byte. A failed status means the component could not answer at all;
    // failures of the command itself are reported inside the reply.
    virtual HRESULT Execute(const CString& command, CString& reply) = 0;
};
