// CQtTranslations: Qt's own texts in Swedish for as long as the object
// lives - the file and folder pickers (labels, buttons, column headings,
// the side bar), the standard buttons and the context menus of Qt's
// widgets - like every text of the program.
//
// Qt's Swedish catalogue comes from Qt's translations folder
// (QLibraryInfo::TranslationsPath): "qtbase_sv" where Qt ships one, else
// the older "qt_sv" (Debian's qt6-translations-l10n), which lacks the texts
// Qt 6 added ("Look in:", the standard buttons, "Computer", ...). A small
// table of our own supplies those; it is consulted first.
#pragma once

#include <memory>

class QTranslator;

class CQtTranslations {
public:
    CQtTranslations();
    ~CQtTranslations();
    CQtTranslations(const CQtTranslations&) = delete;
    CQtTranslations& operator=(const CQtTranslations&) = delete;

    // Whether Qt's Swedish catalogue was found (the table is installed
    // either way).
    bool HasQtCatalogue() const { return m_catalogueLoaded; }

private:
    std::unique_ptr<QTranslator> m_catalogue;
    std::unique_ptr<QTranslator> m_supplement;
    bool m_catalogueLoaded = false;
};
