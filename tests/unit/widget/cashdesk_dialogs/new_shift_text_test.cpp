/*
 * Builds the new-shift message from the shipped translation files and checks it in four languages.
 * A helper loads one language, installs it, builds the dialog model for a fixed business and
 * returns its text. The test calls it with and without open desk names and looks at how the
 * message ends.
 */
#include "providers/translation/json_translator.h"
#include "widget/cashdesk_dialogs/cash_desk_dialog_model.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

const QString sourceRoot = QStringLiteral(QV_FIXTURES_DIR "/../..");

QString newShiftText(const QString& locale, const QString& cashboxNames) {
    JsonTranslator texts;
    EXPECT_TRUE(texts.loadJson(sourceRoot + QStringLiteral("/assets/translations/") + locale +
                               QStringLiteral(".json")));
    // Installed for the whole application, so it must be in place before the text is built and is
    // taken out again before returning; otherwise the next language would stack on top of it.
    QCoreApplication::installTranslator(&texts);
    BusinessEntitiesModel entity;
    entity.id = 2;
    entity.name = "Bistro OÜ";
    SessionBusinessEntitiesModel desk;
    desk.businessEntity = entity;
    const NewShiftDialogModel model(desk, cashboxNames, [](QString) {});
    const QString text = model.text();
    QCoreApplication::removeTranslator(&texts);
    return text;
}

} // namespace

// The refusal names the desks still open in the shift when it has any; without names the
// message must not end on an empty list.
TEST(NewShiftText, NamesTheOpenDesksOnlyWhenThereAreSome) {
    for (const QString locale : {"en-US", "et-EE", "ru-RU", "uk-UA"}) {
        SCOPED_TRACE(locale.toStdString());
        const QString named = newShiftText(locale, QStringLiteral("Bar, Kitchen"));
        EXPECT_TRUE(named.contains(QStringLiteral("Bistro OÜ")));
        // The names have to be the very last thing in the message, so a translation that puts
        // words after them fails.
        EXPECT_TRUE(named.endsWith(QStringLiteral("Bar, Kitchen"))) << named.toStdString();

        const QString unnamed = newShiftText(locale, QString());
        EXPECT_TRUE(unnamed.contains(QStringLiteral("Bistro OÜ")));
        // A trailing colon would announce a list that isn't there, and a brace would be a
        // placeholder that was not filled in.
        EXPECT_FALSE(unnamed.trimmed().endsWith(QLatin1Char(':'))) << unnamed.toStdString();
        EXPECT_FALSE(unnamed.contains(QLatin1Char('{'))) << unnamed.toStdString();
    }
}
