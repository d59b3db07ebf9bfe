#include "providers/translation/json_translator.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace {
void flatten(const nlohmann::json& node, const QString& prefix, QHash<QString, QString>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const QString key = prefix.isEmpty() ? QString::fromStdString(it.key())
                                             : prefix + QLatin1Char('.') + QString::fromStdString(it.key());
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
    const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object())
        return false;
    m_texts.clear();
    flatten(json, QString(), m_texts);
    return true;
}

QString JsonTranslator::translate(const char*, const char* sourceText, const char*, int) const {
    return m_texts.value(QString::fromUtf8(sourceText));
}
