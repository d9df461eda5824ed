#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pelmora {
namespace {

// Texts Qt's Ukrainian translation leaves as Qt's English ones.
struct OwnText {
    const char *context;
    const char *english;
    const char16_t *text;
};
const OwnText kOwnTexts[] = {
    {"QPlatformTheme", "OK", u"Гаразд"}, // the standard OK button of message boxes and dialogs
};

// Qt's translation, with the program's own texts in place of those.
class QtUkrainian : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        for (const OwnText &own : kOwnTexts)
            if (qstrcmp(context, own.context) == 0 && qstrcmp(sourceText, own.english) == 0)
                return QString::fromUtf16(own.text);
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QTranslator *installQtTranslations(QCoreApplication &app, const QString &folder)
{
    const QString from = folder.isEmpty() ? qtTranslationsFolder() : folder;
    // qtbase holds the dialogs and the standard buttons; the translator lives
    // as long as the application.
    auto *translator = new QtUkrainian(&app);
    if (!translator->load(QLocale(QLocale::Ukrainian, QLocale::Ukraine), QStringLiteral("qtbase"), QStringLiteral("_"),
                          from)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace pelmora
