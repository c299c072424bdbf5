/*
 * Fills a key-to-text table from the resource files, the default language first and the nearest
 * locale over it, so that a missing translation keeps its default text.
 */
#include "session/ResourceBundle.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace yorvex {

namespace {

const QString localeFolder = QStringLiteral(":/assets/session/locale");

QString nearestLocale(const QString& wanted)
{
    const QStringList locales = QDir(localeFolder).entryList();
    if (locales.contains(wanted))
        return wanted;
    const auto languageOf = [](const QString& locale) { return locale.left(2).toLower(); };
    for (const QString& locale : locales) {
        // Only the first two letters count, in any case: "de_AT" takes the first listed folder
        // that begins with "de".
        if (languageOf(locale) == languageOf(wanted))
            return locale;
    }
    return ResourceBundle::defaultLang;
}

} // namespace

ResourceBundle::ResourceBundle(const QString& locale)
{
    read(defaultLang);
    if (const QString nearest = nearestLocale(locale); nearest != defaultLang)
        read(nearest);
}

void ResourceBundle::read(const QString& locale)
{
    QFile file(localeFolder + '/' + locale + "/myResources.properties");
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const qsizetype separator = line.indexOf('=');
        // Lines without "=" or with nothing before it are skipped; a later "=" stays in the text.
        if (separator > 0 && !line.startsWith('#'))
            m_texts.insert(line.left(separator), line.mid(separator + 1));
    }
}

ResourceBundle& myResources()
{
    static ResourceBundle bundle;
    return bundle;
}

} // namespace yorvex
