#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The text of a translation key in the current language, with each "{}" filled by the next
// argument. A key without a translation comes back as the key itself.
QString translateKey(const QString& key, const QStringList& args = {});

// A text joined from `parts` by a key ("{} {}"), so the whole is worded again on a change of
// language; without a translation of the key, the parts joined by blanks.
QString joinedWords(const QString& key, const QStringList& parts);

// The key and arguments a text was made of, when translateKey made it lately: a message built from
// such texts can be worded again after a change of language.
struct KeyedText {
    QString key;
    QStringList args;
};
std::optional<KeyedText> keyedTextOf(const QString& text);
