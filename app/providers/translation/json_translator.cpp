/*
 * Turns a locale's nested JSON into one flat table of dotted keys, which translate then searches
 * by source text alone.
 */
#include "providers/translation/json_translator.h"

#include "models/core/json_text.h"

#include <QFile>

namespace {
void flatten(const Json& node, const QString& prefix, QHash<QString, QString>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        // For {"errors": {"noConnection": "x"}} the outer call passes on the prefix "errors", and
        // the inner one stores "x" under "errors.noConnection".
        const QString key = prefix.isEmpty() ? QString::fromStdString(it.key())
                                             : prefix + QLatin1Char('.') + QString::fromStdString(it.key());
        // Arrays, numbers, booleans and nulls are skipped, so their keys count as missing.
        if (it->is_object())
            flatten(*it, key, out);
        else if (it->is_string())
            out.insert(key, QString::fromStdString(it->get<std::string>()));
    }
}
} // namespace

bool JsonTranslator::loadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::optional<Json> json;
    try {
        json = json_text::tryParse(file.readAll().toStdString());
    } catch (const JsonReadError&) {
        return false;
    }
    if (!json || !json->is_object())
        return false;
    // Cleared only after the file has parsed as an object, so a failed load keeps the earlier
    // texts.
    m_texts.clear();
    flatten(*json, QString(), m_texts);
    return true;
}

QString JsonTranslator::translate(const char*, const char* sourceText, const char*, int) const {
    // A missing key yields a null string, which Qt takes as no translation.
    return m_texts.value(QString::fromUtf8(sourceText));
}
