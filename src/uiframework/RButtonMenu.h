// The shared right-button context menu as the data sources fill it: entries
// of a command id, a text and an enabled state, and separators. The window
// that shows the menu prepares it (Reset) before it asks its sources for
// entries and then shows it; the menu on Qt comes with the grid windows.
#pragma once

#include <vector>

#include "platform/CString.h"

class CRButtonMenu {
public:
    struct Entry {
        int command = 0;  // 0: a separator
        CString text;
        bool enabled = true;
    };

    void Reset() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.empty(); }
    void AddCommand(int command, const CString& text, bool enabled) { m_entries.push_back({command, text, enabled}); }
    // A separator, unless the menu is empty.
    void AddSeparator() {
        if (!m_entries.empty()) m_entries.push_back({});
    }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// The one shared menu.
inline CRButtonMenu& GetRButtonMenu() {
    static CRButtonMenu menu;
    return menu;
}
