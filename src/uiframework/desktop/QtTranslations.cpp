/*
 * Installs two translators on the application, Qt's Swedish catalogue and a fixed table, and takes
 * them out again on destruction. A lookup reaches the table first; what the table does not know
 * falls through to the catalogue, and then to Qt's source text. The application object must exist
 * before a CQtTranslations is made, and should outlive it.
 */
#include "uiframework/desktop/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// One text: context and source are the lookup key exactly as Qt passes it, with "&" marks and
// trailing blanks included ("Show " ends in one).
struct QtText {
    const char* context;
    const char* source;
    const char16_t* swedish;
};

// Texts of Qt 6's dialogs that the older Swedish catalogue lacks.
const QtText kQtTexts[] = {
    {"QFileDialog", "Look in:", u"Leta i:"},
    {"QFileDialog", "Save As", u"Spara som"},
    {"QFileDialog", "Find Directory", u"Välj mapp"},
    {"QFileDialog", "Open", u"Öppna"},
    {"QFileDialog", "&Choose", u"&Välj"},
    {"QFileDialog", "&New Folder", u"&Ny mapp"},
    {"QFileDialog", "Files", u"Filer"},
    {"QFileDialog", "Sidebar", u"Sidopanel"},
    {"QFileDialog", "List of places and bookmarks", u"Platser och bokmärken"},
    {"QFileDialog", "Go back", u"Gå tillbaka"},
    {"QFileDialog", "Go forward", u"Gå framåt"},
    {"QFileDialog", "Go to the parent directory", u"Gå till överordnad mapp"},
    {"QFileDialog", "Parent Directory", u"Överordnad mapp"},
    {"QFileDialog", "Create a New Folder", u"Skapa en ny mapp"},
    {"QFileDialog", "Change to list view mode", u"Visa som lista"},
    {"QFileDialog", "Change to detail view mode", u"Visa med detaljer"},
    {"QFileDialog", "Recent Places", u"Senaste platser"},
    {"QFileDialog", "Remove", u"Ta bort"},
    {"QFileDialog", "Show ", u"Visa "},
    {"QFileDialog", "Computer", u"Dator"},
    {"QFileSystemModel", "Computer", u"Dator"},
    {"QAbstractFileIconProvider", "Drive", u"Enhet"},
    {"QAbstractFileIconProvider", "Folder", u"Mapp"},
    {"QAbstractFileIconProvider", "File Folder", u"Mapp"},
    {"QAbstractFileIconProvider", "File", u"Fil"},
    {"QAbstractFileIconProvider", "%1 File", u"%1-fil"},
    {"QPlatformTheme", "OK", u"OK"},
    {"QPlatformTheme", "Save", u"Spara"},
    {"QPlatformTheme", "Save All", u"Spara alla"},
    {"QPlatformTheme", "Open", u"Öppna"},
    {"QPlatformTheme", "&Yes", u"&Ja"},
    {"QPlatformTheme", "Yes to &All", u"Ja till &alla"},
    {"QPlatformTheme", "&No", u"&Nej"},
    {"QPlatformTheme", "N&o to All", u"N&ej till alla"},
    {"QPlatformTheme", "Abort", u"Avbryt"},
    {"QPlatformTheme", "Retry", u"Försök igen"},
    {"QPlatformTheme", "Ignore", u"Ignorera"},
    {"QPlatformTheme", "Close", u"Stäng"},
    {"QPlatformTheme", "Cancel", u"Avbryt"},
    {"QPlatformTheme", "Discard", u"Kasta"},
    {"QPlatformTheme", "Don't Save", u"Spara inte"},
    {"QPlatformTheme", "Close without Saving", u"Stäng utan att spara"},
    {"QPlatformTheme", "Help", u"Hjälp"},
    {"QPlatformTheme", "Apply", u"Verkställ"},
    {"QPlatformTheme", "Reset", u"Återställ"},
    {"QPlatformTheme", "Restore Defaults", u"Återställ standardvärden"},
};

// Answers from kQtTexts alone and loads no file. Disambiguation and plural number play no part in
// the match.
class CQtTextSupplement : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !source) return QString();
        // Both parts must match, case included: "QPlatformTheme" with "Cancel" gives "Avbryt", but
        // "QFileDialog" with "Cancel" has no row and finds nothing here.
        for (const QtText& text : kQtTexts)
            if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, source) == 0)
                return QString::fromUtf16(text.swedish);
        // A null string means "not known" to Qt, which then asks the next translator; an empty but
        // non-null string would be taken as the translation.
        return QString();
    }
    // The base class would answer true, as no file was loaded, and installTranslator would then
    // report failure and send no language change event.
    bool isEmpty() const override { return false; }
};

}  // namespace

CQtTranslations::CQtTranslations()
    : m_catalogue(std::make_unique<QTranslator>()), m_supplement(std::make_unique<CQtTextSupplement>()) {
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Each load tries the full locale name first and then shorter ones, such as qtbase_sv_SE
    // before qtbase_sv. The "qt" catalogue is tried only when no "qtbase" one loads.
    m_catalogueLoaded =
        m_catalogue->load(swedish, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        m_catalogue->load(swedish, QStringLiteral("qt"), QStringLiteral("_"), folder);
    // Qt asks the translator installed last first: the table before the
    // catalogue.
    if (m_catalogueLoaded) QCoreApplication::installTranslator(m_catalogue.get());
    // Installed even without a catalogue, so the texts in the table are Swedish in either case.
    QCoreApplication::installTranslator(m_supplement.get());
}

CQtTranslations::~CQtTranslations() {
    // The application keeps plain pointers to its translators, so both are removed before the
    // members delete them.
    QCoreApplication::removeTranslator(m_supplement.get());
    if (m_catalogueLoaded) QCoreApplication::removeTranslator(m_catalogue.get());
}
