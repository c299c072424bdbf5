#pragma once

#include <QHash>
#include <QString>

namespace yorvex {

/// The user texts of the viewer and its widgets in one language, by key.
/// A bundle is a file of "key=text" lines in ":/assets/session/locale/<locale>".
class ResourceBundle final {
public:
    static inline const QString defaultLang = QStringLiteral("en_US");

    /// A locale without a bundle takes that of its language, and texts that are missing come in the default one.
    explicit ResourceBundle(const QString& locale = defaultLang);

    /// An unknown key stands for itself.
    QString getString(const QString& key) const { return m_texts.value(key, key); }

private:
    void read(const QString& locale);

    QHash<QString, QString> m_texts;
};

/// The bundle in use. The viewer replaces it at its start with that of its language.
ResourceBundle& myResources();

} // namespace yorvex
