#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// Resolves translation keys ("errors.noConnection") from one locale's JSON
// file, whatever the context. A missing key gives no translation, so the key
// itself is shown: there is no fallback to another locale's text.
class JsonTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Reads a file of nested objects whose leaves are texts; false when it
    // cannot be read or is no JSON object.
    bool loadJson(const QString& path);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_texts;
};
